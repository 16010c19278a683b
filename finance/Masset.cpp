/*
 * Turns a company into one packed string and back, the block that Masset::serialize writes under
 * the packed layout. Pack writes the fields in a fixed order, and Unpack reads them in that same
 * order with a read of the matching kind for each field. A change to one must be mirrored in the
 * other, or every later field reads shifted. The masset_pack helpers handle the record references
 * and the industry map, and each list is led by its count.
 */
#include "finance/Masset.h"

#include "core/PackedNumbers.h"

// The packed block of a saved company: its fields in the order of the older
// layout, a record reference as its id, amount, probability and condition.
namespace masset_pack {

// An id, an amount, a probability and a condition: at least 14 bytes.
constexpr std::size_t kObjInfoMinBytes = 1 + 1 + 4 + 8;
// A key and its float: at least 5 bytes.
constexpr std::size_t kImpactMinBytes = 1 + 4;

// The field order and kinds here must match ReadObjInfo exactly, because nothing in the block
// marks where one field ends.
void Write(PackedWriter& out, const ObjInfo& info) {
  out.Signed(info.a_objInfoID);
  out.Signed(info.a_amount);
  out.Float(info.a_probability);
  out.Double(info.a_cond);
}

ObjInfo ReadObjInfo(PackedReader& in) {
  ObjInfo info;
  info.a_objInfoID = in.Int();
  info.a_amount = in.Signed();
  info.a_probability = in.Float();
  info.a_cond = in.Double();
  return info;
}

void Write(PackedWriter& out, const std::vector<ObjInfo>& infos) {
  out.Count(infos.size());
  for (const ObjInfo& info : infos) Write(out, info);
}

void Read(PackedReader& in, std::vector<ObjInfo>& infos) {
  infos.clear();
  // The count is read with the least bytes one entry takes, so each of the count entries below
  // must still be read in full.
  const std::size_t count = in.Count(kObjInfoMinBytes);
  infos.reserve(count);
  for (std::size_t i = 0; i < count; ++i) infos.push_back(ReadObjInfo(in));
}

void Write(PackedWriter& out, const std::map<int, float>& impacts) {
  out.KeyedEntries(impacts, [&out](float impact) { out.Float(impact); });
}

void Read(PackedReader& in, std::map<int, float>& impacts) {
  impacts.clear();
  // The float is read as an argument even when the key repeats and emplace_hint inserts nothing,
  // so the reader stays in step. Hinting at end matches keys that arrive in ascending order.
  in.KeyedEntries(kImpactMinBytes, [&](int key) { impacts.emplace_hint(impacts.end(), key, in.Float()); });
}

}  // namespace masset_pack

std::string Masset::Pack() const {
  PackedWriter out;
  out.Reserve(96 + a_massetRealName.size() + m_earningsIndustries.size() * 20 + m_lastIndustryImpacts.size() * 8);
  out.Signed(massetCents);
  out.Signed(massetID);
  out.Signed(totalShares);
  out.Signed(m_dividendCents);
  out.Signed(massetSeed);
  masset_pack::Write(out, m_companyType);
  out.Signed(earningsCents);
  out.Signed(equityCents);
  out.Float(swingMod);
  out.Bool(isBankrupt);
  out.Signed(bankruptWeek);
  out.Text(a_massetRealName);
  masset_pack::Write(out, m_earningsIndustries);
  out.Signed(a_researchMonth);
  out.Float(a_lastLeadership);
  out.Float(a_lastCorpSizeImpact);
  out.Float(a_lastDivergence);
  masset_pack::Write(out, m_lastIndustryImpacts);
  return out.Take();
}

// Reads in exactly the order Pack writes. massetID, massetSeed and the like were written with
// Signed and are read back with Int.
void Masset::Unpack(const std::string& packed) {
  PackedReader in(packed, "company");
  massetCents = in.Signed();
  massetID = in.Int();
  totalShares = in.Signed();
  m_dividendCents = in.Signed();
  massetSeed = in.Int();
  m_companyType = masset_pack::ReadObjInfo(in);
  earningsCents = in.Signed();
  equityCents = in.Signed();
  swingMod = in.Float();
  isBankrupt = in.Bool();
  bankruptWeek = in.Int();
  a_massetRealName = in.Text(kMaxNameBytes);
  masset_pack::Read(in, m_earningsIndustries);
  a_researchMonth = in.Int();
  a_lastLeadership = in.Float();
  a_lastCorpSizeImpact = in.Float();
  a_lastDivergence = in.Float();
  masset_pack::Read(in, m_lastIndustryImpacts);
  // Bytes left after the last field mean the block was not written by this Pack.
  in.ExpectEnd();
}

// The saved fields of one listed company: every patch loads back to the very
// bits saved, and a damaged packed block is refused, never trusted.
#include <gtest/gtest.h>

#include <bit>
#include <boost/serialization/string.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/PackedNumbers.h"
#include "finance/Masset.h"
#include "save/SaveArchive.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/save/OldPatchArchive.h"

namespace {

// Values are compared as bits, so −0.0 differs from 0.0 and each NaN matches only its own pattern.
// With == the zeros would pass as equal and no NaN would equal itself.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Sets all four saved fields of a reference so that each one takes part in the round trip.
ObjInfo Reference(int id, std::int64_t amount, float probability, double cond) {
  ObjInfo info(id);
  info.a_amount = amount;
  info.a_probability = probability;
  info.a_cond = cond;
  return info;
}

// A company with every field set, negative numbers, odd floats and the ends
// of the fields' ranges among them.
// `withNaN`: a figure that is no number (only a packed block can hold one;
// the older layout writes floats as text).
Masset EveryFieldSet(bool withNaN) {
  Masset company;
  // These cover a negative id, negative amounts, −0.0f, 1e-300 and the ends of the money and
  // figure ranges.
  company.m_earningsIndustries = {Reference(2801, 7, 0.25f, -1.5), Reference(2802, -3, -0.0f, 1e-300),
                                  Reference(-4, -kMostMoneyCents, kMostFigure, -0.0)};
  // A name with multi-byte UTF-8 text and an ampersand, so any change to its bytes shows up.
  company.a_massetRealName = "Fenholt Øl & Söhne 株式会社";
  company.a_researchMonth = -14;
  company.a_lastLeadership = -0.0f;
  // The smallest normal float, unless the NaN variant is asked for.
  company.a_lastCorpSizeImpact = withNaN ? std::numeric_limits<float>::quiet_NaN() : 1.17549435e-38f;
  company.a_lastDivergence = -123.456f;
  // Keys at both ends of int. 1.0e-45f is the smallest denormal float.
  company.m_lastIndustryImpacts = {{std::numeric_limits<int>::min(), -2.5f},
                                   {-1, 1.0e-45f},
                                   {2801, withNaN ? -std::numeric_limits<float>::quiet_NaN() : 0.1f},
                                   {std::numeric_limits<int>::max(), 7.0f}};
  company.m_companyType = Reference(2751, 2, 0.7f, 0.3);
  company.massetCents = -987654321012LL;
  company.totalShares = kMostMoneyCents;
  company.m_dividendCents = -kMostMoneyCents;
  company.earningsCents = -1;
  company.equityCents = 4000000000LL;
  company.swingMod = -0.05f;
  company.isBankrupt = true;
  company.bankruptWeek = -300;
  company.massetID = 31;
  company.massetSeed = std::numeric_limits<int>::min();
  return company;
}

void ExpectSameReference(const ObjInfo& loaded, const ObjInfo& saved) {
  EXPECT_EQ(loaded.a_objInfoID, saved.a_objInfoID);
  EXPECT_EQ(loaded.a_amount, saved.a_amount);
  EXPECT_EQ(Bits(loaded.a_probability), Bits(saved.a_probability));
  EXPECT_EQ(Bits(loaded.a_cond), Bits(saved.a_cond));
}

void ExpectSameBits(const Masset& loaded, const Masset& saved) {
  // The sizes are asserted first, so the loops below never index or step past the shorter
  // container.
  ASSERT_EQ(loaded.m_earningsIndustries.size(), saved.m_earningsIndustries.size());
  for (std::size_t i = 0; i < saved.m_earningsIndustries.size(); ++i) {
    ExpectSameReference(loaded.m_earningsIndustries[i], saved.m_earningsIndustries[i]);
  }
  EXPECT_EQ(loaded.a_massetRealName, saved.a_massetRealName);
  EXPECT_EQ(loaded.a_researchMonth, saved.a_researchMonth);
  EXPECT_EQ(Bits(loaded.a_lastLeadership), Bits(saved.a_lastLeadership));
  EXPECT_EQ(Bits(loaded.a_lastCorpSizeImpact), Bits(saved.a_lastCorpSizeImpact));
  EXPECT_EQ(Bits(loaded.a_lastDivergence), Bits(saved.a_lastDivergence));
  ASSERT_EQ(loaded.m_lastIndustryImpacts.size(), saved.m_lastIndustryImpacts.size());
  for (auto l = loaded.m_lastIndustryImpacts.begin(), s = saved.m_lastIndustryImpacts.begin();
       s != saved.m_lastIndustryImpacts.end(); ++l, ++s) {
    EXPECT_EQ(l->first, s->first);
    EXPECT_EQ(Bits(l->second), Bits(s->second)) << s->first;
  }
  ExpectSameReference(loaded.m_companyType, saved.m_companyType);
  EXPECT_EQ(loaded.massetCents, saved.massetCents);
  EXPECT_EQ(loaded.totalShares, saved.totalShares);
  EXPECT_EQ(loaded.m_dividendCents, saved.m_dividendCents);
  EXPECT_EQ(loaded.earningsCents, saved.earningsCents);
  EXPECT_EQ(loaded.equityCents, saved.equityCents);
  EXPECT_EQ(Bits(loaded.swingMod), Bits(saved.swingMod));
  EXPECT_EQ(loaded.isBankrupt, saved.isBankrupt);
  EXPECT_EQ(loaded.bankruptWeek, saved.bankruptWeek);
  EXPECT_EQ(loaded.massetID, saved.massetID);
  EXPECT_EQ(loaded.massetSeed, saved.massetSeed);
}

// The saved layout of a packed company, to hand the reader bytes of any kind.
struct PackedMassetLayout {
  // The patch defaults to the packed one, so the reader takes the packed path for whatever bytes
  // are placed in `packed`.
  int patch = Masset::kPatchPacked;
  std::string packed;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    archive& make_nvp("patch", patch);
    archive& make_nvp("m_packedMasset", packed);
  }
};

// Wraps any bytes in the packed layout and reads them as a company. Instead of throwing, it
// reports the outcome in the result's `ok` and `error`.
ArchiveResult ReadCompanyOfBytes(const std::string& bytes, Masset& company) {
  PackedMassetLayout layout;
  layout.packed = bytes;
  return ReadArchiveText(SaveToText(layout), company);
}

// A block of a plain company up to (not including) its bankruptcy flag.
PackedWriter HeadBeforeBankruptcy() {
  // The five signed values at the head are 0 to 4; the values after them follow in the order the
  // reader expects.
  PackedWriter out;
  for (int field = 0; field < 5; ++field) out.Signed(field);  // price, id, shares, dividend, seed
  out.Signed(2751);                                             // the company type
  out.Signed(1);
  out.Float(1.0f);
  out.Double(1.0);
  out.Signed(100);  // earnings
  out.Signed(200);  // equity
  out.Float(0.01f);
  return out;
}

// Every patch from 0 to kPatch writes the company in its own layout and reads it back bit for bit.
TEST(MassetArchiveTest, ACompanyOfEveryPatchLoadsAsItWasSaved) {
  for (int patch = 0; patch <= Masset::kPatch; ++patch) {
    SCOPED_TRACE(patch);
    const Masset company = EveryFieldSet(false);
    Masset loaded;
    ASSERT_TRUE(ReloadAtPatch(company, patch, loaded));
    ExpectSameBits(loaded, company);
  }
  // A default company (one not listed) too.
  Masset empty;
  // A default company must round-trip too; a company that was never listed still saves and loads.
  ASSERT_TRUE(ReadArchiveText(SaveToText(Masset()), empty).ok);
  ExpectSameBits(empty, Masset());
}

// A packed block can hold figures that are no numbers: the rules never make
// them, so they are set right (to 0) as they are read, and the rest stays.
TEST(MassetArchiveTest, AFigureThatIsNoNumberIsSetRightAsItIsRead) {
  // In the packed block, both NaNs, one of them negative, come back as +0.0. The denormal next to
  // them and the rest of the fields stay as saved.
  const Masset company = EveryFieldSet(true);
  Masset loaded;
  ASSERT_TRUE(ReloadAtPatch(company, Masset::kPatchPacked, loaded));
  EXPECT_EQ(Bits(loaded.a_lastCorpSizeImpact), Bits(0.0f));
  EXPECT_EQ(Bits(loaded.m_lastIndustryImpacts.at(2801)), Bits(0.0f));
  EXPECT_EQ(Bits(loaded.m_lastIndustryImpacts.at(-1)), Bits(1.0e-45f));
  EXPECT_EQ(loaded.totalShares, company.totalShares);
}

// The packed text is shorter than the patch-0 text, and it holds Pack()'s bytes under the current
// patch number.
TEST(MassetArchiveTest, ACompanyIsSavedAsOneCompactBlock) {
  const Masset company = EveryFieldSet(false);
  const std::string packed = SaveToText(company);
  EXPECT_LT(packed.size(), WriteAtPatch(company, 0).size());
  PackedMassetLayout layout;
  LoadFromText(packed, layout);
  EXPECT_EQ(layout.patch, Masset::kPatchPacked);
  EXPECT_EQ(layout.packed, company.Pack());
}

TEST(MassetArchiveTest, DamagedPackedCompaniesAreRefusedNeverTrusted) {
  const std::string bytes = EveryFieldSet(true).Pack();
  // Every block cut short is refused.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    Masset company;
    EXPECT_FALSE(ReadCompanyOfBytes(bytes.substr(0, length), company).ok) << length;
  }
  // Builds a block that is valid up to the bankruptcy flag and then appends the bytes each case
  // supplies.
  auto head = [](auto&& rest) {
    PackedWriter out = HeadBeforeBankruptcy();
    rest(out);
    return out.Take();
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  // Each case must be refused with an error containing its fragment. The case named "an id out of
  // range" gives the second signed value 2^40, which is past the id's range. Cutting the head at
  // 26 bytes ends the block inside a number.
  const std::vector<Case> cases = {
      {"bytes left over", bytes + '\0', "left over"},
      {"a bool of 2", head([](PackedWriter& out) { out.Unsigned(2); }), "bool other than 0 or 1"},
      {"a name beyond its limit",
       head([](PackedWriter& out) {
         // The bankruptcy flag and one signed value come before the name.
         out.Bool(false);
         out.Signed(0);
         out.Text(std::string(Masset::kMaxNameBytes + 1, 'a'));
       }),
       "longer than its field allows"},
      {"a name beyond the bytes",
       head([](PackedWriter& out) {
         out.Bool(false);
         out.Signed(0);
         out.Count(500);
         out.Bytes("abc", 3);
       }),
       "ends inside a text"},
      {"a huge count of industries",
       head([](PackedWriter& out) {
         out.Bool(false);
         out.Signed(0);
         out.Text("A");
         // The count 2^62 is far more entries than the bytes left could hold.
         out.Count(std::uint64_t{1} << 62);
       }),
       "count larger than its bytes"},
      {"an id out of range",
       [] {
         PackedWriter out;
         out.Signed(0);
         out.Signed(1LL << 40);
         return out.Take();
       }(),
       "out of range"},
      {"a float cut short", head([](PackedWriter&) {}).substr(0, 26), "ends inside a number"},
  };
  for (const Case& c : cases) {
    Masset company;
    const ArchiveResult result = ReadCompanyOfBytes(c.bytes, company);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
  // Flipped bits load or are refused; none is read past its end.
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
      Masset company;
      ReadCompanyOfBytes(flipped, company);
    }
  }
}

TEST(MassetArchiveTest, PackedFloatsTextsAndBoolsReadBackExactly) {
  // The floats are both zeros, infinity, the smallest denormal and two NaN patterns, one with the
  // sign bit set.
  const std::vector<float> floats = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x7FC12345u),
                                     std::bit_cast<float>(0xFF800001u)};
  // The doubles are −0.0, the lowest double and the all-ones pattern.
  const std::vector<double> doubles = {-0.0, std::numeric_limits<double>::lowest(), std::bit_cast<double>(~0ull)};
  PackedWriter out;
  for (float value : floats) out.Float(value);
  for (double value : doubles) out.Double(value);
  out.Text("");
  out.Text(std::string("a\0b\xff", 4));
  out.Bool(true);
  out.Bool(false);
  const std::string bytes = out.Take();
  // Floats take 4 bytes and doubles 8. The empty text takes 1 byte for its length, the 4-byte text
  // takes 1 + 4, and each bool takes 1.
  EXPECT_EQ(bytes.size(), floats.size() * 4 + doubles.size() * 8 + 1 + 5 + 2);

  // The limit given to Text is inclusive: a text exactly at its limit reads back. ExpectEnd checks
  // that no bytes are left over.
  PackedReader in(bytes, "test");
  for (float value : floats) EXPECT_EQ(Bits(in.Float()), Bits(value));
  for (double value : doubles) EXPECT_EQ(Bits(in.Double()), Bits(value));
  EXPECT_EQ(in.Text(0), "");
  EXPECT_EQ(in.Text(4), std::string("a\0b\xff", 4));
  EXPECT_TRUE(in.Bool());
  EXPECT_FALSE(in.Bool());
  in.ExpectEnd();
}

}  // namespace

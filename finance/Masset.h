#pragma once
// One company listed on the city's stock market: its figures per share, the
// industries its earnings follow, and what the household's last research of
// it found. Copied by value; a default one stands for a company not listed.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"

struct Masset {
  // id = industry record, amount = the weight of its growth in the earnings.
  std::vector<ObjInfo> m_earningsIndustries;
  std::string a_massetRealName;
  // The household's last research: its month index and the terms of the
  // company's next move it showed.
  int a_researchMonth = 0;
  float a_lastLeadership = 0.0f;
  float a_lastCorpSizeImpact = 0.0f;
  float a_lastDivergence = 0.0f;
  std::map<int, float> m_lastIndustryImpacts;  // industry id -> its term
  ObjInfo m_companyType;                        // a tag record with "stats" and ("earnings", "industry")
  long long massetCents = 0;                    // share price
  long long totalShares = 0;
  long long m_dividendCents = 0;  // yearly dividend per share, paid in two halves
  long long earningsCents = 0;    // yearly earnings per share
  long long equityCents = 0;      // book value per share
  float swingMod = 0.0f;          // the leadership drift of its earnings, -0.05..0.05
  bool isBankrupt = false;
  int bankruptWeek = 0;  // month index of the bankruptcy
  int massetID = 0;
  int massetSeed = 0;

  // Written as one packed block: the autosave takes every listed and every
  // delisted company at each month end, and one archive item a field was
  // most of the market's save time.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    if (patch >= kPatchPacked) {
      std::string packed;
      if constexpr (Archive::is_saving::value) packed = Pack();
      archive& make_nvp("m_packedMasset", packed);
      if constexpr (Archive::is_loading::value) {
        Unpack(packed);
        HoldLoadedFigures(archive);
      }
      return;
    }
    archive& make_nvp("massetCents", massetCents);
    archive& make_nvp("massetID", massetID);
    archive& make_nvp("totalShares", totalShares);
    archive& make_nvp("m_dividendCents", m_dividendCents);
    archive& make_nvp("massetSeed", massetSeed);
    archive& make_nvp("a_companyType", m_companyType);
    archive& make_nvp("earningsCents", earningsCents);
    archive& make_nvp("equityCents", equityCents);
    archive& make_nvp("swingMod", swingMod);
    archive& make_nvp("isBankrupt", isBankrupt);
    archive& make_nvp("bankruptWeek", bankruptWeek);
    archive& make_nvp("a_massetRealName", a_massetRealName);
    archive& make_nvp("a_massetInfos", m_earningsIndustries);
    archive& make_nvp("a_researchMonth", a_researchMonth);
    archive& make_nvp("a_lastLeadership", a_lastLeadership);
    archive& make_nvp("a_lastCorpSizeImpact", a_lastCorpSizeImpact);
    archive& make_nvp("a_lastDivergence", a_lastDivergence);
    archive& make_nvp("a_industryImpacts", m_lastIndustryImpacts);
    if constexpr (Archive::is_loading::value) HoldLoadedFigures(archive);
  }

  // A count of shares issued.
  static constexpr SavedRange<long long> kShareCountRange{0, kMostMoneyCents};

  // Each figure of a loaded company held to what the market makes of it,
  // whichever layout it was read from.
  template <class Archive>
  void HoldLoadedFigures(Archive& archive) {
    HoldLoadedValue(archive, "massetCents", massetCents, kMoneyRange);
    HoldLoadedValue(archive, "totalShares", totalShares, kShareCountRange);
    HoldLoadedValue(archive, "m_dividendCents", m_dividendCents, kMoneyRange);
    HoldLoadedValue(archive, "earningsCents", earningsCents, kMoneyRange);
    HoldLoadedValue(archive, "equityCents", equityCents, kMoneyRange);
    HoldLoadedValue(archive, "swingMod", swingMod, kFigureRange);
    HoldLoadedValue(archive, "bankruptWeek", bankruptWeek, kMonthIndexRange);
    HoldLoadedValue(archive, "a_researchMonth", a_researchMonth, kMonthIndexRange);
    HoldLoadedValue(archive, "a_lastLeadership", a_lastLeadership, kFigureRange);
    HoldLoadedValue(archive, "a_lastCorpSizeImpact", a_lastCorpSizeImpact, kFigureRange);
    HoldLoadedValue(archive, "a_lastDivergence", a_lastDivergence, kFigureRange);
    for (auto& [industry, impact] : m_lastIndustryImpacts) {
      HoldLoadedEntry(archive, "a_industryImpacts", industry, impact, kFigureRange);
    }
    HoldLoadedRecord(archive, "a_companyType", m_companyType);
    for (ObjInfo& info : m_earningsIndustries) HoldLoadedRecord(archive, "a_massetInfos", info);
  }
  template <class Archive>
  static void HoldLoadedRecord(Archive& archive, const char* key, ObjInfo& info) {
    const std::string which = "record " + std::to_string(info.a_objInfoID) + " ";
    if (!ObjInfo::kRecordAmountRange.Holds(info.a_amount)) {
      SetRightOutOfRange(archive, key, which + "a_amount ", info.a_amount, ObjInfo::kRecordAmountRange);
    }
    if (!kFigureRange.Holds(info.a_probability)) {
      SetRightOutOfRange(archive, key, which + "a_probability ", info.a_probability, kFigureRange);
    }
    if (!ObjInfo::kConditionRange.Holds(info.a_cond)) {
      SetRightOutOfRange(archive, key, which + "a_cond ", info.a_cond, ObjInfo::kConditionRange);
    }
  }

  static constexpr int kPatchPacked = 1;  // every field as one packed block
  static constexpr int kPatch = kPatchPacked;

  // The longest name a saved company may have; a longer one is a damaged save.
  static constexpr std::size_t kMaxNameBytes = 1024;

  // The saved fields as one block, and back; reading throws std::runtime_error
  // on bytes that cannot be such a block.
  std::string Pack() const;
  void Unpack(const std::string& packed);
};

// The data store's derived data: the gameplay constants, the life stages and
// the tables the city catalogue fills once per game so that the hourly
// simulation never parses XML.
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"

// ---- Gameplay constants ----

XMLInfo XMLSheets::GetGameplayConstantsInfo() const { return GetTagInfo(true, ObjInfo(kGameplayConstantsID)); }

float XMLSheets::GetGameplayConstant(const std::string& section, const std::string& key) const {
  return GetGameplayConstantsInfo().GetFloat(section, key);
}

std::vector<ObjInfo> XMLSheets::GetGameplayConstantList(const std::string& section, const std::string& key) const {
  return GetObjInfoListWithGroups(GetGameplayConstantsInfo(), 0, section, key);
}

// ---- Life stages ----

void XMLSheets::CacheAgeGroupMonths() {
  const XMLInfo constants = GetGameplayConstantsInfo();
  for (int stage = 0; stage < static_cast<int>(kLifeStages.size()); ++stage) {
    m_ageGroupMonths[stage] = TruncateToInt(constants.GetFloat("character", std::string(kLifeStages[stage]) + "Months"));
  }
}

int XMLSheets::GetAgeGroupMonths(const std::string& stage) const {
  for (const char* word : kLifeStages) {
    if (stage == word) return TruncateToInt(GetGameplayConstant("character", stage + "Months"));
  }
  DebugLogText("WARNING: ageGroup not specified", stage);
  return 0;
}

int XMLSheets::GetCachedAgeGroupMonths(int stage) const {
  const auto found = m_ageGroupMonths.find(stage);
  return found == m_ageGroupMonths.end() ? 0 : found->second;
}

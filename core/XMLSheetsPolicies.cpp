// City policies as numbers: the policy effects and industry inflation
// adjustments of the policies in force, and the city's industry weights, all
// kept by the game data and rebuilt from scratch on every call.
#include <cmath>

#include "core/DataTables.h"
#include "core/XMLSheets.h"

namespace {

float EntryValue(const ObjInfo& entry) { return static_cast<float>(entry.a_amount) * entry.a_probability; }

// One policy at its level, in the order that decides the result: modifiers,
// then multipliers, then industry adjustments.
void ApplyPolicy(const XMLInfo& policy, int level, std::map<int, float>& effects,
                 std::map<int, float>& industryAdjustments) {
  for (const ObjInfo& entry : ReadObjInfoList(policy, "policyEffects", "mod")) {
    const float v = EntryValue(entry);
    if (v != 0.0f) effects[entry.a_objInfoID] += static_cast<float>(level) * v;
  }
  for (const ObjInfo& entry : ReadObjInfoList(policy, "policyEffects", "xer")) {
    const float v = EntryValue(entry);
    if (v == 0.0f) continue;
    effects[entry.a_objInfoID] *= level == 2 ? v * v : std::pow(v, static_cast<float>(level));
  }
  for (const ObjInfo& entry : ReadObjInfoList(policy, "policyEffects", "industry")) {
    const float v = EntryValue(entry);
    if (v != 0.0f) industryAdjustments[entry.a_objInfoID] += v;
  }
}

}  // namespace

void XMLSheets::BuildPolicyEffects(DataTables& tables, std::map<int, int> policyLevels) const {
  std::map<int, float>& effects = tables.m_policyEffects;
  std::map<int, float>& industryAdjustments = tables.m_industryModifiers;
  effects.clear();
  industryAdjustments.clear();
  for (const auto& [id, tag] : GetTagsWithStatText("cityXer")) effects[id] += tag.GetStat("defaultXer");
  for (const ObjInfo& standing : GetGameplayConstantList("government", "policy")) {
    // The level is the amount's low 32 bits.
    ApplyPolicy(GetTagInfo(true, ObjInfo(standing.a_objInfoID)), static_cast<int>(standing.a_amount), effects,
                industryAdjustments);
  }
  for (const auto& [id, level] : policyLevels) {
    ApplyPolicy(GetTagInfo(true, ObjInfo(id)), level, effects, industryAdjustments);
  }
}

void XMLSheets::BuildIndustryWeights(DataTables& tables, const XMLInfo& city) const {
  std::map<int, float>& weights = tables.m_industryWeights;
  weights.clear();
  for (const auto& [id, tag] : GetTagsWithStatText("industry")) weights[id] = 0.0f;
  for (const ObjInfo& entry : GetObjInfoListWithGroups(city, 0, "economics", "industryWeightMod")) {
    weights[entry.a_objInfoID] += EntryValue(entry);
  }
}

#include "core/DataTables.h"

#include "core/DebugLog.h"
#include "core/Weights.h"

std::map<int, float> DataTables::GetNormalisedWeights() const {
  float sum = 0.0f;
  for (const auto& [id, weight] : m_industryWeights) sum += weight;
  if (sum == 0.0f && !m_industryWeights.empty()) {
    // A city without weights (or with weights that cancel out) would divide
    // by zero: every industry then weighs nothing.
    DebugLog("WARNING: Industry weights sum to 0, every industry weight read as 0");
    std::map<int, float> none;
    for (const auto& [id, weight] : m_industryWeights) none.emplace_hint(none.end(), id, 0.0f);
    return none;
  }
  return NormaliseWeights(m_industryWeights);
}

float DataTables::GetPolicyEffect(int id) const {
  const auto it = m_policyEffects.find(id);
  return it == m_policyEffects.end() ? 0.0f : it->second;
}

float DataTables::GetPolicyMultiplier(int id) const {
  const auto it = m_policyEffects.find(id);
  return it == m_policyEffects.end() ? 1.0f : it->second;
}

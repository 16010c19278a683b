#pragma once
// The lookup maps a game builds from the data at set-up and never saves: the
// industries' weights, the policies' effects and the industries' price
// modifiers. The data store fills them (XMLSheets::BuildIndustryWeights,
// XMLSheets::BuildPolicyEffects); the game-wide values hold them.
#include <map>

// The policy effect that is the city's crime level (burglary and recovery).
inline constexpr int kPolicyEffectCrime = 5041;

struct DataTables {
  // The industry weights, each divided by their sum; all 0 (and a warning)
  // when they sum to 0.
  std::map<int, float> GetNormalisedWeights() const;
  // The policy effect of the id, 0 when there is none (nothing is inserted).
  float GetPolicyEffect(int id) const;
  // The multiplier the policies put on the id's value: 1 (no change) when
  // they set none.
  float GetPolicyMultiplier(int id) const;

  std::map<int, float> m_industryWeights;    // industry record id -> weight
  std::map<int, float> m_policyEffects;      // effect id -> value; kPolicyEffectCrime is the city's crime
  std::map<int, float> m_industryModifiers;  // industry id -> additive modifier
};

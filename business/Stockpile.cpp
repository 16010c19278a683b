#include "business/Stockpile.h"

namespace {

constexpr float kWornOutCondition = 0.001f;

}  // namespace

bool Stockpile::ChangeCondition(int propertyID, float change) {
  const auto it = m_assets.find(propertyID);
  if (it == m_assets.end()) return false;
  it->second.a_condition += change;
  if (it->second.a_condition > kWornOutCondition) return false;
  m_assets.erase(it);
  return true;
}

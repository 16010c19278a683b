#include "finance/RestateM.h"

HouseStack RestateM::GetPlayerRestate(int propertyID) const {
  if (const auto it = m_playerOwned.find(propertyID); it != m_playerOwned.end()) return it->second;
  if (const auto it = m_playerRented.find(propertyID); it != m_playerRented.end()) return it->second;
  return HouseStack{};
}

void RestateM::SetOccupantState(int propertyID, int state) {
  if (auto it = m_playerOwned.find(propertyID); it != m_playerOwned.end()) it->second.a_occupantState = state;
  if (auto it = m_playerRented.find(propertyID); it != m_playerRented.end()) it->second.a_occupantState = state;
}

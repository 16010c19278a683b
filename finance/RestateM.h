#pragma once
// Real estate: properties for sale and for rent, owned and rented by the
// household, with rents and leases.
//
// TODO(finance): rents, leases, sales and the monthly review complete this
// manager; the maps and the lookups below work.
#include <map>

#include "finance/HouseStack.h"
#include "world/InfoGen.h"

class RestateM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(finance): the month's rents; nothing yet.
  void ProcessMonthlyRent() {}
  // TODO(finance): the new month's review of the household's properties; nothing yet.
  void ReviewPlayerRestates() {}
  // The owned or rented property, an empty one when the household has none of that id.
  HouseStack GetPlayerRestate(int propertyID) const;
  // Marks the owned or rented property as lived in (1) or left (0).
  void SetOccupantState(int propertyID, int state);

  std::map<int, HouseStack> m_forSale;
  std::map<int, HouseStack> m_forRent;
  std::map<int, HouseStack> m_playerOwned;
  std::map<int, HouseStack> m_playerRented;

 private:
  InfoGen m_infoGen;
};

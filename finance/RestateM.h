#pragma once
// Real estate: properties for sale and for rent, owned and rented by the
// household, with rents and leases.
//
// TODO(finance): rents, leases, sales and the monthly review complete this
// manager; the maps and the lookups below work.
#include <list>
#include <map>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ObjInfo.h"
#include "finance/HouseStack.h"
#include "world/InfoGen.h"

class RestateM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // TODO(finance): the month's rents; nothing yet.
  void ProcessMonthlyRent() {}
  // TODO(finance): the new month's review of the household's properties; nothing yet.
  void ReviewPlayerRestates() {}
  // What the owned properties are worth, less the debts secured on them when asked.
  // TODO(finance): the properties' prices; nothing is owned yet.
  long long GetPropertyEquity(bool /*lessSecuredDebts*/) const { return 0; }
  // The owned or rented property, an empty one when the household has none of that id.
  HouseStack GetPlayerRestate(int propertyID) const;
  // The owned properties at the site that meet the requirements (amount n of
  // a restate record each) go to out; a shortfall appends one reason.
  void GetRequiredRestates(std::vector<int>& out, int siteID, const std::vector<ObjInfo>& requirements,
                           std::list<ActionProblem>& problems) const;
  // Marks the owned or rented property as lived in (1) or left (0).
  void SetOccupantState(int propertyID, int state);
  // Copies of the properties at a site: owned by the household, rented by it,
  // offered for rent, offered for sale.
  std::vector<HouseStack> GetOwnedRestatesAtSite(int siteID) const { return AtSite(m_playerOwned, siteID); }
  std::vector<HouseStack> GetRentedRestatesAtSite(int siteID) const { return AtSite(m_playerRented, siteID); }
  std::vector<HouseStack> GetRentOffersAtSite(int siteID) const { return AtSite(m_forRent, siteID); }
  std::vector<HouseStack> GetSaleOffersAtSite(int siteID) const { return AtSite(m_forSale, siteID); }

  std::map<int, HouseStack> m_forSale;
  std::map<int, HouseStack> m_forRent;
  std::map<int, HouseStack> m_playerOwned;
  std::map<int, HouseStack> m_playerRented;

 private:
  static std::vector<HouseStack> AtSite(const std::map<int, HouseStack>& houses, int siteID) {
    std::vector<HouseStack> found;
    for (const auto& [id, house] : houses) {
      if (house.a_siteID == siteID) found.push_back(house);
    }
    return found;
  }

  InfoGen m_infoGen;
};

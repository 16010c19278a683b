#pragma once
// Real estate: the properties offered this month for sale and for rent, the
// ones the household owns and the homes and premises it rents; their prices,
// the monthly rents, taxes and review, and selling, letting and leaving.
//
// Offers are drawn afresh every month; owned and rented properties stay until
// they are sold, removed or their lease ends. Monthly offers, floor space,
// house numbers and lease lengths draw from the economy stream; price
// variance, the review and offers made for an action from the people stream.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "finance/HouseStack.h"
#include "people/IssueStack.h"
#include "world/InfoGen.h"

struct Site;
struct Stockpile;
struct XMLInfo;
class RandUnit;

// A premises' passive use of utilities is booked this many hours at a time.
inline constexpr int kPassiveConsumptionHours = 91;

class RestateM {
 public:
  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Lookups: copies, an empty property (id 0) when there is none ----
  HouseStack GetSaleOffer(int propertyID) const { return Find(m_restatesForSale, propertyID); }
  HouseStack GetRentOffer(int propertyID) const { return Find(m_restatesForRent, propertyID); }
  HouseStack GetOwnedRestate(int propertyID) const { return Find(m_ownedRestates, propertyID); }
  HouseStack GetRentedRestate(int propertyID) const { return Find(m_rentedRestates, propertyID); }
  // The owned property with the id, else the rented one.
  HouseStack GetPlayerRestate(int propertyID) const;
  // The properties at a site, in id order.
  std::vector<HouseStack> GetSaleOffersAtSite(int siteID) const { return AtSite(m_restatesForSale, siteID); }
  std::vector<HouseStack> GetRentOffersAtSite(int siteID) const { return AtSite(m_restatesForRent, siteID); }
  std::vector<HouseStack> GetOwnedRestatesAtSite(int siteID) const { return AtSite(m_ownedRestates, siteID); }
  std::vector<HouseStack> GetRentedRestatesAtSite(int siteID) const { return AtSite(m_rentedRestates, siteID); }

  // ---- Setters: nothing when the id is not in the map named ----
  // The owned property's occupant, else the rented one's.
  void SetOccupantState(int propertyID, int state);
  // Owned properties only.
  void SetOwnedOccupantState(int propertyID, int state);
  void SetRentState(int propertyID, int state);
  void SetOfferBuyPrice(int propertyID, long long cents);
  // The most of each kind of money at today's prices.
  MoneyBounds Bounds() const;
  void SetTenantLease(int propertyID, long long rentCents, int monthsRemaining, int monthsTotal);
  // Logs an error for a property the household does not own.
  void SetSaleState(int propertyID, int state);
  void RemoveSaleOffer(int propertyID) { m_restatesForSale.erase(propertyID); }
  void RemoveRentOffer(int propertyID) { m_restatesForRent.erase(propertyID); }

  // ---- Storing what the household bought or rented ----
  void AddOwnedRestate(HouseStack house, long long priceCents);
  void AddRentedRestate(HouseStack house, long long rentCents);

  // ---- Prices and values ----
  // The property's price by "buyK" (a purchase) or "rentK" (a month's rent)
  // of its record's "property" section, or by its type for an empty key:
  // inflated, scaled by its floor space against the record's, times the
  // policy effect of rents or property prices, plus its fixed items, and
  // varied by a twenty-fifth when asked.
  long long GetPrice(const HouseStack& house, bool withVariance, std::string priceKey) const;
  // The most rent the property can have been let at at today's prices: its
  // rent under the most a policy makes of rents, at the far end of the
  // draw.
  long long GetMostRent(const HouseStack& house) const;
  // The most the property can cost at today's prices, under the most a
  // policy makes of property prices (unvaried), and the most a buyer can
  // have offered for it this month: that price at the far end of the draw.
  long long GetMostPrice(const HouseStack& house) const;
  long long GetMostSaleOffer(const HouseStack& house) const;
  // The fixed items left in it, and the household's own while it lives there,
  // at what was paid for them times their condition.
  long long GetFixedAssetsValue(const HouseStack& house) const;
  // The owned properties at their price, each less every debt secured on it
  // when asked.
  long long GetPropertyEquity(bool subtractDebts) const;

  // ---- Offers ----
  // Every offer goes and a fresh set is drawn from the sites' spawn lists,
  // more of them in a weak economy.
  void SpawnSaleOffers();
  void SpawnRentOffers();
  // How many more offers than usual a month brings: 1 - 5 x (growth - the
  // neutral rate), held within 0.7..1.3.
  float GetOfferEconomyFactor() const;
  // A property of the record at the site, stored nowhere: floor space varied
  // by the scale, a street address, a new finance id and, for an offer, its
  // price.
  void CreateRestate(HouseStack& out, const Site& site, int houseType, float varianceScale, ObjInfo restateRecord,
                     std::string streetName);
  // A sale offer, stored.
  void CreateOffer(HouseStack& out, const Site& site, ObjInfo restateRecord);
  // A rent offer with a random lease, stored.
  void CreateRentOffer(HouseStack& out, const Site& site, ObjInfo restateRecord);
  // A rent offer with a random lease, stored nowhere (a new game's first home).
  void RollLeaseMonths(HouseStack& out, const Site& site, ObjInfo restateRecord);
  // True when any stored property has the address.
  bool IsAddressUsed(const std::string& address) const;
  // Perhaps a sale offer and perhaps a rent offer of the type at the site,
  // appended.
  void CreateOfferForAction(int restateRecordID, const Site& site, std::vector<HouseStack>& out);
  // Offers of every type the site's spawn list names (out is emptied first).
  void SpawnOffersFromGroup(std::vector<HouseStack>& out, const Site& site);
  // Offers of the type at a few suitable sites that offer none of it yet
  // (out is emptied first); a note when none was found.
  void SearchForRestate(std::vector<HouseStack>& out, int restateRecordID);

  // ---- The months ----
  // Month end: property tax every third month and tenants' rents of owned
  // properties, then the rents of rented homes.
  void ProcessMonthlyRent();
  // New month: fresh offers, then buyers, tenants and leases of the
  // household's properties, with their notices.
  void ReviewPlayerRestates();
  // The chance, 0..1, that a tenant refuses the property at its rent.
  float GetTenantRefusalChance(const HouseStack& house) const;
  // A new lease of the rented home at its current rent.
  void RenewLease(int propertyID);
  // What the property uses up by itself in 91 hours, into the stock's usage.
  void AddPassiveConsumption(int propertyID, Stockpile& stock) const;

  // ---- The player's answers to the review's questions ----
  // Each answer looks at the property again when the player gives it: what
  // stands against it (no longer owned, off that market, no offer this
  // month, the household or its business living there) comes back as the
  // reasons, which the refused answer also puts in the notes.
  std::list<ActionProblem> GetOfferProblems(int propertyID, bool sale) const;
  // Sells at the buyer's offer, or lets to the tenant who applied; false and
  // error notes when the offer no longer stands.
  bool AcceptSaleOffer(int propertyID);
  bool AcceptTenant(int propertyID);
  // Takes the property off the rental (kind 0) or sale (kind 1) market; its
  // offer stays stored. False, with an error note, when it was not on it.
  bool RemoveFromMarket(int propertyID, int kind);
  // Whether the tenant's expired lease can be put to the tenant now.
  std::list<ActionProblem> GetRenewalProblems(int propertyID) const;
  // One step of haggling: the rent asked times the factor (taken in single
  // precision), cut to the cent, kept between a quarter of the market rent (at least one unit of
  // money) and four times it; the lease months stay. The new rent, or 0 when
  // the lease cannot be haggled over.
  long long ChangeTenantRent(int propertyID, double factor);
  // What one such step would make the rent asked, the property left as it is.
  long long TenantRentAfterStep(const HouseStack& house, double factor) const;
  // The least and the most rent haggling may ask of the tenant: a quarter of
  // the market rent (at least one unit of money) and four times it; with no
  // market rent, one cent and no upper bound.
  std::pair<long long, long long> GetTenantRentBounds(const HouseStack& house) const;
  // The chance, 0..1, that the tenant takes the rent now asked: the one draw
  // AnswerTenantRenewal makes, so the chance shown is the real one.
  float GetTenantAcceptChance(const HouseStack& house) const;
  enum class RenewalAnswer { kNotAsked, kAccepted, kRefused };
  // Puts the rent asked to the tenant: accepted, a full new lease at it;
  // refused, the tenant leaves and the property stands empty.
  RenewalAnswer AnswerTenantRenewal(int propertyID);

  // ---- Selling, letting, leaving ----
  // Sells the owned property at this month's offer: the household (not a
  // tenant) moves out, the gain is taxable, 3 % of the price paid goes in
  // fees and the debts secured on it are repaid.
  void SellRestate(int propertyID);
  // The tenant who applied moves in.
  void RentOutRestate(int propertyID);
  // The property leaves the household; the household moves out first.
  void RemoveOwnedRestate(int propertyID);
  void RemoveRentedRestate(int propertyID);
  // Moves the household or its business out.
  void EvictOccupants(int propertyID);
  // The household's fixed items into the property, and back.
  void LeaveFixedAssets(int propertyID);
  void TakeFixedAssets(int propertyID);
  // Who would be turned out: the household, or its business.
  void GetOccupancyWarnings(std::list<ActionProblem>& problems, const HouseStack& house) const;
  // The action's (section, "restateSpawn") list built at the site and owned
  // at once, at 90 % of the market value.
  void SpawnRestateFromAction(int siteID, const XMLInfo& actionRecord, const std::string& section);
  // The action's (section, "restateRemove") list taken from the owned
  // properties at the site.
  void RemoveRestateFromAction(int siteID, const XMLInfo& actionRecord, const std::string& section);
  // The owned properties at the site that meet the requirements (each
  // property meets one requirement at most), with a problem for every
  // shortfall.
  void GetRequiredRestates(std::vector<int>& out, int siteID, const std::vector<ObjInfo>& requirements,
                           std::list<ActionProblem>& problems) const;

  std::map<int, HouseStack> m_restatesForSale;  // a_houseType 3
  std::map<int, HouseStack> m_restatesForRent;  // 1
  std::map<int, HouseStack> m_ownedRestates;    // 4
  std::map<int, HouseStack> m_rentedRestates;   // 2

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    // The household's properties first, then the offers.
    archive& make_nvp("m_ownedRestates", m_ownedRestates);
    archive& make_nvp("m_rentedRestates", m_rentedRestates);
    archive& make_nvp("m_saleOffers", m_restatesForSale);
    archive& make_nvp("m_rentOffers", m_restatesForRent);
  }

  static constexpr int kPatch = 0;
  // Below this chance of refusing, a tenant never refuses the rent asked.
  static constexpr float kTenantRefusalMinimum = 0.03f;

 private:
  // GetPrice with the policy's effect given (nothing: the game's).
  long long PriceAtPolicy(const HouseStack& house, bool withVariance, std::string priceKey,
                          std::optional<float> policyEffect) const;

  // The popups that wait for the player's answer.
  enum class Question { kAcceptSale, kAcceptTenant, kRenewTenant, kRenewLease };
  struct OpenQuestion {
    Question question;
    int propertyID;
  };

  static HouseStack Find(const std::map<int, HouseStack>& houses, int propertyID) {
    const auto it = houses.find(propertyID);
    return it == houses.end() ? HouseStack{} : it->second;
  }
  static std::vector<HouseStack> AtSite(const std::map<int, HouseStack>& houses, int siteID) {
    std::vector<HouseStack> found;
    for (const auto& [id, house] : houses) {
      if (house.a_siteID == siteID) found.push_back(house);
    }
    return found;
  }
  // The owned property, else the rented one; null when neither.
  HouseStack* FindPlayerRestate(int propertyID);

  // Offers.
  void SpawnOffers(bool forSale);
  int RollLeaseLength(const XMLInfo& record);
  std::string MakeAddress(const XMLInfo& record, const std::string& streetName);

  // The review.
  void ReviewOwnedRestate(HouseStack& house, std::vector<OpenQuestion>& questions);
  void ReviewTenant(HouseStack& house, const XMLInfo& record, std::vector<OpenQuestion>& questions);
  void ReviewRentedRestate(HouseStack& house, std::vector<int>& takenBack, std::vector<OpenQuestion>& questions);
  // The refused answer's reasons go to the notes.
  bool RefuseWith(const std::list<ActionProblem>& problems) const;
  void OpenPopup(const OpenQuestion& question) const;
  // A notice about the property; tooltip "clickOpen", type 0, the property's
  // site and id.
  IssueStack MakeNotice(const HouseStack& house, const std::string& textKey, const std::string& image,
                        const std::string& tab) const;
  void AddNotice(const IssueStack& notice) const;

  // Leaving.
  void RemovePlayerRestate(std::map<int, HouseStack>& houses, int propertyID);
  // The household leaves the property: its candidates and fixed items stay
  // there, and it has no home.
  void MoveHouseholdOut(int propertyID);
  void MoveBusinessOut(HouseStack& house);
  void RefreshPropertyPanels() const;

  // Services.
  RandUnit* Stream(int index) const;
  std::string Text(const std::string& key, const std::string& placeholder1 = "", const std::string& value1 = "",
                   const std::string& placeholder2 = "", const std::string& value2 = "") const;
  void PushNote(const std::string& text) const;
  void PushErrorNote(const std::string& text) const;
  std::string FormatMoney(long long cents) const;
  XMLInfo RestateRecord(int recordID, bool warn) const;
  bool IsFixedAsset(const AssetStack& item) const;

  SimContext m_infoGen;
};

#pragma once
// The registry of the player's household: its members, home, items, notices,
// the needs configuration read from the data, new persons (the starting
// household, random characters, babies) and the monthly household step.
//
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "actions/PlayerAction.h"
#include "business/Stockpile.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "finance/HouseStack.h"
#include "people/CharStack.h"
#include "people/HomeService.h"
#include "people/IssueStack.h"
#include "people/PeopleIds.h"
#include "world/InfoGen.h"

class Person;
class VGO;

inline constexpr int kHomeHobo = 57091;
inline constexpr int kHomeLuxury = 57111;

// The floorspace a household of n members wants at net worth W against the
// minimum wealth M, with the member's preference level L for space: nothing
// until (1 + 0.1 L) W / M passes 1, then more with each whole step of its
// square root, at most 25 sqrt(n) + 75. M <= 0 wants nothing.
float GetWealthFloorspace(int members, int spaceLevel, long long netWorth, long long minimumWealth);
// 1 + 0.1 n.
float GetWealthSizeFactor(int members);
// An item that lasts: "decayHours" above a year (8736 hours) or
// "usageHours" above 500, both as whole hours.
bool IsLongLastingItem(const XMLInfo& ware);

// The most items of one kind a start section may give a person: each is an
// item of its own, and no household carries more.
inline constexpr long long kMaxStartItemsOfAKind = 100;

class PeopleM {
 public:
  PeopleM();
  ~PeopleM();
  PeopleM(const PeopleM&) = delete;
  PeopleM& operator=(const PeopleM&) = delete;

  // Keeps the bundle and hands it to the automatic play, the action rules,
  // the home services and the passions.
  void SetInfoGen(const SimContext& infoGen);
  // Reads the needs configuration from every tag record: decay rates and the
  // impact lists of each need; then the services' set-up and the household's tags.
  void InitNeeds();
  // After a load.
  void PostLoadInit();
  // Drops the retired preference from every member and its needs.
  void RemoveObsoletePreference();

  // ---- Lookups ----
  // A household member; empty (and, with warn, logged) for any other id.
  std::shared_ptr<Person> GetPerson(int personID, bool warn = true) const;
  std::vector<int> GetPersonIDs() const { return m_personIDs; }
  bool IsPersonAlive(int personID) const;
  std::shared_ptr<Person> GetSelectedPerson() const { return GetPerson(m_selectedPerson, false); }
  HouseStack GetCurrentHome() const;
  // The home's tile index, -1 without a home.
  int GetHomeTile() const;
  void SetCurrentHome(int propertyID);
  std::map<int, int> GetHouseholdTags() const { return m_householdTags; }
  // True when the person's queue holds an action of the type whose record,
  // property and tag match where the asked action names them (values above 0).
  bool IsActionQueuedByPerson(int personID, const PlayerAction& action) const;
  bool IsActionQueuedByAnyone(const PlayerAction& action) const;
  // The member as GetPerson finds it, without taking a share in it.
  const Person* FindMember(int personID, bool warn) const;
  // The person's own items and the household's items the person may use by
  // their power, the stock an action of the person draws on.
  std::map<int, AssetStack> GetItemsUsableBy(const Person& person) const;
  // Calls visit(item, power) for each of them, in key order within the
  // person's and then the household's, without copying them; power is the
  // item's ware's power list as powerOf(ware id) gives it.
  using PowerListOf = std::function<const std::vector<ObjInfo>&(int wareID)>;
  void ForEachItemUsableBy(const Person& person, const PowerListOf& powerOf,
                           const std::function<void(const AssetStack&, const std::vector<ObjInfo>&)>& visit) const;
  // True when some member has an enrolment at the site.
  bool IsAnyoneEnrolledAtSite(int siteID) const;

  // ---- Notices and small lists ----
  // Files a notice at the back (or the front) of the household's list.
  void AddIssue(const IssueStack& issue, bool atBack);
  void RemovePendingBirthday(int personID);
  void AddSearchedSite(int siteID) { m_searchedSites.push_back(siteID); }
  void AddResearchedSite(int siteID) { m_researchedSites.push_back(siteID); }
  // Notes that someone did the action this month.
  void SetGlobalActionLastMonth(int key);
  // The month someone last did the action, -999 when never.
  int GetGlobalActionLastMonth(int key) const;
  // The household's power by tag from its items, and the items' quest events.
  void RefreshHouseholdTags();

  // ---- Baby care ----
  // (active, service id, activity id): a member is doing something that needs
  // a baby, or a home service looks after one.
  std::tuple<bool, int, int> IsBabyCareActive() const;
  bool IsBabyCareQueued() const;
  // A baby's current action waits for an adult.
  bool IsBabyWaitingForAdult() const;

  // ---- New persons ----
  // Creates a member from a character at a tile.
  std::shared_ptr<Person> CreatePerson(const CharStack& character, int column, int row);
  // A new random character of the city with the age (-1: the default) and
  // preference preset.
  void CreateRandomCharStack(CharStack& character, int ageMonths, int presetID);
  // The start tile of the city: its start position, else its first fixed
  // site, else the middle of the map.
  v2i GetStartPosition() const;
  // A new game: every member's starting items, potentials and statuses, then
  // the starting loans.
  void ApplyStartConditions();
  // Every member's month totals start afresh from the state now.
  void StartMonthTotalsOfMembers();
  // The constants' lists of the section for one person: "inventory",
  // "potential", "status".
  void ApplyStartingItems(int personID, const std::string& section);
  // ---- Joining and leaving, as the player decides ----
  // A random child past the baby stage and not yet grown (preset 1) with a
  // fresh character id, for the person whose passion ends in an adoption.
  CharStack CreateAdoptableChild();
  // The child joins the household at the start tile with the joining items;
  // the adopting person starts a little fond of it. The new member's id.
  int AdoptChild(int personID, const CharStack& child);
  // A known character joins the household: a new member at the start tile
  // with the joining items and money ("inviteConditions"), taking over the
  // relations to the character, which is forgotten, and leaving any firm's
  // staff. The new member's id.
  int InviteToHousehold(const CharStack& character);
  // The member leaves the household and the map and stays known as a
  // stranger; false when there is no such member.
  bool SendAwayFromHousehold(int personID);
  // A baby of the mother at the tile; empty when she is not found.
  std::shared_ptr<Person> CreateBaby(int motherID, int column, int row);
  engine::Color3B GetBabySkinColour(int motherID, int fatherID) const;
  engine::Color3B GetBabyHairColour(int motherID, int fatherID) const;

  // ---- Floorspace ----
  // The floorspace the household wants from the person's point of view.
  float GetWantedFloorspace(int personID) const;
  // How much the home falls short of that, at least 0.
  float GetFloorspaceShortfall(int personID) const;
  // The floorspace the household's and the members' items take.
  float GetHouseholdFloorspaceUse() const;

  // ---- Household items: use, wear, consumption, moves ----
  // A member used a household item for the hours: its use by the member, the
  // usage list into the household's usage, the wear by use with its notice.
  void UseHouseholdAsset(const AssetStack& asset, int personID, const std::vector<ObjInfo>& usage, int hours);
  // The same for an item of a member's own stock.
  void UsePersonAsset(int personID, const AssetStack& asset, const std::vector<ObjInfo>& usage, int hours);
  // Adds the change to the item's condition; true when it wore out.
  bool ChangeHouseholdAssetCondition(int assetID, float change);
  bool ChangePersonAssetCondition(const std::shared_ptr<Person>& person, int assetID, float change);
  // The wear by time (every 28 ticks, 28 hours at once), with one notice per
  // worn-out household item kind and one per worn-out member item.
  void DecayHouseholdAssets();
  void DecayPersonAssets();
  // What the items use up merely by being owned (every 26 ticks, 26 hours at
  // once). The members' part is called every tick and acts on every 26th.
  void ConsumeHouseholdPassive();
  void ConsumePersonPassive();
  // Moves between the household's stock and a member's, and between two
  // members; nothing when the person or the item is missing.
  void MoveAssetToHousehold(int personID, int assetID);
  void MoveAssetToPerson(int personID, int assetID);
  void TransferPersonAsset(int fromPersonID, int toPersonID, int assetID);
  // Sells a household item for its sale value.
  void SellHouseholdAsset(int assetID);

  // ---- Per month ----
  // The monthly household step: overcrowding, stock checks, each member's
  // month, the usage bill, home services, the housing statistics.
  void MonthlyHouseholdUpdate();
  // Notes that the person has hit 0 in a need.
  void RecordNeedAtZero(int personID) { m_personsHitZeroNeed.insert(personID); }

  std::unique_ptr<AutoPlay> m_autoPlay;
  std::unique_ptr<ActionFact> m_actionFact;
  HomeService m_homeService;
  PassionM m_passionM;
  std::vector<int> m_personIDs;  // household members in order of arrival
  std::vector<int> m_secondIDs;
  int m_selectedPerson = 0;
  int m_currentHomeStackID = 0;
  Stockpile m_householdStock;
  std::map<int, int> m_householdTags;
  std::list<IssueStack> m_issues;
  int m_nextValidActionID = 0;
  std::map<int, float> m_needDecayRates;
  std::map<int, std::vector<ObjInfo>> m_needImpactZero;
  std::map<int, std::vector<ObjInfo>> m_potentialImpactZero;
  std::map<int, std::vector<ObjInfo>> m_needImpactFull;
  std::map<int, std::vector<ObjInfo>> m_potentialImpactFull;
  std::vector<int> m_pendingBirthdays;
  bool m_electric = true;
  std::vector<int> m_searchedSites;
  std::vector<int> m_researchedSites;
  std::map<int, int> m_globalActionToLastMonth;
  std::set<int> m_personsHitZeroNeed;  // not saved: emptied by every month's step

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_personIDs", m_personIDs);
    BindNextID(archive, "m_nextValidActionID", m_nextValidActionID);
    archive& make_nvp("m_electric", m_electric);
    archive& make_nvp("m_autoPlay", *m_autoPlay);
    archive& make_nvp("m_actionFact", *m_actionFact);
    archive& make_nvp("m_householdStockpile", m_householdStock);
    archive& make_nvp("m_currentHomeStackID", m_currentHomeStackID);
    archive& make_nvp("m_selectedPerson", m_selectedPerson);
    archive& make_nvp("m_issues", m_issues);
    archive& make_nvp("m_pendingBirthdays", m_pendingBirthdays);
    archive& make_nvp("m_idListB", m_secondIDs);
    archive& make_nvp("m_searchedSites", m_searchedSites);
    archive& make_nvp("m_researchedSites", m_researchedSites);
    BindHeldValues(archive, "m_householdTags", m_householdTags, kSignedAmountRange);
    if (patch >= kPatchHomeService) archive& make_nvp("m_homeService", m_homeService);
    if (patch >= kPatchPassions) archive& make_nvp("m_passionM", m_passionM);
    if (patch >= kPatchGlobalLastMonths) {
      BindHeldValues(archive, "m_globalActionToLastMonth", m_globalActionToLastMonth, kMonthIndexRange);
    }
  }

  static constexpr int kPatchHomeService = 1;       // m_homeService
  static constexpr int kPatchPassions = 2;          // m_passionM
  static constexpr int kPatchGlobalLastMonths = 3;  // m_globalActionToLastMonth
  static constexpr int kPatch = kPatchGlobalLastMonths;

 private:
  // The registry's entry of the member; null for one not of the household.
  const std::shared_ptr<VGO>* MemberEntry(int personID, bool warn) const;
  // The notice, note and, for a long-lasting item, popup of a worn-out item.
  void NotifyExpiredAsset(int wareID, const std::shared_ptr<Person>& person);
  // Up to three passes of the stock check, stopping after a pass that removes nothing.
  void CheckStock(Stockpile& stock, const std::string& ownerName);
  // What a new member brings or costs ("inviteConditions"/"money", at today's prices).
  void PayJoiningMoney();
  // The character leaves the staff of every household firm, whose furnishing and power are worked out again.
  void LeaveFirmStaff(int charID);
  SimContext m_infoGen;
};

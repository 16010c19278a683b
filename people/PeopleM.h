#pragma once
// The registry of the player's household: its members, home, items, notices
// and the needs configuration read from the data.
//
// TODO(people): consumption, wear of items, the monthly household step, start
// conditions, babies and floorspace complete this manager; the members, the
// lookups, the home, notices and the needs configuration work.
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/Stockpile.h"
#include "core/ObjInfo.h"
#include "core/V2i.h"
#include "finance/HouseStack.h"
#include "people/CharStack.h"
#include "people/HomeService.h"
#include "people/IssueStack.h"
#include "world/InfoGen.h"

class Person;

class PeopleM {
 public:
  PeopleM();
  ~PeopleM();
  PeopleM(const PeopleM&) = delete;
  PeopleM& operator=(const PeopleM&) = delete;

  // Keeps the bundle and hands it to the automatic play, the action rules,
  // the home services and the passions.
  void SetInfoGen(const InfoGen& infoGen);
  // Reads the needs configuration from every tag record: decay rates and the
  // impact lists of each need; then the services' set-up.
  void InitNeeds();
  // After a load.
  void PostLoadInit();

  // A household member; empty (and, with warn, logged) for any other id.
  std::shared_ptr<Person> GetPerson(int personID, bool warn = true) const;
  std::vector<int> GetPersonIDs() const { return m_personIDs; }
  std::shared_ptr<Person> GetSelectedPerson() const { return GetPerson(m_selectedPerson, false); }
  HouseStack GetCurrentHome() const;
  // The home's tile index, -1 without a home.
  int GetHomeTile() const;
  void SetCurrentHome(int propertyID);
  // Files a notice at the back (or the front) of the household's list.
  void AddIssue(const IssueStack& issue, bool atBack);

  // Creates a member from a character at a tile.
  std::shared_ptr<Person> CreatePerson(const CharStack& character, int column, int row);
  // The start tile of the city: its start position, else its first fixed
  // site, else the middle of the map.
  v2i GetStartPosition() const;
  // TODO(people): starting items, statuses and loans of a new game; nothing yet.
  void ApplyStartConditions() {}
  // TODO(people): the household's consumption and the wear of items; nothing yet.
  void ConsumeHouseholdPassive() {}
  void DecayHouseholdAssets() {}
  void DecayPersonAssets() {}
  void ConsumePersonPassive() {}
  // TODO(people): the monthly household step (overcrowding, stock checks,
  // usage bill, home services, each member's month); nothing yet.
  void MonthlyHouseholdUpdate() {}
  // True when a member is enrolled at the site.
  // TODO(people): the members' enrolments (Experience::GetEnrolmentsAtSite); none so far.
  bool IsAnyoneEnrolledAtSite(int /*siteID*/) const { return false; }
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
  std::set<int> m_personsHitZeroNeed;

 private:
  InfoGen m_infoGen;
};

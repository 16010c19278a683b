#pragma once
// Automatic play: what each household member may choose from when its queue
// runs empty (its candidates, with the priorities the player set), each
// member's decision weights, the members with automatic play turned off, and
// candidates put aside when the household lost its home or a passion moved.
//
// TODO(actions): the choice among the candidates scored by desire completes
// this service (ChooseNextAction, the desire terms and the candidates'
// upkeep). So far a person studies for its enrolments, a child below working
// age enrols in a school of the map when it has none, and otherwise the
// everyday activity that best meets the person's needs is done, at home (or
// where the household began, while it has no home) or at the nearest site of
// the kind the everyday list names. A person with a job works a shift first
// when its hours are falling behind the month, else when nothing everyday
// is worth doing.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class Person;
struct HouseStack;
struct XMLInfo;

class AutoPlay {
 public:
  // The desire of a priority level of 0 or less: never chosen for it.
  static constexpr float kNoPriorityWeight = -1000.0f;

  virtual ~AutoPlay() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  // After the needs configuration is read: the default weights of the data.
  virtual void InitAfterNeeds();
  // After set-up or load.
  virtual void InitAfterLoad() {}

  // ---- Candidates ----
  // The person's candidate of this kind, site, action, related id and firm
  // (a copy, existed set), or a new one with priority 0 and a new id that is
  // not added (existed clear).
  AutoStack CreateAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                            int restateID, int firmID, bool& existed) const;
  // Sets the priority (and item amount) of the equal candidate, else appends
  // the candidate with the priority when both it and the action are not 0.
  // True when an equal candidate existed.
  bool AddAutoStack(int personID, int priority, AutoStack candidate);
  // A candidate of firm 0 with a new id, added with AddAutoStack.
  bool CreateAndAddAutoStack(int activityType, int personID, int siteID, int actionObjInfoID, int relatedID,
                             int priority);
  // Erases the person's first candidate of the site, action and related id
  // with firm 0; nothing when there is none.
  void RemoveAutoStack(int personID, int siteID, int actionObjInfoID, int relatedID);
  // A copy of the person's candidate with the id, a default one when none.
  AutoStack GetAutoStack(int personID, int autoStackID) const;
  // Drops the person's activity candidates no longer offered; returns them.
  // TODO(actions): the offer of the candidates' sites and passions; nothing
  // is dropped until the candidates' upkeep decides what is still offered.
  std::vector<AutoStack> RemoveInvalidActivities(int personID);

  // ---- Weights ----
  // The person's weights, the default weights when it has none.
  AutoWeightStack GetAutoWeightStack(int personID) const;
  // The desire a priority level adds for the person: -1000 at 0 or below,
  // 0 for a level the weights do not hold.
  float GetPriorityWeight(const std::shared_ptr<Person>& person, int level) const;

  // ---- The last scoring of the matching candidates (site, action, related id, firm) ----
  void SetLastDesire(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, float desire);
  void SetDesireComponent(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, int key,
                          float value);
  void SetLastProblemText(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID,
                          const std::string& text);
  void ClearDesireState(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID);

  // ---- Automatic play on and off ----
  // True when the player turned automatic play off for the person.
  bool IsAutoPlayOff(int personID) const {
    const auto it = m_disableAutoAction.find(personID);
    return it != m_disableAutoAction.end() && it->second;
  }
  // True when a member with automatic play off stands with an empty queue.
  bool HasIdleManualPerson() const;
  // The household leaves the property: the candidates tied to it are put aside.
  // TODO(actions): candidate upkeep puts them aside; nothing yet.
  void RemoveAutoStacksOfRestate(int /*propertyID*/) {}
  // The household moved into the home: the candidates put aside that it
  // offers come back.
  // TODO(actions): candidate upkeep restores them; nothing yet.
  void RestoreHouseholdAutoStacks(const HouseStack& /*home*/) {}
  // The firm is gone: every person's candidates that name it go.
  // TODO(actions): candidate upkeep removes them; nothing yet.
  void RemoveAutoStacksOfFirm(int /*firmID*/) {}

  // ---- The choice ----
  // The best candidate action of the person, an empty action when none.
  PlayerAction ChooseNextAction(int personID);
  // 50 when the purchase is wanted, -1000 otherwise; a person of 0 buys for
  // the household.
  // TODO(actions): wanted amounts per household and character; so far an
  // item is wanted while fewer than its "shop"/"defaultAmt" (at least 1) are held.
  float GetBuyItemDesire(Person* person, const AutoStack& purchase) const;
  // 0..100: how much what the activity makes ("action"/"wareSpawn") is
  // wanted; "autoIgnoreSpawn" skips it.
  // TODO(actions): wanted amounts per household and character; so far 100
  // while some spawned household item is held fewer than its "defaultAmt".
  float GetWareSpawnDesire(Person* person, const XMLInfo& activity) const;

  std::map<int, std::vector<AutoStack>> m_personToAutoStacks;  // candidates by person, in order added
  // By person, the candidates the last removal by property took away.
  std::map<int, std::vector<AutoStack>> m_personToRemovedHouseholdStacks;
  std::map<int, bool> m_disableAutoAction;              // person id -> automatic play turned off
  std::map<int, AutoWeightStack> m_personToAutoWeights;  // the weights the player set, by person
  AutoWeightStack m_defaultAutoWeights;                  // from the data; not saved
  // By person, then action record: activity candidates dropped when a passion moved its site.
  std::map<int, std::map<int, AutoStack>> m_personToRemovedPassionStacks;

  static constexpr int kPatchDisableAutoAction = 1;   // m_disableAutoAction
  static constexpr int kPatchRemovedHousehold = 2;    // m_personToRemovedHouseholdStacks
  static constexpr int kPatchWeights = 3;             // m_personToAutoWeights
  static constexpr int kPatchRemovedPassion = 4;      // m_personToRemovedPassionStacks
  static constexpr int kPatch = kPatchRemovedPassion;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_autoStacks", m_personToAutoStacks);
    if (patch >= kPatchDisableAutoAction) archive& make_nvp("m_disableAutoAction", m_disableAutoAction);
    if (patch >= kPatchRemovedHousehold) {
      archive& make_nvp("m_personToRemovedHouseholdStacks", m_personToRemovedHouseholdStacks);
    }
    if (patch >= kPatchWeights) archive& make_nvp("m_autoWeights", m_personToAutoWeights);
    if (patch >= kPatchRemovedPassion) archive& make_nvp("m_autoStackMaps", m_personToRemovedPassionStacks);
  }

 protected:
  InfoGen m_infoGen;

 private:
  // Calls the change on every candidate of the person matching the keys.
  template <class Change>
  void ForEachMatching(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, Change change);
  int NextCandidateID() const;
  // A candidate of these keys with priority 0, with a new id when asked.
  AutoStack NewCandidate(int activityType, int siteID, int actionObjInfoID, int relatedID, int restateID, int firmID,
                         bool withID) const;
  // Equal in kind, site, action, related id and firm (the property takes no part).
  static bool IsSameCandidate(const AutoStack& a, const AutoStack& b);
  // How many of the item the household (or the person) holds.
  long long CountHeld(Person* person, int wareID) const;
  PlayerAction ChooseStudy(const Person& person) const;
  PlayerAction ChooseSchool(const Person& person) const;
  // A shift at the first held job with hours left this month.
  PlayerAction ChooseWork(const Person& person) const;
  // True when the hours of the person's jobs left this month need more than
  // a third of the month's hours left: work then comes before the everyday round.
  bool IsWorkFallingBehind(int personID) const;
  // The everyday activity of the gameplay constants' list ("everyday",
  // "activity") that best meets the person's needs: at home, or at the
  // nearest site of the kind an entry names (its "cond"); looking after a
  // baby that waits for an adult first. An empty action when none is worth it.
  PlayerAction ChooseEverydayActivity(const std::shared_ptr<Person>& person) const;
  // The site of the kind nearest to the person, 0 when the map has none.
  int NearestSiteOfKind(const Person& person, int siteKind) const;
  // Where the household lives: its home's tile, or, while it has none, the
  // city's start position where it began.
  int HouseholdTile() const;
  // Hex steps from the person to the tile, 0 for no tile.
  int TilesAway(const Person& person, int tile) const;
  // The needs the activity would fill in its hours, each weighted by how
  // empty the need is.
  float GetNeedsMetScore(const std::shared_ptr<Person>& person, const XMLInfo& activity) const;
};

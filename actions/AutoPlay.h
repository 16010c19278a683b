#pragma once
// Automatic choice of actions for persons on automatic play, and each
// person's candidates (what the player set them to do by themselves).
//
// TODO(actions): the candidates' scoring and the choice complete this
// service. So far a person studies for its enrolments, a child below working
// age enrols in a school of the map when it has none, and otherwise the
// everyday activity that best meets the person's needs is done at home.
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
struct XMLInfo;

class AutoPlay {
 public:
  virtual ~AutoPlay() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  // After the needs configuration is read.
  virtual void InitAfterNeeds() {}
  // After set-up or load.
  virtual void InitAfterLoad() {}

  // The best candidate action of the person, an empty action when none.
  // TODO(actions): jobs, enrolments and candidates scored by desire; so far a
  // study shift up to the month's required hours of the first enrolment that
  // has begun, else for a child below working age without an enrolment the
  // enrolment in the first education of the map it may take, else an
  // everyday activity.
  PlayerAction ChooseNextAction(int personID);
  // True when the player turned automatic play off for the person.
  bool IsAutoPlayOff(int personID) const {
    const auto it = m_autoPlayOff.find(personID);
    return it != m_autoPlayOff.end() && it->second;
  }
  // True when a member with automatic play off stands with an empty queue.
  bool HasIdleManualPerson() const;
  // Adds a candidate with the next candidate id.
  void CreateAndAddAutoStack(int activityType, int personID, int siteID, int objInfoID, int relatedID, int priority);
  // The person's candidate of that kind, site, action, related id and firm
  // (a copy), else a new one with priority 0 and the next candidate id, not
  // yet added.
  AutoStack CreateAutoStack(int activityType, int personID, int siteID, int objInfoID, int relatedID, int restateID,
                            int firmID);
  // Sets the priority of the person's equal candidate and returns true; else
  // appends the candidate with that priority (not for action 0 or priority 0)
  // and returns false.
  bool AddAutoStack(int personID, int priority, AutoStack candidate);
  // A copy of the person's candidate with that id; a default one when none.
  AutoStack GetAutoStack(int personID, int autoStackID) const;
  // The desire a priority adds: -1000 for 0 or below.
  // TODO(actions): each person's own weights; the defaults so far.
  float GetPriorityWeight(int priority, const std::shared_ptr<Person>& person) const;
  // Removes the person's first candidate with these values; nothing when none.
  void FindAutoStack(int personID, int siteID, int objInfoID, int relatedID);
  // The household leaves the property: the candidates tied to it are put aside.
  // TODO(actions): candidate upkeep puts them aside; nothing yet.
  void RemoveAutoStacksOfRestate(int /*propertyID*/) {}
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

  std::map<int, bool> m_autoPlayOff;                   // person id -> automatic play turned off
  std::map<int, std::vector<AutoStack>> m_autoStacks;  // each person's candidates
  int m_nextAutoStackID = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_autoStacks", m_autoStacks);
    if (patch >= kPatchAutoPlayOff) archive& make_nvp("m_disableAutoAction", m_autoPlayOff);
    // TODO(actions): the candidates of members who left, the decision
    // weights and the candidate maps; saved empty until the service keeps them.
    if (patch >= kPatchRemovedCandidates) {
      BindUnkept(archive, "m_personToRemovedHouseholdStacks", std::map<int, std::vector<AutoStack>>{});
    }
    if (patch >= kPatchWeights) BindUnkept(archive, "m_autoWeights", std::map<int, int>{});
    if (patch >= kPatchCandidateMaps) BindUnkept(archive, "m_autoStackMaps", std::map<int, int>{});
    if (patch >= kPatchCandidateID) archive& make_nvp("m_nextAutoStackID", m_nextAutoStackID);
  }

  static constexpr int kPatchAutoPlayOff = 1;        // m_disableAutoAction
  static constexpr int kPatchRemovedCandidates = 2;  // m_personToRemovedHouseholdStacks
  static constexpr int kPatchWeights = 3;            // m_autoWeights
  static constexpr int kPatchCandidateMaps = 4;      // m_autoStackMaps
  // Not in the first saves' list: a loaded game must not give a new candidate
  // the id of one it still has.
  static constexpr int kPatchCandidateID = 5;  // m_nextAutoStackID
  static constexpr int kPatch = kPatchCandidateID;

 protected:
  InfoGen m_infoGen;

 private:
  // How many of the item the household (or the person) holds.
  long long CountHeld(Person* person, int wareID) const;
  PlayerAction ChooseStudy(const Person& person) const;
  PlayerAction ChooseSchool(const Person& person) const;
  // The everyday activity of the gameplay constants' list ("everyday",
  // "activity") that best meets the person's needs, at home; looking after
  // a baby that waits for an adult first. An empty action when none is worth it.
  PlayerAction ChooseEverydayActivity(const std::shared_ptr<Person>& person) const;
  // The needs the activity would fill in its hours, each weighted by how
  // empty the need is.
  float GetNeedsMetScore(const std::shared_ptr<Person>& person, const XMLInfo& activity) const;
};

#pragma once
// Automatic play: what each household member may choose from when its queue
// runs empty (its candidates, with the priorities the player set), each
// member's decision weights, the members with automatic play turned off, and
// candidates put aside when the household lost its home or a passion moved.
// An idle member scores its jobs, enrolments and candidates by desire (needs,
// statuses, money, wares, distance, hours, baby care, priority) and does the
// best one that is not negative.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <array>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlayCache.h"
#include "actions/AutoStack.h"
#include "actions/DesireIds.h"
#include "actions/PlayerAction.h"
#include "core/ArchivePatch.h"
#include "world/InfoGen.h"

class Person;
struct AssetStack;
struct EduStack;
struct HouseStack;
struct JobStack;
struct Stockpile;
struct XMLInfo;

// The terms of one scoring by key, in key order, held in place: a scoring
// has a handful of terms and runs for every candidate of every choice.
class AutoDesireTerms {
 public:
  // A key given twice keeps its first value.
  AutoDesireTerms(std::initializer_list<std::pair<int, float>> terms);
  // Adds the term or replaces the key's value.
  void Set(int key, float value);
  // The total, added up in key order.
  float Sum() const;
  // The map holds the terms and nothing else after; it keeps its nodes when
  // it held the same keys.
  void CopyTo(std::map<int, float>& components) const;

 private:
  // Room for every desire key there is.
  static constexpr std::size_t kMaxTerms = 11;
  std::array<std::pair<int, float>, kMaxTerms> m_terms{};
  std::size_t m_count = 0;
};

// A candidate's priority level: 1 comes first, 4 last.
inline constexpr int kHighestPriority = 1;
inline constexpr int kLowestPriority = 4;

class AutoPlay {
 public:
  // The desire of a priority level of 0 or less: never chosen for it.
  static constexpr float kNoPriorityWeight = -1000.0f;

  virtual ~AutoPlay() = default;
  virtual void Init(SimContext infoGen) {
    m_infoGen = infoGen;
    m_recordCache.Clear();
  }
  // After the needs configuration is read: the default weights of the data.
  virtual void InitAfterNeeds();
  // After set-up or load: the candidates of a save of any patch load as
  // they are, the everyday round and stock of older games among them.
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
  // Erases the person's first candidate with the id (the player removed it);
  // false when there is none.
  bool RemoveAutoStackByID(int personID, int autoStackID);

  // ---- Upkeep ----
  // Drops the person's site activities (kind 1) that neither the site nor,
  // at home, the home offers to the person (its passions included); copies
  // of them are appended to removed.
  void RemoveInvalidActivities(int personID, std::vector<AutoStack>& removed);
  // The household leaves the property: every candidate tied to it is put
  // aside, by person, until the household moves in somewhere.
  void RemoveAutoStacksOfRestate(int propertyID);
  // The household moved in: the put-aside candidates the new home offers come
  // back with its site and property; the rest are dropped.
  void RestoreHouseholdAutoStacks(const HouseStack& home);
  // The firm is closed or sold: every person's candidates naming it go.
  void RemoveAutoStacksOfFirm(int firmID);
  // The firm no longer offers the activity: its candidates of it go.
  void RemoveAutoStacksOfFirmAction(int firmID, int actionObjInfoID);
  // The firm moved: every person's candidates of it follow to the site.
  void MoveAutoStacksOfFirm(int firmID, int siteID);
  // ---- Weights ----
  // The person's weights, the default weights when it has none.
  const AutoWeightStack& GetAutoWeightStack(int personID) const;
  // The player's weights for the person, kept from now on.
  void SetAutoWeightStack(int personID, const AutoWeightStack& weights) { m_personToAutoWeights[personID] = weights; }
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

  // ---- The choice ----
  // The best of the person's jobs, enrolments and candidates by desire, an
  // empty action when none scores 0 or more. Ties go to the earlier item.
  PlayerAction ChooseNextAction(int personID);
  // Each scores one item; a total above best replaces result and best.
  void ConsiderWork(const std::shared_ptr<Person>& person, const JobStack& job, PlayerAction& result, float& best);
  void ConsiderStudy(const std::shared_ptr<Person>& person, const EduStack& enrolment, PlayerAction& result,
                     float& best);
  void ConsiderGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& candidate,
                               PlayerAction& result, float& best);
  void ConsiderFirmJob(const std::shared_ptr<Person>& person, const AutoStack& candidate, PlayerAction& result,
                       float& best);
  void ConsiderShopping(const std::shared_ptr<Person>& person, const AutoStack& candidate, PlayerAction& result,
                        float& best);
  void ConsiderResearch(const std::shared_ptr<Person>& person, const AutoStack& candidate, PlayerAction& result,
                        float& best);

  // The action of an activity candidate at its site; money given (not 0) is
  // the cost checked, as CheckActionRequirements takes it, in place of the
  // record's own priced again.
  PlayerAction MakeGeneralActivity(const std::shared_ptr<Person>& person, const AutoStack& candidate,
                                   std::list<ActionProblem>& problems, long long moneyCents = 0) const;

  // ---- Desire terms ----
  // What the action's need changes over the hours are worth: empty needs
  // filled count most, needs driven below 100 count against; at least -160.
  float GetNeedsDesire(const std::shared_ptr<Person>& person, const XMLInfo& record, float hours) const;
  // Reducing a bad status the person is heading for is wanted, adding to it avoided.
  float GetStatusDesire(const std::shared_ptr<Person>& person, const XMLInfo& record, float hours) const;
  // A cost the household cannot pay: -1000; one it pays less than ten times over: -100 / times.
  float GetMoneyDesire(const std::shared_ptr<Person>& person, long long amountCents) const;
  // 100 x the share of the wares the activity makes that the household (or
  // the person) is missing; negative when it owns more than wanted.
  float GetWareSpawnDesire(const std::shared_ptr<Person>& person, const XMLInfo& record) const;
  // 50 when the purchase is short of its wanted amount, -1000 otherwise. A
  // person of none buys for the household (home services).
  float GetBuyItemDesire(const std::shared_ptr<Person>& person, const AutoStack& purchase) const;
  // The wanted amount less what the firm, the household or the person holds.
  int GetItemShortfall(const std::shared_ptr<Person>& person, const AutoStack& purchase) const;
  int GetPersonItemShortfall(const std::shared_ptr<Person>& person, int wareID, int wanted) const;
  // -0.35 a tile (of 60 pixels) between the person and the site's tile.
  float GetDistanceDesire(const std::shared_ptr<Person>& person, int tileIndex) const;
  // The less of the month is left for the job's hours still due, the higher; -40 with none due.
  float GetJobHoursDesire(const std::shared_ptr<Person>& person, const JobStack& job) const;
  float GetStudyHoursDesire(const std::shared_ptr<Person>& person, const EduStack& enrolment) const;

  std::map<int, std::vector<AutoStack>> m_personToAutoStacks;  // candidates by person, in order added
  // By person, the candidates the last removal by property took away.
  std::map<int, std::vector<AutoStack>> m_personToRemovedHouseholdStacks;
  std::map<int, bool> m_disableAutoAction;              // person id -> automatic play turned off
  std::map<int, AutoWeightStack> m_personToAutoWeights;  // the weights the player set, by person
  AutoWeightStack m_defaultAutoWeights;                  // the usual weights; not saved
  // The weights panel's copy slot, one for the household; not saved, so a
  // new game or a load starts it at the defaults.
  AutoWeightStack m_copiedWeights;
  // By person, then action record: activity candidates dropped when a passion moved its site.
  std::map<int, std::map<int, AutoStack>> m_personToRemovedPassionStacks;

  static constexpr int kPatchDisableAutoAction = 1;   // m_disableAutoAction
  static constexpr int kPatchRemovedHousehold = 2;    // m_personToRemovedHouseholdStacks
  static constexpr int kPatchWeights = 3;             // m_personToAutoWeights
  static constexpr int kPatchRemovedPassion = 4;      // m_personToRemovedPassionStacks
  // No new field: saves of this patch hold the everyday round the game once
  // gave every member; it loads as the member's own candidates.
  static constexpr int kPatchEverydayRound = 5;
  // No new field: saves of this patch hold the stock the game once kept for
  // every member; it loads as the member's own candidates.
  static constexpr int kPatchStockKeeping = 6;
  static constexpr int kPatch = kPatchStockKeeping;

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
  SimContext m_infoGen;
  // The records the desire terms read, typed; not saved.
  mutable AutoPlayCache m_recordCache;

 private:
  // Calls the change on every candidate of the person matching the keys.
  template <class Change>
  void ForEachMatching(int personID, int siteID, int actionObjInfoID, int relatedID, int firmID, Change change) {
    const auto listed = m_personToAutoStacks.find(personID);
    if (listed == m_personToAutoStacks.end()) return;
    for (AutoStack& stack : listed->second) {
      if (stack.a_siteID == siteID && stack.a_actionObjInfoID == actionObjInfoID &&
          stack.a_relatedFinID == relatedID && stack.a_firmID == firmID) {
        change(stack);
      }
    }
  }
  int NextCandidateID() const;
  // A candidate of these keys with priority 0, with a new id when asked.
  AutoStack NewCandidate(int activityType, int siteID, int actionObjInfoID, int relatedID, int restateID, int firmID,
                         bool withID) const;
  // Equal in kind, site, action, related id and firm (the property takes no part).
  static bool IsSameCandidate(const AutoStack& a, const AutoStack& b);
  static bool HasKeys(const AutoStack& stack, int kind, int siteID, int actionID, int relatedID, int firmID);
  // Items of the ware in the stock.
  static int CountItems(const Stockpile& stock, int wareID);
  int CountHouseholdItems(int wareID) const;
  // Household items for "household" wares, the person's own for "character", 0 for others.
  int CountItemsByShopType(const std::shared_ptr<Person>& person, int wareID, int wanted) const;
  int SiteTile(int siteID) const;
  // A purchase for the household or a firm, rather than for the person alone.
  bool IsSharedPurchase(const AutoStack& purchase) const;
  int CurrentMonthIndex() const;
  // The action's ("action", "money") at today's prices.
  long long InflatedMoneyOf(const XMLInfo& record) const;
  float GetBabyCareDesire(const PlayerAction& action) const;
  float GetResearchDesire(int companyKey) const;
  // The keys a scoring is written under, and the priority it is scored with.
  struct ScoredKeys {
    int siteID = 0;
    int actionID = 0;
    int relatedID = 0;
    int firmID = 0;
    int priority = 0;
  };
  // Scores the person's candidates in their order onto themselves.
  void ConsiderCandidates(const std::shared_ptr<Person>& person, PlayerAction& result, float& best);
  // Stores the reasons of a refused scoring (and, when asked, the priority weight).
  void StoreRefusal(const std::shared_ptr<Person>& person, const ScoredKeys& candidate,
                    const std::list<ActionProblem>& problems, bool withPriority);
  // Stores the terms and the total in place of the last scoring.
  void StoreScore(int personID, const ScoredKeys& candidate, const AutoDesireTerms& terms, float total);
  // Stores the scoring; the action replaces result when its total beats best.
  void StoreScoreAndKeepBest(int personID, const ScoredKeys& candidate, const AutoDesireTerms& terms,
                             float total, const PlayerAction& action, PlayerAction& result, float& best);
  // The keys and priority of the candidate (existing, or a stand-in of
  // priority 0); the store that follows replaces its last scoring.
  ScoredKeys CandidateFor(int kind, int personID, int siteID, int actionID, int relatedID, int firmID);
  // While a choice runs, the ware counts of the chooser's usable items,
  // counted once for all its checks.
  const WareCounts* m_choosersWares = nullptr;
  // What a candidate does to the needs, kept between scorings.
  mutable std::vector<NeedEffect> m_needEffects;
};

#pragma once
// Passions: pastimes that one or more household members take up together.
// Each is an instance of a "passion" record, which lists its activities, up
// to five goals and, per goal, up to four outcomes. Doing the passion's
// activities moves the weights of the chosen goal's outcomes; once every
// participant has done the goal's own action in a month, one outcome is drawn
// by weight and its effects apply to the household and the participants.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

class PassionM;
class XMLSheets;

inline constexpr int kPassionGoalCount = 5;   // goals "goal1" .. "goal5"
inline constexpr int kGoalOutcomeCount = 4;   // outcomes 1 .. 4 of a goal

// ---- Reading passion records ----
// "goal" + goal.
std::string GetGoalKey(int goal);
// "goal" + goal + "outcome" + outcome.
std::string GetGoalOutcomeKey(int goal, int outcome);
// The goals 1..5 whose outcome 1 has an "icon", ascending.
std::vector<int> GetPassionGoalList(const XMLInfo& passion);
// The outcomes 1..4 of the goal that have an "icon", ascending.
std::vector<int> GetGoalOutcomeList(const XMLInfo& passion, int goal);
// The ("goal" + g, "actionGoal") entry of every goal of GetPassionGoalList.
std::vector<ObjInfo> GetGoalActions(const XMLInfo& passion);
// The "actionGoal" entries of the goals the action moves or counts towards,
// by record id without repeats.
std::vector<ObjInfo> GetGoalsForAction(const XMLSheets& sheets, const XMLInfo& passion, int actionID);
// Entry id of (section, key) -> where it is done: the site record of its
// "cond", and 0 (home) for each ("home", key) entry.
std::map<int, std::vector<ObjInfo>> GetActivitiesAndHome(const XMLSheets& sheets, int passionID,
                                                         const std::string& section, const std::string& key);

// One live passion.
struct PassionStack {
  int a_passionID = 0;
  int a_passionObjInfoID = 0;
  std::vector<int> m_participants;  // person ids in joining order, no repeats
  int m_passionStartingPersonID = 0;
  std::map<int, float> m_outcomeWeights;  // outcome of the chosen goal -> weight, never below 0
  int m_chosenGoal = 0;                   // 0: none
  int m_chosenSiteID = 0;                 // where the goal's activities are done, 0 none
  int m_lastOutcome = 0;                  // 0: none drawn yet
  int m_lastOutcomeTotalMonth = 0;        // month index of that draw
  std::map<int, int> m_participantGoalMonths;  // person -> month index it last did the goal's action
  std::map<int, int> m_activityCounts;         // activity -> runs that moved the weights since the goal began

  std::vector<int> GetParticipants() const { return m_participants; }
  std::map<int, float> GetOutcomeWeights() const { return m_outcomeWeights; }
  std::map<int, int> GetActivityCounts() const { return m_activityCounts; }
  int GetChosenGoal() const { return m_chosenGoal; }
  int GetChosenSiteID() const { return m_chosenSiteID; }
  std::pair<int, int> GetLastOutcome() const { return {m_lastOutcome, m_lastOutcomeTotalMonth}; }
  bool HasParticipant(int personID) const;
  void AddParticipant(int personID);
  std::string GetChosenGoalOutcomeKey(int outcome) const { return GetGoalOutcomeKey(m_chosenGoal, outcome); }
  int CountParticipantsDoneInMonth(int monthIndex) const;

  // Starts goal g afresh: its outcomes at their start weights (never below
  // 0), counts and the last outcome cleared; the participants' goal months stay.
  void InitOutcomeWeights(int goal, const PassionM& manager);
  // The activity record of the chosen goal's action; the default record without a goal.
  XMLInfo GetGoalAction(const PassionM& manager) const;
  XMLInfo GetGoalAction(const XMLSheets& sheets, const XMLInfo& passion) const;
  // Every "minimum" run count of the outcome is reached.
  bool IsOutcomeAvailable(int outcome, const PassionM& manager) const;
  std::map<int, float> GetAvailableOutcomeWeights(const PassionM& manager) const;
  // The minimum runs the outcome still lacks: id the activity, amount the runs missing.
  std::vector<ObjInfo> GetOutcomeMinimumRemaining(int outcome, const PassionM& manager) const;
  // Moves the chosen goal's outcome weights by the action's "impact"
  // entries; true when one matched (the run is then counted).
  bool ApplyActivityImpact(const PassionM& manager, int actionID, float multiplier);

  // Saves before kPatchKept wrote defaults in place of the fields below the
  // record id; they are read and dropped.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    const bool kept = patch >= kPatchKept;
    BindKeptOrNot(archive, kept, "a_passionID", a_passionID);
    archive& make_nvp("a_passionObjInfoID", a_passionObjInfoID);
    archive& make_nvp("m_participants", m_participants);
    BindKeptOrNot(archive, kept, "m_outcomeWeights", m_outcomeWeights);
    archive& make_nvp("m_chosenGoal", m_chosenGoal);
    BindKeptOrNot(archive, kept, "m_lastOutcome", m_lastOutcome);
    BindKeptOrNot(archive, kept, "m_lastOutcomeTotalMonth", m_lastOutcomeTotalMonth);
    BindKeptOrNot(archive, kept, "m_activityCounts", m_activityCounts);
    BindKeptOrNot(archive, kept, "m_participantGoalMonths", m_participantGoalMonths);
    if (patch >= kPatchStartingPerson) BindKeptOrNot(archive, kept, "m_passionStartingPersonID", m_passionStartingPersonID);
    if (patch >= kPatchSite) archive& make_nvp("m_chosenSiteID", m_chosenSiteID);
    if constexpr (Archive::is_loading::value) HoldLoadedFigures(archive);
  }

  static constexpr int kPatchStartingPerson = 1;  // m_passionStartingPersonID (written as 0)
  static constexpr int kPatchSite = 2;            // m_chosenSiteID
  // a_passionID, m_outcomeWeights, m_lastOutcome, m_lastOutcomeTotalMonth,
  // m_activityCounts, m_participantGoalMonths and m_passionStartingPersonID
  // hold their values (earlier levels wrote defaults there)
  static constexpr int kPatchKept = 3;
  static constexpr int kPatch = kPatchKept;

 private:
  // An outcome's weight, never below 0.
  static constexpr SavedRange<float> kWeightRange{0.0f, kMostFigure};

  template <class Archive>
  void HoldLoadedFigures(Archive& archive) {
    HoldLoadedValue(archive, "m_lastOutcomeTotalMonth", m_lastOutcomeTotalMonth, kMonthIndexRange);
    for (auto& [outcome, weight] : m_outcomeWeights) {
      HoldLoadedEntry(archive, "m_outcomeWeights", outcome, weight, kWeightRange);
    }
    for (auto& [activity, count] : m_activityCounts) {
      HoldLoadedEntry(archive, "m_activityCounts", activity, count, kAmountRange);
    }
    for (auto& [person, month] : m_participantGoalMonths) {
      HoldLoadedEntry(archive, "m_participantGoalMonths", person, month, kMonthIndexRange);
    }
  }

  template <class Archive, class T>
  static void BindKeptOrNot(Archive& archive, bool kept, const char* name, T& field) {
    if (kept) {
      archive& boost::serialization::make_nvp(name, field);
    } else {
      BindUnkept(archive, name, T{});
    }
  }
};

class PassionM {
 public:
  static constexpr float kSharpenThreshold = 0.03f;
  static constexpr int kSharpenPower = 2;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }
  const SimContext& GetInfoGen() const { return m_infoGen; }

  // ---- The passions ----
  // A new passion of the record started by the person; its id, 0 (nothing
  // stored) when the person is not a household member.
  int CreatePassion(int personID, int passionObjInfoID);
  // A copy; a default passion when there is none of the id.
  PassionStack GetPassion(int passionID) const;
  // The chances of the passion's available outcomes, by outcome; none when
  // no outcome has weight.
  std::map<int, float> GetOutcomeChances(int passionID) const;
  // Copies of the passions the person takes part in, in passion id order.
  std::vector<PassionStack> GetPassionsOfPerson(int personID) const;
  // The passions (of anyone) whose record lists the action among its
  // activities or home activities.
  std::vector<int> GetPassionsForActivity(int actionObjInfoID) const;
  // Erases the passion; its former participants lose the candidates that only it offered.
  void RemovePassion(int passionID);
  // Starts the goal (0: none) and picks its site.
  void ChooseGoal(int passionID, int goal);
  // Drops weights of outcomes the chosen goals no longer have, and reports
  // outcome sounds that are not plain sound names; after set-up or a load.
  void ValidatePassionOutcomes();
  // Some existing outcome of the goal names the action in "minimum" or "impact".
  bool IsGoalActivity(int actionObjInfoID, const XMLInfo& passion, int goal) const;

  // ---- Activities ----
  // A finished activity of the person: it moves each of the person's
  // passions, and a passion's outcome is decided once every participant
  // has done its goal's action this month (once a month at most).
  void ProcessActivityEffectOnPassions(int personID, int actionObjInfoID);

  // ---- Joining and goal sites ----
  // Whether the person may embrace or join a passion of the record.
  QualificationResult CheckJoinPassion(int personID, int passionObjInfoID, std::list<ActionProblem>& problems) const;
  // Site 1 or more: that site; otherwise home, the current site while it
  // stands, or a random site of the goal's kinds. Moves the participants'
  // goal activities there.
  void SetPassionSite(int passionID, int siteID);
  // The map's sites of the goal's "goalSite" kinds, in list order.
  std::vector<int> GetGoalSite(const XMLInfo& passion, int goal) const;
  // Every passion's site again (after sites spawned).
  void RefreshPassionSites();

  // ---- Record access ----
  XMLInfo GetPassionRecord(int passionObjInfoID) const;
  XMLInfo GetActionRecord(int actionObjInfoID) const;
  std::vector<ObjInfo> GetListWithGroups(const XMLInfo& record, const std::string& section,
                                         const std::string& key) const;
  const XMLSheets* GetSheets() const { return m_infoGen.a_xmlSheets; }

  std::map<int, PassionStack> m_passions;  // by passion id

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("m_passions", m_passions);
    // Saves before the passions kept their ids knew them only by their keys.
    for (auto& [id, passion] : m_passions) passion.a_passionID = id;
  }
  static constexpr int kPatch = 0;

 private:
  // Draws the outcome of the passion and applies it; true when one was drawn.
  bool DecideOutcome(PassionStack& passion, int personID, int actionObjInfoID);
  void ApplyOutcome(PassionStack& passion, int personID, const XMLInfo& goalAction, int outcome);
  void ApplyOutcomeWares(const PassionStack& passion, int personID, const XMLInfo& record, const std::string& key);
  void ApplyOutcomeToParticipants(const PassionStack& passion, const XMLInfo& record, const std::string& key);
  // The outcome's sound when it is a plain sound name; "" otherwise.
  std::string OutcomeSound(const XMLInfo& record, const std::string& key) const;
  void ShowOutcomeChances() const;
  void OpenGoalOutcomes() const;
  int CurrentMonthIndex() const;
  float DrawUnit();
  double DrawNormal(double mean, double deviation);
  void PushNote(const std::string& text) const;
  std::string Translate(const std::string& key) const;
  // The site of the household's current home, 0 without one.
  int HomeSiteID() const;
  bool SiteExists(int siteID) const;
  // Candidates of the passion's goal activities move to the site.
  void MoveGoalCandidates(const PassionStack& passion, int personID, int siteID);

  SimContext m_infoGen;
};

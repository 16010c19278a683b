#pragma once
// What a person has learnt and lived through: the experience book by type
// and month, hours by activity, enrolments, the health and happiness point
// pools, statuses with the tables derived from them, status potentials,
// birthday choices and puberty changes, and the bonus for the next job
// interview. Every person owns one; the person forwards its life-cycle calls.
//
// Statuses: status id -> one entry per level, each the months that level has
// left. New levels go to the back; reductions eat from the front.
#include <boost/serialization/library_version_type.hpp>  // list.hpp needs it first
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "finance/IncomeSt.h"
#include "people/BirthdayStack.h"
#include "people/EduStack.h"
#include "people/PeopleIds.h"
#include "world/InfoGen.h"
#include "world/mood_type.h"

class Person;
struct XMLInfo;

// The education whose completion as an adult is an achievement.
inline constexpr int kEducationSecondaryDiploma = 45036;
// Birthdays come from this age on, once a year.
inline constexpr int kBirthdayMinMonths = 60;
// A potential at or below this never turns into its status.
inline constexpr float kMinEmergePotential = 0.005f;
// A status emerges at most this often in one monthly check.
inline constexpr int kMaxEmergencesPerMonth = 10;

class Experience {
 public:
  Experience() = default;
  Experience(const Experience&) = delete;
  Experience& operator=(const Experience&) = delete;
  virtual ~Experience() = default;

  // ---- Life cycle (the person's own calls) ----
  // Keeps the bundle and the owner (held weakly: the person owns this member).
  virtual void Init(SimContext infoGen, const std::shared_ptr<Person>& owner);
  // The book's remainder handling, and the tables derived from the statuses.
  virtual void Setup();
  // What the owner's character brings: its starting experience and
  // qualified hours, and its statuses less the months it spent away.
  virtual void Reset();
  virtual void InitAfterLoad() {}
  // The statuses' effects of one hour: needs changed by chance ("base") and
  // the potentials they raise ("potential").
  virtual void Update();
  virtual void Remove() {}

  // ---- Experience, hours, points ----
  IncomeSt& GetXPBook() { return m_experienceBook; }
  // Books experience of a type in the current month.
  void AddXP(int typeID, float amount);
  // A change of health or happiness: the difficulty's adjustment (with the
  // flag), then the change, both summed by cause. A change of 0 does nothing.
  void ChangeHealth(float amount, int cause, bool applyModifier);
  void ChangeHappiness(float amount, int cause, bool applyModifier);
  // The difficulty's adjustment of a change of a pool: (m - 1) x a gain,
  // (1 - m) x a loss, booked under cause 5211.
  void ApplyPointsModifier(int statID, float& pool, float amount);
  // Sets the owner's preference (clamped). From level 2 a preference becomes
  // a need; below 2 a need it made goes again (the data's own needs stay).
  void SetPreference(int preferenceID, int level);
  float GetJobInterviewSuccessOffset() const { return m_jobInterviewSuccessOffset; }
  void AddJobInterviewSuccessOffset(float amount) { m_jobInterviewSuccessOffset += amount; }
  void ClearJobInterviewSuccessOffset() { m_jobInterviewSuccessOffset = 0.0f; }

  // ---- Statuses ----
  // The status's level: its number of levels, 0 without it.
  int GetStatusLevel(int statusID) const;
  // Months above 0 add a level lasting that long; 0 or less take that many
  // months off the status. Returns the months added or actually taken off.
  int AddStatus(int statusID, int months);
  // Takes -months months off the status, the oldest levels first.
  int RemoveStatusEffect(int statusID, int months);
  // AddStatus with the entry's amount as months, and a note when something
  // was gained or taken off.
  void SetStatusAndNotify(const ObjInfo& entry);
  // Adds to a status's potential, scaled by "potentialStatusXer", never below 0.
  void AddPotentialStatus(int statusID, int cause, float amount);
  // The chance that a potential turns into its status, again while it does
  // and the potential falls; counter counts the levels gained.
  void EmergeStatus(int statusID, int& counter, float potential);
  void UpdateDecayMultipliers();
  void UpdatePreferenceEffects();
  // The forced activity of the person's queue: that of the status with the
  // highest id that forces one, else none.
  void ApplyForcedActivity();
  // Need id -> factor on its decay from the statuses, 1.0 for none.
  float GetDecayMultiplier(int needID) const;
  // Need id -> status id -> the change the statuses make to what an action
  // with these preference entries does to the need.
  std::map<int, std::map<int, float>> GetStatusEffects(const std::vector<ObjInfo>& preferences) const;
  // The same given each preference's "base" effect list (baseOf(entry)):
  // add(need id, status id, value) in the order the sums take them.
  template <class BaseOf, class Add>
  void AddStatusEffects(const std::vector<ObjInfo>& preferences, BaseOf baseOf, Add add) const {
    for (const ObjInfo& preference : preferences) {
      const auto weighted = m_statusPrefEffects.find(preference.a_objInfoID);
      if (weighted == m_statusPrefEffects.end()) continue;
      const float x = static_cast<float>(preference.a_amount) * preference.a_probability;
      const std::vector<ObjInfo>& base = baseOf(preference);
      for (const auto& [statusID, weight] : weighted->second) {
        for (const ObjInfo& need : base) {
          add(need.a_objInfoID, statusID, weight * x * static_cast<float>(need.a_amount) * need.a_probability);
        }
      }
    }
  }
  // Whether any status changes what a preference does.
  bool HasStatusPreferenceEffects() const { return !m_statusPrefEffects.empty(); }

  // ---- The month ----
  void DecayPotentialStatuses();
  // The death roll and the money of every status, a month off every level,
  // then potentials becoming statuses with their notes and notices.
  void MonthlyStatusUpdate();
  void EmergePotentialStatuses();
  // A notice when the statuses give the person a chance to die this month.
  void CheckDeathChance();

  // ---- Education ----
  // Enrols the person, paying the fee or booking the pending education loan
  // only when nothing stands in the way; a refusal returns a default
  // enrolment with its reasons in problems.
  EduStack EnrolInEducation(int educationID, int siteID, int siteTile, std::list<ActionProblem>& problems);
  void MonthlyEducation();
  void QuitEducation(int enrolmentID);
  bool IsEnrolledIn(int educationID) const;
  std::vector<EduStack> GetEnrolmentsAtSite(int siteID) const;
  bool IsEnrolled() const { return !m_enrolments.empty(); }

  // ---- Birthdays and puberty ----
  // On a birthday from age 5: puberty's change, forced statuses and the choices.
  void UpdatePuberty();
  std::map<int, float> GetForcedBirthdayStatuses(int health, int happiness, std::map<int, float> potentials);
  BirthdayStack MakeStatusBirthdayChoice(int lowestConsequence, int highestConsequence);
  BirthdayStack MakePreferenceBirthdayChoice();
  // Counts the taken choices (the birthday panel applies them).
  void ApplyBirthdayChoices(const std::vector<int>& chosen, const std::map<int, BirthdayStack>& offered);

  IncomeSt m_experienceBook;
  std::map<int, int> m_hoursSpentByActivity;  // job or activity id -> hours
  std::map<int, EduStack> m_enrolments;       // by enrolment id
  float m_healthPoints = 0.0f;
  float m_happinessPoints = 0.0f;
  // The month's changes, which its summary shows: the state the month began
  // in (or the game, or the person) is where they count from.
  void StartMonthTotals() {
    m_pointTotals.clear();
    m_pointTotalsByCause.clear();
  }
  std::map<int, float> m_pointTotals;                        // stat id -> sum of the changes
  std::map<int, std::map<int, float>> m_pointTotalsByCause;  // stat id -> cause -> sum
  std::map<int, std::list<int>> m_statuses;                  // status id -> months left of each level
  std::map<int, float> m_needDecayMultipliers;               // derived, not saved
  std::map<int, std::map<int, float>> m_statusPrefEffects;   // derived: preference -> status -> weight
  std::map<int, float> m_potentialStatuses;                  // status id -> potential, never below 0
  std::list<BirthdayStack> m_birthdayChoices;
  std::list<BirthdayStack> m_pubertyChanges;
  int m_lifetimePrefChanges = 0;
  int m_lifetimeStatusChanges = 0;
  int m_educationLoansTaken = 0;
  int m_lastWarnedEducationAge = 0;
  float m_jobInterviewSuccessOffset = 0.0f;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_xpBook", m_experienceBook);
    BindHeld(archive, "m_happinessPoints", m_happinessPoints, kFigureRange);
    BindHeld(archive, "m_healthPoints", m_healthPoints, kFigureRange);
    archive& make_nvp("m_enrolments", m_enrolments);
    archive& make_nvp("m_statuses", m_statuses);
    BindHeldValues(archive, "m_potentialStatuses", m_potentialStatuses, kFigureRange);
    archive& make_nvp("m_birthdayChanges", m_birthdayChoices);
    BindHeldValues(archive, "m_lifetimeTotals", m_pointTotals, kFigureRange);
    archive& make_nvp("m_totalsByCause", m_pointTotalsByCause);
    BindHeld(archive, "m_educationLoansTaken", m_educationLoansTaken, kAmountRange);
    BindHeld(archive, "m_lifetimePrefChanges", m_lifetimePrefChanges, kAmountRange);
    BindHeld(archive, "m_lifetimeStatusChanges", m_lifetimeStatusChanges, kAmountRange);
    if (patch >= kPatchSchoolWarning) {
      BindHeld(archive, "m_lastWarnedEducationAge", m_lastWarnedEducationAge, kMonthCountRange);
    }
    if (patch >= kPatchPuberty) archive& make_nvp("m_pubertyChanges", m_pubertyChanges);
    if (patch >= kPatchActivityHours) {
      BindHeldValues(archive, "m_hoursSpentByActivity", m_hoursSpentByActivity, kHourCountRange);
    }
    if (patch >= kPatchInterviewBonus) {
      BindHeld(archive, "m_jobInterviewSuccessOffset", m_jobInterviewSuccessOffset, kFigureRange);
    }
  }

  static constexpr int kPatchSchoolWarning = 1;   // m_lastWarnedEducationAge
  static constexpr int kPatchPuberty = 2;         // m_pubertyChanges
  static constexpr int kPatchActivityHours = 3;   // m_hoursSpentByActivity
  static constexpr int kPatchInterviewBonus = 4;  // m_jobInterviewSuccessOffset
  static constexpr int kPatch = kPatchInterviewBonus;

 private:

  std::shared_ptr<Person> Owner() const { return m_owner.lock(); }
  int CurrentMonthIndex() const;
  // The person's full name, empty without an owner.
  std::string OwnerName() const;
  int OwnerID() const;
  // The draw of the people stream as a fraction (0, 1]; 1 without streams.
  float DrawFraction() const;
  int DrawInt() const;
  // A translated text, empty without a data store.
  std::string Text(const std::string& key, const std::string& p1 = "", const std::string& v1 = "",
                   const std::string& p2 = "", const std::string& v2 = "", const std::string& p3 = "",
                   const std::string& v3 = "") const;
  void PushNote(int priority, const std::string& text, const std::string& sound) const;
  void FileNotice(int type, const std::string& text, const std::string& image, const std::string& tooltip) const;
  XMLInfo StatusRecord(int statusID, bool warn) const;
  // The person's life stage word, for the status's per-stage percentages.
  std::string StageName() const;
  // The performance tooltip of an enrolment's notices.
  std::string PerformanceTooltip(float performance) const;
  bool GodMode() const;
  void RefreshAutoPlayPanels() const;

  SimContext m_infoGen;
  std::weak_ptr<Person> m_owner;
};

// The chance in percent that a monthly potential emerges within a year.
float YearlyChancePercent(float potential);

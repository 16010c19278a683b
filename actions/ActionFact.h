#pragma once
// The rules of what a person may do and why not: it builds the action a
// queue would hold for an activity record and lists every reason against it
// (hours left in the month, the repetition interval, wares, property, money,
// babies, what is queued already, and the person's own age, employment,
// studying and qualifications), caps the work and study hours that may be
// queued, and knows what an activity does to a person's needs.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "core/XMLInfo.h"
#include "world/InfoGen.h"

class IncomeSt;
class WareCounts;
struct AssetStack;
class Person;
struct EduStack;
struct JobStack;

// What CheckActionRequirements checks beyond the record's own rules.
struct ActionCheckOptions {
  bool checkMoney = true;
  // 0: decided by the interval; 1: refused when the person has it queued;
  // 2: refused when anyone of the household has it queued.
  int queuedCheck = 0;
  // The person's own requirements (age, employment, qualifications, current job).
  bool checkCurrentJob = true;
  // The firm an action's detail box speaks for (0: a person); the checks do
  // not read it.
  int boxFirmID = 0;
  // The ware counts of the person's usable items (its own and the
  // household's), counted once by a caller that checks many actions in a
  // row; null counts them per check.
  const WareCounts* usableWares = nullptr;
};

// What the checks of an action (or a job, a course) read of its record, read
// once a record and kept while the data store stays the same: an idle member
// checks every candidate every time it chooses, and reading each by section
// and key was most of an hour in which the household chooses.
struct ActionRecordFacts {
  XMLInfo record;  // the default record for an id the store does not hold
  // ("action", ...)
  int hours = 0;
  int interval = 0;
  bool intervalGlobal = false;  // "intervalGlobal" is 1
  int intervalType = 0;
  int intervalStart = 0;
  bool hasEnding = false;  // "ending" names one
  std::vector<ObjInfo> wareTagReq;  // each with its groups
  std::vector<ObjInfo> wareTagRemove;
  std::vector<ObjInfo> wareReq;
  std::vector<ObjInfo> wareRemove;
  bool asksForWares = false;  // any of the four lists holds an entry
  std::vector<ObjInfo> restateReq;
  float money = 0.0f;         // before inflation
  bool mayUseCredit = false;  // "extra" names a loan that may pay for it
  bool babyAllowed = false;   // "requireAdult" or "allowBaby" set
  int requireAdult = 0;
  int requireBaby = 0;
  std::string icon;  // as the texture registry may read it
  // The person's own requirements.
  long long minAgeYears = 0;
  long long maxAgeYears = 0;
  bool mustBeUnemployed = false;
  bool mustBeStudying = false;
  bool mustBeRobbed = false;
  int useWorkingAge = 0;
  int workingAgeYears = 0;  // read only when the age is used
  int useRetirementAge = 0;
  int retirementAgeYears = 0;
  std::vector<ObjInfo> xpReq;        // ("requires", "xpReq"), merged
  std::vector<ObjInfo> currentJobs;  // ("requires", "currentJob")
  // What it does to needs.
  std::vector<ObjInfo> needs;  // ("action", "need")
  std::vector<ObjInfo> prefs;  // ("action", "pref")
  // The phase of its monthly slots in the city last asked for: drawn from
  // a seed alone, so the same city always draws the same.
  mutable bool slotDrawn = false;
  mutable int slotCity = 0;
  mutable int slotDraw = 0;
};

// One source's change of one need an hour, as an action does it to a person
// (source 0 the action itself, else the preference or the status behind it).
struct NeedEffect {
  int need = 0;
  int source = 0;
  float perHour = 0.0f;
};

// How far a person meets the experience an action, job or education asks for.
struct QualificationResult {
  float qualified = 1.0f;          // share of the experience requirements met, 0..1
  std::string qualificationText;   // empty when fully qualified or nothing is asked
  int practiceMark = 0;            // 50 once the person has practised it 50 hours
};

class ActionFact {
 public:
  // Hours of practice after which an activity's experience requirements no
  // longer hold the person back.
  static constexpr int kPracticeHours = 50;
  // A work or study block is queued at most this many hours at a time.
  static constexpr int kMaxQueuedBlockHours = 40;

  virtual ~ActionFact() = default;
  virtual void Init(SimContext infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterNeeds() {}
  virtual void InitAfterLoad() {}

  // ---- Building and refusing an action ----
  // The action the queue would hold for the person doing the activity at the
  // site, with every reason against it appended to problems (empty: it may
  // be done). Money 0 and hours 0 take the record's own; a money given is a
  // cost when positive. A person not of the household gives a default action.
  PlayerAction CheckActionRequirements(int personID, int actionObjInfoID, int siteID, int tagID,
                                       std::list<ActionProblem>* problems, long long moneyCents, int hours,
                                       int propertyID, int firmID, std::string actionType,
                                       ActionCheckOptions options) const;
  // The same for a member already at hand (one choosing what to do next).
  PlayerAction CheckActionRequirements(const std::shared_ptr<Person>& person, int actionObjInfoID, int siteID,
                                       int tagID, std::list<ActionProblem>* problems, long long moneyCents, int hours,
                                       int propertyID, int firmID, std::string actionType,
                                       ActionCheckOptions options) const;
  // The translation of a reason without placeholders, made once an hour.
  const std::string& PlainReason(const std::string& key) const;
  // The action that (section, key) of the source record names, checked for
  // the person; a default action (no type) with the reason "ERROR: Special
  // action missing for ..." when the record names none.
  PlayerAction ResolveSpecialAction(int personID, int siteID, const XMLInfo& source, int tagID, long long moneyCents,
                                    std::list<ActionProblem>* problems, int propertyID, int firmID,
                                    const std::string& actionType, const std::string& section, const std::string& key,
                                    ActionCheckOptions options) const;
  // The action of a record without any check: its icons, baby rules and the
  // activity its hours count under.
  PlayerAction MakePlayerAction(int actionObjInfoID, int tileIndex, int siteID, int tagID, int ticks,
                                std::string actionType) const;
  // The month index from which the action may be done again after it was
  // last done in lastMonth (-999: never); "alreadyDoneRecently" or
  // "nextAvailableDate" when that lies ahead.
  int CheckActionInterval(const XMLInfo& record, int lastMonth, std::list<ActionProblem>& problems) const;
  // The first month of the slots start, start + interval, ... that is not
  // before the current month and was not the last month used.
  int GetNextAlignedMonth(int lastMonth, int start, int interval) const;

  // Every ware the four ware lists ("wareTagReq", "wareTagRemove",
  // "wareReq", "wareRemove") ask for, against the person's own items and the
  // household's items the person may use, and the properties "restateReq"
  // asks for at the site; one reason a shortfall, nothing is taken. The
  // usable items, when given, stand for the person's (see ActionCheckOptions).
  void CheckWaresAndProperty(const XMLInfo& record, const Person& person, int siteID,
                             std::list<ActionProblem>& problems, const WareCounts* usableWares = nullptr) const;

  // ---- The person's own requirements ----
  // Age, employment, studying, a recent burglary, working and retirement
  // age, the experience asked for and a current job, for a live person.
  QualificationResult CheckActionPersonRequirements(const XMLInfo& record, std::list<ActionProblem>& problems,
                                                    std::shared_ptr<Person> person) const;
  // "currentJobTip" with the jobs asked for when the record asks for a
  // current job ("requires"/"currentJob") the person does not hold.
  void CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                  const std::shared_ptr<Person>& person) const;
  // The same from the figures of someone who need not be on the map.
  QualificationResult CheckPersonRequirements(const XMLInfo& record, std::list<ActionProblem>& problems,
                                              const IncomeSt& experience, int ageMonths, bool workedLastMonth,
                                              bool studying, int hoursSpent) const;
  // The qualification text of the record's ("requires", "xpReq") list against
  // the experience; adds the share met to fraction and sets anyRequired when
  // the record asks for any experience.
  std::string CheckQualifications(const XMLInfo& record, const IncomeSt& experience, float& fraction,
                                  bool& anyRequired) const;
  // Two lines of one requirement: its name and the share it contributes,
  // then what the person has against what is asked ("@RED@" while short).
  // evaluated: amount = what the person has, probability = the contribution.
  std::string QualificationLineText(const ObjInfo& evaluated, const std::map<int, long long>& required) const;

  // ---- Hours, research, passions, effects ----
  // The work hours that may be queued now for the job: what is left of its
  // month less what is queued, at most a block; "maxHoursQueued" at 0.
  int CheckWorkHours(int personID, const JobStack& job, std::list<ActionProblem>& problems) const;
  // The study hours that may be queued now; "maxHoursStudied" at 0 and
  // "eduStartNextMonth" before the enrolment's first month.
  int CheckStudyHours(int personID, EduStack enrolment, std::list<ActionProblem>& problems) const;
  // "alreadyDone" for a company researched before, "homeless" without a home.
  void CheckResearchAction(int companyKey, std::list<ActionProblem>& problems) const;
  // The activities the person's passions offer at a site kind (their
  // (section, key) lists), then the base record's own, one entry an id.
  std::vector<ObjInfo> GetPassionActions(int personID, int siteKind, const XMLInfo& baseRecord, int siteID,
                                         const std::string& section, const std::string& key) const;
  // Need id -> source -> change per hour: the record's "need" entries (amount
  // x probability, source 0), what each "pref" entry does to the person's
  // needs (source the preference), and the person's statuses' effects.
  std::map<int, std::map<int, float>> GetActionNeedPrefEffects(const XMLInfo& record,
                                                               const std::shared_ptr<Person>& person) const;
  // The same figures into a list the caller keeps, ordered by need and then
  // source, without a map: every idle member's choice reads them for every
  // candidate, and every hour of an action applies them.
  void CollectActionNeedPrefEffects(const XMLInfo& record, const Person* person,
                                    std::vector<NeedEffect>& effects) const;
  // Earning is taxable unless the record sets "nonTaxableEarn"; spending (0
  // counts as spending) is deductible only when it sets "taxDeductibleSpend".
  bool IsMoneyTaxable(const XMLInfo& record, long long amount) const;
  // Drops the person's automatic activities no longer offered and has the
  // action panels show what is left.
  void RevalidatePersonActivities(int personID) const;

  // An image name of the record usable as a texture registry name: a name
  // that is not a plain name is logged and reads "HexagonBlank".
  static std::string RegistryImageName(const XMLInfo& record, const std::string& key);

  // What the checks read of the record, kept while the store's records stay
  // the same; a record that is not the store's own is read into scratch.
  const ActionRecordFacts& FactsOf(const XMLInfo& record, ActionRecordFacts& scratch) const;

  // Saved as its patch alone: the rules come from the data.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  static constexpr int kPatch = 0;

 protected:
  SimContext m_infoGen;

 private:
  // The facts of the record with the id; a record the store does not hold
  // is read into scratch every time (its miss is logged every time).
  const ActionRecordFacts& FactsOfID(int id, ActionRecordFacts& scratch) const;
  ActionRecordFacts ReadRecordFacts(const XMLInfo& record) const;
  // The record is the one the store holds under its id and kind.
  bool IsStoreRecord(const XMLInfo& record) const;
  // Forgets the facts read from another store or before a record changed.
  void KeepFactsCurrent() const;
  // The icon of the site's record, read once a site kind.
  const std::string& SiteIcon(int siteObjInfoID) const;
  // A preference tag's ("effects", "base") and ("effects", "strong") lists,
  // read once a tag.
  struct TagEffectLists {
    std::vector<ObjInfo> base;
    std::vector<ObjInfo> strong;
  };
  const TagEffectLists& TagEffectsOf(int tagID) const;
  void FillPlayerAction(const ActionRecordFacts& facts, int tileIndex, int siteID, int tagID, int ticks,
                        std::string actionType, PlayerAction& action) const;
  int CheckActionInterval(const ActionRecordFacts& facts, int lastMonth, std::list<ActionProblem>& problems) const;
  void CheckWaresAndProperty(const ActionRecordFacts& facts, const Person& person, int siteID,
                             std::list<ActionProblem>& problems, const WareCounts* usableWares) const;
  QualificationResult CheckActionPersonRequirements(const ActionRecordFacts& facts, std::list<ActionProblem>& problems,
                                                    const std::shared_ptr<Person>& person) const;
  void CheckCurrentJobRequirement(const ActionRecordFacts& facts, std::list<ActionProblem>& problems,
                                  const std::shared_ptr<Person>& person) const;
  QualificationResult CheckPersonRequirements(const ActionRecordFacts& facts, std::list<ActionProblem>& problems,
                                              const IncomeSt& experience, int ageMonths, bool workedLastMonth,
                                              bool studying, int hoursSpent) const;
  std::string CheckQualifications(const ActionRecordFacts& facts, const IncomeSt& experience, float& fraction,
                                  bool& anyRequired) const;

  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  // The record of any kind, an empty record for id 0 or less.
  XMLInfo RecordOf(int id) const;
  int HoursLeftInMonth() const;
  // (section, key) of the source record, read once for a record of the store.
  ObjInfo SpecialActionEntry(const XMLInfo& source, const std::string& section, const std::string& key) const;
  // The reasons of another hour (or another store) are forgotten.
  void KeepReasonsOfTheHour() const;
  // "nextAvailableDate" with the date of the month index.
  const std::string& SlotReason(int monthIndex) const;
  int CurrentMonthIndex() const;
  // The interval, the last month of the person or the household, and the
  // queued check the interval asks for.
  void CheckIntervalRequirement(const ActionRecordFacts& facts, const Person& person,
                                std::list<ActionProblem>& problems, ActionCheckOptions& options) const;
  void CheckMoneyRequirement(const ActionRecordFacts& facts, long long moneyCents,
                             std::list<ActionProblem>& problems) const;
  void CheckBabyRequirement(const ActionRecordFacts& facts, const Person& person,
                            std::list<ActionProblem>& problems) const;
  void CheckQueuedRequirement(const PlayerAction& action, const Person& person, int queuedCheck,
                              std::list<ActionProblem>& problems) const;
  // "legal...TipOver"/"...TipUnder" of a working or retirement age limit.
  void CheckAgeLimit(int use, int years, const char* textStem, int ageMonths,
                     std::list<ActionProblem>& problems) const;

  // Not saved: read again from the data.
  mutable std::uint64_t m_factsStamp = 0;  // the store's content stamp the facts were read under
  mutable const void* m_factsSheets = nullptr;
  mutable std::unordered_map<int, ActionRecordFacts> m_recordFacts;
  mutable std::unordered_map<int, std::string> m_siteIcons;
  mutable std::unordered_map<int, TagEffectLists> m_tagEffects;
  mutable std::vector<NeedEffect> m_effectsOfOne;  // one preference's, or the statuses', while they are summed
  // The entries special actions name, by the store record's id and kind, section and key.
  mutable std::map<std::tuple<int, std::string, std::string, std::string>, ObjInfo> m_specialEntries;
  // The reasons of the hour, each made once: an idle member's every choice
  // refuses most of its candidates with the same few texts.
  mutable long long m_reasonsTick = -1;
  mutable std::unordered_map<std::string, std::string> m_plainReasons;            // by key
  mutable std::unordered_map<int, std::string> m_slotReasons;                     // by the month named
  mutable std::map<std::tuple<const char*, int, int>, std::string> m_ageReasons;  // stem, use, years
};

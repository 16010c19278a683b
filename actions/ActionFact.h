#pragma once
// The rules of what a person may do and why not: it builds the action a
// queue would hold for an activity record and lists every reason against it
// (hours left in the month, the repetition interval, wares, property, money,
// babies, what is queued already, and the person's own age, employment,
// studying and qualifications), caps the work and study hours that may be
// queued, and knows what an activity does to a person's needs.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "actions/PlayerAction.h"
#include "core/ArchivePatch.h"
#include "core/ObjInfo.h"
#include "world/InfoGen.h"

class IncomeSt;
struct AssetStack;
class Person;
struct EduStack;
struct JobStack;
struct XMLInfo;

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
  // The person's usable items (its own and the household's), merged once by
  // a caller that checks many actions in a row; null merges them per check.
  const std::map<int, AssetStack>* usableItems = nullptr;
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
                             std::list<ActionProblem>& problems,
                             const std::map<int, AssetStack>* usableItems = nullptr) const;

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
  // Earning is taxable unless the record sets "nonTaxableEarn"; spending (0
  // counts as spending) is deductible only when it sets "taxDeductibleSpend".
  bool IsMoneyTaxable(const XMLInfo& record, long long amount) const;
  // Drops the person's automatic activities no longer offered and has the
  // action panels show what is left.
  void RevalidatePersonActivities(int personID) const;

  // An image name of the record usable as a texture registry name: a name
  // that is not a plain name is logged and reads "HexagonBlank".
  static std::string RegistryImageName(const XMLInfo& record, const std::string& key);

  // Saved as its patch alone: the rules come from the data.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  static constexpr int kPatch = 0;

 protected:
  SimContext m_infoGen;

 private:
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  // The record of any kind, an empty record for id 0 or less.
  XMLInfo RecordOf(int id) const;
  int HoursLeftInMonth() const;
  int CurrentMonthIndex() const;
  // The interval, the last month of the person or the household, and the
  // queued check the interval asks for.
  void CheckIntervalRequirement(const XMLInfo& record, const Person& person, std::list<ActionProblem>& problems,
                                ActionCheckOptions& options) const;
  void CheckMoneyRequirement(const XMLInfo& record, long long moneyCents, std::list<ActionProblem>& problems) const;
  void CheckBabyRequirement(const XMLInfo& record, const Person& person, std::list<ActionProblem>& problems) const;
  void CheckQueuedRequirement(const PlayerAction& action, const Person& person, int queuedCheck,
                              std::list<ActionProblem>& problems) const;
  // "legal...TipOver"/"...TipUnder" of a working or retirement age limit.
  void CheckAgeLimit(const XMLInfo& record, const std::string& useKey, const std::string& ageKey,
                     const std::string& textStem, int ageMonths, std::list<ActionProblem>& problems) const;
};

#pragma once
// The rules of what a person may do and why not: it builds the action a
// queue would hold for an activity record and lists every reason against it.
//
// TODO(actions): the person's own requirements (age, employment, studying,
// qualifications), the interval rules, and the ware and property checks
// complete this service; hours, money, babies and queued actions are checked.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ObjInfo.h"
#include "actions/PlayerAction.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class Person;
struct XMLInfo;

// What CheckActionRequirements checks beyond the record's own rules.
struct ActionCheckOptions {
  bool checkMoney = true;
  // 0: decided by the interval; 1: refused when the person has it queued;
  // 2: refused when anyone of the household has it queued.
  int queuedCheck = 0;
  bool checkCurrentJob = true;
};

class ActionFact {
 public:
  virtual ~ActionFact() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterNeeds() {}
  virtual void InitAfterLoad() {}

  // The action the queue would hold for the person doing the activity at the
  // site, with every reason against it appended to problems (empty: it may
  // be done). Money 0 and hours 0 take the record's own; a money given is a
  // cost when positive. A person not of the household gives a default action.
  PlayerAction CheckActionRequirements(int personID, int actionObjInfoID, int siteID, int tagID,
                                       std::list<ActionProblem>* problems, long long moneyCents, int hours,
                                       int propertyID, int firmID, std::string actionType,
                                       ActionCheckOptions options) const;
  // The action of a record without any check: its icons, baby rules and the
  // activity its hours count under.
  PlayerAction MakePlayerAction(int actionObjInfoID, int tileIndex, int siteID, int tagID, int ticks,
                                std::string actionType) const;
  // Need id -> source -> change per hour: the record's "need" entries (amount
  // x probability, source 0) and, for each "pref" entry, what that
  // preference does to the person's needs (source the preference).
  std::map<int, std::map<int, float>> GetActionNeedPrefEffects(const XMLInfo& record,
                                                               const std::shared_ptr<Person>& person) const;

  // Adds the reason "currentJobTip" when the record asks for a current job
  // ("requires"/"currentJob") that the person does not hold.
  // TODO(actions): the jobs the person holds; no one holds a job yet, so any
  // such requirement is unmet.
  void CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                  const std::shared_ptr<Person>& person) const;
  // The actions that the record lists under (section, key) and that the
  // person may take at the site.
  // TODO(actions): passion groups and the "goalOnly" rule; the plain list so far.
  std::vector<ObjInfo> GetPassionActions(int personID, int siteDataID, const XMLInfo& record, int siteID,
                                         const std::string& section, const std::string& key) const;
  // Spending is deductible when the record sets "taxDeductibleSpend", earning
  // taxable unless it sets "nonTaxableEarn" (both under "stats").
  bool IsMoneyTaxable(const XMLInfo& record, long long amount) const;

  // Saved as its patch alone: the rules come from the data.
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
  }
  static constexpr int kPatch = 0;

 protected:
  InfoGen m_infoGen;

 private:
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  // The record of any kind, an empty record for id 0 or less.
  XMLInfo RecordOf(int id) const;
  int HoursLeftInMonth() const;
};

#pragma once
// The rules of what a person may do and why not.
//
// TODO(actions): the action rules complete this service.
#include <list>
#include <memory>

#include "actions/ActionProblem.h"
#include "save/ArchivePatch.h"
#include "world/InfoGen.h"

class Person;
struct XMLInfo;

class ActionFact {
 public:
  virtual ~ActionFact() = default;
  virtual void Init(InfoGen infoGen) { m_infoGen = infoGen; }
  virtual void InitAfterNeeds() {}
  virtual void InitAfterLoad() {}

  // Adds the reason "currentJobTip" when the record asks for a current job
  // ("requires"/"currentJob") that the person does not hold.
  // TODO(actions): the jobs the person holds; no one holds a job yet, so any
  // such requirement is unmet.
  void CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                  const std::shared_ptr<Person>& person) const;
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
};

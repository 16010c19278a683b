#include "actions/ActionFact.h"

#include "core/XMLInfo.h"
#include "core/XMLSheets.h"

void ActionFact::CheckCurrentJobRequirement(const XMLInfo& record, std::list<ActionProblem>& problems,
                                            const std::shared_ptr<Person>& /*person*/) const {
  if (ReadObjInfoList(record, "requires", "currentJob").empty() || !m_infoGen.a_xmlSheets) return;
  problems.push_back(ActionProblem{m_infoGen.a_xmlSheets->Translate("currentJobTip")});
}

bool ActionFact::IsMoneyTaxable(const XMLInfo& record, long long amount) const {
  if (amount < 0) return record.GetStat("taxDeductibleSpend") != 0.0f;
  if (amount > 0) return record.GetStat("nonTaxableEarn") == 0.0f;
  return false;
}

#include "finance/PFM.h"

#include "core/DebugLog.h"
#include "core/XMLSheets.h"

void PFM::AddTransaction(long long amountCents, int moneyType, bool /*taxable*/, int /*firmID*/,
                         int /*securedOnID*/) {
  if (amountCents == 0) return;
  if (moneyType == 0) DebugLog("WARNING: Money Type not defined");
  m_cashAmtCents += amountCents;
}

bool PFM::CanAfford(long long costCents, std::list<ActionProblem>& problems, long long extraCredit,
                    const std::string& prefix) const {
  if (costCents <= 0 || m_cashAmtCents + extraCredit >= costCents) return true;
  const std::string reason = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("cannotAfford") : "";
  problems.push_back(ActionProblem{prefix.empty() ? reason : prefix + " " + reason});
  return false;
}

void DebtInvM::AddInstrument(Instrument instrument) {
  if (!m_owner) return;
  instrument.a_instrumentID = m_owner->GetNextValidFinID();
  m_owner->m_debts[instrument.a_instrumentID] = instrument;
}

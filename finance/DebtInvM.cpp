#include "finance/DebtInvM.h"

#include "core/XMLInfo.h"
#include "finance/PFM.h"

int DebtInvM::AddInstrument(Instrument debt) {
  debt.a_instrumentID = m_owner ? m_owner->GetNextValidFinID() : static_cast<int>(m_debts.size()) + 1;
  debt.a_instrumentMonthsToMaturity = debt.a_instrumentTotalMonths;
  m_debts[debt.a_instrumentID] = debt;
  return debt.a_instrumentID;
}

long long DebtInvM::GetActionCredit(const XMLInfo& action) const {
  const std::string extra = action.GetText("action", "extra");
  if (extra == "mortgage" && m_pendingMortgage.a_instrumentMaxBorrowCents > 0) {
    return m_pendingMortgage.a_instrumentDepositCents + m_pendingMortgage.a_instrumentMaxBorrowCents;
  }
  if (extra == "educationLoan" && m_pendingEducationLoan.a_instrumentMaxBorrowCents > 0) {
    return m_pendingEducationLoan.a_instrumentMaxBorrowCents;
  }
  return 0;
}

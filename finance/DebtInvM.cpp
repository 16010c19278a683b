#include "finance/DebtInvM.h"

#include "finance/PFM.h"

int DebtInvM::AddInstrument(Instrument debt) {
  debt.a_instrumentID = m_owner ? m_owner->GetNextValidFinID() : static_cast<int>(m_debts.size()) + 1;
  debt.a_instrumentMonthsToMaturity = debt.a_instrumentTotalMonths;
  m_debts[debt.a_instrumentID] = debt;
  return debt.a_instrumentID;
}

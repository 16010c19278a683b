#include "finance/PFM.h"

#include "core/DebugLog.h"

void PFM::AddTransaction(long long amountCents, int moneyType, bool /*taxable*/, int /*firmID*/,
                         int /*securedOnID*/) {
  if (amountCents == 0) return;
  if (moneyType == 0) DebugLog("WARNING: Money Type not defined");
  m_cashAmtCents += amountCents;
}

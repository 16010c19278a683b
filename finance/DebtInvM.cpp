// Debts, investments and savings: adding and repaying them, the loan offers
// and the credit they give an action.
#include "finance/DebtInvM.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/Instrument.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"

// ---- Debts ----

int DebtInvM::AddInstrument(Instrument debt) {
  // Without an owner, the id is the count of debts plus one. Months to maturity are reset to the
  // whole term, so callers set only a_instrumentTotalMonths (AddPenaltyDebt gives 3). The sums are
  // held to the bank's limit before storing, and a debt already under the id is replaced.
  debt.a_instrumentID = m_owner ? m_owner->GetNextValidFinID() : static_cast<int>(m_debts.size()) + 1;
  debt.a_instrumentMonthsToMaturity = debt.a_instrumentTotalMonths;
  HoldToTheBanksLimit(debt);
  m_debts[debt.a_instrumentID] = debt;
  return debt.a_instrumentID;
}

long long DebtInvM::MostDebt() const {
  // Without an economy, a default-constructed MoneyBounds gives the limit.
  return m_infoGen.a_economyM ? m_infoGen.a_economyM->GetMoneyBounds().debt : MoneyBounds{}.debt;
}

void DebtInvM::HoldToTheBanksLimit(Instrument& debt) const {
  const long long most = MostDebt();
  debt.a_instrumentPrinciple = MoneyBounds::Held(debt.a_instrumentPrinciple, most);
  debt.a_instrumentDepositCents = MoneyBounds::Held(debt.a_instrumentDepositCents, most);
  debt.a_instrumentMaxBorrowCents = MoneyBounds::Held(debt.a_instrumentMaxBorrowCents, most);
}

void DebtInvM::RepayDebt(int id, long long amount) {
  const auto it = m_debts.find(id);
  if (it == m_debts.end() || !m_owner) return;
  // Copied because the booking may change m_debts; the debt is looked up again afterwards.
  const Instrument debt = it->second;
  m_owner->AddTransaction(-amount, debt.a_instrumentObjInfoID, false, debt.a_instrumentFirmID, 0);
  // The booking may have added a debt, but never removed this one.
  auto& repaid = m_debts.at(id);
  // The whole amount is booked even beyond the principal: repaying 800 on a debt of 500 takes 800
  // from the cash and ends the debt.
  if (amount >= repaid.a_instrumentPrinciple) {
    m_debts.erase(id);
  } else {
    repaid.a_instrumentPrinciple = SubMoney(repaid.a_instrumentPrinciple, amount);
  }
}

bool DebtInvM::RepayDebtIfAffordable(int id, std::list<ActionProblem>& problems, long long amount) {
  if (!m_owner) return false;
  const bool affordable = m_owner->CanAfford(amount, problems, 0, "");
  if (affordable) RepayDebt(id, amount);
  // Every problem in the list goes out as an error note, including those passed in, and also when
  // the repayment went through.
  std::vector<std::string> texts;
  for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNotes(texts);
  return affordable;
}

bool DebtInvM::PayOutInvestment(int id) {
  const auto it = m_investments.find(id);
  if (it == m_investments.end()) {
    if (m_infoGen.a_notesM && m_infoGen.a_xmlSheets) {
      m_infoGen.a_notesM->PushErrorNote(m_infoGen.a_xmlSheets->Translate("investmentGone"));
    }
    return false;
  }
  const Instrument investment = it->second;
  // Ended before the money moves, so no second answer can pay it again.
  m_investments.erase(it);
  if (m_owner) m_owner->AddTransaction(investment.a_instrumentPrinciple, investment.a_instrumentObjInfoID, false, 0, 0);
  return true;
}

void DebtInvM::RepayAllDebtsFromCash() {
  RepayFromCash([](const Instrument&) { return true; });
}

void DebtInvM::RepayDebtsSecuredOn(int assetID) {
  RepayFromCash([assetID](const Instrument& debt) {
    return std::find(debt.m_securedOnIDs.begin(), debt.m_securedOnIDs.end(), assetID) != debt.m_securedOnIDs.end();
  });
}

void DebtInvM::RepayFromCash(const std::function<bool(const Instrument&)>& chosen) {
  if (!m_owner) return;
  // Iterates over a copy because each booking and erase changes m_debts. The cash is read again
  // for every debt, and a partly paid debt is found again before its principal is lowered.
  const std::map<int, Instrument> debts = m_debts;
  for (const auto& [id, debt] : debts) {
    if (!chosen(debt)) continue;
    const long long cash = m_owner->m_cashAmtCents;
    if (cash < debt.a_instrumentPrinciple) {
      // With no cash, the debt is skipped rather than ended, and later debts are still tried.
      if (cash <= 0) continue;
      m_owner->AddTransaction(-cash, debt.a_instrumentObjInfoID, false, 0, 0);
      if (auto paid = m_debts.find(id); paid != m_debts.end()) {
        paid->second.a_instrumentPrinciple = SubMoney(paid->second.a_instrumentPrinciple, cash);
      }
    } else {
      m_owner->AddTransaction(-debt.a_instrumentPrinciple, debt.a_instrumentObjInfoID, false, 0, 0);
      m_debts.erase(id);
    }
  }
}

// ---- Offers ----

void DebtInvM::SetPendingMortgage(Instrument offer) {
  if (!m_owner) return;
  // The earlier deposit comes back only when it is positive. The new offer is held to the bank's
  // limit before its deposit is charged, so the held deposit is what leaves the cash.
  if (m_pendingMortgage.a_instrumentDepositCents > 0) {
    m_owner->AddTransaction(m_pendingMortgage.a_instrumentDepositCents, kMoneyTypeProperty, false, 0, 0);
    PushNote(Text("newLoanReturnDeposit"));
  }
  HoldToTheBanksLimit(offer);
  m_pendingMortgage = offer;
  m_owner->AddTransaction(-offer.a_instrumentDepositCents, kMoneyTypeProperty, false, 0, 0);
}

long long DebtInvM::GetActionCredit(const XMLInfo& action) const {
  const std::string extra = action.GetText("action", "extra");
  if (extra == "mortgage" && m_pendingMortgage.a_instrumentMaxBorrowCents > 0) {
    // The deposit already left the cash when the offer was set, so it is counted back in with the
    // loan. A deposit of 20,000 and a loan of 180,000 let the purchase spend 200,000 beyond the
    // cash.
    return m_pendingMortgage.a_instrumentDepositCents + m_pendingMortgage.a_instrumentMaxBorrowCents;
  }
  if (extra == "educationLoan" && m_pendingEducationLoan.a_instrumentMaxBorrowCents > 0) {
    return m_pendingEducationLoan.a_instrumentMaxBorrowCents;
  }
  return 0;
}

// ---- Investments and savings ----

int DebtInvM::AddFixedInvestment(int recordID, long long amount, int months) {
  if (!m_owner) return 0;
  // The amount leaves the cash before the investment exists. Its earnings are fixed now from the
  // maturity value, so under twelve months they are 0, and 18 months earn one year's interest.
  m_owner->AddTransaction(-amount, recordID, false, 0, 0);
  Instrument investment;
  investment.a_instalmentType = kRepaidAtMaturity;
  investment.a_instrumentID = m_owner->GetNextValidFinID();
  investment.a_instrumentObjInfoID = recordID;
  investment.a_instrumentTotalMonths = months;
  investment.a_instrumentMonthsToMaturity = months;
  investment.a_instrumentPrinciple = amount;
  investment.a_instrumentEarnings = GetInvestmentMaturityValue(recordID, amount, months) - amount;
  m_investments[investment.a_instrumentID] = investment;
  return investment.a_instrumentID;
}

int DebtInvM::OpenSavingsAccount(int recordID) {
  if (!m_owner) return 0;
  Instrument account;
  account.a_instrumentID = m_owner->GetNextValidFinID();
  account.a_instrumentObjInfoID = recordID;
  m_savingsAccounts[account.a_instrumentID] = account;
  return account.a_instrumentID;
}

Instrument DebtInvM::GetSavingsAccount() const {
  return m_savingsAccounts.empty() ? Instrument{} : m_savingsAccounts.begin()->second;
}

void DebtInvM::AddToSavings(int id, long long amount) {
  // A balance holds from nothing to the most money there is.
  if (auto it = m_savingsAccounts.find(id); it != m_savingsAccounts.end()) {
    // An unknown id is ignored. A withdrawal larger than the balance leaves 0 rather than a
    // negative balance.
    it->second.a_instrumentPrinciple = std::max(0LL, AddMoney(it->second.a_instrumentPrinciple, amount));
  }
}

// ---- Services ----

XMLInfo DebtInvM::Record(int recordID) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(recordID)) : XMLInfo{};
}

void DebtInvM::PushNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(2, text, "", "");
}

std::string DebtInvM::Text(const std::string& key, const std::string& placeholder1, const std::string& value1,
                           const std::string& placeholder2, const std::string& value2) const {
  // Without sheets, the key itself is returned untranslated.
  if (!m_infoGen.a_xmlSheets) return key;
  return m_infoGen.a_xmlSheets->Translate(key, placeholder1, value1, placeholder2, value2);
}

// The monthly money of debts, investments and savings, and the formulas the
// loan windows show in advance. The sheets' rates are single precision; the
// rates and their powers are worked in double, each amount of money is the
// single-precision product the game has always reckoned (core/CentsMath.h)
// and is cut toward zero to the cent: 1,200 cents over 12 months at 1 % a
// month pay 106 a month (106.62 cut).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CentsMath.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyM.h"
#include "finance/Instrument.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "world/GameData.h"

namespace {

constexpr int kPenaltyMonths = 3;

}  // namespace

// ---- Formulas ----

double DebtInvM::MonthlyRate(double fixedYearlyRate, const XMLInfo& record) const {
  if (fixedYearlyRate != 0.0) return fixedYearlyRate / kMonthsPerYear;
  return m_infoGen.a_economyM ? static_cast<double>(m_infoGen.a_economyM->GetInterestRate(1.0f, record)) / kMonthsPerYear
                              : 0.0;
}

long long DebtInvM::CalculateAnnuityInstalment(int recordID, long long principal, int months, double fixedRate) const {
  if (months < 1) return 0;
  const double r = MonthlyRate(fixedRate, Record(recordID));
  const double q = std::pow(1.0 + r, months);
  if (q == 1.0 || !std::isfinite(q)) return 0;
  return CentsTimes(principal, r * q / (q - 1.0));
}

long long DebtInvM::GetInvestmentMaturityValue(int recordID, long long amount, int months) const {
  const double yearly =
      m_infoGen.a_economyM ? static_cast<double>(m_infoGen.a_economyM->GetInterestRate(1.0f, Record(recordID))) : 0.0;
  // Only whole years earn; under a year the amount comes back as it went in.
  return CentsTimes(amount, std::pow(1.0 + yearly, months / 12));
}

// ---- The month ----

void DebtInvM::PaySavingsInterest() {
  if (!m_owner) return;
  for (auto& [id, account] : m_savingsAccounts) {
    const double r = MonthlyRate(0.0, Record(account.a_instrumentObjInfoID));
    const long long interest = CentsTimes(account.a_instrumentPrinciple, r);
    account.a_instrumentPrinciple = AddMoney(account.a_instrumentPrinciple, interest);
    // The interest stays in the account; only the taxable book sees it.
    m_owner->BookTaxableAmount(interest, kMoneyTypeInterest);
  }
}

void DebtInvM::MatureInvestments() {
  if (!m_owner) return;
  std::vector<Instrument> matured;
  for (auto it = m_investments.begin(); it != m_investments.end();) {
    // One that reached its term with months to spare (a term of 0) is due as well.
    if (--it->second.a_instrumentMonthsToMaturity <= 0) {
      matured.push_back(it->second);
      it = m_investments.erase(it);
    } else {
      ++it;
    }
  }
  for (const Instrument& investment : matured) {
    m_owner->AddTransaction(investment.a_instrumentEarnings, investment.a_instrumentObjInfoID, true, 0, 0);
    m_owner->AddTransaction(investment.a_instrumentPrinciple, investment.a_instrumentObjInfoID, false, 0, 0);
  }
}

long long DebtInvM::GetInstalmentDue(const Instrument& debt, const XMLInfo& record) const {
  if (debt.a_instalmentType == kAnnuity) {
    return CalculateAnnuityInstalment(record.GetObjInfoID(), debt.a_instrumentPrinciple,
                                      debt.a_instrumentMonthsToMaturity, debt.a_instalmentInterestRate);
  }
  if (debt.a_instalmentType == kRepaidAtMaturity) {
    return debt.a_instrumentMonthsToMaturity == 0 ? debt.a_instrumentPrinciple : 0;
  }
  DebugLogInt("WARNING: CalculateInstalment no instrumentType", debt.a_instalmentType);
  return 0;
}

bool DebtInvM::TryToPay(long long amount, const Instrument& debt) {
  std::list<ActionProblem> problems;
  if (!m_owner->CanAfford(amount, problems, 0, "")) return false;
  // A firm's debt is paid as the firm's money, in its book as in the household's.
  m_owner->AddTransaction(-amount, debt.a_instrumentObjInfoID, false, debt.a_instrumentFirmID, 0);
  return true;
}

void DebtInvM::MonthlyInstalments() {
  if (!m_owner) return;
  bool bankrupt = false;
  std::vector<Instrument> penalties;
  std::vector<int> finished;
  for (auto& [id, debt] : m_debts) {
    if (debt.a_instrumentDelayStartMonths >= 1) {
      --debt.a_instrumentDelayStartMonths;
      continue;
    }
    const XMLInfo record = Record(debt.a_instrumentObjInfoID);
    const long long due = GetInstalmentDue(debt, record);
    const long long interest =
        CentsTimes(debt.a_instrumentPrinciple, MonthlyRate(debt.a_instalmentInterestRate, record));
    // Interest stops at the most the bank lends on one debt.
    debt.a_instrumentPrinciple = std::min(AddMoney(debt.a_instrumentPrinciple, interest), MostDebt());
    // Never more than is owed: a debt whose sums stopped at the most money
    // there is would otherwise be overpaid into an asset.
    const long long instalment = std::clamp(due, 0LL, std::max(0LL, debt.a_instrumentPrinciple));
    --debt.a_instrumentMonthsToMaturity;
    if (TruncateToInt(record.GetStat("interestDeductible")) > 0 && interest != 0) {
      m_owner->BookTaxableAmount(-interest, kMoneyTypeInterest);
    }
    // The instalment leaves the principal only once it is paid, or once it
    // has moved into a penalty debt: a defaulting instalment stays owed.
    if (TryToPay(instalment, debt)) {
      debt.a_instrumentPrinciple = SubMoney(debt.a_instrumentPrinciple, instalment);
    } else if (debt.a_instrumentBankruptable) {
      bankrupt = true;
      break;
    } else {
      Instrument unpaid = debt;
      unpaid.a_instrumentPrinciple = instalment;
      penalties.push_back(unpaid);
      debt.a_instrumentPrinciple = SubMoney(debt.a_instrumentPrinciple, instalment);
    }
    if (debt.a_instrumentMonthsToMaturity <= 0) {
      if (debt.a_instrumentPrinciple != 0 && !TryToPay(debt.a_instrumentPrinciple, debt)) {
        if (debt.a_instrumentBankruptable) {
          bankrupt = true;
          break;
        }
        penalties.push_back(debt);
      }
      finished.push_back(id);
    }
    if (debt.a_instrumentBankruptable && debt.a_instrumentMonthsToMaturity == 1) {
      IssueStack notice = IssueStack::Create(Text("debtImportantDue"), "UISymbolDebt", Text("clickView"),
                                             "TabPlayerDebts", 0);
      notice.a_issueSuperImportant = true;
      if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
    }
  }
  for (const Instrument& unpaid : penalties) AddPenaltyDebt(unpaid);
  for (int id : finished) m_debts.erase(id);
  DropUnusedMortgageOffer();
  if (bankrupt) m_owner->m_isBankrupt = true;
}

void DebtInvM::DropUnusedMortgageOffer() {
  if (m_pendingMortgage.a_instrumentObjInfoID <= 0) return;
  m_owner->AddTransaction(m_pendingMortgage.a_instrumentDepositCents, kMoneyTypeProperty, false, 0, 0);
  PushNote(Text("noPropertyDepositRepaid"));
  DebugLog("Resetting pending mortgage");
  m_pendingMortgage = Instrument{};
}

void DebtInvM::AddPenaltyDebt(Instrument unpaid) {
  unpaid.a_instalmentType = kRepaidAtMaturity;
  unpaid.a_instrumentTotalMonths = kPenaltyMonths;
  unpaid.a_instrumentBankruptable = true;
  AddInstrument(unpaid);
  const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(unpaid.a_instrumentPrinciple,
                                                                                     true, false)
                                                 : std::to_string(unpaid.a_instrumentPrinciple);
  const std::string description =
      Text("cannotAffordPenalty", "MONEY", money, "PRODUCT", Record(unpaid.a_instrumentObjInfoID).GetName());
  const IssueStack notice =
      IssueStack::Create(description, "UISymbolDebt", Text("clickView"), "TabPlayerDebts", 0);
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
  PushNote(description);
  PushNote(Text("cannotAffordBankruptcy"));
}

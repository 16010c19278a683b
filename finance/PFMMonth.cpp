// The household's month: savings, investments and instalments, the low-funds
// note, the net-worth record with its notice, the tutorial's money quests,
// the trims of the books and the borrowing limit.
#include <algorithm>
#include <cmath>
#include <string>

#include "actions/ActivityIds.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "core/CentsMath.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/GameTime.h"
#include "core/OptionsData.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MoodM.h"
#include "world/mood_type.h"

namespace {

constexpr long long kLowFundsBase = 100000;
constexpr int kLowFundsCoolDownMonths = 3;
constexpr long long kNetWorthBaselineBase = 100000000;
constexpr int kMoneyQuestTicks = 91;
constexpr long long kLowCashQuestCents = 50000;
constexpr long long kHighCashQuestCents = 1000000;

}  // namespace

// ---- The month ----

void PFM::MonthlyUpdate() {
  m_debtInvM.PaySavingsInterest();
  m_debtInvM.MatureInvestments();
  m_debtInvM.MonthlyInstalments();
  if (!m_infoGen.a_economyM || !m_infoGen.a_xmlSheets) return;
  const XMLInfo idle = m_infoGen.a_xmlSheets->GetActionInfo(false, ObjInfo(kActivityIdle));
  if (m_infoGen.a_economyM->GetInflatedPrice(idle, kLowFundsBase) > m_cashAmtCents && m_infoGen.a_notesM) {
    m_infoGen.a_notesM->QueueNote(m_infoGen.a_xmlSheets->Translate("lowFundsNote"), kLowFundsCoolDownMonths);
  }
}

// ---- Net worth ----

void PFM::RecordNetWorth() {
  const long long investments = m_debtInvM.GetTotalInvestments();
  const long long savings = m_debtInvM.GetTotalSavings();
  const long long debts = m_debtInvM.GetTotalDebt();
  const long long property = m_infoGen.a_restateM ? m_infoGen.a_restateM->GetPropertyEquity(false) : 0;
  const long long shares = m_infoGen.a_marketM ? m_infoGen.a_marketM->GetSharesValue() : 0;
  const long long firms = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetTotalFirmsValue() : 0;
  const long long possessions = GetPossessionsValue();
  long long net = SubMoney(possessions, debts);
  for (const long long part : {firms, shares, property, savings, investments, m_cashAmtCents}) {
    net = AddMoney(net, part);
  }

  const int month = CurrentMonthIndex();
  const std::pair<int, long long> entries[] = {
      {kNetWorthTotal, net},          {kNetWorthInvestments, investments}, {kNetWorthSavings, savings},
      {kNetWorthDebts, debts},        {kNetWorthPropertyEquity, property}, {kNetWorthShares, shares},
      {kNetWorthFirms, firms},        {kNetWorthPossessions, possessions},
  };
  for (const auto& [code, value] : entries) m_netWorthBook.AddIncome(code, month, static_cast<double>(value));

  const IncomePeriod before = m_netWorthBook.GetMonthPeriod(month - 1);
  const long long previous = before.GetIncome(kNetWorthTotal);
  if (net > 0 && previous > 0 && m_infoGen.a_moodM) {
    const float percent = std::trunc((static_cast<float>(net) / static_cast<float>(previous) - 1.0f) * 100.0f);
    m_infoGen.a_moodM->AddMood(kMoodSuccessful, percent);
  }
  const long long now = m_netWorthBook.GetMonthPeriod(month).GetIncome(kNetWorthTotal);
  const std::string title = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("netWorthTitle") : "";
  std::string description = title + " " + FormatMoney(now);
  // The first month has no month before it to compare with: the whole net
  // worth is not its change.
  if (before.m_incomes.count(kNetWorthTotal) > 0) {
    const long long change = SubMoney(now, previous);
    description += " (" + std::string(change > 0 ? "+" : "") + FormatMoney(change) + ")";
  }
  IssueStack notice = IssueStack::Create(description, "UIIconAssets", "", "", 0);
  notice.a_issueType = kIssueNetWorth;
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
}

long long PFM::GetNetWorthBaseline() const {
  if (!m_infoGen.a_economyM || !m_infoGen.a_xmlSheets) return kNetWorthBaselineBase;
  return m_infoGen.a_economyM->GetInflatedPrice(m_infoGen.a_xmlSheets->GetGameplayConstantsInfo(),
                                                kNetWorthBaselineBase);
}

// ---- Tutorial ----

void PFM::CheckMoneyQuests() {
  if (!m_infoGen.a_optionsData || !m_infoGen.a_optionsData->a_enableTutorial) return;
  if (!m_infoGen.a_counter || !m_infoGen.a_questM) return;
  if (m_infoGen.a_counter->uniCount % kMoneyQuestTicks != 0) return;
  if (m_cashAmtCents < kLowCashQuestCents) {
    m_infoGen.a_questM->CreateQuest(kQuestLowCash, 0);
  } else if (m_cashAmtCents > kHighCashQuestCents) {
    m_infoGen.a_questM->CreateQuest(kQuestHighCash, 0);
  }
}

// ---- Books ----

void PFM::TrimBooks() {
  if (!m_infoGen.a_counter) return;
  const int year = m_infoGen.a_counter->year;
  const int month = m_infoGen.a_counter->GetTotalMonth();
  m_taxBook.TrimHistory(year - 10, 0);
  // The taxable book is kept by month: it keeps the months of every
  // financial year the tax book still holds, the oldest starting in month 7
  // of the year before it.
  const int oldestTaxYear = year - 10;
  m_taxableBook.TrimHistory((oldestTaxYear - 1) * kMonthsPerYear + 7, oldestTaxYear - 1);
  m_statementBook.TrimHistory(month - 120, year - 10);
  m_netWorthBook.TrimHistory(month - 600, year - 50);
}

// ---- Borrowing ----

long long PFM::GetMaxBorrowing(float factor) const {
  float economy = 1.0f;
  if (const EconomyM* economyM = m_infoGen.a_economyM) {
    economy += std::clamp((economyM->m_economicGrowth - economyM->m_neutralRate) * 5.0f, -0.3f, 0.3f);
  }
  long long unsecured = 0;
  for (const auto& [id, debt] : m_debtInvM.m_debts) {
    if (!debt.m_securedOnIDs.empty()) continue;
    const XMLInfo record = m_infoGen.a_xmlSheets
                               ? m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(debt.a_instrumentObjInfoID))
                               : XMLInfo{};
    if (record.GetStat("maxBorrowIgnore") == 0.0f) unsecured = AddMoney(unsecured, debt.a_instrumentPrinciple);
  }
  const long long assets = GetTotalAssets(true);
  // Two products, each cut to the cent; single precision only while it
  // holds every cent (a household worth a few hundred thousand keeps them).
  const long long scaled = CentsTimes(SubMoney(assets, MoneyTimes(unsecured, 2)), static_cast<double>(factor));
  // Nobody borrows more than the bank lends on one debt.
  return std::min(CentsTimes(scaled, static_cast<double>(economy)), m_debtInvM.MostDebt());
}

// The stock market's month: earnings, equity and prices move, dividends are
// set and paid, companies go bankrupt and new ones are listed, and the
// market's books record the month.
#include <algorithm>
#include <cmath>
#include <string>

#include "actions/AutoPlay.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/RandUnit.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/achieve_type.h"

namespace {

// Each month a company's swingMod moves with this chance, and it is held within plus or minus
// kMaxLeadership.
constexpr float kLeadershipChance = 0.05f;
constexpr float kMaxLeadership = 0.05f;
// A replacement listing is moved on by this many months before it shows, so it opens with a
// history of its own.
constexpr int kListingWarmUpMonths = 24;
// Every book is trimmed to the last 120 months and 10 years.
constexpr int kHistoryMonths = 120;
constexpr int kHistoryYears = 10;
// The size reference before inflation: a hundred million cents of capitalisation, compared in
// millions.
constexpr long long kSizeReferenceCents = 1000000;

// x cut toward zero, plus one with the chance of its fraction: a fraction of
// a cent becomes a whole cent that often. A negative fraction never adds.
long long WholeCentsWithFraction(float x, int draw) {
  // Example: x = 12.3 gives whole 12 and fraction 0.3, so 13 comes when draw / kRandRange is below
  // 0.3, and 12 otherwise.
  const long long whole = TruncateToInt64(x);
  const float fraction = x - static_cast<float>(whole);
  return fraction > static_cast<float>(draw) / kRandRange ? SaturatingAdd(whole, 1) : whole;
}

}  // namespace

// ---- Earnings, equity and price ----

void MarketM::UpdateAllMassets() {
  // A disabled market leaves every company's figures as they stand.
  if (IsDisabled()) return;
  for (auto& [id, company] : m_listedMassets) {
    if (!company.isBankrupt) UpdateMasset(company);
  }
}

// Each industry adds its growth times 5, weighted by its a_amount as a percentage. Example: growth
// 0.02 at amount 40 gives 0.02 * 5 * 0.4 = 0.04. With no economy manager every industry adds 0.
float MarketM::IndustryTerm(const Masset& m) const {
  float term = 0.0f;
  for (const ObjInfo& industry : m.m_earningsIndustries) {
    const float growth = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetIndustryGrowth(industry.a_objInfoID) : 0.0f;
    term += static_cast<float>(growth * 5.0f * static_cast<float>(industry.a_amount) * 0.01f);
  }
  return term;
}

// Pulls earnings toward a twentieth of equity. Example: equity 1000 and earnings 30 give 0.02 *
// (1000 - 600) / 1000 = 0.008, and earnings of 50 give 0. No equity gives 0, which also keeps the
// division off zero.
float MarketM::DivergenceTerm(const Masset& m) {
  if (m.equityCents <= 0) return 0.0f;
  const float equity = static_cast<float>(m.equityCents);
  return 0.02f * (equity - 20.0f * static_cast<float>(m.earningsCents)) / equity;
}

void MarketM::UpdateMasset(Masset& m) {
  if (kLeadershipChance > static_cast<float>(Draw()) / kRandRange) {
    m.swingMod = std::clamp(m.swingMod + static_cast<float>(Normal(0.0, 0.01)), -kMaxLeadership, kMaxLeadership);
  }
  // The month's growth is a fraction of last month's equity, so both figures are taken before
  // either changes.
  const long long equityBefore = m.equityCents;
  const long long earningsBefore = m.earningsCents;
  const float noise = static_cast<float>(Normal(0.0, 0.025));
  const float industry = IndustryTerm(m);
  const float size = GetCorpSizeImpact(m);
  const float divergence = DivergenceTerm(m);
  const float growth = size + industry + m.swingMod + divergence + noise;

  // Example: equity 1,000,000, earnings 70,000 and growth 0.01 give new earnings of 80,000.
  const float earnings = growth * static_cast<float>(equityBefore) + static_cast<float>(earningsBefore);
  // A company's figures are money, held where a save can hold them.
  m.earningsCents = HeldMoney(WholeCentsWithFraction(earnings, Draw()));
  // A twelfth of the new earnings is retained into equity each month. Example: 80,000 / 12 =
  // 6666.67 gives 6666 or 6667 by chance. Losses shrink equity the same way.
  const long long retained = WholeCentsWithFraction(static_cast<float>(m.earningsCents) / 12.0f, Draw());
  m.equityCents = AddMoney(equityBefore, retained);

  // A profitable company is valued on its earnings, a loss-making one
  // mostly on its book.
  const float bookWeight = m.earningsCents > 0 ? 0.5f : 0.9f;
  // Example: earnings 80,000 and equity 1,006,667 give 0.5 * 20 * 80,000 + 0.5 * 1,006,667 =
  // 1,303,333. A loss-making company gets 0.1 of twenty times earnings plus 0.9 of equity.
  const long long fair = TruncateToInt64((1.0f - bookWeight) * 20.0f * static_cast<float>(m.earningsCents) +
                                         bookWeight * static_cast<float>(m.equityCents));
  const double gap = static_cast<double>(SaturatingAdd(fair, -m.massetCents));
  // The price closes a fifth of the gap on average, spread by a tenth of it. Example: price
  // 1,000,000 against fair 1,303,333 gives a mean step of 60,667 with a deviation of 30,333.
  m.massetCents = AddMoney(m.massetCents, TruncateToInt64(Normal(0.2 * gap, 0.1 * std::fabs(gap))));
}

float MarketM::GetCorpSizeImpact(const Masset& m) const {
  // A company with no equity or no profit feels no drag from its size.
  if (m.equityCents <= 0) return 0.0f;
  const XMLInfo reference =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(kTaxPriceRecord)) : XMLInfo{};
  // The reference is the 1,000,000 cents inflated through the tax price record, so the drag keeps
  // pace with prices.
  const long long base =
      m_infoGen.a_economyM ? m_infoGen.a_economyM->GetInflatedPrice(reference, kSizeReferenceCents) : kSizeReferenceCents;
  if (base <= 0) return 0.0f;
  const float returnOnEquity = static_cast<float>(m.earningsCents) / static_cast<float>(m.equityCents);
  if (returnOnEquity <= 0.0f) return 0.0f;
  // Capitalisation in millions of cents. Example: 1,000,000 shares at 1,000 cents give 1e9 cents,
  // so value 1000. Against base 1,000,000 at a return of 0.08 that is 0.001 * -0.2 * 0.08 =
  // -0.000016.
  const float value = static_cast<float>(SaturatingMul(m.totalShares, m.massetCents)) * 1e-6f;
  const double impact = static_cast<double>(value / static_cast<float>(base)) * -0.2 * returnOnEquity;
  return static_cast<float>(std::max(impact, -0.1));
}

// ---- The month end ----

void MarketM::EndOfMonth() {
  // The flag is cleared whether or not listing happens. InitMarket runs only on an enabled market
  // with no companies listed or delisted.
  if (m_listAtMonthEnd) {
    m_listAtMonthEnd = false;
    if (!IsDisabled() && m_listedMassets.empty() && m_delistedMassets.empty()) {
      DebugLog("Listing the companies of a market saved before it kept them");
      InitMarket();
    }
  }
  if (IsDisabled()) return;
  // Companies move before the bankruptcy draw, and dividends are paid on the moved price. The
  // rates are reset in months 1 and 7, so the payouts in months 6 and 12 use rates set months
  // before.
  UpdateAllMassets();
  UpdateListings();
  PayDividends();
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->months : 0;
  if (month == 1 || month == 7) SetHalfYearDividends();
}

void MarketM::SetHalfYearDividends() {
  for (auto& [id, company] : m_listedMassets) {
    const XMLInfo type = m_infoGen.a_xmlSheets
                             ? m_infoGen.a_xmlSheets->GetTagInfo(false, ObjInfo(company.m_companyType.a_objInfoID))
                             : XMLInfo{};
    // Example: earnings 80,000 at dividendRatio 0.3 give a target of 24,000. From 20,000 the mean
    // step is 800, and the rate never drops below zero.
    const long long target =
        TruncateToInt64(static_cast<float>(company.earningsCents) * type.GetStat("dividendRatio"));
    const double gap = static_cast<double>(SaturatingAdd(target, -company.m_dividendCents));
    const long long step = TruncateToInt64(Normal(0.2 * gap, 0.1 * std::fabs(gap)));
    company.m_dividendCents = std::max<long long>(0, SaturatingAdd(company.m_dividendCents, step));
  }
}

void MarketM::PayDividends() {
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->months : 0;
  if (month != 6 && month != 12) return;
  // The loop runs over a snapshot of the holdings taken before any booking.
  const std::map<int, int> holdings = m_sharesHeld;
  for (const auto& [id, shares] : holdings) {
    const auto listed = m_listedMassets.find(id);
    // Half the yearly rate per share. A holding of a company that is not listed still books an
    // amount of zero.
    const long long perShare =
        listed == m_listedMassets.end() ? 0 : TruncateToInt64(static_cast<double>(listed->second.m_dividendCents) * 0.5);
    const long long amount = SaturatingMul(perShare, shares);
    if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(amount, kMoneyTypeDividends, true, 0, 0);
    AddStat(kStatStocksDividends, amount);
    // The price goes ex-dividend.
    if (listed != m_listedMassets.end()) listed->second.massetCents = SubMoney(listed->second.massetCents, perShare);
  }
}

void MarketM::ResearchMasset(int massetID) {
  const auto it = m_listedMassets.find(massetID);
  if (it == m_listedMassets.end()) return;
  Masset& company = it->second;
  // The terms are frozen as of this month for the research window, and later moves do not change
  // them.
  company.a_researchMonth = CurrentMonthIndex();
  company.a_lastLeadership = company.swingMod;
  company.a_lastCorpSizeImpact = GetCorpSizeImpact(company);
  company.a_lastDivergence = DivergenceTerm(company);
  company.m_lastIndustryImpacts.clear();
  // Each industry's share is worked out on a company holding that industry alone, so the parts add
  // up to IndustryTerm. Industries of zero amount are skipped.
  for (const ObjInfo& industry : company.m_earningsIndustries) {
    if (industry.a_amount == 0) continue;
    Masset single;
    single.m_earningsIndustries = {industry};
    company.m_lastIndustryImpacts[industry.a_objInfoID] = IndustryTerm(single);
  }
}

// ---- Bankruptcies and new listings ----

float MarketM::GetPriceToEquityFactor(const Masset& m) const {
  // No equity or no price gives a factor of 1. Otherwise the factor is 0.8 less price over equity.
  // Example: a ratio of 0.5 gives 0.3, and a ratio of 0.8 or above gives no chance at all.
  if (m.equityCents <= 0 || m.massetCents <= 0) return 1.0f;
  return static_cast<float>(0.8 - static_cast<double>(static_cast<float>(m.massetCents) /
                                                       static_cast<float>(m.equityCents)));
}

void MarketM::UpdateListings() {
  // Failures are gathered first, because BankruptMasset erases from m_listedMassets, which the
  // loop below would otherwise still be walking.
  std::vector<int> failing;
  for (const auto& [id, company] : m_listedMassets) {
    if (company.isBankrupt) continue;
    if (GetPriceToEquityFactor(company) > static_cast<float>(Draw()) / kRandRange) failing.push_back(id);
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (int id : failing) {
    // A copy taken before delisting, so the notice can still name the company and the replacement
    // can fall back to its type.
    const Masset company = GetMasset(id);
    const int held = GetSharesHeld(id);
    if (held > 0) {
      // The household's shares are sold at a price of zero, so their whole cost is booked as a
      // realised loss.
      AddShares(id, -held, 0);
      const std::string description =
          sheets ? sheets->Translate("stockBankruptWorthless", "SHARENUMBER", std::to_string(held), "COMPANYNAME",
                                     company.a_massetRealName)
                 : "";
      AddMarketNotice(description, "UIIconStockBankrupt", sheets ? sheets->Translate("stockUnfortunate") : "", 0);
    }
    m_massetEarnings.RemoveType(id);
    BankruptMasset(id);
    ReplaceBankrupt(company);
  }
}

// An industry is drawn evenly and kept with the chance of its normalised weight. An industry that
// is rejected, or that no type follows, is struck off, so each industry gets one try. When none
// yields a type, the bankrupt company's type is used.
void MarketM::ReplaceBankrupt(const Masset& bankrupt) {
  const std::vector<ObjInfo> types = ReadCompanyTypes();
  std::map<int, float> weights =
      m_infoGen.a_gameData ? m_infoGen.a_gameData->GetNormalisedWeights() : std::map<int, float>{};
  ObjInfo type;
  while (!weights.empty()) {
    auto it = weights.begin();
    std::advance(it, static_cast<unsigned>(Draw()) % weights.size());
    const int industry = it->first;
    if (it->second > static_cast<float>(Draw()) / kRandRange) {
      PickCompanyType(type, industry, types);
      if (type.a_objInfoID != 0) break;
    }
    // An industry no type follows would be drawn again and again.
    weights.erase(industry);
  }
  if (type.a_objInfoID == 0) type = bankrupt.m_companyType;
  Masset listed;
  CreateMasset(listed, ObjInfo(type.a_objInfoID), kListingWarmUpMonths);
  // The new company's figures are booked at once, so it has history before the next month end.
  RecordMassetHistory(listed);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  AddMarketNotice(sheets ? sheets->Translate("stockListing", "COMPANYNAME", listed.a_massetRealName) : "",
                  "UIIconStockMarket", sheets ? sheets->Translate("clickView") : "", kIssueStockListing);
}

void MarketM::AddMarketNotice(const std::string& description, const std::string& image, const std::string& tooltip,
                              int type) const {
  // Without a people manager no notice is raised.
  if (!m_infoGen.a_peopleM) return;
  IssueStack notice = IssueStack::Create(description, image, tooltip, "", 0);
  notice.a_issueType = type;
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

void MarketM::BankruptMasset(int massetID) {
  const auto it = m_listedMassets.find(massetID);
  if (it == m_listedMassets.end()) return;
  DebugLogInt("Bankrupting masset", massetID);
  // The company moves to the delisted map with its flag and month index set. Its history book is
  // dropped, as are any auto-play stacks tied to it.
  Masset company = it->second;
  company.isBankrupt = true;
  company.bankruptWeek = CurrentMonthIndex();
  m_companyHistory.erase(massetID);
  m_delistedMassets[massetID] = company;
  m_listedMassets.erase(it);
  if (!m_infoGen.a_peopleM || !m_infoGen.a_peopleM->m_autoPlay) return;
  for (auto& [person, candidates] : m_infoGen.a_peopleM->m_autoPlay->m_personToAutoStacks) {
    std::erase_if(candidates, [massetID](const AutoStack& candidate) {
      if (candidate.a_relatedFinID != massetID) return false;
      DebugLogInt("Removing autostack with finID", massetID);
      return true;
    });
  }
}

// ---- History ----

long long MarketM::GetMarketCapitalisation() const {
  long long total = 0;
  for (const auto& [id, company] : m_listedMassets) {
    if (company.isBankrupt) continue;
    // Each company's capitalisation goes through a float before it is scaled to millions, and the
    // product stops at the 64-bit ends rather than wrapping.
    const double millions =
        static_cast<double>(static_cast<float>(SaturatingMul(company.massetCents, company.totalShares))) * 1e-6;
    total = TruncateToInt64(static_cast<double>(total) + millions);
  }
  return total;
}

float MarketM::GetYearlyIndexChange() const {
  const int month = CurrentMonthIndex();
  const long long current = m_marketHistory.GetMonthPeriod(month).GetIncome(kHistoryMarketCapitalisation);
  // Twelve months back, but never before month 1. A zero there is replaced by the current figure,
  // which makes the change 0.
  long long yearAgo =
      m_marketHistory.GetMonthPeriod(std::max(month - 12, 1)).GetIncome(kHistoryMarketCapitalisation);
  if (yearAgo == 0) {
    DebugLog("DOES THIS TRIGGER?");
    yearAgo = current;
  }
  // A market of nothing (no capitalisation either month) has not changed.
  if (yearAgo == 0) return 0.0f;
  return static_cast<float>(current) / static_cast<float>(yearAgo) - 1.0f;
}

void MarketM::RecordMonthlyHistory() {
  const int month = CurrentMonthIndex();
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : month / 12;
  m_marketHistory.AddIncome(kHistoryMarketCapitalisation, month, static_cast<double>(GetMarketCapitalisation()));
  const long long current = m_marketHistory.GetMonthPeriod(month).GetIncome(kHistoryMarketCapitalisation);
  long long previous = m_marketHistory.GetMonthPeriod(month - 1).GetIncome(kHistoryMarketCapitalisation);
  // A month with no previous figure counts as unchanged. Example: 1,100 against 1,000 gives 0.1,
  // which is stored as 1000 in hundredths of a percent.
  if (previous == 0) previous = current;
  const float monthOnMonth =
      previous == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(previous) - 1.0f;
  m_indexHistory.AddIncome(kHistoryIndexMonthOnMonth, month, static_cast<double>(monthOnMonth * 10000.0f));
  m_indexHistory.AddIncome(kHistoryIndexYearOnYear, month, static_cast<double>(GetYearlyIndexChange() * 10000.0f));
  // The trimming keeps the last 120 months and 10 years of every book.
  m_marketHistory.TrimHistory(month - kHistoryMonths, year - kHistoryYears);
  m_indexHistory.TrimHistory(month - kHistoryMonths, year - kHistoryYears);

  for (const auto& [id, company] : m_listedMassets) {
    if (company.isBankrupt) continue;
    RecordMassetHistory(company);
    m_companyHistory[id].TrimHistory(month - kHistoryMonths, year - kHistoryYears);
    // The earnings chart is rebuilt from each listed company's month, since it is not saved.
    m_massetEarnings.AddIncome(id, month, static_cast<double>(company.earningsCents));
  }
  m_massetEarnings.TrimHistory(month - kHistoryMonths, year - kHistoryYears);
}

void MarketM::RecordMassetHistory(const Masset& m) {
  // The four figures go into the company's book under the current month index, and the book is
  // created on first use.
  IncomeSt& book = m_companyHistory[m.massetID];
  const int month = CurrentMonthIndex();
  book.AddIncome(kHistorySharePrice, month, static_cast<double>(m.massetCents));
  book.AddIncome(kHistoryShareEquity, month, static_cast<double>(m.equityCents));
  book.AddIncome(kHistoryShareDividend, month, static_cast<double>(m.m_dividendCents));
  book.AddIncome(kHistoryShareEarnings, month, static_cast<double>(m.earningsCents));
}

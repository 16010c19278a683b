// The share market of a new game of the shipped content: its listing, the
// household's trades in lots with their gains, bankruptcies and new
// listings, dividends, the history books and the saved market.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "core/ArchiveRange.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/SavedRecordLog.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/ShareTrade.h"
#include "people/IssueStack.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/people/HouseholdSteps.h"
#include "tests/save/OldPatchArchive.h"
#include "world/AchieveM.h"

namespace {

class MarketTest : public SimHouseholdTest {
 protected:
  // The market and finance pointers are read only after Start(), so they refer to the game this
  // test has just started.
  void SetUp() override {
    SimHouseholdTest::SetUp();
    Start();
    m_market = Bundle().a_marketM;
    m_pfm = Bundle().a_pfm;
  }

  // A listed company of the shipped types with the price and equity.
  int ListCompany(long long priceCents, long long equityCents) {
    // CreateMasset fills the local company. Price and equity are then written into the entry keyed
    // by its id in m_listedMassets, so the market sees them and the local copy goes stale. The
    // returned id is also the key into m_shareLots and m_sharesHeld.
    Masset company;
    m_market->CreateMasset(company, ObjInfo(2751), 0);
    Masset& listed = m_market->m_listedMassets[company.massetID];
    listed.massetCents = priceCents;
    listed.equityCents = equityCents;
    return company.massetID;
  }
  // Only the period of the current total month is read. A test that moves the clock reads the new
  // month's period, and the figures booked in earlier months are left out.
  long long TaxableIncome(int type) {
    return m_pfm->m_taxableBook.GetMonthPeriod(Clock().GetTotalMonth()).GetIncome(type);
  }
  long long TaxableExpense(int type) {
    return m_pfm->m_taxableBook.GetMonthPeriod(Clock().GetTotalMonth()).GetExpense(type);
  }
  // Counts the notices in the people's issue list whose type matches; issues of any other type are
  // ignored.
  std::size_t NoticesOfType(int type) {
    std::size_t count = 0;
    for (const IssueStack& issue : People().m_issues) count += issue.a_issueType == type ? 1 : 0;
    return count;
  }

  // Both point into Bundle() and stay valid only while the game started in SetUp lives; the
  // fixture does not own them.
  MarketM* m_market = nullptr;
  PFM* m_pfm = nullptr;
};

// A fresh game lists at most 24 companies. Each company is one of six types and its share count
// falls in [2,000,000, 2,120,000). The month's booked market capitalisation matches the live
// figure, because no price has moved since the start.
TEST_F(MarketTest, ANewGameListsTheCitysCompaniesWithTwoYearsBehindThem) {
  const auto& listed = m_market->m_listedMassets;
  ASSERT_FALSE(listed.empty());
  EXPECT_LE(listed.size(), 24u);
  // The six company types of the shipped data; any of them is accepted.
  const std::vector<int> types = {2751, 2752, 2753, 2754, 2755, 2756};
  for (const auto& [id, company] : listed) {
    SCOPED_TRACE(company.a_massetRealName);
    EXPECT_EQ(company.massetID, id);
    EXPECT_NE(std::find(types.begin(), types.end(), company.m_companyType.a_objInfoID), types.end());
    // A family or place name of Fenholt's list, then the type's ending.
    EXPECT_GT(company.a_massetRealName.find(' '), 0u);
    EXPECT_NE(company.a_massetRealName.back(), ' ');
    EXPECT_GE(company.totalShares, 2000000);
    EXPECT_LT(company.totalShares, 2000000 + 120000);
    EXPECT_GT(company.massetCents, 0);
    EXPECT_GE(company.m_dividendCents, 0);
    EXPECT_FALSE(company.isBankrupt);
  }
  const int month = Clock().GetTotalMonth();
  EXPECT_EQ(m_market->m_marketHistory.GetMonthPeriod(month).GetIncome(kHistoryMarketCapitalisation),
            m_market->GetMarketCapitalisation());
  // Each listed company has exactly one history book, and no other company has one.
  EXPECT_EQ(m_market->m_companyHistory.size(), listed.size());
}

// Sales use up the oldest lots first. Case one sells 150 at 30: 100 from the lot at 10 give 2,000,
// and 50 from the lot at 20 give 500, 2,500 in all, which leaves 50 at 20. Case three sells 120 at
// 20: 100 at a cost of 10 give 1,000, and 20 at a cost of 40 give -400, so the gain is 600 and 30
// at 40 are left.
TEST_F(MarketTest, SalesTakeTheOldestLotsFirstAndBookTheirGainOrLossAsTaxable) {
  struct Buy {
    int shares;
    long long price;
  };
  const struct {
    std::vector<Buy> buys;
    int sold;
    long long price;
    long long gain;  // negative: a loss
    std::vector<Buy> left;
  } cases[] = {
      {{{100, 10}, {100, 20}}, 150, 30, 2500, {{50, 20}}},
      {{{100, 10}}, 100, 0, -1000, {}},  // a bankrupt company's shares
      {{{100, 10}, {50, 40}}, 120, 20, 600, {{30, 40}}},
      {{{100, 10}}, 40, 10, 0, {{60, 10}}},
  };
  // Case four sells at cost, so no gain or loss is booked on either side, and the lot shrinks from
  // 100 to 60.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.gain);
    // Each case lists its own company, so lots from earlier cases never mix in. The taxable book
    // and the pending stats are cleared, so each case reads only its own sale.
    const int id = ListCompany(1000, 500);
    m_pfm->m_taxableBook = IncomeSt();
    Bundle().a_achieveM->m_pendingStats.clear();
    for (const Buy& buy : test.buys) ASSERT_TRUE(m_market->AddShares(id, buy.shares, buy.price));
    // A negative share count passed to AddShares is a sale of that many shares at the given price
    // per share.
    ASSERT_TRUE(m_market->AddShares(id, -test.sold, test.price));
    // A gain is booked as taxable income and a loss as taxable expense, and the other side stays
    // 0. Only a gain is counted in the achievement stat.
    EXPECT_EQ(TaxableIncome(kMoneyTypeShareTrade), std::max(test.gain, 0LL));
    EXPECT_EQ(TaxableExpense(kMoneyTypeShareTrade), std::max(-test.gain, 0LL));
    EXPECT_EQ(Bundle().a_achieveM->m_pendingStats["stat_stocks_gains"], std::max(test.gain, 0LL));
    // A sold-out holding reads back as an empty lot list. operator[] supplies that empty vector if
    // the entry is gone.
    const std::vector<Transaction>& lots = m_market->m_shareLots[id];
    ASSERT_EQ(lots.size(), test.left.size());
    int held = 0;
    for (std::size_t i = 0; i < lots.size(); ++i) {
      EXPECT_EQ(lots[i].quantity, test.left[i].shares);
      EXPECT_EQ(lots[i].amt, test.left[i].price);
      EXPECT_EQ(lots[i].type, kMoneyTypeShareTrade);
      held += test.left[i].shares;
    }
    // Selling every share erases the holding.
    EXPECT_EQ(m_market->m_sharesHeld.count(id), held > 0 ? 1u : 0u);
    EXPECT_EQ(m_market->GetSharesHeld(id), held);
  }
}

// Once a company is bankrupt, AddShares, BuyShares and SellShares all return false. The cash and
// the transaction log stay as they were. The 10 shares bought before still count as held, yet
// GetSharesValue counts them as 0.
TEST_F(MarketTest, ATradeInACompanyNoLongerListedChangesAndBooksNothing) {
  const int id = ListCompany(1000, 500);
  ASSERT_TRUE(m_market->BuyShares(id, 10));
  m_market->BankruptMasset(id);
  const long long cash = m_pfm->m_cashAmtCents;
  const std::size_t logged = m_pfm->m_transactions.size();
  EXPECT_FALSE(m_market->AddShares(id, 5, 1000));
  EXPECT_FALSE(m_market->BuyShares(id, 5));
  EXPECT_FALSE(m_market->SellShares(id, 10));
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash);
  EXPECT_EQ(m_pfm->m_transactions.size(), logged);
  EXPECT_EQ(m_market->GetSharesHeld(id), 10);  // still held, worth nothing
  EXPECT_EQ(m_market->GetSharesValue(), 0);
  // Nor can more be sold than is held.
  const int other = ListCompany(1000, 500);
  EXPECT_FALSE(m_market->SellShares(other, 1));
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash);
}

// The buy costs 100 × 1,234 = 123,400 plus a fee of 1,234. The sale at 2,000 brings 200,000 less a
// fee of 2,000. The taxable gain (2,000 − 1,234) × 100 = 76,600 counts the price difference only.
// Both fees are booked apart, as the share-fee expense of 3,234.
TEST_F(MarketTest, BuyingAndSellingBookThePriceAndTheFee) {
  const int id = ListCompany(1234, 500);
  m_pfm->m_cashAmtCents = 1000000;
  ASSERT_TRUE(m_market->BuyShares(id, 100));
  // 123,400 and a fee of 1 % of it.
  EXPECT_EQ(m_pfm->m_cashAmtCents, 1000000 - 123400 - 1234);
  EXPECT_EQ(m_market->GetSharesValue(), 123400);
  m_market->m_listedMassets[id].massetCents = 2000;
  ASSERT_TRUE(m_market->SellShares(id, 100));
  EXPECT_EQ(m_pfm->m_cashAmtCents, 1000000 - 123400 - 1234 + 200000 - 2000);
  EXPECT_EQ(TaxableIncome(kMoneyTypeShareTrade), (2000 - 1234) * 100);
  EXPECT_EQ(TaxableExpense(kMoneyTypeShareFee), 1234 + 2000);
}

// sharetrade::Buy and Sell return an empty string on success. Selling at the buying price gives
// the 2,331 back, so the cash falls by the two fees alone.
TEST_F(MarketTest, ATradesFeeIsCutToTheCent) {
  // 7 shares at 333 cents: 2,331 cents, and a fee of 1 % of it, 23.31, cut to 23.
  const int id = ListCompany(333, 5000);
  m_pfm->m_cashAmtCents = 10000;
  ASSERT_EQ(sharetrade::Buy(Bundle(), id, 7), "");
  EXPECT_EQ(m_pfm->m_cashAmtCents, 10000 - 2331 - 23);
  EXPECT_EQ(TaxableExpense(kMoneyTypeShareFee), 23);
  ASSERT_EQ(sharetrade::Sell(Bundle(), id, 7), "");
  EXPECT_EQ(m_pfm->m_cashAmtCents, 10000 - 23 - 23);
  EXPECT_EQ(TaxableExpense(kMoneyTypeShareFee), 46);
  // The market's own trades, which bankruptcy and tests use, charge the same fee.
  ASSERT_TRUE(m_market->BuyShares(id, 7));
  EXPECT_EQ(m_pfm->m_cashAmtCents, 10000 - 46 - 2331 - 23);
}

// For a positive price and equity the factor is 0.8 less price over equity. At 50/100 it is 0.8 −
// 0.5 = 0.3, and at 120/100 it is 0.8 − 1.2 = −0.4; the result is not clamped at 0. A price of
// zero or below, or an equity of zero, gives 1.
TEST_F(MarketTest, TheBankruptcyChanceFollowsThePriceToEquity) {
  const struct {
    long long price, equity;
    float chance;
  } cases[] = {
      {50, 100, 0.3f}, {80, 100, 0.0f}, {120, 100, -0.4f}, {0, 100, 1.0f}, {100, 0, 1.0f}, {-5, 100, 1.0f},
  };
  for (const auto& test : cases) {
    Masset company;
    company.massetCents = test.price;
    company.equityCents = test.equity;
    EXPECT_NEAR(m_market->GetPriceToEquityFactor(company), test.chance, 1e-6) << test.price << " " << test.equity;
  }
}

// At a price-to-equity of 0.5 the chance is 0.3. Over 4,000 trials the standard deviation of the
// rate is about 0.0072, so the 0.03 tolerance is roughly four deviations. Clearing the listings
// each trial keeps companies from earlier trials, including any listed as replacements, out of the
// draw.
TEST_F(MarketTest, ACompanyAtHalfItsEquityGoesBankruptThreeMonthsInTen) {
  const int trials = 4000;
  int bankrupt = 0;
  for (int trial = 0; trial < trials; ++trial) {
    m_market->m_listedMassets.clear();
    const int id = ListCompany(500, 1000);
    m_market->UpdateListings();
    bankrupt += m_market->m_delistedMassets.count(id) != 0 ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(bankrupt) / trials, 0.3, 0.03);
}

// A price of 0 gives a factor of 1, so `failing` goes bankrupt on the first UpdateListings. Its
// 100 shares cost 100 × 10 = 1,000, and that sum is booked as a taxable loss. The research
// autostack tied to it is removed. Its company history, written by RecordMonthlyHistory, is
// erased. A new company takes its place, so the count stays at 2.
TEST_F(MarketTest, ABankruptCompanysSharesAreWorthlessAndANewCompanyIsListed) {
  m_market->m_listedMassets.clear();
  const int failing = ListCompany(0, 1000);  // no price: bankrupt for certain
  const int healthy = ListCompany(5000, 1000);
  ASSERT_TRUE(m_market->AddShares(failing, 100, 10));
  AutoStack research;
  research.a_actionObjInfoID = 70101;
  research.a_relatedFinID = failing;
  People().m_autoPlay->m_personToAutoStacks[1] = {research};
  // The monthly history is recorded and the issues and log lines are cleared before the update, so
  // every check below sees only what UpdateListings did.
  m_market->RecordMonthlyHistory();
  People().m_issues.clear();
  TakeLines();

  m_market->UpdateListings();

  EXPECT_EQ(m_market->m_listedMassets.size(), 2u);
  EXPECT_EQ(m_market->m_listedMassets.count(failing), 0u);
  EXPECT_EQ(m_market->m_listedMassets.count(healthy), 1u);
  const Masset& gone = m_market->m_delistedMassets.at(failing);
  EXPECT_TRUE(gone.isBankrupt);
  EXPECT_EQ(gone.bankruptWeek, Clock().GetTotalMonth());
  EXPECT_EQ(m_market->m_companyHistory.count(failing), 0u);
  EXPECT_EQ(m_market->GetSharesHeld(failing), 0);
  EXPECT_EQ(TaxableExpense(kMoneyTypeShareTrade), 1000);  // what the shares cost
  EXPECT_TRUE(People().m_autoPlay->m_personToAutoStacks[1].empty());
  EXPECT_EQ(NoticesWith("bankrupt: your 100 shares in it are worthless"), 1u);
  EXPECT_EQ(NoticesOfType(kIssueStockListing), 1u);
  // The last entry in id order is taken as the new listing.
  const Masset fresh = m_market->m_listedMassets.rbegin()->second;
  EXPECT_EQ(NoticesWith(fresh.a_massetRealName + " is newly listed"), 1u);
  // The new listing has its first month booked.
  EXPECT_EQ(m_market->m_companyHistory.at(fresh.massetID).GetMonthPeriod(Clock().GetTotalMonth()).GetIncome(
                kHistorySharePrice),
            fresh.massetCents);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLine(lines, "Bankrupting masset: " + std::to_string(failing)));
  EXPECT_TRUE(HasLine(lines, "Removing autostack with finID: " + std::to_string(failing)));

  // A bankruptcy held by nobody brings only the new listing's notice.
  People().m_issues.clear();
  // A price of −1 also gives a factor of 1. No shares of `healthy` are held, so no
  // worthless-shares notice appears, only the notice of its replacement.
  m_market->m_listedMassets[healthy].massetCents = -1;
  m_market->UpdateListings();
  EXPECT_EQ(People().m_issues.size(), 1u);
  EXPECT_EQ(NoticesOfType(kIssueStockListing), 1u);
}

// In the first year no month twelve back exists, so the yearly change is measured against month
// 1's capitalisation. Each step raises every price by a tenth, cut to the cent, and records the
// month.
TEST_F(MarketTest, InTheFirstYearTheYearOnYearChangeLooksBackToTheFirstMonth) {
  ASSERT_EQ(Clock().GetTotalMonth(), 1);
  const long long first = m_market->m_marketHistory.GetMonthPeriod(1).GetIncome(kHistoryMarketCapitalisation);
  ASSERT_GT(first, 0);
  for (int month = 0; month < 3; ++month) {
    Clock().months += 1;
    for (auto& [id, company] : m_market->m_listedMassets) company.massetCents += company.massetCents / 10;
    TakeLines();
    m_market->RecordMonthlyHistory();
    EXPECT_FALSE(HasLine(TakeLines(), "DOES THIS TRIGGER?"));
    EXPECT_NEAR(m_market->GetYearlyIndexChange(),
                static_cast<float>(m_market->GetMarketCapitalisation()) / static_cast<float>(first) - 1.0f, 1e-4);
  }
  // With no figure for the month looked back to, the change is 0 and the log asks.
  m_market->m_marketHistory = IncomeSt();
  Clock().months += 1;
  TakeLines();
  m_market->RecordMonthlyHistory();
  EXPECT_TRUE(HasLine(TakeLines(), "DOES THIS TRIGGER?"));
  EXPECT_EQ(m_market->m_indexHistory.GetMonthPeriod(Clock().GetTotalMonth()).GetIncome(kHistoryIndexYearOnYear), 0);
  // A year on the change is measured.
  Clock().year += 1;
  const int month = Clock().GetTotalMonth();
  const long long yearAgo = m_market->m_marketHistory.GetMonthPeriod(month - 12).GetIncome(kHistoryMarketCapitalisation);
  ASSERT_GT(yearAgo, 0);
  for (auto& [id, company] : m_market->m_listedMassets) company.massetCents *= 2;
  TakeLines();
  m_market->RecordMonthlyHistory();
  EXPECT_FALSE(HasLine(TakeLines(), "DOES THIS TRIGGER?"));
  EXPECT_NEAR(m_market->GetYearlyIndexChange(),
              static_cast<float>(m_market->GetMarketCapitalisation()) / static_cast<float>(yearAgo) - 1.0f, 1e-4);
}

// The earnings book is keyed by company id, one period per month. A zero equity gives a factor of
// 1, so the first company goes bankrupt, and its entry for the month then reads 0.
TEST_F(MarketTest, TheEarningsBookHoldsEveryCompanysEarningsAndLosesABankruptOne) {
  Clock().months += 1;
  for (auto& [id, company] : m_market->m_listedMassets) company.earningsCents = 1000 + id;
  m_market->RecordMonthlyHistory();
  const int month = Clock().GetTotalMonth();
  for (const auto& [id, company] : m_market->m_listedMassets) {
    EXPECT_EQ(m_market->m_massetEarnings.GetMonthPeriod(month).GetIncome(id), 1000 + id);
  }
  const int failing = m_market->m_listedMassets.begin()->first;
  m_market->m_listedMassets.at(failing).equityCents = 0;
  m_market->UpdateListings();
  EXPECT_EQ(m_market->m_massetEarnings.GetMonthPeriod(month).GetIncome(failing), 0);
}

// Only June and December pay. Each payment is half the 31-cent yearly dividend, cut to 15 cents,
// on 1,000 shares, so 15,000 is paid. The share price drops by the 15 cents paid.
TEST_F(MarketTest, DividendsArePaidInJuneAndDecemberAndReSetInJanuaryAndJuly) {
  m_market->m_listedMassets.clear();
  const int id = ListCompany(5000, 4000);
  m_market->m_listedMassets[id].m_dividendCents = 31;
  ASSERT_TRUE(m_market->AddShares(id, 1000, 5000));
  const long long cash = m_pfm->m_cashAmtCents;
  for (const int month : {1, 5, 7, 11}) {
    Clock().months = month;
    m_market->PayDividends();
    EXPECT_EQ(m_pfm->m_cashAmtCents, cash) << month;
  }
  Clock().months = 6;
  m_market->PayDividends();
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash + 15 * 1000);  // half of 31, cut
  EXPECT_EQ(TaxableIncome(kMoneyTypeDividends), 15 * 1000);
  EXPECT_EQ(m_market->m_listedMassets[id].massetCents, 5000 - 15);

  // A company making losses drifts to no dividend, never below.
  Masset& losing = m_market->m_listedMassets[id];
  losing.earningsCents = -100000;
  Clock().months = 7;
  // The earnings are set again after each EndOfMonth, which may change them. The loop stops if the
  // company has left the listing, and the dividend must never go below 0.
  for (int halfYear = 0; halfYear < 40; ++halfYear) {
    m_market->EndOfMonth();
    if (m_market->m_listedMassets.count(id) == 0) break;
    m_market->m_listedMassets[id].earningsCents = -100000;
    EXPECT_GE(m_market->m_listedMassets[id].m_dividendCents, 0);
  }
}

// Raising the base industry's price level to 1e10 makes the equity so large that the spread of the
// share count is 0. The company then gets exactly the 2,000,000 floor.
TEST_F(MarketTest, AnEquityTooLargeForTheShareSpreadGivesTheLeastShares) {
  // Prices ten billion times those of the data: an equity of 10^10 cents and
  // more a share, where the spread of the share count comes out as 0.
  Bundle().a_economyM->m_industryPriceLevels[kBaseIndustry] = 1e10f;
  Bundle().a_economyM->ClearPriceCache();
  Masset company;
  m_market->CreateMasset(company, ObjInfo(2755), 0);
  EXPECT_GT(company.equityCents, 1900000000LL * 100);
  EXPECT_EQ(company.totalShares, 2000000);
}

// Research stamps the current month and copies swingMod as the leadership. The divergence expected
// here is 0.02 × 2,000 / 4,000 = 0.01. Only the industry with a nonzero amount gets an impact,
// worth its growth × 5 × amount × 0.01.
TEST_F(MarketTest, ResearchShowsTheTermsOfTheNextMove) {
  const int id = ListCompany(5000, 4000);
  Masset& company = m_market->m_listedMassets[id];
  company.earningsCents = 100;
  company.swingMod = 0.02f;
  company.m_earningsIndustries = {ObjInfo(1532), ObjInfo(1534)};
  company.m_earningsIndustries[0].a_amount = 3;
  company.m_earningsIndustries[1].a_amount = 0;
  m_market->ResearchMasset(id);
  EXPECT_EQ(company.a_researchMonth, Clock().GetTotalMonth());
  EXPECT_EQ(company.a_lastLeadership, 0.02f);
  EXPECT_FLOAT_EQ(company.a_lastDivergence, 0.02f * (4000.0f - 2000.0f) / 4000.0f);
  EXPECT_FLOAT_EQ(company.a_lastCorpSizeImpact, m_market->GetCorpSizeImpact(company));
  ASSERT_EQ(company.m_lastIndustryImpacts.size(), 1u);
  EXPECT_FLOAT_EQ(company.m_lastIndustryImpacts[1532],
                  Bundle().a_economyM->GetIndustryGrowth(1532) * 5.0f * 3.0f * 0.01f);
}

// Here the market value is 20,000,000 × 1,000,000,000 cents against an equity of 1,000, and the
// drag stops at −0.1. A negative earnings figure or a zero equity gives no drag.
TEST_F(MarketTest, TheSizeDragNeverExceedsATenth) {
  Masset company;
  company.equityCents = 1000;
  company.earningsCents = 500;
  company.totalShares = 20000000;
  company.massetCents = 1000000000;
  EXPECT_FLOAT_EQ(m_market->GetCorpSizeImpact(company), -0.1f);
  company.earningsCents = -5;
  EXPECT_EQ(m_market->GetCorpSizeImpact(company), 0.0f);
  company.equityCents = 0;
  EXPECT_EQ(m_market->GetCorpSizeImpact(company), 0.0f);
}

// The loaded market must save to the same text as the one it came from. The random streams and the
// next fin id are then put back before the loaded market plays, so both runs draw the same numbers
// and ids. Any difference in the final text must therefore come from the save.
TEST_F(MarketTest, ASavedMarketPlaysOnAsIfNeverSaved) {
  const int id = m_market->m_listedMassets.begin()->first;
  ASSERT_TRUE(m_market->AddShares(id, 300, 1200));
  MarketM loaded;
  LoadFromText(SaveToText(*m_market), loaded);
  // The loaded market is handed the bundle with SetInfoGen before it plays.
  loaded.SetInfoGen(Bundle());
  EXPECT_EQ(SaveToText(loaded), SaveToText(*m_market));
  const RandGen streams = *Bundle().a_randGen;
  const int nextID = m_pfm->m_nextValidFinID;
  for (int month = 0; month < 14; ++month) {
    m_market->EndOfMonth();
    m_market->RecordMonthlyHistory();
  }
  const std::string played = SaveToText(*m_market);
  *Bundle().a_randGen = streams;
  m_pfm->m_nextValidFinID = nextID;
  for (int month = 0; month < 14; ++month) {
    loaded.EndOfMonth();
    loaded.RecordMonthlyHistory();
  }
  EXPECT_EQ(SaveToText(loaded), played);
}

// A sale far below what a lot cost (prices a damaged save may give) books
// a loss that stops at the end of the range instead of wrapping into a gain.
TEST_F(MarketTest, AGainOrLossBeyondTheRangeStopsAtItsEnd) {
  const int id = ListCompany(1000, 500);
  m_pfm->m_taxableBook = IncomeSt();
  ASSERT_TRUE(m_market->AddShares(id, 2, kMostMoneyCents));
  ASSERT_TRUE(m_market->AddShares(id, -2, std::numeric_limits<long long>::min()));
  EXPECT_EQ(TaxableIncome(kMoneyTypeShareTrade), 0);
  EXPECT_EQ(TaxableExpense(kMoneyTypeShareTrade), kMostBookEntry);
}

// Saving at patch 0 drops the listed companies and the holdings but keeps the company history.
// Once the bundle is set, the first EndOfMonth lists companies again.
TEST_F(MarketTest, AMarketSavedBeforeItKeptCompaniesListsThemAtItsFirstMonthEnd) {
  MarketM old;
  ASSERT_TRUE(ReloadAtPatch(*m_market, 0, old));
  EXPECT_TRUE(old.m_listedMassets.empty());
  EXPECT_TRUE(old.m_sharesHeld.empty());
  EXPECT_EQ(old.m_companyHistory.size(), m_market->m_companyHistory.size());
  old.SetInfoGen(Bundle());
  old.EndOfMonth();
  EXPECT_FALSE(old.m_listedMassets.empty());
}

// A swingMod of 5 is brought down to 0.05 while loading. A negative holding is caught only by
// CheckLoadedShares, which logs one error and drops both the holding and its lots.
TEST_F(MarketTest, DamagedSavedFiguresAreSetBack) {
  const int id = m_market->m_listedMassets.begin()->first;
  m_market->m_listedMassets[id].swingMod = 5.0f;
  m_market->m_sharesHeld[id] = -4;
  m_market->m_shareLots[id] = {Transaction{100, 0, kMoneyTypeShareTrade}, Transaction{100, 3, kMoneyTypeShareTrade}};
  MarketM loaded;
  LoadFromText(SaveToText(*m_market), loaded);
  EXPECT_EQ(loaded.m_listedMassets[id].swingMod, 0.05f);
  {
    SavedRecordLog log("misc.txt");
    loaded.CheckLoadedShares(log);
    EXPECT_EQ(log.Errors(), 1);
  }
  EXPECT_EQ(loaded.m_sharesHeld.count(id), 0u);
  EXPECT_TRUE(loaded.m_shareLots[id].empty());
}

// These games read sheets the test edits.
class MarketDataTest : public SimHouseholdTest {
 protected:
  // Unlike MarketTest, SetUp starts no game. Each test edits its data first and then calls
  // StartGame itself.
  void SetUp() override {
    SimHouseholdTest::SetUp();
    ReadOwnDataStore();
  }
};

// The error names the file, the city entry, the attribute and the value given. Listing still goes
// ahead with the default list, so the names come out whole, with no leading space.
TEST_F(MarketDataTest, ACompanyNameListThatIsNoPlainNameIsRefusedWithWhereItWasNamed) {
  EditDataFile("data/cities/cities.xml", "companyNames=\"FHCompanyNames.txt\"",
               "companyNames=\"../../etc/passwd\"");
  ASSERT_TRUE(StartGame());
  const std::vector<std::string> lines = TakeLines();
  EXPECT_TRUE(HasLineStartingWith(lines, "ERROR: Company name list is not a plain file name in the name-list folder, "
                                         "the default list used: data/cities city 55991 stockMarket/companyNames "
                                         "../../etc/passwd"));
  for (const auto& [id, company] : Bundle().a_marketM->m_listedMassets) {
    EXPECT_NE(company.a_massetRealName.front(), ' ') << company.a_massetRealName;
  }
}

// An out-of-range count lists no company at all rather than a clamped number, and the error is
// logged.
TEST_F(MarketDataTest, ANumberOfCompaniesOutOfRangeListsNoneAndSaysWhere) {
  EditDataFile("data/cities/cities.xml", "totalCompanies=\"24\"", "totalCompanies=\"99999999\"");
  ASSERT_TRUE(StartGame());
  EXPECT_TRUE(Bundle().a_marketM->m_listedMassets.empty());
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: Number of listed companies out of range"));
}

// With the market disabled, EndOfMonth lists nothing either, unlike the empty market loaded from
// patch 0.
TEST_F(MarketDataTest, ADisabledMarketListsNothingAndStandsStill) {
  EditDataFile("data/misc/gameplayConstants.xml", "disableStockMarket=\"0\"", "disableStockMarket=\"1\"");
  ASSERT_TRUE(StartGame());
  MarketM& market = *Bundle().a_marketM;
  EXPECT_TRUE(market.m_listedMassets.empty());
  market.EndOfMonth();
  EXPECT_TRUE(market.m_listedMassets.empty());
}

}  // namespace

// Ten seeded years of a game's months: the share market keeps finite,
// positive prices and as many companies as it listed, taxes settle every
// June, net worth is recorded every month, and the household's cash stays
// the sum of every transfer it booked.
#include <gtest/gtest.h>

#include <string>

#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "tests/people/HouseholdFixture.h"
#include "scene/TileEngine.h"

namespace {

class MarketGameTest : public HouseholdTest {
 protected:
  // Cash less everything ever booked in the statement book.
  long long Unbooked() {
    const PFM& pfm = *Bundle().a_pfm;
    const IncomePeriod& lifetime = pfm.m_statementBook.GetLifetime();
    return pfm.m_cashAmtCents - (lifetime.totalInc - lifetime.totalExp);
  }
};

TEST_F(MarketGameTest, TenYearsOfMonthsKeepPricesPositiveAndTheBooksBalanced) {
  m_options.a_noPause = true;
  Start();
  MarketM& market = *Bundle().a_marketM;
  const std::size_t companies = market.m_listedMassets.size();
  ASSERT_GT(companies, 0u);
  EXPECT_EQ(Unbooked(), 0);
  int taxTimes = 0;
  int settled = 0;
  for (int month = 0; month < 120; ++month) {
    // The month's last hour: its end and the next month's start.
    Clock().hours = 727;
    const int ending = Clock().months;
    m_scene->RunTick();
    if (ending == 6) ++taxTimes;
    if (HasLineStartingWith(TakeLines(), "financialYear")) ++settled;
    SCOPED_TRACE(month);
    ASSERT_EQ(market.m_listedMassets.size(), companies);
    for (const auto& [id, company] : market.m_listedMassets) {
      ASSERT_GT(company.massetCents, 0) << company.a_massetRealName;
      ASSERT_LT(company.massetCents, 1000000000000LL) << company.a_massetRealName;
    }
    ASSERT_EQ(Unbooked(), 0);
    const int recorded = Clock().GetTotalMonth() - 1;
    EXPECT_EQ(Bundle().a_pfm->m_netWorthBook.GetMonthPeriod(recorded).m_incomes.count(kNetWorthTotal), 1u);
  }
  EXPECT_EQ(taxTimes, 10);
  EXPECT_EQ(settled, 10);
  EXPECT_FALSE(market.m_delistedMassets.empty());
}

}  // namespace

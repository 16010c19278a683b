// A firm's money in the household's books and in the firm's own: what the
// household books as business income and expenses is what the firm's
// statement shows, month by month, its debts included.
#include <gtest/gtest.h>

#include "finance/HouseStack.h"
#include "finance/IncomeSt.h"
#include "finance/MoneyType.h"
#include "finance/RestateM.h"
#include "tests/business/FirmFixture.h"
#include "world/Counter.h"

namespace {

using firm_test::FirmGameTest;

class FirmBooksTest : public FirmGameTest {
 protected:
  void PlayToLastHourOfMonth() {
    for (int tick = 0; tick < 800 && !Clock().IsLastHourOfMonth(); ++tick) m_scene->RunTick();
  }
};

// The smokery works from rented premises with its staff; the first month
// ends with no cash, so its rent, wages and running costs become the firm's
// debts, paid when they fall due three months later.
TEST_F(FirmBooksTest, AMonthOfAFirmWithPremisesIsTheSameInBothBooks) {
  StartFirms();
  FirmStack& firm = FirmGameTest::FoundSmokery(2);
  const int firmID = firm.a_firmID;
  RestateM& restate = *Bundle().a_restateM;
  const int shed = firm.a_houseStackID;
  HouseStack premises;
  premises.a_propertyID = Finance().GetNextValidFinID();
  premises.a_objInfo = ObjInfo(57201);
  premises.a_leaseMonthsMax = 12;
  premises.a_houseFloorspace = 20000.0f;
  premises.houseAddress = "4 Eel Quay";
  constexpr long long kRent = 5178;
  restate.AddRentedRestate(premises, kRent);
  restate.SetOccupantState(shed, kOccupantEmpty);
  restate.SetOccupantState(premises.a_propertyID, kOccupantBusiness);
  Firms().SetFirmLocation(firmID, firm.a_siteID, firm.a_siteIntPos, premises.a_propertyID);

  const int firstMonth = Clock().GetTotalMonth();
  PlayToLastHourOfMonth();
  Finance().m_cashAmtCents = 0;
  m_scene->RunTick();
  ASSERT_EQ(Clock().GetTotalMonth(), firstMonth + 1);
  Finance().m_cashAmtCents = 1000000000;
  for (int month = 0; month < 3; ++month) {
    PlayToLastHourOfMonth();
    m_scene->RunTick();
  }

  const IncomeSt& own = Firms().m_firms.at(firmID).m_incomeBook;
  for (int month = firstMonth; month <= firstMonth + 3; ++month) {
    SCOPED_TRACE(month);
    const IncomePeriod household = Finance().m_statementBook.GetMonthPeriod(month);
    const IncomePeriod statement = own.GetMonthPeriod(month);
    EXPECT_EQ(household.GetExpense(kMoneyTypeBusinessExpense), statement.totalExp);
    EXPECT_EQ(household.GetIncome(kMoneyTypeBusinessIncome), statement.totalInc);
  }
  // Every month's rent of the premises is the firm's, the first one too.
  EXPECT_EQ(own.GetLifetime().GetExpense(kMoneyTypeRent), 4 * kRent);
  EXPECT_GT(own.GetMonthPeriod(firstMonth + 3).GetExpense(kMoneyTypeWages), 0);
}

}  // namespace

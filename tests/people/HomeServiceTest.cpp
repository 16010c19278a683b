// Home services: the hours a service may work, its usage by action and
// month, purchases and activities every 26 ticks, the monthly payment,
// cancelling, and the baby-care service.
#include <gtest/gtest.h>

#include "finance/PFM.h"
#include "people/HomeService.h"
#include "tests/people/LifeFixture.h"
#include "world/Counter.h"

namespace {

// The fixture works on the household's home-service object. Problems returns a service's problem
// texts in order, duplicates included, so tests can compare whole sequences.
class HomeServiceTest : public LifeTest {
 protected:
  HomeService& Services() { return People().m_homeService; }
  std::vector<std::string> Problems(int serviceID) {
    std::vector<std::string> texts;
    for (const ActionProblem& problem : Services().GetService(serviceID).a_serviceProblems) {
      texts.push_back(problem.a_problemString);
    }
    return texts;
  }
  static constexpr const char* kNoHours = "The service has no hours left this month.";
};

// With a maximum of 1000 and 999 used, there is room for exactly one hour. After that, hours stay
// at 1000 and the no-hours problem is recorded.
TEST_F(HomeServiceTest, AServiceWorksUntilItsHoursAreUsedUp) {
  StartLife();
  Services().SubscribeService(4992);
  EXPECT_EQ(Services().GetService(4992).a_serviceMaxHours, 1000);
  Services().m_services.at(4992).a_serviceUsedHours = 999;
  Services().UpdateServices();  // room for one hour: the sitting hour is done
  EXPECT_EQ(Services().GetService(4992).a_serviceUsedHours, 1000);
  EXPECT_EQ(Problems(4992), std::vector<std::string>{kNoHours});
  Services().UpdateServices();
  EXPECT_EQ(Services().GetService(4992).a_serviceUsedHours, 1000);
  // The sitting's own check and the pass's closing check both say so.
  EXPECT_EQ(Problems(4992), (std::vector<std::string>{kNoHours, kNoHours}));
  // A service not subscribed reads as a default one.
  EXPECT_EQ(Services().GetService(4993).a_serviceObjInfoID, 0);
  EXPECT_EQ(Services().GetService(4993).a_serviceMaxHours, 1000);
}

TEST_F(HomeServiceTest, UsageIsKeptByActionAndMonthForTenEntries) {
  StartLife();
  Services().SubscribeService(4992);
  // Uses of the same action in the same month merge into one entry, so 2 + 3 gives 5 hours.
  Services().AddServiceUse(4992, 70192, 2);
  Services().AddServiceUse(4992, 70192, 3);
  ServiceStack service = Services().GetService(4992);
  ASSERT_EQ(service.a_serviceUsage.size(), 1u);
  EXPECT_EQ(service.a_serviceUsage.front().a_brandChange, 5.0f);
  EXPECT_EQ(service.a_serviceUsage.front().a_brandTotalMonth, Clock().GetTotalMonth());
  EXPECT_EQ(service.a_serviceUsedHours, 5);
  // After the month change each action gets a new entry. The list keeps ten, newest first, so of
  // the eleven added 80011 leads and 80002 is last, while 80001 and the earlier 70192 entry drop
  // out.
  ++Clock().months;
  for (int action = 1; action <= 11; ++action) Services().AddServiceUse(4992, 80000 + action, 1);
  service = Services().GetService(4992);
  ASSERT_EQ(service.a_serviceUsage.size(), 10u);
  EXPECT_EQ(service.a_serviceUsage.front().a_brandObjInfoID, 80011);
  EXPECT_EQ(service.a_serviceUsage.back().a_brandObjInfoID, 80002);
  Services().AddServiceUse(4993, 1, 1);  // not subscribed
  // A use recorded against a service that is not subscribed adds no hours.
  EXPECT_EQ(Services().GetService(4993).a_serviceUsedHours, 0);
}

// One update buys the wanted ware for 200 cents and records it with a negative buy price. It also
// charges the errand's 5 hours under usage action 70191.
TEST_F(HomeServiceTest, PurchasesAreBoughtWhenWantedAndCountTheirHours) {
  StartLife();
  PFM& pfm = *Bundle().a_pfm;
  Services().SubscribeService(4991);
  const long long cash = pfm.m_cashAmtCents;
  Services().UpdateServices();
  // One sponge bought with the errand's hours (the errand has none: 5).
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 200);
  ASSERT_EQ(People().m_householdStock.m_assets.size(), 1u);
  const AssetStack& sponge = People().m_householdStock.m_assets.begin()->second;
  EXPECT_EQ(sponge.a_objInfo.a_objInfoID, 20992);
  EXPECT_EQ(sponge.a_buyPriceCents, -200);
  EXPECT_EQ(Services().GetService(4991).a_serviceUsedHours, 5);
  EXPECT_EQ(Services().GetService(4991).a_serviceUsage.front().a_brandObjInfoID, 70191);
  EXPECT_TRUE(Problems(4991).empty());
  // One is all that is wanted.
  Services().UpdateServices();
  // Once the household holds the one it wants, a second pass buys nothing and takes no cash.
  EXPECT_EQ(People().m_householdStock.m_assets.size(), 1u);
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 200);
}

// With no cash and no hours, the purchase fails first, and then the no-hours problem is recorded
// twice. Nothing is bought.
TEST_F(HomeServiceTest, ReasonsOfThePassStayWithTheCapacityCheck) {
  StartLife();
  Services().SubscribeService(4991);
  Bundle().a_pfm->m_cashAmtCents = 0;
  Services().m_services.at(4991).a_serviceUsedHours = 1000;
  Services().UpdateServices();
  EXPECT_EQ(Problems(4991), (std::vector<std::string>{"Not enough money.", kNoHours, kNoHours}));
  EXPECT_TRUE(People().m_householdStock.m_assets.empty());
}

// Service 4994 sells wares for a person, so the household pass buys nothing and uses no hours.
// BuyThroughService with a person charges 700 cents and puts ware 20995 into that person's
// stockpile.
TEST_F(HomeServiceTest, APersonsWaresAreNotBoughtWithoutAPerson) {
  StartLife();
  PFM& pfm = *Bundle().a_pfm;
  Services().SubscribeService(4994);
  const long long cash = pfm.m_cashAmtCents;
  Services().UpdateServices();
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  EXPECT_EQ(Services().GetService(4994).a_serviceUsedHours, 0);
  // For a person they are.
  const auto person = AddMember(1, 300);
  Services().BuyThroughService(person, Sheets().GetTagInfo(false, ObjInfo(4994)));
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 700);
  ASSERT_EQ(person->m_stockpile.m_assets.size(), 1u);
  EXPECT_EQ(person->m_stockpile.m_assets.rbegin()->second.a_objInfo.a_objInfoID, 20995);
}

// Hours are paid at 800 cents each. Zero hours costs nothing, and 30 hours costs 30 × 800 = 24000
// at the monthly update, which also resets the hours. Cancelling first pays 4 × 800 = 3200 and
// then removes the record, so a new subscription starts with no hours and no problems.
TEST_F(HomeServiceTest, TheMonthPaysTheHoursWorked) {
  StartLife();
  PFM& pfm = *Bundle().a_pfm;
  Services().SubscribeService(4992);
  long long cash = pfm.m_cashAmtCents;
  Services().PayServiceHours(4992);  // no hours: nothing
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  Services().m_services.at(4992).a_serviceUsedHours = 30;
  People().MonthlyHouseholdUpdate();
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 30 * 800);
  EXPECT_EQ(Services().GetService(4992).a_serviceUsedHours, 0);

  cash = pfm.m_cashAmtCents;
  Services().m_services.at(4992).a_serviceUsedHours = 4;
  Services().CancelService(4992);
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 4 * 800);
  EXPECT_EQ(Services().m_services.count(4992), 0u);
  Services().SubscribeService(4992);
  EXPECT_EQ(Services().GetService(4992).a_serviceUsedHours, 0);
  EXPECT_TRUE(Services().GetService(4992).a_serviceProblems.empty());
}

// With no service the result is (0, 0). Among subscribed services, the last one with hours left
// supplies baby care with activity 70192. Filling 4993's hours moves the choice to 4992, which
// IsBabyCareActive and IsBabyCareQueued then report.
TEST_F(HomeServiceTest, TheLastBabyCareServiceWithHoursLooksAfterTheBaby) {
  StartLife();
  EXPECT_EQ(Services().FindBabyCareService(), (std::pair<int, int>{0, 0}));
  Services().SubscribeService(4991);
  Services().SubscribeService(4992);
  Services().SubscribeService(4993);
  EXPECT_EQ(Services().FindBabyCareService(), (std::pair<int, int>{4993, 70192}));
  Services().m_services.at(4993).a_serviceUsedHours = 1000;
  EXPECT_EQ(Services().FindBabyCareService(), (std::pair<int, int>{4992, 70192}));
  const auto [active, service, activity] = People().IsBabyCareActive();
  EXPECT_TRUE(active);
  EXPECT_EQ(service, 4992);
  EXPECT_TRUE(People().IsBabyCareQueued());
}

}  // namespace

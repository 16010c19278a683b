// The staff of the household's firms: severance, hours by job, the monthly
// wages with quits and raise requests, and a firm's automatic purchase.
#include <gtest/gtest.h>

#include "business/FirmM.h"
#include "core/RandGen.h"
#include "finance/PFM.h"
#include "people/RelationM.h"
#include "tests/people/LifeFixture.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

// StartFirm registers firm 7001, whose name shows in notices. Hire appends a member to that firm's
// staff vector and returns a reference to it.
class StaffTest : public LifeTest {
 protected:
  void StartFirm() {
    StartLife();
    FirmStack firm;
    firm.a_firmID = 7001;
    firm.a_firmName = "Reed & Daughters";
    Bundle().a_firmM->m_firms[7001] = firm;
  }
  // A fish seller (base pay 1500 an hour) hired `monthsAgo` months ago.
  StaffStack& Hire(int charID, long long wage, int monthsAgo, int baseHours = 160) {
    StaffStack member;
    member.a_charID = charID;
    member.a_name = {"Sam", "Eel"};
    member.a_firmID = 7001;
    member.a_staffJobObjInfoID = 30001;
    member.a_staffWage = wage;
    // The request equals the wage, so the member starts asking for nothing more.
    member.a_staffWageRequest = wage;
    member.a_staffBaseHours = baseHours;
    // Hours start at 3 so the reset to base hours after wages can be seen.
    member.a_staffHours = 3;
    member.a_staffStartMonth = Clock().GetTotalMonth() - monthsAgo;
    auto& staff = Relations().m_staff[7001];
    staff.push_back(member);
    // A reference to the vector's last element. A later push_back into the same vector can
    // reallocate and invalidate it, so tests use it before hiring again.
    return staff.back();
  }
};

TEST_F(StaffTest, SeveranceGrowsWithTheMonthsServed) {
  StartFirm();
  const struct {
    int months;
    long long cost;
  } cases[] = {{0, 100000}, {2, 100000}, {3, 200000}, {5, 200000}, {6, 300000}, {12, 300000}};
  for (const auto& c : cases) {
    Relations().m_staff.clear();
    Hire(1, 100000, c.months);
    EXPECT_EQ(Relations().GetStaffClosingCost(7001), c.cost) << c.months;
  }
  // A new member at 50000 adds one wage, making 350000. Hours by job sum base hours: 160 + 40 =
  // 200.
  Hire(2, 50000, 0, 40);
  EXPECT_EQ(Relations().GetStaffClosingCost(7001), 350000);
  // An unknown firm costs nothing and has no hours.
  EXPECT_EQ(Relations().GetStaffClosingCost(7002), 0);
  EXPECT_EQ(Relations().GetStaffHoursByJob(7001), (std::map<int, int>{{30001, 200}}));
  EXPECT_TRUE(Relations().GetStaffHoursByJob(7002).empty());
  EXPECT_EQ(Relations().GetStaffMember(7001, 2).a_staffBaseHours, 40);
  // An unknown staff id yields a default member with charID 0.
  EXPECT_EQ(Relations().GetStaffMember(7001, 9).a_charID, 0);
  Relations().RemoveStaffMember(7001, 1);
  EXPECT_EQ(Relations().m_staff.at(7001).size(), 1u);
  // Empties the firm's vector but keeps its key, so at() below does not throw.
  Relations().RemoveFirmStaff(7001);
  EXPECT_TRUE(Relations().m_staff.at(7001).empty());
}

TEST_F(StaffTest, UnderpaidStaffQuitAfterTheirLastWage) {
  StartFirm();
  PFM& pfm = *Bundle().a_pfm;
  StaffStack& leaving = Hire(1, 100000, 2);
  // Asking one cent more than the wage is enough to quit.
  leaving.a_staffWageRequest = 100001;
  Hire(2, 80000, 2);  // wants what it gets: stays
  People().m_issues.clear();
  const long long cash = pfm.m_cashAmtCents;
  Relations().MonthlyStaffEvents();
  // Both wages, 100000 + 80000, are paid, the leaver's included.
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 180000);
  const auto& staff = Relations().m_staff.at(7001);
  ASSERT_EQ(staff.size(), 1u);
  EXPECT_EQ(staff.front().a_charID, 2);
  // The stayer's hours go from 3 back to its base of 160.
  EXPECT_EQ(staff.front().a_staffHours, 160);  // the month's hours start again
  ASSERT_EQ(People().m_issues.size(), 1u);
  const IssueStack& notice = People().m_issues.back();
  EXPECT_EQ(notice.a_issueDescription, "Sam Eel quit as Fish seller at Reed & Daughters: the pay was too low.");
  EXPECT_EQ(notice.a_issueImage, "UIIconResign");
  EXPECT_EQ(notice.a_issueTooltip, "Click to open");
  EXPECT_EQ(notice.a_issueType, 4);
  EXPECT_EQ(notice.a_issueFirmID, 7001);
  EXPECT_EQ(notice.a_issuePropertyID, 1);
}

TEST_F(StaffTest, NewStaffNeitherQuitByChanceNorAskForMore) {
  StartFirm();
  RandUnit& people = Bundle().a_randGen->GetStream(kRandPeople);
  Hire(1, 10000, 6);  // badly paid, but only six months in
  const int calls = people.calls;
  for (int n = 0; n < 50; ++n) Relations().MonthlyStaffEvents();
  // Fifty months make no draw from the people stream, so a member six months in is never tested
  // for a random quit or a raise.
  EXPECT_EQ(people.calls, calls);
  EXPECT_EQ(Relations().m_staff.at(7001).size(), 1u);
  // A firm without staff still books its (empty) wages.
  Relations().m_staff[7002];
  Relations().MonthlyStaffEvents();
}

TEST_F(StaffTest, BadlyPaidStaffAskForAboutAQuarterMore) {
  StartFirm();
  // 100000 a month for 160 hours is 625 an hour against a base of 1500.
  std::vector<long long> requests;
  int quits = 0;
  // Hires afresh each round and stops at twenty raise requests, or after 600 tries.
  for (int n = 0; n < 600 && requests.size() < 20; ++n) {
    Relations().m_staff.clear();
    Hire(1, 100000, 7);
    Relations().MonthlyStaffEvents();
    const auto& staff = Relations().m_staff.at(7001);
    if (staff.empty()) {
      ++quits;
      continue;
    }
    // Only requests above the wage count as raise requests.
    if (staff.front().a_staffWageRequest > 100000) requests.push_back(staff.front().a_staffWageRequest);
  }
  ASSERT_EQ(requests.size(), 20u);
  for (long long request : requests) {
    // Each request must lie 4000 to 44000 above the wage, that is 24000 ± 20000.
    EXPECT_GT(request, 100000 + 24000 - 5 * 4000);
    EXPECT_LT(request, 100000 + 24000 + 5 * 4000);
  }
  EXPECT_LT(quits, 30);
  EXPECT_NE(NoticesWith("Sam Eel, Fish seller at Reed & Daughters, asks for more pay."), 0u);
  bool popup = false;
  for (const auto& [id, shown] : Bundle().a_ui->GetPopups()) {
    // Staff member 1's request.
    popup = popup || (shown->IsUIParentVisible() && shown->m_popupID.rfind("CreateStaffWageRequestPopup1 ", 0) == 0);
  }
  EXPECT_TRUE(popup);
}

TEST_F(StaffTest, StaffWithoutContractedHoursNeverAskForMore) {
  StartFirm();
  for (int n = 0; n < 200; ++n) {
    Relations().m_staff.clear();
    // A base of 0 contracted hours; the request stays at the wage of 100.
    Hire(1, 100, 9, 0);
    Relations().MonthlyStaffEvents();
    const auto& staff = Relations().m_staff.at(7001);
    if (!staff.empty()) {
      EXPECT_EQ(staff.front().a_staffWageRequest, 100);
    }
  }
}

TEST_F(StaffTest, AFirmRestocksByWhatItLastUsed) {
  StartFirm();
  PFM& pfm = *Bundle().a_pfm;
  Hire(1, 100000, 2);
  FirmStack& firm = Bundle().a_firmM->m_firms.at(7001);
  firm.m_inventoryUsageSinceLastSupply[20103] = 20;  // tea: 5 at a time, 450 each
  const long long cash = pfm.m_cashAmtCents;
  // No staff member holds job 30002, so nothing is bought and cash is unchanged.
  Relations().FirmAutoPurchase(firm, 30002, 20103);  // nobody in that job buys
  EXPECT_EQ(pfm.m_cashAmtCents, cash);
  Relations().FirmAutoPurchase(firm, 30001, 20103);
  // Usage 20 buys 24 units at 450 each, and the asset records that total as its buy price.
  EXPECT_EQ(pfm.m_cashAmtCents, cash - 24 * 450);
  ASSERT_EQ(firm.m_stock.m_inventory.size(), 1u);
  const AssetStack& bought = firm.m_stock.m_inventory.begin()->second;
  EXPECT_EQ(bought.a_assetAmt, 24);
  EXPECT_EQ(bought.a_buyPriceCents, 24 * 450);
  firm.m_inventoryUsageSinceLastSupply[20103] = 3;  // less than the usual amount: the usual amount
  Relations().FirmAutoPurchase(firm, 30001, 20103);
  // Usage 3 adds 5 units, from 24 to 29, the usual amount.
  EXPECT_EQ(firm.m_stock.m_inventory.begin()->second.a_assetAmt, 29);

  pfm.m_cashAmtCents = 100;
  Relations().FirmAutoPurchase(firm, 30001, 20103);
  // 100 cents cannot pay for the batch: cash is unchanged and a note is posted.
  EXPECT_EQ(pfm.m_cashAmtCents, 100);
  EXPECT_TRUE(HasNote("Reed & Daughters restocking: Not enough money."));
}

}  // namespace

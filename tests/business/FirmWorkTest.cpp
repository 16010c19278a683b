// A firm's work in detail, on a test workshop whose numbers are round: bought-in
// hours, inputs and asset wear, furnishing and fit-out, automatic supply and
// replacement, opening, the closed firm's month, branding costs and the
// activities a business no longer offers.
#include <gtest/gtest.h>

#include "finance/EconomyM.h"
#include "tests/business/FirmFixture.h"
#include "world/Counter.h"

namespace {

using firm_test::FirmGameTest;

// These ids must match the records that SetUp writes. kKilnTag is the assetTag that the turner
// needs once and the double job needs twice.
constexpr int kWorkshop = 32991;
constexpr int kTurner = 30991;     // needs a kiln and 2 test logs an output hour
constexpr int kSweeper = 30992;    // needs nothing
constexpr int kDoubleKiln = 30993; // needs the kiln tag twice
constexpr int kLog = 20981;        // defaultAmt 10, 10 cents
constexpr int kShelf = 20982;      // storage, decays in 9100 hours
constexpr int kKilnTag = 4511;

class FirmWorkTest : public FirmGameTest {
 protected:
  // The base fixture sets up first; the test data files are then written before any test calls
  // StartFirms.
  void SetUp() override {
    FirmGameTest::SetUp();
    // The turner pays 1000 and needs the kiln tag plus 2 logs. The sweeper has no business block,
    // so it needs no asset or input. The double job lists tag 4511 twice.
    WriteTextFile("data/jobs/testJobs.xml", R"(<jobs>
  <job><id>30991</id><stats active="1"/><desc name="Test turner"/><employment money="1000"/>
    <business><assetTag id="4511"/><input id="20981" amt="2"/></business></job>
  <job><id>30992</id><stats active="1"/><desc name="Test sweeper"/><employment money="500"/></job>
  <job><id>30993</id><stats active="1"/><desc name="Test double"/><employment money="500"/>
    <business><assetTag id="4511"/><assetTag id="4511"/></business></job>
</jobs>)");
    // The log costs 10 cents with a defaultAmt of 10. The shelf costs 5000, decays over 9100 hours
    // and supplies power 1 of tag 4518.
    WriteTextFile("data/wares/testFirmWares.xml", R"(<wares>
  <ware><id>20981</id><stats active="1"/><desc name="Test log"/>
    <shop money="-10" finType="2117" type="household" defaultAmt="10"/></ware>
  <ware><id>20982</id><stats active="1" decayHours="9100"/><desc name="Test shelf"/>
    <shop money="-5000" finType="2117" type="household" defaultAmt="1"/><tags><power id="4518" amt="1"/></tags></ware>
</wares>)");
    // The workshop gives its jobs 100, 960 and 10 default hours, needs furnishing tag 4518, earns
    // income only from the turner, and offers only the 4531 advert. The load test relies on that
    // last point to drop 4532.
    WriteTextFile("data/business/testBusiness.xml", R"(<businesses>
  <business><id>32991</id><stats active="1"/><desc name="Test workshop"/>
    <work><jobDefault id="30991" amt="100"/><jobDefault id="30992" amt="960"/><jobDefault id="30993" amt="10"/></work>
    <tags><furnish id="4518"/><reqPropertyType id="4701"/></tags>
    <jobExtras><incomeGen id="30991" amt="1000" prob="1"/></jobExtras>
    <brand><advert id="4531"/></brand>
  </business>
</businesses>)");
    // The workshop is added next to business 32001 in the city data.
    EditDataFile("data/cities/cities.xml", "<business id=\"32001\"/>",
                 "<business id=\"32001\"/><business id=\"32991\"/>");
  }

  // The test workshop with its main job, in an owned shed, without assets.
  FirmStack& FoundWorkshop(int mainJob = kTurner) {
    // The shed is added as owned at price 0, so founding a workshop costs no cash, and the firm is
    // then created on it.
    HouseStack shed;
    shed.a_propertyID = Finance().GetNextValidFinID();
    shed.a_objInfo = ObjInfo(57201);
    Bundle().a_restateM->AddOwnedRestate(shed, 0);
    FirmStack prepared;
    prepared.a_businessObjInfoID = kWorkshop;
    prepared.a_houseStackID = shed.a_propertyID;
    prepared.m_defaultJob = mainJob;
    FirmStack& firm = Firms().CreateFirm(prepared);
    firm.PruneJobs();
    return firm;
  }
  // Refreshing after the add is what updates the fit-out and furnishing figures that the tests
  // read straight afterwards. The returned property id is the asset's key in m_stock.m_assets.
  int AddAsset(FirmStack& firm, int ware) {
    AssetStack asset;
    asset.a_objInfo = ObjInfo(ware);
    asset.a_propertyID = Finance().GetNextValidFinID();
    Firms().AddAssetToFirm(firm.a_firmID, asset);
    Firms().RefreshFirmAssets(firm.a_firmID);
    return asset.a_propertyID;
  }
  // Stock of a ware the firm already holds merges into the first entry, as the next test shows.
  void Stock(FirmStack& firm, int ware, int units) {
    AssetStack store;
    store.a_objInfo = ObjInfo(ware);
    store.a_propertyID = Finance().GetNextValidFinID();
    store.a_assetAmt = units;
    Firms().AddInventoryToFirm(firm.a_firmID, store);
  }
  // The member goes straight into the staff list with equal base and current hours. A fresh fin id
  // serves as the char id.
  StaffStack& Hire(FirmStack& firm, int job, int hours) {
    StaffStack member;
    member.a_charID = Finance().GetNextValidFinID();
    member.a_firmID = firm.a_firmID;
    member.a_staffJobObjInfoID = job;
    member.a_staffBaseHours = hours;
    member.a_staffHours = hours;
    auto& staff = Relations().m_staff[firm.a_firmID];
    staff.push_back(member);
    return staff.back();
  }
};

TEST_F(FirmWorkTest, BoughtStockJoinsTheWaresEntryWhichKeepsItsPrice) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  AssetStack first;
  first.a_objInfo = ObjInfo(kLog);
  first.a_propertyID = Finance().GetNextValidFinID();
  first.a_assetAmt = 4;
  first.a_buyPriceCents = -400;
  // The amount is negative here, a price in cents paid out, as in the ware records.
  Firms().AddInventoryToFirm(firm.a_firmID, first);
  AssetStack second = first;
  second.a_propertyID = Finance().GetNextValidFinID();
  second.a_assetAmt = 6;
  second.a_buyPriceCents = -900;
  Firms().AddInventoryToFirm(firm.a_firmID, second);
  // The second purchase adds 6 to the 4 already held under the first entry's key, but the entry
  // keeps that first price of −400.
  ASSERT_EQ(firm.m_stock.m_inventory.size(), 1u);
  const AssetStack& held = firm.m_stock.m_inventory.at(first.a_propertyID);
  EXPECT_EQ(held.a_assetAmt, 10);
  EXPECT_EQ(held.a_buyPriceCents, -400);
}

TEST_F(FirmWorkTest, AnOutsourcedJobIsBoughtInOnlyWhileItsStaffHaveTenHoursOrFewer) {
  StartFirms();
  const struct {
    int staffHours;
    bool bought;
  } cases[] = {{0, true}, {10, true}, {11, false}};
  for (const auto& c : cases) {
    FirmStack& firm = FoundWorkshop(kSweeper);
    const int job = firm.GetJobByInfoID(kSweeper).a_jobID;
    firm.AddJobHoursAllowed(kSweeper, 5);
    Firms().SetJobOutsourced(firm.a_firmID, job, 1);
    Hire(firm, kSweeper, c.staffHours);
    // The hour is chosen so that (uniCount + firm id) % 24 == 1, and the +24 keeps it positive.
    // For id 41: 1 − 17 + 24 = 8, and (8 + 41) % 24 = 1.
    Clock().uniCount = 1 - firm.a_firmID % 24 + 24;  // no automatic purchase in this hour
    firm.Hour();
    // Buying in one outsourced hour books a pending expense and one worked hour. 10 staff hours
    // still buy; 11 do not.
    EXPECT_EQ(firm.m_pendingExpense.count(kMoneyTypeOutsourced), c.bought ? 1u : 0u) << c.staffHours;
    EXPECT_EQ(firm.GetJob(job).a_jobHoursWorked, c.bought ? 1 : 0) << c.staffHours;
  }
}

TEST_F(FirmWorkTest, NoOutputHoursAddNoWorkAndNoSalesButCountForTheFitOut) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  const int job = firm.GetJobByInfoID(kTurner).a_jobID;
  firm.AddJobHoursAllowed(kTurner, 10);
  // Zero output hours still count one fit-out hour, but add no worked hours and no income.
  firm.GenerateJobs(job, 0);
  EXPECT_EQ(firm.GetJob(job).a_jobHoursWorked, 0);
  EXPECT_EQ(firm.a_accumulatedFitoutHours, 1);
  EXPECT_TRUE(firm.m_pendingIncome.empty());
  firm.GenerateJobs(job, 2);
  EXPECT_EQ(firm.GetJob(job).a_jobHoursWorked, 2);
  EXPECT_GT(firm.m_pendingIncome[kMoneyTypeBusinessSales], 0);
  // The sweeper's hours earn nothing: no income entry, so nothing is drawn.
  firm.m_pendingIncome.clear();
  firm.AddJobHoursAllowed(kSweeper, 10);
  // The sweeper has no incomeGen entry, so its output hours book no sales.
  firm.GenerateJobs(firm.GetJobByInfoID(kSweeper).a_jobID, 2);
  EXPECT_TRUE(firm.m_pendingIncome.empty());
}

TEST_F(FirmWorkTest, InputsAreTakenByOutputHoursAndAShortStoreEmpties) {
  StartFirms();
  const struct {
    int held;
    int outputHours;
    int left;
  } cases[] = {{10, 2, 6}, {3, 2, 0}, {10, 0, 10}};
  for (const auto& c : cases) {
    FirmStack& firm = FoundWorkshop();
    Stock(firm, kLog, c.held);
    firm.UseJobInputs(firm.GetJobByInfoID(kTurner).a_jobID, c.outputHours);
    EXPECT_EQ(firm.m_stock.GetInventoryAmount(kLog), c.left) << c.held << " " << c.outputHours;
  }
  FirmStack& firm = FoundWorkshop();
  std::vector<std::string> problems;
  Stock(firm, kLog, 1);
  // With 1 log held against the 2 the turner needs, exactly one problem is reported, and its text
  // starts with "1x ".
  firm.GetJobInputs(Sheets().GetJobInfo(false, ObjInfo(kTurner)), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().rfind("1x ", 0), 0u) << problems.front();
}

TEST_F(FirmWorkTest, AJobWearsOnlyTheAssetsThatCarryItsTags) {
  StartFirms();
  FirmStack& bare = FoundWorkshop();
  // The bare workshop has no asset with the kiln tag, so nothing is worn and no usage is booked.
  bare.UseJobAssets(bare.GetJobByInfoID(kTurner).a_jobID);
  EXPECT_TRUE(bare.m_stock.m_usage.empty());

  FirmStack& firm = FoundWorkshop();
  const int kiln = AddAsset(firm, 20401);  // usageHours 8000, peat 0.8 an hour of use
  // One call counts as one hour of use: the condition falls by 1/8000 and the kiln's usage is
  // booked under 6103.
  firm.UseJobAssets(firm.GetJobByInfoID(kTurner).a_jobID);
  EXPECT_FLOAT_EQ(firm.m_stock.m_assets.at(kiln).a_condition, 1.0f - 1.0f / 8000.0f);
  EXPECT_FLOAT_EQ(firm.m_stock.m_usage.at(6103), 0.8f);
}

TEST_F(FirmWorkTest, FurnishingAndFitOutFollowTheTagsTheAssetsSupply) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  firm.AddJobHoursAllowed(kSweeper, 0);
  // The turner's efficiency without its kiln sits at the 0.1 floor, and the fit-out is 0 with no
  // storage at all.
  firm.UpdateFurnishing();
  EXPECT_FLOAT_EQ(firm.m_jobFurnishEfficiency.at(kSweeper), 1.0f);  // needs nothing
  EXPECT_FLOAT_EQ(firm.m_jobFurnishEfficiency.at(kTurner), 0.1f);   // no kiln: the floor
  EXPECT_FLOAT_EQ(firm.a_firmFitoutEfficiency, 0.0f);              // no storage at all
  EXPECT_EQ(Firms().GetFurnishingRatios(firm.a_firmID).at(4518), 0.0f);
  const int shelf = AddAsset(firm, kShelf);
  AddAsset(firm, 20402);  // a smoke box: power 1 of the kiln tag
  // Needs of under two count as one: one shelf and one smoke box are enough.
  EXPECT_FLOAT_EQ(firm.a_firmFitoutEfficiency, 1.0f);
  EXPECT_FLOAT_EQ(firm.m_jobFurnishEfficiency.at(kTurner), 1.0f);
  // The shelf decays 1/9100 an hour: 0.01 in a 91-hour upkeep without work.
  firm.WearFurnishing(91.0f, 0.0f);
  EXPECT_NEAR(firm.m_stock.m_assets.at(shelf).a_condition, 0.99f, 1e-6);
}

TEST_F(FirmWorkTest, TwoNeedsOfOneTagAreBothMetByTheFirstAssetThatWorks) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  const int broken = AddAsset(firm, 20402);
  const int kiln = AddAsset(firm, 20401);
  // The smoke box is added first but has no condition left. Both needs of the double job are
  // therefore served by the kiln, and no problem is reported.
  firm.m_stock.m_assets.at(broken).a_condition = 0.0f;
  std::list<ActionProblem> problems;
  const std::vector<AssetStack> serving =
      Firms().CheckJobAssets(firm.a_firmID, Sheets().GetJobInfo(false, ObjInfo(kDoubleKiln)), problems);
  ASSERT_EQ(serving.size(), 2u);
  EXPECT_EQ(serving[0].a_propertyID, kiln);
  EXPECT_EQ(serving[1].a_propertyID, kiln);
  EXPECT_TRUE(problems.empty());
}

TEST_F(FirmWorkTest, TheSupplyHoursComeFromAMainJobMemberWithMoreThanTwenty) {
  StartFirms();
  const struct {
    int hours;
    bool taken;
    int left;
  } cases[] = {{20, false, 20}, {21, true, 1}, {160, true, 140}};
  for (const auto& c : cases) {
    FirmStack& firm = FoundWorkshop();
    firm.a_firmAutoInventoryEnabled = true;
    Hire(firm, kSweeper, 100);  // not the main job
    Hire(firm, kTurner, c.hours);
    // A turner with more than 20 hours gives up 20: 21 leaves 1, 160 leaves 140, and 20 is not
    // touched. The sweeper, who is not on the main job, keeps 100.
    firm.TakeAutoSupplyHours();
    EXPECT_EQ(firm.m_isAutoSupplyHoursTaken, c.taken) << c.hours;
    EXPECT_EQ(Relations().m_staff[firm.a_firmID].back().a_staffHours, c.left) << c.hours;
    EXPECT_EQ(Relations().m_staff[firm.a_firmID].front().a_staffHours, 100);
  }
}

TEST_F(FirmWorkTest, AutomaticRestockingBuysWhatRunsLowOrWasUsedUp) {
  StartFirms();
  const struct {
    int held;
    int used;
    bool bought;
  } cases[] = {{19, 0, true}, {20, 0, false}, {20, 30, true}, {30, 30, false}};
  for (const auto& c : cases) {
    FirmStack& firm = FoundWorkshop();
    firm.a_firmAutoInventoryEnabled = true;
    firm.m_isAutoSupplyHoursTaken = true;
    Hire(firm, kTurner, 100);
    Stock(firm, kLog, c.held);
    if (c.used > 0) firm.m_inventoryUsageSinceLastSupply[kLog] = c.used;
    firm.AutoPurchaseInventory();
    EXPECT_EQ(firm.m_stock.GetInventoryAmount(kLog) > c.held, c.bought) << c.held << " " << c.used;
    EXPECT_TRUE(firm.m_inventoryUsageSinceLastSupply.empty());
  }
}

TEST_F(FirmWorkTest, AWornOutAssetIsReplacedOnlyWithAutomaticAssetsAndTheSupplyHours) {
  StartFirms();
  const struct {
    bool autoAssets;
    bool hoursTaken;
    bool replaced;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    FirmStack& firm = FoundWorkshop();
    firm.a_firmAutoAssetEnabled = c.autoAssets;
    firm.m_isAutoSupplyHoursTaken = c.hoursTaken;
    const long long cash = Finance().m_cashAmtCents;
    // Replacement needs both automatic assets and the taken supply hours. When it happens it pays
    // the shelf's 5000 from the household cash.
    firm.ReplaceExpiredAssets(kShelf);
    EXPECT_EQ(firm.m_stock.GetAssetsOfType(kShelf).size(), c.replaced ? 1u : 0u);
    EXPECT_EQ(Finance().m_cashAmtCents, c.replaced ? cash - 5000 : cash);
  }
  FirmStack& firm = FoundWorkshop();
  // An id the firm does not hold sells nothing and leaves the assets empty.
  firm.SellAsset(123456);  // no such asset: nothing but a refresh
  EXPECT_TRUE(firm.m_stock.m_assets.empty());
}

TEST_F(FirmWorkTest, OpeningInTheMonthGivesTheMainJobItsRemainingShareOnce) {
  StartFirms();
  FirmStack& firm = FoundWorkshop(kSweeper);  // 960 hours a month
  firm.m_brandAwareness = 1.0f;               // every drawn hour comes
  Clock().hours = 364;
  firm.SetOpenState(1);
  // The test only bounds the share: more than a quarter of the 960 hours and less than twice them.
  const int half = firm.GetJobByInfoID(kSweeper).a_jobHoursAllowed;
  EXPECT_GT(half, 960 / 2 / 2);
  EXPECT_LT(half, 960 * 2);
  firm.SetOpenState(0);
  // Reopening in the same month adds no hours, and closing has taken back the hours given before.
  firm.SetOpenState(1);
  EXPECT_EQ(firm.GetJobByInfoID(kSweeper).a_jobHoursAllowed, 0);  // closing kept no hours
  EXPECT_EQ(firm.a_lastOpenMonth, Clock().GetTotalMonth());
}

TEST_F(FirmWorkTest, AClosedFirmsMonthEndKeepsItsHoursAndStillPaysItsUsage) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  firm.AddJobHoursAllowed(kTurner, 50);
  firm.a_openState = 0;
  // Usage booked while closed is paid at the month's end and then cleared. The hours stay at 50,
  // and no reputation entry from another source than 4091 is made.
  firm.m_stock.m_usage[6103] = 4.0f;
  const long long cash = Finance().m_cashAmtCents;
  firm.EndOfMonth();
  EXPECT_EQ(firm.GetJobByInfoID(kTurner).a_jobHoursAllowed, 50);
  EXPECT_LT(Finance().m_cashAmtCents, cash);
  EXPECT_TRUE(firm.m_stock.m_usage.empty());
  const bool marked = std::any_of(firm.m_reputationHistory.begin(), firm.m_reputationHistory.end(),
                                  [](const BrandHist& entry) { return entry.a_brandObjInfoID != 4091; });
  EXPECT_FALSE(marked);
}

TEST_F(FirmWorkTest, BrandingCostsScaleWithTheMainJobsHours) {
  StartFirms();
  FirmStack& firm = FoundWorkshop(kSweeper);
  const XMLInfo business = Sheets().GetBusinessInfo(false, ObjInfo(kWorkshop));
  // The scale is the main job's share of the hours, 960 of 1920, which gives 0.5.
  EXPECT_FLOAT_EQ(Firms().GetBusinessJobScale(business, kSweeper), 0.5f);  // 960 of 1920 hours
  const long long full = Bundle().a_economyM->GetInflatedValue(Sheets().GetTagInfo(false, ObjInfo(4531)), "branding",
                                                               "money");
  // The full inflated branding value is halved, and the cast truncates any fraction of a cent. An
  // unknown firm costs 0.
  EXPECT_EQ(Firms().GetBrandingCost(firm.a_firmID, 4531), static_cast<long long>(full * 0.5));
  EXPECT_EQ(Firms().GetBrandingCost(999, 4531), 0);
  // A period of handbills is an expense even when it wins nothing.
  firm.m_activities.push_back(ObjInfo(4531));
  // Handbills are charged for each of the 91 hours, as a negative pending expense under 2531.
  firm.ApplyActivities(91.0f);
  EXPECT_EQ(firm.m_pendingExpense.at(2531), -Firms().GetBrandingCost(firm.a_firmID, 4531) * 91);
}

TEST_F(FirmWorkTest, ALoadDropsTheActivitiesTheBusinessNoLongerOffers) {
  StartFirms();
  FirmStack& firm = FoundWorkshop();
  Firms().SetFirmActivity(firm.a_firmID, 4531, 1);
  Firms().SetFirmActivity(firm.a_firmID, 4532, 1);  // the smokery's fair stall
  // On load, 4532 is dropped because the workshop's brand block lists only 4531.
  Firms().InitFirmsOnLoadFromVersion(1.0f);
  EXPECT_TRUE(Firms().FirmHasActivity(firm.a_firmID, 4531));
  EXPECT_FALSE(Firms().FirmHasActivity(firm.a_firmID, 4532));
}

TEST_F(FirmWorkTest, AFirmWithoutPremisesIsMarkedButDoesNoWork) {
  StartFirms();
  FirmStack& firm = FoundWorkshop(kSweeper);
  const int shed = firm.a_houseStackID;
  firm.a_houseStackID = 0;
  firm.AddJobHoursAllowed(kSweeper, 10);
  StaffStack& member = Hire(firm, kSweeper, 50);
  // Without premises the job is still marked doable, but no staff hours are spent. Once the shed
  // is restored, one round of work takes one hour: 50 becomes 49.
  Firms().Worked();
  EXPECT_EQ(member.a_staffHours, 50);
  EXPECT_TRUE(firm.GetJobByInfoID(kSweeper).a_jobDoable != 0);
  firm.a_houseStackID = shed;
  Firms().Worked();
  EXPECT_EQ(member.a_staffHours, 49);
}

}  // namespace

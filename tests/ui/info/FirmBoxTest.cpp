// The business-type box with its start-up estimate, the firm-sale box, the
// firm-job box (what a job uses, brings and earns) and the base-job hours.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "business/JobStack.h"
#include "core/SmallFunctions.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "tests/ui/info/BoxesFixture.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

constexpr int kFirmBoxFirm = 8802;
constexpr int kEelSmokery = 32001;      // a shipped business with every list
constexpr int kFiveCentsAdvert = 4532;  // a branding activity that moves sales by 5 %

class FirmBoxTest : public BoxesTest {
 protected:
  FirmStack Firm(int business) {
    FirmStack firm;
    firm.a_firmID = kFirmBoxFirm;
    firm.a_businessObjInfoID = business;
    firm.m_infoGen = Bundle();
    Bundle().a_firmM->m_firms[kFirmBoxFirm] = firm;
    return firm;
  }
  std::string Estimate(long long cents) {
    return T("firmEstimatedStartup") + "\n\n" + Line("estimateTitle", Money(cents)) + "\n\n" +
           T("firmEstimatedStartup2");
  }
};

TEST_F(FirmBoxTest, TheStartupEstimateIsHalfAgainTheAssetsAndSixMonthsOfWages) {
  // A bench at -500 and 16 hours of a job paying 100: -500 - 6 x 16 x 100 = -10100.
  ASSERT_EQ(Bundle().a_jobM->GetJobBasePay(kTrainedJob), 100);
  const XMLInfo business = Record(kStartupBusiness);
  EXPECT_EQ(Builder().GetStartupEstimate(business, nullptr), 15150);
  // A licence of one cent more: half again 10,101 is 15,151.5, cut to 15,151.
  EXPECT_EQ(Builder().GetStartupEstimate(Record(kLicencedBusiness), nullptr), 15151);
  const InfoIcons icons = Builder().GetBusinessTypeIcons(business, true);
  EXPECT_EQ(IconNames(icons), (Names{"UIIconJob", "UIIconFirmAsset", "UIIconRevenue"}));
  EXPECT_EQ(TipOf(icons, "UIIconRevenue"), Estimate(15150));
  EXPECT_EQ(TipOf(icons, "UIIconJob"),
            T("firmHasJobs") + "\n\n[" + T("firmPossibleJobs") + "]\n" + PadTextToWidth(" Trained job", "") + "\n");
  // Without the estimate asked for, no estimate.
  EXPECT_EQ(IconNames(Builder().GetBusinessTypeIcons(business, false)), (Names{"UIIconJob", "UIIconFirmAsset"}));
  // The debug display breaks it down, one line a cost.
  m_options.a_isDebug = true;
  EXPECT_EQ(TipOf(Builder().GetBusinessTypeIcons(business, true), "UIIconRevenue"),
            Estimate(15150) + "\n\n" + PadTextToWidth("Test bench", Money(-500)) + "\n" +
                PadTextToWidth("Trained job", Money(-9600)) + "\n");
  m_options.a_isDebug = false;
  // Past single precision's seven digits every cent counts: 17 x 6 x 1,234,567
  // = 125,925,834, and half again 188,888,751.
  EXPECT_EQ(Builder().GetStartupEstimate(Record(kWellPaidBusiness), nullptr), 188888751);
  // A kind of business with nothing to tell shows nothing.
  EXPECT_TRUE(Builder().GetBusinessTypeIcons(Record(kBareBusiness), true).empty());
}

TEST_F(FirmBoxTest, FenholtsBusinessesShowEveryRowEachJobOnce) {
  const InfoIcons icons = Builder().GetBusinessTypeIcons(Record(kEelSmokery), true);
  EXPECT_EQ(IconNames(icons), (Names{"UIIconJob", "UIIconFirmAsset", "UIIconFirmInventory", "UIIconRevenue",
                                     "UIIconAbility", "UIIndustryType"}));
  const std::string jobs = TipOf(icons, "UIIconJob");
  std::set<std::string> lines;
  for (std::size_t at = 0, end; (end = jobs.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_TRUE(lines.insert(jobs.substr(at, end - at)).second) << jobs;
  }
  // The smokery's licences and first fuel are in its estimate, with the rest.
  const float offset = Record(kEelSmokery).GetStat("startupCostOffset");
  ASSERT_GT(offset, 0.0f);
  EXPECT_GT(Builder().GetStartupEstimate(Record(kEelSmokery), nullptr), static_cast<long long>(offset * 1.5f));
}

TEST_F(FirmBoxTest, AFirmForSaleShowsItsOfferAndItsValueCutToTwoDigits) {
  FirmStack firm = Firm(kIncomeBusiness);
  EXPECT_EQ(IconNames(Builder().GetFirmForSaleIcons(firm)), (Names{"UIIconIncome"}));
  firm.a_firmSaleState = 1;
  EXPECT_EQ(TipOf(Builder().GetFirmForSaleIcons(firm), "UIIconRealEstateForSale"), T("firmForSaleTip"));
  firm.a_firmOfferBuyPrice = 420000;
  EXPECT_EQ(TipOf(Builder().GetFirmForSaleIcons(firm), "UIIconRealEstateForSale"),
            T("firmForSaleOfferTip") + "\n\n" + Line("salePrice", Money(420000)));
  // Owned premises of 12,345,000 are worth 12,000,000 and count in the firm's value.
  HouseStack premises;
  premises.a_objInfo = ObjInfo(kCottage);
  premises.a_propertyID = 5151;
  premises.a_houseFloorspace = 50.0f;
  Bundle().a_restateM->AddOwnedRestate(premises, 1000);
  firm.a_houseStackID = 5151;
  const long long value = firm.GetFirmValue(true);
  ASSERT_GE(value, 12345000);
  const auto abbreviated = [&](long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, true); };
  EXPECT_EQ(TipOf(Builder().GetFirmForSaleIcons(firm), "UIIconIncome"),
            T("firmSaleEstimateTip") + "\n\n" +
                Line("firmEstimatedValue",
                     abbreviated(static_cast<long long>(TruncateToSignificantDigits(2, static_cast<double>(value))))) +
                "\n" + Line("realEstateTitle", abbreviated(12000000)));
}

TEST_F(FirmBoxTest, AJobsIncomeIsItsSalesAtTheFirmsReputationWithTheirVolatility) {
  Sheets().CacheObjInfoList(kIncomeBusiness, "jobExtras", "incomeGen");
  FirmStack firm = Firm(kIncomeBusiness);  // reputation 0.25: a factor of 0.8
  JobStack job = MakeJobStack(1, kTrainedJob, 0);
  const InfoIcons icons = Builder().GetJobIcons(firm, job);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconIncome"}));
  // 2000 at 0.8 is 1600 (never 1599), listed at half: 800 an hour.
  ObjInfo sold(kTrainedJob);
  sold.a_amount = 1600;
  sold.a_probability = 0.5f;
  const std::string sales =
      Sheets().MoneyListText({sold}, Bundle().a_gameData->a_denomination, 1.0f,
                             Bundle().a_cityCatalogue->GetCurrencyCountry(), T("hourlyIncomeApprox"), " ");
  EXPECT_EQ(TipOf(icons, "UIIconIncome"), T("jobGenerateIncomeTraffic") + "\n\n" + sales +
                                              PadTextToWidth("  " + T("reputationTitle"), "@RED@----@@") + "\n\n" +
                                              PadTextToWidth(" " + T("volatility"), "+") + "\n");
  // Brand activities that sell 5 % more: one blue sign and more sales, 1,600
  // times 1.05 in single precision lying just below 1,680 and cut.
  firm.m_activities = {ObjInfo(kFiveCentsAdvert)};
  const std::string promoted = TipOf(Builder().GetJobIcons(firm, job), "UIIconIncome");
  EXPECT_TRUE(Has(promoted, PadTextToWidth("  " + T("firmBrandActivities"), "@BLUE@+@@"))) << promoted;
  sold.a_amount = 1679;
  EXPECT_TRUE(Has(promoted,
                  Sheets().MoneyListText({sold}, Bundle().a_gameData->a_denomination, 1.0f,
                                         Bundle().a_cityCatalogue->GetCurrencyCountry(), T("hourlyIncomeApprox"), " ")))
      << promoted;
}

TEST_F(FirmBoxTest, AJobsSalesAreSingleProductsCutToTheCent) {
  Sheets().CacheObjInfoList(kIncomeBusiness, "jobExtras", "incomeGen");
  Firm(kIncomeBusiness);
  Bundle().a_firmM->m_firms[kFirmBoxFirm].m_brandReputation = 0.5f;  // a factor of 0.9, a hair below in floats
  const FirmStack firm = Bundle().a_firmM->m_firms[kFirmBoxFirm];
  ObjInfo sold(kTrainedJob);
  sold.a_amount = 1800;  // 2000 x 0.9f is 1,800 in single precision, though in double it lies below
  sold.a_probability = 0.5f;
  const std::string tip = TipOf(Builder().GetJobIcons(firm, MakeJobStack(1, kTrainedJob, 0)), "UIIconIncome");
  EXPECT_TRUE(
      Has(tip, Sheets().MoneyListText({sold}, Bundle().a_gameData->a_denomination, 1.0f,
                                      Bundle().a_cityCatalogue->GetCurrencyCountry(), T("hourlyIncomeApprox"), " ")))
      << tip;
}

TEST_F(FirmBoxTest, AnOutsourcedJobShowsItsPriceAndAJobWithNothingShowsNothing) {
  const FirmStack firm = Firm(kBareBusiness);
  JobStack job = MakeJobStack(1, kHelperJob, 0);
  EXPECT_TRUE(Builder().GetJobIcons(firm, job).empty());
  job.a_jobOutsourced = 1;
  EXPECT_EQ(TipOf(Builder().GetJobIcons(firm, job), "UIIconOutsource"),
            T("firmJobOutsourced") + "\n\n" + Line("hourlyPrice", Money(120)));  // three times 40
}

TEST_F(FirmBoxTest, BaseJobHoursAndTheSecondaryJobsTheyBring) {
  const ObjInfo business(kBareBusiness);
  const XMLInfo job = Record(kBringsJobs);
  const std::string helper = PadTextToWidth(" Helper job", Sheets().FormatDuration(80, false)) + "\n";
  const InfoIcons icons = Builder().GetBaseJobHoursIcons(business, job, 160);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconWorkFullTime", "UIIconSecondaryJobs"}));
  EXPECT_EQ(icons[0].a_tip, Line("firmBaseJobHoursApprox", Sheets().FormatDuration(160, false)));
  EXPECT_EQ(icons[1].a_tip, T("jobGenerateJobs") + "\n\n[" + T("firmSecondaryJobApprox") + "]\n" + helper);
  // No hours: no hours row, the secondary jobs at none; below 0: no main job.
  EXPECT_EQ(IconNames(Builder().GetBaseJobHoursIcons(business, job, 0)), (Names{"UIIconSecondaryJobs"}));
  const InfoIcons none = Builder().GetBaseJobHoursIcons(business, job, -1);
  ASSERT_EQ(IconNames(none), (Names{"UIIconWorkFullTime", "UIIconSecondaryJobs"}));
  EXPECT_EQ(none[0].a_tip, T("firmNoBaseJobHours"));
  EXPECT_FALSE(Has(none[1].a_tip, "-"));
}

}  // namespace

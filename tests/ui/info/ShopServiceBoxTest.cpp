// The shop-item box (price, buyer, lifetime, utilities, speed, room,
// crowding), the automatic-purchase box, the performance review's icon and
// the home-service box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/AutoStack.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "tests/ui/info/BoxesFixture.h"
#include "ui/tips/TipM.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

// Fixture over BoxesTest. Ware builds the shop-item icons for the first member; a firm id of 0
// means the ware is bought for that member rather than for a firm.
class ShopServiceBoxTest : public BoxesTest {
 protected:
  InfoIcons Ware(int wareID, int firmID = 0) {
    return Builder().GetShopItemIcons(FirstMember(), firmID, ObjInfo(wareID));
  }
};

TEST_F(ShopServiceBoxTest, AWareShowsEachOfItsStatsForWhoeverItIsBoughtFor) {
  const InfoIcons icons = Ware(kFullWare);
  // Every stat row appears, in this order, for a ware that has them all.
  EXPECT_EQ(IconNames(icons), (Names{"UIIconExpense", "UIIconPersonal", "UIIconWarranty", "HexagonBlank", "UIIconSpeed",
                                     "UIIconFloorspace", "UIIconOvercrowded", "UIIconFixedAsset"}));
  EXPECT_EQ(TipOf(icons, "UIIconExpense"), Line("priceTitle", Money(250)));
  // A personal purchase names the member's full name.
  EXPECT_EQ(TipOf(icons, "UIIconPersonal"), T("purchasePersonal", "PERSONNAME", Member()->m_charStack.GetFullName()));
  EXPECT_EQ(TipOf(icons, "UIIconWarranty"),
            T("limitedUsageTip") + "\n\n" + Line("expectedLifeTimeTitle", Sheets().FormatDuration(500, false)) + "\n" +
                Line("expectedUsageTimeTitle", Sheets().FormatDuration(30, true)));
  // 12 x 0.5 = 6 an hour of use.
  EXPECT_EQ(TipOf(icons, "HexagonBlank"),
            T("itemUtilityUsed", "UTILITYNAME", "Test peat") + "\n\n" + Line("costPer10Hours", Money(60)));
  // The speed modifier is printed to two decimals.
  EXPECT_EQ(TipOf(icons, "UIIconSpeed"), Line("vehicleSpeedModifier", "1.50"));
  EXPECT_EQ(TipOf(icons, "UIIconFloorspace"), T("itemFloorspaceTip") + "\n\n" + Line("floorspaceTitle", "2.00"));
  // A desired-space factor of 1.50 shows red; the plain ware's 0.80 shows blue.
  EXPECT_EQ(TipOf(icons, "UIIconOvercrowded"),
            T("itemFloorspaceOffsetTip") + "\n\n@RED@" + Line("desiredSpaceTitle", "x1.50") + "@@");
  EXPECT_EQ(TipOf(icons, "UIIconFixedAsset"), T("fixedAssetTip"));
  // Bought for a firm it is the firm's, whatever its kind.
  EXPECT_EQ(IconNames(Ware(kFullWare, 7))[1], "UIIconBusinessItem");
}

// Bread meets hunger when eaten: its row is the consumption list's line,
// neither a utility used while owned nor a cost of nothing.
TEST_F(ShopServiceBoxTest, FoodShowsTheNeedItMeetsInUseAndNoUtilityCost) {
  // The tag the test calls hunger, whose name both expected rows use.
  const XMLInfo hunger = Sheets().GetTagInfo(false, ObjInfo(1101));
  const InfoIcons icons = Ware(20102);
  // The expected row is the active-consumption header followed by the need and "200.00".
  const std::string row = "[" + T("consumptionActive") + "]\n" + PadTextToWidth(" " + hunger.GetName(), "200.00");
  int rows = 0;
  for (const InfoIcon& icon : icons) {
    // Counts exact matches; exactly one icon may hold the row.
    rows += icon.a_tip == row ? 1 : 0;
    // No icon may show a utility cost or a "while owned" wording for the need.
    EXPECT_EQ(icon.a_tip.find(T("costPer10Hours")), std::string::npos) << icon.a_tip;
    EXPECT_EQ(icon.a_tip.find(hunger.GetName() + " while"), std::string::npos) << icon.a_tip;
  }
  EXPECT_EQ(rows, 1);
}

TEST_F(ShopServiceBoxTest, AFreeWareOfTheHouseholdWithUseOnlyAndLittleRoom) {
  const InfoIcons icons = Ware(kPlainWare);
  // A free ware has no price row. It belongs to the household rather than a person, and shows only
  // its usage time and room.
  EXPECT_EQ(IconNames(icons), (Names{"UIIconHousehold", "UIIconWarranty", "UIIconOvercrowded"}));
  EXPECT_EQ(TipOf(icons, "UIIconWarranty"),
            T("limitedUsageTip") + "\n\n" + Line("expectedUsageTimeTitle", Sheets().FormatDuration(40, true)));
  EXPECT_EQ(TipOf(icons, "UIIconOvercrowded"),
            T("itemFloorspaceOffsetTip") + "\n\n@BLUE@" + Line("desiredSpaceTitle", "x0.80") + "@@");
  // Nobody to buy it: nothing at all.
  EXPECT_TRUE(Builder().GetShopItemIcons(999999, 0, ObjInfo(kFullWare)).empty());
}

TEST_F(ShopServiceBoxTest, AnAutomaticPurchaseNamesItsWareAndItsFirm) {
  AutoStack candidate;
  candidate.a_autoItemObjInfoID = kFullWare;
  candidate.a_autoItemAmt = 3;
  const InfoIcons bought = Builder().GetAutoBuyIcons(candidate);
  ASSERT_EQ(IconNames(bought), (Names{"UIIconHouseholdAssets"}));
  // The ware's name is padded against the amount "x3".
  EXPECT_EQ(bought[0].a_tip, T("actionAutoBuyItems") + "\n\n" + PadTextToWidth("Full ware", "x3"));
  AutoStack forFirm;
  forFirm.a_firmID = 8803;
  EXPECT_EQ(Builder().GetAutoBuyIcons(forFirm)[0].a_tip, "");  // a firm that is gone: a bare icon
  FirmStack firm;
  firm.a_firmID = 8803;
  // The colour marker on the firm's name is stripped from the tip.
  firm.a_firmName = "@RED@Eel & Sons";
  Bundle().a_firmM->m_firms[8803] = firm;
  EXPECT_EQ(Builder().GetAutoBuyIcons(forFirm)[0].a_tip, "Eel & Sons");
  // An AutoStack with neither ware nor firm gives no icon.
  EXPECT_TRUE(Builder().GetAutoBuyIcons(AutoStack{}).empty());
}

TEST_F(ShopServiceBoxTest, AReviewSumsUpInOneIconColouredByEachLinesSign) {
  // Each call must return exactly one speed icon; the lambda hands back its tip.
  const auto tip = [&](float change, long long wage, long long bonus, int job) {
    const InfoIcons icons = Builder().GetWorkPerformanceIcons(change, wage, bonus, job);
    EXPECT_EQ(IconNames(icons), (Names{"UIIconSpeed"}));
    return icons.front().a_tip;
  };
  // A change of -0.125 prints as "-12%" and red; +0.05 prints as "+5%" and blue.
  EXPECT_EQ(tip(-0.125f, 0, 0, 0), "@RED@" + Line("workPerformanceTitle", "-12%") + "@@");
  EXPECT_EQ(tip(0.05f, 0, 0, 0), "@BLUE@" + Line("workPerformanceTitle", "+5%") + "@@");
  // Wage and bonus each get their own colour block, joined by a line break.
  EXPECT_EQ(tip(0.0f, 1500, 200, 0),
            "@BLUE@" + Line("newWage", Money(1500)) + "@@\n@BLUE@" + Line("bonusAmount", Money(200)) + "@@");
  // With nothing to report the icon remains, with an empty tip.
  EXPECT_EQ(tip(0.0f, 0, 0, 0), "");
  // A job's trades: how they move prices, after the lines.
  EXPECT_TRUE(Has(tip(0.1f, 0, 0, infobox::kKnownJob), "[" + T("inflationRateImpactTitle") + "]"));
}

TEST_F(ShopServiceBoxTest, AHomeServiceShowsItsCostAndWhatItCovers) {
  // A service gives a cost row and a row of the actions it covers.
  const InfoIcons icons = Builder().GetHomeServiceIcons(kService);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconExpense", "UIIconActivity"}));
  EXPECT_EQ(icons[0].a_tip, T("serviceCostsMoney") + "\n\n" + Line("costPerHourActive", Money(5)));
  EXPECT_EQ(icons[1].a_tip, T("serviceActions") + "\n\n" + Bundle().a_tipM->GetHomeServiceUsesTip(kService));
  EXPECT_TRUE(Builder().GetHomeServiceIcons(kNoService).empty());
  // Both an unknown service and id 0 give no icons.
  EXPECT_TRUE(Builder().GetHomeServiceIcons(0).empty());
  engine::Vec2 cursor;
  // A negative service id adds no children to m_parent.
  Builder().AddHomeServiceInfo(m_parent, engine::Vec2(), cursor, -3);
  EXPECT_EQ(m_parent->getChildrenCount(), 0u);
}

}  // namespace

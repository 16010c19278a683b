// The shipped content the action queue and the books rely on: the money
// types the code books under, the activities the code names, and the
// everyday round a player sets up, with its hours, needs, money and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/ActivityIds.h"
#include "core/OptionsData.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/PlayerCandidates.h"

namespace {

class EverydayContentTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    boost::filesystem::remove("data/options.xml");
    OptionsData options;
    options.a_languageFolder = "en";
    m_store.BuildWithMods(options, 0, nullptr);
  }
  XMLSheets m_store;
};

TEST_F(EverydayContentTest, EveryMoneyTypeOfTheCodeHasANamedRecord) {
  for (int type : {kMoneyTypeRent, kMoneyTypeInterest, kMoneyTypeWages, kMoneyTypeGifts, kMoneyTypeShareTrade,
                   kMoneyTypeShareFee, kMoneyTypeDividends, kMoneyTypeProperty, kMoneyTypePropertyFees,
                   kMoneyTypeSavings, kMoneyTypeEducationFees, kMoneyTypeUsage, kMoneyTypeTaxWithheld,
                   kMoneyTypeTaxDebt, kMoneyTypeTaxSettlement, kMoneyTypeBusinessSale, kMoneyTypeBusinessSales,
                   kMoneyTypeBusinessIncome, kMoneyTypeContractPayout, kMoneyTypeBusinessExpense,
                   kMoneyTypeOutsourced, kMoneyTypeFirmAssets, kMoneyTypeFirmInventory, kHistorySharePrice}) {
    const XMLInfo record = m_store.GetTagInfo(true, ObjInfo(type));
    EXPECT_EQ(record.GetObjInfoID(), type);
    EXPECT_FALSE(record.GetName().empty()) << type;
  }
}

TEST_F(EverydayContentTest, TheActivitiesTheCodeNamesExist) {
  for (int id : {kActivityIdle, kActivityWaitForCare, kActivityTravelRoad, kActivityTravelRail, kActivityTravelWalk}) {
    const XMLInfo record = m_store.GetActionInfo(true, ObjInfo(id));
    ASSERT_EQ(record.GetObjInfoID(), id);
    EXPECT_EQ(record.GetFloat("action", "hours"), id == kActivityWaitForCare ? 2.0f : 1.0f) << id;
    EXPECT_NE(record.GetImage("icon"), "HexagonBlank") << id;
  }
  // A baby waiting for care is itself waiting for an adult.
  EXPECT_EQ(m_store.GetActionInfo(true, ObjInfo(kActivityWaitForCare)).GetFloat("action", "requireAdult"), 1.0f);
}

TEST_F(EverydayContentTest, TheEverydayRoundMeetsNeedsAndNamesItsMoney) {
  bool babyCare = false;
  bool babyFeed = false;
  for (const player_candidates::RoundEntry& entry : player_candidates::kRound) {
    const XMLInfo record = m_store.GetActionInfo(true, ObjInfo(entry.a_activity));
    SCOPED_TRACE(record.GetName());
    ASSERT_EQ(record.GetObjInfoID(), entry.a_activity);
    EXPECT_GE(record.GetFloat("action", "hours"), 1.0f);
    EXPECT_NE(record.GetImage("icon"), "HexagonBlank");
    EXPECT_EQ(record.GetText("action", "ending"), "");  // none is dropped near a month's end
    // An interval is allowed: near a month's end the requirement check
    // keeps such an activity from being chosen at all.
    babyCare = babyCare || record.GetFloat("action", "requireBaby") != 0.0f;
    babyFeed = babyFeed || record.GetFloat("action", "requireAdult") != 0.0f;
    if (record.GetFloat("action", "requireBaby") != 0.0f) continue;
    bool meetsANeed = false;
    for (const ObjInfo& need : ReadObjInfoList(record, "action", "need")) {
      meetsANeed = meetsANeed || (need.a_amount > 0 && need.a_objInfoID != 1152);
    }
    EXPECT_TRUE(meetsANeed);
    const int moneyType = static_cast<int>(record.GetFloat("action", "finType"));
    if (record.GetFloat("action", "money") != 0.0f) {
      EXPECT_FALSE(m_store.GetTagInfo(true, ObjInfo(moneyType)).GetName().empty()) << moneyType;
    }
  }
  EXPECT_TRUE(babyCare);  // someone can look after a baby
  EXPECT_TRUE(babyFeed);  // and a baby has something to wait for
}

TEST_F(EverydayContentTest, EveryShopNamesItsErrandAndSellsWhatIsKeptInStock) {
  for (const auto& [siteID, site] : m_store.GetKindIndex(kKindSite)) {
    const bool sells = !ReadObjInfoList(site, "purchases", "asset").empty() ||
                       !ReadObjInfoList(site, "purchases", "assetTag").empty();
    if (!sells) continue;
    const int errand = site.GetObjInfo("purchases", "actionBuy").a_objInfoID;
    EXPECT_GT(m_store.GetActionInfo(false, ObjInfo(errand)).GetFloat("action", "hours"), 0.0f) << siteID;
  }
  for (const player_candidates::StockEntry& entry : player_candidates::kStock) {
    const XMLInfo shop = m_store.GetSiteInfo(false, ObjInfo(entry.a_shopKind));
    const std::vector<ObjInfo> sold = ReadObjInfoList(shop, "purchases", "asset");
    const bool sellsIt = std::any_of(sold.begin(), sold.end(),
                                     [&entry](const ObjInfo& ware) { return ware.a_objInfoID == entry.a_ware; });
    EXPECT_TRUE(sellsIt) << entry.a_ware << " at " << entry.a_shopKind;
  }
}

}  // namespace

// The one builder of purchases: what a shop sells, which record names the
// errand, the price tested against the cash, and the money type a firm's
// purchase is booked under.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/Shopping.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "tests/actions/ActionFixture.h"
#include "tests/support/ShippedIds.h"
#include "ui/panels/UIShopping.h"
#include "world/MapM.h"

namespace {

// Used only as the firm's business record in the firm test, where the expected errand is
// kOrderForBusiness rather than the store's own.
constexpr int kSmokery = 32001;  // the eel smokery, a shipped business

// Each helper reads the live game through Bundle() on every call: the shop panel, the map's first
// general store, and the soap's shop price.
class ShoppingTest : public ActionFixture {
 protected:
  UIShopping& Shop() { return *Bundle().a_ui->m_shopping; }
  // Returns 0 when the map has no general store. Every test asserts a positive id before buying,
  // because site 0 is what CreateBuyAction refuses with "No firm or site specified".
  int Store() {
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    return stores.empty() ? 0 : stores.front();
  }
  // Negated because the purchase test requires a positive price, so the inflated "shop"/"money"
  // value is expected to come back negative, as a cost.
  long long SoapPrice() {
    return -Bundle().a_economyM->GetInflatedValue(Sheets().GetWareInfo(false, ObjInfo(kSoap)), "shop", "money");
  }
};

TEST_F(ShoppingTest, AShopListsEachOfItsWaresOnceInOrderOfId) {
  ASSERT_GT(Store(), 0);
  std::vector<int> ids;
  for (const ObjInfo& ware : Shop().GetShopWares(Store())) ids.push_back(ware.a_objInfoID);
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // On ids already checked as sorted, adjacent_find finds any repeat, so reaching end() means each
  // ware appears once and the order is strictly increasing.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // Soap is sold by name and again as something to wash with.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kSoap), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 20207), 1);
}

TEST_F(ShoppingTest, APurchaseIsTestedAgainstTheCashForItsWholeAmount) {
  ASSERT_GT(Store(), 0);
  const long long price = SoapPrice();
  ASSERT_GT(price, 0);
  // The cash is one cent short of three units, then exactly enough. With a price of 150, cash of
  // 449 must yield a problem and 450 none, which shows the whole amount is tested, not one unit.
  for (const long long cash : {3 * price - 1, 3 * price}) {
    SCOPED_TRACE(cash);
    // Set before each build because the check reads the player's current cash.
    m_pfm->m_cashAmtCents = cash;
    std::list<ActionProblem> problems;
    const PlayerAction action =
        Shop().CreateBuyAction(m_adult->m_objectID, Store(), kSoap, 3, &problems, 0, kActionPersonBuy);
    // Problems are empty exactly when cash reaches 3 * price. Every other field is expected to be
    // the same whether or not the purchase was refused.
    EXPECT_EQ(problems.empty(), cash >= 3 * price);
    EXPECT_EQ(action.a_actionType, kActionPersonBuy);
    EXPECT_EQ(action.a_actionXMLSubType, "actionBuy");
    EXPECT_EQ(action.a_actionObjInfoID, kGoShopping);  // the store's errand, an hour long
    EXPECT_EQ(action.a_actionTicks, 1);
    EXPECT_EQ(action.a_actionTagID, kSoap);
    EXPECT_EQ(action.a_actionAmt, 3);
    EXPECT_EQ(action.a_actionSiteID, Store());
    EXPECT_EQ(action.a_actionPos, Bundle().a_mapM->m_mapSites.GetSite(Store()).a_siteIntPos);
    EXPECT_EQ(action.a_secondImage, "WareSoap");
    EXPECT_EQ(action.a_actionFinTypeOverride, 0);
  }
}

// Automatic play shops with the rules' own builder: a game without a screen
// (no in-game layer, no view) builds the same purchase as the panel does.
TEST_F(ShoppingTest, APurchaseIsBuiltTheSameWithoutAnyPanel) {
  ASSERT_GT(Store(), 0);
  // A copy of the bundle with the UI and view nulled stands for a game without a screen. The free
  // functions CreateBuyAction, GetShopWares and GetPlaceRecordID take this copy directly.
  InfoGen headless = Bundle();
  headless.a_ui = nullptr;
  headless.a_gameView = nullptr;
  std::list<ActionProblem> panelProblems;
  std::list<ActionProblem> headlessProblems;
  const PlayerAction fromPanel =
      Shop().CreateBuyAction(m_adult->m_objectID, Store(), kSoap, 2, &panelProblems, 0, kActionPersonBuy);
  const PlayerAction headlessAction =
      CreateBuyAction(headless, m_adult->m_objectID, Store(), kSoap, 2, &headlessProblems, 0, kActionPersonBuy);
  // Only the number of problems is compared, not their texts.
  EXPECT_EQ(headlessProblems.size(), panelProblems.size());
  EXPECT_EQ(headlessAction.a_actionType, fromPanel.a_actionType);
  EXPECT_EQ(headlessAction.a_actionObjInfoID, fromPanel.a_actionObjInfoID);
  EXPECT_EQ(headlessAction.a_actionTagID, kSoap);
  EXPECT_EQ(headlessAction.a_actionAmt, 2);
  EXPECT_EQ(GetShopWares(headless, Store()).size(), Shop().GetShopWares(Store()).size());
  EXPECT_EQ(GetPlaceRecordID(headless, Store(), 0), Shop().GetPlaceRecordID(Store(), 0));
}

TEST_F(ShoppingTest, AFirmsPurchaseIsBookedAsAssetsOrInventory) {
  // The firm is placed straight into m_firms under this id so CreateBuyAction can find it, and the
  // cash is set high so that no case fails on money.
  const int firmID = 61;
  FirmStack firm;
  firm.a_businessObjInfoID = kSmokery;  // a shipped business: it names the firm's errand
  Bundle().a_firmM->m_firms[firmID] = firm;
  m_pfm->m_cashAmtCents = 1000000;
  // Each row gives the action type, the firm id passed, the expected money-type override and the
  // expected errand. A firm buy with a firm maps to assets or inventory. A person buy under a firm
  // keeps override 0 but takes the firm's errand. With no firm, even a firm buy gets override 0
  // and the store's errand.
  const struct {
    const char* type;
    int firm;
    int expected;
    int errand;
  } cases[] = {{kActionFirmBuyAsset, firmID, kMoneyTypeFirmAssets, kOrderForBusiness},
               {kActionFirmBuyInventory, firmID, kMoneyTypeFirmInventory, kOrderForBusiness},
               {kActionPersonBuy, firmID, 0, kOrderForBusiness},
               {kActionFirmBuyAsset, 0, 0, kGoShopping}};  // no firm: the shop's own errand
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.firm));
    std::list<ActionProblem> problems;
    const PlayerAction action =
        Shop().CreateBuyAction(m_adult->m_objectID, Store(), kSoap, 1, &problems, c.firm, c.type);
    // gtest streams the message only when the expectation fails, so front() is read only when the
    // list is not empty.
    EXPECT_TRUE(problems.empty()) << problems.front().a_problemString;
    EXPECT_EQ(action.a_actionObjInfoID, c.errand);
    EXPECT_EQ(action.a_actionXMLSubType, "actionBuy");
    EXPECT_EQ(action.a_actionFinTypeOverride, c.expected);
    EXPECT_EQ(action.a_actionFirmID, c.firm);
  }
}

TEST_F(ShoppingTest, APurchaseWithoutAPlaceOrWithoutAnErrandIsRefused) {
  // Drains the lines logged so far, so the next TakeLines holds only what this purchase writes.
  TakeLines();
  std::list<ActionProblem> problems;
  // Passing site 0 with firm 0 gives no place at all, so exactly one error is logged, one problem
  // is reported, and the action's errand stays 0.
  PlayerAction action = Shop().CreateBuyAction(m_adult->m_objectID, 0, kSoap, 1, &problems, 0, kActionPersonBuy);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: No firm or site specified?!").size(), 1u);
  ASSERT_EQ(problems.size(), 1u);
  // rfind at position 0 tests a prefix only; the rest of the text is not checked here.
  EXPECT_EQ(problems.front().a_problemString.rfind("ERROR: Special action missing for ", 0), 0u);
  EXPECT_EQ(action.a_actionObjInfoID, 0);

  // A site that sells nothing names no errand.
  const std::vector<int> schools = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(21004);
  ASSERT_FALSE(schools.empty());
  problems.clear();
  // The first site of type 21004 sells nothing, so the problem names that site, then "purchases",
  // then the subtype "actionBuy".
  action = Shop().CreateBuyAction(m_adult->m_objectID, schools.front(), kSoap, 1, &problems, 0, kActionPersonBuy);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().a_problemString, "ERROR: Special action missing for Fenholt school, purchases, actionBuy");
}

}  // namespace

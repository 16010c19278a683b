// The shopping panel in a firm's states: the smokery's fittings and its
// stock, each purchase built for the firm and booked as its assets or its
// inventory.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

#include "actions/PlayerAction.h"
#include "business/FirmStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/ui/CheckBox.h"
#include "tests/business/FirmFixture.h"
#include "tests/support/ShippedIds.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIShopping.h"
#include "world/Counter.h"

namespace {

class FirmShoppingTest : public firm_test::FirmGameTest {
 protected:
  UIShopping& Shop() { return *Bundle().a_ui->m_shopping; }
};

TEST_F(FirmShoppingTest, AFirmBuysItsFittingsAndItsStockForItself) {
  StartFirms();
  const int firmID = FoundSmokery(0).a_firmID;
  const int person = Bundle().a_peopleM->GetPersonIDs().front();
  Bundle().a_peopleM->m_selectedPerson = person;
  Bundle().a_pfm->m_cashAmtCents = 100000000;
  const struct {
    bool assets;
    const char* state;
    const char* actionType;
    int finType;
  } cases[] = {{true, UIShopping::kStateFirmAsset, kActionFirmBuyAsset, kMoneyTypeFirmAssets},
               {false, UIShopping::kStateFirmInventory, kActionFirmBuyInventory, kMoneyTypeFirmInventory}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    if (c.assets) {
      Shop().OpenFirmAssetShopping(person, firmID);
    } else {
      Shop().OpenFirmInventoryShopping(person, firmID);
    }
    ASSERT_TRUE(Shop().IsUIParentVisible());
    EXPECT_EQ(Shop().m_state, c.state);
    EXPECT_EQ(Shop().m_firmID, firmID);
    EXPECT_EQ(Shop().m_siteID, 0);
    EXPECT_TRUE(Shop().m_tagCheckBoxes.at(UIShopping::kAllWaresTag)->isSelected());
    ASSERT_FALSE(Shop().m_rows.empty());
    // Every ware can be bought: the business names the errand and the household can pay.
    for (const auto& [ware, row] : Shop().m_rows) {
      EXPECT_TRUE(row.problems.empty()) << ware << ": " << row.problems.front().a_problemString;
      EXPECT_EQ(row.action.a_actionObjInfoID, kOrderForBusiness) << ware;
      EXPECT_EQ(row.actionType, c.actionType) << ware;
      EXPECT_EQ(row.firmID, firmID) << ware;
      EXPECT_GE(row.quantity, 1) << ware;
      EXPECT_EQ(row.action.a_actionFinTypeOverride, c.finType) << ware;
    }
    // Refreshed for someone who is not selected: nothing changes.
    const size_t rows = Shop().m_rows.size();
    Shop().RefreshShopping(person + 100000, -1, -1);
    EXPECT_EQ(Shop().m_rows.size(), rows);

    // A click queues the errand; when it ends the firm holds the ware and paid for it.
    const int ware = Shop().m_rows.begin()->first;
    const int quantity = Shop().m_rows.begin()->second.quantity;
    const auto held = [&] {
      const Stockpile& stock = Firms().GetFirm(firmID).m_stock;
      return c.assets ? static_cast<long long>(stock.GetAssetsOfType(ware).size()) : stock.GetInventoryAmount(ware);
    };
    const long long before = held();
    const auto booked = [&] {
      return Firms().GetFirm(firmID).m_incomeBook.GetMonthPeriod(Bundle().a_counter->GetTotalMonth()).GetExpense(
          c.finType);
    };
    const long long bookedBefore = booked();
    Shop().OnItemClick(ware);
    const std::list<PlayerAction>& queue = Bundle().a_peopleM->GetPerson(person, false)->m_actionM.m_actions;
    ASSERT_EQ(std::count_if(queue.begin(), queue.end(),
                            [&](const PlayerAction& a) { return a.a_actionType == c.actionType && a.a_actionTagID == ware; }),
              1);
    for (int tick = 0; tick < 200 && held() == before; ++tick) m_scene->RunTick();
    EXPECT_EQ(held(), before + quantity);
    // Booked as the firm's own fittings or stock, at the row's price.
    EXPECT_EQ(booked() - bookedBefore, -Shop().m_rows.at(ware).unitMoney * quantity);
  }
}

}  // namespace

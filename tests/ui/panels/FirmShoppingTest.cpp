// The shopping panel in a firm's states: the smokery's fittings and its
// stock, each purchase built for the firm and booked as its assets or its
// inventory.
#include <gtest/gtest.h>

#include <string>

#include "actions/PlayerAction.h"
#include "business/FirmStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "platform/engine/ui/CheckBox.h"
#include "tests/business/FirmFixture.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIShopping.h"

namespace {

class FirmShoppingTest : public firm_test::FirmGameTest {
 protected:
  UIShopping& Shop() { return *Bundle().a_ui->m_shopping; }
};

TEST_F(FirmShoppingTest, AFirmBuysItsFittingsAndItsStockForItself) {
  StartFirms();
  const FirmStack& firm = FoundSmokery(0);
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
      Shop().OpenFirmAssetShopping(person, firm.a_firmID);
    } else {
      Shop().OpenFirmInventoryShopping(person, firm.a_firmID);
    }
    ASSERT_TRUE(Shop().IsUIParentVisible());
    EXPECT_EQ(Shop().m_state, c.state);
    EXPECT_EQ(Shop().m_firmID, firm.a_firmID);
    EXPECT_EQ(Shop().m_siteID, 0);
    EXPECT_TRUE(Shop().m_tagCheckBoxes.at(UIShopping::kAllWaresTag)->isSelected());
    ASSERT_FALSE(Shop().m_rows.empty());
    for (const auto& [ware, row] : Shop().m_rows) {
      EXPECT_EQ(row.actionType, c.actionType) << ware;
      EXPECT_EQ(row.firmID, firm.a_firmID) << ware;
      EXPECT_GE(row.quantity, 1) << ware;
      EXPECT_EQ(row.action.a_actionFinTypeOverride, c.finType) << ware;
    }
    // Refreshed for someone who is not selected: nothing changes.
    const size_t rows = Shop().m_rows.size();
    Shop().RefreshShopping(person + 100000, -1, -1);
    EXPECT_EQ(Shop().m_rows.size(), rows);
  }
}

}  // namespace

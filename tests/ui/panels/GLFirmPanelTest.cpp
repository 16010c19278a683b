// A firm run from its panel in a real window (GL back end under Xvfb): the
// household founds a smokery in a shed, the player opens its panel, chooses
// the base job, opens it, accepts an offered contract with the mouse; the
// contract shows in the contracts column and the staff work its hours by the
// month's end. And the player buys the firm's fittings and stock in the shop
// from the firm panel, while the panel draws what falls short in red and
// hours used up in grey.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/PlayerAction.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/StaffStack.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "tests/business/FirmFixture.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIShopping.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "scene/TileEngine.h"

namespace gl_firm_panel_test {

using firm_test::kAlder;
using firm_test::kCrates;
using firm_test::kEel;
using firm_test::kKiln;
using firm_test::kSmoker;
using firm_test::kSmokery;
constexpr int kShed = 57201;

class GLFirmPanel : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  FirmM& Firms() { return *Bundle().a_firmM; }

  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  void Click(const engine::Node* node) {
    const engine::Vec2 at = Middle(node);
    engine::Input& input = m_runner->input();
    input.injectMouseMove(at.x, at.y);
    input.injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    input.injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    // Long enough for the panel's 100 ms refresh tick to rebuild what changed.
    m_runner->runFrames(12);
  }

  // What the actions panel's "found a business" and the windows after it
  // leave: a firm of the smokery kind in an owned shed, fitted and stocked,
  // with one hired smoker; closed, with no base job chosen.
  int FoundSmokeryInShed() { return FoundSmokeryInShed({kKiln, kCrates}, 20000.0f); }
  int FoundSmokeryInShed(const std::vector<int>& fittings, float floorspace) {
    PFM& finance = *Bundle().a_pfm;
    HouseStack shed;
    shed.a_propertyID = finance.GetNextValidFinID();
    shed.a_objInfo = ObjInfo(kShed);
    shed.a_occupantState = kOccupantBusiness;
    shed.houseAddress = "2 Eel Quay";
    shed.a_houseFloorspace = floorspace;
    // Premises by the household's home, where the member signs without a long walk.
    const std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
    shed.a_siteID = Bundle().a_peopleM->GetCurrentHome().a_siteID;
    if (sites.count(shed.a_siteID) == 0 && !sites.empty()) shed.a_siteID = sites.begin()->first;
    Bundle().a_restateM->AddOwnedRestate(shed, 500000);
    const int id = Firms().CreateFirm(FirmStack{}).a_firmID;
    Firms().m_firms.at(id).a_businessObjInfoID = kSmokery;
    const int site = shed.a_siteID;
    const int tile = sites.count(site) != 0 ? sites.at(site).a_siteIntPos : -1;
    Firms().SetFirmLocation(id, site, tile, shed.a_propertyID);
    for (int ware : fittings) {
      AssetStack asset;
      asset.a_objInfo = ObjInfo(ware);
      asset.a_propertyID = finance.GetNextValidFinID();
      Firms().AddAssetToFirm(id, asset);
    }
    for (int ware : {kEel, kAlder}) {
      AssetStack store;
      store.a_objInfo = ObjInfo(ware);
      store.a_propertyID = finance.GetNextValidFinID();
      store.a_assetAmt = 100000;
      Firms().AddInventoryToFirm(id, store);
    }
    StaffStack member;
    member.a_charID = finance.GetNextValidFinID();
    member.a_name = {"Wil", "Marsh"};
    member.a_firmID = id;
    member.a_staffJobObjInfoID = kSmoker;
    member.a_staffWage = 150000;
    member.a_staffWageRequest = 150000;
    member.a_staffBaseHours = 160;
    member.a_staffHours = 160;
    member.a_staffStartMonth = Bundle().a_counter->GetTotalMonth();
    Bundle().a_relationM->m_staff[id].push_back(member);
    Firms().RefreshFirmAssets(id);
    finance.m_cashAmtCents += 100000000;
    return id;
  }
};

TEST_F(GLFirmPanel, APlayerSetsTheBaseJobOpensTheFirmAndTakesAContractWhoseHoursGetWorked) {
  m_options.a_noPause = true;
  const int firmID = FoundSmokeryInShed();
  ASSERT_TRUE(Firms().IsFirmSetUp(firmID));
  m_runner->runFrames(3);
  engine::RefPtr<engine::Image> before = m_runner->capture();
  ASSERT_TRUE(before);

  // The panel opens on the firm and draws over the map.
  UIFirm& panel = *Ui().m_firm;
  panel.OpenFirm(firmID);
  const auto drawnOver = [&](const engine::Image& shown, const engine::Node* node) {
    return Difference(MeanAround(shown, Middle(node), 3), MeanAround(*before, Middle(node), 3)) > 15.0;
  };
  EXPECT_TRUE(FramesUntil([&] {
    engine::RefPtr<engine::Image> shown = m_runner->capture();
    return shown && panel.m_titleRow && panel.m_jobsTitle && panel.m_openSignButton &&
           drawnOver(*shown, panel.m_titleRow->a_back) && drawnOver(*shown, panel.m_jobsTitle->a_back) &&
           drawnOver(*shown, panel.m_openSignButton->a_back);
  })) << "the panel's title, jobs and sign rows are not drawn over the map";
  ASSERT_TRUE(panel.m_titleRow && panel.m_jobsTitle && panel.m_openSignButton);

  // The jobs title offers the base jobs; a click on the smoker chooses it.
  Click(panel.m_jobsTitle->a_back);
  UIFirmJob& options = *Ui().m_firmJob;
  ASSERT_TRUE(options.IsUIParentVisible());
  ASSERT_EQ(options.m_tabName, UIFirmJob::kTabActiveJobs);
  engine::Node* smokerRow = nullptr;
  for (engine::Node* child : options.m_listLayout->getChildren()) {
    if (child->getName() == "UIItemActivate" && !smokerRow) smokerRow = child;
  }
  ASSERT_NE(smokerRow, nullptr);
  // The heading stands clear above the rows.
  for (engine::Node* child : options.m_listLayout->getChildren()) {
    const auto* heading = dynamic_cast<engine::Label*>(child);
    if (heading && heading->getString() == Bundle().a_xmlSheets->Translate("firmSelectBaseJob")) {
      EXPECT_FALSE(layout::ScreenRect(heading).intersectsRect(layout::ScreenRect(smokerRow)));
    }
  }
  Click(smokerRow);
  EXPECT_EQ(Firms().GetFirm(firmID).m_defaultJob, kSmoker);

  // The sign opens the business.
  ASSERT_TRUE(panel.m_openSignButton);
  Click(panel.m_openSignButton->a_back);
  ASSERT_EQ(Firms().GetFirm(firmID).a_openState, 1);

  // This month's offers; the contracts title opens them and a click accepts the first.
  Firms().m_firms.at(firmID).GenerateContractOffers();
  ASSERT_FALSE(Firms().GetFirm(firmID).m_offeredContracts.empty());
  const int offerID = Firms().GetFirm(firmID).m_offeredContracts.begin()->first;
  panel.RefreshFirm(firmID);
  ASSERT_TRUE(panel.m_contractsTitle);
  Click(panel.m_contractsTitle->a_back);
  ASSERT_EQ(options.m_tabName, UIFirmJob::kTabContracts);
  engine::Node* accept = nullptr;
  for (engine::Node* child : options.m_listLayout->getChildren()) {
    if (child->getName() == "UIItemBlank" && !accept) accept = child;
  }
  ASSERT_NE(accept, nullptr);
  Click(accept);
  PeopleM& people = *Bundle().a_peopleM;
  const std::shared_ptr<Person> person = people.GetSelectedPerson();
  ASSERT_TRUE(person);

  // The member goes and signs; the contract then stands in the contracts column.
  TileEngine& scene = *m_scene;
  for (int tick = 0; tick < 300 && Firms().GetFirm(firmID).m_activeContracts.count(offerID) == 0; ++tick) {
    scene.RunTick();
  }
  ASSERT_EQ(Firms().GetFirm(firmID).m_activeContracts.count(offerID), 1u);
  EXPECT_TRUE(FramesUntil([&] { return panel.m_contractHoursLabels.count(offerID) == 1u; }));

  // By the month's end the staff have put hours into it.
  int done = 0;
  const int month = Bundle().a_counter->GetTotalMonth();
  for (int tick = 0; tick < 800 && Bundle().a_counter->GetTotalMonth() == month; ++tick) {
    const FirmStack firm = Firms().GetFirm(firmID);
    const auto active = firm.m_activeContracts.find(offerID);
    if (active != firm.m_activeContracts.end()) {
      int sum = 0;
      for (const auto& [job, hours] : active->second.m_doneJobHours) sum += hours;
      done = std::max(done, sum);
    }
    scene.RunTick();
  }
  EXPECT_GT(done, 0);
}

// The firm panel's colours as drawn: the fit-out short of crates and the
// crowded floorspace in red, the hours of a member whose job has none left in
// grey. Then the player clicks the assets title, buys crates in the shop,
// clicks the stock title and buys eel; each purchase is the errand of the
// selected member, and when it ends the firm holds the wares and the fit-out
// is no longer red.
TEST_F(GLFirmPanel, APlayerBuysTheFirmsFittingsAndStockInTheShopWithTheMouse) {
  m_options.a_noPause = true;
  const int firmID = FoundSmokeryInShed({kKiln}, 1.0f);
  m_runner->runFrames(3);
  engine::RefPtr<engine::Image> map = m_runner->capture();
  ASSERT_TRUE(map);
  UIFirm& panel = *Ui().m_firm;
  panel.OpenFirm(firmID);
  ASSERT_TRUE(FramesUntil([&] { return panel.m_fitoutButton && panel.m_floorspaceButton; }));
  const engine::Color3B red(178, 82, 107);
  const auto ink = [](const std::shared_ptr<UIButton>& row) {
    const engine::Color4B colour = row->a_label->getInkColor();
    return engine::Color3B(colour.r, colour.g, colour.b);
  };
  ASSERT_TRUE(panel.m_fitoutButton && panel.m_floorspaceButton);
  EXPECT_EQ(ink(panel.m_fitoutButton), red);
  EXPECT_EQ(ink(panel.m_floorspaceButton), red);
  ASSERT_EQ(panel.m_staffRows.size(), 1u);
  EXPECT_EQ(ink(panel.m_staffRows.begin()->second), engine::Color3B(92, 92, 92));
  // The stock counts and the staff hours stand under their pictures, and
  // neighbouring counts never meet however large the stock.
  std::vector<std::shared_ptr<UIButton>> items;
  for (const auto& [ware, row] : panel.m_inventoryRows) items.push_back(row);
  ASSERT_EQ(items.size(), 2u);
  items.push_back(panel.m_staffRows.begin()->second);
  for (const std::shared_ptr<UIButton>& item : items) {
    const engine::Rect figure = layout::ScreenRect(item->a_label);
    EXPECT_LE(figure.getMaxY(), layout::ScreenRect(item->a_back).getMinY() + 1.0f) << item->a_label->getString();
  }
  EXPECT_FALSE(layout::ScreenRect(items[0]->a_label).intersectsRect(layout::ScreenRect(items[1]->a_label)));

  UIShopping& shop = *Ui().m_shopping;
  PeopleM& people = *Bundle().a_peopleM;
  ASSERT_TRUE(people.GetSelectedPerson());
  const struct {
    engine::ui::Layout* section;
    const char* state;
    int ware;
  } purchases[] = {{panel.m_assetsLayout, UIShopping::kStateFirmAsset, kCrates},
                   {panel.m_inventoryLayout, UIShopping::kStateFirmInventory, kEel}};
  for (const auto& p : purchases) {
    SCOPED_TRACE(p.state);
    // The section's title row opens the shop for the firm.
    engine::Node* title = nullptr;
    for (engine::Node* child : p.section->getChildren()) {
      if (child->getName() == "UIItemTitle" && !title) title = child;
    }
    ASSERT_NE(title, nullptr);
    Click(title);
    ASSERT_TRUE(shop.IsUIParentVisible());
    ASSERT_EQ(shop.m_state, p.state);
    ASSERT_EQ(shop.m_rows.count(p.ware), 1u);
    const UIShopping::Row& row = shop.m_rows.at(p.ware);
    ASSERT_TRUE(row.problems.empty()) << row.problems.front().a_problemString;
    // The shop's frame and the ware's row draw over the map.
    EXPECT_TRUE(m_runner->runFramesUntil(
        [&] {
          engine::RefPtr<engine::Image> shown = m_runner->capture();
          return shown && Difference(MeanAround(*shown, Middle(row.rowButton->a_back), 3),
                                     MeanAround(*map, Middle(row.rowButton->a_back), 3)) > 15.0;
        },
        300))
        << "the ware's row is not drawn over the map";
    const FirmStack before = Firms().GetFirm(firmID);
    const long long held = p.ware == kCrates ? static_cast<long long>(before.m_stock.GetAssetsOfType(kCrates).size())
                                             : before.m_stock.GetInventoryAmount(kEel);
    const int quantity = row.quantity;
    Click(row.rowButton->a_back);
    const std::list<PlayerAction>& queue = people.GetSelectedPerson()->m_actionM.m_actions;
    ASSERT_TRUE(std::any_of(queue.begin(), queue.end(),
                            [&](const PlayerAction& a) { return a.a_actionTagID == p.ware && a.a_actionFirmID == firmID; }));
    TileEngine& scene = *m_scene;
    const auto holds = [&] {
      const FirmStack firm = Firms().GetFirm(firmID);
      return p.ware == kCrates ? static_cast<long long>(firm.m_stock.GetAssetsOfType(kCrates).size())
                               : firm.m_stock.GetInventoryAmount(kEel);
    };
    for (int tick = 0; tick < 200 && holds() == held; ++tick) scene.RunTick();
    EXPECT_EQ(holds(), held + quantity);
    shop.CloseUIParent();
    m_runner->runFrames(12);
  }
  // Fitted out now: the figure is drawn black.
  EXPECT_TRUE(FramesUntil([&] { return panel.m_fitoutButton && ink(panel.m_fitoutButton) == engine::Color3B(0, 0, 0); }));
}

}  // namespace gl_firm_panel_test

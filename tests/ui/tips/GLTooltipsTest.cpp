// Tooltips drawn in a real window (GL back end under Xvfb): the pointer
// resting on a site of the map, an action row, the cash and a member's item
// brings up the tooltip frame with its text once the tooltip delay has
// passed, and moving away takes it down; a tip tells of what the pointer
// rests on now, not of a place of the map it passed or that lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "business/StockRules.h"
#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "world/MapM.h"

namespace {

constexpr int kDelayUpdates = 3;     // the tooltip delay of the test's options, in 96 ms updates
constexpr int kFramesPerUpdate = 6;  // 96 ms at 60 frames a second
constexpr int kShowFrames = 40;      // the delay, then the frame's opening, on an idle machine
constexpr int kOilLamp = 20206;
const Colour kTipPaper{247, 242, 232};

class GLTooltips : public GLGameFixture {
 protected:
  void BeforeFonts() override {
    m_options.a_uiScale = kH / 1080.0f;
    m_options.a_tooltipTimer = kDelayUpdates;
    m_options.a_enableTutorial = false;  // its popups would stand over the widgets
    // A record that names a special action, for an action row.
    WriteTextFile("data/misc/tipRows.xml",
                  "<tags><tag><id>99901</id><stats active=\"1\"/><desc name=\"Evening meal\"/>"
                  "<special><actionEat id=\"70131\"/></special></tag></tags>");
  }
  int StartFrames() const override { return 5; }

  UI& Ui() { return *Bundle().a_ui; }
  UITooltip& Tooltip() { return *Ui().m_tooltip; }
  int FirstMember() { return Bundle().a_peopleM->GetPersonIDs().front(); }
  // The camera and the map's buttons learn of the pointer from its moves.
  void MoveTo(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->runFrames(1);
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  // A spot of the tooltip's paper, inside its frame's left edge.
  engine::Vec2 TipPaperSpot() {
    const float u = m_options.a_uiScale;
    const engine::Vec2 top = Tooltip().GetRoot()->getPosition();
    const engine::Size frame = Tooltip().GetBackground()->getContentSize() * (u * u);
    return top + engine::Vec2(-frame.width / 2.0f + 4.0f, -frame.height / 2.0f);
  }
  bool TooltipDrawn() {
    const std::vector<engine::Node*> drawn = m_runner->drawnNodes();
    return std::find(drawn.begin(), drawn.end(), Tooltip().GetBackground()) != drawn.end();
  }
  // Shown, grown and faded in whole, and its paper's picture on the GPU: what
  // a capture of it reads.
  bool TooltipWhole() {
    const engine::Node* tip = Tooltip().GetRoot();
    const auto* paper = dynamic_cast<const engine::Sprite*>(Tooltip().GetBackground());
    const bool paperSent = !paper || !paper->getTexture() || paper->getTexture()->getName() != 0;
    return Tooltip().IsUIParentVisible() && tip && tip->getNumberOfRunningActions() == 0 &&
           tip->getDisplayedOpacity() == 255 && paperSent && TooltipDrawn();
  }

  // Rests the pointer on the point: nothing before the delay, then the frame
  // with the text, drawn; a move far away takes it down.
  void ExpectTooltipOnRest(const engine::Vec2& at, const std::string& part, const engine::Vec2& away) {
    MoveTo(at);
    m_runner->runFrames(kFramesPerUpdate);
    EXPECT_FALSE(Tooltip().IsUIParentVisible()) << "shown before its delay";
    ASSERT_TRUE(FramesUntil([this] { return TooltipWhole(); }, kShowFrames * 3)) << "no tip after its delay";
    EXPECT_NE(Tooltip().GetText().find(part), std::string::npos) << Tooltip().GetText();
    engine::RefPtr<engine::Image> shot = m_runner->capture();
    ASSERT_TRUE(shot);
    const Colour paper = MeanAround(*shot, TipPaperSpot(), 1);
    EXPECT_LT(Difference(paper, kTipPaper), 20.0) << paper.r << " " << paper.g << " " << paper.b;

    MoveTo(away);
    EXPECT_TRUE(FramesUntil([this] { return !Tooltip().IsUIParentVisible() && !TooltipDrawn(); }))
        << "the tip stays after the pointer has gone";
  }
};

TEST_F(GLTooltips, ASiteAnActionRowTheCashAndAnItemShowTheirTipsAfterTheDelay) {
  Bundle().a_peopleM->m_selectedPerson = FirstMember();
  const engine::Vec2 away(640.0f, 5.0f);

  // A site of the map, well inside the window.
  const MapM& map = *Bundle().a_mapM;
  Site shown;
  engine::Vec2 siteAt;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    const engine::Vec2 at =
        ScreenOf(HexToPixel(site.a_siteIntPos % map.m_mapSize.x, site.a_siteIntPos / map.m_mapSize.x));
    if (at.x > 200.0f && at.x < 1080.0f && at.y > 200.0f && at.y < 500.0f) {
      shown = site;
      siteAt = at;
      break;
    }
  }
  ASSERT_NE(shown.a_siteID, 0) << "no site in view";
  ExpectTooltipOnRest(siteAt, map.m_mapSites.GetSiteName(shown.a_siteID), away);

  // An action row of the detail-box builder, on a layer over the map.
  engine::ui::Layout* rows = engine::ui::Layout::create();
  rows->setPosition(300.0f, 420.0f);
  Ui().addChild(rows, 100);
  const XMLInfo source = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(99901));
  engine::Vec2 position;
  engine::Vec2 detail;
  std::list<ActionProblem> problems;
  const std::shared_ptr<UIButton> row =
      Bundle().a_uiInfoBuilder->CreateActionButton(FirstMember(), 0, source, 0, 0, &problems, rows, &position, &detail,
                                                   0, 0, kActionGen, "special", "actionEat", ActionCheckOptions{}, "");
  ASSERT_NE(row, nullptr);
  m_runner->runFrames(1);
  ExpectTooltipOnRest(Middle(row->a_back), Bundle().a_xmlSheets->Translate("activityTitle") + ":", away);

  // The cash: its latest payments.
  Bundle().a_pfm->m_transactions.push_back(Transaction{-300, 1, 2101});
  ExpectTooltipOnRest(Middle(Ui().m_topDash->GetCashLabel()), Bundle().a_xmlSheets->Translate("recentTransactions"),
                      away);

  // A member's own item, with its users and its condition.
  const std::shared_ptr<Person> member = Bundle().a_peopleM->GetPerson(FirstMember());
  const AssetStack item = AddPersonAssets(kOilLamp, Bundle(), member, -1500, 1).front();
  const auto [button, listener] =
      Ui().CreateItemButton(rows, engine::Vec2(), true, item, engine::Vec2(400.0f, 0.0f), "");
  ASSERT_NE(button, nullptr);
  m_runner->runFrames(1);
  ExpectTooltipOnRest(Middle(button->a_back), Bundle().a_xmlSheets->Translate("condition"), away);
}

// The pointer comes to the home's quick site in one move from a site of the
// map it clicked, as a quick hand brings it: the tip that comes is the
// home's. Then the map is moved so that a site lies under the quick site: the
// tip is still the home's.
TEST_F(GLTooltips, TheHomesQuickSiteTipNamesTheHomeWhateverThePointerLeftOrCovers) {
  const int member = FirstMember();
  Bundle().a_peopleM->m_selectedPerson = member;
  Ui().RefreshForSelectedPerson();
  const MapM& map = *Bundle().a_mapM;
  const int home = Bundle().a_peopleM->GetCurrentHome().a_siteID;
  const UIPaction* panel = nullptr;
  // The quick site is pointed at where the panel stands once it has opened.
  ASSERT_TRUE(FramesUntil([&] {
    panel = Ui().m_dash->FindPaction(member);
    return panel && panel->IsUIParentVisible() && panel->GetRoot()->getNumberOfRunningActions() == 0 &&
           panel->GetQuickSiteButtons().count(home) == 1;
  })) << "the member's panel with the home's quick site";
  engine::Node* quickSite = panel->GetQuickSiteButtons().at(home)->a_back;
  const engine::Vec2 quickAt = Middle(quickSite);
  const std::string homeTip = panel->GetQuickSiteTip(map.m_mapSites.GetSite(home), false);
  const auto worldOf = [&map](const Site& site) {
    return HexToPixel(site.a_siteIntPos % map.m_mapSize.x, site.a_siteIntPos / map.m_mapSize.x);
  };

  Site clicked;
  engine::Vec2 clickedAt;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    const engine::Vec2 at = ScreenOf(worldOf(site));
    if (id != home && at.x > 400.0f && at.x < 1000.0f && at.y > 250.0f && at.y < 550.0f) {
      clicked = site;
      clickedAt = at;
      break;
    }
  }
  ASSERT_NE(clicked.a_siteID, 0) << "no site in view";
  MoveTo(clickedAt);
  m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, clickedAt.x, clickedAt.y);
  m_runner->runFrames(1);
  m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, clickedAt.x, clickedAt.y);
  ASSERT_TRUE(FramesUntil([this] { return Ui().m_aLayout->IsUIParentVisible(); })) << "the site's panel opens";
  m_runner->input().injectMouseMove(quickAt.x, quickAt.y);
  ASSERT_TRUE(FramesUntil([this] { return Tooltip().IsUIParentVisible(); }, kShowFrames * 3));
  EXPECT_EQ(Tooltip().GetText(), homeTip) << "after a click on " << map.m_mapSites.GetSiteName(clicked.a_siteID);
  Ui().m_aLayout->CloseUIParent();
  MoveTo(engine::Vec2(640.0f, 5.0f));

  // A site of the map under the quick site's middle.
  MyCam& camera = *Bundle().a_myCam;
  const float zoom = camera.GetZoom();
  Site under;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    if (id == home) continue;
    camera.SetPosition(worldOf(site) - (quickAt - engine::Vec2(kW / 2.0f, kH / 2.0f)) * zoom);
    if (ScreenOf(worldOf(site)).distance(quickAt) < 2.0f) {
      under = site;
      break;
    }
  }
  ASSERT_NE(under.a_siteID, 0) << "no site can lie under the quick site";
  MoveTo(quickAt + engine::Vec2(3.0f, 0.0f));
  ASSERT_TRUE(FramesUntil([this] { return Tooltip().IsUIParentVisible(); }, kShowFrames * 3));
  EXPECT_EQ(Tooltip().GetText(), homeTip) << "over " << map.m_mapSites.GetSiteName(under.a_siteID);
}

// From one site of the map to another of another name in one move: the tip
// that comes names the second.
TEST_F(GLTooltips, ASiteReachedInOneMoveFromAnotherNamesItself) {
  Bundle().a_peopleM->m_selectedPerson = FirstMember();
  const MapM& map = *Bundle().a_mapM;
  std::vector<std::pair<std::string, engine::Vec2>> inView;
  for (const auto& [id, site] : map.m_mapSites.m_sites) {
    const engine::Vec2 at =
        ScreenOf(HexToPixel(site.a_siteIntPos % map.m_mapSize.x, site.a_siteIntPos / map.m_mapSize.x));
    const std::string name = map.m_mapSites.GetSiteName(id);
    if (at.x > 400.0f && at.x < 1000.0f && at.y > 150.0f && at.y < 550.0f &&
        (inView.empty() || (name != inView.front().first && at.distance(inView.front().second) > 60.0f))) {
      inView.emplace_back(name, at);
    }
    if (inView.size() == 2) break;
  }
  ASSERT_EQ(inView.size(), 2u) << "two sites in view";
  const auto& [left, leftAt] = inView.front();
  const auto& [reached, reachedAt] = inView.back();
  MoveTo(leftAt);
  m_runner->input().injectMouseMove(reachedAt.x, reachedAt.y);
  ASSERT_TRUE(FramesUntil([this] { return Tooltip().IsUIParentVisible(); }, kShowFrames * 3));
  EXPECT_NE(Tooltip().GetText().find(reached), std::string::npos) << Tooltip().GetText();
  EXPECT_EQ(Tooltip().GetText().find(left), std::string::npos) << Tooltip().GetText();
}

}  // namespace

// The windows fade while a place is pointed at and come back when the pointer
// moves; a window takes part in that whatever opened or closed it meanwhile.
// One closed while the windows were faded opens whole the next time, however
// it was closed (Escape, the month's end); one that opens while they are
// faded fades with them and comes back with them. Runs under Xvfb, with the
// pointer and the keys going through the game's own input.
#include <gtest/gtest.h>

#include <memory>

#include "people/PeopleM.h"
#include "platform/engine/Event.h"
#include "scene/InputM.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UISearch.h"
#include "world/Counter.h"

namespace window_fade {

constexpr int kWhole = 255;
constexpr int kFastest = 72;

class GLWindowFade : public GLGameFixture {
 protected:
  int StartFrames() const override { return 5; }

  UI& Ui() { return *Bundle().a_ui; }
  const InputM& Input() { return *Bundle().a_inputM; }

  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height) * 0.5f);
  }
  void MovePointer(const engine::Vec2& at) { m_runner->input().injectMouseMove(at.x, at.y); }
  void PressEscape() {
    m_runner->input().injectKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, true);
    m_runner->step();
    m_runner->input().injectKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE, false);
  }
  static int Opacity(const UIParent& window) { return window.GetRoot()->getOpacity(); }
  static bool IsStill(const UIParent& window) { return window.GetRoot()->getNumberOfRunningActions() == 0; }
  bool AreWindowsStill() {
    for (const UIParent* window : Ui().AllWindows()) {
      if (window && window->GetRoot() && window->IsUIParentVisible() && !IsStill(*window)) return false;
    }
    return true;
  }

  // The home's quick site on the selected member's panel (null: none).
  std::shared_ptr<UIButton> HomesQuickSite() {
    const UIPaction* panel = Ui().m_dash->FindPaction(Bundle().a_peopleM->m_selectedPerson);
    if (!panel) return nullptr;
    const auto found = panel->GetQuickSiteButtons().find(Bundle().a_peopleM->GetCurrentHome().a_siteID);
    return found == panel->GetQuickSiteButtons().end() ? nullptr : found->second;
  }
  // The pointer rests on the home's quick site, which points at the home on
  // the map: the other windows fade.
  void RestOnTheHomesQuickSite() {
    const int member = Bundle().a_peopleM->m_selectedPerson;
    const UIPaction* panel = Ui().m_dash->FindPaction(member);
    ASSERT_NE(panel, nullptr);
    const int home = Bundle().a_peopleM->GetCurrentHome().a_siteID;
    ASSERT_EQ(panel->GetQuickSiteButtons().count(home), 1u);
    MovePointer(Middle(panel->GetQuickSiteButtons().at(home)->a_back));
    ASSERT_TRUE(FramesUntil([this] { return Input().m_windowsFaded && AreWindowsStill(); })) << "no fade";
  }
  // The pointer moves on, over the top bar: the windows come back.
  void MoveThePointerOn() {
    MovePointer(Middle(Ui().m_topDash->GetBackground()));
    ASSERT_TRUE(FramesUntil([this] { return !Input().m_windowsFaded && AreWindowsStill(); }));
  }
  void OpenFromTheTopBar(int launcher, UIParent& window) {
    Ui().m_topDash->ClickLauncher(launcher, false);
    ASSERT_TRUE(FramesUntil([&] { return window.IsUIParentVisible() && IsStill(window); }));
  }
};

// The month's summary open, the windows faded over the home, Escape: the
// summary opened again once the pointer has moved on is whole.
TEST_F(GLWindowFade, AWindowClosedByEscapeWhileFadedOpensWhole) {
  UISummary& summary = *Ui().m_summary;
  OpenFromTheTopBar(UITopDash::kSummary, summary);
  RestOnTheHomesQuickSite();
  ASSERT_LT(Opacity(summary), kWhole) << "the summary fades with the others";
  PressEscape();
  ASSERT_TRUE(FramesUntil([&] { return !summary.IsUIParentVisible(); })) << "Escape closes the summary";
  MoveThePointerOn();
  OpenFromTheTopBar(UITopDash::kSummary, summary);
  EXPECT_EQ(Opacity(summary), kWhole);
}

// The search open, the windows faded over the home, the clock run to the
// month's end, which closes the search and opens the summary: the summary
// fades with the windows and comes back with them, the member's panel the
// pointer rests on stays whole, and the search opened again is whole.
TEST_F(GLWindowFade, AWindowClosedByTheMonthsEndWhileFadedOpensWholeAndTheSummaryFadesWithTheOthers) {
  UISearch& search = *Ui().m_search;
  UISummary& summary = *Ui().m_summary;
  OpenFromTheTopBar(UITopDash::kSearch, search);
  RestOnTheHomesQuickSite();
  ASSERT_LT(Opacity(search), kWhole) << "the search fades with the others";
  // Held, the quick site the pointer rests on tells the one built anew after
  // the month's turn from itself.
  const std::shared_ptr<UIButton> homeSiteBefore = HomesQuickSite();
  ASSERT_NE(homeSiteBefore, nullptr);
  Bundle().a_counter->hours = 726;
  Ui().m_topDash->SetGameSpeed(kFastest);
  ASSERT_TRUE(FramesUntil([&] { return summary.IsUIParentVisible() && AreWindowsStill(); }, 600));
  ASSERT_FALSE(search.IsUIParentVisible()) << "the month's end closes the search";
  ASSERT_TRUE(Input().m_windowsFaded);
  EXPECT_EQ(Opacity(summary), UIParent::kFadedOpacity) << "the summary opened while the windows were faded";
  // The member's panel is built anew after the month's turn: the pointer
  // still reads from it, and it stays whole.
  ASSERT_TRUE(FramesUntil([&] {
    const std::shared_ptr<UIButton> homeSite = HomesQuickSite();
    return homeSite && homeSite != homeSiteBefore && Input().m_windowsFaded && AreWindowsStill();
  })) << "the member's panel is not built anew after the month's turn";
  const UIPaction* panel = Ui().m_dash->FindPaction(Bundle().a_peopleM->m_selectedPerson);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Opacity(*panel), kWhole);
  MoveThePointerOn();
  EXPECT_EQ(Opacity(summary), kWhole) << "the summary comes back with the windows";
  summary.CloseUIParent();
  OpenFromTheTopBar(UITopDash::kSearch, search);
  EXPECT_EQ(Opacity(search), kWhole);
}

}  // namespace window_fade

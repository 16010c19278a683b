// The share market, the shop and the influence window drawn in a real window
// (GL back end under Xvfb) and used with the mouse: 100 shares bought and 50
// sold, bread bought at the general store for the household, and support
// given to a proposed policy. Each window draws over the map behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/EconomyTypes.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "finance/ShareTrade.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedIds.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UISlider.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "world/MapM.h"

namespace {

// The click on the bread row must queue an action whose tag equals this value, because this id is
// used both to find the shop's row and to check the queued action.
constexpr int kGLMarketBread = 20102;

// Each test starts from the fixture's loaded game. The interface is scaled to the window height
// before fonts are made, and five frames run before the body starts.
class GLMarketPanels : public GLGameFixture {
 protected:
  // This scales a 1080-high layout to the window's height kH, so positions and sizes measured in
  // layout units shrink or grow with the window.
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  // This turns the centre of the node's own box into window coordinates, so a click lands where
  // the node is drawn whatever its parents' offsets and scales are.
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  // The pointer moves first so hover state is set. Press and release each get their own frame, so
  // the press is handled before the release arrives.
  void Click(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
  }
  // Presses on the slider's knob, moves it to the share of the bar and lets go.
  void Drag(engine::ui::Slider* slider, float share) {
    // The press starts on the knob, so the slider takes the drag instead of treating it as a tap
    // somewhere on the bar.
    const engine::Vec2 from = slider->convertToWorldSpace(slider->getBallPosition());
    // The target is the given share of the bar's width at half its height. For example, a share of
    // 0.5 on a bar 200 units wide aims at x = 100.
    const engine::Vec2 to = slider->convertToWorldSpace(
        engine::Vec2(slider->getContentSize().width * share, slider->getContentSize().height * 0.5f));
    m_runner->input().injectMouseMove(from.x, from.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, from.x, from.y);
    m_runner->runFrames(1);
    // Moving while the button is held drags the knob. The frame before the release lets the slider
    // take the new value.
    m_runner->input().injectMouseMove(to.x, to.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, to.x, to.y);
    m_runner->runFrames(1);
  }
  // This compares the mean colour in a small square around the point before and after. A large
  // difference means something now covers the map there.
  double DrawnOverMap(const engine::Image& before, const engine::Image& after, const engine::Vec2& at) {
    return Difference(MeanAround(before, at, 2), MeanAround(after, at, 2));
  }
};

TEST_F(GLMarketPanels, SharesBreadAndAVoteAreDoneWithTheMouse) {
  PFM& money = *Bundle().a_pfm;
  MarketM& market = *Bundle().a_marketM;
  // The test trades in the first listed company, so at least one company must be listed.
  ASSERT_FALSE(market.m_listedMassets.empty());
  Masset& company = market.m_listedMassets.begin()->second;
  const int id = company.massetID;
  company.massetCents = 300;
  company.totalShares = 1000;  // a fifth is 200: the slider runs 0..200
  // 1,000,000 cents is far more than the 200 × 300 = 60,000 cents that a full slider could cost,
  // so cash never caps the slider.
  money.m_cashAmtCents = 1000000;
  // The map is captured before any window opens, as the baseline that each window must be seen to
  // cover.
  engine::RefPtr<engine::Image> map = m_runner->capture();
  ASSERT_TRUE(map);

  // 100 shares: half the slider.
  UIStocks& stocks = *Ui().m_stocks;
  stocks.OpenStocks(UIStocks::kTabBuy, id);
  // Frames keep running until a point 60 units below the window's root position differs from the
  // map by more than 20.
  EXPECT_TRUE(FramesUntil([&] {
    engine::RefPtr<engine::Image> shown = m_runner->capture();
    return DrawnOverMap(*map, *shown, stocks.GetRoot()->getPosition() + engine::Vec2(0.0f, -60.0f)) > 20.0;
  })) << "the window is not drawn over the map";
  ASSERT_TRUE(stocks.m_trade.slider);
  ASSERT_EQ(stocks.m_trade.maximum, 200);
  Drag(stocks.m_trade.slider->a_slider, 0.5f);
  // The drag lands only near the middle, so the bought amount is read back from the slider. The
  // expectations use that amount, not exactly 100.
  const long long bought = UIStocks::SliderUnits(stocks.m_trade.slider->GetValue());
  EXPECT_NEAR(bought, 100, 2);
  EXPECT_NE(stocks.m_trade.amountLabel->getString(), "");
  Click(Middle(stocks.m_trade.button->a_back));
  EXPECT_EQ(market.GetSharesHeld(id), bought);
  // With 100 shares bought, this is 1,000,000 − 30,000 cents, minus the fee charged on 30,000
  // cents.
  const long long afterBuy = 1000000 - bought * 300 - sharetrade::FeeCents(market.GetTradingFee(), bought * 300);
  EXPECT_EQ(money.m_cashAmtCents, afterBuy);

  // Half of them sold at a higher price: the gain of the sold lot is taxable.
  company.massetCents = 400;
  Click(Middle(stocks.m_tabRows.at(UIStocks::kTabSell)->a_back));
  ASSERT_EQ(stocks.m_currentTab, UIStocks::kTabSell);
  ASSERT_TRUE(stocks.m_trade.slider);
  Drag(stocks.m_trade.slider->a_slider, 0.5f);
  const long long sold = UIStocks::SliderUnits(stocks.m_trade.slider->GetValue());
  EXPECT_NEAR(sold, bought / 2, 2);
  Click(Middle(stocks.m_trade.button->a_back));
  EXPECT_EQ(market.GetSharesHeld(id), bought - sold);
  // With 50 shares sold, cash grows by 20,000 cents minus the fee charged on 20,000 cents.
  EXPECT_EQ(money.m_cashAmtCents, afterBuy + sold * 400 - sharetrade::FeeCents(market.GetTradingFee(), sold * 400));
  stocks.CloseStocks();

  // Bread at the general store, for the household.
  const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
  ASSERT_FALSE(stores.empty());
  PeopleM& people = *Bundle().a_peopleM;
  // The first person is made the selected member, and the shop is opened for that same member.
  const int member = people.GetPersonIDs().front();
  people.m_selectedPerson = member;
  UIShopping& shop = *Ui().m_shopping;
  shop.OpenShopping(member, stores.front());
  // Shop rows are built over frames, so the test waits until the bread row exists before clicking
  // it.
  ASSERT_TRUE(FramesUntil([&] { return shop.m_rows.count(kGLMarketBread) == 1u; }));
  const std::shared_ptr<Person> person = people.GetPerson(member, false);
  // The queue length is counted before the click, so the test can check that exactly one action
  // was added and that it is last.
  const size_t queued = person->m_actionM.m_actions.size();
  Click(Middle(shop.m_rows.at(kGLMarketBread).rowButton->a_back));
  ASSERT_EQ(person->m_actionM.m_actions.size(), queued + 1);
  EXPECT_EQ(person->m_actionM.m_actions.back().a_actionTagID, kGLMarketBread);
  shop.SetVisible(false);

  // Support for a proposed policy.
  RichM& rich = *Bundle().a_richM;
  VotableStack votable;
  votable.a_votableOpinion = 0.5f;
  // Only votable 1 exists, with no stance yet, and the influence store holds only its base entry.
  rich.m_votables = {{1, votable}};
  rich.m_votableStances.clear();
  rich.m_influence = {{kInfluenceBase, 1000.0f}};
  UIRich& influence = *Ui().m_rich;
  influence.OpenRich(0);
  ASSERT_TRUE(FramesUntil([&] { return influence.m_tabButtons.count(UIRich::kTabPolicy) == 1u; }));
  Click(Middle(influence.m_tabButtons.at(UIRich::kTabPolicy)->a_back));
  ASSERT_TRUE(FramesUntil([&] { return influence.m_voteIcons.count(1) == 1u; }));
  // The first of votable 1's icons is the one that sets the stance to For.
  Click(Middle(influence.m_voteIcons.at(1)[0]));
  EXPECT_EQ(rich.GetVotableStance(1), kStanceFor);
  // The set opinion of 0.5 reads as 50.00, and once the stance is For the label gains a second
  // term.
  EXPECT_EQ(influence.m_supportLabels.at(1)->getString(), "50.00 + 1.00");
}

}  // namespace

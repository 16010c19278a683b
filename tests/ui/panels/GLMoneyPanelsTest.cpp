// The money windows drawn in a real window (GL back end under Xvfb) and used
// with the mouse: a loan of a chosen amount and term is paid out and listed
// on the debts tab, an item is sold with a right click, and a home service is
// taken up and cancelled. Each window draws over the map behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "business/AssetStack.h"
#include "business/Stockpile.h"
#include "finance/DebtInvM.h"
#include "finance/PFM.h"
#include "people/HomeService.h"
#include "people/PeopleM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UISlider.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIServices.h"
#include "ui/popups/UIPopup.h"
#include "scene/InputM.h"

namespace {

class GLMoneyPanels : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  void Click(const engine::Vec2& at, engine::EventMouse::MouseButton button = engine::EventMouse::MouseButton::BUTTON_LEFT) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(button, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(button, at.x, at.y);
    m_runner->runFrames(1);
  }
  // Presses on the slider's knob, moves it to the share of the bar and lets go.
  void Drag(engine::ui::Slider* slider, float share) {
    const engine::Vec2 from = slider->convertToWorldSpace(slider->getBallPosition());
    const engine::Vec2 to = slider->convertToWorldSpace(
        engine::Vec2(slider->getContentSize().width * share, slider->getContentSize().height * 0.5f));
    m_runner->input().injectMouseMove(from.x, from.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, from.x, from.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseMove(to.x, to.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, to.x, to.y);
    m_runner->runFrames(1);
  }
  // How much the window's picture at the point differs from the map's picture there.
  double DrawnOverMap(const engine::Image& before, const engine::Image& after, const engine::Vec2& at) {
    return Difference(MeanAround(before, at, 2), MeanAround(after, at, 2));
  }
};

TEST_F(GLMoneyPanels, ALoanAnItemSaleAndAHomeServiceAreDoneWithTheMouse) {
  PFM& money = *Bundle().a_pfm;
  money.m_debtInvM.m_debts.clear();
  money.m_cashAmtCents = 5000000;
  engine::RefPtr<engine::Image> map = m_runner->capture();
  ASSERT_TRUE(map);

  // The loan: a quarter of the limit over four years.
  UILoan& loan = *Ui().m_loan;
  loan.OpenForAction(70401);
  EXPECT_TRUE(FramesUntil([&] {
    engine::RefPtr<engine::Image> shown = m_runner->capture();
    return DrawnOverMap(*map, *shown, loan.GetRoot()->getPosition() + engine::Vec2(0.0f, -60.0f)) > 20.0;
  })) << "the loan window is not drawn over the map";
  const UILoan::Widgets& window = loan.GetWidgets();
  ASSERT_TRUE(window.amountSlider && window.yearsSlider && window.acceptButton);
  engine::ui::Slider* amount = window.amountSlider->a_slider;
  Drag(amount, 0.25f);
  engine::ui::Slider* years = window.yearsSlider->a_slider;
  Drag(years, 0.75f);
  const int percent = amount->getPercent();
  EXPECT_NEAR(percent, 25, 2);
  EXPECT_EQ(years->getPercent(), 3);
  const long long borrowed = percent * window.amountStep;
  Click(Middle(window.acceptButton->a_back));
  EXPECT_FALSE(loan.IsUIParentVisible());
  EXPECT_EQ(money.m_cashAmtCents, 5000000 + borrowed);
  ASSERT_EQ(money.m_debtInvM.m_debts.size(), 1u);
  EXPECT_EQ(money.m_debtInvM.m_debts.begin()->second.a_instrumentTotalMonths, 48);
  UIAssets& assets = *Ui().m_assets;
  assets.OpenAssets(UIAssets::kTabDebts);
  EXPECT_TRUE(FramesUntil([&] { return assets.m_rowButtons.size() == 1u; })) << assets.m_rowButtons.size();

  // An item sold with a right click, the confirmation switched off.
  Stockpile& stock = Bundle().a_peopleM->m_householdStock;
  AssetStack lamp;
  lamp.a_objInfo = ObjInfo(20206);  // the shipped oil lamp
  lamp.a_propertyID = 990001;
  stock.m_assets[lamp.a_propertyID] = lamp;
  Bundle().a_inputM->m_pendingConfirmations[UIPopup::kSaleConfirmKey] = 0;
  Click(Middle(assets.m_tabButtons.at(UIAssets::kTabItems)->a_back));
  ASSERT_FALSE(assets.m_itemButtons.empty());
  const int item = assets.m_itemButtons.begin()->first;
  const long long cash = money.m_cashAmtCents;
  Click(Middle(assets.m_itemButtons.begin()->second->a_back), engine::EventMouse::MouseButton::BUTTON_RIGHT);
  EXPECT_EQ(stock.m_assets.count(item), 0u);
  EXPECT_GE(money.m_cashAmtCents, cash);
  assets.CloseAssets();

  // A home service taken up and cancelled.
  UIServices& services = *Ui().m_services;
  Bundle().a_peopleM->m_homeService.m_services.clear();
  services.OpenServices(70226);
  ASSERT_TRUE(FramesUntil([&] { return !services.m_rows.empty(); }));
  const int service = services.m_rows.begin()->first;
  engine::ui::CheckBox* box = services.m_rows.begin()->second.checkBox;
  Click(Middle(box));
  EXPECT_EQ(Bundle().a_peopleM->m_homeService.m_services.count(service), 1u);
  EXPECT_TRUE(box->isSelected());
  Click(Middle(box));
  EXPECT_EQ(Bundle().a_peopleM->m_homeService.m_services.count(service), 0u);
  EXPECT_FALSE(box->isSelected());
}

}  // namespace

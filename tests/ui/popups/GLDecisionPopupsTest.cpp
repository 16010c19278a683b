// The decisions about property and firms in a real window (GL under Xvfb):
// the month end brings a tenant's application in its popup, which draws over
// the map; accepting lets the property and its rent comes in at the next
// month end, refusing leaves the other property empty, and accepting a
// buyer's offer for a firm sells it.
#include <gtest/gtest.h>

#include <string>

#include "business/FirmM.h"
#include "core/GameView.h"
#include "core/XMLSheets.h"
#include "finance/HouseStack.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UISummary.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "scene/TileEngine.h"

namespace {

constexpr int kLastHour = 727;

class GLDecisionPopups : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  RestateM& Restate() { return *Bundle().a_restateM; }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // A property of the first kind the city offers, owned and offered for rent.
  int OwnForRent() {
    HouseStack house = Restate().m_restatesForRent.begin()->second;
    house.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
    house.houseAddress = std::to_string(house.a_propertyID) + " Eel Row";
    house.a_occupantState = kOccupantEmpty;
    Restate().AddOwnedRestate(house, 100000);
    Restate().SetRentState(house.a_propertyID, 1);
    return house.a_propertyID;
  }
  // The month's last hour, then the new month.
  void TurnMonth() {
    Bundle().a_counter->hours = kLastHour;
    m_scene->RunTick();
    // The month's summary opens with the new month; once it is read and
    // closed the month's questions come.
    ReadAndCloseTheMonthsSummary();
  }
  UIPopup* OpenPopup(const std::string& popupID) {
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) return popup.get();
    }
    return nullptr;
  }
  static engine::Node* Button(const UIPopup& popup, const std::string& title) {
    for (engine::Node* back : popup.GetButtonLayout()->getChildren()) {
      for (engine::Node* child : back->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (label && label->getString() == title) return back;
      }
    }
    return nullptr;
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  void Click(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = Middle(node);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  long long RentIncome() {
    return Bundle().a_pfm->m_statementBook.GetMonthPeriod(Bundle().a_counter->GetTotalMonth()).GetIncome(kMoneyTypeRent);
  }
};

TEST_F(GLDecisionPopups, ATenantsApplicationIsAnsweredByThePlayerAndAFirmSellsToItsBuyer) {
  const int let = OwnForRent();
  const int refused = OwnForRent();
  m_runner->runFrames(2);
  engine::RefPtr<engine::Image> before = m_runner->capture();
  ASSERT_TRUE(before);

  TurnMonth();
  UIPopup* accepting = OpenPopup("CreateRestateAcceptTenantPopup" + std::to_string(let));
  UIPopup* refusing = OpenPopup("CreateRestateAcceptTenantPopup" + std::to_string(refused));
  ASSERT_TRUE(accepting && refusing);
  EXPECT_TRUE(Bundle().a_ui->IsModalWindowOpen());  // the clock waits for the answers
  EXPECT_EQ(Restate().GetOwnedRestate(let).a_occupantState, kOccupantEmpty);
  // The popup draws over the map: its backdrop and its answer differ from the picture before.
  engine::RefPtr<engine::Image> asked = m_runner->capture();
  ASSERT_TRUE(asked);
  engine::Node* yes = Button(*accepting, T("yes"));
  ASSERT_NE(yes, nullptr);
  const engine::Vec2 inBackdrop = accepting->GetRoot()->getPosition() + engine::Vec2(0.0f, -20.0f);
  EXPECT_GT(Difference(MeanAround(*asked, inBackdrop, 2), MeanAround(*before, inBackdrop, 2)), 20.0);

  // The later popup stands on top in the cascade: it is answered first.
  Click(Button(*refusing, T("cancel")));
  EXPECT_FALSE(refusing->IsUIParentVisible());
  Click(yes);
  EXPECT_FALSE(accepting->IsUIParentVisible());
  EXPECT_EQ(Restate().GetOwnedRestate(let).a_occupantState, kOccupantTenant);
  const long long rent = Restate().GetOwnedRestate(let).m_currentRentPrice;
  ASSERT_GT(rent, 0);
  EXPECT_FALSE(Bundle().a_ui->IsModalWindowOpen());

  // The next month end books the tenant's rent; the refused property stays empty.
  Bundle().a_counter->hours = kLastHour;
  const long long income = RentIncome();
  m_scene->EndOfMonth();
  EXPECT_EQ(RentIncome() - income, rent);
  EXPECT_EQ(Restate().GetOwnedRestate(refused).a_occupantState, kOccupantEmpty);
  // A month's steps run alone, with no summary after them: the windows' next update ends the turn.
  for (int frame = 0; frame < 120 && Bundle().a_ui->IsMonthTurnOpen(); ++frame) m_runner->runFrames(1);
  ASSERT_FALSE(Bundle().a_ui->IsMonthTurnOpen());

  // A buyer's offer for a firm, accepted, sells it.
  FirmStack& firm = Bundle().a_firmM->CreateFirm(FirmStack{});
  const int firmID = firm.a_firmID;
  firm.a_firmSaleState = 1;
  firm.a_firmOfferBuyPrice = 500000;
  const long long cash = Bundle().a_pfm->m_cashAmtCents;
  Bundle().View().OpenPopup(PopupKind::FirmAcceptSale, firmID);
  UIPopup* offer = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] { return (offer = OpenPopup("CreateFirmAcceptSalePopup" + std::to_string(firmID))) != nullptr; }));
  Click(Button(*offer, T("yes")));
  EXPECT_EQ(Bundle().a_firmM->m_firms.count(firmID), 0u);
  EXPECT_EQ(Bundle().a_pfm->m_cashAmtCents, cash + 500000);
}

}  // namespace

// Where popups stand in a real window (GL under Xvfb): the questions of a
// month end wait for its summary to be read and closed, then show each
// whole and apart from the others; those without room wait and come as
// answers free it, so every question is answered by clicks. At June's end
// a review, a lease and the tax sheet likewise come after the summary, none
// under another. The yearly review's choice rows and
// the site and firm buttons keep their texts clear. QM_SHOTS names a folder
// for the pictures of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "core/GameView.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "save/BackgroundSave.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UITutorial.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "scene/TileEngine.h"

namespace gl_popup_places {

constexpr int kLastHour = 727;
constexpr int kFishSeller = 30001;
constexpr int kSomeBusiness = 32001;
constexpr int kQuestions = 12;

// A node's box on the screen.
engine::Rect ScreenRect(const engine::Node* node) {
  const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
  const engine::Vec2 high =
      node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
  return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                      std::abs(high.y - low.y));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f && a.getMinY() < b.getMaxY() - 0.5f &&
         b.getMinY() < a.getMaxY() - 0.5f;
}

class GLPopupPlaces : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  UI& Ui() { return *Bundle().a_ui; }
  RestateM& Restate() { return *Bundle().a_restateM; }
  int OwnForRent() {
    HouseStack house = Restate().m_restatesForRent.begin()->second;
    house.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
    house.houseAddress = std::to_string(house.a_propertyID) + " Eel Row";
    house.a_occupantState = kOccupantEmpty;
    Restate().AddOwnedRestate(house, 100000);
    Restate().SetRentState(house.a_propertyID, 1);
    return house.a_propertyID;
  }
  std::vector<UIPopup*> Showing() {
    std::vector<UIPopup*> shown;
    for (const auto& [key, popup] : Ui().GetPopups()) {
      if (popup->IsShowing()) shown.push_back(popup.get());
    }
    return shown;
  }
  int Open() {
    int open = 0;
    for (const auto& [key, popup] : Ui().GetPopups()) open += popup->IsUIParentVisible() ? 1 : 0;
    return open;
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
  // The popup's backdrop with its answer buttons, on the screen.
  static engine::Rect Whole(const UIPopup& popup) {
    const engine::Rect back = ScreenRect(popup.GetBackground());
    float left = back.getMinX(), right = back.getMaxX(), bottom = back.getMinY(), top = back.getMaxY();
    for (const engine::Node* button : popup.GetButtonLayout()->getChildren()) {
      const engine::Rect box = ScreenRect(button);
      left = std::min(left, box.getMinX());
      right = std::max(right, box.getMaxX());
      bottom = std::min(bottom, box.getMinY());
      top = std::max(top, box.getMaxY());
    }
    return engine::Rect(left, bottom, right - left, top - bottom);
  }
  void Click(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = ScreenRect(node).origin + engine::Vec2(ScreenRect(node).size.width * 0.5f,
                                                                  ScreenRect(node).size.height * 0.5f);
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  void Shot(const std::string& name) {
    const char* folder = std::getenv("QM_SHOTS");
    if (!folder) return;
    m_runner->runFrames(2);
    engine::RefPtr<engine::Image> image = m_runner->capture();
    if (image) image->saveToFile(std::string(folder) + "/" + name + ".png");
  }
  // The labels with text and the pictures under the node.
  static void Collect(const engine::Node* node, std::vector<const engine::Label*>& labels,
                      std::vector<const engine::Sprite*>& sprites) {
    if (!node->isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
      if (!label->getString().empty()) labels.push_back(label);
    } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
      if (sprite->getContentSize().width > 0.0f) sprites.push_back(sprite);
    }
    for (const engine::Node* child : node->getChildren()) Collect(child, labels, sprites);
  }
  // Frames until the month's summary shows, at most about two seconds.
  bool ShowSummary() {
    for (int frame = 0; frame < 120 && !Ui().m_summary->IsUIParentVisible(); ++frame) m_runner->runFrames(1);
    m_runner->runFrames(3);
    return Ui().m_summary->IsUIParentVisible();
  }
  // The summary closed with its button, and the frames until what waited for it shows.
  void CloseSummary() {
    Click(Ui().m_summary->GetCloseButton()->a_back);
    for (int frame = 0; frame < 120 && Showing().empty(); ++frame) m_runner->runFrames(1);
    m_runner->runFrames(3);
  }
  // Every popup that shows is whole in the window, below the top bar, and clear of the others.
  void ExpectApartAndWhole() {
    const std::vector<UIPopup*> shown = Showing();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const engine::Rect box = Whole(*shown[i]);
      SCOPED_TRACE(shown[i]->m_popupID);
      EXPECT_GE(box.getMinX(), 0.0f);
      EXPECT_LE(box.getMaxX(), static_cast<float>(kW));
      EXPECT_GE(box.getMinY(), 0.0f);
      EXPECT_LE(box.getMaxY(), static_cast<float>(kH));
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const engine::Rect other = Whole(*shown[j]);
        EXPECT_FALSE(Overlap(box, other)) << shown[j]->m_popupID << " " << box.origin.x << "," << box.origin.y << " "
                                          << box.size.width << "x" << box.size.height << " vs " << other.origin.x
                                          << "," << other.origin.y << " " << other.size.width << "x"
                                          << other.size.height;
      }
    }
  }
};

TEST_F(GLPopupPlaces, AMonthOfQuestionsWaitsForItsSummaryThenShowsEachWholeAndApartAndAllAreAnswered) {
  std::vector<int> properties;
  for (int i = 0; i < kQuestions; ++i) properties.push_back(OwnForRent());
  Bundle().a_counter->hours = kLastHour;
  m_scene->RunTick();
  ASSERT_TRUE(ShowSummary());
  ASSERT_EQ(Open(), kQuestions);
  // The summary is read first: no question stands over it or under it.
  EXPECT_TRUE(Showing().empty());
  Shot("month_summary");

  CloseSummary();
  const std::vector<UIPopup*> shown = Showing();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_LT(shown.size(), static_cast<std::size_t>(kQuestions));  // no room for all at once: the others wait
  ExpectApartAndWhole();
  Shot("month_questions");

  // Each answer frees a place for a question that waited, until all are answered.
  for (int answered = 0; answered < kQuestions; ++answered) {
    const std::vector<UIPopup*> now = Showing();
    ASSERT_FALSE(now.empty()) << answered;
    ExpectApartAndWhole();
    Click(Button(*now.front(), T("yes")));
  }
  EXPECT_EQ(Open(), 0);
  for (int id : properties) EXPECT_EQ(Restate().GetOwnedRestate(id).a_occupantState, kOccupantTenant);
  EXPECT_FALSE(Ui().IsModalWindowOpen());
}

// June's end brings a job's yearly review, the home's lease running out and
// the tax sheet: the summary shows alone, and once it is closed the tax sheet
// opens and the two questions stand in front of it, apart from each other.
TEST_F(GLPopupPlaces, AtJunesEndTheReviewTheLeaseAndTheTaxSheetComeAfterTheSummaryNoneUnderAnother) {
  const int member = Bundle().a_peopleM->GetPersonIDs().front();
  JobM& jobs = *Bundle().a_jobM;
  JobStack open = jobs.AddOpenJob(0, kFishSeller);
  open.a_jobHoursAllowed = 0;
  jobs.StartJob(member, open);
  JobStack& held = jobs.m_personJobs[member].back();
  held.a_jobWorkedMonths = kMonthsBetweenReviews - 1;
  held.a_jobPerformance = 10.0f;
  HouseStack& home = Restate().m_rentedRestates.at(Bundle().a_peopleM->m_currentHomeStackID);
  home.a_housePlayerOwnedOrRentedMonths = home.a_leaseMonthsMax - 1;
  Bundle().a_counter->months = 6;
  Bundle().a_counter->hours = kLastHour;
  m_scene->RunTick();
  ASSERT_TRUE(ShowSummary());
  EXPECT_TRUE(Showing().empty());
  EXPECT_FALSE(Ui().m_tax->IsUIParentVisible());
  EXPECT_TRUE(Ui().IsTaxSheetWaiting());
  Shot("june_summary");

  CloseSummary();
  ASSERT_TRUE(Ui().m_tax->IsUIParentVisible());
  const std::vector<UIPopup*> shown = Showing();
  std::vector<std::string> ids;
  for (const UIPopup* popup : shown) ids.push_back(popup->m_popupID);
  ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(ids);
  for (const UIPopup* popup : shown) {
    EXPECT_GT(popup->GetRoot()->getLocalZOrder(), Ui().m_tax->GetRoot()->getLocalZOrder()) << popup->m_popupID;
  }
  ExpectApartAndWhole();
  Shot("june_questions");
}

TEST_F(GLPopupPlaces, TheReviewsRowsTheFirmButtonAndTheMoveInRowsKeepTheirTextsClear) {
  Ui().m_summary->SetVisible(false);
  Bundle().a_economyM->m_economicGrowth = Bundle().a_economyM->m_neutralRate;
  const int member = Bundle().a_peopleM->GetPersonIDs().front();
  JobM& jobs = *Bundle().a_jobM;
  JobStack open = jobs.AddOpenJob(0, kFishSeller);
  open.a_jobHoursAllowed = 160;
  jobs.StartJob(member, open);
  JobStack& held = jobs.m_personJobs[member].back();
  held.a_jobAgreedPayCents = 1000;
  held.a_jobPerformance =
      jobs.GetBasePerformance(held, Bundle().a_peopleM->GetPerson(member, false)->m_experience.m_experienceBook) + 1.0f;
  Bundle().View().OpenPopup(PopupKind::PerformanceReview, member, held.a_jobID);
  ASSERT_TRUE(FramesUntil([&] { return Showing().size() == 1u; }));
  const std::vector<UIPopup*> shown = Showing();
  ASSERT_EQ(shown.size(), 1u);
  UIPopup& review = *shown.front();
  ASSERT_EQ(review.m_choiceButtons.size(), 3u);
  // The rows lie one below the other, each label beside its icon and clear of the next row and of the icons
  // of the detail line below it.
  std::vector<engine::Rect> rows;
  for (const auto& [key, row] : review.m_choiceButtons) {
    SCOPED_TRACE(key);
    const engine::Rect back = ScreenRect(row->a_back);
    const engine::Rect label = ScreenRect(row->a_label);
    EXPECT_GE(label.getMinX(), back.getMaxX() - 0.5f);
    for (const engine::Rect& other : rows) EXPECT_FALSE(Overlap(back, other));
    rows.push_back(back);
    for (engine::Node* child : review.GetContentLayout()->getChildren()) {
      const auto* icon = dynamic_cast<const engine::Sprite*>(child);
      if (!icon || icon == row->a_back || icon->getOpacity() != 127) continue;
      EXPECT_FALSE(Overlap(ScreenRect(icon), label)) << "a detail icon covers the row's text";
    }
    // The selection's glow stands on its row.
    if (engine::Node* glow = row->a_back->getChildByName("TabGlow")) {
      const engine::Rect lit = ScreenRect(glow);
      EXPECT_TRUE(lit.intersectsRect(back));
      EXPECT_NEAR(lit.getMidY(), back.getMidY(), back.size.height * 0.5f);
    }
  }
  ExpectApartAndWhole();
  Shot("review");
  Click(Button(review, T("cancel")));

  // A firm for sale: its button's icon stands beside the title, not over it.
  FirmStack& firm = Bundle().a_firmM->CreateFirm(FirmStack{});
  const int firmID = firm.a_firmID;
  firm.a_firmName = "Eel Smokers of the Long Quay";
  firm.a_businessObjInfoID = kSomeBusiness;
  firm.a_firmSaleState = 1;
  firm.a_firmOfferBuyPrice = 500000;
  Bundle().View().OpenPopup(PopupKind::FirmAcceptSale, firmID);
  ASSERT_TRUE(FramesUntil([&] { return Showing().size() == 1u; }));
  UIPopup& sale = *Showing().front();
  std::vector<const engine::Label*> labels;
  std::vector<const engine::Sprite*> sprites;
  Collect(sale.GetExtraLayout(), labels, sprites);
  ASSERT_FALSE(labels.empty());
  ASSERT_FALSE(sprites.empty());
  for (const engine::Label* label : labels) {
    for (const engine::Sprite* sprite : sprites) {
      EXPECT_FALSE(Overlap(ScreenRect(sprite), ScreenRect(label))) << label->getString();
    }
  }
  ExpectApartAndWhole();
  Shot("firm_sale");
  Click(Button(sale, T("cancel")));

  // Who moves in: the address and the rows stay inside the popup, the rows right below the text.
  HouseStack home = Restate().m_restatesForRent.begin()->second;
  home.houseAddress = "1234 Long Eel Quay by the Old Reed Market";
  Bundle().a_peopleM->m_selectedPerson = member;
  UIPopup* moveIn = Ui().GetFreePopup();
  moveIn->CreateMoveInPopup(member, home);
  ASSERT_TRUE(FramesUntil([&] { return moveIn->IsUIParentVisible(); }));
  const engine::Rect backdrop = ScreenRect(moveIn->GetBackground());
  float highest = 0.0f;
  float textBottom = static_cast<float>(kH);
  for (engine::Node* child : moveIn->GetContentLayout()->getChildren()) {
    if (!child->isVisible() || child->getContentSize().width <= 0.0f) continue;
    const engine::Rect box = ScreenRect(child);
    const auto* label = dynamic_cast<const engine::Label*>(child);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
    SCOPED_TRACE(label ? label->getString()
                       : "a sprite " + (sprite ? sprite->getName() : std::string()) + " opacity " +
                             std::to_string(child->getOpacity()) + " at " + std::to_string(box.getMinX()) + "," + std::to_string(box.getMinY()));
    EXPECT_GE(box.getMinX(), backdrop.getMinX() - 0.5f);
    EXPECT_LE(box.getMaxX(), backdrop.getMaxX() + 0.5f);
    if (child == moveIn->GetContentLayout()->getChildren().front()) {
      textBottom = box.getMinY();
    } else {
      highest = std::max(highest, box.getMaxY());
    }
  }
  // No more than a row's gap between the question and the first row.
  EXPECT_LT(textBottom - highest, 40.0f);
  Shot("move_in");
}

// A game saved with two yearly reviews waiting (a member's two jobs) is loaded with the tutorial's
// checklist: the reviews come back with the month's summary, and one that
// stands where the checklist is is drawn over it, whole: its picture is the
// same with the checklist hidden.
TEST_F(GLPopupPlaces, ReviewsThatComeBackWithALoadAreDrawnOverTheChecklist) {
  PeopleM& people = *Bundle().a_peopleM;
  JobM& jobs = *Bundle().a_jobM;
  const int member = people.GetPersonIDs().front();
  for (int job = 0; job < 2; ++job) {
    JobStack open = jobs.AddOpenJob(0, kFishSeller);
    open.a_jobHoursAllowed = 160;
    jobs.StartJob(member, open);
    JobStack& held = jobs.m_personJobs[member].back();
    held.a_jobLastPerformanceReviewMonth = Bundle().a_counter->GetTotalMonth() - 12;
    IssueStack review = IssueStack::Create("performanceReviewTime", "UIIconWage", "", "", 0);
    review.a_issueType = kIssuePerformanceReview;
    review.a_issuePersonID = member;
    review.a_issuePropertyID = held.a_jobID;
    people.m_issues.push_back(review);
  }
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Reviews"));
  WaitForBackgroundSave();
  m_options.a_enableTutorial = true;
  ASSERT_TRUE(LoadGame("Reviews"));
  m_runner->director()->replaceScene(m_scene);
  const auto reviews = [this] {
    std::vector<UIPopup*> found;
    for (UIPopup* popup : Showing()) {
      if (popup->m_popupID.rfind("CreatePerformanceReviewPopup", 0) == 0) found.push_back(popup);
    }
    return found;
  };
  // They wait behind the month's summary the load opens, and come once it is closed.
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return m_runner->director()->getRunningScene() == m_scene; }, 120));
  EXPECT_TRUE(reviews().empty());
  Ui().m_summary->SetVisible(false);
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return reviews().size() == 2u; }, 120));
  // The windows' opening (their fade) ends.
  ASSERT_TRUE(m_runner->runFramesUntil(
      [&] {
        for (UIPopup* review : reviews()) {
          if (review->GetRoot()->getNumberOfRunningActions() > 0) return false;
        }
        return true;
      },
      300));
  UITutorial& checklist = *Ui().m_tutorial;
  ASSERT_TRUE(checklist.IsUIParentVisible());
  const auto overTheChecklist = [&] {
    const engine::Rect listed = ScreenRect(checklist.GetBackground());
    std::vector<UIPopup*> over;
    for (UIPopup* review : reviews()) {
      if (Overlap(Whole(*review), listed)) over.push_back(review);
    }
    return over;
  };
  std::vector<UIPopup*> over = overTheChecklist();
  if (over.empty() && !reviews().empty()) {
    // The reviews stepped aside from the summary to places clear of the
    // checklist: the one nearest it is brought onto its edge, as a player drags it.
    std::vector<UIPopup*> found = reviews();
    UIPopup* nearest = *std::max_element(found.begin(), found.end(), [](UIPopup* a, UIPopup* b) {
      return Whole(*a).getMaxX() < Whole(*b).getMaxX();
    });
    const float into = ScreenRect(checklist.GetBackground()).getMinX() + 40.0f - Whole(*nearest).getMaxX();
    nearest->GetRoot()->setPosition(nearest->GetRoot()->getPosition() + engine::Vec2(into, 0.0f));
    m_runner->runFrames(2);
    over = overTheChecklist();
  }
  ASSERT_FALSE(over.empty()) << "no review stands where the checklist is: nothing to look at";
  Shot("reviews_over_checklist");

  engine::RefPtr<engine::Image> shown = m_runner->capture();
  checklist.GetRoot()->setVisible(false);
  engine::RefPtr<engine::Image> without = m_runner->capture();
  checklist.GetRoot()->setVisible(true);
  ASSERT_TRUE(shown && without);
  for (const UIPopup* review : over) {
    SCOPED_TRACE(review->m_popupID);
    // Inside the frame's soft rim, which lets a little of what is behind show.
    const engine::Rect box = Whole(*review);
    constexpr float kRim = 3.0f;
    int differing = 0;
    for (float y = std::max(box.getMinY(), 0.0f) + kRim; y < std::min(box.getMaxY(), kH * 1.0f) - kRim; y += 2.0f) {
      for (float x = std::max(box.getMinX(), 0.0f) + kRim; x < std::min(box.getMaxX(), kW * 1.0f) - kRim; x += 2.0f) {
        const engine::Vec2 at(x, y);
        if (Difference(MeanAround(*shown, at, 0), MeanAround(*without, at, 0)) > 6.0) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "the checklist shows over the review";
  }
  ExpectApartAndWhole();
}

}  // namespace gl_popup_places

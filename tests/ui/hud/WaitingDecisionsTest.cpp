// The questions that waited for an answer when a game was saved come back
// when it is loaded, with its month's summary; answered ones do not.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/JobM.h"
#include "business/JobTypes.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "people/IssueStack.h"
#include "people/PeopleM.h"
#include "save/BackgroundSave.h"
#include "scene/TileEngine.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UISummary.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace waiting_decisions {

constexpr int kFishSeller = 30001;

class WaitingDecisionsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    m_options.a_enableTutorial = false;
  }
  void TearDown() override {
    DropGame();
    WaitForBackgroundSave();
    GameFixture::TearDown();
  }
  PeopleM& People() { return *Bundle().a_peopleM; }

  // A member at a job whose yearly review is due, and the home's lease at
  // its end, each with its notice in the month's record as the month end
  // leaves them.
  void AwaitReviewAndRenewal() {
    const int member = People().GetPersonIDs().front();
    JobM& jobs = *Bundle().a_jobM;
    JobStack open = jobs.AddOpenJob(0, kFishSeller);
    open.a_jobHoursAllowed = 160;
    jobs.StartJob(member, open);
    JobStack& held = jobs.m_personJobs[member].back();
    held.a_jobLastPerformanceReviewMonth = Bundle().a_counter->GetTotalMonth() - 12;
    m_jobID = held.a_jobID;
    IssueStack review = IssueStack::Create("performanceReviewTime", "UIIconWage", "", "", 0);
    review.a_issueType = kIssuePerformanceReview;
    review.a_issuePersonID = member;
    review.a_issuePropertyID = held.a_jobID;
    People().m_issues.push_back(review);

    m_homeID = People().m_currentHomeStackID;
    HouseStack& home = Bundle().a_restateM->m_rentedRestates.at(m_homeID);
    home.a_housePlayerOwnedOrRentedMonths = home.a_leaseMonthsMax;
    IssueStack lease = IssueStack::Create("rentalLeaseExpiring", "UIIconRealEstateRented", "", "", 0);
    lease.a_issueType = kIssueLeaseExpiring;
    lease.a_issuePropertyID = m_homeID;
    People().m_issues.push_back(lease);
  }
  bool SaveAndLoad(const std::string& name) {
    if (!m_scene->SaveGameToDirectory(name)) return false;
    WaitForBackgroundSave();
    return LoadGame(name);
  }
  std::set<std::string> OpenQuestions() {
    std::set<std::string> open;
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_questID == 0) open.insert(popup->m_popupID);
    }
    return open;
  }
  // The questions in front, not waiting behind a window.
  std::set<std::string> ShownQuestions() {
    std::set<std::string> shown;
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsShowing() && popup->m_questID == 0) shown.insert(popup->m_popupID);
    }
    return shown;
  }
  std::string ReviewID() const {
    return "CreatePerformanceReviewPopup" + std::to_string(Bundle().a_peopleM->GetPersonIDs().front()) + " " +
           std::to_string(m_jobID);
  }
  std::string RenewalID() const { return "RenewLeasePopup" + std::to_string(m_homeID); }

  int m_jobID = 0;
  int m_homeID = 0;
};

TEST_F(WaitingDecisionsTest, TheReviewAndTheLeaseRenewalWaitingAtTheSaveComeBackWithTheSummary) {
  ASSERT_TRUE(StartGame());
  AwaitReviewAndRenewal();
  ASSERT_TRUE(SaveAndLoad("Waiting"));
  EXPECT_TRUE(Bundle().a_ui->m_summary->IsUIParentVisible());
  EXPECT_EQ(OpenQuestions(), (std::set<std::string>{ReviewID(), RenewalID()}));
}

// The summary comes first and alone, its Close button free: the questions
// it brings back wait behind it until it is closed, as after a month's turn.
TEST_F(WaitingDecisionsTest, TheQuestionsBroughtBackWaitUntilTheSummaryCloses) {
  ASSERT_TRUE(StartGame());
  AwaitReviewAndRenewal();
  ASSERT_TRUE(SaveAndLoad("Behind"));
  UI& ui = *Bundle().a_ui;
  ASSERT_TRUE(ui.m_summary->IsUIParentVisible());
  EXPECT_EQ(ShownQuestions(), std::set<std::string>{});
  ui.UpdatePanels();
  EXPECT_EQ(ShownQuestions(), std::set<std::string>{}) << "while the summary shows";
  ui.m_summary->SetVisible(false);
  ui.UpdatePanels();
  EXPECT_EQ(ShownQuestions(), (std::set<std::string>{ReviewID(), RenewalID()}));
}

TEST_F(WaitingDecisionsTest, AnsweredQuestionsDoNotComeBack) {
  ASSERT_TRUE(StartGame());
  AwaitReviewAndRenewal();
  const int member = People().GetPersonIDs().front();
  // The review was given this month and the lease renewed.
  Bundle().a_jobM->m_personJobs[member].back().a_jobLastPerformanceReviewMonth = Bundle().a_counter->GetTotalMonth();
  Bundle().a_restateM->RenewLease(m_homeID);
  ASSERT_TRUE(SaveAndLoad("Answered"));
  EXPECT_EQ(OpenQuestions(), std::set<std::string>{});
}

// An owned property's buyer and another's tenant, both unanswered, ask again.
TEST_F(WaitingDecisionsTest, AnOfferAndATenantsApplicationWaitingComeBack) {
  ASSERT_TRUE(StartGame());
  RestateM& restate = *Bundle().a_restateM;
  ASSERT_FALSE(restate.m_restatesForRent.empty());
  const auto own = [&](int marketState, bool sale) {
    HouseStack house = restate.m_restatesForRent.begin()->second;
    house.a_propertyID = 900000 + static_cast<int>(restate.m_ownedRestates.size());
    house.houseAddress = std::to_string(house.a_propertyID) + " Eel Row";
    house.a_occupantState = kOccupantEmpty;
    restate.AddOwnedRestate(house, 100000);
    if (sale) {
      restate.SetSaleState(house.a_propertyID, marketState);
      restate.SetOfferBuyPrice(house.a_propertyID, 120000);
    } else {
      restate.SetRentState(house.a_propertyID, marketState);
    }
    IssueStack notice = IssueStack::Create("offer", "UIIconRealEstateForSale", "", "", 0);
    notice.a_issueType = sale ? kIssuePropertySaleOffer : kIssueTenantApplication;
    notice.a_issuePropertyID = house.a_propertyID;
    People().m_issues.push_back(notice);
    return house.a_propertyID;
  };
  const int sold = own(1, true);
  const int let = own(1, false);
  own(0, true);  // taken off the market: nothing waits
  ASSERT_TRUE(SaveAndLoad("Offers"));
  EXPECT_EQ(OpenQuestions(), (std::set<std::string>{"CreateRestateAcceptSalePopup" + std::to_string(sold),
                                                    "CreateRestateAcceptTenantPopup" + std::to_string(let)}));
}

// A month's turn that asks every kind of question its review of the
// household raises: a member's yearly review, the home's lease running out,
// a buyer for one property, a tenant applying for another and a tenant's
// lease ended on a third. Saved as the month's autosave is, right after the
// turn, and loaded by a player: once the summary is closed, the questions
// the turn asked are asked again, each once. A run with the developer's
// switch against month-end pauses (as the year-old save of the layout check
// was made) renews the home's lease itself as it runs out: its summary tells
// of the lease, and nothing is left to ask about it.
class MonthTurnQuestionsTest : public WaitingDecisionsTest, public ::testing::WithParamInterface<bool> {
 protected:
  int Own(const std::string& street) {
    RestateM& restate = *Bundle().a_restateM;
    HouseStack house = restate.m_restatesForRent.begin()->second;
    house.a_propertyID = 900000 + static_cast<int>(restate.m_ownedRestates.size());
    house.houseAddress = std::to_string(house.a_propertyID) + " " + street;
    house.a_occupantState = kOccupantEmpty;
    restate.AddOwnedRestate(house, 100000);
    return house.a_propertyID;
  }
  std::set<std::string> RaiseEveryQuestionInTheTurn() {
    const int member = People().GetPersonIDs().front();
    JobM& jobs = *Bundle().a_jobM;
    JobStack open = jobs.AddOpenJob(0, kFishSeller);
    open.a_jobHoursAllowed = 160;
    jobs.StartJob(member, open);
    JobStack& held = jobs.m_personJobs[member].back();
    held.a_jobWorkedMonths = kMonthsBetweenReviews - 1;
    held.a_jobHoursWorked = held.a_jobHoursAllowed;
    held.a_jobPerformance = 1.0f;
    m_jobID = held.a_jobID;

    m_homeID = People().m_currentHomeStackID;
    HouseStack& home = Bundle().a_restateM->m_rentedRestates.at(m_homeID);
    home.a_housePlayerOwnedOrRentedMonths = home.a_leaseMonthsMax - 1;

    RestateM& restate = *Bundle().a_restateM;
    const int sold = Own("Eel Row");
    restate.SetSaleState(sold, 1);
    const int let = Own("Reed Row");
    restate.SetRentState(let, 1);
    const int tenant = Own("Quay Lane");
    // A rent far below the market's: the tenant never refuses to stay.
    restate.SetTenantLease(tenant, 1, 1, 12);
    restate.m_ownedRestates.at(tenant).a_occupantState = kOccupantTenant;
    return {ReviewID(), RenewalID(), "CreateRestateAcceptSalePopup" + std::to_string(sold),
            "CreateRestateAcceptTenantPopup" + std::to_string(let),
            "CreateRestateRenewTenantPopup" + std::to_string(tenant)};
  }
  void TurnTheMonth() {
    Counter& clock = *Bundle().a_counter;
    const int month = clock.GetTotalMonth();
    clock.hours = 727;
    while (clock.GetTotalMonth() == month) m_scene->RunTick();
  }
  // Every question open, each as often as it is open.
  std::multiset<std::string> QuestionsOpen() {
    std::multiset<std::string> open;
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_questID == 0) open.insert(popup->m_popupID);
    }
    return open;
  }
};

TEST_P(MonthTurnQuestionsTest, TheQuestionsOfTheTurnComeBackFromItsSaveOnceTheSummaryCloses) {
  const bool noPause = GetParam();
  m_options.a_noPause = noPause;
  ASSERT_TRUE(StartGame());
  std::set<std::string> raised = RaiseEveryQuestionInTheTurn();
  if (noPause) raised.erase(RenewalID());
  TurnTheMonth();
  const std::multiset<std::string> asked = QuestionsOpen();
  EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()), raised) << "the turn's questions";
  const HouseStack& home = Bundle().a_restateM->m_rentedRestates.at(m_homeID);
  EXPECT_EQ(home.a_housePlayerOwnedOrRentedMonths, noPause ? 0 : home.a_leaseMonthsMax)
      << (noPause ? "renewed as it ran out" : "the lease is decided before it was asked");
  // The save at the turn's end, loaded by a player.
  m_options.a_noPause = false;
  ASSERT_TRUE(SaveAndLoad("MonthTurn"));
  UI& ui = *Bundle().a_ui;
  ASSERT_TRUE(ui.m_summary->IsUIParentVisible());
  EXPECT_EQ(ShownQuestions(), std::set<std::string>{}) << "in front of the summary";
  ui.m_summary->SetVisible(false);
  ui.UpdatePanels();
  EXPECT_EQ(QuestionsOpen(), asked);
  EXPECT_EQ(ShownQuestions().size(), raised.size()) << "some wait behind the others";
  for (const auto& [key, popup] : ui.GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_questID == 0) {
      EXPECT_NE(popup->m_isModal, 0) << popup->m_popupID;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, MonthTurnQuestionsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "NoPause" : "Played");
                         });

}  // namespace waiting_decisions

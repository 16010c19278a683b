// The questions that waited for an answer when a game was saved come back
// when it is loaded, with its month's summary; answered ones do not.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/JobM.h"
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

}  // namespace waiting_decisions

// The popups of life and work in a running game: the yearly review with its
// three answers, a stranger met, a child to adopt, who joins, leaves or is
// forgotten, a contract cancelled, and the site of a passion's goal. Every
// answer is the player's: nothing happens until one is clicked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/PassionM.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "business/JobM.h"
#include "business/PerformanceReview.h"
#include "core/OptionsData.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace life_work_popups {

// Job info id that Hold hires the first member into; the reopen test also adds experience under
// this id.
constexpr int kFishSeller = 30001;
constexpr int kChoir = 33002;        // its goal is sung at a tea house
constexpr int kBirdwatching = 33001;  // its goal names no site

// Builds a bare relation record with the given id, the first name plus surname Wade, 320 months of
// age and two X chromosomes, so full names read like "Gerd Wade". Tests use the id as the popup ID
// suffix and as the RelationM key; id 0 takes the missing-id warning path.
CharStack Stranger(int id, const std::string& first) {
  CharStack stranger;
  stranger.a_charID = id;
  stranger.a_name = {first, "Wade"};
  stranger.a_ageMonths = 320;
  stranger.a_XChromosomes = 2;
  return stranger;
}

// Fixture over PopupTest whose helpers reach the bundle's managers and the first household member,
// and seat that member in a known job so the review figures are predictable.
class LifeWorkPopupsTest : public PopupTest {
 protected:
  // UI scale is the screen height kH over 1080, so a 1080-pixel-high screen gives a scale of 1.0.
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
  JobM& Jobs() { return *Bundle().a_jobM; }
  RelationM& Relations() { return *Bundle().a_relationM; }
  // Dereferenced without a check, so the game must have a first member whose person record exists.
  Person& Member() { return *People().GetPerson(FirstMember(), false); }
  // The first member holds a job of 10.00 an hour (below what a fish seller
  // earns, so the pay never refuses a raise) for 160 hours a month, its
  // performance that far above what it expects, in a neutral economy.
  JobStack Hold(float aboveBase) {
    // A neutral growth rate and no per-industry growth keep the economy from moving the review
    // figures between cases.
    EconomyM& economy = *Bundle().a_economyM;
    economy.m_economicGrowth = economy.m_neutralRate;
    economy.m_industryGrowth.clear();
    // Dropping the member's earlier jobs makes back() below the job just started, and stops
    // repeated calls in one test from stacking jobs.
    Jobs().m_personJobs.erase(FirstMember());
    JobStack open = Jobs().AddOpenJob(0, kFishSeller);
    open.a_jobHoursAllowed = 160;
    Jobs().StartJob(FirstMember(), open);
    // Edits go to the stored job in m_personJobs rather than to the local open copy, so the review
    // popup reads them.
    JobStack& held = Jobs().m_personJobs[FirstMember()].back();
    held.a_jobAgreedPayCents = 1000;
    held.a_jobHoursOvertime = 0;
    // Performance is set relative to the base the member's experience gives, so aboveBase alone
    // decides the allowed answers: 1.0 allows all three, 0.3 greys the raise and 0.1 greys both
    // bonus and raise.
    held.a_jobPerformance = Jobs().GetBasePerformance(held, Member().m_experience.m_experienceBook) + aboveBase;
    return held;
  }
  // Returns a fresh copy on each call, so a test can compare a snapshot taken before a click with
  // one taken after.
  JobStack Held(int jobID) { return Jobs().GetPersonJob(FirstMember(), jobID); }
  // An answer counts as greyed only when its back sprite's opacity is exactly 63; any other
  // opacity counts as available.
  static bool Greyed(const UIPopup& popup, const std::string& key) {
    return popup.m_choiceButtons.at(key)->a_back->getOpacity() == 63;
  }
  // The label beside a choice row (list rows keep it beside the back).
  static std::string RowTitle(const UIPopup& popup, const std::string& key) {
    // at() throws on an unknown key; a row with no label gives an empty title.
    const UIButton& row = *popup.m_choiceButtons.at(key);
    return row.a_label ? row.a_label->getString() : "";
  }
  // Clicks the screen middle of the row's back sprite, so the choice goes through normal input
  // handling rather than being set directly.
  void ClickChoice(const UIPopup& popup, const std::string& key) { Click(ScreenMiddle(popup.m_choiceButtons.at(key)->a_back)); }
  // Formats cents the way the game shows money, so text checks match the popup's own formatting;
  // 1000 cents is the 10.00 wage.
  std::string Cents(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
};

// ---- The yearly review ----

TEST_F(LifeWorkPopupsTest, TheReviewOffersThreeAnswersGreyingThoseThePerformanceDoesNotAllow) {
  const struct {
    float above;
    bool bonusGreyed, raiseGreyed;
  } cases[] = {{1.0f, false, false}, {0.3f, false, true}, {0.1f, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    // Hold replaces the job on each pass, so the cases do not affect one another.
    const JobStack job = Hold(c.above);
    UIPopup& popup = Free();
    popup.CreatePerformanceReviewPopup(FirstMember(), job);
    // The ID joins the member id and the job id with a space, so reviews of different jobs are
    // different popups.
    EXPECT_EQ(popup.m_popupID, "CreatePerformanceReviewPopup" + std::to_string(FirstMember()) + " " +
                                   std::to_string(job.a_jobID));
    EXPECT_EQ(popup.m_isModal, 1);
    // With pausing left on, the review is modal and survives the month end; the no-pause test
    // checks the opposite.
    EXPECT_EQ(popup.m_closeAtMonthEnd, 0);
    ASSERT_EQ(popup.m_choiceButtons.size(), 3u);
    // Schmooze is the starting choice and is never greyed in any case.
    EXPECT_EQ(popup.m_selectedChoice, "schmooze");
    EXPECT_FALSE(Greyed(popup, "schmooze"));
    EXPECT_EQ(Greyed(popup, "acceptBonus"), c.bonusGreyed);
    EXPECT_EQ(Greyed(popup, "requestRaise"), c.raiseGreyed);
    // Row titles fill PERCENT with 6.00 and 8.00 in every case; only the greying changes with
    // performance.
    EXPECT_EQ(RowTitle(popup, "acceptBonus"), Bundle().a_xmlSheets->Translate("performanceReviewBonus", "PERCENT", "6.00"));
    EXPECT_EQ(RowTitle(popup, "requestRaise"), Bundle().a_xmlSheets->Translate("performanceReviewRaise", "PERCENT", "8.00"));
    const std::string text = TextOf(popup);
    // The body text includes the current wage of 1000 cents.
    EXPECT_NE(text.find(Cents(1000)), std::string::npos) << text;
    EXPECT_NE(Button(popup, T("accept")), nullptr);
    EXPECT_NE(Button(popup, T("cancel")), nullptr);
    // Closed so the next case opens a new review instead of finding this one still shown.
    popup.ClosePopup();
  }
}

TEST_F(LifeWorkPopupsTest, AcceptingAtOnceComplimentsTheBossAndTheReviewIsThenDone) {
  const JobStack job = Hold(1.0f);
  UIPopup& popup = Free();
  popup.CreatePerformanceReviewPopup(FirstMember(), job);
  // Cancel leaves the review to be answered later.
  ClickButton(popup, T("cancel"));
  EXPECT_FALSE(popup.IsUIParentVisible());
  // After cancel, performance and the last review month are unchanged, which is why the review can
  // be opened and answered again.
  EXPECT_FLOAT_EQ(Held(job.a_jobID).a_jobPerformance, job.a_jobPerformance);
  EXPECT_EQ(Held(job.a_jobID).a_jobLastPerformanceReviewMonth, 0);
  UIPopup& again = Free();
  again.CreatePerformanceReviewPopup(FirstMember(), Held(job.a_jobID));
  // Accepting with the default schmooze adds 0.1 to performance and posts a note naming the
  // member.
  ClickButton(again, T("accept"));
  EXPECT_FALSE(again.IsUIParentVisible());
  EXPECT_FLOAT_EQ(Held(job.a_jobID).a_jobPerformance, job.a_jobPerformance + 0.1f);
  EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate("performanceReviewIncreased", "PERSONNAME",
                                                      Member().m_charStack.GetFullName())));
  // Reopened from the month's summary in the same month: nothing to do.
  UIPopup& done = Free();
  done.CreatePerformanceReviewPopup(FirstMember(), Held(job.a_jobID));
  // The already-answered review shows only the wrapped nothing-to-do text and a cancel button.
  EXPECT_EQ(TextOf(done), WrapText(T("nothingToDo"), 36));
  EXPECT_EQ(Button(done, T("accept")), nullptr);
  EXPECT_NE(Button(done, T("cancel")), nullptr);
}

TEST_F(LifeWorkPopupsTest, AskingForARaiseSetsTheNewWageAndAGreyedAnswerCannotBeChosen) {
  const JobStack low = Hold(0.1f);
  UIPopup& refused = Free();
  refused.CreatePerformanceReviewPopup(FirstMember(), low);
  // A click on the greyed raise row leaves the selection on schmooze.
  ClickChoice(refused, "requestRaise");
  EXPECT_EQ(refused.m_selectedChoice, "schmooze");
  refused.ClosePopup();

  // A second Hold resets the job to 1.0 above base before the allowed raise is asked for.
  const JobStack job = Hold(1.0f);
  UIPopup& popup = Free();
  popup.CreatePerformanceReviewPopup(FirstMember(), job);
  ClickChoice(popup, "requestRaise");
  EXPECT_EQ(popup.m_selectedChoice, "requestRaise");
  ClickButton(popup, T("accept"));
  const JobStack after = Held(job.a_jobID);
  // The raise takes agreed pay from 1000 to 1079 cents and costs 0.4 performance; the note carries
  // the new wage formatted as money.
  EXPECT_EQ(after.a_jobAgreedPayCents, 1079);
  EXPECT_FLOAT_EQ(after.a_jobPerformance, job.a_jobPerformance - 0.4f);
  EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate("performanceReviewWageIncrease", "PERSONNAME",
                                                      Member().m_charStack.GetFullName(), "NEWWAGE", Cents(1079))));
}

// The glow of the chosen answer frames its row, picture and title, and
// reaches neither the row above nor the row below: at the start and after
// another answer is clicked.
TEST_F(LifeWorkPopupsTest, TheChosenAnswersGlowFramesItsRowAndStaysOffItsNeighbours) {
  const JobStack job = Hold(1.0f);
  UIPopup& popup = Free();
  popup.CreatePerformanceReviewPopup(FirstMember(), job);
  const char* const rows[] = {"schmooze", "acceptBonus", "requestRaise"};
  auto back = [&popup](const char* key) { return popup.m_choiceButtons.at(key)->a_back; };
  // Schmooze checks the starting choice, then acceptBonus checks that the glow moves to a newly
  // clicked row.
  for (const char* chosen : {"schmooze", "acceptBonus"}) {
    SCOPED_TRACE(chosen);
    ClickChoice(popup, chosen);
    ASSERT_EQ(popup.m_selectedChoice, chosen);
    // As it rests: the pointer gone on off the row, which no longer swells.
    for (const float x : {5.0f, 6.0f}) {
      Move(engine::Vec2(x, 5.0f));
      Step(12);
    }
    // The glow is a child named TabGlow under the chosen row's back sprite.
    const engine::Node* glow = back(chosen)->getChildByName("TabGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->getScaleX(), glow->getScaleY());  // sized, not stretched
    const engine::Rect frame = framefit::BoxIn(glow, nullptr);
    const engine::Rect picture = framefit::BoxIn(back(chosen), nullptr);
    const engine::Rect title = framefit::BoxIn(popup.m_choiceButtons.at(chosen)->a_label, nullptr);
    // The glow must reach past the picture on the left, past the title on the right, and above and
    // below the picture.
    EXPECT_LT(frame.getMinX(), picture.getMinX());
    EXPECT_GT(frame.getMaxX(), title.getMaxX());
    EXPECT_GT(frame.getMaxY(), picture.getMaxY());
    EXPECT_LT(frame.getMinY(), picture.getMinY());
    for (const char* other : rows) {
      if (std::string(other) == chosen) continue;
      const engine::Rect neighbour = framefit::BoxIn(back(other), nullptr);
      // Rows count as apart when their vertical ranges do not overlap; edges that only touch still
      // count as apart.
      const bool apart = frame.getMinY() >= neighbour.getMaxY() || frame.getMaxY() <= neighbour.getMinY();
      EXPECT_TRUE(apart) << other << ": glow " << frame.getMinY() << ".." << frame.getMaxY() << ", row "
                         << neighbour.getMinY() << ".." << neighbour.getMaxY();
      // Only the chosen row may carry a glow.
      EXPECT_EQ(back(other)->getChildByName("TabGlow"), nullptr) << other;
    }
  }
}

// The month's end holds the review and opens it; reopened later (from the
// month's summary, after a load) it shows the figures it was first offered
// with, though the economy, the hours and the person's experience changed
// meanwhile, and an answer applies those figures.
TEST_F(LifeWorkPopupsTest, AReviewReopenedShowsAndAppliesTheFiguresFirstOffered) {
  const JobStack job = Hold(1.0f);
  // Eleven worked months are set on the stored job before EndOfMonth, so that this month end opens
  // the review checked for below.
  Jobs().m_personJobs[FirstMember()].back().a_jobWorkedMonths = 11;
  Jobs().EndOfMonth();
  const std::string id = "CreatePerformanceReviewPopup" + std::to_string(FirstMember()) + " " + std::to_string(job.a_jobID);
  UIPopup* first = nullptr;
  // Finds the review the month end opened: a visible popup with this member's and job's ID.
  for (const auto& [key, popup] : Ui().GetPopups()) {
    if (popup->IsUIParentVisible() && popup->m_popupID == id) first = popup.get();
  }
  ASSERT_TRUE(first);
  // Records the body text and both row titles as first offered, for comparison after the world
  // changes.
  const std::vector<std::string> offered = {TextOf(*first), RowTitle(*first, "acceptBonus"),
                                            RowTitle(*first, "requestRaise")};
  ClickButton(*first, T("cancel"));
  // Cancelling leaves an offer stored on the job, whose new wage is above the current 1000 cents.
  const long long offeredWage = Held(job.a_jobID).m_reviewOffer.a_newWageCents;
  ASSERT_GT(offeredWage, 1000);

  // The world moves on: the job's industry booms, the month's hours change and
  // the person learns.
  for (const auto& [industry, weight] : Bundle().a_economyM->m_industryPriceLevels) {
    // Every industry with a price level, and key 1531 as well, gets 0.25 growth.
    Bundle().a_economyM->m_industryGrowth[industry] = 0.25f;
  }
  Bundle().a_economyM->m_industryGrowth[1531] = 0.25f;
  JobStack& held = Jobs().m_personJobs[FirstMember()].back();
  held.a_jobHoursOvertime = 40;
  held.a_jobPerformance += 0.05f;
  Member().m_experience.AddXP(kFishSeller, 500.0f);
  // The live review is computed from a copy with the stored offer cleared; the check after it
  // makes sure the fresh bonus really differs, so the comparison below is meaningful.
  const PerformanceReview live = [&] {
    JobStack unoffered = Held(job.a_jobID);
    unoffered.m_reviewOffer = JobReviewOffer();
    return Jobs().GetPerformanceReview(FirstMember(), unoffered);
  }();
  ASSERT_NE(live.money.bonusCents, Held(job.a_jobID).m_reviewOffer.a_bonusCents);

  UIPopup& again = Free();
  again.CreatePerformanceReviewPopup(FirstMember(), Held(job.a_jobID));
  // The reopened popup matches the captured text and titles exactly, so it is built from the
  // stored offer, not from live figures.
  EXPECT_EQ((std::vector<std::string>{TextOf(again), RowTitle(again, "acceptBonus"), RowTitle(again, "requestRaise")}),
            offered);
  ClickChoice(again, "requestRaise");
  ClickButton(again, T("accept"));
  // The raise applies the stored wage rather than one computed from the changed world.
  EXPECT_EQ(Held(job.a_jobID).a_jobAgreedPayCents, offeredWage);
  // Answered, it is done: the offer no longer stands.
  EXPECT_FALSE(Jobs().IsReviewOfferOpen(Held(job.a_jobID)));
}

TEST_F(LifeWorkPopupsTest, WithNobodyAtTheControlsTheQuestionsLetTheClockRunAndGoAtTheMonthEnd) {
  const JobStack job = Hold(1.0f);
  // With no-pause on, both the review and the adoption question are non-modal and close at the
  // month end.
  Bundle().a_optionsData->a_noPause = true;
  UIPopup& review = Free();
  review.CreatePerformanceReviewPopup(FirstMember(), job);
  UIPopup& adoption = Free();
  adoption.CreateAdoptChildPopup(FirstMember());
  for (const UIPopup* popup : {&review, &adoption}) {
    EXPECT_EQ(popup->m_isModal, 0);
    EXPECT_EQ(popup->m_closeAtMonthEnd, 1);
  }
  EXPECT_FALSE(Ui().IsModalWindowOpen());
  // Resets no-pause, which lives in the bundle's options data.
  Bundle().a_optionsData->a_noPause = false;
}

TEST_F(LifeWorkPopupsTest, AReviewOfSomeoneGoneOffersOnlyCancel) {
  JobStack job;
  job.a_jobID = 5;
  job.a_jobInfoID = kFishSeller;
  UIPopup& popup = Free();
  // 987654 is used as an id with no person behind it: the popup still shows, with empty text and
  // only cancel.
  popup.CreatePerformanceReviewPopup(987654, job);
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_EQ(TextOf(popup), "");
  EXPECT_EQ(Button(popup, T("accept")), nullptr);
  EXPECT_NE(Button(popup, T("cancel")), nullptr);
}

// ---- Meeting a stranger and adopting a child ----

TEST_F(LifeWorkPopupsTest, AStrangerMetIsKeptOnlyWhenThePlayerSaysYes) {
  // The same action info is passed to each meet popup in this test.
  const XMLInfo action = Bundle().a_xmlSheets->GetActionInfo(false, ObjInfo(70118));
  UIPopup& declined = Free();
  declined.CreateMeetPersonPopup(FirstMember(), Stranger(880001, "Cora"), 3, action);
  // The ID ends with the stranger's id.
  EXPECT_EQ(declined.m_popupID, "CreateMeetPersonPopup880001");
  EXPECT_EQ(declined.m_isModal, 1);
  EXPECT_NE(TextOf(declined).find("Cora"), std::string::npos);
  // The two answers are written alike.
  EXPECT_NE(Button(declined, "Yes"), nullptr);
  EXPECT_NE(Button(declined, "No"), nullptr);
  ClickButton(declined, T("no"));
  // Declining stores no relation record.
  EXPECT_EQ(Relations().m_charStacks.count(880001), 0u);

  UIPopup& kept = Free();
  kept.CreateMeetPersonPopup(FirstMember(), Stranger(880002, "Dirk"), 1, action);
  ClickButton(kept, T("yes"));
  EXPECT_FALSE(kept.IsUIParentVisible());
  ASSERT_EQ(Relations().m_charStacks.count(880002), 1u);
  // Yes stores the stranger in RelationM and gives the member a relation value of 0.05 toward
  // them.
  EXPECT_FLOAT_EQ(Member().m_charStack.m_relationValues.at(880002), 0.05f);

  // Nobody to have met it: nothing opens.
  UIPopup& nobody = Free();
  // With no person behind the id, the popup is not shown at all.
  nobody.CreateMeetPersonPopup(987654, Stranger(880003, "Edda"), 1, action);
  EXPECT_FALSE(nobody.IsUIParentVisible());
}

TEST_F(LifeWorkPopupsTest, AStrangerWithoutAnIdIsWarnedAboutAndKeptUnderAFreshOne) {
  const XMLInfo action = Bundle().a_xmlSheets->GetActionInfo(false, ObjInfo(70118));
  // Draining earlier log lines first means the warning check sees only what this popup writes.
  TakeLines();
  UIPopup& popup = Free();
  popup.CreateMeetPersonPopup(FirstMember(), Stranger(0, "Fenna"), 2, action);
  // The ID is still built from the id of 0.
  EXPECT_EQ(popup.m_popupID, "CreateMeetPersonPopup0");
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "WARNING: Meeting person without chariD"));
  ClickButton(popup, T("yes"));
  // The record is not kept under 0; the search below finds it by name under some positive id.
  EXPECT_EQ(Relations().m_charStacks.count(0), 0u);
  bool found = false;
  for (const auto& [id, record] : Relations().m_charStacks) found = found || (record.a_name.first == "Fenna" && id > 0);
  EXPECT_TRUE(found);
}

TEST_F(LifeWorkPopupsTest, AnAdoptionAddsTheChildShownToTheHousehold) {
  // Household size before either answer, to show that only yes adds a member.
  const std::size_t members = People().GetPersonIDs().size();
  UIPopup& declined = Free();
  declined.CreateAdoptChildPopup(FirstMember());
  EXPECT_EQ(declined.m_popupID, "CreateAdoptChildPopup");
  EXPECT_EQ(declined.m_isModal, 1);
  ClickButton(declined, T("no"));
  EXPECT_EQ(People().GetPersonIDs().size(), members);
  UIPopup& adopted = Free();
  adopted.CreateAdoptChildPopup(FirstMember());
  ClickButton(adopted, T("yes"));
  EXPECT_FALSE(adopted.IsUIParentVisible());
  // Yes adds exactly one member; the child is the last person id, and its age is at least the
  // babyMonths constant.
  ASSERT_EQ(People().GetPersonIDs().size(), members + 1);
  const int child = People().GetPersonIDs().back();
  EXPECT_GE(People().GetPerson(child, false)->m_charStack.a_ageMonths,
            Bundle().a_xmlSheets->GetGameplayConstantInt("character", "babyMonths"));
}

// ---- Household membership ----

TEST_F(LifeWorkPopupsTest, AKnownPersonInvitedJoinsAndAMemberSentAwayLeavesAndIsThenForgotten) {
  CharStack known = Stranger(880010, "Gerd");
  // The known person must already have a relation record for the invitation to use.
  Relations().m_charStacks[880010] = known;
  const std::size_t members = People().GetPersonIDs().size();
  UIPopup& invite = Free();
  invite.CreateInvitePersonPopup(known);
  EXPECT_EQ(invite.m_popupID, "CreateInvitePersonPopup880010");
  // The text is the join template with the full name, wrapped at 36 columns.
  EXPECT_EQ(TextOf(invite), WrapText(Bundle().a_xmlSheets->Translate("personJoinHousehold", "PERSONNAME", "Gerd Wade"), 36));
  ClickButton(invite, T("yes"));
  ASSERT_EQ(People().GetPersonIDs().size(), members + 1);
  // Joining moves the person out of RelationM into the household, as the last person id.
  EXPECT_EQ(Relations().m_charStacks.count(880010), 0u);
  const int joined = People().GetPersonIDs().back();

  UIPopup& kick = Free();
  kick.CreateKickOutPersonPopup(joined);
  EXPECT_EQ(kick.m_popupID, "CreateKickOutPersonPopup" + std::to_string(joined));
  ClickButton(kick, T("yes"));
  EXPECT_FALSE(kick.IsUIParentVisible());
  EXPECT_EQ(People().GetPersonIDs().size(), members);
  // Kicking out removes the member and puts a relation record back under the same id, which the
  // forget step below needs.
  ASSERT_EQ(Relations().m_charStacks.count(joined), 1u);

  // Asked about someone no longer a member: the question stays until "no".
  UIPopup& gone = Free();
  // For someone no longer a member, the text is empty, yes does nothing and leaves the popup
  // shown, and only no closes it.
  gone.CreateKickOutPersonPopup(joined);
  EXPECT_EQ(TextOf(gone), "");
  ClickButton(gone, T("yes"));
  EXPECT_TRUE(gone.IsUIParentVisible());
  ClickButton(gone, T("no"));
  EXPECT_FALSE(gone.IsUIParentVisible());

  UIPopup& forget = Free();
  // Forgetting removes both the relation record and the member's relation value toward that id.
  forget.CreateDeleteStrangerPopup(Relations().m_charStacks.at(joined));
  EXPECT_EQ(forget.m_popupID, "CreateDeleteStrangerPopup" + std::to_string(joined));
  ClickButton(forget, T("yes"));
  EXPECT_EQ(Relations().m_charStacks.count(joined), 0u);
  EXPECT_EQ(Member().m_charStack.m_relationValues.count(joined), 0u);
}

// ---- Cancelling a contract ----

TEST_F(LifeWorkPopupsTest, TheCancellationShowsTheReputationChangeAndYesEndsTheContractWithoutPayout) {
  FirmStack& firm = Bundle().a_firmM->CreateFirm(FirmStack{});
  // Later checks read the firm back from m_firms by this id.
  const int firmID = firm.a_firmID;
  firm.m_brandReputation = 1.0f;
  ContractStack contract;
  contract.a_contractID = 61;
  contract.a_contractFinalPayout = 50000;
  // One hours-worked progress mark of -0.05 is what the cancellation's reputation change is shown
  // for.
  contract.m_progressMarks = {{kBrandSourceHoursWorked, -0.05f}};
  firm.m_activeContracts[61] = contract;
  const long long cash = Bundle().a_pfm->m_cashAmtCents;
  UIPopup& popup = Free();
  popup.CreateCancelContractPopup(firmID, 61);
  EXPECT_EQ(popup.m_popupID, "CreateCancelContractPopup61");
  EXPECT_EQ(popup.m_isModal, 1);
  // The text shows -15.00%, and yes lowers reputation from 1.0 to 0.85, so the change shown is the
  // change applied.
  EXPECT_NE(TextOf(popup).find("-15.00%"), std::string::npos) << TextOf(popup);
  ClickButton(popup, T("no"));
  // No leaves the contract active.
  EXPECT_EQ(firm.m_activeContracts.count(61), 1u);
  UIPopup& again = Free();
  again.CreateCancelContractPopup(firmID, 61);
  ClickButton(again, T("yes"));
  EXPECT_FALSE(again.IsUIParentVisible());
  EXPECT_EQ(Bundle().a_firmM->m_firms.at(firmID).m_activeContracts.count(61), 0u);
  EXPECT_NEAR(Bundle().a_firmM->m_firms.at(firmID).m_brandReputation, 0.85f, 1e-6);
  // Cash is unchanged even though the contract had a final payout of 50000.
  EXPECT_EQ(Bundle().a_pfm->m_cashAmtCents, cash);
}

// ---- The site of a passion's goal ----

TEST_F(LifeWorkPopupsTest, AGoalsSiteIsChosenAmongTheSitesThatFitIt) {
  PassionM& passions = People().m_passionM;
  PassionStack choir;
  choir.a_passionObjInfoID = kChoir;
  choir.a_passionID = 41;
  choir.m_chosenGoal = 1;
  // Passion 41 is a choir with goal 1 chosen and no site yet.
  passions.m_passions[41] = choir;
  const std::vector<int> teaHouses =
      passions.GetGoalSite(Bundle().a_xmlSheets->GetPassionInfo(false, ObjInfo(kChoir)), 1);
  ASSERT_FALSE(teaHouses.empty());
  UIPopup& popup = Free();
  popup.CreateChooseGoalSitePopup(41, 1);
  EXPECT_EQ(popup.m_popupID, "CreateChooseGoalSitePopup");
  // The site chooser is not modal, and with fitting sites it shows no none label.
  EXPECT_EQ(popup.m_isModal, 0);
  EXPECT_EQ(Button(popup, T("none")), nullptr);
  // The site's button is the first content button after the text.
  engine::Node* site = nullptr;
  for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
    // Labels are skipped, and a node with children is taken as a button.
    if (!dynamic_cast<engine::Label*>(child) && !child->getChildren().empty()) {
      site = child;
      break;
    }
  }
  ASSERT_NE(site, nullptr);
  Click(ScreenMiddle(site));
  EXPECT_FALSE(popup.IsUIParentVisible());
  // Clicking the site closes the popup and stores the first fitting site on the passion.
  EXPECT_EQ(passions.m_passions.at(41).m_chosenSiteID, teaHouses.front());
}

TEST_F(LifeWorkPopupsTest, AGoalWithoutFittingSitesOffersTheSearch) {
  // Passion id 0 is never put in the map, while 42 is a goal that names no site; both must show
  // the none label and a close button.
  for (const int passionID : {0, 42}) {
    SCOPED_TRACE(passionID);
    PassionStack birds;
    birds.a_passionObjInfoID = kBirdwatching;
    People().m_passionM.m_passions[42] = birds;
    UIPopup& popup = Free();
    popup.CreateChooseGoalSitePopup(passionID, 1);
    bool none = false;
    for (engine::Node* child : popup.GetContentLayout()->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      none = none || (label && label->getString() == T("none"));
    }
    EXPECT_TRUE(none);
    EXPECT_NE(Button(popup, T("close")), nullptr);
    popup.ClosePopup();
  }
}

// ---- Notices ----

class PubertyNoticeTest : public PopupTest {
 protected:
  void BeforeStart() override {
    // Before start, the gameplay constants file has pubertyEndAge 16 rewritten to 16.9; the assert
    // makes the test fail if that text is not found.
    std::string constants = ReadFileText("data/misc/gameplayConstants.xml", false);
    const std::size_t at = constants.find("pubertyEndAge=\"16\"");
    ASSERT_NE(at, std::string::npos);
    constants.replace(at, std::string("pubertyEndAge=\"16\"").size(), "pubertyEndAge=\"16.9\"");
    WriteTextFile("data/misc/gameplayConstants.xml", constants);
  }
};

// With an end age of 16.9, the notice says 16, so only the whole years are named.
TEST_F(PubertyNoticeTest, ThePubertyNoticeNamesTheWholeYearsOfItsEnd) {
  CharStack child = Stranger(12, "Ilse");
  UIPopup& popup = Free();
  popup.CreatePubertyPopup(child);
  EXPECT_EQ(TextOf(popup),
            WrapText(Bundle().a_xmlSheets->Translate("pubertyPopup", "PERSONNAME", "Ilse Wade", "YEARS", "16"), 36));
}

}  // namespace life_work_popups

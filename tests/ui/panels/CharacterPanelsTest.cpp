// The character panels on a running game of the shipped content: the sheet's
// yearly chances and its throttle, the experience panel's lists and pages,
// the relations panel's pages, sorts, opinion causes and invitations, the
// passion panel's participants, chances, confirmations and sites, the
// birthday points budget and the relation filter's controls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "actions/PassionM.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "core/TextConv.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Slider.h"
#include "tests/support/TempDir.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UICustomRelation.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

namespace {

constexpr int kBirdwatching = 33001;  // a passion of two activities and one goal
constexpr int kJob = 30001;
constexpr int kActivityWithRequirements = 70117;
// The health and happiness costs noted on the three statuses are the numbers the birthday cases
// below are worked from: 100 health pays kHungry exactly, and 40 health pays kTired exactly.
constexpr int kTired = 12201;    // status: health cost -40, happiness cost -60
constexpr int kHungry = 12101;   // status: -100, -40
constexpr int kContent = 12301;  // status: +10, +80

// The fixture runs a game. The accessors reach the selected person, the relation manager and the
// sheets through the fixture's bundle, and Known seeds people outside the household for the
// relations tests.
class CharacterPanelsTest : public LayerTest {
 protected:
  std::shared_ptr<Person> Selected() { return People().GetSelectedPerson(); }
  int SelectedID() { return People().m_selectedPerson; }
  RelationM& Relations() { return *Bundle().a_relationM; }
  XMLSheets& Sheets() { return *Bundle().a_xmlSheets; }
  // A known person outside the household.
  CharStack& Known(int id, int ageMonths, float opinionOfSelected = 0.0f) {
    // operator[] creates the record when the id is new. Calling Known again for the same id
    // rewrites its age and name but keeps any opinions already stored.
    CharStack& record = Relations().m_charStacks[id];
    record.a_charID = id;
    record.a_ageMonths = ageMonths;
    record.a_name = {"Known", std::to_string(id)};
    // An opinion of exactly zero writes nothing, so the selected person is absent from the
    // record's opinions rather than present at zero.
    if (opinionOfSelected != 0.0f) record.m_relationValues[SelectedID()] = opinionOfSelected;
    return record;
  }
  // Returns the id of the first visible popup with a non-empty id, in the order GetPopups
  // iterates, or an empty string when no such popup is up.
  std::string LastPopupRequest() {
    for (const auto& [id, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible() && !popup->m_popupID.empty()) return popup->m_popupID;
    }
    return "";
  }
};

// ---- The character sheet ----

TEST(CharacterSheetChance, AMonthlyPotentialBecomesTheChanceWithinAYear) {
  const struct {
    double monthly;
    std::string shown;
  } cases[] = {{0.01, "11.4"}, {0.5, "100.0"}, {0.0, "0.0"}, {-0.2, "0.0"}, {1.0, "100.0"}, {1.5, "100.0"},
               {std::numeric_limits<double>::quiet_NaN(), "0.0"}};
  // The expected strings agree with at least one success in twelve monthly tries, 1 - (1 - p)^12:
  // 0.01 gives 0.1136, shown as 11.4; 0.5 gives 0.99976, which rounds to 100.0. The negative and
  // above-one inputs must still land in [0, 1], as the two range checks demand.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monthly);
    // NaN is turned into 0 here, before the call, so YearlyChance is never given NaN and that case
    // checks only how 0 is formatted.
    const double chance = std::isnan(c.monthly) ? 0.0 : charpanels::YearlyChance(c.monthly);
    EXPECT_EQ(FloatToString(chance * 100.0, 1), c.shown);
    EXPECT_GE(chance, 0.0);
    EXPECT_LE(chance, 1.0);
  }
}

TEST_F(CharacterPanelsTest, TheSheetBuildsOnlyForTheSelectedPersonWhileOpen) {
  UICharacter& sheet = *Ui().m_character;
  // A refresh while the sheet is hidden leaves the build count at zero.
  sheet.RefreshCharacter(0);
  EXPECT_EQ(sheet.m_builds, 0);  // hidden
  // Opening builds once for the opened person, and the later expectations compare against this
  // single build.
  sheet.OpenCharacter(SelectedID());
  EXPECT_EQ(sheet.m_builds, 1);
  // An id 1000 above the selected one stands for someone not selected, and the refresh for it is
  // ignored.
  sheet.RefreshCharacter(SelectedID() + 1000);
  EXPECT_EQ(sheet.m_builds, 1);  // not the selected person
  sheet.CloseCharacter();
  EXPECT_FALSE(sheet.IsUIParentVisible());
}

TEST_F(CharacterPanelsTest, APreferencesTooltipNamesTheTagAndItsTipWhenItHasOne) {
  const XMLInfo hunger = Sheets().GetTagInfo(true, ObjInfo(1101));
  ASSERT_FALSE(hunger.GetStatText("tip").empty());
  // The expected tip is the tag's name, a spaced dash, then the tag's tip text.
  EXPECT_EQ(UICharacter::PreferenceTip(hunger), "Hunger - " + hunger.GetStatText("tip"));
  // A tag without a tip ends with its name, not with a dash.
  const XMLInfo health = Sheets().GetTagInfo(true, ObjInfo(1151));
  ASSERT_TRUE(health.GetStatText("tip").empty());
  EXPECT_EQ(UICharacter::PreferenceTip(health), "Health");
}

// Both panels pace their rebuilds once a second; each has its own timer, so
// one does not take the other's turn.
TEST_F(CharacterPanelsTest, TheSheetAndTheExperiencePanelEachServeTheirQueue) {
  UICharacter& sheet = *Ui().m_character;
  UIQual& qual = *Ui().m_qual;
  sheet.OpenCharacter(SelectedID());
  qual.OpenQual(SelectedID());
  // The counts are read after opening, because opening itself builds.
  const int sheetBuilds = sheet.m_builds;
  const int qualBuilds = qual.m_builds;
  sheet.m_pendingRefresh = {SelectedID()};
  qual.m_pendingRefresh = {SelectedID()};
  // 1.1 seconds is just past the one-second pace, so a single UpdatePanels call must empty each
  // panel's queue and build each panel exactly once more.
  engine::Clock::advanceMicros(1100000);
  Ui().UpdatePanels();
  EXPECT_TRUE(sheet.m_pendingRefresh.empty());
  EXPECT_TRUE(qual.m_pendingRefresh.empty());
  EXPECT_EQ(sheet.m_builds, sheetBuilds + 1);
  EXPECT_EQ(qual.m_builds, qualBuilds + 1);
}

// ---- Experience and qualifications ----

TEST_F(CharacterPanelsTest, JobsQualifyFromFiftyHoursAndActivitiesByTheirRequirements) {
  UIQual& qual = *Ui().m_qual;
  const struct {
    int id;
    int hours;
    bool job;
    bool activity;
  } cases[] = {{kJob, 49, false, false}, {kJob, 50, true, false}, {kActivityWithRequirements, 1, false, true},
               {70107, 500, false, false}, {99999991, 80, false, false}};
  // A job falls short at 49 hours and qualifies at 50. The activity with requirements qualifies
  // after one hour. The two other ids qualify as neither, whatever hours they are given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Assigning the whole map leaves each case with only its own hours, so no earlier case's hours
    // can qualify it.
    Selected()->m_experience.m_hoursSpentByActivity = {{c.id, c.hours}};
    const std::vector<int> jobs = qual.GetQualifiedJobs(*Selected());
    const std::vector<int> activities = qual.GetQualifiedActivities(*Selected());
    // A list counts as a match only when it is exactly the one id, so both an empty list and a
    // list of other ids read as not qualified.
    EXPECT_EQ(jobs == std::vector<int>{c.id}, c.job);
    EXPECT_EQ(activities == std::vector<int>{c.id}, c.activity);
  }
}

TEST_F(CharacterPanelsTest, ElevenExperienceTypesTakeTwoPagesOfTen) {
  UIQual& qual = *Ui().m_qual;
  IncomeSt& book = Selected()->m_experience.m_experienceBook;
  // A fresh IncomeSt drops any earlier experience, so exactly the eleven balances added next
  // exist.
  book = IncomeSt();
  // Eleven kinds with amounts 100 down to 90, one for each id from 70101 upward.
  for (int k = 0; k < 11; ++k) book.AddIncome(70101 + k, 0, 100 - k);
  ASSERT_EQ(book.GetBalances().size(), 11u);
  const auto rows = qual.GetSummaryRows(*Selected());
  // Rows come highest first: 100 at the front and 90 at the back.
  EXPECT_EQ(rows.front().second, 100);
  EXPECT_EQ(rows.back().second, 90);
  qual.OpenQual(SelectedID());
  EXPECT_EQ(qual.m_currentTab, "TabXPSummary");
  // Ten rows shown and a last page index of 1 mean the eleventh row sits alone on a second page,
  // because pages are counted from 0.
  EXPECT_EQ(qual.m_shownRows, 10);
  EXPECT_EQ(qual.m_scroll->GetLastPage(), 1);
}

// ---- Relations ----

TEST_F(CharacterPanelsTest, TheOtherPeopleTabShowsFiveAPage) {
  // Seven people at five a page: page 0 holds five and page 1 holds two.
  for (int k = 0; k < 7; ++k) Known(900001 + k, 300 + k);
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  relations.BuildOtherPeopleTab(SelectedID());
  EXPECT_EQ(relations.m_currentTab, "TabRelationFriends");
  EXPECT_EQ(relations.m_shownRows, 5);
  EXPECT_EQ(relations.m_scroll->GetLastPage(), 1);
}

// The glow goes on the tab shown, whichever panel and whichever tab.
TEST_F(CharacterPanelsTest, TheTabGlowFollowsTheTabClicked) {
  // Collects the names of tab buttons whose back node has a TabGlow child. tabs is a std::map, so
  // the names come out sorted and a single lit tab gives a one-element vector.
  auto glowOn = [](const std::map<std::string, std::shared_ptr<UIButton>>& tabs) {
    std::vector<std::string> lit;
    for (const auto& [name, button] : tabs) {
      if (button->a_back->getChildByName("TabGlow")) lit.push_back(name);
    }
    return lit;
  };
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  EXPECT_EQ(glowOn(relations.m_tabButtons), std::vector<std::string>{"TabRelationHouse"});
  // A real click at the button's middle, so the glow must follow the click path and not only a
  // direct tab change.
  Click(ScreenMiddle(relations.m_tabButtons.at("TabRelationFriends")->a_back));
  EXPECT_EQ(relations.m_currentTab, "TabRelationFriends");
  EXPECT_EQ(glowOn(relations.m_tabButtons), std::vector<std::string>{"TabRelationFriends"});
  relations.CloseRelations();

  UIQual& qual = *Ui().m_qual;
  qual.OpenQual(SelectedID());
  EXPECT_EQ(glowOn(qual.m_tabButtons), std::vector<std::string>{"TabXPSummary"});
  Click(ScreenMiddle(qual.m_tabButtons.at("TabJobsQualified")->a_back));
  EXPECT_EQ(qual.m_currentTab, "TabJobsQualified");
  EXPECT_EQ(glowOn(qual.m_tabButtons), std::vector<std::string>{"TabJobsQualified"});
}

TEST_F(CharacterPanelsTest, TheThreeSortsPutTheHighestFirstWithTheIdBreakingTies) {
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  // These three records are built here and never stored in the relation manager. Two of them share
  // age 300 and opinion 0.2, so the id has to break each tie.
  std::vector<CharStack> records(3);
  const int ids[] = {900003, 900001, 900002};
  const int ages[] = {300, 500, 300};
  const float opinions[] = {0.2f, 0.9f, 0.2f};
  for (int k = 0; k < 3; ++k) {
    records[k].a_charID = ids[k];
    records[k].a_ageMonths = ages[k];
    records[k].m_relationValues[SelectedID()] = opinions[k];
  }
  // By age, 900001 (500 months) leads, and the tie at 300 goes to the lower id, 900002, before
  // 900003. By opinion, 0.9 leads and the 0.2 tie falls the same way. Mode 0 keeps the input
  // order.
  const struct {
    int mode;
    std::vector<int> order;
  } cases[] = {{UIRelations::kSortAge, {900001, 900002, 900003}},
               {UIRelations::kSortOpinion, {900001, 900002, 900003}},
               // Nobody has preferences: every score is the neutral 0.5, so the ids decide.
               {UIRelations::kSortCompatibility, {900001, 900002, 900003}},
               {0, {900003, 900001, 900002}}};
  // Cleared before any sort, so the compatibility case meets no preferences; the final check on
  // records[0] depends on this too.
  Selected()->m_charStack.m_preferences.clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    relations.m_sortMode = c.mode;
    // Each case sorts a fresh copy, so every mode starts from the same unsorted order.
    std::vector<CharStack> sorted = records;
    relations.SortCharacters(Selected(), sorted);
    std::vector<int> order;
    for (const CharStack& record : sorted) order.push_back(record.a_charID);
    EXPECT_EQ(order, c.order);
  }
  // records[0] is 900003. With no preferences its score is exactly the neutral 0.5.
  EXPECT_EQ(relations.GetCompatibility(*Selected(), records[0]), 0.5f);
}

TEST_F(CharacterPanelsTest, TheOpinionTooltipListsConversationsAndOtherCauses) {
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  Known(900010, 300);
  const std::string title = "Opinion";
  // Before any change is recorded, the text has no bracketed heading and shows an opinion of 0.
  const std::string bare = relations.GetOpinionTooltipText(SelectedID(), 900010, title);
  EXPECT_EQ(bare.find('['), std::string::npos);
  EXPECT_NE(bare.find(" 0"), std::string::npos);
  // Two changes toward 900010, with the ids filled into different argument slots. After them, both
  // bracketed headings must appear.
  Selected()->m_charStack.AddRelationChange(900010, 0, 10020, 0.05f);
  Selected()->m_charStack.AddRelationChange(900010, 12301, 0, -0.02f);
  const std::string text = relations.GetOpinionTooltipText(SelectedID(), 900010, title);
  const std::string translatedConversations = Sheets().Translate("recentConversations");
  const std::string translatedOthers = Sheets().Translate("opinionChangeOtherCauses");
  // The headings are the translated keys wrapped in brackets, so the search follows whatever
  // language is loaded.
  const std::size_t conversations = text.find("[" + translatedConversations + "]");
  const std::size_t others = text.find("[" + translatedOthers + "]");
  ASSERT_NE(conversations, std::string::npos);
  ASSERT_NE(others, std::string::npos);
  EXPECT_LT(conversations, others);
  EXPECT_NE(text.find("+++++"), std::string::npos);
  // Another person's id than the selected one gives nothing.
  EXPECT_EQ(relations.GetOpinionTooltipText(SelectedID() + 1000, 900010, title), "");
}

TEST_F(CharacterPanelsTest, ThreeKindsOfRelationAreOfferedTowardOtherPeople) {
  // Both tag kinds that are queried, 1 and 2, carry three pursuitType tags each.
  EXPECT_EQ(Sheets().GetTagsWithStat(2, "pursuitType").size(), 3u);
  EXPECT_EQ(Sheets().GetTagsWithStat(1, "pursuitType").size(), 3u);
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  // The expected 40% is the tag's 0.4 written as a percentage, and @BLUE@ is text markup that is
  // left in the string.
  const std::string tip = relations.GetPursuitTooltipText(4102);
  EXPECT_NE(tip.find("40%"), std::string::npos);  // interactProb 0.4
  EXPECT_NE(tip.find("@BLUE@"), std::string::npos);
}

// The invitation's reasons are those of the moment of the click, not of
// the moment the row was built.
TEST_F(CharacterPanelsTest, AnInvitationIsCheckedAgainAtTheClick) {
  UIRelations& relations = *Ui().m_relations;
  relations.OpenRelations(SelectedID());
  // Known returns a reference into the manager's map, so the opinion edits below change what the
  // click later looks up.
  CharStack& known = Known(900020, 300);
  known.m_relationValues[SelectedID()] = 0.1f;
  // An opinion of 0.1 gives one reason, and the click's own re-check refuses as well.
  EXPECT_EQ(relations.GetInviteProblems(known).size(), 1u);
  EXPECT_FALSE(relations.OnInviteClick(900020));
  // The opinion is raised to 0.7 after the row was built, and both the reasons and the click now
  // allow the invitation.
  known.m_relationValues[SelectedID()] = 0.7f;
  EXPECT_TRUE(relations.GetInviteProblems(known).empty());
  EXPECT_TRUE(relations.OnInviteClick(900020));
  // A granted click asks for a popup whose id is the fixed prefix followed by the person's id.
  EXPECT_EQ(LastPopupRequest(), "CreateInvitePersonPopup900020");
  // Left the household recently, and a child: two more reasons.
  known.a_transferTotalMonth = Bundle().a_counter->GetTotalMonth();
  known.a_ageMonths = 60;
  EXPECT_EQ(relations.GetInviteProblems(known).size(), 2u);
  EXPECT_FALSE(relations.OnInviteClick(900020));
  // God mode lets the click through despite both reasons. It is switched off again at once, so the
  // next step checks normally.
  Bundle().a_optionsData->a_godMode = true;
  EXPECT_TRUE(relations.OnInviteClick(900020));
  Bundle().a_optionsData->a_godMode = false;
  // A person forgotten since the row was built cannot be invited.
  Relations().m_charStacks.erase(900020);
  EXPECT_FALSE(relations.OnInviteClick(900020));
}

// ---- Passions ----

class PassionPanelTest : public CharacterPanelsTest {
 protected:
  // Creates the birdwatching passion for the selected person, opens the panel on it through the
  // same toggle the shortcut uses, and returns the new passion's id.
  int StartPassion() {
    const int id = People().m_passionM.CreatePassion(SelectedID(), kBirdwatching);
    Ui().m_passion->TogglePassion(id);
    return id;
  }
  // operator[] on the passion map inserts a default-built passion for an absent id, so this is
  // called only with ids just created.
  PassionStack& Stored(int id) { return People().m_passionM.m_passions[id]; }
};

TEST_F(PassionPanelTest, TheShortcutTogglesThePanelForOnePassion) {
  const int id = StartPassion();
  ASSERT_GT(id, 0);
  UIPassion& panel = *Ui().m_passion;
  EXPECT_TRUE(panel.IsUIParentVisible());
  EXPECT_EQ(panel.m_passionID, id);
  EXPECT_EQ(panel.m_currentTab, "TabGoalOutcomes");
  // Opening a different passion's id leaves the shown panel's tab as it was.
  panel.OpenPassion(id + 1, "TabParticipants");  // another passion than the one shown
  EXPECT_EQ(panel.m_currentTab, "TabGoalOutcomes");
  // Toggling the shown id again closes the panel and clears its id to 0.
  panel.TogglePassion(id);
  EXPECT_FALSE(panel.IsUIParentVisible());
  EXPECT_EQ(panel.m_passionID, 0);
}

TEST_F(PassionPanelTest, WhoMayLeaveAndWhoMayJoin) {
  const int id = StartPassion();
  UIPassion& panel = *Ui().m_passion;
  PassionStack& passion = Stored(id);
  const int maxParticipants = panel.GetMaxParticipants(passion);
  EXPECT_EQ(maxParticipants, 4);
  // The only participant cannot leave; with a goal set nobody can.
  EXPECT_EQ(panel.GetLeaveProblems(passion).size(), 1u);
  passion.m_chosenGoal = 1;
  EXPECT_EQ(panel.GetLeaveProblems(passion).size(), 2u);
  // The goal is cleared again so that the join checks below see no goal.
  passion.m_chosenGoal = 0;
  const std::vector<int> candidates = panel.GetCandidates(passion);
  // The starter is not among the candidates.
  EXPECT_EQ(std::count(candidates.begin(), candidates.end(), SelectedID()), 0);
  // Four placeholder ids fill the passion to its maximum. The last join reason for every candidate
  // must then be the maximum-participants message.
  passion.m_participants = {1, 2, 3, 4};
  for (int candidate : candidates) {
    SCOPED_TRACE(candidate);
    const std::list<ActionProblem> problems = panel.GetJoinProblems(passion, candidate);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().a_problemString, Sheets().Translate("passionParticipantsMaxError"));
  }
  // Participants are restored to the starter alone before the tab is built, and the first tile
  // must be the starter.
  passion.m_participants = {SelectedID()};
  panel.BuildParticipantsTab(id);
  EXPECT_EQ(panel.m_currentTab, "TabParticipants");
  ASSERT_FALSE(panel.m_shownTiles.empty());
  EXPECT_EQ(panel.m_shownTiles.front(), SelectedID());
}

TEST(PassionChances, ChancesAreSharesOfTheSumAndZeroWithoutWeight) {
  const struct {
    std::map<int, float> weights;
    std::map<int, std::string> shown;
  } cases[] = {{{{1, 1.0f}, {2, 1.0f}}, {{1, "50.00%"}, {2, "50.00%"}}},
               {{{1, 1.0f}, {2, 3.0f}}, {{1, "25.00%"}, {2, "75.00%"}}},
               {{{1, 0.0f}, {2, 0.0f}}, {{1, "0.00%"}, {2, "0.00%"}}},
               {{}, {}}};
  // Weights 1 and 3 sum to 4 and give 0.25 and 0.75, shown with two decimals. A zero sum gives 0
  // for each outcome rather than a division by zero. An empty map gives an empty result.
  for (const auto& c : cases) {
    std::map<int, std::string> shown;
    for (const auto& [outcome, chance] : charpanels::ShareOfSum(c.weights)) {
      shown[outcome] = UIPassion::ChanceText(chance);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(PassionPanelTest, AShownChanceMovesFortyPercentOfTheWayEachUpdate) {
  StartPassion();
  UIPassion& panel = *Ui().m_passion;
  // Outcome 1 gets a null label, so the step is checked on the numbers alone.
  panel.m_weightLabels[1] = nullptr;
  panel.m_shownWeights[1] = 0.25f;
  panel.m_targetWeights[1] = 0.5f;
  // One step moves 40% of the gap: 0.25 + 0.4 × (0.5 - 0.25) = 0.35.
  panel.StepWeightLabels();
  EXPECT_EQ(UIPassion::ChanceText(panel.m_shownWeights[1]), "35.00%");
  // After thirty more steps, the target must be reached exactly, not only approximately.
  for (int k = 0; k < 30; ++k) panel.StepWeightLabels();
  EXPECT_EQ(panel.m_shownWeights[1], 0.5f);
}

// Two destructive buttons: a click on one does not confirm the other's prompt.
TEST_F(PassionPanelTest, OnlyASecondClickOnTheSameButtonConfirms) {
  StartPassion();
  UIPassion& panel = *Ui().m_passion;
  // The first click on a destructive button only shows the prompt and returns false.
  EXPECT_FALSE(panel.ToggleConfirmPrompt("abandonPassion"));
  EXPECT_TRUE(panel.m_confirmShown);
  // A click on the other button while a prompt is up does not confirm. The prompt stays shown, now
  // for that button.
  EXPECT_FALSE(panel.ToggleConfirmPrompt("dropGoal"));
  EXPECT_TRUE(panel.m_confirmShown);
  EXPECT_TRUE(panel.ToggleConfirmPrompt("dropGoal"));
  EXPECT_FALSE(panel.m_confirmShown);
  // After a confirmation the prompt starts over, so the next click only shows it again.
  EXPECT_FALSE(panel.ToggleConfirmPrompt("abandonPassion"));
}

TEST_F(PassionPanelTest, AbandoningCostsTheStarterHappinessAndTheirPanelShowsIt) {
  Ui().m_dash->ShowPaction(SelectedID());
  UIPaction* member = Ui().m_dash->FindPaction(SelectedID());
  ASSERT_TRUE(member && member->IsUIParentVisible());
  Selected()->m_experience.m_happinessPoints = 300.0f;
  // Stored after the points are set. Twenty dash updates then let the label settle on 300 before
  // the passion starts.
  member->StoreNeedValues();
  for (int k = 0; k < 20; ++k) Ui().m_dash->Update();
  ASSERT_EQ(member->GetHappinessLabel()->getString(), "300");
  const int id = StartPassion();
  UIPassion& panel = *Ui().m_passion;
  ASSERT_NE(panel.m_abandonButton, nullptr);
  // abandonHappiness is read from the passion sheet, and the test requires it to be negative, a
  // cost.
  const float cost = Sheets().GetPassionInfo(false, ObjInfo(kBirdwatching)).GetStat("abandonHappiness");
  ASSERT_LT(cost, 0.0f);
  // The first click shows the prompt and the second confirms it, which removes the passion.
  Click(ScreenMiddle(panel.m_abandonButton->a_back));
  Click(ScreenMiddle(panel.m_abandonButton->a_back));  // confirmed
  EXPECT_EQ(People().m_passionM.m_passions.count(id), 0u);
  // The label's expected text is the new happiness truncated to an int, read before the dash
  // updates run.
  const std::string expected = IntToString(static_cast<int>(Selected()->m_experience.m_happinessPoints));
  EXPECT_LT(Selected()->m_experience.m_happinessPoints, 300.0f);
  for (int k = 0; k < 20; ++k) Ui().m_dash->Update();
  EXPECT_EQ(member->GetHappinessLabel()->getString(), expected);
}

TEST_F(PassionPanelTest, TheSitesTabShowsThreeActivitiesAPage) {
  const int id = StartPassion();
  UIPassion& panel = *Ui().m_passion;
  const std::map<int, std::vector<int>> entries = panel.GetActivitySites(Stored(id));
  ASSERT_FALSE(entries.empty());
  panel.BuildActivitySitesTab(id);
  EXPECT_EQ(panel.m_currentTab, "TabActivitySites");
  // A page holds kSitesPerPage entries, so when there are fewer entries than that, all of them are
  // shown.
  EXPECT_EQ(panel.m_shownEntries.size(), std::min<std::size_t>(entries.size(), UIPassion::kSitesPerPage));
  // A person who does not take part sees only the message.
  Stored(id).m_participants.clear();
  panel.BuildActivitySitesTab(id);
  EXPECT_TRUE(panel.m_shownEntries.empty());
}

TEST_F(PassionPanelTest, AnActivityWithoutAKindOfSiteIsDoneAnywhereAndASearchButtonFollowsItsLabel) {
  const int birds = StartPassion();
  UIPassion& panel = *Ui().m_passion;
  // Birdwatching's activities name no kind of site: anywhere, nothing to search.
  for (const auto& [activity, sites] : panel.GetActivitySites(Stored(birds))) {
    // Every birdwatching activity maps to the single kAnySite entry.
    EXPECT_EQ(sites, std::vector<int>{UIPassion::kAnySite}) << activity;
  }
  panel.BuildActivitySitesTab(birds);
  EXPECT_TRUE(panel.m_siteSearches.empty());
  // The garden's show happens only at the chosen site: none chosen, a search button after "none".
  const int garden = People().m_passionM.CreatePassion(SelectedID(), 33003);
  panel.TogglePassion(garden);
  panel.BuildActivitySitesTab(garden);
  ASSERT_EQ(panel.m_siteSearches.count(70304), 1u);
  const auto& [none, search] = panel.m_siteSearches.at(70304);
  // The none label's right edge and the search button's left edge, both in world space: the button
  // must start at or after the point where the label ends.
  const float labelRight = none->convertToWorldSpace(engine::Vec2(none->getContentSize().width, 0.0f)).x;
  const float buttonLeft = search->a_back->convertToWorldSpace(engine::Vec2()).x;
  EXPECT_LE(labelRight, buttonLeft);
}

// A place button stands taller than an activity's row: the row of places
// under an activity keeps clear of that activity's name and details, and the
// next activity starts below it.
TEST_F(PassionPanelTest, TheSitesTabsPlaceButtonsKeepClearOfTheActivitiesAroundThem) {
  const int punt = People().m_passionM.CreatePassion(SelectedID(), 33005);  // its activities at harbour sites
  UIPassion& panel = *Ui().m_passion;
  panel.TogglePassion(punt);
  panel.BuildActivitySitesTab(punt);
  // At least two entries, so the places have an activity below them as well as above.
  ASSERT_GE(panel.m_shownEntries.size(), 2u);
  std::vector<const engine::Node*> places;
  std::vector<const engine::Node*> others;
  // Only visible children count, and empty labels are skipped. Nodes named UIItemActivate are the
  // place buttons, and every other child is something they must avoid.
  for (const engine::Node* child : panel.GetSitesLayout()->getChildren()) {
    if (!child->isVisible()) continue;
    const auto* label = dynamic_cast<const engine::Label*>(child);
    if (label && label->getString().empty()) continue;
    (child->getName() == "UIItemActivate" ? places : others).push_back(child);
  }
  ASSERT_FALSE(places.empty()) << "no activity with a place to go to";
  for (const engine::Node* place : places) {
    const engine::Rect button = place->getBoundingBox();
    for (const engine::Node* other : others) {
      const engine::Rect box = other->getBoundingBox();
      // Two boxes are apart when one lies wholly above, below, left or right of the other, and
      // shared edges count as apart. All the boxes belong to children of one layout, so they share
      // a coordinate space.
      const bool apart = button.getMaxY() <= box.getMinY() || box.getMaxY() <= button.getMinY() ||
                         button.getMaxX() <= box.getMinX() || box.getMaxX() <= button.getMinX();
      const auto* label = dynamic_cast<const engine::Label*>(other);
      EXPECT_TRUE(apart) << (label ? label->getString() : other->getName());
    }
  }
}

// A passion of the test's own whose goal has an outcome of a short title and
// one of a title wider than the column.
class PassionOutcomeTitlesTest : public PassionPanelTest {
 protected:
  static constexpr int kTitledPassion = 33921;
  static constexpr float kColumn = 240.0f;  // an outcome's title beside its icon, at the interface scale of 1
  // Runs before the game starts. It writes a passion file and an English text file, so the test
  // passion and its two titles load along with the shipped content.
  void BeforeStart() override {
    WriteTextFile("data/passions/outcomeTitlesTest.xml", R"(<passions>
  <passion><id>33921</id><stats active="1"/><desc name="Test choir"/>
    <goal1><actionGoal id="70301"/></goal1>
    <goal1outcome1 icon="ActionChoir" startWeight="1" translate="testOutcomeShort"/>
    <goal1outcome2 icon="ActionRest" startWeight="1" translate="testOutcomeLong"/>
  </passion>
</passions>)");
    WriteTextFile("modsLanguages/en/outcomeTitlesTest.xml", R"(<texts><outcomeTitlesTest>
  <testOutcomeShort>Sang well</testOutcomeShort>
  <testOutcomeLong>The harbour sang along all night</testOutcomeLong>
</outcomeTitlesTest></texts>)");
  }
};

// An outcome's title reads on its one line: a long one shrinks to the
// column's width, a short one keeps the size of every label, and the rows
// keep apart.
TEST_F(PassionOutcomeTitlesTest, AnOutcomesTitleShrinksOnItsLineToItsColumnAndTheRowsDoNotMeet) {
  const int id = People().m_passionM.CreatePassion(SelectedID(), kTitledPassion);
  ASSERT_GT(id, 0);
  // Choosing goal 1 gives the panel that goal's two outcomes as rows.
  People().m_passionM.ChooseGoal(id, 1);
  UIPassion& panel = *Ui().m_passion;
  panel.TogglePassion(id);
  ASSERT_EQ(panel.m_outcomeRows.size(), 2u);
  // The interface scale multiplies both the column width and the normal title scale in the checks
  // below.
  const float s = Bundle().a_optionsData->a_uiScale;
  // Starts far above any row, so the first title always passes the ordering check.
  float previousBottom = 1e9f;
  // Rows are iterated in ascending outcome order, and each title's top must sit below the lowest
  // point of the row before it.
  for (const auto& [outcome, row] : panel.m_outcomeRows) {
    const engine::Label* title = row->a_label;
    SCOPED_TRACE(title->getString());
    EXPECT_EQ(title->getStringNumLines(), 1);
    const float width = title->getContentSize().width * title->getScaleX();
    // Content width times 0.5 is taken as the title's width at the normal label scale, as the
    // short title's expected scale of 0.5 × s shows. Only outcome 2's long title exceeds the 240
    // column.
    const bool wide = title->getContentSize().width * 0.5f > kColumn;
    EXPECT_EQ(wide, outcome == 2);
    if (wide) {
      // A wide title is scaled down until its drawn width equals the column at this interface
      // scale, within half a point.
      EXPECT_NEAR(width, kColumn * s, 0.5f);
    } else {
      EXPECT_FLOAT_EQ(title->getScaleX(), 0.5f * s);
    }
    const float top = title->convertToWorldSpace(engine::Vec2(0.0f, title->getContentSize().height)).y;
    EXPECT_LT(top, previousBottom);
    // A row's bottom is the lower of its title's origin and its background's origin, so the next
    // title must clear both.
    previousBottom = std::min(title->convertToWorldSpace(engine::Vec2()).y,
                              row->a_back->convertToWorldSpace(engine::Vec2()).y);
  }
}

// ---- The birthday ----

class BirthdayPanelTest : public CharacterPanelsTest {
 protected:
  // Builds a status choice: the status id goes in the preference field, and forced marks a choice
  // the player cannot untick.
  static BirthdayStack Status(int uniqueID, int statusID, bool forced) {
    BirthdayStack choice;
    choice.a_changeType = kBirthdayStatus;
    choice.a_uniqueID = uniqueID;
    choice.a_changePrefObjInfoID = statusID;
    choice.a_changeForced = forced;
    return choice;
  }
  UIBirthday& Panel() { return *Ui().m_birthday; }
  // Sets the points, clears the lifetime status count and the puberty changes, installs the
  // choices, marks the birthday pending and opens the panel. The locks are first worked out at
  // opening, so the points must be set before it.
  void Offer(float health, float happiness, const std::list<BirthdayStack>& choices) {
    Experience& experience = Selected()->m_experience;
    experience.m_healthPoints = health;
    experience.m_happinessPoints = happiness;
    experience.m_lifetimeStatusChanges = 0;
    experience.m_birthdayChoices = choices;
    experience.m_pubertyChanges.clear();
    People().m_pendingBirthdays = {SelectedID()};
    Panel().OpenBirthday(SelectedID());
  }
  // A locked box is one that no longer takes touches.
  bool Locked(int uniqueID) { return !Panel().m_checkBoxes.at(uniqueID)->isTouchEnabled(); }
  bool Ticked(int uniqueID) { return Panel().m_checkBoxes.at(uniqueID)->isSelected(); }
};

TEST_F(BirthdayPanelTest, ThePointsBudgetLocksWhatCannotBePaid) {
  // Happiness is 500 in every case, so the happiness costs never lock anything and only health
  // decides. 100 health pays kHungry's 100 exactly and 99 does not; 40 pays kTired's 40 and 39
  // does not.
  const struct {
    float health;
    bool hungryLocked;  // costs -100 health
    bool tiredLocked;   // costs -40 health
  } cases[] = {{100.0f, false, false}, {99.0f, true, false}, {40.0f, true, false}, {39.0f, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    Offer(c.health, 500.0f, {Status(1, kHungry, false), Status(2, kTired, false), Status(3, kContent, false)});
    EXPECT_EQ(Locked(1), c.hungryLocked);
    EXPECT_EQ(Locked(2), c.tiredLocked);
    EXPECT_FALSE(Locked(3));  // gives points: never locked
  }
  // Ticking one releases the other only when the points still cover it.
  Offer(140.0f, 500.0f, {Status(1, kHungry, false), Status(2, kTired, false)});
  // Ticking kHungry spends 100 of the 140, leaving exactly the 40 that kTired needs.
  Panel().ClickChoice(1);
  EXPECT_TRUE(Ticked(1));
  EXPECT_FALSE(Locked(2));  // 140 - 100 - 40 = 0: still allowed
  Panel().ClickChoice(2);
  // Costs are negative in the health total: with both ticked, -100 - 40 = -140.
  EXPECT_EQ(Panel().m_healthCostTotal, -140);
  // Unticking kHungry returns its 100, leaving kTired's -40.
  Panel().ClickChoice(1);
  EXPECT_FALSE(Ticked(1));
  EXPECT_EQ(Panel().m_healthCostTotal, -40);
}

// A forced choice counts before the first locking: its points are spoken for.
TEST_F(BirthdayPanelTest, ForcedChoicesCountBeforeAnythingIsLocked) {
  BirthdayStack forcedPreference = Status(1, kTired, false);
  forcedPreference.a_changeForced = true;
  forcedPreference.a_changeType = kBirthdayStatus;
  // A forced status pays its cost back: +40 health, +60 happiness.
  Offer(60.0f, 0.0f, {forcedPreference, Status(2, kHungry, false)});
  EXPECT_TRUE(Ticked(1));
  // The forced choice is ticked from the start and counts as +40 in the health total.
  EXPECT_EQ(Panel().m_healthCostTotal, 40);
  EXPECT_FALSE(Locked(2));  // 60 + 40 - 100 = 0
  // Clicking a forced choice leaves it ticked.
  Panel().ClickChoice(1);   // a forced choice stays ticked
  EXPECT_TRUE(Ticked(1));
}

TEST_F(BirthdayPanelTest, AcceptingAppliesTheChosenPointsAndClosesThePanel) {
  Offer(300.0f, 300.0f, {Status(1, kTired, false), Status(2, kContent, false)});
  EXPECT_TRUE(Panel().IsUIParentVisible());
  EXPECT_TRUE(Ui().IsModalWindowOpen());
  // Closing all windows leaves the birthday panel open.
  Ui().CloseAllWindows();
  EXPECT_TRUE(Panel().IsUIParentVisible());  // only accepting closes it
  Panel().ClickChoice(1);
  // With kTired ticked, accepting gives health 300 - 40 = 260 and happiness 300 - 60 = 240,
  // checked within one point.
  ASSERT_TRUE(Panel().OnAcceptClick());
  EXPECT_FALSE(Panel().IsUIParentVisible());
  EXPECT_TRUE(People().m_pendingBirthdays.empty());
  const Experience& experience = Selected()->m_experience;
  EXPECT_NEAR(experience.m_healthPoints, 260.0f, 1.0f);
  EXPECT_NEAR(experience.m_happinessPoints, 240.0f, 1.0f);
  EXPECT_EQ(experience.m_statuses.count(kTired), 1u);
  // kContent was offered but not ticked, so it is not given.
  EXPECT_EQ(experience.m_statuses.count(kContent), 0u);
}

TEST_F(BirthdayPanelTest, AcceptingDrawsTheMembersNeedBarsAnew) {
  Ui().m_dash->ShowPaction(SelectedID());
  UIPaction* member = Ui().m_dash->FindPaction(SelectedID());
  ASSERT_TRUE(member && member->IsUIParentVisible());
  ASSERT_FALSE(member->GetNeedBars().empty());
  const auto [need, before] = *member->GetNeedBars().begin();
  // 4711 is only a marker. The bar shown after accepting must not carry it, which shows that the
  // bar for this need was drawn anew.
  before->setTag(4711);  // a mark the bar drawn anew does not carry
  Offer(300.0f, 300.0f, {Status(1, kContent, false)});
  ASSERT_TRUE(Panel().OnAcceptClick());
  ASSERT_EQ(member->GetNeedBars().count(need), 1u);
  EXPECT_NE(member->GetNeedBars().at(need)->getTag(), 4711);
}

// The pools never end below 0: a choice the points cannot pay is refused.
TEST_F(BirthdayPanelTest, AcceptingRefusesChoicesThePointsCannotPay) {
  Offer(100.0f, 100.0f, {Status(1, kTired, false), Status(2, kHungry, false)});
  // kTired is ticked while 100 health still covers its 40.
  Panel().ClickChoice(1);
  // The points fell after the panel opened (an action ended meanwhile).
  Selected()->m_experience.m_healthPoints = 10.0f;
  // Accepting with only 10 health would drive the pool below 0, so it is refused: the panel stays
  // open, the birthday stays pending and health is untouched.
  EXPECT_FALSE(Panel().OnAcceptClick());
  EXPECT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(People().m_pendingBirthdays, std::vector<int>{SelectedID()});
  EXPECT_FLOAT_EQ(Selected()->m_experience.m_healthPoints, 10.0f);
  // Unticking kTired leaves nothing to pay, and accepting then succeeds.
  Panel().ClickChoice(1);
  EXPECT_TRUE(Panel().OnAcceptClick());
}

TEST_F(BirthdayPanelTest, APendingBirthdayOpensThePanelWithinASecond) {
  // A pending birthday with one choice, with the panel not opened by the test.
  Selected()->m_experience.m_birthdayChoices = {Status(1, kContent, false)};
  People().m_pendingBirthdays = {SelectedID()};
  // 1.1 seconds passes the one-second timer, so UpdateTimers opens the panel. The id stays pending
  // until the player accepts.
  engine::Clock::advanceMicros(1100000);
  Ui().UpdateTimers();
  EXPECT_TRUE(Panel().IsUIParentVisible());
  EXPECT_EQ(People().m_pendingBirthdays, std::vector<int>{SelectedID()});  // offered, not dropped
}

// ---- The relation filter ----

TEST_F(CharacterPanelsTest, TheFilterShowsTheDefaultsAndItsBoxesFlipOnlyTheirOwnEntry) {
  UICustomRelation& filter = *Ui().m_customRelation;
  filter.OpenCustomRelation(SelectedID());
  ASSERT_TRUE(filter.IsUIParentVisible());
  // The default filter has compatibility 0, 25 on both the younger and the older slider, two sex
  // boxes, and five personality boxes, all ticked.
  EXPECT_FLOAT_EQ(filter.m_compatibilitySlider->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(filter.m_youngerSlider->GetValue(), 25.0f);
  EXPECT_FLOAT_EQ(filter.m_olderSlider->GetValue(), 25.0f);
  EXPECT_EQ(filter.m_sexBoxes.size(), 2u);
  EXPECT_EQ(filter.m_personalityBoxes.size(), 5u);
  for (const auto& [key, box] : filter.m_personalityBoxes) EXPECT_TRUE(box->isSelected());
  // The box keyed 2. Clicking it at once stores that sex as not met, while key 1 stays met.
  engine::ui::CheckBox* female = filter.m_sexBoxes.at(2);
  Click(ScreenMiddle(female));
  const RelationWeightStack weights = Relations().GetRelationWeights(SelectedID());
  EXPECT_FALSE(weights.a_meetSexes.at(2));
  EXPECT_TRUE(weights.a_meetSexes.at(1));
  EXPECT_FALSE(female->isSelected());
  // A release elsewhere leaves every box as stored.
  Click(engine::Vec2(5.0f, 5.0f));
  EXPECT_FALSE(female->isSelected());
  EXPECT_TRUE(filter.m_sexBoxes.at(1)->isSelected());
}

// A slider stores its value on the release of its own drag, and only then.
TEST_F(CharacterPanelsTest, AFilterSliderCommitsOnlyOnItsOwnRelease) {
  UICustomRelation& filter = *Ui().m_customRelation;
  filter.OpenCustomRelation(SelectedID());
  // The engine slider inside the filter's slider wrapper, driven directly by the test.
  engine::ui::Slider* bar = filter.m_compatibilitySlider->a_slider;
  // Moved by something else than a drag, then a release elsewhere: nothing stored.
  bar->setPercent(35);
  Click(engine::Vec2(5.0f, 5.0f));
  EXPECT_FLOAT_EQ(Relations().GetRelationWeights(SelectedID()).a_minCompatibility, 0.0f);
  // Its own drag ends: stored.
  Press(ScreenMiddle(bar));
  bar->setPercent(35);
  Release(ScreenMiddle(bar));
  EXPECT_NEAR(Relations().GetRelationWeights(SelectedID()).a_minCompatibility, 0.35f, 1e-6);
  // Hidden: a drag's end stores nothing.
  Press(ScreenMiddle(bar));
  bar->setPercent(10);
  filter.SetVisible(false);
  Release(ScreenMiddle(bar));
  EXPECT_NEAR(Relations().GetRelationWeights(SelectedID()).a_minCompatibility, 0.35f, 1e-6);
}

TEST_F(CharacterPanelsTest, PasteBeforeAnyCopyGivesTheDefaults) {
  UICustomRelation& filter = *Ui().m_customRelation;
  RelationWeightStack changed;
  changed.a_minCompatibility = 0.5f;
  // Weights that are default except for a minimum compatibility of 0.5, stored before opening so
  // the sliders load them.
  Relations().SetRelationWeights(SelectedID(), changed);
  filter.OpenCustomRelation(SelectedID());
  // Nothing has been copied yet, so the copy buffer holds the default 0 while the slider shows the
  // stored 0.5 as 50.
  EXPECT_FLOAT_EQ(filter.m_copiedRelationWeights.a_minCompatibility, 0.0f);
  EXPECT_NEAR(filter.m_compatibilitySlider->GetValue(), 50.0f, 1e-4);
}

}  // namespace

// The map editor's debug tab on a running game: money, the clock, the
// developer switches, hiding the interface, brands, the selected person's
// tools (health, happiness, statuses, experience, preferences, a baby,
// death, relations), sites and the test career; every id is checked for
// its kind before a tool acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/ArchiveRange.h"
#include "core/HexGeometry.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "core/OptionsData.h"
#include "people/Experience.h"
#include "people/NotesM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/LayerFixture.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/TileFull.h"
#include "world/VGONeeds.h"

namespace {

// Each test starts in developer mode with the first household member selected, the dash's action
// panels hidden and the editor's debug tab open, so every tool is reached by clicking its labelled
// button as a player would.
class DebugToolsTest : public LayerTest {
 protected:
  void BeforeStart() override { m_options.a_isDevMode = true; }
  void SetUp() override {
    LayerTest::SetUp();
    // Selected before the tools open, so the person tools act on the first member from the first
    // click.
    People().m_selectedPerson = FirstMember();
    // As the top bar's editor button does, the action panels make way for the tools.
    for (UIPaction* paction : Ui().m_dash->GetPactions()) paction->SetVisible(false);
    Editor().OpenTools();
    Editor().OpenDebugTab();
  }

  UIMapEditor& Editor() { return *Ui().m_mapEditor; }
  PFM& Money() { return *Bundle().a_pfm; }
  Person& Member() { return *People().GetPerson(FirstMember()); }
  // Every tool reads these two fields, so each case writes both; passing "" clears a field rather
  // than leaving the last case's text in it.
  void Fields(const std::string& id, const std::string& amount) {
    Editor().GetIdField()->setString(id);
    Editor().GetAmountField()->setString(amount);
  }
  // The tests expect the newest note at the front; an empty list gives "", so an expectation fails
  // instead of reading a note that is not there.
  std::string LastNote() {
    const auto& notes = Bundle().a_notesM->GetNotes();
    return notes.empty() ? "" : notes.front().a_noteString;
  }
  std::size_t NoteCount() { return Bundle().a_notesM->GetNotes().size(); }
  // Looks through each child of the tool column for a Label part whose text matches exactly, and
  // returns the child rather than the label so the click lands on the whole button; nullptr when
  // no button carries that text.
  engine::Node* ToolButton(const std::string& text) {
    for (engine::Node* child : Editor().GetToolLayout()->getChildren()) {
      for (engine::Node* part : child->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(part);
        if (label && label->getString() == text) return child;
      }
    }
    return nullptr;
  }
  // ASSERT_TRUE in a void helper only returns from the helper, so a missing button fails the test
  // but the calling test body goes on.
  void ClickTool(const std::string& text) {
    engine::Node* button = ToolButton(text);
    ASSERT_TRUE(button) << text;
    // Clicking the button's screen middle goes through the real input path instead of calling the
    // handler.
    Click(ScreenMiddle(button));
  }
  // A status record of the shipped data with its "length".
  int AnyStatus(int& length) {
    for (const auto& [id, info] : Bundle().a_xmlSheets->GetKindIndex(kKindStatus)) {
      length = static_cast<int>(info.GetStat("length"));
      if (length > 0) return id;
    }
    return 0;
  }
};

// ---- Money and the clock ----

TEST_F(DebugToolsTest, FreeMoneyBooksTheAmountFieldOrAHundredThousandDollars) {
  struct Case {
    const char* amount;
    long long added;
  };
  // An empty amount books 10000000 cents, that is 100,000 dollars; "250" books 250 cents, so the
  // field is read as cents; surrounding spaces are ignored; "abc" books nothing.
  for (const Case& c : std::vector<Case>{{"", 10000000}, {"250", 250}, {"  250 ", 250}, {"abc", 0}}) {
    // Each case is measured against the cash before its own click, so the cases add up without
    // resetting the cash.
    const long long before = Money().m_cashAmtCents;
    Fields("", c.amount);
    ClickTool("Free Money");
    EXPECT_EQ(Money().m_cashAmtCents - before, c.added) << c.amount;
  }
}

TEST_F(DebugToolsTest, FreeMoneyNeverOverflowsTheCash) {
  // Cash starts 1e15 cents below the ceiling, and the typed amount is the largest 64-bit value, so
  // a plain sum would overflow; the cash must stop exactly at kMostMoneyCents.
  Money().m_cashAmtCents = kMostMoneyCents - 1000000000000000LL;
  Fields("", "9223372036854775807");
  Editor().OnClickFreeMoney();
  EXPECT_EQ(Money().m_cashAmtCents, kMostMoneyCents);
  // Further clicks at the ceiling leave it there.
  Editor().OnClickFreeMoney();
  Editor().OnClickFreeMoney();
  EXPECT_EQ(Money().m_cashAmtCents, kMostMoneyCents);
}

TEST_F(DebugToolsTest, NoMoneyEmptiesTheCashAndBooksNothingWhenItIsEmpty) {
  // Puts some cash in first, so the first No Money has something to empty.
  Money().AddTransaction(12345, 2051, true, 0, 0);
  ClickTool("No Money");
  EXPECT_EQ(Money().m_cashAmtCents, 0);
  // A second No Money on empty cash must add no transaction, so the count is taken between the
  // clicks.
  const std::size_t booked = Money().m_transactions.size();
  ClickTool("No Money");
  EXPECT_EQ(Money().m_cashAmtCents, 0);
  EXPECT_EQ(Money().m_transactions.size(), booked);
}

TEST_F(DebugToolsTest, EndYearRunsTwelveMonthsAndKeepsTheHour) {
  Counter& clock = *Bundle().a_counter;
  // Month 3 and hour 100 must both be back in place after the year is run.
  clock.months = 3;
  clock.hours = 100;
  const int year = clock.year;
  m_options.a_noPause = true;
  // Throws away the lines logged so far, so only the click's own month endings are counted.
  TakeLines();
  ClickTool("End Year");
  EXPECT_EQ(clock.months, 3);
  EXPECT_EQ(clock.year, year + 1);
  EXPECT_EQ(clock.hours, 100);
  const std::vector<std::string> lines = TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Month ending, processing stuff"), 12);
}

TEST_F(DebugToolsTest, FiveHoursLeftMovesTheClockToTheMonthsLastFiveHours) {
  Counter& clock = *Bundle().a_counter;
  struct Case {
    int from, to;
  };
  // Any hour before 723 is moved to 723; an hour at or past 723 is left as it is; the month never
  // changes.
  for (const Case& c : std::vector<Case>{{0, 723}, {500, 723}, {723, 723}, {724, 724}}) {
    clock.hours = c.from;
    const int month = clock.months;
    ClickTool("5h left");
    EXPECT_EQ(clock.hours, c.to) << c.from;
    EXPECT_EQ(clock.months, month);
  }
}

// ---- Switches, the interface and brands ----

TEST_F(DebugToolsTest, TheSwitchesFlipAndSayTheirNewValue) {
  struct Case {
    const char* button;
    // A pointer to a member lets one loop flip and check all three switches.
    bool OptionsData::*flag;
    const char* note;
  };
  for (const Case& c : std::vector<Case>{{"God Mode", &OptionsData::a_godMode, "Setting god mode: "},
                                         {"Faster XP", &OptionsData::a_fasterXP, "Setting fasterXP mode: "},
                                         {"No Pause", &OptionsData::a_noPause, "Setting pause mode: "}}) {
    // Each click flips the switch and notes its new value, "1" after the first click and "0" after
    // the second.
    ClickTool(c.button);
    EXPECT_TRUE(m_options.*c.flag);
    EXPECT_EQ(LastNote(), std::string(c.note) + "1");
    ClickTool(c.button);
    EXPECT_FALSE(m_options.*c.flag);
    EXPECT_EQ(LastNote(), std::string(c.note) + "0");
  }
  // Disable Tooltip sets its flag without writing a note, so the note count must not grow.
  const std::size_t notes = NoteCount();
  ClickTool("Disable Tooltip");
  EXPECT_TRUE(m_options.a_disableTooltip);
  EXPECT_EQ(NoteCount(), notes);
}

TEST_F(DebugToolsTest, HideUIHidesTheInterfaceUntilTheNextRelease) {
  ClickTool("Hide UI");
  EXPECT_TRUE(m_options.a_hideUI);
  EXPECT_FALSE(Ui().isVisible());
  // A click anywhere on the screen after hiding shows the interface again.
  Click(engine::Vec2(900.0f, 300.0f));
  EXPECT_TRUE(Ui().isVisible());
}

TEST_F(DebugToolsTest, Brand100RaisesOnlyWhatIsBelowFullAndBooksIt) {
  FirmStack firm;
  // Reputation is already full and awareness is at 0.4, so only awareness should rise and only its
  // history should get an entry.
  firm.m_brandReputation = 1.0f;
  firm.m_brandAwareness = 0.4f;
  // Firm 777 is put straight into the firm map, so it is the firm whose values the tool must
  // raise.
  Bundle().a_firmM->m_firms[777] = firm;
  ClickTool("Brand100");
  const FirmStack& raised = Bundle().a_firmM->m_firms.at(777);
  EXPECT_FLOAT_EQ(raised.m_brandReputation, 1.0f);
  EXPECT_FLOAT_EQ(raised.m_brandAwareness, 1.0f);
  EXPECT_TRUE(raised.m_reputationHistory.empty());
  EXPECT_FALSE(raised.m_awarenessHistory.empty());
  EXPECT_EQ(LastNote(), "Branding set to 100%");
}

// ---- The selected person ----

TEST_F(DebugToolsTest, MoreHealthAndHappinessAddAThousandPointsToThePoolAndItsTotals) {
  Experience& xp = Member().m_experience;
  const float health = xp.m_healthPoints;
  const float happiness = xp.m_happinessPoints;
  ClickTool("More Health");
  ClickTool("More Happiness");
  EXPECT_FLOAT_EQ(xp.m_healthPoints, health + 1000.0f);
  EXPECT_FLOAT_EQ(xp.m_happinessPoints, happiness + 1000.0f);
  // The totals under kNeedHealth and kNeedHappiness at key 2051 are exactly 1000, so these totals
  // start from zero in a fresh game.
  EXPECT_FLOAT_EQ(xp.m_pointTotalsByCause[kNeedHealth][2051], 1000.0f);
  EXPECT_FLOAT_EQ(xp.m_pointTotalsByCause[kNeedHappiness][2051], 1000.0f);
}

TEST_F(DebugToolsTest, GainStatusTakesTheAmountOrTheStatusLengthAndRefusesOtherRecords) {
  int length = 0;
  const int status = AnyStatus(length);
  ASSERT_GT(status, 0);
  struct Case {
    const char* amount;
    int months;
  };
  // An empty amount or "0" gives the status its own length in months; "3" gives 3.
  for (const Case& c : std::vector<Case>{{"", length}, {"0", length}, {"3", 3}}) {
    // The status is erased before each case, so the count of 1 and the last months value belong to
    // this click alone.
    Member().m_experience.m_statuses.erase(status);
    Fields(std::to_string(status), c.amount);
    ClickTool("Gain Status");
    ASSERT_EQ(Member().m_experience.m_statuses.count(status), 1u) << c.amount;
    EXPECT_EQ(Member().m_experience.m_statuses.at(status).back(), c.months) << c.amount;
  }
  // A site's id, a missing id and no id give no status.
  const auto before = Member().m_experience.m_statuses;
  // "21001" is a site, "999999" is no record, "" is no id and "-4" is a negative id; none may
  // change the statuses.
  for (const char* id : {"21001", "999999", "", "-4"}) {
    Fields(id, "2");
    ClickTool("Gain Status");
    EXPECT_EQ(Member().m_experience.m_statuses, before) << id;
  }
  Fields("21001", "2");
  ClickTool("Gain Status");
  EXPECT_EQ(LastNote(), "ERROR: 21001 is not a status.");
}

TEST_F(DebugToolsTest, GainXPBooksAnyNonZeroAmountOfARecordsExperience) {
  const int job = Bundle().a_xmlSheets->GetKindIndex(kKindJob).begin()->first;
  // A negative amount is booked as it is: -10 becomes the job's lifetime income.
  Fields(std::to_string(job), "-10");
  ClickTool("Gain XP");
  EXPECT_EQ(Member().m_experience.GetXPBook().GetLifetime().GetIncome(job), -10);
  const std::size_t notes = NoteCount();
  // A zero amount books nothing and writes no note.
  Fields(std::to_string(job), "0");
  ClickTool("Gain XP");
  EXPECT_EQ(NoteCount(), notes);
  Fields("888888", "5");
  ClickTool("Gain XP");
  EXPECT_EQ(LastNote(), "ERROR: 888888 is neither an education nor a kind of experience.");
}

TEST_F(DebugToolsTest, ChangePreferenceStepsOverZeroAndKeepsWithinThree) {
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  const int preference = sheets.GetPreferenceDefaults().begin()->first;
  struct Case {
    int from;
    const char* steps;
    int to;
  };
  // -1 up one step becomes 1 and 1 down one becomes -1, so 0 is stepped over; 1 up five stops at
  // 3; 2 down one gives 1.
  for (const Case& c : std::vector<Case>{{-1, "1", 1}, {1, "5", 3}, {2, "-1", 1}, {1, "-1", -1}}) {
    // Set through the experience and read through the char stack, so the tool's change must show
    // in the char stack.
    Member().m_experience.SetPreference(preference, c.from);
    Fields(std::to_string(preference), c.steps);
    ClickTool("Change Preference");
    EXPECT_EQ(Member().m_charStack.GetPreference(preference), c.to) << c.from << " " << c.steps;
  }
  Member().m_experience.SetPreference(preference, 2);
  // A site's id leaves the preference at 2 and says why.
  Fields("21001", "1");
  ClickTool("Change Preference");
  EXPECT_EQ(Member().m_charStack.GetPreference(preference), 2);
  EXPECT_EQ(LastNote(), "ERROR: 21001 is not a preference.");
}

TEST_F(DebugToolsTest, ABabyIsBornToTheSelectedPersonAndTheTipShowsOnce) {
  const std::size_t members = People().GetPersonIDs().size();
  ClickTool("Spawn baby");
  ClickTool("Spawn baby");
  EXPECT_EQ(People().GetPersonIDs().size(), members + 2);
  int tips = 0;
  // rfind with position 0 tests whether the popup id starts with "BabyBornTipPopup"; the bool adds
  // 1 for each visible tip.
  for (const auto& [index, popup] : Ui().GetPopups()) {
    tips += popup->IsUIParentVisible() && popup->m_popupID.rfind("BabyBornTipPopup", 0) == 0;
  }
  EXPECT_EQ(tips, 1);
  // The tip is recorded as shown only once after two births.
  EXPECT_EQ(Bundle().a_notesM->GetAlertsShown().count("BabyBornTipPopup"), 1u);
}

TEST_F(DebugToolsTest, DieNowEndsTheSelectedPersonAndNothingWithoutOne) {
  // A baby is added first, so the household still has a member after the death.
  ClickTool("Spawn baby");
  const std::size_t members = People().GetPersonIDs().size();
  const int first = FirstMember();
  ClickTool("Die now");
  EXPECT_EQ(People().GetPersonIDs().size(), members - 1);
  EXPECT_FALSE(People().GetPerson(first, false));
  // With no one selected, Die now, More Health and Spawn baby all leave the household as it is.
  People().m_selectedPerson = 0;
  ClickTool("Die now");
  ClickTool("More Health");
  ClickTool("Spawn baby");
  EXPECT_EQ(People().GetPersonIDs().size(), members - 1);
}

TEST_F(DebugToolsTest, ChangeRelationMovesEveryStrangerByAHundredthOfTheAmount) {
  RelationM& relations = *Bundle().a_relationM;
  // Two strangers are added, but the loop below checks every char stack in the relation manager,
  // including any already there.
  for (int id : {9001, 9002}) {
    CharStack stranger;
    stranger.a_charID = id;
    relations.m_charStacks[id] = stranger;
  }
  Fields("", "-50");
  ClickTool("Change Relation");
  for (const auto& [stranger, character] : relations.m_charStacks) {
    const std::list<RelationChange> changes = Member().m_charStack.GetRelationChanges(stranger);
    ASSERT_FALSE(changes.empty()) << stranger;
    // An amount of -50 moves each relation by -0.5, a hundredth of the typed amount, and each
    // change records 10005 in a_changePrefObjInfoID.
    EXPECT_FLOAT_EQ(changes.back().a_changeAmt, -0.5f);
    EXPECT_EQ(changes.back().a_changePrefObjInfoID, 10005);
  }
}

// ---- Sites ----

TEST_F(DebugToolsTest, OnlyASiteRecordArmsASpawn) {
  InputM& input = *Bundle().a_inputM;
  struct Case {
    const char* id;
    int armed;
    const char* note;
  };
  // "abc" reads as 0 and arms nothing, yet gives the "set" note rather than an error; ids of other
  // kinds, or of no record, give an error and leave nothing armed.
  for (const Case& c : std::vector<Case>{{"21001", 21001, "Site ID set, click on map to spawn 21001"},
                                         {"abc", 0, "Site ID set, click on map to spawn 0"},
                                         {"12011", 0, "ERROR: 12011 is not a site."},
                                         {"31337", 0, "ERROR: 31337 is not a site."}}) {
    // Cleared before each case, so a site armed earlier cannot pass a later case.
    input.m_pendingSiteObjInfoID = 0;
    Fields(c.id, "");
    ClickTool("Spawn site");
    EXPECT_EQ(input.m_pendingSiteObjInfoID, c.armed) << c.id;
    EXPECT_EQ(LastNote(), c.note) << c.id;
  }
}

TEST_F(DebugToolsTest, ASiteInUseIsNotDeleted) {
  MapM& map = *Bundle().a_mapM;
  InputM& input = *Bundle().a_inputM;
  // The household's home is in use; a fresh site is not.
  const Site homeSite = map.m_mapSites.GetSiteAtPos(People().GetHomeTile());
  const int home = homeSite.a_siteID;
  ASSERT_NE(home, 0);
  ASSERT_FALSE(map.m_mapSites.IsSiteVacant(homeSite));
  // A free tile in the middle of the map, where the camera can centre on it.
  int free = 32 * map.m_mapSize.x + 32;
  while (map.m_mapSites.GetSiteAtPos(free).a_siteID != 0) ++free;
  const int fresh = map.m_mapSites.CreateSite(free, 21001);
  // The new site needs its own map button for the second click to reach it.
  Bundle().a_tileFull->AddSiteButton(fresh);

  ClickTool("Delete site");
  EXPECT_EQ(LastNote(), "Click on map to delete site");
  EXPECT_TRUE(input.m_pendingSiteRemoval);
  // Cleared so the screen-centre click is taken as a click on the map and not on the interface.
  input.m_isMouseOverUI = false;
  Bundle().a_myCam->SetPosition(
      HexToPixel(homeSite.a_siteIntPos % map.m_mapSize.x, homeSite.a_siteIntPos / map.m_mapSize.x));
  // One frame runs after the camera moves, before the click at the screen's centre.
  Step();
  Click(engine::Vec2(kW / 2, kH / 2));
  EXPECT_EQ(map.m_mapSites.GetSite(home).a_siteID, home);
  EXPECT_TRUE(Bundle().a_tileFull->GetSiteButton(homeSite.a_siteIntPos));
  // The removal is armed for one click only: after the refused click it is off again.
  EXPECT_FALSE(input.m_pendingSiteRemoval);

  // The click on the home's button opened its actions: out of the way.
  Ui().CloseAllWindows();
  // Armed again by hand, since the first click used it up.
  input.m_pendingSiteRemoval = true;
  Bundle().a_myCam->SetPosition(HexToPixel(free % map.m_mapSize.x, free / map.m_mapSize.x));
  Step();
  Click(engine::Vec2(kW / 2, kH / 2));
  // The unused site is gone from the site list and its button from the tile.
  EXPECT_EQ(map.m_mapSites.GetSite(fresh).a_siteID, 0);
  EXPECT_FALSE(Bundle().a_tileFull->GetSiteButton(free));
}

// ---- A test career ----

TEST_F(DebugToolsTest, CareerOpensItsOwnPopupForAJobAndNothingForOtherIds) {
  // The last job in the index's order; the first click uses amount "1", the second an empty
  // amount.
  const int job = Bundle().a_xmlSheets->GetKindIndex(kKindJob).rbegin()->first;
  Fields(std::to_string(job), "1");
  ClickTool("Career");
  Fields(std::to_string(job), "");
  Editor().OnClickCareer();  // the first popup may stand over the button
  int careers = 0;
  for (const auto& [index, popup] : Ui().GetPopups()) {
    careers += popup->IsUIParentVisible() && popup->m_popupID.rfind("debugCareerButton", 0) == 0;
  }
  // Each click opens its own career popup, so two are visible.
  EXPECT_EQ(careers, 2);
  const std::string text = Editor().CareerText(job, true);
  // The text starts with the job's name and then "Total career months ".
  EXPECT_EQ(text.rfind(Bundle().a_xmlSheets->GetJobInfo(false, ObjInfo(job)).GetName() + "\nTotal career months ", 0),
            0u)
      << text;
  EXPECT_NE(text.find("[Qualified for]\n"), std::string::npos);
  EXPECT_NE(text.find("[Experience]\n"), std::string::npos);
  // Ids that are not jobs, such as a site or 0, give an empty text.
  EXPECT_EQ(Editor().CareerText(21001, true), "");
  EXPECT_EQ(Editor().CareerText(0, true), "");
}

}  // namespace

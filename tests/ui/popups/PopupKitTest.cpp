// The popups of a running game: the cascade they open in, one popup an id,
// the quest stage popup with its buttons and pausing, the typed names of
// persons and firms, a staff member's wage request and the person notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/popups/PopupFixture.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "scene/TileEngine.h"

namespace {

// Fixture for the general popup behaviour. Before the game starts, it writes a quest stage sheet
// with three test stages.
class PopupKitTest : public PopupTest {
 protected:
  void BeforeStart() override {
    // The scale the game gives a window of this height on its first run.
    m_options.a_uiScale = kH / 1080.0f;
    // Stage 99001 is a tutorial with confirmEnd, forcePause 2 and next and previous stages. Stage
    // 99002 has forcePause 0.5. Stage 99003 is a help stage with forcePause -1 and a downward
    // offset of -0.55.
    WriteTextFile("data/quests/stages.xml",
                  "<quests>"
                  "<quest><id>99001</id><stats active=\"1\" tutorial=\"1\" tip=\"Find the harbour.\"/>"
                  "<desc name=\"Both ways\"/><thisStage confirmEnd=\"1\" forcePause=\"2\"/>"
                  "<nextStage1 questType=\"QUESTCLICKNEXT\"/><nextStage2 questType=\"QUESTCLICKPREV\"/></quest>"
                  "<quest><id>99002</id><stats active=\"1\" tip=\"Look around.\"/><desc name=\"None\"/>"
                  "<thisStage forcePause=\"0.5\"/></quest>"
                  "<quest><id>99003</id><stats active=\"1\" isHelp=\"1\" tip=\"Help.\"/><desc name=\"Help\"/>"
                  "<thisStage forcePause=\"-1\" popupOffsetY=\"-0.55\"/></quest>"
                  "</quests>");
  }
  engine::Vec2 Fraction(const UIPopup& popup) {
    // The root's position as a fraction of the window, so the cascade checks do not depend on the
    // window's pixel size.
    const engine::Vec2 at = popup.GetRoot()->getPosition();
    return engine::Vec2(at.x / kW, at.y / kH);
  }
  const QuestEventStack& LastEvent() { return Bundle().a_questM->GetRaisedEvents().back(); }
};

void ExpectAt(const engine::Vec2& got, float x, float y) {
  // Positions are compared within 0.001 of the window.
  EXPECT_NEAR(got.x, x, 0.001f);
  EXPECT_NEAR(got.y, y, 0.001f);
}

// ---- The cascade ----

TEST_F(PopupKitTest, PopupsCascadeDownTheWindowAndAClosedOnesPlaceIsReused) {
  // Three popups step 0.03 right and 0.03 down from (0.18, 0.52), and the third gets index 3.
  UIPopup& first = Free();
  first.OpenPopup("", "", engine::Vec2());
  UIPopup& second = Free();
  second.OpenPopup("", "", engine::Vec2());
  UIPopup& third = Free();
  third.OpenPopup("", "", engine::Vec2());
  EXPECT_EQ(third.m_popupIndex, 3);
  ExpectAt(Fraction(first), 0.18f, 0.52f);
  ExpectAt(Fraction(second), 0.21f, 0.49f);
  ExpectAt(Fraction(third), 0.24f, 0.46f);

  // Closing the first popup frees its object: Free() returns that same popup, which reopens at the
  // first place.
  first.ClosePopup();
  UIPopup& again = Free();
  EXPECT_EQ(&again, &first);
  again.OpenPopup("", "", engine::Vec2());
  ExpectAt(Fraction(again), 0.18f, 0.52f);
}

TEST_F(PopupKitTest, TheCascadeStartsAgainAfterTenSoEveryPopupOpensInsideTheWindow) {
  std::vector<UIPopup*> open;
  // Twenty-five popups stay open at once. The tenth restarts at the first place, and the 19th
  // lands where the 9th did, so the cascade repeats every ten.
  for (int i = 0; i < 25; ++i) {
    UIPopup& popup = Free();
    popup.OpenPopup("", "", engine::Vec2());
    popup.m_isModal = 1;
    open.push_back(&popup);
  }
  ExpectAt(Fraction(*open[10]), 0.18f, 0.52f);
  ExpectAt(Fraction(*open[19]), Fraction(*open[9]).x, Fraction(*open[9]).y);
  for (UIPopup* popup : open) {
    const engine::Vec2 top = popup->GetRoot()->getPosition();
    // The drawn size is the background's size times the UI scale. The checks take the root as the
    // popup's top centre, so its half width and full height must fit inside the window.
    const engine::Size drawn = popup->GetBackground()->getContentSize() * m_options.a_uiScale;
    EXPECT_GE(top.x - drawn.width / 2, 0.0f);
    EXPECT_LE(top.x + drawn.width / 2, kW);
    EXPECT_LE(top.y, kH);
    EXPECT_GE(top.y - drawn.height, 0.0f);
  }
  // A popup pushed off screen by its offset comes back inside.
  UIPopup& far = Free();
  // An offset of (2, -3) would push the popup off screen. The checks expect its position pulled
  // back within the window.
  far.OpenPopup("", "", engine::Vec2(2.0f, -3.0f));
  const engine::Vec2 top = far.GetRoot()->getPosition();
  EXPECT_LE(top.x, kW);
  EXPECT_GE(top.y, 0.0f);
}

TEST_F(PopupKitTest, AnIdReplacesTheOpenPopupOfItAndEmptyIdsStandSideBySide) {
  // A second popup with "Offer7" hides the first. Two with empty ids both stay visible, at
  // different cascade places.
  UIPopup& a = Free();
  a.OpenPopup("", "Offer7", engine::Vec2());
  UIPopup& b = Free();
  b.OpenPopup("", "Offer7", engine::Vec2());
  EXPECT_FALSE(a.IsUIParentVisible());
  EXPECT_TRUE(b.IsUIParentVisible());
  UIPopup& c = Free();
  c.OpenPopup("", "", engine::Vec2());
  UIPopup& d = Free();
  d.OpenPopup("", "", engine::Vec2());
  EXPECT_TRUE(c.IsUIParentVisible());
  EXPECT_TRUE(d.IsUIParentVisible());
  EXPECT_NE(Fraction(c).x, Fraction(d).x);
}

// ---- Quest stages ----

TEST_F(PopupKitTest, AStageWaitingForBothClicksShowsNextBackAndEndAndPauses) {
  // The game is unpaused first, so the pause seen afterwards comes from this stage's forcePause 2.
  m_scene->infoGen.a_counter->m_isPaused = false;
  UIPopup& popup = Free();
  popup.QuestStagePopup(99001, 7);
  EXPECT_EQ(popup.m_questID, 7);
  EXPECT_EQ(popup.m_isModal, 2);
  EXPECT_TRUE(m_scene->infoGen.a_counter->m_isPaused);
  EXPECT_TRUE(Ui().IsModalWindowOpen());
  EXPECT_EQ(TextOf(popup), "Find the harbour.");
  engine::Node* next = Button(popup, T("next"));
  engine::Node* back = Button(popup, T("previous"));
  engine::Node* end = Button(popup, T("end"));
  ASSERT_TRUE(next && back && end);
  // Next is expected right of centre, previous left of it, and end above next.
  EXPECT_GT(next->getPositionX(), 0.0f);
  EXPECT_LT(back->getPositionX(), 0.0f);
  EXPECT_LT(next->getPositionY(), end->getPositionY());  // the end button at the top

  // Next closes the popup and raises QUESTCLICKNEXT for the popup's quest id 7 with an amount of
  // 1.
  Click(ScreenMiddle(next));
  EXPECT_FALSE(popup.IsUIParentVisible());
  EXPECT_EQ(LastEvent().m_eventName, "QUESTCLICKNEXT");
  EXPECT_EQ(LastEvent().m_eventQuestID, 7);
  EXPECT_EQ(LastEvent().m_eventAmt, 1);
}

TEST_F(PopupKitTest, ATutorialStageWarnsAtTheFirstEndAndEndsAtTheSecond) {
  UIPopup& popup = Free();
  popup.QuestStagePopup(99001, 8);
  const std::size_t events = Bundle().a_questM->GetRaisedEvents().size();
  // With confirmEnd, the first end only shows the tutorialEndEarly warning and raises nothing. The
  // second end raises QUESTENDPOPUP and closes the popup.
  Click(ScreenMiddle(Button(popup, T("end"))));
  EXPECT_TRUE(popup.IsUIParentVisible());
  EXPECT_TRUE(popup.m_warningShown);
  EXPECT_NE(Button(popup, T("tutorialEndEarly")), nullptr);
  EXPECT_EQ(Bundle().a_questM->GetRaisedEvents().size(), events);
  Click(ScreenMiddle(Button(popup, T("end"))));
  EXPECT_FALSE(popup.IsUIParentVisible());
  EXPECT_EQ(LastEvent().m_eventName, "QUESTENDPOPUP");
  EXPECT_EQ(LastEvent().m_eventQuestID, 8);
}

TEST_F(PopupKitTest, ForcePauseIsTruncatedAndOnlyAPositiveOnePausesTheGame) {
  m_scene->infoGen.a_counter->m_isPaused = false;
  UIPopup& plain = Free();
  // forcePause 0.5 truncates to 0, so the popup is neither modal nor pausing. A stage without next
  // stages shows only end.
  plain.QuestStagePopup(99002, 1);
  EXPECT_EQ(plain.m_isModal, 0);  // 0.5 truncates to 0
  EXPECT_EQ(Button(plain, T("next")), nullptr);
  EXPECT_EQ(Button(plain, T("previous")), nullptr);
  EXPECT_NE(Button(plain, T("end")), nullptr);
  const std::size_t events = Bundle().a_questM->GetRaisedEvents().size();
  Click(ScreenMiddle(Button(plain, T("end"))));
  EXPECT_FALSE(plain.IsUIParentVisible());  // a stage that is neither tutorial nor help just closes
  EXPECT_EQ(Bundle().a_questM->GetRaisedEvents().size(), events);

  UIPopup& help = Free();
  // A forcePause of -1 makes the popup modal while the counter keeps running.
  help.QuestStagePopup(99003, 2);
  EXPECT_EQ(help.m_isModal, -1);  // modal without pausing
  EXPECT_TRUE(Ui().IsModalWindowOpen());
  EXPECT_FALSE(m_scene->infoGen.a_counter->m_isPaused);
  // Its offset would put it below the window: its bottom stays 50 above the edge.
  const float bottom = help.GetRoot()->getPositionY() - help.GetBackground()->getContentSize().height * m_options.a_uiScale;
  EXPECT_GE(bottom, 49.0f);
}

TEST_F(PopupKitTest, AMissingStageRecordGivesAnEmptyPopupThatEndCloses) {
  UIPopup& popup = Free();
  // An unknown stage id logs the missing QuestInfo error and still opens a non-modal popup that
  // end closes.
  popup.QuestStagePopup(424242, 3);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR: No QuestInfo found"));
  EXPECT_EQ(popup.m_isModal, 0);
  ASSERT_NE(Button(popup, T("end")), nullptr);
  Click(ScreenMiddle(Button(popup, T("end"))));
  EXPECT_FALSE(popup.IsUIParentVisible());
}

// ---- Typed names ----

TEST_F(PopupKitTest, ATypedNameIsTrimmedAndPlainAndAnEmptyFieldKeepsTheOldName) {
  const int member = FirstMember();
  Person& person = *People().GetPerson(member, true);
  person.m_charStack.a_name = {"Ada", "Reed"};
  // Each case types first and last names. Whitespace is trimmed and the markup shown is stripped.
  // A blank field keeps the old part. Text that looks like a placeholder stays literal.
  const struct {
    const char* first;
    const char* last;
    const char* full;
  } cases[] = {
      {"  Bea ", "", "Bea Reed"},
      {"", "\t@RED@Marsh@@ ", "Bea Marsh"},
      {"   ", "", "Bea Marsh"},
      {"PERSONNAME", "#3#Eel^", "PERSONNAME Eel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.full);
    UIPopup& popup = Free();
    popup.CreateNameChangePopup(member);
    EXPECT_EQ(popup.m_isModal, 1);
    ASSERT_TRUE(popup.m_textField && popup.m_textField2);
    // The first field accepts at most 40 characters.
    EXPECT_EQ(popup.m_textField->getMaxLength(), 40);
    popup.m_textField->setString(c.first);
    popup.m_textField2->setString(c.last);
    Click(ScreenMiddle(Button(popup, T("accept"))));
    EXPECT_FALSE(popup.IsUIParentVisible());
    EXPECT_EQ(person.m_charStack.GetFullName(), c.full);
    // The name goes into the note once, as it is.
    EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate("personChangedName", "PERSONNAME", c.full)));
  }

  UIPopup& gone = Free();
  // No person has id 4242, so accepting leaves the error note.
  gone.CreateNameChangePopup(4242);
  Click(ScreenMiddle(Button(gone, T("accept"))));
  EXPECT_TRUE(HasNote("ERROR: Cannot change name, person does not exist"));
}

TEST_F(PopupKitTest, AFirmKeepsItsNameWhenTheFieldIsEmpty) {
  FirmM& firms = *Bundle().a_firmM;
  // Firm 5 is written straight into m_firms. A blank rename keeps its name, and the marked-up one
  // is stored as the plain "Eel Smokers".
  firms.m_firms[5].a_firmID = 5;
  firms.m_firms[5].a_firmName = "Reed & Daughters";
  for (const char* typed : {"   ", " @BLUE@Eel Smokers@@ "}) {
    UIPopup& popup = Free();
    popup.CreateRenameFirmPopup(5);
    EXPECT_EQ(popup.m_isModal, 0);
    popup.m_textField->setString(typed);
    Click(ScreenMiddle(Button(popup, T("submit"))));
    EXPECT_FALSE(popup.IsUIParentVisible());
  }
  EXPECT_EQ(firms.GetFirm(5).a_firmName, "Eel Smokers");
}

// ---- Staff and persons ----

TEST_F(PopupKitTest, AGrantedWageRequestIsAnsweredAndCannotBeGrantedTwice) {
  FirmM& firms = *Bundle().a_firmM;
  firms.m_firms[5].a_firmID = 5;
  // The firm's name holds the staff placeholder word and the staff member's name holds the firm's,
  // so a second pass of placeholder filling would show up in the text.
  firms.m_firms[5].a_firmName = "STAFFNAME Co";
  StaffStack staff;
  staff.a_name = {"FIRMNAME", "Fox"};
  staff.a_charID = 31;
  staff.a_firmID = 5;
  staff.a_staffWage = 100000;
  staff.a_staffWageRequest = 120000;
  // A copy goes into the relation manager's list. The accept acts on that stored staff entry, not
  // on the local one.
  Bundle().a_relationM->m_staff[5].push_back(staff);

  UIPopup& popup = Free();
  popup.CreateStaffWageRequestPopup(staff);
  // The id is the method name, the staff member's char id, a space and the requested wage.
  EXPECT_EQ(popup.m_popupID, "CreateStaffWageRequestPopup31 120000");
  EXPECT_EQ(popup.m_closeAtMonthEnd, 1);
  // Each placeholder is filled once: the names keep the words they hold.
  EXPECT_EQ(TextOf(popup).rfind(WrapText("FIRMNAME Fox of STAFFNAME Co asks for more pay.", 36), 0), 0u) << TextOf(popup);
  Click(ScreenMiddle(Button(popup, T("accept"))));
  EXPECT_FALSE(popup.IsUIParentVisible());
  const StaffStack& kept = Bundle().a_relationM->m_staff[5].front();
  // Granting sets the stored wage to the request and clears the request to 0.
  EXPECT_EQ(kept.a_staffWage, 120000);
  EXPECT_EQ(kept.a_staffWageRequest, 0);
  EXPECT_TRUE(HasNote(Bundle().a_xmlSheets->Translate("personWageChanged", "STAFFNAME", "FIRMNAME Fox")));

  UIPopup& again = Free();
  // Reopened on the granted entry, the popup shows staffWageProcessed and greys accept at opacity
  // 63, so clicking it keeps the popup open.
  again.CreateStaffWageRequestPopup(kept);
  EXPECT_EQ(TextOf(again), WrapText(T("staffWageProcessed"), 36));
  engine::Node* accept = Button(again, T("accept"));
  EXPECT_EQ(accept->getOpacity(), 63);
  Click(ScreenMiddle(accept));
  EXPECT_TRUE(again.IsUIParentVisible());  // the greyed button does nothing
}

TEST_F(PopupKitTest, PersonNoticesNameThePersonAndAGoneOwnerLeavesAnEmptyNotice) {
  CharStack child;
  child.a_name = {"Tom", "Reed"};
  child.a_charID = 12;
  UIPopup& puberty = Free();
  // The puberty popup's id is the method name plus the char id. Its text is expected to contain
  // 16.
  puberty.CreatePubertyPopup(child);
  EXPECT_EQ(puberty.m_popupID, "CreatePubertyPopup12");
  EXPECT_EQ(puberty.m_isModal, 1);
  EXPECT_NE(TextOf(puberty).find("16"), std::string::npos);  // the end age of puberty

  UIPopup& grown = Free();
  grown.CreateBabyToGrownupPopup(child);
  EXPECT_EQ(grown.m_popupID, "CreateBabyToGrownupPopup12");
  EXPECT_NE(TextOf(grown).find("Tom Reed"), std::string::npos);

  UIPopup& expired = Free();
  // With no owner 4242, the expired-asset popup has no text, no id and no modality, and its close
  // button still closes it.
  expired.CreateExpiredAssetPopup(4242, 0);
  EXPECT_EQ(TextOf(expired), "");
  EXPECT_EQ(expired.m_popupID, "");
  EXPECT_EQ(expired.m_isModal, 0);
  ASSERT_NE(Button(expired, T("close")), nullptr);
  Click(ScreenMiddle(Button(expired, T("close"))));
  EXPECT_FALSE(expired.IsUIParentVisible());
}

}  // namespace

// The wall between the rules and the screen: the rules tell the game's view
// what happened, and a game without a screen runs the same rules against a
// view that does nothing. What a rule asks is checked here without a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "tests/support/RecordingGameView.h"
#include "world/Counter.h"
#include "world/InfoGen.h"
#include "world/VGO.h"

namespace {

TEST(GameViewTest, ABundleWithoutAViewTalksToOneThatDoesNothing) {
  const InfoGen bundle;
  EXPECT_EQ(&bundle.View(), &SilentGameView());
  bundle.View().MarkDirty(ViewKind::Firm, 3);  // nothing to draw, nothing happens
  bundle.View().OpenPopup(PopupKind::NameChange, 4);
  RecordingGameView view;
  InfoGen withView;
  withView.a_gameView = &view;
  EXPECT_EQ(&withView.View(), &view);
}

TEST(GameViewTest, AMapObjectAsksTheViewForItsFigureAndHasNoneWithoutAScreen) {
  RecordingGameView view;
  InfoGen bundle;
  bundle.a_gameView = &view;
  auto object = std::make_shared<VGO>();
  object->Init(bundle, object);
  object->m_pos = v2i(3, 1);
  object->SetupVGO();
  EXPECT_EQ(view.CallsStartingWith("figure"), std::vector<std::string>{"figure 0"});
  EXPECT_EQ(object->m_sprite, nullptr);
  object->RemoveVGO();
}

class GameViewRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_bundle.a_counter = &m_clock;
    m_bundle.a_gameView = &m_view;
    m_bundle.a_notesM = &m_notes;
    m_pfm.SetInfoGen(m_bundle);
  }

  Counter m_clock;
  RecordingGameView m_view;
  NotesM m_notes;
  InfoGen m_bundle;
  PFM m_pfm;
};

TEST_F(GameViewRulesTest, EveryTransferTellsTheViewTheCashAndTheNotesTheCoin) {
  m_pfm.m_cashAmtCents = 1000;
  m_pfm.AddTransaction(2500, kMoneyTypeGifts, false, 0, 0);
  m_pfm.AddTransaction(-500, kMoneyTypeGifts, false, 0, 0);
  EXPECT_EQ(m_view.CallsStartingWith("cash"), (std::vector<std::string>{"cash 3500", "cash 3000"}));
  // The coin notes are the game's own: kept without any top bar.
  ASSERT_EQ(m_notes.GetNotes().size(), 2u);
  EXPECT_EQ(m_notes.GetNotes().front().a_notePriority, 4);
  EXPECT_EQ(m_notes.GetNotes().front().a_noteGroup, "sfxCoin");
}

TEST_F(GameViewRulesTest, APaymentBeyondTheCashIsANoteAndNoCashChange) {
  m_pfm.m_cashAmtCents = 100;
  m_pfm.AddTransaction(-800, kMoneyTypeGifts, false, 0, 0);
  EXPECT_TRUE(m_view.CallsStartingWith("cash").empty());
  EXPECT_EQ(m_pfm.m_cashAmtCents, 100);
}

TEST(NotesTest, NotesKeepTheNewestFiftyLinesWithoutColourTags) {
  NotesM notes;
  notes.PushNote(7, "@RED@first@@\nsecond", "sfxA", "group");
  ASSERT_EQ(notes.GetNotes().size(), 2u);
  EXPECT_EQ(notes.GetNotes().front().a_noteString, "first");
  EXPECT_EQ(notes.GetNotes().front().a_notePriority, NoteStack::kLeastUrgent);  // 7 counts as 4
  for (int i = 0; i < 60; ++i) notes.PushNote(2, "n" + std::to_string(i), "", "");
  ASSERT_EQ(notes.GetNotes().size(), NotesM::kMaxNotes);
  EXPECT_EQ(notes.GetNotes().front().a_noteString, "n59");
}

TEST(NotesTest, AQueuedNoteCoolsDownAndAnAlertShowsOnce) {
  NotesM notes;
  notes.QueueNote("Prices rise", 2);
  notes.QueueNote("Prices rise", 2);  // cooling down: not queued twice
  EXPECT_EQ(notes.GetQueuedNotes().size(), 1u);
  notes.ShowQueuedNote(5);
  EXPECT_TRUE(notes.GetQueuedNotes().empty());
  ASSERT_EQ(notes.GetNotes().size(), 1u);
  EXPECT_EQ(notes.GetNotes().front().a_noteString, "Prices rise");
  notes.AgeNotes();
  notes.AgeNotes();
  EXPECT_TRUE(notes.GetCoolDownNotes().empty());
  notes.ShowQueuedNote(0);  // an empty queue: nothing
  EXPECT_EQ(notes.GetNotes().size(), 1u);

  EXPECT_TRUE(notes.MarkAlertShown("BabyBornTipPopup"));
  EXPECT_FALSE(notes.MarkAlertShown("BabyBornTipPopup"));
}

}  // namespace

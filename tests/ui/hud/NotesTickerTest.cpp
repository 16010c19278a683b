// The notes and the ticker of the top bar: the list of 50, the order in which
// the ticker takes notes (urgent first, a backlog thinned from its oldest),
// typing, the idle queue of economy notes with its cool-downs, and the
// backdrop that slides out and in.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RandGen.h"
#include "core/TimerM.h"
#include "people/NotesM.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/hud/UITopDash.h"
#include "world/InfoGen.h"

namespace {

class NotesTickerTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::Clock::setManual(true);
    m_bundle.a_uiFactory = &m_factory;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_timerM = &m_timers;
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_textureM = &m_textures;
    m_bundle.a_notesM = &m_notes;
    m_bar.SetInfoGen(m_bundle);
    m_bar.CreateLayout();
    m_layer->addChild(m_bar.GetRoot());
    Tick(0);  // the ticker's first lap starts its clock
  }
  void TearDown() override {
    engine::Clock::setManual(false);
    WidgetTest::TearDown();
  }
  // One step of the ticker, `ms` after the last one.
  void Tick(int ms) {
    engine::Clock::advanceMicros(static_cast<std::int64_t>(ms) * 1000);
    m_bar.UpdateNoteDisplay();
  }
  // Steps until the current note has been typed, held and faded.
  void FinishCurrentNote() {
    for (int i = 0; i < 500 && !m_bar.GetCurrentNote().a_noteString.empty(); ++i) Tick(48);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const NoteStack& note : m_bar.GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  int UnshownNotes() const {
    int unshown = 0;
    for (const NoteStack& note : m_bar.GetNotes()) unshown += note.a_isShown ? 0 : 1;
    return unshown;
  }
  std::string Typed() const { return m_bar.GetTickerLabel()->getString(); }

  TimerM m_timers;
  RandGen m_rand;
  NotesM m_notes;
  InfoGen m_bundle;
  UITopDash m_bar;
};

TEST_F(NotesTickerTest, ALineBrokenColouredNoteReadsInOrderAndIsTypedFromItsLastLine) {
  m_bar.PushNote(2, "@RED@Rent is due@@\nThe landlord waits", "sfxCoin1", "sfxCoin");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Rent is due", "The landlord waits"}));
  EXPECT_EQ(m_bar.GetNotes().front().a_notePriority, 2);
  EXPECT_EQ(m_bar.GetNotes().front().a_noteGroup, "sfxCoin");

  Tick(48);  // the oldest line first: the last line of the text
  EXPECT_EQ(m_bar.GetCurrentNote().a_noteString, "The landlord waits");
  EXPECT_EQ(m_bar.GetGroupSoundAges().count("sfxCoin"), 1u);  // its group sounded
  Tick(48);
  EXPECT_EQ(Typed(), "Th");  // two letters a step
  Tick(48);
  EXPECT_EQ(Typed(), "The ");
  FinishCurrentNote();
  Tick(48);
  EXPECT_EQ(m_bar.GetCurrentNote().a_noteString, "Rent is due");
  EXPECT_EQ(UnshownNotes(), 0);
}

// Each step shows at least two bytes more than the letters shown before it.
TEST_F(NotesTickerTest, LettersOfSeveralBytesAreTypedOneAStep) {
  m_bar.PushNote(1, "\xC3\xA5l\xC3\xB8", "", "");  // "ålø"
  Tick(48);
  Tick(48);
  EXPECT_EQ(Typed(), "\xC3\xA5");
  Tick(48);
  EXPECT_EQ(Typed(), "\xC3\xA5l");  // one letter shown: at least three bytes now
  Tick(48);
  EXPECT_EQ(Typed(), "\xC3\xA5l\xC3\xB8");
}

TEST_F(NotesTickerTest, FiftyOneNotesKeepTheFiftyNewest) {
  for (int i = 1; i <= 51; ++i) m_bar.PushNote(2, "note " + std::to_string(i), "", "");
  ASSERT_EQ(m_bar.GetNotes().size(), 50u);
  EXPECT_EQ(m_bar.GetNotes().front().a_noteString, "note 51");
  EXPECT_EQ(m_bar.GetNotes().back().a_noteString, "note 2");
}

// A failed save takes its note back: the list is as it was, the notes the
// push let go included, for a note of several lines into a full list too.
TEST_F(NotesTickerTest, ANoteTakenBackLeavesTheNotesAsTheyWere) {
  for (const int before : {0, 3, 49, 50}) {
    NotesM notes;
    for (int i = 1; i <= before; ++i) notes.PushNote(2, "note " + std::to_string(i), "", "");
    const std::list<NoteStack> was = notes.GetNotes();
    NotesM::PushedNote pushed = notes.PushNoteToTakeBack(2, "saved\nand more");
    EXPECT_EQ(notes.GetNotes().front().a_noteString, "saved") << before;
    notes.TakeBackNote(std::move(pushed));
    std::vector<std::string> texts, wasTexts;
    for (const NoteStack& note : notes.GetNotes()) texts.push_back(note.a_noteString);
    for (const NoteStack& note : was) wasTexts.push_back(note.a_noteString);
    EXPECT_EQ(texts, wasTexts) << before;
  }
}

TEST_F(NotesTickerTest, ABacklogOfSixNormalNotesDropsTheTwoOldest) {
  for (int i = 1; i <= 6; ++i) m_bar.PushNote(2, "note " + std::to_string(i), "", "");
  Tick(48);
  const std::vector<NoteStack> notes(m_bar.GetNotes().begin(), m_bar.GetNotes().end());
  EXPECT_TRUE(notes[5].a_isShown);  // note 1, dropped unseen
  EXPECT_TRUE(notes[4].a_isShown);  // note 2, dropped unseen
  EXPECT_TRUE(notes[3].a_isShown);  // note 3, the current one
  EXPECT_FALSE(notes[2].a_isShown);
  EXPECT_EQ(m_bar.GetCurrentNote().a_noteString, "note 3");
  // Four waited with it: it stays half its time, 6 letters x 150 ms x 0.5.
  EXPECT_EQ(m_bar.GetNoteDisplayMs(), 450);
}

TEST_F(NotesTickerTest, AnUrgentNoteGoesBeforeEveryNormalOneAtFullLength) {
  for (int i = 1; i <= 20; ++i) m_bar.PushNote(2, "waiting " + std::to_string(i), "", "");
  m_bar.PushNote(1, "A child is born", "", "");
  Tick(48);
  EXPECT_EQ(m_bar.GetCurrentNote().a_noteString, "A child is born");
  EXPECT_EQ(m_bar.GetNoteDisplayMs(), 15 * 150);
  EXPECT_EQ(UnshownNotes(), 20);
}

TEST_F(NotesTickerTest, APriorityOutsideOneToFourCountsAsTheNearestAndTheTickerEmpties) {
  m_bar.PushNote(0, "too urgent", "", "");
  m_bar.PushNote(9, "too quiet", "", "");
  m_bar.PushNote(-3, "below zero", "", "");
  EXPECT_EQ(m_bar.GetNotes().front().a_notePriority, 1);
  EXPECT_EQ(std::next(m_bar.GetNotes().begin())->a_notePriority, 4);
  for (int i = 0; i < 3; ++i) {
    Tick(48);
    FinishCurrentNote();
  }
  EXPECT_EQ(UnshownNotes(), 0);
}

// Month ends queue notes faster than an idle ticker shows them: the queue
// keeps the newest and the oldest go.
TEST_F(NotesTickerTest, TheQueueKeepsItsNewestNotesWhenTheTickerNeverIdles) {
  const std::size_t queued = NotesM::kMaxQueuedNotes + 12;
  for (std::size_t i = 0; i < queued; ++i) m_bar.QueueNote("Prices rise " + std::to_string(i), 1);
  ASSERT_EQ(m_bar.GetQueuedNotes().size(), NotesM::kMaxQueuedNotes);
  EXPECT_EQ(m_bar.GetQueuedNotes().front().a_noteString, "Prices rise 12");
  EXPECT_EQ(m_bar.GetQueuedNotes().back().a_noteString, "Prices rise " + std::to_string(queued - 1));
  EXPECT_EQ(m_bar.GetCoolDownNotes().size(), queued);  // a dropped text still cools down
}

TEST_F(NotesTickerTest, AQueuedTextCoolsDownForItsMonthsAndWaitsForAnIdleTicker) {
  m_bar.QueueNote("Prices rise", 3);
  m_bar.QueueNote("Prices rise", 3);
  ASSERT_EQ(m_bar.GetQueuedNotes().size(), 1u);
  m_bar.QueueNote("Boats are cheap", 0);
  m_bar.QueueNote("Boats are cheap", 0);  // no cool-down: it may stand twice
  EXPECT_EQ(m_bar.GetQueuedNotes().size(), 3u);

  m_bar.AgeNotes();
  m_bar.AgeNotes();
  m_bar.QueueNote("Prices rise", 3);
  EXPECT_EQ(m_bar.GetQueuedNotes().size(), 3u);  // still cooling down
  m_bar.AgeNotes();
  m_bar.QueueNote("Prices rise", 3);
  EXPECT_EQ(m_bar.GetQueuedNotes().size(), 4u);

  // Nothing is pushed until the ticker has been idle for 30 seconds.
  Tick(29000);
  EXPECT_TRUE(m_bar.GetNotes().empty());
  // The pick is the frame's: when the ticker idles is a matter of real time,
  // which must not move the saved streams.
  RandGen saved = m_rand;
  const auto callsBefore = m_rand.FrameStream().calls;
  Tick(2000);
  EXPECT_EQ(m_rand.FrameStream().calls, callsBefore + 1);
  for (int i = 0; i < RandGen::kStreamCount; ++i) EXPECT_EQ(m_rand.GetStream(i).calls, saved.GetStream(i).calls);
  ASSERT_EQ(m_bar.GetNotes().size(), 1u);
  const std::string shown = m_bar.GetNotes().front().a_noteString;
  for (const NoteStack& queued : m_bar.GetQueuedNotes()) EXPECT_NE(queued.a_noteString, shown);  // its copies left

  // An empty queue still draws every time the idle rule fires.
  while (!m_bar.GetQueuedNotes().empty()) m_bar.ShowQueuedNote();
  FinishCurrentNote();
  for (int i = 0; i < 10; ++i) FinishCurrentNote(), Tick(48);
  const auto before = m_rand.FrameStream().calls;
  Tick(31000);
  EXPECT_EQ(m_rand.FrameStream().calls, before + 1);
}

TEST_F(NotesTickerTest, TheBackdropSlidesOutWithANoteAndBackWhenAllAreShown) {
  engine::Sprite* slideOut = m_bar.GetSlideOut();
  const float closedY = slideOut->getPositionY();
  m_bar.PushNote(2, "Hello", "", "");
  Tick(48);
  Step(20);  // the slide runs
  EXPECT_FLOAT_EQ(slideOut->getPositionY(), static_cast<float>(m_bar.GetSlideOutOpenY()));
  m_bar.Update();
  EXPECT_TRUE(slideOut->isVisible());
  FinishCurrentNote();
  Step(30);
  EXPECT_FLOAT_EQ(slideOut->getPositionY(), closedY);
  EXPECT_GT(closedY, static_cast<float>(m_bar.GetSlideOutOpenY()));
  // Tucked wholly behind the bar, it is not drawn until the next note.
  m_bar.Update();
  EXPECT_FALSE(slideOut->isVisible());
  m_bar.PushNote(2, "Again", "", "");
  Tick(48);
  EXPECT_TRUE(slideOut->isVisible());
}

// The backdrop holds the line it shows: a note longer than the backdrop's art
// widens it (its hover area with it), and the next short note has the art's
// width again.
TEST_F(NotesTickerTest, TheBackdropWidensToHoldALongNoteAndNarrowsForAShortOne) {
  engine::Sprite* slideOut = m_bar.GetSlideOut();
  const float art = slideOut->getContentSize().width;
  const std::string longNote(140, 'm');
  m_bar.PushNote(2, longNote, "", "");
  Tick(48);
  for (int i = 0; i < 100 && Typed() != longNote; ++i) Tick(48);
  ASSERT_EQ(Typed(), longNote);
  const engine::Label* ticker = m_bar.GetTickerLabel();
  const float line = ticker->getContentSize().width * ticker->getScaleX();
  const float width = slideOut->getContentSize().width * slideOut->getScaleX();
  EXPECT_GT(slideOut->getContentSize().width, art);
  EXPECT_GE(width, line) << "the line runs past the backdrop's ends";
  FinishCurrentNote();

  m_bar.PushNote(2, "Rent is due", "", "");
  Tick(48);
  EXPECT_FLOAT_EQ(slideOut->getContentSize().width, art);
}

}  // namespace

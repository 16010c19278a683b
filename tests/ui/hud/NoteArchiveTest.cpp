// The notes saved with a game: a note of every patch loads, and the three
// lists come back in their order.
#include <gtest/gtest.h>

#include <string>

#include "people/NoteStack.h"
#include "people/NotesM.h"
#include "tests/core/ArchiveRoundTrip.h"

namespace {

// A note as patch 0 wrote it, before notes had a sound group.
struct NoteStackPatch0 {
  // These defaults are what the loaded note is checked against.
  std::string text = "Rent is due";
  int coolDown = 2;
  bool shown = true;
  std::string sound = "sfxCoin1";
  int priority = 3;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int) {
    // The patch number 0 goes first, then the fields in patch 0's order with no sound group, so
    // the loader has to treat the note as old and leave its group empty.
    int patch = 0;
    archive& patch& text& coolDown& shown& sound& priority;
  }
};

TEST(NoteArchiveTest, ANoteOfEveryPatchLoads) {
  // An old note loads with an empty group, and a current note keeps its group and priority.
  NoteStack old;
  LoadFromText(SaveToText(NoteStackPatch0{}), old);
  EXPECT_EQ(old.a_noteString, "Rent is due");
  EXPECT_EQ(old.a_coolDown, 2);
  EXPECT_TRUE(old.a_isShown);
  EXPECT_EQ(old.a_noteSound, "sfxCoin1");
  EXPECT_EQ(old.a_notePriority, 3);
  EXPECT_EQ(old.a_noteGroup, "");

  NoteStack note;
  note.a_noteString = "Wages and pay 50.00 mk";
  note.a_noteGroup = "sfxCoin";
  note.a_notePriority = 4;
  NoteStack loaded;
  LoadFromText(SaveToText(note), loaded);
  EXPECT_EQ(loaded.a_noteString, note.a_noteString);
  EXPECT_EQ(loaded.a_noteGroup, "sfxCoin");
  EXPECT_EQ(loaded.a_notePriority, 4);
  EXPECT_FALSE(loaded.a_isShown);
}

TEST(NoteArchiveTest, TheNotesKeepTheirThreeListsInOrder) {
  NotesM notes;
  // The two-line text becomes two notes, and each line keeps its own order after loading.
  notes.PushNote(1, "first\nsecond", "", "");
  // A cool-down of 3 also enters the cool-down list, but a cool-down of 0 does not, so only one
  // cool-down note comes back.
  notes.QueueNote("Prices rise", 3);
  notes.QueueNote("Boats are cheap", 0);
  NotesM loaded;
  LoadFromText(SaveToText(notes), loaded);
  ASSERT_EQ(loaded.GetNotes().size(), 2u);
  EXPECT_EQ(loaded.GetNotes().front().a_noteString, "first");
  EXPECT_EQ(loaded.GetNotes().back().a_noteString, "second");
  ASSERT_EQ(loaded.GetQueuedNotes().size(), 2u);
  EXPECT_EQ(loaded.GetQueuedNotes().back().a_noteString, "Boats are cheap");
  ASSERT_EQ(loaded.GetCoolDownNotes().size(), 1u);
  EXPECT_EQ(loaded.GetCoolDownNotes().front().a_coolDown, 3);
}

}  // namespace

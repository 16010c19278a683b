// The month's autosave written beside the game: the save is the game as it
// stood in the frame that asked for it, whatever the game does meanwhile; a
// save that fails takes its note back and says why; a kill at any step of the
// writing leaves the slot's old save or the new one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "save/BackgroundSave.h"
#include "save/SaveFolders.h"
#include "tests/save/SaveGameFixture.h"
#include "world/Counter.h"

namespace {

namespace fs = boost::filesystem;

class BackgroundSaveTest : public SaveGameFixture {
 protected:
  void SetUp() override {
    SaveGameFixture::SetUp();
    m_options.a_autosaveSlot = 0;
  }

  std::vector<std::string> NoteTexts() {
    std::vector<std::string> texts;
    for (const NoteStack& note : Bundle().a_notesM->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }

  // "" when the save loads.
  static std::string Refusal(const std::string& name) {
    std::unique_ptr<LoadedSave> loaded;
    const SaveOutcome outcome = LoadGameFolder(name, loaded);
    return outcome ? std::string() : outcome.messageKey + ": " + outcome.reason;
  }
};

TEST_F(BackgroundSaveTest, TheAutosaveIsTheGameAsItStoodInItsFrame) {
  ASSERT_TRUE(StartNewGame());
  Bundle().a_pfm->m_cashAmtCents = 123456789;
  m_scene->AutoSave();
  EXPECT_EQ(NoteTexts().front(), "The game was saved.");
  // The game plays on, and changes, while the files are written.
  Bundle().a_pfm->m_cashAmtCents = 987654321;
  RunMonths(1);
  WaitForBackgroundSave();
  const std::string misc = ReadWholeFile("saves/Autosave0/misc.txt");
  EXPECT_NE(misc.find(" 123456789 "), std::string::npos);
  EXPECT_EQ(misc.find(" 987654321 "), std::string::npos);
  EXPECT_EQ(Refusal("Autosave0"), "");
  EXPECT_EQ(m_options.a_autosaveSlot, 1.0f);
}

TEST_F(BackgroundSaveTest, AFailedAutosaveTakesItsNoteBackAndSaysWhy) {
  ASSERT_TRUE(StartNewGame());
  // A file where the slot's folder belongs: the writing refuses it.
  fs::create_directories("saves");
  WriteTextFile("saves/Autosave0", "not a folder");
  const std::vector<std::string> before = NoteTexts();
  const long long savedBefore = m_scene->m_savedAtTick;
  m_scene->AutoSave();
  WaitForBackgroundSave();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Other"));  // collects the autosave first
  EXPECT_EQ(ReadWholeFile("saves/Autosave0"), "not a folder");
  std::vector<std::string> after = NoteTexts();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_NE(after.front(), "The game was saved.");  // the error note in its place
  after.erase(after.begin());
  EXPECT_EQ(after, before);
  const std::vector<std::string> lines = ReadFileLines(kDebugLogPath, false);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("ERROR: The game was not saved: saves/Autosave0: a link or a file", 0) == 0;
  }));
  EXPECT_NE(m_scene->m_savedAtTick, savedBefore);  // by the save of "Other"
}

// The next month's autosave collects the failed one first: only the failed
// one's note goes.
TEST_F(BackgroundSaveTest, TheNextAutosaveKeepsItsNoteWhenTheOneBeforeFailed) {
  ASSERT_TRUE(StartNewGame());
  fs::create_directories("saves");
  WriteTextFile("saves/Autosave0", "not a folder");
  m_scene->AutoSave();
  WaitForBackgroundSave();
  m_scene->AutoSave();
  WaitForBackgroundSave();
  const std::vector<std::string> notes = NoteTexts();
  ASSERT_GE(notes.size(), 2u);
  EXPECT_EQ(notes.front(), "The game was saved.");
  EXPECT_NE(notes[1], "The game was saved.");  // the error note of the slot before
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "The game was saved."), 1);
  EXPECT_TRUE(fs::exists("saves/Autosave1/misc.txt"));
}

TEST_F(BackgroundSaveTest, AnAutosaveKilledAtAnyStepLeavesTheOldSaveOrTheNewOne) {
  ASSERT_TRUE(StartNewGame());
  m_scene->AutoSave();
  WaitForBackgroundSave();
  const std::string oldMisc = ReadWholeFile("saves/Autosave0/misc.txt");
  std::set<std::string> oldFiles;
  for (const fs::directory_entry& entry : fs::directory_iterator("saves/Autosave0")) {
    oldFiles.insert(entry.path().filename().string());
  }
  fs::create_directories("saves/Kept");
  for (const std::string& file : oldFiles) fs::copy_file("saves/Autosave0/" + file, "saves/Kept/" + file);
  RunMonths(1);
  std::vector<std::string> steps;
  SetSaveStepObserver([&steps](const std::string& step) { steps.push_back(step); });
  m_options.a_autosaveSlot = 0;
  m_scene->AutoSave();
  WaitForBackgroundSave();
  SetSaveStepObserver(nullptr);
  ASSERT_EQ(steps, (std::vector<std::string>{"make folder", "write misc.txt", "write mods.txt", "write version.txt",
                                             "swap", "carry over", "remove old"}));
  for (std::size_t at = 0; at < steps.size(); ++at) {
    const std::string& step = steps[at];
    SCOPED_TRACE(step);
    fs::remove_all("saves/Autosave0");
    fs::create_directories("saves/Autosave0");
    for (const std::string& file : oldFiles) fs::copy_file("saves/Kept/" + file, "saves/Autosave0/" + file);
    EXPECT_EXIT(
        {
          SetSaveStepObserver([&step](const std::string& now) {
            if (now == step) ::_exit(0);
          });
          m_options.a_autosaveSlot = 0;
          m_scene->AutoSave();
          WaitForBackgroundSave();
          ::_exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Refusal("Autosave0"), "");
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator("saves/Autosave0")) {
      files.insert(entry.path().filename().string());
    }
    EXPECT_EQ(files, oldFiles);
    // Up to the swap the old save stands, from it on the new one.
    const bool swapped = at > 4;
    EXPECT_EQ(ReadWholeFile("saves/Autosave0/misc.txt") == oldMisc, !swapped);
  }
}

// The graph goes into a slot only when the slot does not hold it already:
// a new game on the same city writes it into none of the slots the game
// before filled.
TEST_F(BackgroundSaveTest, ThePathGraphIsWrittenOnlyWhereTheSlotLacksIt) {
  ASSERT_TRUE(StartNewGame());
  std::vector<std::string> steps;
  SetSaveStepObserver([&steps](const std::string& step) { steps.push_back(step); });
  m_scene->AutoSave();
  WaitForBackgroundSave();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write pathM.txt"), 1);
  steps.clear();
  m_options.a_autosaveSlot = 0;
  m_scene->AutoSave();
  WaitForBackgroundSave();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write pathM.txt"), 0);

  ASSERT_TRUE(StartNewGame());
  steps.clear();
  m_options.a_autosaveSlot = 0;
  m_scene->AutoSave();
  WaitForBackgroundSave();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write pathM.txt"), 0);

  // A changed graph is written.
  Bundle().a_pathM->EditConnectionMap().begin()->second.pop_back();
  steps.clear();
  m_options.a_autosaveSlot = 0;
  m_scene->AutoSave();
  WaitForBackgroundSave();
  SetSaveStepObserver(nullptr);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "write pathM.txt"), 1);
  EXPECT_EQ(ReadWholeFile("saves/Autosave0/pathM.txt"), Bundle().a_pathM->SaveToText());
  EXPECT_EQ(ReadFileLines("saves/Autosave0/unique.txt", false)[3], PathGraphStamp(*Bundle().a_pathM));
}

}  // namespace

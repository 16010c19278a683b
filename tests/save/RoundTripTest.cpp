// A game saved, loaded and played on is the game that was never saved: the
// saves themselves are compared, byte for byte, with only the values masked
// that differ between two runs of one game (the seconds played and the clock
// time in the unique id) and the order the tutorial's lessons last stood in
// front, which follows what the screen showed (a loaded game shows its
// lessons afresh).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <boost/filesystem.hpp>
#include <map>
#include <string>

#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "scene/KeyMap.h"
#include "save/BackgroundSave.h"
#include "tests/save/SaveGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/MoodM.h"

namespace {

// The clock time that begins a unique id ("Sun Dec 13 16:43:35 2026").
constexpr std::size_t kUniqueClockLength = 24;

class RoundTripTest : public SaveGameFixture {
 protected:
  void RunHours(int hours) {
    for (int i = 0; i < hours; ++i) {
      m_scene->RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
  }

  // The files of "saves/<name>" by name, the seconds played and the clock
  // time of the unique id masked (the draw after the clock time is kept).
  static std::map<std::string, std::string> MaskedSave(const std::string& name) {
    std::map<std::string, std::string> files;
    for (const auto& entry : boost::filesystem::directory_iterator("saves/" + name)) {
      files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    }
    files["misc.txt"] = WithoutLessonOrder(files["misc.txt"]);
    std::string& unique = files["unique.txt"];
    const std::string id = unique.substr(0, unique.find('\n'));
    if (id.size() < kUniqueClockLength) {
      ADD_FAILURE() << "no unique id in saves/" << name << "/unique.txt";
      return files;
    }
    const std::string masked = std::string(kUniqueClockLength, '#') + id.substr(kUniqueClockLength);
    unique.replace(0, id.size(), masked);
    std::string& misc = files["misc.txt"];
    const std::string stored = " " + std::to_string(id.size()) + " " + id + " ";
    const std::size_t at = misc.find(stored);
    if (at == std::string::npos) {
      ADD_FAILURE() << "no unique id in saves/" << name << "/misc.txt";
      return files;
    }
    // The seconds played follow the unique id.
    const std::size_t playTime = at + stored.size();
    misc.replace(playTime, misc.find(' ', playTime) - playTime, "<play time>");
    misc.replace(at + stored.size() - id.size() - 1, id.size(), masked);
    return files;
  }

  // The save's "misc.txt" read into a game's objects, the order its lessons
  // stood in front forgotten, written again; `clear` forgets more.
  static std::string WithoutLessonOrder(const std::string& misc,
                                        const std::function<void(SavedObjects&)>& clear = nullptr) {
    SavedObjects objects;
    const ArchiveResult read = LoadSavedObjects(misc, objects);
    EXPECT_TRUE(read) << read.error;
    if (!read) return {};
    objects.a_notesM->SetLessonsInFront({});
    if (clear) clear(objects);
    std::string text;
    EXPECT_TRUE(SaveInfoGen(SavedObjectsBundle(objects), text));
    return text;
  }

  static void ExpectSameSaves(const std::string& expected, const std::string& actual) {
    const std::map<std::string, std::string> a = MaskedSave(expected);
    const std::map<std::string, std::string> b = MaskedSave(actual);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [file, text] : a) {
      ASSERT_TRUE(b.count(file)) << file;
      EXPECT_EQ(FirstDifference(text, b.at(file)), "") << expected << " against " << actual << ": " << file;
    }
  }
};

// With the streams' fixed seed: months of play, a save in the middle of a
// month, a load and more months give the save of the same time never saved;
// so does the game that saved and went on without loading; and a save right
// after loading is the save loaded. Two years of automatic play of the first
// game's household, over a year's end.
TEST_F(RoundTripTest, TwoYearsOfAutomaticPlaySavedAndLoadedSaveAsTheYearsNeverSaved) {
  constexpr int kMonthsBefore = 10;
  constexpr int kHoursBefore = 300;
  constexpr int kMonthsAfter = 14;
  UseCityHousehold();

  ASSERT_TRUE(StartNewGame());
  RunMonths(kMonthsBefore);
  RunHours(kHoursBefore);
  RunMonths(kMonthsAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("NeverSaved"));
  ASSERT_EQ(Bundle().a_peopleM->m_personIDs.size(), 3u);

  ASSERT_TRUE(StartNewGame());
  RunMonths(kMonthsBefore);
  RunHours(kHoursBefore);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("RoundTrip"));
  const std::string atSave = ReadWholeFile("saves/RoundTrip/misc.txt");
  // The three persons: the class key "Person" once, at the first of them.
  std::size_t keys = 0;
  for (std::size_t at = atSave.find(" 6 Person "); at != std::string::npos; at = atSave.find(" 6 Person ", at + 1)) ++keys;
  EXPECT_EQ(keys, 1u);
  RunMonths(kMonthsAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("WentOn"));
  ExpectSameSaves("NeverSaved", "WentOn");

  ASSERT_TRUE(LoadGame("RoundTrip"));
  ASSERT_TRUE(m_scene->SaveGameToDirectory("SavedAgain"));
  ExpectSameSaves("RoundTrip", "SavedAgain");
  RunMonths(kMonthsAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Loaded"));
  ExpectSameSaves("NeverSaved", "Loaded");
}

// The game as it really runs, frame by frame at the fastest speed with its
// month's autosave, where the map's dressing, the music and the notes ticker
// work on the frame's clock: a game loaded from its autosave and played on
// by frames saves as the game never loaded did at the same hour, byte for
// byte but for the presentation state a save keeps for the player's
// comfort, which a loaded game starts afresh (save/SaveGame.h): how far the
// ticker had got with its notes (each note's flag of being shown), the
// seconds played, and the music's moods and the songs it played lately,
// which follow the real seconds of the music, not the game's hours.
class FramesRoundTripTest : public RoundTripTest {
 protected:
  // The first month by ticks up to its last day, which runs by frames.
  void TicksToTheLastDayOfTheMonth() {
    while (Bundle().a_counter->hours < Counter::kHoursPerMonth - 24) RunHours(1);
  }

  // Frames, at most one tick each, until the game reaches the hour, or twice
  // as many frames as hours (a month's at least) pass.
  void PlayFramesUntilHour(long long hour) {
    Bundle().a_counter->m_isPaused = false;
    Bundle().a_counter->m_gameSpeed = 72.0f;
    const long long most = 2 * std::max<long long>(Counter::kHoursPerMonth, hour - Bundle().a_counter->uniCount);
    for (long long frames = 0; Bundle().a_counter->uniCount < hour && frames < most; ++frames) {
      Frame(17);
    }
    ASSERT_EQ(Bundle().a_counter->uniCount, hour);
  }

  // Each member's hours by activity (idle hours under 70006), as text.
  std::map<int, std::string> HoursOfEachMember() {
    std::map<int, std::string> hours;
    for (const int id : Bundle().a_peopleM->m_personIDs) {
      const auto person = Bundle().a_peopleM->GetPerson(id, false);
      if (!person) continue;
      std::string& text = hours[id];
      for (const auto& [activity, spent] : person->m_activityHours.GetLifetime().m_incomes) {
        text += std::to_string(activity) + ":" + std::to_string(spent) + " ";
      }
    }
    return hours;
  }

  // The save's "misc.txt" read into a game's objects with its presentation
  // state cleared, written again.
  static std::string WithoutTickerProgress(const std::string& name) {
    return WithoutLessonOrder(ReadWholeFile("saves/" + name + "/misc.txt"), [](SavedObjects& objects) {
      // Nothing but the top bar's ticker marks a note as shown.
      for (NoteStack& note : objects.a_notesM->GetNotes()) note.a_isShown = false;
      objects.a_gameData->a_playTime = 0.0f;
      objects.a_moodM->m_recentSongs.clear();
      objects.a_moodM->m_moods.clear();
    });
  }
};

TEST_F(FramesRoundTripTest, AGameLoadedFromItsAutosaveAndPlayedByFramesSavesAsTheGameNeverLoaded) {
  constexpr int kHoursAfter = 240;
  UseCityHousehold();
  m_options.a_autosaveSlot = 0;
  ASSERT_TRUE(StartNewGame());
  TicksToTheLastDayOfTheMonth();
  const long long newMonth = Bundle().a_counter->uniCount + 24;
  PlayFramesUntilHour(newMonth);
  Frame(0);                 // the autosave is taken at the start of the next frame
  WaitForBackgroundSave();  // and written beside the game
  ASSERT_TRUE(boost::filesystem::exists("saves/Autosave0/misc.txt"));
  PlayFramesUntilHour(newMonth + kHoursAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("NeverLoaded"));

  ASSERT_TRUE(LoadGame("Autosave0"));
  PlayFramesUntilHour(newMonth + kHoursAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Loaded"));
  EXPECT_EQ(FirstDifference(WithoutTickerProgress("NeverLoaded"), WithoutTickerProgress("Loaded")), "");
  // Everything else of the saves is byte for byte the same.
  const std::map<std::string, std::string> neverLoaded = MaskedSave("NeverLoaded");
  const std::map<std::string, std::string> loaded = MaskedSave("Loaded");
  for (const char* file : {"pathM.txt", "unique.txt", "mods.txt", "version.txt"}) {
    EXPECT_EQ(neverLoaded.at(file), loaded.at(file)) << file;
  }
}

// A household's year of automatic play, its everyday round, its jobs and
// its child at school (the year-old save of the fixtures), by frames: the
// game loaded from the autosave of its next month turn and played a year
// on by frames spends every member's hours as the game never loaded did,
// idle hours included, and saves the same game.
TEST_F(FramesRoundTripTest, AYearOfTheHouseholdsPlayLoadedFromItsAutosaveSpendsItsHoursAsTheYearNeverLoaded) {
  constexpr int kMonthsAfter = 12;
  boost::filesystem::create_directories("saves/YearOld");
  const std::string fixture = std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld";
  for (const auto& file : boost::filesystem::directory_iterator(fixture)) {
    boost::filesystem::copy_file(file.path(), boost::filesystem::path("saves/YearOld") / file.path().filename());
  }
  m_options.a_autosaveSlot = 0;
  ASSERT_TRUE(LoadGame("YearOld"));
  TicksToTheLastDayOfTheMonth();
  const long long newMonth = Bundle().a_counter->uniCount + 24;
  PlayFramesUntilHour(newMonth);
  Frame(0);
  WaitForBackgroundSave();
  ASSERT_TRUE(boost::filesystem::exists("saves/Autosave0/misc.txt"));
  const long long end = newMonth + kMonthsAfter * Counter::kHoursPerMonth;
  PlayFramesUntilHour(end);
  const std::map<int, std::string> neverLoaded = HoursOfEachMember();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("NeverLoaded"));

  ASSERT_TRUE(LoadGame("Autosave0"));
  PlayFramesUntilHour(end);
  EXPECT_EQ(HoursOfEachMember(), neverLoaded);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Loaded"));
  EXPECT_EQ(FirstDifference(WithoutTickerProgress("NeverLoaded"), WithoutTickerProgress("Loaded")), "");
}

// The quick-save key in a game played by frames: the save holds the game as
// it was when the key was pressed, its note "Quick saved." included, so the
// game loaded from it and played on saves as the game that never left did.
TEST_F(FramesRoundTripTest, AGameLoadedFromItsQuickSaveAndPlayedByFramesSavesAsTheGameNeverLoaded) {
  constexpr int kHoursAfter = 100;
  UseCityHousehold();
  ASSERT_TRUE(StartNewGame());
  const long long saveHour = Bundle().a_counter->uniCount + 30;
  PlayFramesUntilHour(saveHour);
  const int key = KeyMap::FindKeyCode(m_keys.GetBoundKeyName("keyQuickSave"));
  ASSERT_GT(key, 0);
  // Paused, so that the frames of the key run no tick.
  Bundle().a_counter->m_isPaused = true;
  m_keys.OnKeyPressed(key);
  for (int frame = 0; frame < 10; ++frame) Frame(17);
  m_keys.OnKeyReleased(key);
  ASSERT_EQ(Bundle().a_counter->uniCount, saveHour);
  std::string quickSave;
  for (const auto& entry : boost::filesystem::directory_iterator("saves")) quickSave = entry.path().filename().string();
  ASSERT_FALSE(quickSave.empty()) << "the key saved nothing";
  ASSERT_EQ(Bundle().a_notesM->GetNotes().front().a_noteString, Bundle().a_xmlSheets->Translate("quickSaved"));
  PlayFramesUntilHour(saveHour + kHoursAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("NeverLoaded"));

  ASSERT_TRUE(LoadGame(quickSave));
  PlayFramesUntilHour(saveHour + kHoursAfter);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Loaded"));
  EXPECT_EQ(FirstDifference(WithoutTickerProgress("NeverLoaded"), WithoutTickerProgress("Loaded")), "");
}

}  // namespace

// Damaged and hostile save folders: each is refused with its true reason (a
// damaged path graph alone is not taken and built again), nothing a save
// folder holds leads a read or a write outside it, and a save killed at any
// moment leaves the old save or the new one.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/archive/text_oarchive.hpp>
#include <boost/filesystem.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <cstdlib>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/EventM.h"
#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "people/NotesM.h"
#include "world/GameData.h"
#include "core/RandGen.h"
#include "finance/EconomyM.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/SaveFolders.h"
#include "tests/save/SaveGameFixture.h"
#include "ui/framework/UI.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/MapM.h"
#include "world/MoodM.h"

namespace {

namespace fs = boost::filesystem;

// The process id of a program that has ended.
pid_t EndedProcessID() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A process of this program that runs until it is ended, as another run of
// the game that is saving would.
class RunningCopy {
 public:
  RunningCopy() {
    if (::pipe(m_hold) != 0) return;
    m_process = ::fork();
    if (m_process == 0) {
      ::close(m_hold[1]);
      char byte;
      while (::read(m_hold[0], &byte, 1) < 0) {
      }
      ::_exit(0);
    }
    ::close(m_hold[0]);
  }
  ~RunningCopy() {
    ::close(m_hold[1]);  // its read ends, and so does it
    if (m_process > 0) ::waitpid(m_process, nullptr, 0);
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;
  pid_t Process() const { return m_process; }

 private:
  int m_hold[2] = {-1, -1};
  pid_t m_process = -1;
};

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The registry's saved layout, to write registries a damaged save may hold.
struct RegistryLayout {
  std::map<int, std::shared_ptr<VGO>> objects;
  int nextID = 0;
  std::list<int> removals;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = 0;
    archive& patch& objects& nextID& removals;
  }
};

// Sees which files of a folder are opened or read while it lives.
class OpenWatch {
 public:
  explicit OpenWatch(const std::string& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ACCESS);
  }
  ~OpenWatch() { ::close(m_fd); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // The names opened or read since the last call.
  std::set<std::string> Opened() {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        names.insert(event->len > 0 ? event->name : ".");
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int m_fd;
};

class HostileSaveTest : public SaveGameFixture {
 protected:
  // A new game saved as "Good".
  void StartAndSaveGood() {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(m_scene->SaveGameToDirectory("Good"));
    m_goodMisc = ReadWholeFile("saves/Good/misc.txt");
  }

  // A copy of "Good" as the save `name`.
  static void CopyGood(const std::string& name) {
    fs::create_directories("saves/" + name);
    for (const std::string& file : Entries("saves/Good"))
      fs::copy_file("saves/Good/" + file, "saves/" + name + "/" + file);
  }

  // The save loaded into a scene of its own: "" when it loaded, else the
  // message key of the refusal.
  static std::string Refusal(const std::string& name) {
    TileEngine other;
    const bool loaded = other.LoadGameFromDirectory(name);
    other.DestroyManagers();
    return loaded ? std::string() : other.GetLoadOutcome().messageKey;
  }

  // "misc.txt" of the running game with the slot at `position` (from 0, in
  // the archive's order) written by `replace` instead.
  std::string MiscWithSlot(int position, const std::function<void(boost::archive::text_oarchive&)>& replace) {
    std::ostringstream out;
    {
      boost::archive::text_oarchive archive(out);
      InfoGen slots = Bundle();
      int at = 0;
      const auto slot = [&](auto*& pointer) {
        if (at++ == position) {
          replace(archive);
        } else {
          archive& pointer;
        }
      };
      slot(slots.a_gameData), slot(slots.a_counter), slot(slots.a_randGen), slot(slots.a_gom);
      slot(slots.a_peopleM), slot(slots.a_mapM), slot(slots.a_eventM), slot(slots.a_questM);
      slot(slots.a_stackM), slot(slots.a_jobM), slot(slots.a_pfm), slot(slots.a_economyM);
      slot(slots.a_notesM), slot(slots.a_restateM), slot(slots.a_firmM), slot(slots.a_marketM);
      slot(slots.a_moodM), slot(slots.a_relationM), slot(slots.a_richM), slot(slots.a_achieveM);
    }
    return out.str();
  }

  // "misc.txt" whose registry holds the objects.
  std::string MiscWithRegistry(const std::map<int, std::shared_ptr<VGO>>& objects) {
    auto registry = std::make_unique<RegistryLayout>();
    registry->objects = objects;
    const RegistryLayout* written = registry.get();
    return MiscWithSlot(3, [written](boost::archive::text_oarchive& archive) { archive << written; });
  }

  std::shared_ptr<VGO> FirstPerson() const { return Bundle().a_gom->GetObjects().begin()->second; }

  std::string m_goodMisc;
};

// Each save is a copy of "Good" with one file replaced: refused with its
// message (a damaged or missing file as an incomplete or damaged save), the
// running game as it was, and under the sanitizers nothing freed twice, read
// wild or leaked.
TEST_F(HostileSaveTest, DamagedSavesAreRefusedWithTheirReason) {
  StartAndSaveGood();
  const std::string& misc = m_goodMisc;
  const std::string classIdArchive = "22 serialization::archive 18 1";
  ASSERT_EQ(classIdArchive.size(), 30u);
  std::string newerPatch = misc;
  newerPatch.replace(newerPatch.find("\n0 3 "), 5, "\n0 9 ");  // the game data's patch
  GameData otherData;
  const GameData* otherDataPointer = &otherData;
  const Counter* noCounter = nullptr;
  const GameData* sameData = Bundle().a_gameData;
  auto plainObject = std::make_shared<VGO>();
  const struct {
    const char* name;
    const char* file;
    std::string text;  // "" removes the file
    const char* messageKey = "saveIncomplete";
    const char* reason = nullptr;  // how the logged reason begins; null for the file's name
  } cases[] = {
      {"ClassIdArchive", "misc.txt", classIdArchive},
      {"TwoSlotsOneObject", "misc.txt",
       MiscWithSlot(1, [sameData](boost::archive::text_oarchive& archive) { archive << sameData; })},
      {"SlotOfAnotherClass", "misc.txt",
       MiscWithSlot(1, [otherDataPointer](boost::archive::text_oarchive& archive) { archive << otherDataPointer; })},
      {"NullSlot", "misc.txt",
       MiscWithSlot(1, [noCounter](boost::archive::text_oarchive& archive) { archive << noCounter; })},
      {"OnePersonTwice", "misc.txt", MiscWithRegistry({{1, FirstPerson()}, {2, FirstPerson()}})},
      {"NotAPerson", "misc.txt", MiscWithRegistry({{1, plainObject}})},
      {"NoPerson", "misc.txt", MiscWithRegistry({{1, nullptr}})},
      {"HugeClassId", "misc.txt", "22 serialization::archive 18 99999 1 0\n0 3"},
      {"CutInTheHeader", "misc.txt", misc.substr(0, 20)},
      {"CutAfterTheHeader", "misc.txt", misc.substr(0, 40)},
      {"CutAtATenth", "misc.txt", misc.substr(0, misc.size() / 10)},
      {"CutInTheMiddle", "misc.txt", misc.substr(0, misc.size() / 2)},
      {"CutNearTheEnd", "misc.txt", misc.substr(0, misc.size() * 9 / 10)},
      {"LastBytesCut", "misc.txt", misc.substr(0, misc.size() - 20)},
      {"LastByteCut", "misc.txt", misc.substr(0, misc.size() - 2)},
      {"Blank", "misc.txt", " "},
      {"Garbage", "misc.txt", std::string(5000, '\x7f')},
      {"HugeNumberInside", "misc.txt",
       misc.substr(0, misc.size() / 3) + "9999999999 x " + misc.substr(misc.size() / 3)},
      {"NewerPatch", "misc.txt", newerPatch},
      {"NoMisc", "misc.txt", ""},
      {"NoVersion", "version.txt", ""},
      {"VersionNotANumber", "version.txt", "zero point six\n"},
      {"VersionEmpty", "version.txt", "\n\n"},
      {"NewerGame", "version.txt", "9.0000\n", "saveNewerVersion", "the save's version 9.0000 against the game's "},
  };
  const std::string running = StateDigest();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopyGood(c.name);
    const std::string damaged = std::string("saves/") + c.name + "/" + c.file;
    if (c.text.empty()) {
      fs::remove(damaged);
    } else {
      WriteTextFile(damaged, c.text);
    }
    TakeLines();
    EXPECT_EQ(Refusal(c.name), c.messageKey);
    const std::string reason = c.reason ? c.reason : std::string(c.file) + ": ";
    EXPECT_TRUE(HasLineStartingWith(
        TakeLines(), std::string("ERROR: The save could not be loaded: saves/") + c.name + ": " + reason));
  }
  EXPECT_EQ(StateDigest(), running);
  EXPECT_EQ(Refusal("Good"), "");
}

// The path graph alone does not refuse a save: a damaged one is not taken,
// the reason is logged, and the graph is built again from the map.
TEST_F(HostileSaveTest, ADamagedPathGraphIsNotTakenAndBuiltAgain) {
  StartAndSaveGood();
  const auto graph = Bundle().a_pathM->GetConnectionMap();
  const std::string paths = ReadWholeFile("saves/Good/pathM.txt");
  const std::string texts[] = {"22 serialization::archive 18 1", paths.substr(0, paths.size() / 2),
                               "22 serialization::archive 18 0 1 0\n0 0 0 0 4000000000 0",
                               "22 serialization::archive 18 0 1 0\n0 0 0 0 1 0 0 0 5 -3 1 7 1 0 64 64"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    WriteTextFile("saves/Good/pathM.txt", text);
    TakeLines();
    ASSERT_TRUE(LoadGame("Good"));
    EXPECT_TRUE(HasLineStartingWith(TakeLines(),
                                    "ERROR: Path graph of the save could not be read, building it again: "
                                    "saves/Good/pathM.txt ("));
    EXPECT_EQ(Bundle().a_pathM->GetConnectionMap(), graph);
  }
}

// Links, folders and pipes in place of a save's files: none is opened, so
// nothing outside the save folder is read through it.
TEST_F(HostileSaveTest, LinksAndSpecialFilesInASaveFolderAreRefusedAndNothingOutsideIsOpened) {
  StartAndSaveGood();
  fs::create_directories("outside");
  for (const std::string& file : Entries("saves/Good")) fs::copy_file("saves/Good/" + file, "outside/" + file);
  ASSERT_EQ(::mkfifo("outside/pipe", 0644), 0);
  enum Kind { kLinkOutside, kLinkInside, kPipe, kPipeOutside, kFolder };
  const struct {
    const char* name;
    const char* file;
    Kind kind;
    const char* refusal;  // "" for a save that loads (its path graph built again)
  } cases[] = {
      {"MiscLinked", "misc.txt", kLinkOutside, "saveIncomplete"},
      {"MiscLinkedInside", "misc.txt", kLinkInside, "saveIncomplete"},
      {"MiscPipe", "misc.txt", kPipe, "saveIncomplete"},
      {"MiscToAPipe", "misc.txt", kPipeOutside, "saveIncomplete"},
      {"MiscFolder", "misc.txt", kFolder, "saveIncomplete"},
      {"VersionLinked", "version.txt", kLinkOutside, "saveIncomplete"},
      {"VersionPipe", "version.txt", kPipe, "saveIncomplete"},
      {"VersionFolder", "version.txt", kFolder, "saveIncomplete"},
      {"PathsLinked", "pathM.txt", kLinkOutside, ""},
      {"PathsToAPipe", "pathM.txt", kPipeOutside, ""},
      {"PathsFolder", "pathM.txt", kFolder, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopyGood(c.name);
    const std::string file = std::string("saves/") + c.name + "/" + c.file;
    fs::remove(file);
    switch (c.kind) {
      case kLinkOutside:
        fs::create_symlink(fs::absolute(std::string("outside/") + c.file), file);
        break;
      case kLinkInside:
        fs::copy_file("saves/Good/" + std::string(c.file), file + ".real");
        fs::create_symlink(std::string(c.file) + ".real", file);
        break;
      case kPipe:
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
      case kPipeOutside:
        fs::create_symlink(fs::absolute("outside/pipe"), file);
        break;
      case kFolder:
        fs::create_directories(file);
        break;
    }
    OpenWatch outside("outside");
    TakeLines();
    EXPECT_EQ(Refusal(c.name), c.refusal);
    const std::vector<std::string> lines = TakeLines();
    if (*c.refusal == '\0') {
      EXPECT_TRUE(HasLine(lines, std::string("ERROR: Path graph of the save could not be read, building it again: ") +
                                     file + " (not a regular file inside its folder)"));
    } else {
      EXPECT_TRUE(HasLine(lines, std::string("ERROR: The save could not be loaded: saves/") + c.name + ": " + c.file +
                                     ": not a regular file inside its folder"));
    }
    EXPECT_EQ(outside.Opened(), std::set<std::string>{});
  }

  // A save's folder that is a link to a whole save elsewhere is not read,
  // nor written: saving there leaves the link and what it leads to alone.
  fs::create_directory_symlink(fs::absolute("outside"), "saves/LinkedSlot");
  OpenWatch outside("outside");
  EXPECT_EQ(Refusal("LinkedSlot"), "saveNotAFolder");
  EXPECT_FALSE(m_scene->SaveGameToDirectory("LinkedSlot"));
  EXPECT_TRUE(fs::is_symlink("saves/LinkedSlot"));
  EXPECT_EQ(outside.Opened(), std::set<std::string>{});

  // Saving over a folder whose files are links replaces the folder and
  // leaves what the links lead to as it was.
  fs::remove("saves/MiscLinked/unique.txt");
  fs::create_symlink(fs::absolute("outside/unique.txt"), "saves/MiscLinked/unique.txt");
  const std::string outsideMisc = ReadWholeFile("outside/misc.txt");
  outside.Opened();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("MiscLinked"));
  EXPECT_EQ(outside.Opened(), std::set<std::string>{});
  EXPECT_EQ(ReadWholeFile("outside/misc.txt"), outsideMisc);
  for (const std::string& entry : Entries("saves/MiscLinked")) {
    EXPECT_FALSE(fs::is_symlink("saves/MiscLinked/" + entry)) << entry;
  }
  EXPECT_EQ(Refusal("MiscLinked"), "");
}

// The player may keep the saves on another disk with "saves" a link there:
// every save, load, listing and removal works inside what it leads to.
TEST_F(HostileSaveTest, ASavesFolderThatIsALinkWorksInsideItsTarget) {
  fs::create_directories("elsewhere/games");
  fs::create_directory_symlink(fs::absolute("elsewhere/games"), "saves");
  ASSERT_TRUE(StartNewGame());
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Linked"));
  EXPECT_TRUE(fs::is_regular_file("elsewhere/games/Linked/misc.txt"));
  EXPECT_TRUE(fs::is_symlink("saves"));
  ASSERT_EQ(ListSaves().size(), 1u);
  EXPECT_EQ(ListSaves().front().name, "Linked");
  EXPECT_EQ(ListSaves().front().refusal, "");
  ASSERT_TRUE(LoadGame("Linked"));
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Linked"));
  EXPECT_EQ(Entries("elsewhere/games"), std::set<std::string>{"Linked"});
  EXPECT_TRUE(DeleteSaveFolder("Linked"));
  EXPECT_EQ(Entries("elsewhere/games"), std::set<std::string>{});
  EXPECT_TRUE(fs::is_symlink("saves"));
}

// What killed saves leave: a folder of temporary files only, or one without
// "version.txt", is refused as incomplete; listing the saves tidies the
// leftovers away (not those of another run of the game still running, but
// those of a process id that another program has taken since), and the next
// save of the slot is whole.
TEST_F(HostileSaveTest, IncompleteFoldersAreRefusedAndLeftoversGoWithTheNextSave) {
  StartAndSaveGood();
  const std::string ended = std::to_string(EndedProcessID());
  const RunningCopy copy;
  ASSERT_GT(copy.Process(), 0);
  const std::string running = std::to_string(copy.Process());
  const std::string otherProgram = std::to_string(::getppid());
  fs::create_directories("saves/Temporaries");
  for (const char* file : {"misc.txt", "pathM.txt", "version.txt"}) {
    fs::copy_file(std::string("saves/Good/") + file, std::string("saves/Temporaries/") + file + ".saving." + ended);
  }
  CopyGood("NoVersion");
  fs::remove("saves/NoVersion/version.txt");
  WriteTextFile("saves/NoVersion/mods.txt.saving." + ended, "A\n");
  fs::create_directories("saves/.Good.saving." + ended + "/inner");
  WriteTextFile("saves/.Good.saving." + ended + "/inner/misc.txt", "x");
  fs::create_directories("saves/.Good.saving." + running);
  fs::create_directories("saves/.Good.saving." + otherProgram);
  fs::create_directories("saves/.NoVersion.replaced." + ended);
  EXPECT_EQ(Refusal("Temporaries"), "saveIncomplete");
  EXPECT_EQ(Refusal("NoVersion"), "saveIncomplete");

  const std::vector<SaveListEntry> list = ListSaves();
  ASSERT_EQ(list.size(), 2u);  // a folder without "misc.txt" is no save
  EXPECT_EQ(list[0].name, "Good");
  EXPECT_EQ(list[0].refusal, "");
  EXPECT_FLOAT_EQ(list[0].version, Bundle().a_gameData->gameVersion);
  EXPECT_EQ(list[1].name, "NoVersion");
  EXPECT_EQ(list[1].refusal, "saveIncomplete");
  EXPECT_EQ(Entries("saves"), (std::set<std::string>{".Good.saving." + running, "Good", "NoVersion", "Temporaries"}));
  EXPECT_EQ(Entries("saves/Temporaries"), std::set<std::string>{});
  EXPECT_EQ(Entries("saves/NoVersion").count("mods.txt.saving." + ended), 0u);

  fs::copy_file("saves/Good/misc.txt", "saves/Temporaries/misc.txt.saving." + ended);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Temporaries"));
  EXPECT_EQ(Entries("saves/Temporaries"), Entries("saves/Good"));
  EXPECT_EQ(Refusal("Temporaries"), "");
}

// A save killed at each step on its way: the slot then holds its old save or
// the new one, whole, and what the killed save left goes with the next look.
TEST_F(HostileSaveTest, ASaveKilledAtAnyStepLeavesTheOldSaveOrTheNewOne) {
  ASSERT_TRUE(StartNewGame());
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Slot"));
  const std::string oldMisc = ReadWholeFile("saves/Slot/misc.txt");
  RunMonths(1);
  ASSERT_TRUE(m_scene->SaveGameToDirectory("New"));
  const std::string newMisc = ReadWholeFile("saves/New/misc.txt");
  ASSERT_NE(newMisc, oldMisc);
  std::vector<std::string> steps;
  SetSaveStepObserver([&steps](const std::string& step) { steps.push_back(step); });
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Probe"));
  steps.clear();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Probe"));
  SetSaveStepObserver(nullptr);
  // The graph stays as the first save wrote it: the second one leaves it out.
  EXPECT_EQ(steps, (std::vector<std::string>{"make folder", "write misc.txt", "write mods.txt", "write version.txt",
                                             "swap", "carry over", "remove old"}));

  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    EXPECT_EXIT(
        {
          SetSaveStepObserver([&step](const std::string& now) {
            if (now == step) ::_exit(0);
          });
          m_scene->SaveGameToDirectory("Slot");
          ::_exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    const std::string misc = ReadWholeFile("saves/Slot/misc.txt");
    EXPECT_TRUE(misc == oldMisc || misc == newMisc);
    EXPECT_EQ(Refusal("Slot"), "");
    ListSaves();
    EXPECT_EQ(Entries("saves"), (std::set<std::string>{"New", "Probe", "Slot"}));
    EXPECT_EQ(Entries("saves/Slot"), Entries("saves/New"));
    // Back to the old save for the next step.
    fs::remove_all("saves/Slot");
    fs::create_directories("saves/Slot");
    WriteTextFile("saves/Slot/misc.txt", oldMisc);
    for (const char* file : {"mods.txt", "pathM.txt", "unique.txt", "version.txt"}) {
      fs::copy_file(std::string("saves/New/") + file, std::string("saves/Slot/") + file);
    }
  }
}

// Where the file system cannot swap two folders in one step the save goes
// in three renames: a kill between any two leaves the old folder or the new
// one, with the player's own files, once the slot is tidied.
TEST(SaveFolderPlacement, WithoutASwapAKillLeavesTheOldFolderOrTheNewOne) {
  ScopedWorkDir dir;
  const auto makeSlot = [] {
    fs::remove_all("saves");
    fs::create_directories("saves/Slot");
    WriteTextFile("saves/Slot/which.txt", "old");
    WriteTextFile("saves/Slot/mine.txt", "the player's");
  };
  // In the child: the new folder staged beside the slot and put in its place.
  const auto place = [] {
    std::string error;
    const FolderHandle saves = OpenSavesFolder(false, error);
    const std::string staged = SaveStageName("Slot", kStageWriting, ::getpid());
    fs::create_directories("saves/" + staged);
    WriteTextFile("saves/" + staged + "/which.txt", "new");
    return PlaceSaveFolder(saves, staged, "Slot", false, error);
  };
  makeSlot();
  std::vector<std::string> steps;
  SetSaveStepObserver([&steps](const std::string& step) { steps.push_back(step); });
  ASSERT_TRUE(place());
  SetSaveStepObserver(nullptr);
  EXPECT_EQ(ReadWholeFile("saves/Slot/which.txt"), "new");
  EXPECT_EQ(Entries("saves"), std::set<std::string>{"Slot"});
  EXPECT_EQ(steps, (std::vector<std::string>{"mark whole", "move old aside", "place", "carry over", "remove old"}));

  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    makeSlot();
    EXPECT_EXIT(
        {
          SetSaveStepObserver([&step](const std::string& now) {
            if (now == step) ::_exit(0);
          });
          place();
          ::_exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    std::string error;
    TidySaveSlot(OpenSavesFolder(false, error), "Slot");
    const std::string which = ReadWholeFile("saves/Slot/which.txt");
    EXPECT_TRUE(which == "old" || which == "new") << which;
    EXPECT_EQ(ReadWholeFile("saves/Slot/mine.txt"), "the player's");
    EXPECT_EQ(Entries("saves"), std::set<std::string>{"Slot"});
  }
}

}  // namespace

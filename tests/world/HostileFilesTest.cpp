// Hostile files: whatever a modder or a damaged disk leaves where the game
// reads, the real program starts, logs what it refused, runs a game on and
// ends cleanly, within a small memory bound. One case a run of the program.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tinyxml2.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/support/ProgramFolder.h"

namespace {

namespace fs = boost::filesystem;

// What the program may take at most, as its largest resident size. The
// sanitizers' shadow memory and quarantine need several times the plain figure.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMaxResidentKB = 2L * 1024 * 1024;
#else
constexpr long kMaxResidentKB = 600L * 1024;
#endif

// ---- Making files hostile ----

// The program's own copy of a linked content folder, so that it can be changed.
void OwnCopy(const std::string& folder) {
  fs::remove(folder);
  CopySourceTree(folder);
}

std::string Truncated(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  return text.substr(0, text.size() / 2);
}

// Bytes of every value, the same at every run.
std::string Garbage() {
  std::string bytes(4096, '\0');
  unsigned state = 12345u;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

bool IsNumber(const char* text) {
  if (!text || !*text) return false;
  char* end = nullptr;
  std::strtod(text, &end);
  return end && *end == '\0';
}

// Every number of the document (attributes and element texts, ids left as
// they are so that records stay themselves) becomes value; with allTexts,
// every element text does.
void Poison(tinyxml2::XMLElement* element, const std::string& value, bool allTexts) {
  for (; element; element = element->NextSiblingElement()) {
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
      if (std::string(attribute->Name()) != "id" && IsNumber(attribute->Value())) {
        element->SetAttribute(attribute->Name(), value.c_str());
      }
    }
    const bool isId = std::string(element->Name()) == "id";
    if (!isId && element->GetText() && (allTexts || IsNumber(element->GetText()))) element->SetText(value.c_str());
    Poison(element->FirstChildElement(), value, allTexts);
  }
}

void PoisonFile(const std::string& path, const std::string& value, bool allTexts = false) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
  Poison(doc.RootElement(), value, allTexts);
  ASSERT_EQ(doc.SaveFile(path.c_str()), tinyxml2::XML_SUCCESS) << path;
}

// The value in every number of the options, every key binding, and one sheet
// of each kind of record.
void PoisonNumbers(const std::string& value) {
  fs::copy_file("data/optionsDefault.xml", "data/options.xml", fs::copy_options::overwrite_existing);
  PoisonFile("data/options.xml", value);
  tinyxml2::XMLDocument options;
  options.LoadFile("data/options.xml");
  Poison(options.RootElement()->FirstChildElement("keyBindings"), value, true);
  options.SaveFile("data/options.xml");
  for (const char* kind : {"encounters", "wares", "sites", "educations", "quests", "perks", "cities", "jobs",
                           "contracts", "activities", "misc", "business", "restate", "status", "passions"}) {
    std::vector<fs::path> sheets;
    for (fs::directory_iterator it(std::string("data/") + kind), end; it != end; ++it) {
      if (it->path().extension() == ".xml") sheets.push_back(it->path());
    }
    if (sheets.empty()) continue;
    std::sort(sheets.begin(), sheets.end());
    PoisonFile(sheets.front().string(), value);
  }
}

// An active mod "hostile" of general type, with the given sheet in its data.
void Mod(const std::string& sheetPath = "", const std::string& sheet = "") {
  fs::create_directories("modsLocal/hostile/data");
  WriteTextFile("modsLocal/hostile/modType.txt", "modTypeGeneral");
  WriteTextFile("data/modsActive.txt", "hostile\n");
  if (sheetPath.empty()) return;
  fs::create_directories(fs::path("modsLocal/hostile/data/" + sheetPath).parent_path());
  WriteTextFile("modsLocal/hostile/data/" + sheetPath, sheet);
}

// A folder outside the program's, with a sheet that must never load.
std::string Outside() {
  const fs::path outside = fs::current_path() / "outside";
  fs::create_directories(outside / "wares");
  WriteTextFile((outside / "wares/evil.xml").string(),
                "<wares><ware><id>666</id><stats active=\"1\"/><desc name=\"Evil\"/></ware></wares>");
  return outside.string();
}

struct HostileCase {
  std::string name;
  std::function<void()> prepare;
  // Each must begin some line of the run.
  std::vector<std::string> lines;
};

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases;

  // Outside input aimed at memory, time and the folders.
  cases.push_back({"CityLayerOfFourBillionValues",
                   [] {
                     WriteTextFile("data/cities/fenholtRoads.txt",
                                   "22 serialization::archive 18 0 0 0 64 64 2 -1 4000000000 0 0 0");
                   },
                   {"ERROR: City map file could not be read, ignoring: data/cities/fenholtRoads.txt"}});
  cases.push_back({"NeedWithTwelveSpillsIntoItself",
                   [] {
                     std::string entries;
                     for (int i = 0; i < 12; ++i) entries += "<impactZero id=\"1101\" amt=\"-5\"/>";
                     Mod("misc/hostileNeeds.xml", "<tags><tag><id>1101</id><stats active=\"1\" decayRate=\"400\"/><need>" + entries +
                                                      "</need></tag></tags>");
                   },
                   {"WARNING: Need spill-over stopped"}});
  cases.push_back({"CurrencyFileLinkedToADevice",
                   [] {
                     Mod();
                     fs::create_symlink("/dev/zero", "modsLocal/hostile/data/currencyBase.txt");
                   },
                   {"ERROR: Rejected mod file, it leads out of "}});
  cases.push_back({"ModTypeFileIsAPipe",
                   [] {
                     Mod();
                     fs::remove("modsLocal/hostile/modType.txt");
                     ASSERT_EQ(::mkfifo("modsLocal/hostile/modType.txt", 0600), 0);
                   },
                   {"ERROR: File not read, not a regular file: "}});
  cases.push_back({"ModLinksLeadOutOfItsFolder",
                   [] {
                     const std::string outside = Outside();
                     Mod("misc/.keep", "");
                     fs::create_directory_symlink(outside + "/wares", "modsLocal/hostile/data/wares");
                     fs::create_symlink(outside + "/wares/evil.xml", "modsLocal/hostile/data/misc/evil.xml");
                     fs::create_directory_symlink(outside, "modsLocal/hostile/art");
                   },
                   {"ERROR: Rejected data folder, it leads out of ",
                    "ERROR: Rejected file, not a regular file inside its folder: ",
                    "ERROR: Rejected art folder, it leads out of "}});
  cases.push_back({"LanguageFolderLinksOut",
                   [] {
                     OwnCopy("modsLanguages");
                     fs::create_directories("outside-language/data");
                     fs::create_directory_symlink(Outside(), "outside-language/data/wares");
                     fs::create_directory_symlink(fs::absolute("outside-language/data"), "modsLanguages/en/data");
                   },
                   {"ERROR: Rejected data folder, it leads out of "}});
  cases.push_back({"CityAsksForATrillionStartSites",
                   [] {
                     Mod("cities/hostileCity.xml",
                         "<cities><city><id>55991</id><stats active=\"1\"/><startConditions><site id=\"21007\" amt=\"1e12\"/>"
                         "</startConditions></city></cities>");
                   },
                   {"WARNING: Start sites left out, no tile for them: site 21007"}});
  cases.push_back({"ATrillionStartItems",
                   [] {
                     Mod("misc/hostileStart.xml",
                         "<tags><tag><id>3000</id><stats active=\"1\"/><startConditions><inventory id=\"20201\" amt=\"1e12\"/>"
                         "</startConditions></tag></tags>");
                   },
                   {"WARNING: Start items left out, more than a stock holds"}});
  cases.push_back({"FixedSiteOffTheMap",
                   [] {
                     Mod("cities/hostileCity.xml",
                         "<cities><city><id>55991</id><stats active=\"1\"/><siteFixed><site id=\"21005\" prob=\"5000\" cond=\"-3\"/>"
                         "</siteFixed></city></cities>");
                   },
                   {"ERROR: Fixed site off the map, not made: city 55991, siteFixed/site 21005 (prob 5000.0, cond -3.0)"}});

  // Numbers no sheet or option should hold, everywhere at once.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"Huge", "1e30"}, {"HugeNegative", "-1e30"}, {"Infinite", "inf"}, {"NotANumber", "nan"}}) {
    cases.push_back(
        {"Numbers" + name, [value = value] { PoisonNumbers(value); }, {"WARNING: Number out of range, "}});
  }

  // Every kind of file the game reads: empty, cut in half, and garbage.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"Sheet", "data/wares/food.xml"},
      {"Options", "data/options.xml"},
      {"DefaultOptions", "data/optionsDefault.xml"},
      {"KeyMap", "data/keyMap.xml"},
      {"Currencies", "data/currencyBase.txt"},
      {"Version", "data/version.txt"},
      {"ActiveMods", "data/modsActive.txt"},
      {"RoadTypes", "data/namesRoadTypes.txt"},
      {"CityLayer", "data/cities/fenholtRoads.txt"},
      {"StreetNames", "data/cities/fenholtStreets.txt"},
      {"Translations", "modsLanguages/en/core.xml"},
      {"NameList", "extraData/namesPeople/FHLastNames.txt"},
  };
  for (const auto& [kind, path] : files) {
    const auto own = [path = path] {
      if (path.rfind("modsLanguages", 0) == 0) OwnCopy("modsLanguages");
      if (path.rfind("extraData", 0) == 0) OwnCopy("extraData");
      if (path == "data/options.xml") {
        fs::copy_file("data/optionsDefault.xml", path, fs::copy_options::overwrite_existing);
      }
    };
    cases.push_back({kind + "Empty", [own, path = path] {
                       own();
                       WriteTextFile(path, "");
                     },
                     {}});
    cases.push_back({kind + "CutInHalf", [own, path = path] {
                       own();
                       WriteTextFile(path, Truncated(path));
                     },
                     {}});
    cases.push_back({kind + "Garbage", [own, path = path] {
                       own();
                       WriteTextFile(path, Garbage());
                     },
                     {}});
  }
  return cases;
}

// The case's name in the test's output, not its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileFilesTest : public LogCaptureTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFilesTest, TheGameStartsLogsWhatItRefusedAndRunsOn) {
  PrepareProgramFolder();
  GetParam().prepare();
  // A run that hangs is cut off and fails; outside the sanitizers a run that
  // floods the memory is stopped by the limit long before the machine is.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit;
#else
  const std::string limit = "ulimit -v 4000000; ";
#endif
  const std::string command = "cd '" + m_dir.path().string() + "' && " + limit +
                              "QUILLMARSH_HEADLESS=1 QUILLMARSH_FRAMES=300 QUILLMARSH_AUTORUN=72 QUILLMARSH_SEED=7 "
                              "timeout 300 '" + QM_GAME_BINARY + "' > console.txt 2>&1";
  const int status = std::system(command.c_str());
  const std::vector<std::string> lines = ReadFileLines("console.txt", false);
  std::string shown;  // the end of the run, when it failed
  for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) shown += lines[i] + "\n";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Deleting AppDelegate");
  for (const std::string& line : GetParam().lines) EXPECT_TRUE(HasLineStartingWith(lines, line)) << line;
  // The game ran: its clock went past the first hours.
  EXPECT_TRUE(HasLineStartingWith(lines, "Random streams base seed"));

  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, kMaxResidentKB);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFilesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace

// Fuzzes a loaded game at play: a save folder of any bytes that loads is set
// up as a game without a screen and played hour by hour until a month turn
// has passed (at most a month and a day), so that every value a save can
// give meets the rules that use it: nothing may crash, leak, overflow or
// take the game out of its ranges.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "fuzz/FuzzSaveFolder.h"
#include "platform/engine/Image.h"
#include "world/CityIds.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/GameSession.h"

namespace {

// The map's size is the city picture's, read from the shipped art.
class HeadlessScene final : public SessionScene {
 public:
  engine::Size CityPictureSize(const std::string& image) override {
    int width = 0;
    int height = 0;
    if (!engine::Image::readPngSize(std::string(QM_SOURCE_DIR) + "/art/map/" + image + ".png", width, height)) {
      return engine::Size();
    }
    return engine::Size(static_cast<float>(width), static_cast<float>(height));
  }
};

OptionsData& Options() {
  static OptionsData options = [] {
    OptionsData made;
    made.a_languageFolder = "en";
    made.a_noPause = true;
    made.a_autosaveEndOfMonth = false;
    return made;
  }();
  return options;
}

// The shipped data store of the seeds' city, shared by a few games (a save
// of another city is refused by the set-up, as the game refuses a save whose
// map is not its city's). Every game's set-up adds its city's derived tables
// to the store, as a game's own store gets them once: read afresh now and
// then, the shared one stays the size of a game's.
XMLSheets& DataStore(bool afresh = false) {
  static std::unique_ptr<XMLSheets> store;
  if (!store || afresh) {
    store = std::make_unique<XMLSheets>();
    GameSession::ReadWholeDataStore(*store, kCityFenholt, Options());
  }
  return *store;
}

constexpr int kGamesOfOneStore = 16;

constexpr int kMostHours = Counter::kHoursPerMonth + 24;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  EnterFuzzWorkFolder(true);
  DataStore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzSaveFolder("Fuzzed", data, size);
  static int games = 0;
  DataStore(++games % kGamesOfOneStore == 0);
  HeadlessScene scene;
  GameSession session;
  session.SetScene(&scene);
  session.UseOptions(&Options());
  session.UseDataStore(&DataStore());
  if (session.SetUp(CustomData(), "Fuzzed", Options(), nullptr)) {
    session.SetupStartingState();
    for (int hour = 0; hour < kMostHours && session.HasHousehold(); ++hour) {
      const bool newMonth = session.RunTick();
      session.Bundle().a_gom->ProcessRemovals();
      if (newMonth) break;
    }
  }
  session.FinishGame();
  return 0;
}

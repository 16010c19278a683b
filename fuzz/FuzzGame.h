#pragma once
// A game of the shipped content without a screen, for the fuzz tools: set up
// from a save (or new), played hour by hour across month turns, the way the
// game scene plays it.
#include <functional>
#include <string>

#include "fuzz/SweepJudgement.h"
#include "world/GameSession.h"

struct OptionsData;
class XMLSheets;

// The options of the tools' games: English, no pause at the month end, no
// autosave.
OptionsData& FuzzOptions();

// The shipped data store of the seeds' city, shared by a few games (a save
// of another city is refused by the set-up, as the game refuses a save whose
// map is not its city's). Every game's set-up adds its city's derived tables
// to the store, as a game's own store gets them once: read afresh now and
// then (afresh), the shared one stays the size of a game's.
XMLSheets& FuzzDataStore(bool afresh = false);

// The map's size is the city picture's, read from the shipped art.
class FuzzHeadlessScene final : public SessionScene {
 public:
  engine::Size CityPictureSize(const std::string& image) override;
};

// What a game of the tools did.
struct FuzzGameRun {
  bool setUp = false;  // the set-up took the save (or made the new game)
  int monthTurns = 0;  // month turns played
  int hours = 0;       // hours played
};

// Sets up the game of the save "saves/<loadName>" (a new game of `settings`
// when loadName is empty), runs `started` on it, plays it until `monthTurns`
// month turns have passed (at most a month and a day an each), and runs
// `ended` on it before it is finished.
FuzzGameRun PlayFuzzGame(const std::string& loadName, const CustomData& settings, int monthTurns,
                         const std::function<void(GameSession&)>& started,
                         const std::function<void(GameSession&)>& ended);

// The household's money as the save sweep judges a case by it: its cash,
// net worth and debts.
SweepMoney SweepMoneyOf(const InfoGen& bundle);

#pragma once
// One game's rules: the simulation managers and services of a game, made,
// handed their bundle, set up (a new game's starting state or a loaded save),
// ticked hour by hour with the month turn, and deleted. It needs no screen:
// the game scene owns one and adds the view, and a test or a headless tool
// can run a game with nothing else.
//
// The scene's own work between the rules' steps (the panels built, the top
// bar's date shown, the month's sound) goes through SessionScene, called at
// the very points of the set-up, the tick and the month turn where it always
// happened, so a seeded game plays the same with or without a screen's work.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RandGen.h"
#include "platform/engine/Types.h"
#include "save/SaveGame.h"
#include "world/GameData.h"
#include "world/InfoGen.h"

class ArtFolderScanner;

// Influence from net worth: the gain is 0.1 x (net worth - baseline) in units
// of unitPrice, at least 0; the influence is trunc(sqrt(gain + 49) - 7). A unit
// price below 1 gives no influence.
long long InfluenceFromNetWorth(long long netWorth, long long baseline, long long unitPrice);

// What the game scene does at the points of the rules' steps. A game without
// a screen uses the defaults, which do nothing; a city picture of no size
// leaves such a game without a map, so a headless game names its size.
class SessionScene {
 public:
  // The city's pictures are named: the scene may start decoding them.
  virtual void CityPicturesNamed(const std::string (& /*cityImages*/)[5], bool /*edgesOff*/) {}
  // The size in pixels of the city's picture (its tiles make the map).
  virtual engine::Size CityPictureSize(const std::string& /*image*/) { return engine::Size(); }
  // ---- Set-up ----
  // The data store has read the game's sheets; the art folders are scanned now.
  virtual void DataStoreRead() {}
  // Every simulation manager has its bundle; the view's managers get theirs.
  virtual void BundleHandedOut(const InfoGen& /*bundle*/) {}
  // The city's wares are known: the interface's panels are built.
  virtual void BuildInterface() {}
  // The household's needs are known: the camera and the input start.
  virtual void StartCameraAndInput() {}
  // The tile grid of the map is drawn for its size.
  virtual void LayOutTiles(int /*columns*/, int /*rows*/) {}
  // The passions are checked: the mood's music is loaded and every sound stops.
  virtual void LoadMusic() {}
  // The map's sites stand: the city picture, its sites and decoration are drawn.
  virtual void DrawMap(const std::string (& /*cityImages*/)[5]) {}
  // The map's currency is known: the data reports are written.
  virtual void SetUpDone() {}
  // A loaded game shows the month's summary again.
  virtual void ShowLoadedSummary() {}
  // The starting state stands: the top bar, the selector and the tutorial show it.
  virtual void ShowStartingState() {}
  // The camera goes to the map's middle.
  virtual void CentreCamera(int /*columns*/, int /*rows*/) {}
  // ---- The tick and the month turn ----
  // The clock moved on an hour: the date shows it.
  virtual void ClockAdvanced() {}
  // Hour 0 of a new month: its sound plays.
  virtual void MonthBegins() {}
  // The new month's step is done: its summary opens.
  virtual void NewMonthStarted() {}
  // The new month's quest is made: the panels show the household (or its end).
  virtual void NewMonthShown() {}
  // The month ends: the windows and the popups that close with it close.
  virtual void CloseWindowsAtMonthEnd() {}
  // The month's own steps begin: what they open comes with its summary.
  virtual void MonthEndSteps() {}
  // The month's economy figures are recorded: the top bar shows them.
  virtual void EconomyRecorded() {}

 protected:
  ~SessionScene() = default;
};

class GameSession {
 public:
  // Maps smaller than this in either direction are refused.
  static constexpr int kMinMapTiles = 4;

  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The bundle of the game. The scene fills the view's slots before the
  // set-up; the session fills and clears the simulation's.
  InfoGen& Bundle() { return m_bundle; }
  const InfoGen& Bundle() const { return m_bundle; }

  // The scene's work between the steps; none by default.
  void SetScene(SessionScene* scene) { m_scene = scene; }
  // A data store read already (the game's sheets, its mods and its city's):
  // the set-up takes it in place of reading its own, and leaves it alive.
  void UseDataStore(XMLSheets* shared) { m_sharedSheets = shared; }
  // Reads a data store as a game of the city reads its own: the game's
  // sheets, the active mods, the city's mods (for a store to share).
  // The options record of the program, which the rules read (none: defaults).
  void UseOptions(OptionsData* options) { m_bundle.a_optionsData = options; }
  static void ReadWholeDataStore(XMLSheets& sheets, int cityID, const OptionsData& options);

  // The services every game has before its set-up: the data store, the city
  // catalogue, the map generator, the named timers.
  void CreateServices();
  // Reads "saves/<name>" into fresh objects, held until the set-up takes them.
  // False when the save cannot be loaded: nothing is held, the reason is
  // logged and GetLoadOutcome tells why.
  bool LoadGame(const std::string& saveName);
  bool HasLoadedGame() const { return m_loadedSave != nullptr; }
  const SaveOutcome& GetLoadOutcome() const { return m_loadOutcome; }

  // Builds the game: the data store, the managers (new ones, or the loaded
  // save's when loadName is set), the map. False when the game cannot start
  // (its map is too small, or not the save's); the caller then deletes it.
  // The data store reads the art of mods through art (none without a screen).
  bool SetUp(const CustomData& settings, const std::string& loadName, const OptionsData& options,
             ArtFolderScanner* art);
  // Completes set-up: a new game's household, money, home and first quests.
  void SetupStartingState();
  bool IsLoadedGame() const { return m_isLoadedGame; }
  v2i MapTiles() const { return m_mapTiles; }

  // One game hour; true when the clock reached a new month.
  bool RunTick();
  // The month end, at the month's last hour before the clock advances.
  void EndOfMonth();
  // The new month's step, once the clock shows hour 0.
  void StartNewMonth();
  // True when the household has at least one member.
  bool HasHousehold() const;

  // The game is over: a save still being written ends first, and the game's
  // report is written when one is asked for.
  void FinishGame();
  // Deletes every manager and service the session made (the data store last)
  // and clears their slots. Safe to repeat.
  void DeleteManagers();

  // Sees the name of every step of the tick and of the month turn as it runs.
  void SetStepObserver(std::function<void(const std::string&)> observer) { m_stepObserver = std::move(observer); }

 private:
  void Step(const char* name) {
    if (m_stepObserver) m_stepObserver(name);
  }
  SessionScene& Scene();
  void ReadDataStore(const OptionsData& options, ArtFolderScanner* art);
  void ReadModsOfCity(int cityID, const OptionsData& options, ArtFolderScanner* art);
  void CreateNewGameManagers();
  // Puts the objects of the loaded save into the bundle.
  void InstallLoadedSave();
  void HandOutBundle();
  // The set-up after the bundle is handed out: the map, the sites, the currency.
  void BuildGame(const XMLInfo& city, int cityID, const OptionsData& options);
  void ChooseStartingHome();
  // Every tile joined to its neighbours, as a new game's map is.
  void BuildAllPathConnections();

  InfoGen m_bundle;
  SessionScene* m_scene = nullptr;
  XMLSheets* m_sharedSheets = nullptr;
  std::vector<std::string> m_activeMods;
  std::function<void(const std::string&)> m_stepObserver;
  bool m_isLoadedGame = false;
  v2i m_mapTiles;
  std::unique_ptr<LoadedSave> m_loadedSave;
  std::unique_ptr<RandGen> m_streamsAfterLoad;  // a loaded game's streams until its set-up is done
  bool m_rebuildPaths = false;
  float m_loadedSaveVersion = 0.0f;  // the version of the game that wrote the loaded save
  std::string m_loadedMiscFile;      // the loaded save's "misc.txt", as its lines name it
  SaveOutcome m_loadOutcome;
  std::string m_cityImages[5];
};

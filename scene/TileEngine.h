#pragma once
// The game scene: one running game. It owns every manager of the game, hands
// each its copy of the manager bundle, runs the per-frame schedule and the
// hourly tick with the month turn, and tears the game down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/RandGen.h"
#include "platform/engine/Scene.h"
#include "save/SaveGame.h"
#include "tools/DataStatsM.h"
#include "world/GameData.h"
#include "world/InfoGen.h"

class UIMainMenu;
class CharStack;
class MoodMusic;

// Influence from net worth: the gain is 0.1 x (net worth - baseline) in units
// of unitPrice, at least 0; the influence is trunc(sqrt(gain + 49) - 7). A unit
// price below 1 gives no influence.
long long InfluenceFromNetWorth(long long netWorth, long long baseline, long long unitPrice);

class TileEngine : public engine::Scene {
 public:
  // Maps smaller than this in either direction are refused.
  static constexpr int kMinMapTiles = 4;

  TileEngine();
  ~TileEngine() override;

  // Schedules the per-frame step and pauses the game.
  bool init() override;
  void update(float dt) override;

  // Builds the game: every manager, the data store, the map, either fresh or
  // from the save named by m_loadFileName. False when the game cannot start
  // (its map is too small); the caller then tears the scene down.
  bool InitTileEngine(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                      ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap, CustomData settings);
  // Completes set-up: a new game's household, money, home and first quests.
  void SetupStartingState();
  // Tears the game down: stops the update, deletes every manager the game
  // created (the data store last) and clears their slots. Safe to repeat.
  void DestroyManagers();
  // Shows the main menu over the game (Escape, the top bar).
  void OpenMainMenu();
  // Shows the menu's character editor for a person.
  void OpenCharEditMenu(CharStack& character, int personID);
  bool IsLoadedGame() const { return !m_loadFileName.empty(); }

  // The per-frame step.
  void UpdateTileEngine(float dt);
  // One game hour; true when the clock reached a new month.
  bool RunTick();
  // The month end, at the month's last hour before the clock advances.
  void EndOfMonth();
  // The new month's step, once the clock shows hour 0.
  void StartNewMonth();
  // Saves to the next of five autosave folders, when the option asks for it,
  // with the note "autoSaved" (taken back when the save fails): the game is
  // taken in this frame and its files are written in the background.
  void AutoSave();
  // Writes the running game to "saves/<name>". False when the save failed:
  // the folder's last save is kept, the reason logged and an error note
  // pushed; the callers push their own note only on success.
  bool SaveGameToDirectory(const std::string& saveName);
  // Reads "saves/<name>" into fresh objects, held until the set-up of this
  // scene takes them. False when the save cannot be loaded: nothing is held,
  // the reason is logged and GetLoadOutcome tells why.
  bool LoadGameFromDirectory(const std::string& saveName);
  // What the last load came to (its message key and reason on failure).
  const SaveOutcome& GetLoadOutcome() const { return m_loadOutcome; }

  // The steps of set-up, in their order (InitTileEngine runs them all).
  void StoreMenuServices(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                         ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap);
  void CreateSceneManagers();
  void CreateNewGameManagers();
  void DistributeInfoGen();

  // Sees the name of every step of the tick and of the month turn as it runs.
  void SetStepObserver(std::function<void(const std::string&)> observer) { m_stepObserver = std::move(observer); }
  // True when the household has at least one member.
  bool HasHousehold() const;
  // The music the household's moods choose, driven by the scene's timers.
  MoodMusic& Music() { return *m_moodMusic; }

  DataStatsM m_dataStats;
  float m_updateRate = 1.0f;  // 120 once the per-frame step is scheduled
  std::string m_loadFileName;
  UIMainMenu* m_mainMenuScene = nullptr;
  int m_tickAccumMs = 0;
  // The clock's tick count at the last save or load; -1 before either. The
  // menu asks before it leaves a game that has played on since.
  long long m_savedAtTick = -1;
  InfoGen infoGen;

 private:
  void Step(const char* name) {
    if (m_stepObserver) m_stepObserver(name);
  }
  void RunTimedWork();
  // Takes the background save's outcome when it is done: a failed autosave
  // takes its note back and says why.
  void CollectBackgroundSave();
  void ReportFailedSave(const std::string& saveName, const SaveOutcome& outcome);
  // The autosave being written in the background.
  struct PendingAutosave {
    std::uint64_t serial = 0;  // 0 when none
    long long savedBefore = -1;
    std::string note;
  };
  PendingAutosave m_autosave;
  void ChooseStartingHome();
  // Puts the objects of the loaded save into the bundle (the layer made by
  // the set-up gives way to the loaded one).
  void InstallLoadedSave();
  // Every tile joined to its neighbours, as a new game's map is.
  void BuildAllPathConnections();

  std::function<void(const std::string&)> m_stepObserver;
  std::unique_ptr<MoodMusic> m_moodMusic;
  bool m_managersDestroyed = false;
  v2i m_mapTiles;
  std::unique_ptr<LoadedSave> m_loadedSave;
  std::unique_ptr<RandGen> m_streamsAfterLoad;  // a loaded game's streams until its set-up is done
  bool m_rebuildPaths = false;
  float m_loadedSaveVersion = 0.0f;  // the version of the game that wrote the loaded save
  SaveOutcome m_loadOutcome;
  std::string m_cityImages[5];
};

#pragma once
// The game scene: one running game on the screen. Its session owns the game's
// rules (the simulation managers, the tick and the month turn); the scene adds
// the view (the interface, input, camera, textures, sound, the map's drawing),
// runs the per-frame schedule and the autosave, and tears the game down.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/RandGen.h"
#include "platform/engine/Scene.h"
#include "save/SaveGame.h"
#include "tools/DataStatsM.h"
#include "world/GameData.h"
#include "world/GameSession.h"
#include "world/InfoGen.h"

class UIMainMenu;
class CharStack;
class MoodMusic;

class TileEngine : public engine::Scene, private SessionScene {
 public:
  // Maps smaller than this in either direction are refused.
  static constexpr int kMinMapTiles = GameSession::kMinMapTiles;

  TileEngine();
  ~TileEngine() override;

  // Schedules the per-frame step and pauses the game.
  bool init() override;
  void update(float dt) override;
  // Once every picture of the map in the first view is on the GPU.
  bool isReadyToShow() override;
  // Every part of the map in view has its picture.
  bool isViewWhole() const override;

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
  // The game's rules, which the scene runs.
  GameSession& Session() { return m_session; }

  // The per-frame step.
  void UpdateTileEngine(float dt);
  // One game hour; true when the clock reached a new month.
  bool RunTick() { return m_session.RunTick(); }
  // The month end, at the month's last hour before the clock advances.
  void EndOfMonth() { m_session.EndOfMonth(); }
  // The new month's step, once the clock shows hour 0.
  void StartNewMonth() { m_session.StartNewMonth(); }
  // Saves to the next of five autosave folders, when the option asks for it,
  // with the note "autoSaved" (taken back when the save fails): the game is
  // taken at once and its files are written in the background.
  void AutoSave();
  // The autosave of a new month waits for the start of the next frame, so
  // that the month's own steps and the save's snapshot never share a frame;
  // nothing of the game runs between them. It is taken then, or first thing
  // when the game is saved by hand or torn down before that frame.
  bool IsAutosaveDue() const { return m_autosaveDue; }
  void TakeDueAutosave();
  // Writes the running game to "saves/<name>". False when the save failed:
  // the folder's last save is kept, the reason logged and an error note
  // pushed. A note of the save ("quickSaved") goes into the game before it is
  // taken, so the save holds it as the game that played on does; a failed
  // save takes it back out.
  bool SaveGameToDirectory(const std::string& saveName, const std::string& note = "");
  // Reads "saves/<name>" into fresh objects, held until the set-up of this
  // scene takes them. False when the save cannot be loaded: nothing is held,
  // the reason is logged and GetLoadOutcome tells why.
  bool LoadGameFromDirectory(const std::string& saveName);
  // What the last load came to (its message key and reason on failure).
  const SaveOutcome& GetLoadOutcome() const { return m_session.GetLoadOutcome(); }

  // The steps of set-up, in their order (InitTileEngine runs them all).
  void StoreMenuServices(UIFactory* uiFactory, TextureM* textureM, AudioM* audioM, OptionsData* optionsData,
                         ShaderM* shaderM, OptionsFile* optionsFile, KeyMap* keyMap);
  void CreateSceneManagers();

  // Sees the name of every step of the tick and of the month turn as it runs.
  void SetStepObserver(std::function<void(const std::string&)> observer) {
    m_session.SetStepObserver(std::move(observer));
  }
  // True when the household has at least one member.
  bool HasHousehold() const { return m_session.HasHousehold(); }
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

 private:
  GameSession m_session;

 public:
  // The game's bundle: the session's simulation slots and the scene's view.
  InfoGen& infoGen = m_session.Bundle();

 private:
  // The scene's work between the rules' steps.
  engine::Size CityPictureSize(const std::string& image) override;
  void DataStoreRead() override;
  void BundleHandedOut(const InfoGen& bundle) override;
  void BuildInterface() override;
  void StartCameraAndInput() override;
  void LayOutTiles(int columns, int rows) override;
  void LoadMusic() override;
  void DrawMap(const std::string (&cityImages)[5]) override;
  void SetUpDone() override;
  void ShowLoadedSummary() override;
  void ShowStartingState() override;
  void CentreCamera(int columns, int rows) override;
  void ClockAdvanced() override;
  void MonthBegins() override;
  void NewMonthStarted() override;
  void MonthEndSteps() override;
  void NewMonthShown() override;
  void CloseWindowsAtMonthEnd() override;
  void EconomyRecorded() override;

  void RunTimedWork();
  // Runs the tick, or at the month's last hour first closes the windows the
  // month's end closes and holds the tick for the next frame.
  bool RunDueTick();
  bool m_monthTurnHeld = false;
  // The month's view work waits for the frames after the month's turn and
  // its autosave, one piece a frame, so that no frame builds and draws it all:
  // the summary built hidden (its pictures decoded), then shown, then the
  // selected member's panel.
  enum class MonthView { kBuildSummary, kShowSummary, kMemberPanel };
  void RunDueMonthView();
  std::deque<MonthView> m_monthViewDue;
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
  bool m_autosaveDue = false;
  std::unique_ptr<MoodMusic> m_moodMusic;
  bool m_managersDestroyed = false;
};

#pragma once
// The main-menu scene. It owns what outlives a single game and the mod screen;
// the new-game, load and options screens are added by the front-end work.
#include <memory>
#include <string>

#include "core/OptionsData.h"
#include "frontend/UIModMenu.h"
#include "world/GameData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Types.h"
#include "save/SaveGame.h"
#include "world/GameData.h"

namespace engine {
class Label;
}
class AppDelegate;
class AudioM;
class KeyMap;
class OptionsFile;
class ShaderM;
class TextureM;
class TileEngine;
class TimerM;
class UIFactory;
class XMLSheets;

class UIMainMenu : public engine::Scene {
 public:
  UIMainMenu();
  ~UIMainMenu() override;
  bool init() override;

  // Builds the services that outlive a game.
  void InitMainMenu();
  // Fills the options record from the options file, in the start-up order.
  static void FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive);
  // Replaces the menu's data store with one built from the game's data, the
  // language folder and the active mods (with the city's own mod folders when
  // cityID is not 0).
  static void CreateMainMenuXMLSheets(UIMainMenu* menu, int cityID);

  // Starts a game: a new one from m_newGameSettings when the save name is
  // empty, else the save of that name; the running game is torn down first.
  // The game scene is pushed over the menu, or the menu stays when the game
  // cannot start.
  void OnClickStartNewGame(const std::string& saveName);
  // Returns from the menu to the running game.
  void ResumeGame();
  // Every frame while the menu shows: the factory's click and hover latches
  // are freed for the frame, and the mod screen works.
  void UpdateMainMenu();
  // The save button: saves the running game as the name (the save box's
  // text) and notes "gameSaved" in the game, only when the save was written.
  // TODO(frontend): the save box and its button call it with the box's text.
  void OnClickSaveGame(const std::string& saveName);
  // Shows why a save could not be loaded, in the middle of the menu.
  void ShowLoadFailure(const SaveOutcome& outcome, const std::string& saveName);
  // The message the menu shows, "" when none.
  std::string GetShownMessage() const;
  // The menu's own tooltip near the mouse, moved by the offset.
  // TODO(frontend): the menu's tooltip window; the text asked for is kept so far.
  void SetTooltip(const std::string& text, const engine::Vec2& /*offset*/) { m_tooltipText = text; }
  std::string m_tooltipText;

  OptionsFile* m_optionsFile = nullptr;  // the delegate's
  AppDelegate* m_appDelegate = nullptr;
  OptionsData* m_optionsData = nullptr;  // owned
  XMLSheets* m_xmlSheets = nullptr;      // owned
  TextureM* m_textureM = nullptr;        // owned, like the services below
  AudioM* m_audioM = nullptr;
  ShaderM* m_shaderM = nullptr;
  TimerM* m_timerM = nullptr;
  UIFactory* m_uiFactory = nullptr;
  KeyMap* m_keyMap = nullptr;
  engine::RefPtr<TileEngine> m_tileEngineScene;  // the running game
  CustomData m_newGameSettings;
  UIModMenu m_modMenu;
  bool m_isInGame = false;

 private:
  void CreateBackdrop();
  // The services every game borrows, made before the data store and deleted
  // after the running game is torn down.
  void CreateGameServices();
  void DestroyGameServices();
  // The first game starts at once in the default city with one character.
  void StartFirstGame();
  // QUILLMARSH_AUTORUN: the first game runs at once at the given speed.
  void StartAutorun();

  bool m_escapePressedHere = false;
  engine::Label* m_messageLabel = nullptr;  // a child of the menu
};

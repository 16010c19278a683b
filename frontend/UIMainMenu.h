#pragma once
// The main-menu scene: the first scene of the program and the home of
// everything that outlives a game (options, data store, textures, sound,
// shaders, key map, timers, widget factory). It shows the main choice, the
// save, load and delete screens, the new-game screens and the mod screen, and
// starts, resumes and leaves games.
//
// Scene stack: [menu] until the first game starts, then always [menu, game]
// while the game runs and [menu, game, menu] while the menu shows over it;
// resuming pops the menu again, and a new game or a load replaces the old
// game's entry, so the stack never grows.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/RandUnit.h"
#include "frontend/UIMainCharEdit.h"
#include "frontend/UIModMenu.h"
#include "frontend/UIOptions.h"
#include "frontend/UINewGame.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Types.h"
#include "save/SaveGame.h"
#include "world/CityIds.h"
#include "world/GameData.h"

namespace engine {
class EventListener;
class EventListenerMouse;
class EventMouse;
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine
namespace tinyxml2 {
class XMLDocument;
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
class UIScroll;
class XMLSheets;
struct UIButton;
struct UISlider;

class UIMainMenu : public engine::Scene {
 public:
  // The default city of the first game ever.
  static constexpr int kFirstGameCityID = kCityFenholt;
  static constexpr int kSavesPerPage = 30;
  static constexpr int kSaveColumns = 3;
  static inline const char* const kStateSaveMenu = "StateSaveGameMenu";
  static inline const char* const kStateLoadMenu = "StateLoadGameMenu";

  UIMainMenu();
  ~UIMainMenu() override;
  bool init() override;
  // The per-frame step (UpdateMainMenu). Scheduled again whenever the menu is
  // shown over a game: leaving for the game drops the menu's schedules.
  void update(float dt) override;

  // ---- Start-up and the frame ----
  // Builds the services that outlive a game and the menu's screens, once.
  void InitMainMenu();
  // Fills the options record from the options file, in the start-up order.
  static void FillOptionsData(OptionsData& options, OptionsFile& file, bool steamActive);
  // Replaces the menu's data store with one built from the game's data, the
  // language folder and the active mods (with the city's own mod folders when
  // cityID is not 0).
  static void CreateMainMenuXMLSheets(UIMainMenu* menu, int cityID);
  // Every frame while the menu shows.
  void UpdateMainMenu();
  // (window width x fx, window height x fy) from the window's centre; the
  // centre itself when the window has no size (headless).
  static engine::Vec2 ScreenPoint(float fx, float fy);
  float UIScale() const;
  std::string Translate(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;

  // ---- Showing and hiding ----
  void FadeBackBars(bool fadeIn);
  void ShowMainChoice(bool show);
  // Hides and empties every screen, hides the alert line and disarms the
  // delete, load, overwrite and leave confirmations.
  void HideAllMenus();
  void ClearSubLayouts();
  // Resume and save show only while a game runs.
  void SetViableButtons();
  void ShowAlert(bool show);
  // The alert line's text, shown at once.
  // The alert line in the colour of a warning or an error.
  void SetAlertText(const std::string& text);
  // The same line for a thing done as asked (saved, deleted, changed): in the
  // paper colour, not the error's.
  void SetDoneText(const std::string& text);
  std::string GetAlertText() const;
  bool IsAlertAnError() const;
  std::string GetShownMessage() const { return IsAlertShown() ? GetAlertText() : std::string(); }
  bool IsAlertShown() const;
  // The shared Back button of the menu's screens.
  std::shared_ptr<UIButton> CreateBackButton(engine::Node* parent, float x, float y);
  // Back, or Escape on a menu screen: every screen goes, the main choice comes back.
  void ReturnToMainChoice();
  // A running game shows the menu over itself (Escape, the top bar's menu button).
  void ShowOverGame();

  // ---- The tooltip ----
  void SetTooltip(const std::string& text, const engine::Vec2& offset);
  void ShowTooltip();
  void HideTooltipOnMouseMove();
  void HideTooltip();
  std::shared_ptr<UIButton> CreateTitleWithTooltip(engine::Node* parent, engine::Vec2& cursor,
                                                   const engine::Vec2& offset, const std::string& label,
                                                   const std::string& tip, const std::string& icon = "");
  // A mouse listener with the node's scene-graph priority; the caller sets the handlers.
  engine::EventListenerMouse* AddButtonListener(engine::Node* node);
  // The click rule of every menu control: a left release over the node while
  // the press latch is free or the node's; the node then takes the latch.
  bool IsMenuClick(engine::EventMouse* event, engine::Node* node);
  // A factory button whose left release runs the action.
  std::shared_ptr<UIButton> CreateMenuButton(engine::Node* parent, const std::string& back, const std::string& label,
                                             const engine::Vec2& position, std::function<void()> action);
  // Puts the buttons side by side, `gap` apart, the row centred on x 0 of their parent at height y.
  // A slider's title and value drawn light, to read on the screens' dark plate.
  static void LightenSliderTexts(const std::shared_ptr<UISlider>& slider);
  static void CentreButtonRow(const std::vector<std::shared_ptr<UIButton>>& buttons, float y, float gap);
  // Gives the buttons one size, the largest of theirs, and stacks them downwards from the first's middle at
  // the top, the gap apart.
  void StackButtonColumn(const std::vector<std::shared_ptr<UIButton>>& buttons, const engine::Vec2& top,
                         float gap);
  // The room between two link buttons (x the interface scale).
  static constexpr float kLinkButtonGap = 4.0f;
  // The main choice's column of seven: its top button's height and the step down to the next (x the
  // interface scale).
  static constexpr float kMainButtonTop = 120.0f;
  static constexpr float kMainButtonStep = 60.0f;
  // The main choice's panel hangs from where its picture's top stands and
  // reaches below the last shown button by the room above the first.
  void FitChoicePanel(const std::vector<engine::Node*>& shown);
  // The links: a column in the upper right of the main choice; on the plate (credits, what's new) a row
  // over its top margin, clear of its corner.
  void StackLinkColumn();
  void ShowLinksBesidePlate();
  // The plate a screen stands on holds that screen: the box of what it
  // shows with a margin, kept in the window; the links shown beside it stay
  // over its top right corner. Each frame while the plate shows.
  void FitScreenPlate();
  const engine::Sprite* GetScreenPlate() const { return m_screenPlate; }
  const engine::Label* GetVersionLabel() const { return m_versionLabel; }

  // ---- Starting, resuming and leaving a game ----
  void OnClickNewGame();
  // Starts a game: a new one from m_newGameSettings when the save name is
  // empty, else the save of that name. The new game is made (a save read
  // whole) before the running one goes; a game that cannot start leaves the
  // running game as it was and the alert line says why. True when it started.
  bool OnClickStartNewGame(const std::string& saveName);
  void ResumeGame();
  void CheckRestart();
  void OnExitButtonUp();
  // Whether the running game has play that no save holds.
  bool HasUnsavedGame() const;
  // Before a new game, a load or exit replaces an unsaved running game the
  // player is asked once on the alert line: true when the action may go on
  // (no unsaved game, or the second click of the same action).
  bool ConfirmLeavingGame(const std::string& action);

  // ---- Credits, what's new and links ----
  void OnCreditsButtonUp();
  void OnUpdatesButtonUp();
  void OnCommunityButtonUp();
  void OnSurveyButtonUp();
  void OnBugReportButtonUp();
  void ShowCredits();
  void ShowWhatsNew();
  void BuildUpdatesList();
  // The entries of the updates document, newest (last) first, wrapped at 80 into lines; the lines after an
  // entry's first stand in by three blanks.
  static std::vector<std::string> UpdatesLines(const tinyxml2::XMLDocument& doc);
  // The lines of one page of perPage (1 to 20).
  static std::vector<std::string> UpdatesPage(const std::vector<std::string>& lines, int page,
                                              int perPage = kUpdatesPerPage);
  // How many lines of that height a page holds in that room: at least 1, at most 20.
  static int UpdatesPerPage(float room, float lineHeight);
  // A form's address with the version text as its pre-filled answer, percent-encoded.
  static std::string FormAddress(const std::string& address, const std::string& version);
  // The most lines a page of what's new holds; fewer when the screen has room for fewer.
  static constexpr int kUpdatesPerPage = 20;
  const std::vector<std::string>& GetShownUpdates() const { return m_shownUpdates; }
  std::shared_ptr<UIScroll> GetUpdatesPager() const { return m_updatesScroll; }
  engine::ui::Layout* m_creditsLayout = nullptr;
  engine::ui::Layout* m_updatesLayout = nullptr;

  // ---- Save, load and delete screens ----
  void OpenSaveGameMenu(bool hideAlert);
  void BuildSaveGameScreen(bool hideAlert);
  void CreateSaveNameBox(const engine::Vec2& position);
  void SubmitSaveName();
  // Saves the running game under the typed name, asking once before an
  // existing save is replaced; the alert line says what happened.
  void OnClickSaveGame(const std::string& name);
  std::shared_ptr<UIScroll> CreateSaveListPager(engine::Node* parent, const engine::Vec2& position);
  virtual void RefreshSaveLoadList();
  void OpenLoadGameMenu();
  void BuildLoadGameList();
  void OnClickLoadGame(const std::string& name);
  void CreateDeleteButton(const engine::Vec2& position);
  void OnClickDeleteGame();
  // Picks a listed save: its name goes into the name box and m_saveName.
  void PickSaveName(const std::string& name);
  // Shows why a save could not be loaded on the alert line.
  void ShowLoadFailure(const SaveOutcome& outcome, const std::string& saveName);
  // The rows of the shown list, by save name, for tests and the windowed run.
  const std::map<std::string, std::shared_ptr<UIButton>>& GetSaveRows() const { return m_saveRows; }

  // ---- What outlives a game ----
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
  RandUnit m_menuRand;
  UINewGame m_uiNewGame;
  UIModMenu m_modMenu;
  UIMainCharEdit m_charEdit;
  UIOptions m_options;
  std::vector<UIMainParent*> m_mainParents;  // the menu's own screens: the character editor
  bool m_isInGame = false;
  bool m_rebuildDataStore = false;

  // ---- The screens' state ----
  engine::ui::Layout* m_mainLayout = nullptr;
  engine::ui::Layout* m_choiceLayout = nullptr;
  engine::Sprite* m_choicePanel = nullptr;  // the main choice's panel behind its buttons
  float m_choicePanelTop = 0.0f;            // its top edge in the choice layout
  engine::ui::Layout* m_saveListLayout = nullptr;
  engine::ui::Layout* m_saveScreenLayout = nullptr;
  engine::ui::Layout* m_linksLayout = nullptr;
  std::vector<std::shared_ptr<UIButton>> m_linkButtons;
  engine::ui::Layout* m_tooltipLayout = nullptr;
  std::shared_ptr<UIButton> m_newGameButton, m_resumeButton, m_saveButton, m_loadButton, m_optionsButton,
      m_modsButton, m_exitButton;
  std::string m_pendingDeleteName;
  std::string m_pendingLoadName;
  std::string m_pendingOverwriteName;
  std::string m_pendingLeaveAction;
  std::string m_saveName;
  engine::ui::TextField* m_saveNameBox = nullptr;
  std::shared_ptr<UIScroll> m_saveListScroll;
  std::string m_menuState;
  std::string m_tooltipText;
  int m_tooltipCountdown = 0;
  engine::Vec2 m_tooltipOffset;
  engine::Vec2 m_mousePos;

 private:
  void CreateGameServices();
  void DestroyGameServices();
  void CreateMenuListeners();
  void CreateBackgrounds();
  void CreateMainButtons();
  void CreateLinkButtons();
  void LoadUpdatesDocument();
  // The top of what's new's pager arrows in the screen's layout.
  float UpdatesPagerTop() const;
  void CreateAlertLine(const engine::Vec2& origin);
  void ShowAlertLine(const std::string& text, const engine::Color3B& colour);
  void UpdateFallingCash();
  void SpawnFallingCash();
  void HandleEscape();
  // QUILLMARSH_LOAD, QUILLMARSH_AUTORUN and QUILLMARSH_SCRIPT start their game
  // at once; a plain start shows the menu.
  void StartFromEnvironment();
  void StartAutorun();
  // The game scene in the director's stack: [menu, game] after a start or a resume.
  void ShowGameScene(TileEngine* scene);
  // One row of the save or load list at the cursor.
  std::shared_ptr<UIButton> CreateSaveRow(const std::string& name, long long time, engine::Vec2& cursor);
  // The lowest edge of the save list's rows (in the list's space), for that many saves shown.
  float SaveRowsBottom(int rows) const;

  engine::Sprite* m_backBars = nullptr;
  engine::Sprite* m_backBlank = nullptr;
  engine::Sprite* m_screenPlate = nullptr;  // the plain ground of every screen but the main choice
  engine::Sprite* m_cursorSprite = nullptr;
  engine::Label* m_alertLabel = nullptr;
  engine::Sprite* m_alertBack = nullptr;
  std::vector<engine::Sprite*> m_cashSprites;
  std::vector<engine::EventListener*> m_ownListeners;  // fixed priority: removed with the menu
  std::map<std::string, std::shared_ptr<UIButton>> m_saveRows;
  std::unique_ptr<tinyxml2::XMLDocument> m_updatesDoc;
  std::shared_ptr<UIScroll> m_updatesScroll;
  engine::ui::Layout* m_updatesLines = nullptr;
  std::vector<std::string> m_shownUpdates;
  std::string m_versionText;
  engine::Label* m_versionLabel = nullptr;
};

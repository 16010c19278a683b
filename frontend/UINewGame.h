#pragma once
// The new-game screens of the main menu: from the new-game button to the
// start of a game. They fill the menu's one settings record of the next new
// game (city, difficulty, the starting household), which outlives the
// screens: leaving and coming back loses nothing the record holds.
//
// Until the difficulty and city screens exist, the new-game button leads
// straight to the household screen with the record's difficulty (1.0 each by
// default) and its city, or the city of the lowest record id when none was
// chosen.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
}  // namespace ui
}  // namespace engine
class CharStack;
class UIMainMenu;
class XMLSheets;
struct CustomData;
struct UIButton;

class UINewGame {
 public:
  // The editor follows a selection at the next mark of this interval, outside
  // the click that chose it.
  static constexpr int kEditorDelayMs = 150;

  UINewGame() = default;
  ~UINewGame();
  UINewGame(const UINewGame&) = delete;
  UINewGame& operator=(const UINewGame&) = delete;

  // The root at the window's centre on the menu scene and its layouts.
  void InitNewGame(UIMainMenu* menu);
  // Every frame: builds the pending character's editor every 150 ms.
  void UpdateUINewGame();
  // Empties and hides every new-game screen; the settings are kept.
  void ClearNewGame();

  // ---- The household ----
  // The household screen: the list of starting characters, the add button,
  // the selected character's editor and the start bar. Adds one random
  // character when the household is empty.
  void CreateHouseholdScreen();
  // A new random character for the chosen city: 18 years and 0..11 months,
  // preset 1, a starting-experience entry of 0 for every new-game education.
  void CreateRandomHouseholdCharacter(CharStack& character);
  // Adds a random character to the household (another 0..11 months) and selects it.
  void AddRandomCharacter();
  void SelectCharacter(int charID);
  void CreateHouseholdList();
  // Back sprites of the key's button white, the others grey.
  static void HighlightButton(int id, const std::map<int, std::shared_ptr<UIButton>>& buttons);
  void DeleteCharacter(int charID);
  void CreateStartBar();
  // The problems that keep the household from starting, as the start
  // button's red text; "" when it may start.
  std::string StartProblemsText();
  // The selected character's editor (id -1: empty).
  void CreateCharacterEditor(int charID);
  // The start button's click: the game starts when the last start bar found no problem.
  void OnClickStart();

  // ---- What the screens show ----
  engine::ui::Layout* GetRoot() const { return m_rootLayout; }
  int GetSelectedCharacterID() const { return m_selectedCharacterID; }
  int GetPendingEditCharacterID() const { return m_pendingEditCharacterID; }
  int GetNextCharacterID() const { return m_nextCharacterID; }
  const std::string& GetStartProblems() const { return m_startProblems; }
  const std::map<int, std::shared_ptr<UIButton>>& GetHouseholdButtons() const { return m_householdButtons; }
  std::shared_ptr<UIButton> GetAddButton() const { return m_addButton; }
  std::shared_ptr<UIButton> GetStartButton() const { return m_startButton; }
  std::shared_ptr<UIButton> GetPreviousButton() const { return m_previousButton; }
  std::shared_ptr<UIButton> GetDeleteButton() const { return m_deleteButton; }
  XMLSheets* GetNewGameSheets() const { return m_newGameSheets; }

 private:
  CustomData& Settings() const;
  std::map<int, CharStack>& Household() const;
  float Scale() const;
  // The data store of the chosen city, built when missing.
  void EnsureNewGameSheets();
  void CreateHouseholdButton(int charID, const CharStack& character, engine::Vec2& cursor);
  void CreateAddButton(const engine::Vec2& cursor);

  UIMainMenu* m_mainMenu = nullptr;
  engine::ui::Layout* m_rootLayout = nullptr;
  engine::ui::Layout* m_buttonBarLayout = nullptr;
  engine::ui::Layout* m_householdLayout = nullptr;
  engine::ui::Layout* m_editorLayout = nullptr;
  int m_nextCharacterID = 0;
  int m_pendingEditCharacterID = 0;
  int m_selectedCharacterID = 0;
  XMLSheets* m_newGameSheets = nullptr;  // owned
  std::map<int, std::shared_ptr<UIButton>> m_householdButtons;
  std::shared_ptr<UIButton> m_addButton;
  std::shared_ptr<UIButton> m_startButton;
  std::shared_ptr<UIButton> m_previousButton;
  std::shared_ptr<UIButton> m_deleteButton;
  std::string m_startProblems;  // as the start bar found them at its last build
};

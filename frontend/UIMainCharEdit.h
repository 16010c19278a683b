#pragma once
// The main menu's character editor: body parts, hair and skin colours and
// sex of one character record, as the tabs of the opening action's
// "editBody" list allow. Opened from the household screen (back returns to
// it) or by an action in a running game (resume returns to the game, which
// then draws the person anew).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frontend/UIMainParent.h"

namespace engine {
struct Vec2;
class Sprite;
}
class CharStack;
class XMLSheets;
struct UIButton;

class UIMainCharEdit : public UIMainParent {
 public:
  // The household screen's appearance button opens the editor with this action.
  static constexpr int kNewGameEditAction = 71331;
  // The edit types of a tab's tag ("editType").
  enum EditType : int { kEditBody = 1, kEditHairColour = 2, kEditSkinColour = 3, kEditSex = 4 };

  void CreateLayout() override;
  void ClearContent() override;
  void Refresh() override;
  // personID: the person in a running game whose figure follows the change (0 in a new game).
  void OpenCharEdit(CharStack* character, XMLSheets* sheets, int actionID, bool inGame, int personID = 0);
  void BuildEditor(int actionID);
  void OnClickEditTab(const std::string& key, int editType, int value);
  void ShowBodyTypes(int partID);
  void ShowColours(int partID, const std::string& kind);
  void ShowSexes();
  // The choices of the shown tab, by tag id (sexes: 1 and 2); a click on one acts as the player's.
  void ChooseBodyType(int partID, int tagID);
  void ChooseColour(int partID, int tagID, const std::string& kind);
  void ChooseSex(int xChromosomes);

  bool HasAppearanceChanged() const { return m_appearanceChanged; }
  // Read once by the one who follows the change (back, resume).
  bool TakeAppearanceChanged();
  int GetEditedPersonID() const { return m_personID; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetTabButtons() const { return m_tabButtons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetChoiceButtons() const { return m_choiceButtons; }
  const std::string& GetSelectedTab() const { return m_selectedTab; }
  std::shared_ptr<UIButton> GetCloseButton() const { return m_closeButton; }

 private:
  void OnClickClose();
  void ClearEditorLayouts();
  // The choices' rows start a gap under the tabs, however many rows the tabs take.
  void PlaceChoicesUnderTabs();
  // The back (or resume) button a gap under what the editor shows, in its middle.
  void PlaceCloseButton();
  std::shared_ptr<UIButton> CreateChoice(const std::string& back, const std::string& icon, const engine::Vec2& position,
                                         std::function<void()> action);

  XMLSheets* m_sheets = nullptr;
  CharStack* m_editedChar = nullptr;
  int m_personID = 0;
  bool m_inGame = false;
  bool m_appearanceChanged = false;
  engine::ui::Layout* m_tabsLayout = nullptr;
  engine::ui::Layout* m_previewLayout = nullptr;
  engine::ui::Layout* m_choicesLayout = nullptr;
  engine::ui::Layout* m_backdropLayout = nullptr;
  std::map<int, engine::Sprite*> m_partSprites;
  engine::Sprite* m_sexIcon = nullptr;
  std::string m_selectedTab;
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  std::map<int, std::shared_ptr<UIButton>> m_choiceButtons;
  std::shared_ptr<UIButton> m_closeButton;
};

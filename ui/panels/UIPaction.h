#pragma once
// The action panel of one household member, at the top left of the screen:
// the name with the four sheet buttons, the job row (travel mode, wages,
// work hours, usage bars), the items row, the queue, health and happiness,
// the needs bars and, below the backdrop, the quick sites and shortcuts.
//
// The dashboard keeps one panel a member and shows one at a time. Every
// builder and hook does nothing while the panel is hidden, and the shown
// numbers (wages, needs, points) ease towards the model every 96 ms.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "business/ShortcutStack.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Label;
class Node;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine
struct FirmStack;
struct PassionStack;
struct PlayerAction;
struct Site;
struct UIButton;

class UIPaction : public UIParent {
 public:
  static constexpr int kShownActions = 4;       // queued actions shown; a marker stands for the rest
  static constexpr float kCell = 65.0f;         // one button of the rows and the grid
  static constexpr float kHalfWidthCells = 2.9f;
  static constexpr int kShortcutsPerRow = 6;
  static constexpr int kNeedColumns = 2;
  static constexpr float kNeedColumnWidth = 195.0f;
  static constexpr float kNeedRowHeight = 32.5f;
  static constexpr float kStatusStep = 48.0f;
  static constexpr int kFlashEmpty = 1;  // a need ran out
  static constexpr int kFlashFull = 2;   // a need overflowed
  static constexpr int kArrowHealth = 1;
  static constexpr int kArrowHappiness = 2;
  static constexpr int kQuickSaleConfirmation = 77777;  // the input manager's key of a confirmed sale

  explicit UIPaction(int personID = 0) : m_personID(personID) {}

  // ---- Frame ----
  void CreateLayout() override;
  void Update() override;
  void DeleteUIParent() override;
  // Shows the panel for the person and builds every row; a warning and
  // nothing else for an id that names nobody.
  void OpenPaction(int personID);
  // Hides the panel and empties its rows.
  void ClearPaction();
  // The name with the age and the sheet buttons, then the job row.
  void CreateSheetButtons();
  const std::shared_ptr<Person>& GetPerson() const { return m_person; }

  // ---- Job row ----
  void CreateJobRow();
  void UpdateTravelIcon();
  // One easing step of the wages label towards the accrued wages.
  void UpdateWagesLabel();
  void UpdateWorkHoursLabel();
  void RefreshMeasureBars();
  // The next travel mode (road, rail, walk, road ...); a front travel action is dropped.
  void CycleTravelMode();
  std::string GetTravelTip() const;
  std::string GetJobTip() const;

  // ---- Queue ----
  void CreateActionList();
  void UpdateActionTimers();
  void PositionActionButtons();
  // The target of an icon flying to the queue, in world space.
  engine::Vec2 GetNextActionSlotPos() const;
  // The queue row (the flying icons aim at it); null before the layout.
  engine::Node* GetQueueNode() const;
  // A left click moves the camera to the action's site or the person.
  void FocusAction(int siteID);
  // A right click: the action leaves the queue unless its data forbid it.
  // False when nothing was removed.
  bool CancelAction(int actionID, bool noCancel);
  std::string GetActionTip(int siteID, int actionRecordID, bool noCancel) const;
  void ToggleAutoActions();

  // ---- Sheet buttons ----
  void ToggleRelations();
  void ToggleCharacterSheet();
  void ToggleHoursStatement();
  void ToggleExperience();

  // ---- Shortcut area ----
  void CreateQuickSites();
  void CreateShortcutButton(const ShortcutStack& shortcut, engine::Vec2* cursor);
  // Queues the purchase the shortcut remembers; the first problem of the
  // purchase goes to the top bar instead. True when queued.
  bool UseShortcut(const ShortcutStack& shortcut, engine::Node* from);
  void RemoveShortcut(int shortcutID);
  std::string GetShortcutTip(const ShortcutStack& shortcut) const;
  engine::Vec2 GetQuickBuyPixPos(int shortcutID) const;
  // Six buttons a row, rows downwards.
  static void AdvanceShortcutCursor(engine::Vec2& cursor, float uiScale);
  // A grid of so many columns of whole-pixel cells, rows downwards.
  static void AdvanceGrid(engine::Vec2& cursor, float cellWidth, int columns, float rowHeight, float uiScale);

  // ---- Quick sites ----
  void CreateQuickSiteButton(int siteID, engine::Vec2* cursor, bool removable, const std::string& smallIcon,
                             const std::string& tab);
  void OpenQuickSite(int siteID, const std::string& tab);
  // Pins the site for the person unless it is pinned already; true when added.
  bool AddQuickSite(int siteID);
  void RemoveQuickSite(int siteID);
  std::string GetQuickSiteTip(const Site& site, bool removable) const;
  engine::Vec2 GetQuickSitePixPos(int siteID) const;

  // ---- Firm and passion shortcuts, items ----
  void CreateFirmShortcut(const FirmStack& firm, engine::Vec2* cursor);
  void CreatePassionShortcut(const PassionStack& passion, engine::Vec2* cursor);
  void ToggleFirm(int firmID);
  void TogglePassion(int passionID);
  engine::Vec2 GetPassionPixPos(int passionID) const;
  void CreateItemRow();
  void OpenTransfer();
  // A right click on an item: priced now; sold at once within 30 s of a
  // confirmed sale, else asked.
  void SellItem(int assetID);
  // The button of one of the person's items in the items row; null when none.
  std::shared_ptr<UIButton> GetItemButton(int assetID) const;
  // Items beyond six squeeze into the width of six.
  static float ItemStep(int count, float uiScale);
  // The height of the item transfer tab's centre over the items row's, in the
  // gap between the job row and the items.
  static float TransferTabY();

  // ---- Needs, health and happiness ----
  void CreateNeedBars();
  void CreateNeedBar(int needID, engine::Vec2* cursor, const std::string& fillSprite);
  void UpdateNeedBar(int needID, float maximum);
  void StoreNeedValues();
  void UpdatePointLabels();
  void AnimateNeedValues();
  void FlashNeedBar(int needID, int kind);
  void ShowNeedChangeArrow(float amount, int kind);
  std::string GetNeedTip(int needID) const;
  void CreateHealthHappiness();
  // Two columns, rows downwards.
  static void AdvanceNeedCursor(engine::Vec2& cursor, float uiScale);
  // One step of every eased number: 40 % of the gap, truncated, and the whole
  // rest once that is at most 1.
  static long long EaseStep(long long shown, long long target);

  int m_personID = 0;  // whose panel this is
  int m_needsRefreshPending = 0;
  std::map<int, float> m_storedNeedValues;
  std::map<int, float> m_needValues;
  long long m_wagesTarget = 0;
  long long m_wagesShown = -1;

  // ---- Read by tests and the dashboard ----
  engine::ui::Layout* GetHeaderLayout() const { return m_headerLayout; }
  engine::ui::Layout* GetJobLayout() const { return m_jobLayout; }
  engine::ui::Layout* GetActionLayout() const { return m_actionLayout; }
  engine::ui::Layout* GetNeedsLayout() const { return m_needsLayout; }
  engine::ui::Layout* GetHealthLayout() const { return m_healthLayout; }
  engine::ui::Layout* GetShortcutLayout() const { return m_shortcutLayout; }
  engine::ui::Layout* GetItemLayout() const { return m_itemLayout; }
  const std::map<int, std::shared_ptr<UIButton>>& GetActionButtons() const { return m_actionButtons; }
  // The pale plate under a queued action's time left (a child of the button's back).
  static constexpr const char* kTimerPlateName = "timerPlate";
  const std::shared_ptr<UIButton>& GetManyActionsButton() const { return m_manyActionsButton; }
  const std::shared_ptr<UIButton>& GetAutoActionsButton() const { return m_autoActionsButton; }
  const std::shared_ptr<UIButton>& GetStatusSheetButton() const { return m_statusSheetButton; }
  const std::shared_ptr<UIButton>& GetTravelButton() const { return m_travelButton; }
  const std::map<int, engine::Sprite*>& GetNeedBars() const { return m_needBars; }
  const std::map<int, engine::Sprite*>& GetNeedGlows() const { return m_needGlows; }
  const std::map<int, engine::Label*>& GetNeedLabels() const { return m_needLabels; }
  const std::map<int, std::vector<engine::Sprite*>>& GetStatusIcons() const { return m_statusIcons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetQuickSiteButtons() const { return m_quickSiteButtons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetQuickBuyButtons() const { return m_quickBuyButtons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetPassionButtons() const { return m_passionButtons; }
  const std::map<int, std::shared_ptr<UIButton>>& GetItemButtons() const { return m_itemButtons; }
  std::vector<std::shared_ptr<UIButton>> GetSheetButtons() const { return m_sheetButtons; }
  engine::Label* GetWagesLabel() const { return m_wagesLabel; }
  engine::Label* GetWorkHoursLabel() const { return m_workHoursLabel; }
  engine::Label* GetHealthLabel() const { return m_healthLabel; }
  engine::Label* GetHappinessLabel() const { return m_happinessLabel; }
  engine::Label* GetNameLabel() const { return m_nameLabel; }
  engine::Sprite* GetTravelIcon() const { return m_travelIcon; }
  engine::Size GetBaseBackSize() const { return m_backSize; }
  // The name's share of its label scale: 1, or less for a name and age wider
  // than the room before the sheet buttons (240 units at half size).
  static float NameFit(float labelWidth);

 private:
  void AddTimerPlate(UIButton& button);
  void FitTimerPlate(UIButton& button);
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  void ShowTip(const std::string& text) const;
  bool IsShown() const { return IsUIParentVisible() && m_person != nullptr; }
  engine::ui::Layout* AddRowLayout(const engine::Vec2& position);
  void SizeBackdropForNeeds();
  // Widens the frame to the right until it holds the sheet buttons.
  void HoldSheetButtonsInFrame();
  std::shared_ptr<UIButton> AddSheetButton(engine::Vec2& cursor, const std::string& icon, const std::string& tipKey,
                                           const std::string& keyBinding, void (UIPaction::*toggle)());
  void AddActionButton(const PlayerAction& action);
  void CreateStatusIcons();
  void PlaceStatusIcons();
  void AttachQuickSiteHandlers(const std::shared_ptr<UIButton>& button, int siteID, const std::string& tab,
                               bool removable);
  void AttachShortcutHandlers(const std::shared_ptr<UIButton>& button, const ShortcutStack& shortcut);
  void AddItemButton(int key, int count, engine::Vec2& position);
  // The status lines, the decay and the consequences of a need.
  std::string NeedStatusLines(int needID) const;
  std::string NeedConsequenceLines(int needID) const;
  // A badge in the middle of a button's back: moved by (16, 16), half size.
  void AddBadge(const std::shared_ptr<UIButton>& button, const std::string& image, const engine::Vec2& offset) const;
  float NeedMaximum(int needID) const;

  std::shared_ptr<Person> m_person;
  engine::Size m_backSize;
  float m_headerGrowth = 0.0f;  // what the frame grew by to hold the sheet buttons (its own units)
  float m_halfWidth = kHalfWidthCells;
  std::shared_ptr<UIButton> m_statusSheetButton;
  std::vector<std::shared_ptr<UIButton>> m_sheetButtons;
  engine::ui::Layout* m_headerLayout = nullptr;
  engine::Label* m_nameLabel = nullptr;
  std::shared_ptr<UIButton> m_travelButton;
  engine::Sprite* m_travelIcon = nullptr;
  engine::ui::Layout* m_jobLayout = nullptr;
  engine::ui::Layout* m_measureLayout = nullptr;
  engine::Label* m_wagesLabel = nullptr;
  engine::Label* m_workHoursLabel = nullptr;
  engine::ui::Layout* m_actionLayout = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_actionButtons;
  std::shared_ptr<UIButton> m_manyActionsButton;
  std::shared_ptr<UIButton> m_autoActionsButton;
  std::map<int, engine::Sprite*> m_needBars;
  std::map<int, engine::Sprite*> m_needGlows;
  std::map<int, engine::Label*> m_needLabels;
  engine::Label* m_healthLabel = nullptr;
  engine::Label* m_happinessLabel = nullptr;
  engine::ui::Layout* m_needsLayout = nullptr;
  engine::ui::Layout* m_healthLayout = nullptr;
  std::map<int, std::vector<engine::Sprite*>> m_statusIcons;
  engine::ui::Layout* m_shortcutLayout = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_quickSiteButtons;
  std::map<int, std::shared_ptr<UIButton>> m_quickBuyButtons;
  std::map<int, std::shared_ptr<UIButton>> m_passionButtons;
  engine::ui::Layout* m_itemLayout = nullptr;
  std::map<int, std::shared_ptr<UIButton>> m_itemButtons;
};

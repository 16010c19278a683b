#pragma once
// The developer window of a running game, opened and closed by the top bar's
// map-editor button in developer mode. A strip of three tabs, each building
// its own tools in the window:
// - "TabMapChange": the city's four per-tile layers (roads, transit, density,
//   water): built from the city picture, painted by hand in an edit mode (the
//   map's input paints with the window's brush), the roads and transit
//   networks checked for orphaned tiles, and each layer saved as a city file.
//   An overlay of small pictures on the map shows the layer being edited.
// - "TabFileEdit": the popups that clean name lists and print random names.
// - "TabDebug": levers on the running game: money, the clock, the developer
//   switches, the interface, brands, the selected person and sites.
// Every button acts on the frame's left click over it (UIFactory::IsLeftClick):
// a release while another widget holds the click latch, or of another mouse
// button, does nothing, and one release runs at most one action. Its texts
// are the developer's own ("dev..." keys of modsLanguages/en/devTools.xml).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"
#include "scene/MapEditBrush.h"

namespace engine {
class EventListenerMouse;
class EventMouse;
class Node;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class MapClass;
class Person;

class UIMapEditor : public UIParent, public MapEditBrush {
 public:
  static constexpr int kNamesPrinted = 200;
  static constexpr int kNameColumns = 10;
  // "Free Money" without an amount: $100k in cents.
  static constexpr long long kFreeMoneyCents = 10000000;
  // "5h left": the hour of the month that leaves five of its 728.
  static constexpr int kFiveHoursLeftHour = 723;
  // The source the brand changes are booked under (that of the monthly decay).
  static constexpr int kBrandSource = 4091;

  UIMapEditor() = default;
  ~UIMapEditor() override;

  // ---- The window ----
  // The hidden root on the layer, its draggable background (clicks on it do
  // not reach the map) and the four sub-layouts.
  void CreateLayout() override;
  // Resets, shows the window and builds the tab strip (no tab yet).
  void OpenTools();
  // Leaves every tool state (no edit mode, paint value 0, brush 0) and empties
  // the window, its printed names and the map's overlay.
  void ResetTools();
  // Empties the tool and value layouts and the overlay and leaves the edit
  // mode (the paint value stays). Every tab builds on an empty window.
  void ClearToolContent();
  // Removes every overlay picture from the map.
  void ClearEditorOverlay();

  // ---- "TabFileEdit" ----
  void OpenFileEditTab();
  // Prints 200 names drawn from the people's name list of that name (without
  // ".txt"), ten a row, each with the list's line number in its tooltip.
  void PrintRandomNames(const std::string& list);
  void ShowNameLineTooltip(engine::EventMouse* event, engine::Node* label, const std::string& list, int line);

  // ---- "TabMapChange" ----
  void OpenMapChangeTab();
  // Enters the mode (its value buttons beside its set button, its layer on
  // the overlay), or leaves it when it is the active one.
  void ToggleEditMode(int mode);
  void ToggleRoadEditMode() { ToggleEditMode(kEditRoads); }
  void ToggleTransitEditMode() { ToggleEditMode(kEditTransit); }
  void ToggleDensityEditMode() { ToggleEditMode(kEditDensity); }
  void ToggleWaterEditMode() { ToggleEditMode(kEditWater); }
  // A value button at the cursor in the value layout; its click sets the
  // paint value. The cursor moves right.
  std::shared_ptr<UIButton> CreateValueButton(const std::string& label, int value, engine::Vec2& cursor);
  // Marks -2 on the network tiles (value above 0) of the mode's layer that a
  // search from a random network tile does not reach, and notes how many
  // tiles were newly marked. Returns that number.
  int CheckOrphans(int mode, const std::string& costType);
  // Every -2 of the mode's layer becomes -1; notes and returns how many.
  int FillOrphans(int mode);
  // The overlay of the layer: every tile's picture of its value (0 where the
  // layer has no value).
  void ShowEditLayer(const MapClass& layer, int mode);
  // The city-file popup for the mode's layer.
  void OpenSaveLayerPopup(int mode);

  // ---- Map from a picture ----
  void AutoRoadsFromImage();
  void AutoTransitFromImage();
  void AutoDensity();

  // ---- "TabDebug" ----
  void OpenDebugTab();
  void OnClickFreeMoney();
  void OnClickNoMoney();
  // The month end, a jump of one month and the new month, that many times.
  void FastForwardMonths(int months);
  void OnClickFiveHoursLeft();
  void OnClickGodMode();
  void OnClickFasterXP();
  void OnClickNoPause();
  void OnClickDisableTooltip();
  // The "Hide UI" button's release: its own click hides the in-game layer;
  // any other release shows it again.
  void OnReleaseHideUI(engine::EventMouse* event, engine::Node* button);
  void OnClickBrand100();
  void OnClickMoreHealth();
  void OnClickMoreHappiness();
  void OnClickGainStatus();
  void OnClickGainXP();
  void OnClickChangePreference();
  void OnClickSpawnBaby();
  void OnClickDieNow();
  void OnClickSpawnSite();
  void OnClickDeleteSite();
  void OnClickChangeRelation();
  void OnClickCareer();
  // The text of the "Career" popup for the job: its career path and
  // experience; "" when the id is no job.
  std::string CareerText(int jobID, bool withExperience) const;

  // ---- What the window shows ----
  const std::string& GetCurrentTab() const { return m_currentTab; }
  const std::map<std::string, std::shared_ptr<UIButton>>& GetTabButtons() const { return m_tabButtons; }
  engine::ui::Layout* GetTabLayout() const { return m_tabLayout; }
  engine::ui::Layout* GetToolLayout() const { return m_toolLayout; }
  engine::ui::Layout* GetValueLayout() const { return m_valueLayout; }
  engine::ui::Layout* GetNamesLayout() const { return m_namesLayout; }
  engine::ui::TextField* GetIdField() const { return m_idField; }
  engine::ui::TextField* GetAmountField() const { return m_amountField; }

 private:
  // The click rule: the action runs on the frame's left click over the button.
  engine::EventListenerMouse* OnClick(const std::shared_ptr<UIButton>& button, std::function<void()> action);
  // A tool button of the current tab at the cursor, which moves below it,
  // with its hover tooltip unless tipKey is "".
  std::shared_ptr<UIButton> AddToolButton(engine::Vec2& cursor, const std::string& textKey,
                                          std::function<void()> action, const std::string& tipKey = "");
  void AddTabButton(engine::Vec2& cursor, const std::string& icon, const std::string& tipKey, const std::string& tab,
                    std::function<void()> build);
  void OpenTabContent(const std::string& tab);
  // The window grows to hold the tools of its tab (never shorter than its
  // first size): the last button of a long column stays inside it.
  void FitBackdropToTools();
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  void PushNote(const std::string& text) const;
  float Scale() const;
  int MapWidth() const;
  int MapHeight() const;
  // The mode's layer, brought to the map's size; null outside a game.
  MapClass* EditLayer(int mode) const;
  // The selected person of the household; null when none.
  std::shared_ptr<Person> SelectedPerson() const;
  // The id and amount fields read as whole numbers (0 for a text that is not one).
  int IdField(const std::string& label) const;
  int AmountField(const std::string& label) const;
  bool AmountFieldEmpty() const;
  void ShowUILayer(bool visible) const;

  engine::ui::Layout* m_tabLayout = nullptr;
  std::string m_currentTab;  // the tab last built; "" after ResetTools
  std::map<std::string, std::shared_ptr<UIButton>> m_tabButtons;
  engine::ui::Layout* m_toolLayout = nullptr;
  engine::ui::Layout* m_valueLayout = nullptr;
  std::string m_namesPreset;  // the text the people-name cleaning popup starts with
  engine::ui::Layout* m_namesLayout = nullptr;
  std::map<int, engine::Vec2> m_setButtonPositions;  // by edit mode: where its value buttons start
  engine::ui::TextField* m_idField = nullptr;
  engine::ui::TextField* m_amountField = nullptr;
};

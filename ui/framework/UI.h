#pragma once
// The in-game layer: every panel and the popup pool.
//
// TODO(ui/framework): the panels of every subsystem, their layouts, charts and
// the popup builders complete the layer; the top bar, dashboard, summary,
// statement and tutorial panels and the popup pool exist so far.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actions/PlayerAction.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

class UIParent;
class UIPopup;
class UITopDash;
class UIDash;
class UISummary;
class UIStatement;
class UITutorial;
class UIDebug;
class UIAutoPlay;
class UITransfer;
class UIFirm;
struct AssetStack;
class UIPassion;
class UITooltip;
class UIRelations;
class UICharacter;
class UISearch;
class UIAssets;
class UIStocks;
class UIRich;
class UIALayout;

class UI : public engine::Layer {
 public:
  // Builds every panel.
  UI();
  ~UI() override;

  // Keeps the bundle and hands it to every panel and popup.
  void SetInfoGen(InfoGen infoGen);
  // Adds the layer to the scene and builds every panel's layout.
  void CreatePanels();
  // Hides and clears every panel.
  void CloseAllWindows();
  // True while any panel window is open.
  bool IsAnyWindowOpen() const;
  // True while a modal panel or a modal popup is open (no tick runs then).
  bool IsModalWindowOpen() const;
  // TODO(ui/framework): the layer's per-frame step; nothing yet.
  void UpdateTimers() {}
  // TODO(ui/framework): a short shake of every visible modal popup.
  void ShakeModalPopups() {}
  // TODO(ui/framework): refreshes the action and automatic-play panels of the selected person.
  void RefreshPersonPanels(int /*personID*/) {}
  // After the selected person changed: greys the other persons' icons and
  // refreshes every open panel for the new selection.
  // TODO(ui/framework): the icons and the panels' refresh; counted so far.
  void RefreshForSelectedPerson() { ++m_selectionRefreshes; }
  // Fades every window out (true) or back in (false) so the map can be seen.
  // TODO(ui/framework): the fade of the panels, charts and popups; the state is kept so far.
  void FadeAllWindows(bool fade) { m_windowsFaded = fade; }
  // The hours statement of a person: open, close (and delete), open or not.
  // TODO(ui/framework): the statement windows themselves.
  void OpenTimeChart(int personID) { m_hoursStatements.insert(personID); }
  void DeleteHoursStatement(int personID) { m_hoursStatements.erase(personID); }
  bool HasHoursStatement(int personID) const { return m_hoursStatements.count(personID) != 0; }
  // The experience statement of a person; at most one is open.
  void OpenExperienceChart(int personID) { m_experienceChartPerson = personID; }
  void CloseExperienceChart() { m_experienceChartPerson = 0; }
  // The household's financial statement.
  void OpenHouseholdStatement();
  // True when a visible interface element lies under the point (window pixels).
  // TODO(ui/framework): the panels' hit test; no panel has an area yet.
  bool IsPointOverInterface(const engine::Vec2& /*point*/) const { return false; }
  // Shows an alert popup the first time its key is seen.
  // TODO(ui/framework): the alert popup; the keys are recorded.
  void ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& third);
  // Sets and blinks an item button's life bar.
  // TODO(ui/framework): the bar; the last condition is kept so far.
  void UpdateItemLifeBar(int /*assetID*/, float condition) { m_lastLifeBar = condition; }
  // Marks the item's button with the broken icon when its condition is 0 or below.
  // TODO(ui/framework): the icon on the button; nothing is drawn yet.
  void AddBrokenIcon(const AssetStack& /*asset*/, int /*assetID*/) {}
  // Notes a person whose panels are to be refreshed, once.
  void QueuePersonRefresh(int personID);
  // A person's action has left the queue: the panels tied to its site, firm,
  // property and stock are refreshed.
  // TODO(ui/framework): the refresh of the action, hiring, moving, assets,
  // search, stocks and firm panels; the action is kept so far.
  void FocusPersonAction(int personID, PlayerAction action) {
    m_lastFinishedActionPerson = personID;
    m_lastFinishedAction = std::move(action);
  }
  // The first hidden popup of the pool, else a new one.
  UIPopup* GetFreePopup();

  // The panels in update order, and the popup pool by popup id.
  const std::vector<UIParent*>& GetPanels() const { return m_panels; }
  const std::map<int, std::unique_ptr<UIPopup>>& GetPopups() const { return m_popups; }

  UITopDash* m_topDash = nullptr;
  UIDash* m_dash = nullptr;
  UISummary* m_summary = nullptr;
  UIStatement* m_statement = nullptr;
  UITutorial* m_tutorial = nullptr;
  UIDebug* m_debug = nullptr;         // the developer panel with the frame profiler
  UIAutoPlay* m_autoPlay = nullptr;
  UITransfer* m_transfer = nullptr;
  UIFirm* m_firm = nullptr;
  // TODO(ui/framework): drained by the panels' update; persons whose panels are to be refreshed.
  std::vector<int> m_personsToRefresh;
  float m_lastLifeBar = 1.0f;
  UIPassion* m_passion = nullptr;
  UITooltip* m_tooltip = nullptr;
  UIRelations* m_relations = nullptr;
  UICharacter* m_character = nullptr;
  UISearch* m_search = nullptr;
  UIAssets* m_assets = nullptr;
  UIStocks* m_stocks = nullptr;
  UIRich* m_rich = nullptr;
  UIALayout* m_aLayout = nullptr;
  std::vector<int> m_gameSpeeds = {0, 2, 6, 24, 72};  // the top bar's speeds, ascending
  std::set<int> m_hoursStatements;                    // persons whose hours statement is open
  int m_experienceChartPerson = 0;                    // 0: no experience statement open
  bool m_windowsFaded = false;
  int m_selectionRefreshes = 0;
  // The map editor's terrain tool (0 none), brush radius and brush value.
  int m_editorTool = 0;
  int m_editorBrushRadius = 0;
  int m_editorBrushValue = 0;
  int m_panelOrder = 0;               // restarts at 0 at each month end
  bool m_closeStatementPending = false;
  std::set<std::string> m_alertsShown;  // keys of the alerts shown once
  int m_lastFinishedActionPerson = 0;
  PlayerAction m_lastFinishedAction;

 private:
  InfoGen m_infoGen;
  std::vector<std::unique_ptr<UIParent>> m_ownedPanels;
  std::vector<UIParent*> m_panels;
  std::map<int, std::unique_ptr<UIPopup>> m_popups;
};

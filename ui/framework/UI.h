#pragma once
// The in-game layer: owns every panel of a game and registers them in a fixed
// order (hand-over of the bundle, layouts, the 96 ms update, fading), hands
// out the z order that brings an opened panel to the front, knows which
// windows are open or modal (the clock waits under a modal one), closes or
// fades them all, hands a chosen action to the panels and refreshes them when
// the selected person changes. It also owns the windows made on demand: the
// popup pool, the statement windows and the charts, and the game's view
// (UIGameView) through which the rules reach all of these.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/PlayerAction.h"
#include "finance/IncomeSt.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class EventListenerMouse;
class Node;
}  // namespace engine

class CharStack;
class UIALayout;
class UIAssets;
class UIAutoPlay;
class UIBirthday;
class UICharacter;
class UIChart;
class UICustomRelation;
class UICustomWeight;
class UIDash;
class UIDebug;
class UIFirm;
class UIFirmJob;
class UIFirmType;
class UIGameView;
class UIGoalSelect;
class UIHiring;
class UILoan;
class UIMapEditor;
class UIMoving;
class UIParent;
class UIPassion;
class UIPlanner;
class UIPopup;
class PopupRowBuilder;
class UIQual;
class UIRelations;
class UIRich;
class UISearch;
class UIServices;
class UIShopping;
class UIStatement;
class UIStocks;
class UISummary;
class UITax;
class UITooltip;
class UITopDash;
class UITransfer;
class UITutorial;
struct AssetStack;
struct Site;
struct MapEditBrush;
struct UIButton;

// Whose firm-side statement window it is: a firm's income or a staff
// member's experience. Firm ids and staff character ids may be equal.
enum class StatementOwner { Firm = 1, Staff = 2 };

class UI : public engine::Layer {
 public:
  static constexpr int kPanelCount = 33;
  // Panel orders stay below the layer's screen pointers (4000) and cursor (4999).
  static constexpr int kPanelOrderLimit = 3999;
  static constexpr int kStatementMoney = 1;
  static constexpr int kStatementHours = 2;
  static constexpr int kStatementExperience = 3;
  static constexpr int kChartNumbers = 0;
  static constexpr int kChartMoney = 1;
  static constexpr int kChartSharePrices = 4;
  // Every kind of statement and of chart the game opens: a window asked for
  // a kind not listed here opens nothing.
  static constexpr std::array<int, 3> kStatementKinds{kStatementMoney, kStatementHours, kStatementExperience};
  static constexpr std::array<int, 3> kChartKinds{kChartNumbers, kChartMoney, kChartSharePrices};
  static constexpr bool IsStatementKind(int kind) {
    return std::find(kStatementKinds.begin(), kStatementKinds.end(), kind) != kStatementKinds.end();
  }
  static constexpr bool IsChartKind(int kind) {
    return std::find(kChartKinds.begin(), kChartKinds.end(), kind) != kChartKinds.end();
  }

  // Builds every panel (not yet its layout).
  UI();
  ~UI() override;

  // ---- Set-up and the frame ----
  // Keeps the bundle, registers the 33 panels and hands each the bundle.
  void SetInfoGen(InfoGen infoGen);
  // Joins the game scene and builds every panel's layout, the household
  // statement and the all-shares chart.
  void CreatePanels();
  // Every frame: the pending action's hand-over, the notes ticker, the birthday
  // check, and every shown window's frame fitted to what it holds.
  void UpdateTimers();
  // Every 96 ms: the panels' and popups' updates and the household statement's
  // close; the frames of what they rebuilt are fitted at once.
  void UpdatePanels();
  // Each shown window's frame holds its content and stays on screen (UIParent::FitFrame).
  void FitWindowFrames();

  // ---- Windows ----
  // The next z order of a panel that comes to the front; it never wraps
  // below a panel opened earlier (the orders of the open windows are packed
  // together when the counter reaches the limit).
  int NextPanelOrder();
  // The order in which windows came forward: opened, or pressed by the
  // player. The game's own raising of a window (a question kept in front)
  // is no coming forward.
  std::uint64_t NextForwardOrder() { return ++m_forwardOrder; }
  // A window that waits for the player's answer, the clock held for it: a
  // modal popup, a birthday's choices, a loan's, the home services' and a
  // transfer's windows.
  bool IsQuestion(const UIParent& window) const;
  // A lesson of the tutorial or a quest, showing.
  static bool IsLesson(const UIParent& window);
  // The window came forward: the questions and lessons showing stay in
  // front of it, in their order, as the player must still answer or read
  // them. Popups stand apart from one another and are left as they are.
  void KeepQuestionsInFront(const UIParent& forward);
  // Renumbers the open windows that stand in front (z order 1 and above)
  // from 1, keeping their order, and restarts the counter behind them.
  void CompactPanelOrders();
  bool IsAnyWindowOpen() const;
  // A modal panel or a visible modal popup: no game tick runs.
  bool IsModalWindowOpen() const;
  // Closes every window but `keptOpen` (none when null).
  void CloseAllWindows(const UIParent* keptOpen = nullptr);
  // Fades every window out (true) or back in, so the map can be seen.
  // A window under readAt (the pointer over the row being read) is not faded.
  void FadeAllWindows(bool fadeOut, const engine::Vec2* readAt = nullptr);
  // True when a visible window, or a member's quick sites and shortcuts
  // below its panel, lie under the point (window pixels): the map then
  // leaves the mouse alone.
  bool IsPointOverInterface(const engine::Vec2& point) const;

  // ---- Actions and the selected person ----
  // The panels learn of the action at the next frame.
  void SetPendingAction(const PlayerAction& action);
  // The person and site the player last acted for: a pending action's
  // hand-over and a move-in click record them.
  void RecordLastActed(int personID, int siteID) {
    m_lastActedPersonID = personID;
    m_lastActedSiteID = siteID;
  }
  int GetLastActedPersonID() const { return m_lastActedPersonID; }
  int GetLastActedSiteID() const { return m_lastActedSiteID; }
  // A person's front action changed, or the player clicked a queued action.
  void FocusPersonAction(int personID, const PlayerAction& action);
  // A person's hourly update: the panels that show that person.
  void RefreshPersonPanels(int personID);
  // The selected person changed: the dashboard and every open panel follow.
  void RefreshForSelectedPerson();
  // Notes a person whose panels are to be refreshed, once.
  void QueuePersonRefresh(int personID);
  // The tooltip of a site on the map: its own text, then the selected
  // person's work and courses there and the firms that stand there.
  std::string GetSiteHoverTip(const Site& site, const std::string& siteText) const;

  // ---- Popups and alerts ----
  // The first hidden popup of the pool, else a new one.
  UIPopup* GetFreePopup();
  void CloseQuestPopups(int questID);
  // Every visible modal popup shakes (the player tried to run the clock).
  void ShakeModalPopups();
  // The popups that show come in front of every window, in the order they
  // stood among themselves.
  void BringPopupsToFront();
  // A modal alert the first time its key is seen in this game.
  void ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& image);

  // ---- The month's turn ----
  // What the month's turn opens comes with its summary, not under or over
  // it: a question waits until the summary is closed, a lesson until it
  // shows (and then stands beside it), the tax sheet opens once the summary
  // is closed. A turn without a summary (a month run at once) holds nothing
  // back past the next update of the windows.
  void MonthTurnBegins() { m_monthTurnOpen = true; }
  void MonthTurnEnds() { m_monthTurnOpen = false; }
  bool IsMonthTurnOpen() const { return m_monthTurnOpen; }
  void MonthSummaryDue() { m_monthSummaryDue = true; }
  void MonthSummaryShown() { m_monthSummaryDue = false; }
  // The turn under way or its summary still to show.
  bool IsMonthSummaryComing() const { return m_monthTurnOpen || m_monthSummaryDue; }
  // The summary coming or on the screen.
  bool IsMonthSummaryUp() const;
  // The tax sheet at tax time: at once, or once the month's summary is closed.
  void OpenTaxSheetAtTaxTime();

  // ---- Statement windows ----
  // 0 the household's money, 1 its tax book.
  void OpenHouseholdStatement(int type = 0);
  void CloseHouseholdStatement();
  void OpenTimeChart(int personID);
  void OpenExperienceChart(int personID);
  void DeleteHoursStatement(int personID);
  void DeleteExperienceStatement(int personID);
  bool HasHoursStatement(int personID) const { return m_hoursStatements.count(personID) != 0; }
  bool HasExperienceStatement(int personID) const;
  void OpenFirmIncomeStatement(int firmID);
  void OpenStaffExperienceChart(const CharStack& staff, const IncomeSt& book);
  void CreateFirmStatement(StatementOwner owner, int id, const IncomeSt& book, int kind, const std::string& title);
  void DeleteFirmStatement(StatementOwner owner, int id);
  void OpenTaxStatement();

  // ---- Charts ----
  void OpenHistoryChart(int companyID);
  void OpenAllSharePricesChart();

  // ---- Item buttons and the city explorer button ----
  // A button of an owned item with its condition bar, broken look and tooltip.
  std::pair<std::shared_ptr<UIButton>, engine::EventListenerMouse*> CreateItemButton(
      engine::Node* parent, const engine::Vec2& cursor, bool withUsers, const AssetStack& item,
      const engine::Vec2& offset, const std::string& extraTip);
  // The item button's tip: its users only when asked (the panels show an item's own tip), then the extra text.
  std::string ItemButtonTip(const AssetStack& item, bool withUsers, const std::string& extraTip) const;
  void UpdateItemLifeBar(const AssetStack& item, bool blink, const std::shared_ptr<UIButton>& button);
  void AddBrokenIcon(const AssetStack& item, const std::shared_ptr<UIButton>& button);
  // Opens the career planner on the tab; hidden until its panel shows it.
  std::shared_ptr<UIButton> CreateCityExplorerButton(engine::Node* parent, const engine::Vec2& position,
                                                     const std::string& plannerTab);

  // ---- Access ----
  // What the rules see of the layer (the bundle's View()).
  GameView* GetGameView() const;
  const std::vector<UIParent*>& GetPanels() const { return m_panels; }
  // Every window that can stand in front of others: the panels, the popups,
  // the statements, the charts and the action panels.
  std::vector<UIParent*> AllWindows() const;
  const std::map<int, std::unique_ptr<UIPopup>>& GetPopups() const { return m_popups; }
  // The builder of the popups' choice rows.
  const PopupRowBuilder* GetPopupRowBuilder() const { return m_popupRowBuilder.get(); }
  UIStatement* GetHouseholdStatement() const { return m_householdStatement.get(); }
  UIStatement* GetHoursStatement(int personID) const;
  UIStatement* GetExperienceStatement(int personID) const;
  UIStatement* GetFirmStatement(StatementOwner owner, int id) const;
  std::size_t GetFirmStatementCount() const { return m_firmStatements.size(); }
  UIChart* GetHistoryChart(int companyID) const;
  UIChart* GetAllSharesChart() const { return m_allSharesChart.get(); }
  int GetPanelOrder() const { return m_panelOrder; }
  const PlayerAction& GetPendingAction() const { return m_pendingAction; }
  bool HasPendingAction() const { return m_pendingActionFlag != 0; }
  const InfoGen& GetInfoGen() const { return m_infoGen; }
  bool IsTaxSheetWaiting() const { return m_taxSheetWaits; }
  // The map editor's brush, which the map's input paints with; null before
  // the panels exist.
  const MapEditBrush* GetMapEditBrush() const;

  // The panels, in member order (the layer owns them).
  UIDash* m_dash = nullptr;
  UITopDash* m_topDash = nullptr;
  UITooltip* m_tooltip = nullptr;
  UIDebug* m_debug = nullptr;  // the developer panel with the frame profiler
  UIMapEditor* m_mapEditor = nullptr;
  UISummary* m_summary = nullptr;
  UISearch* m_search = nullptr;
  UIALayout* m_aLayout = nullptr;
  UILoan* m_loan = nullptr;
  UIAssets* m_assets = nullptr;
  UIFirm* m_firm = nullptr;
  UIAutoPlay* m_autoPlay = nullptr;
  UIShopping* m_shopping = nullptr;
  UIHiring* m_hiring = nullptr;
  UIMoving* m_moving = nullptr;
  UIBirthday* m_birthday = nullptr;
  UIChart* m_chart = nullptr;
  UIStocks* m_stocks = nullptr;
  UICharacter* m_character = nullptr;
  UIFirmJob* m_firmJob = nullptr;
  UITax* m_tax = nullptr;
  UIRelations* m_relations = nullptr;
  UITutorial* m_tutorial = nullptr;
  UIRich* m_rich = nullptr;
  UIFirmType* m_firmType = nullptr;
  UIPlanner* m_planner = nullptr;
  UIServices* m_services = nullptr;
  UIQual* m_qual = nullptr;
  UICustomWeight* m_customWeight = nullptr;
  UICustomRelation* m_customRelation = nullptr;
  UITransfer* m_transfer = nullptr;
  UIPassion* m_passion = nullptr;
  UIGoalSelect* m_goalSelect = nullptr;

  // Persons whose panels are to be refreshed (a new potential status); the
  // character sheet takes them at its next update.
  std::vector<int> m_personsToRefresh;
  std::vector<int> m_gameSpeeds = {0, 2, 6, 24, 72};  // the top bar's speeds, ascending

 private:
  template <class Panel>
  Panel* Own(std::unique_ptr<Panel> panel);
  // Once the month's summary is closed: the tax sheet and the questions that waited for it.
  void OpenWhatWaitedForTheSummary();
  bool m_monthTurnOpen = false;
  bool m_monthSummaryDue = false;
  bool m_taxSheetWaits = false;
  // Hides and clears each panel in the list.
  static void HideAndClear(const std::vector<UIParent*>& panels);
  // A statement window of the layer's bundle with its layout, opened on the book.
  std::unique_ptr<UIStatement> MakeStatement(int kind, const IncomeSt& book, const std::string& title);
  std::unique_ptr<UIChart> MakeChart();
  // Opens a person's hours or experience statement in the map.
  void OpenPersonStatement(std::map<int, std::unique_ptr<UIStatement>>& statements, int personID,
                           const std::string& titleKey, int kind, bool hours);
  void ServeHouseholdStatementClose();
  void HandPendingAction();
  void CheckPendingBirthday();
  std::string CurrencyName() const;

  InfoGen m_infoGen;
  std::unique_ptr<UIGameView> m_gameView;
  int m_panelOrder = 0;
  std::uint64_t m_forwardOrder = 0;
  std::vector<std::unique_ptr<UIParent>> m_ownedPanels;
  std::vector<UIParent*> m_panels;
  std::map<int, std::unique_ptr<UIChart>> m_historyCharts;
  std::unique_ptr<UIChart> m_allSharesChart;
  std::map<int, std::unique_ptr<UIPopup>> m_popups;
  std::unique_ptr<PopupRowBuilder> m_popupRowBuilder;
  int m_nextPopupID = 0;
  std::map<int, std::unique_ptr<UIStatement>> m_hoursStatements;
  std::map<int, std::unique_ptr<UIStatement>> m_experienceStatements;
  std::unique_ptr<UIStatement> m_householdStatement;
  bool m_closeHouseholdStatement = false;
  std::map<std::pair<StatementOwner, int>, std::unique_ptr<UIStatement>> m_firmStatements;
  int m_pendingActionFlag = 0;
  int m_lastActedPersonID = 0;
  int m_lastActedSiteID = 0;
  PlayerAction m_pendingAction;
};

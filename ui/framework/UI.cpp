/*
 * Builds, registers and drives every in-game window of the layer: the constructor creates the
 * fixed panels, `SetInfoGen` lists them in `m_panels`, and `CreatePanels` builds their layouts and
 * the household statement, so it must come after `SetInfoGen`. `UpdateTimers` runs each frame and
 * `UpdatePanels` on the panels' interval; both end by fitting the visible frames. A chosen action
 * travels from `SetPendingAction` through a flag to `HandPendingAction`, which hands it to the
 * panels at the next frame. Z order comes from one counter, `NextPanelOrder`, which
 * `CompactPanelOrders` packs down when it reaches its limit. The month's summary holds back the
 * tax sheet, waiting popups and birthdays until `OpenWhatWaitedForTheSummary` releases them.
 */
#include "ui/framework/UI.h"

#include <algorithm>

#include "actions/AutoPlay.h"
#include "core/DebugLog.h"
#include "core/TimerM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIGameView.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UICustomRelation.h"
#include "ui/panels/UICustomWeight.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIGoalSelect.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIMoving.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIServices.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "ui/panels/UITransfer.h"
#include "ui/popups/UIPopup.h"
#include "scene/TileEngine.h"
#include "tools/UIDebug.h"

namespace {

// Interval passed to `TimerM::IntervalPassed` for the top bar's note display.
constexpr int kNoteTickerMs = 48;
// Birthdays are looked at once per second, besides the check made when the summary's held items
// are released.
constexpr int kBirthdayCheckMs = 1000;
// Tint of the selected person's character button in `RefreshForSelectedPerson`; `kOtherIcon` tints
// every other button.
const engine::Color3B kSelectedIcon(255, 255, 255);
const engine::Color3B kOtherIcon(127, 127, 127);

// Whether the node is the root or lies in its tree.
bool HoldsNode(const engine::Node* root, const engine::Node* node) {
  for (; node && root; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}


}  // namespace

// The panel object itself never moves when `m_ownedPanels` grows, so the raw pointer returned
// stays valid as long as the layer lives.
template <class Panel>
Panel* UI::Own(std::unique_ptr<Panel> panel) {
  Panel* raw = panel.get();
  m_ownedPanels.push_back(std::move(panel));
  return raw;
}

// `init()` runs before any panel exists. The order of the `Own` calls fixes the order of
// `m_ownedPanels`; the display order is set separately in `SetInfoGen`.
UI::UI() {
  init();
  m_dash = Own(std::make_unique<UIDash>());
  m_topDash = Own(std::make_unique<UITopDash>());
  m_tooltip = Own(std::make_unique<UITooltip>());
  m_debug = Own(std::make_unique<UIDebug>());
  m_mapEditor = Own(std::make_unique<UIMapEditor>());
  m_summary = Own(std::make_unique<UISummary>());
  m_search = Own(std::make_unique<UISearch>());
  m_aLayout = Own(std::make_unique<UIALayout>());
  m_loan = Own(std::make_unique<UILoan>());
  m_assets = Own(std::make_unique<UIAssets>());
  m_firm = Own(std::make_unique<UIFirm>());
  m_autoPlay = Own(std::make_unique<UIAutoPlay>());
  m_shopping = Own(std::make_unique<UIShopping>());
  m_hiring = Own(std::make_unique<UIHiring>());
  m_moving = Own(std::make_unique<UIMoving>());
  m_birthday = Own(std::make_unique<UIBirthday>());
  m_chart = Own(std::make_unique<UIChart>());
  m_stocks = Own(std::make_unique<UIStocks>());
  m_character = Own(std::make_unique<UICharacter>());
  m_firmJob = Own(std::make_unique<UIFirmJob>());
  m_tax = Own(std::make_unique<UITax>());
  m_relations = Own(std::make_unique<UIRelations>());
  m_tutorial = Own(std::make_unique<UITutorial>());
  m_rich = Own(std::make_unique<UIRich>());
  m_firmType = Own(std::make_unique<UIFirmType>());
  m_planner = Own(std::make_unique<UIPlanner>());
  m_services = Own(std::make_unique<UIServices>());
  m_qual = Own(std::make_unique<UIQual>());
  m_customWeight = Own(std::make_unique<UICustomWeight>());
  m_customRelation = Own(std::make_unique<UICustomRelation>());
  m_transfer = Own(std::make_unique<UITransfer>());
  m_passion = Own(std::make_unique<UIPassion>());
  m_goalSelect = Own(std::make_unique<UIGoalSelect>());
  m_popupRowBuilder = std::make_unique<PopupRowBuilder>();
  // The game view takes the layer by reference and is built last, after every panel pointer is
  // set.
  m_gameView = std::make_unique<UIGameView>(*this);
}

UI::~UI() = default;

const MapEditBrush* UI::GetMapEditBrush() const { return m_mapEditor; }
GameView* UI::GetGameView() const { return m_gameView.get(); }

// ---- Set-up and the frame ----

void UI::SetInfoGen(InfoGen infoGen) {
  // `m_panels` is reassigned, not appended to, so calling `SetInfoGen` again does not register a
  // panel twice. The list holds 33 entries, matching `kPanelCount`; its order differs from member
  // order (`m_search` comes after `m_moving`).
  m_infoGen = infoGen;
  // The order of hand-over, layouts, the 96 ms update and fading.
  m_panels = {m_dash,     m_topDash,  m_tooltip,  m_debug,        m_mapEditor,      m_summary,   m_aLayout,
              m_loan,     m_firm,     m_assets,   m_autoPlay,     m_shopping,       m_hiring,    m_moving,
              m_search,   m_birthday, m_chart,    m_stocks,       m_character,      m_firmJob,   m_tax,
              m_relations, m_tutorial, m_rich,    m_firmType,     m_planner,        m_services,  m_qual,
              m_customWeight, m_customRelation, m_transfer, m_passion, m_goalSelect};
  for (UIParent* panel : m_panels) panel->SetInfoGen(infoGen);
  // The bars and the tooltip size their own backgrounds.
  for (UIParent* own : {static_cast<UIParent*>(m_dash), static_cast<UIParent*>(m_topDash),
                        static_cast<UIParent*>(m_tooltip), static_cast<UIParent*>(m_debug),
                        static_cast<UIParent*>(m_mapEditor)}) {
    // These five keep receiving `FitFrame` calls from `FitWindowFrames`; the flag only changes how
    // `UIParent` fits them.
    own->SetFrameFitted(false);
  }
  m_popupRowBuilder->SetInfoGen(infoGen);
}

void UI::CreatePanels() {
  // The parent check keeps a repeated `CreatePanels` from adding the layer to the tile engine
  // twice. Without a tile engine the layer is left detached.
  if (m_infoGen.a_tileEngine && !getParent()) m_infoGen.a_tileEngine->addChild(this);
  for (UIParent* panel : m_panels) panel->CreateLayout();
  // The household statement and the all-shares chart exist only from here on, which is why
  // `AllWindows` and `IsAnyWindowOpen` test them for null.
  m_householdStatement = std::make_unique<UIStatement>();
  m_householdStatement->SetInfoGen(m_infoGen);
  m_householdStatement->CreateLayout();
  m_allSharesChart = MakeChart();
  UIFactory* factory = m_infoGen.a_uiFactory;
  const std::shared_ptr<UIButton> close = m_householdStatement->GetCloseButton();
  if (factory && close) {
    engine::Node* back = close->a_back;
    // The close click only raises `m_closeHouseholdStatement`. The window is closed later by
    // `ServeHouseholdStatementClose` during `UpdatePanels`, outside this mouse callback.
    engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
    listener->onMouseUp = [this, factory, back](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, back, true)) m_closeHouseholdStatement = true;
    };
  }
}

void UI::UpdateTimers() {
  // This runs before the timer check, so a pending action is handed over at the next frame even
  // without a timer manager.
  HandPendingAction();
  TimerM* timers = m_infoGen.a_timerM;
  // With no timer manager, the note ticker, the birthday check and frame fitting are all skipped.
  if (!timers) return;
  if (timers->IntervalPassed(kNoteTickerMs, "UI UpdateNoteDisplay") && m_topDash) m_topDash->UpdateNoteDisplay();
  if (timers->IntervalPassed(kBirthdayCheckMs, "UIBirthday")) CheckPendingBirthday();
  FitWindowFrames();
}

void UI::UpdatePanels() {
  // Panels update in `m_panels` order.
  for (UIParent* panel : m_panels) panel->Update();
  // A turn's tick ends within a frame: one still open here had no summary.
  m_monthTurnOpen = false;
  // This comes after the turn flag is cleared. A turn that raised no summary therefore releases
  // its held tax sheet, popups and birthday in this same update.
  OpenWhatWaitedForTheSummary();
  for (const auto& [id, popup] : m_popups) popup->Update();
  ServeHouseholdStatementClose();
  // This second fit covers what `Update` and the released windows rebuilt in this pass.
  FitWindowFrames();
}

void UI::FitWindowFrames() {
  // Played without a window, a frame's layout is seen by no one.
  if (!engine::Director::getInstance()->isFrameSeen()) return;
  // Nothing moves under a held button: the press lands where the release does,
  // and a window being dragged follows the mouse alone.
  const engine::Input& input = engine::Input::getInstance();
  // Either the left or the right button held skips the whole fit, popups included.
  for (const auto button : {engine::EventMouse::MouseButton::BUTTON_LEFT, engine::EventMouse::MouseButton::BUTTON_RIGHT}) {
    if (input.isButtonHeld(button)) return;
  }
  for (UIParent* window : AllWindows()) {
    if (window && window->IsUIParentVisible()) window->FitFrame();
  }
  // Every popup gets `AfterFrameFitted`, hidden or not, once the visible windows are fitted.
  for (const auto& [id, popup] : m_popups) popup->AfterFrameFitted();
}

void UI::HandPendingAction() {
  // Only the value 1 set by `SetPendingAction` triggers the hand-over.
  if (m_pendingActionFlag != 1) return;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (person) {
    const PlayerAction action = m_pendingAction;
    const int personID = person->m_objectID;
    const int siteID = action.a_actionSiteID;
    const int firmID = action.a_actionFirmID;
    // The tabs below are refreshed for the selected person, whoever the action named.
    RecordLastActed(personID, siteID);
    m_dash->MarkCharIconRefresh(personID);
    m_aLayout->RequestRebuild(personID, siteID);
    m_hiring->RefreshHiring(personID, siteID, firmID);
    m_search->RefreshSearchTab(personID);
    m_stocks->RefreshStocksTab(action.a_actionTagID);
    m_moving->RefreshMovingTab(firmID);
    m_firmJob->RefreshContractsTab(personID, siteID, firmID);
  }
  // The action is cleared even when no person was selected, so it reaches the panels at most once.
  m_pendingActionFlag = 0;
  m_pendingAction = PlayerAction();
}

void UI::CheckPendingBirthday() {
  PeopleM* people = m_infoGen.a_peopleM;
  // Birthdays open one at a time, from the front of the queue, and never while the birthday panel
  // already shows.
  if (!people || people->m_pendingBirthdays.empty() || m_birthday->IsUIParentVisible()) return;
  // A birthday of the month's turn waits behind its summary, as the turn's
  // questions do, and comes once the summary is closed.
  if (IsMonthSummaryUp()) return;
  const int personID = people->m_pendingBirthdays.front();
  if (people->GetPerson(personID, true)) {
    m_birthday->OpenBirthday(personID);
  } else {
    // The id is dropped when `GetPerson` finds no one, so the next check moves on to the next
    // birthday in the queue.
    people->RemovePendingBirthday(personID);
  }
}

void UI::ServeHouseholdStatementClose() {
  if (!m_closeHouseholdStatement) return;
  m_closeHouseholdStatement = false;
  CloseHouseholdStatement();
}

// ---- Panel order ----

int UI::NextPanelOrder() {
  // Example: the counter at 3999 with visible windows at orders 12, 3000 and 3999. Compaction
  // renumbers them 1, 2 and 3, and the call returns 4.
  if (m_panelOrder >= kPanelOrderLimit) {
    DebugLog("UI Priority too high! Resetting");
    CompactPanelOrders();
  }
  return ++m_panelOrder;
}

bool UI::IsQuestion(const UIParent& window) const {
  // These four panels always count as questions; a popup counts only when `m_isModal` is nonzero.
  if (&window == m_loan || &window == m_birthday || &window == m_services || &window == m_transfer) return true;
  const auto* popup = dynamic_cast<const UIPopup*>(&window);
  return popup && popup->m_isModal != 0;
}

bool UI::IsLesson(const UIParent& window) {
  const auto* popup = dynamic_cast<const UIPopup*>(&window);
  // Only popups can be lessons: those carrying a nonzero quest id.
  return popup && popup->m_questID != 0;
}

void UI::KeepQuestionsInFront(const UIParent& forward) {
  // A popup, or a question brought forward, leaves the other windows' order as it is.
  if (dynamic_cast<const UIPopup*>(&forward) || IsQuestion(forward)) return;
  std::vector<UIParent*> asking;
  for (UIParent* window : AllWindows()) {
    if (window == &forward || !window || !window->IsUIParentVisible() || !window->GetRoot()) continue;
    if (!window->GetRoot()->isVisible()) continue;  // a popup waiting for its place
    // Only questions are collected here, not lessons.
    if (IsQuestion(*window)) asking.push_back(window);
  }
  // Sorting by current order, stably, keeps the questions' order among themselves. Example:
  // questions at 5 and 2 while the counter stands at 10 become 11 (was 2) and 12 (was 5).
  std::stable_sort(asking.begin(), asking.end(), [](const UIParent* a, const UIParent* b) {
    return a->GetRoot()->getLocalZOrder() < b->GetRoot()->getLocalZOrder();
  });
  for (UIParent* window : asking) window->GetRoot()->setLocalZOrder(NextPanelOrder());
}

std::vector<UIParent*> UI::AllWindows() const {
  // A fresh list on each call: the 33 panels, then popups by id, history charts, statements, the
  // household statement, the all-shares chart and the dashboard's action panels.
  std::vector<UIParent*> windows = m_panels;
  for (const auto& [id, popup] : m_popups) windows.push_back(popup.get());
  for (const auto& [id, chart] : m_historyCharts) windows.push_back(chart.get());
  for (const auto& [id, statement] : m_hoursStatements) windows.push_back(statement.get());
  for (const auto& [id, statement] : m_experienceStatements) windows.push_back(statement.get());
  for (const auto& [key, statement] : m_firmStatements) windows.push_back(statement.get());
  if (m_householdStatement) windows.push_back(m_householdStatement.get());
  if (m_allSharesChart) windows.push_back(m_allSharesChart.get());
  if (m_dash) {
    for (UIPaction* paction : m_dash->GetPactions()) windows.push_back(paction);
  }
  return windows;
}

void UI::CompactPanelOrders() {
  std::vector<engine::Node*> roots;
  for (UIParent* window : AllWindows()) {
    engine::Node* root = window ? window->GetRoot() : nullptr;
    // Windows at order 0 or below are neither renumbered nor counted.
    if (!root || root->getLocalZOrder() <= 0) continue;
    // A hidden window takes a new order when it opens again.
    if (window->IsUIParentVisible()) {
      roots.push_back(root);
    } else {
      root->setLocalZOrder(0);
    }
  }
  std::stable_sort(roots.begin(), roots.end(), [](const engine::Node* a, const engine::Node* b) {
    return a->getLocalZOrder() < b->getLocalZOrder();
  });
  int order = 0;
  for (engine::Node* root : roots) root->setLocalZOrder(++order);
  // The counter resumes right after the highest new order, or at 0 when no window was visible.
  m_panelOrder = order;
}

// ---- Window queries ----

bool UI::IsAnyWindowOpen() const {
  // The bars, tooltip, debug panel, map editor, birthday and tutorial panels are not counted, nor
  // are popups or charts.
  const UIParent* windows[] = {m_summary,   m_search,  m_hiring,   m_moving,    m_shopping,     m_loan,
                               m_assets,    m_aLayout, m_firm,     m_autoPlay,  m_chart,        m_stocks,
                               m_firmJob,   m_tax,     m_character, m_relations, m_rich,        m_firmType,
                               m_planner,   m_services, m_qual,    m_customWeight, m_customRelation,
                               m_transfer,  m_passion, m_goalSelect};
  for (const UIParent* window : windows) {
    if (window->IsUIParentVisible()) return true;
  }
  if (m_householdStatement && m_householdStatement->IsUIParentVisible()) return true;
  for (const auto& [id, statement] : m_experienceStatements) {
    if (statement->IsUIParentVisible()) return true;
  }
  for (const auto& [id, statement] : m_hoursStatements) {
    if (statement->IsUIParentVisible()) return true;
  }
  // A firm's statement counts while it exists, even hidden.
  return !m_firmStatements.empty();
}

bool UI::IsMonthSummaryUp() const {
  // True from the turn's start until the summary panel is hidden again.
  return IsMonthSummaryComing() || (m_summary && m_summary->IsUIParentVisible());
}

void UI::OpenTaxSheetAtTaxTime() {
  if (IsMonthSummaryUp()) {
    // The flag is served by `OpenWhatWaitedForTheSummary` on a later `UpdatePanels`.
    m_taxSheetWaits = true;
    return;
  }
  OpenTaxStatement();
}

void UI::OpenWhatWaitedForTheSummary() {
  // Called on every `UpdatePanels`, so held items are released at the first update after the
  // summary closes.
  if (IsMonthSummaryUp()) return;
  if (m_taxSheetWaits) {
    m_taxSheetWaits = false;
    OpenTaxStatement();
  }
  bool released = false;
  for (const auto& [id, popup] : m_popups) {
    // Every held popup loses its flag. `ShowWaitingPopups` runs only if at least one of them
    // reports `IsWaiting`.
    if (!popup->m_waitsForSummary) continue;
    popup->m_waitsForSummary = false;
    released = released || popup->IsWaiting();
  }
  // In the order they opened, and in front of the tax sheet.
  if (released) UIPopup::ShowWaitingPopups(*this);
  // The turn's birthday with its questions, not at its next check a second later.
  CheckPendingBirthday();
}

bool UI::IsModalWindowOpen() const {
  // The same four panels that `IsQuestion` names always.
  if (m_loan->IsUIParentVisible() || m_birthday->IsUIParentVisible() || m_services->IsUIParentVisible() ||
      m_transfer->IsUIParentVisible()) {
    return true;
  }
  // A birthday of the month's turn waits for its answer behind the summary
  // as the turn's questions do, and holds the clock as they do until it is
  // given: the month's first hours do not run before it opens.
  if (m_infoGen.a_peopleM && !m_infoGen.a_peopleM->m_pendingBirthdays.empty()) return true;
  // A hidden modal popup does not hold the clock.
  for (const auto& [id, popup] : m_popups) {
    if (popup->IsUIParentVisible() && popup->m_isModal) return true;
  }
  return false;
}

bool UI::IsPointOverInterface(const engine::Vec2& point) const {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a factory nothing counts as over the interface, so the map keeps the mouse.
  if (!factory) return false;
  if (m_dash && m_dash->IsPointOverSelector(point)) return true;
  for (UIParent* window : AllWindows()) {
    // The tooltip and windows without a background never block the map.
    if (window == m_tooltip || !window->IsUIParentVisible() || !window->GetBackground()) continue;
    if (factory->HitTest(window->GetBackground(), false, point)) return true;
  }
  // A member's quick sites and shortcuts hang below its panel's frame: what
  // of the map lies under them is not pointed at.
  for (UIPaction* paction : m_dash ? m_dash->GetPactions() : std::vector<UIPaction*>{}) {
    engine::Node* shortcuts = paction->IsUIParentVisible() ? paction->GetShortcutLayout() : nullptr;
    if (!shortcuts) continue;
    for (engine::Node* widget : shortcuts->getChildren()) {
      if (factory->HitTest(widget, false, point)) return true;
    }
  }
  return false;
}

// ---- Closing and fading ----

void UI::HideAndClear(const std::vector<UIParent*>& panels) {
  // Each panel is hidden before its content is cleared.
  for (UIParent* panel : panels) {
    panel->SetVisible(false);
    panel->ClearContent();
  }
}

void UI::CloseAllWindows(const UIParent* keptOpen) {
  std::vector<UIParent*> panels = {m_summary, m_search,    m_hiring,   m_moving,       m_shopping,       m_loan,
                                   m_assets,  m_aLayout,   m_firm,     m_firmJob,      m_autoPlay,       m_chart,
                                   m_stocks,  m_tax,       m_character, m_relations,   m_rich,           m_firmType,
                                   m_planner, m_services,  m_qual,     m_customWeight, m_customRelation, m_transfer,
                                   m_passion, m_goalSelect};
  // A null `keptOpen`, or one not in this list, removes nothing: the statements and charts below
  // are closed regardless.
  std::erase(panels, keptOpen);
  HideAndClear(panels);
  if (m_householdStatement && m_householdStatement->IsUIParentVisible()) HideAndClear({m_householdStatement.get()});
  for (const auto& [id, chart] : m_historyCharts) HideAndClear({chart.get()});
  if (m_allSharesChart) HideAndClear({m_allSharesChart.get()});
  // Experience statements are hidden and kept, while hours and firm statements are deleted.
  for (const auto& [id, statement] : m_experienceStatements) HideAndClear({statement.get()});
  // The ids are copied first so the loop does not walk `m_hoursStatements` while entries are being
  // deleted.
  std::vector<int> hours;
  for (const auto& [id, statement] : m_hoursStatements) hours.push_back(id);
  for (int id : hours) DeleteHoursStatement(id);
  // This loop ends only if `DeleteFirmStatement` removes the entry it is given.
  while (!m_firmStatements.empty()) {
    const auto [owner, id] = m_firmStatements.begin()->first;
    DeleteFirmStatement(owner, id);
  }
}

void UI::FadeAllWindows(bool fadeOut, const engine::Vec2* readAt) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // The window under the pointer is the one being read: it keeps its opacity.
  // It is the one whose backdrop lies there, or the one holding the widget the
  // pointer rests on: a member's quick sites hang below the panel's backdrop.
  engine::Node* pointed = factory && readAt ? factory->m_hitNode : nullptr;
  // The factory's last hit node counts only while it still lies under `readAt`.
  if (pointed && !factory->HitTest(pointed, false, *readAt)) pointed = nullptr;
  const auto isRead = [&](UIParent* window) {
    // Fading in, or with no point or factory, no window is treated as read.
    if (!fadeOut || !readAt || !factory) return false;
    if (window->GetBackground() && factory->HitTest(window->GetBackground(), false, *readAt)) return true;
    return HoldsNode(window->GetRoot(), pointed);
  };
  const auto fade = [&](UIParent* window) {
    if (!window || !window->IsUIParentVisible()) return;
    // Only visible windows are touched; a read window is asked to fade in even during a fade-out.
    window->FadeWindow(fadeOut && !isRead(window));
  };
  // Every window, the statements too: one that opens while the windows are
  // faded opens faded (UIParent::SetVisible) and must come back with them.
  for (UIParent* window : AllWindows()) fade(window);
}

// ---- Actions and the selected person ----

void UI::SetPendingAction(const PlayerAction& action) {
  // A newer action overwrites one not yet handed over.
  m_pendingAction = action;
  m_pendingActionFlag = 1;
}

void UI::FocusPersonAction(int personID, const PlayerAction& action) {
  const int firmID = action.a_actionFirmID;
  // A person shown nowhere on the dashboard has no action panel to redraw.
  if (UIPaction* paction = m_dash->FindPaction(personID)) {
    paction->RefreshMeasureBars();
    m_dash->QueuePactionRefresh(personID);
  }
  m_dash->MarkCharIconRefresh(personID);
  // The site's tabs are rebuilt only for a real site id above zero.
  if (action.a_actionSiteID > 0) {
    m_aLayout->CreateTabButtons(action.a_actionSiteID, personID);
    m_aLayout->RequestRebuild(personID, action.a_actionSiteID);
  }
  m_hiring->ShowHiringTab(personID);
  m_moving->RefreshMovingTab(firmID);
  m_assets->RefreshTab();
  m_search->RefreshSearchTab(personID);
  m_stocks->RefreshStocksTab(action.a_actionTagID);
  m_firm->RefreshMeasureBars(firmID);
  m_passion->SetTabGoalOutcomes();
}

void UI::RefreshPersonPanels(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> selected = people ? people->GetSelectedPerson() : nullptr;
  // The action, autoplay and firm panels follow only when the updated person is the selected one;
  // stock trading and the icon refresh always run.
  if (selected && selected->m_objectID == personID) {
    m_aLayout->RebuildTab(personID, m_aLayout->m_siteID);
    if (m_autoPlay->IsUIParentVisible()) m_autoPlay->RefreshAutoPlay(personID);
    const int firmID = m_firm->m_firmID;
    if (people->m_autoPlay) {
      // Stacks of every owner are scanned, and each one whose firm matches the firm panel's firm
      // updates that firm's priority.
      for (const auto& [owner, candidates] : people->m_autoPlay->m_personToAutoStacks) {
        for (const AutoStack& candidate : candidates) {
          if (candidate.a_firmID == firmID) m_firm->UpdateAutoPriority(firmID, personID, candidate.a_autoStackID);
        }
      }
    }
    m_firm->RefreshActivities(firmID);
  }
  m_stocks->RefreshTrade();
  m_dash->MarkCharIconRefresh(personID);
}

void UI::RefreshForSelectedPerson() {
  PeopleM* people = m_infoGen.a_peopleM;
  // A selection id of 0 means no one is selected, and nothing is refreshed.
  if (!people || people->m_selectedPerson == 0) return;
  const int selected = people->m_selectedPerson;
  m_dash->ShowPaction(selected);
  for (const auto& [id, button] : m_dash->GetCharButtons()) {
    // Buttons with no backing node are skipped.
    if (button && button->a_back) button->a_back->setColor(id == selected ? kSelectedIcon : kOtherIcon);
  }
  m_aLayout->RebuildTab(0, m_aLayout->m_siteID);
  m_aLayout->CreateTabButtons(m_aLayout->m_siteID, 0);
  m_character->RefreshCharacter(0);
  m_relations->RefreshRelations(0, "");
  m_shopping->RefreshShopping(selected, -1, -1);
  if (m_autoPlay->IsUIParentVisible()) m_autoPlay->RefreshAutoPlay(0);
  m_stocks->RefreshTab();
  m_firm->QueueFirmRefresh(m_firm->m_firmID);
  m_search->RefreshSearch(selected, m_search->m_currentTab);
  m_assets->RefreshTab();
  m_qual->RefreshQual(selected, "");
  if (m_customWeight->IsUIParentVisible()) m_customWeight->RefreshCustomWeight(selected);
  if (m_customRelation->IsUIParentVisible()) m_customRelation->RefreshCustomRelation(selected);
  m_transfer->RefreshTab();
  m_passion->RefreshTab();
}

void UI::QueuePersonRefresh(int personID) {
  // The linear search keeps each id once, in the order first queued.
  if (std::find(m_personsToRefresh.begin(), m_personsToRefresh.end(), personID) == m_personsToRefresh.end()) {
    m_personsToRefresh.push_back(personID);
  }
}

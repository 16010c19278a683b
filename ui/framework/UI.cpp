#include "ui/framework/UI.h"

#include "core/DebugLog.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIStocks.h"
#include "ui/panels/UITransfer.h"
#include "ui/popups/UIPopup.h"
#include "world/TileEngine.h"
#include "world/UIDebug.h"

namespace {

template <class Panel>
Panel* AddPanel(std::vector<std::unique_ptr<UIParent>>& owned, std::vector<UIParent*>& panels) {
  auto panel = std::make_unique<Panel>();
  Panel* raw = panel.get();
  panels.push_back(raw);
  owned.push_back(std::move(panel));
  return raw;
}

}  // namespace

UI::UI() {
  init();
  m_topDash = AddPanel<UITopDash>(m_ownedPanels, m_panels);
  m_dash = AddPanel<UIDash>(m_ownedPanels, m_panels);
  m_summary = AddPanel<UISummary>(m_ownedPanels, m_panels);
  m_statement = AddPanel<UIStatement>(m_ownedPanels, m_panels);
  m_tutorial = AddPanel<UITutorial>(m_ownedPanels, m_panels);
  m_debug = AddPanel<UIDebug>(m_ownedPanels, m_panels);
  m_autoPlay = AddPanel<UIAutoPlay>(m_ownedPanels, m_panels);
  m_transfer = AddPanel<UITransfer>(m_ownedPanels, m_panels);
  m_firm = AddPanel<UIFirm>(m_ownedPanels, m_panels);
  m_passion = AddPanel<UIPassion>(m_ownedPanels, m_panels);
  m_tooltip = AddPanel<UITooltip>(m_ownedPanels, m_panels);
  m_relations = AddPanel<UIRelations>(m_ownedPanels, m_panels);
  m_character = AddPanel<UICharacter>(m_ownedPanels, m_panels);
  m_search = AddPanel<UISearch>(m_ownedPanels, m_panels);
  m_assets = AddPanel<UIAssets>(m_ownedPanels, m_panels);
  m_stocks = AddPanel<UIStocks>(m_ownedPanels, m_panels);
  m_rich = AddPanel<UIRich>(m_ownedPanels, m_panels);
  m_aLayout = AddPanel<UIALayout>(m_ownedPanels, m_panels);
}

UI::~UI() = default;

void UI::SetInfoGen(InfoGen infoGen) {
  m_infoGen = infoGen;
  for (UIParent* panel : m_panels) panel->SetInfoGen(infoGen);
  for (const auto& [id, popup] : m_popups) popup->SetInfoGen(infoGen);
}

void UI::CreatePanels() {
  if (m_infoGen.a_tileEngine && !getParent()) m_infoGen.a_tileEngine->addChild(this);
  for (UIParent* panel : m_panels) panel->CreateLayout();
}

void UI::CloseAllWindows() {
  for (UIParent* panel : m_panels) {
    if (panel == m_topDash || panel == m_dash || panel == m_debug) continue;  // not windows
    panel->CloseUIParent();
    panel->ClearUIParent();
  }
  if (m_statement) m_statement->CloseStatement();
  m_hoursStatements.clear();
  m_experienceChartPerson = 0;
}

bool UI::IsAnyWindowOpen() const {
  for (UIParent* panel : m_panels) {
    if (panel == m_topDash || panel == m_dash || panel == m_debug) continue;
    if (panel->IsUIParentVisible()) return true;
  }
  return false;
}

bool UI::IsModalWindowOpen() const {
  for (UIParent* panel : m_panels) {
    if (panel->IsUIParentVisible() && panel->IsModal()) return true;
  }
  for (const auto& [id, popup] : m_popups) {
    if (popup->IsUIParentVisible() && popup->IsModal()) return true;
  }
  return false;
}

UIPopup* UI::GetFreePopup() {
  for (const auto& [id, popup] : m_popups) {
    if (!popup->IsUIParentVisible()) return popup.get();
  }
  DebugLog("No free popups, creating a new one");
  const int id = m_popups.empty() ? 1 : m_popups.rbegin()->first + 1;
  auto& popup = m_popups[id];
  popup = std::make_unique<UIPopup>();
  popup->SetInfoGen(m_infoGen);
  return popup.get();
}

void UI::OpenHouseholdStatement() {
  // TODO(ui/hud): the statement's rows; the window is shown so far.
  if (m_statement) m_statement->SetVisible(true);
}

void UI::ShowAlertOnce(const std::string& key, const std::string& /*textKey*/, const std::string& /*third*/) {
  m_alertsShown.insert(key);
}

void UI::QueuePersonRefresh(int personID) {
  for (int queued : m_personsToRefresh) {
    if (queued == personID) return;
  }
  m_personsToRefresh.push_back(personID);
}

// The in-game layer's windows made on demand: the popup pool, alerts shown
// once, the statement windows, the tax sheet and the chart windows.
#include <algorithm>
#include <functional>
#include <vector>

#include "actions/QuestM.h"
#include "business/FirmM.h"
#include "core/TextConv.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/MarketM.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// Passed to CreateShakeAction as its second and third arguments for every child of a shown modal
// popup's root, after a first argument of 0.
constexpr float kShakeSeconds = 0.3f;
constexpr float kWindowShakeDistance = 10.0f;

}  // namespace

// With no game data the name is empty, so titles built with it end in " ()". A symbol of " mk"
// gives "mk", and a firm title reads "... (mk)".
std::string UI::CurrencyName() const {
  // The game data keeps the currency's symbol, not a name of its own: the symbol names it,
  // without the blank that sets it apart from a number (" mk").
  if (!m_infoGen.a_gameData) return "";
  return TrimBlanks(m_infoGen.a_gameData->m_currencySymbol);
}

// ---- Popups and alerts ----

UIPopup* UI::GetFreePopup() {
  // Reuses the first hidden popup in ascending id order. A new one is made only when every popup
  // in the pool is shown, so the pool never shrinks.
  for (const auto& [id, popup] : m_popups) {
    if (!popup->IsUIParentVisible()) return popup.get();
  }
  DebugLogInt("No free popups, creating a new one", m_nextPopupID);
  // The counter moves before the new entry is made. With m_nextPopupID at 0, the first popup made
  // gets id 1, and that id is both its map key and its m_popupIndex.
  ++m_nextPopupID;
  std::unique_ptr<UIPopup>& popup = m_popups[m_nextPopupID];
  popup = std::make_unique<UIPopup>();
  // The info is set before the layout is built, the order every window maker in this file keeps.
  popup->SetInfoGen(m_infoGen);
  popup->CreateLayout();
  popup->m_popupIndex = m_nextPopupID;
  return popup.get();
}

void UI::CloseQuestPopups(int questID) {
  for (const auto& [id, popup] : m_popups) {
    // Hidden popups are skipped even when they still carry the quest's id.
    if (popup->IsUIParentVisible() && popup->m_questID == questID) popup->ClosePopup();
  }
}

void UI::ShakeModalPopups() {
  for (const auto& [id, popup] : m_popups) {
    if (!popup->IsUIParentVisible() || !popup->m_isModal || !popup->GetRoot()) continue;
    for (engine::Node* child : popup->GetRoot()->getChildren()) {
      // Each direct child of the root gets a new shake action; hidden or non-modal popups and
      // popups without a root are left still.
      child->runAction(CreateShakeAction(0.0f, kShakeSeconds, kWindowShakeDistance));
    }
  }
}

void UI::BringPopupsToFront() {
  std::vector<UIPopup*> shown;
  for (const auto& [id, popup] : m_popups) {
    if (popup->IsShowing() && popup->GetRoot()) shown.push_back(popup.get());
  }
  // Sorts by local z, lowest first; stable, so popups with equal z keep their ascending id order.
  // For z 3 and 1, the z 1 popup is brought forward first and the z 3 popup last.
  std::stable_sort(shown.begin(), shown.end(), [](const UIPopup* a, const UIPopup* b) {
    return a->GetRoot()->getLocalZOrder() < b->GetRoot()->getLocalZOrder();
  });
  for (UIPopup* popup : shown) popup->BringToFront();
}

namespace {

// The alerts the rules raise once, by their keys: each opens under its key.
const PopupMaker kBabyBornTip{"BabyBornTipPopup"};

}  // namespace

void UI::ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& image) {
  // MarkAlertShown returning false ends the call. Without a notes manager nothing is recorded, so
  // the alert opens on every call.
  if (m_infoGen.a_notesM && !m_infoGen.a_notesM->MarkAlertShown(key)) return;
  GetFreePopup()->CreateAlertPopup(0, true, key, textKey, image);
}

// ---- Statement windows ----

std::unique_ptr<UIStatement> UI::MakeStatement(int kind, const IncomeSt& book, const std::string& title) {
  auto statement = std::make_unique<UIStatement>();
  statement->SetInfoGen(m_infoGen);
  statement->CreateLayout();
  // The window is opened as soon as it is built, with 0 as OpenStatement's second argument.
  statement->OpenStatement(kind, 0, book, title);
  return statement;
}

namespace {

// The window's close button runs the layer's delete of that window.
void OnCloseButton(UIFactory* factory, UIStatement& statement, std::function<void()> onClose) {
  const std::shared_ptr<UIButton> close = statement.GetCloseButton();
  // Without a factory or a close button, no close listener is added.
  if (!factory || !close) return;
  engine::Node* back = close->a_back;
  engine::EventListenerMouse* listener = factory->CreateMouseListener(back, 0, 0, "");
  listener->onMouseUp = [factory, back, onClose = std::move(onClose)](engine::EventMouse* event) {
    // onClose runs only when IsLeftClick accepts the release over the button's back node.
    if (factory->IsLeftClick(event, back, true)) onClose();
  };
}

}  // namespace

void UI::OpenHouseholdStatement(int type) {
  if (!m_householdStatement) return;
  // A window already shown is closed first, so a second call reopens it with the new type and does
  // not toggle it shut.
  if (m_householdStatement->IsUIParentVisible()) {
    m_householdStatement->CloseStatement();
    if (m_topDash) m_topDash->UpdateWindowButtons();
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PFM* pfm = m_infoGen.a_pfm;
  if (type == 0 || type == 1) {
    const std::string key = type == 0 ? "chartHouseholdFinancialTitle" : "chartHouseholdTaxTitle";
    const std::string title = sheets ? sheets->Translate(key, "CURRENCY", CurrencyName()) : key;
    // Type 0 reads the statement book and type 1 the tax book. Without a personal finance manager
    // an empty book is shown. Without sheets the title is the bare key.
    const IncomeSt book = pfm ? (type == 0 ? pfm->m_statementBook : pfm->m_taxBook) : IncomeSt();
    m_householdStatement->OpenStatement(kStatementMoney, 0, book, title, type == 1);
    // Only the financial type (0) raises the household statement quest.
    if (type == 0 && m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestHouseholdStatement, 0);
  } else {
    DebugLog("ERROR: Statement type not set");
  }
  // Runs for any type, including the one only logged as an error, so the top bar's window buttons
  // follow the close above.
  if (m_topDash) m_topDash->UpdateWindowButtons();
}

void UI::CloseHouseholdStatement() {
  // A hidden or missing window makes this a no-op, and the buttons are not updated.
  if (!m_householdStatement || !m_householdStatement->IsUIParentVisible()) return;
  m_householdStatement->CloseStatement();
  if (m_topDash) m_topDash->UpdateWindowButtons();
}

void UI::OpenPersonStatement(std::map<int, std::unique_ptr<UIStatement>>& statements, int personID,
                             const std::string& titleKey, int kind, bool hours) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string name = person->m_charStack.GetFullName();
  const std::string title = sheets ? sheets->Translate(titleKey, "PERSONNAME", name) : name;
  // The person's old window of this kind is closed and removed before the map slot is filled
  // again. The caller must pass the map that matches hours, since the delete picks its map from
  // hours and not from statements.
  if (hours) {
    DeleteHoursStatement(personID);
  } else {
    DeleteExperienceStatement(personID);
  }
  const IncomeSt& book = hours ? person->m_activityHours : person->m_experience.GetXPBook();
  // operator[] makes the slot if it is missing, and the assignment replaces what is there.
  std::unique_ptr<UIStatement>& statement = statements[personID];
  statement = MakeStatement(kind, book, title);
  // The close handler captures the person's id and kind, not the window, and deletes by looking
  // the window up when clicked.
  OnCloseButton(m_infoGen.a_uiFactory, *statement, [this, personID, hours] {
    if (hours) {
      DeleteHoursStatement(personID);
    } else {
      DeleteExperienceStatement(personID);
    }
  });
}

void UI::OpenTimeChart(int personID) {
  OpenPersonStatement(m_hoursStatements, personID, "chartTimeTitle", kStatementHours, true);
}

void UI::OpenExperienceChart(int personID) {
  OpenPersonStatement(m_experienceStatements, personID, "chartExperienceTitle", kStatementExperience, false);
}

void UI::DeleteHoursStatement(int personID) {
  const auto found = m_hoursStatements.find(personID);
  if (found == m_hoursStatements.end()) return;
  DebugLogInt("Deleting hours statement for", personID);
  // The window is closed and its UI parent deleted before the map entry is erased. Erasing
  // destroys the owning unique_ptr, so found->second cannot be used after it.
  found->second->CloseStatement();
  found->second->DeleteUIParent();
  m_hoursStatements.erase(found);
}

void UI::DeleteExperienceStatement(int personID) {
  const auto found = m_experienceStatements.find(personID);
  if (found == m_experienceStatements.end()) return;
  found->second->CloseStatement();
  found->second->DeleteUIParent();
  m_experienceStatements.erase(found);
}

bool UI::HasExperienceStatement(int personID) const {
  const auto found = m_experienceStatements.find(personID);
  // True only when a window exists and is shown; a kept but hidden window counts as none.
  return found != m_experienceStatements.end() && found->second->IsUIParentVisible();
}

void UI::OpenFirmIncomeStatement(int firmID) {
  FirmM* firms = m_infoGen.a_firmM;
  FirmStack firm;
  // The firm is copied only when the map holds it. Otherwise the default-made FirmStack's id
  // decides the check below.
  if (firms && firms->m_firms.count(firmID) != 0) firm = firms->m_firms.at(firmID);
  // A firm id that is not positive opens nothing.
  if (firm.a_firmID <= 0) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string title = (sheets ? sheets->Translate("firmIncomeStatementTitle", "FIRMNAME", firm.a_firmName)
                                    : firm.a_firmName) +
                            " (" + CurrencyName() + ")";
  // The title adds the currency after the translated name, for example "... (mk)".
  CreateFirmStatement(StatementOwner::Firm, firmID, firm.m_incomeBook, kStatementMoney, title);
}

void UI::OpenStaffExperienceChart(const CharStack& staff, const IncomeSt& book) {
  // A staff member whose id is not positive gets no window.
  if (staff.a_charID <= 0) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string name = staff.GetFullName();
  const std::string title = sheets ? sheets->Translate("chartExperienceTitle", "PERSONNAME", name) : name;
  CreateFirmStatement(StatementOwner::Staff, staff.a_charID, book, kStatementExperience, title);
}

void UI::CreateFirmStatement(StatementOwner owner, int id, const IncomeSt& book, int kind, const std::string& title) {
  DeleteFirmStatement(owner, id);
  // The key pairs owner kind with id, so a firm and a staff member with the same number keep
  // separate windows.
  std::unique_ptr<UIStatement>& statement = m_firmStatements[{owner, id}];
  statement = MakeStatement(kind, book, title);
  OnCloseButton(m_infoGen.a_uiFactory, *statement, [this, owner, id] { DeleteFirmStatement(owner, id); });
}

void UI::DeleteFirmStatement(StatementOwner owner, int id) {
  const auto found = m_firmStatements.find({owner, id});
  if (found == m_firmStatements.end()) return;
  DebugLogInt("Deleting firm fin statement for", id);
  found->second->CloseStatement();
  found->second->DeleteUIParent();
  m_firmStatements.erase(found);
}

UIStatement* UI::GetHoursStatement(int personID) const {
  const auto found = m_hoursStatements.find(personID);
  // The pointer stays owned by the map and is only valid until that window is deleted.
  return found == m_hoursStatements.end() ? nullptr : found->second.get();
}

UIStatement* UI::GetExperienceStatement(int personID) const {
  const auto found = m_experienceStatements.find(personID);
  return found == m_experienceStatements.end() ? nullptr : found->second.get();
}

UIStatement* UI::GetFirmStatement(StatementOwner owner, int id) const {
  const auto found = m_firmStatements.find({owner, id});
  return found == m_firmStatements.end() ? nullptr : found->second.get();
}

void UI::OpenTaxStatement() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Without a counter the sheet opens for year 0. Without sheets the title is just " (mk)" with
  // the currency.
  const int year = m_infoGen.a_counter ? m_infoGen.a_counter->year : 0;
  const std::string title =
      (sheets ? sheets->Translate("taxStatementTitle") : std::string()) + " (" + CurrencyName() + ")";
  m_tax->OpenTaxSheet(title, year);
}

// ---- Charts ----

std::unique_ptr<UIChart> UI::MakeChart() {
  auto chart = std::make_unique<UIChart>();
  chart->SetInfoGen(m_infoGen);
  // Built but not opened; each caller opens it with its own book.
  chart->CreateLayout();
  return chart;
}

UIChart* UI::GetHistoryChart(int companyID) const {
  const auto found = m_historyCharts.find(companyID);
  return found == m_historyCharts.end() ? nullptr : found->second.get();
}

void UI::OpenHistoryChart(int companyID) {
  // One chart per company, made on first use and reused afterwards, so reopening refreshes the
  // same window.
  std::unique_ptr<UIChart>& chart = m_historyCharts[companyID];
  if (!chart) chart = MakeChart();
  MarketM* market = m_infoGen.a_marketM;
  IncomeSt book;
  // A company with no history shows an empty book; without sheets the title is empty.
  if (market && market->m_companyHistory.count(companyID) != 0) book = market->m_companyHistory.at(companyID);
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::string companyName = market ? market->GetMasset(companyID).a_massetRealName : "";
  const std::string title = sheets ? sheets->Translate("chartHistoryTitle", "CHARTTYPE", companyName) : "";
  chart->OpenChart(book, kChartMoney, title);
}

void UI::OpenAllSharePricesChart() {
  // Does nothing when the shared all-shares chart does not exist.
  if (!m_allSharesChart) return;
  MarketM* market = m_infoGen.a_marketM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  m_allSharesChart->OpenChart(market ? market->m_massetEarnings : IncomeSt(), kChartSharePrices,
                              sheets ? sheets->Translate("allSharePriceChartTitle") : "");
}

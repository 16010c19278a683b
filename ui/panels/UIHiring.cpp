// The hiring window: applicants with their interview actions, and the staff
// list with firing and its severance.
#include "ui/panels/UIHiring.h"

#include <algorithm>
#include <list>

#include "actions/ActionFact.h"
#include "business/FirmM.h"
#include "business/StaffStack.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/PanelPlacement.h"
#include "ui/panels/UIFirm.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace hiringwindow {

// These offsets are in unscaled units, and each is multiplied by UIScale() where it is used. At
// scale 0.8 the list layout sits at (-188.5, -28.6).
const engine::Vec2 kListAt(-235.625f, -35.75f);
const engine::Vec2 kContentAt(-243.75f, -97.5f);
const engine::Vec2 kTitleAt(-32.5f, 0.0f);
const engine::Vec2 kPagerAt(234.0f, -715.0f);
// This is the horizontal distance from a staff row's cursor to its fire button, also scaled by
// UIScale().
constexpr float kFireX = 325.0f;
constexpr int kApplicantLabelUnits = 16;
// This is the id of the tag record that is read once per applicants page and handed to every
// interview button.
constexpr int kGameplayRecord = 3000;
constexpr int kNotePriority = 2;

}  // namespace hiringwindow

// Falls back to the key itself when no sheets are set, so tips and labels still show some text.
std::string UIHiring::Text(const std::string& key) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key) : key;
}

// Returns before any layout exists when the root or factory is missing. SetTitle and ShowStaffRows
// check the layouts for null because of this.
void UIHiring::CreateLayout() {
  UIParent::CreateLayout();
  if (!m_root || !m_infoGen.a_uiFactory) return;
  const float s = UIScale();
  panelplacement::PlaceInWindow(m_root, 0.825f, 0.85f);
  AddDragListeners(CreateBackground("UIBackHiring", m_root, engine::Vec2(0.5f, 1.0f)));
  m_listLayout = panelplacement::AddLayout(m_root, hiringwindow::kListAt * s);
  m_contentLayout = panelplacement::AddLayout(m_root, hiringwindow::kContentAt * s);
  CreateCloseButton(true);
}

// The title label lives in the list layout that is emptied here, so m_title must be nulled to
// avoid keeping a dangling pointer.
void UIHiring::ClearLayouts() {
  if (m_contentLayout) m_contentLayout->removeAllChildren();
  if (m_listLayout) m_listLayout->removeAllChildren();
  m_title = nullptr;
  m_rowButtons.clear();
  m_shownCharIDs.clear();
}

// The applicants page is left as it is.
void UIHiring::RefreshTab() {
  if (m_isVisible && m_currentTab == kTabStaff) ShowStaffRows(m_siteID, m_firmID);
}

// Returns when the window is hidden, the person is not selected or no page is open. After that, a
// 0 for site or firm matches any value. For example, RefreshHiring(p, 0, 7) redraws when m_firmID
// is 7 and returns when it is 5.
void UIHiring::RefreshHiring(int personID, int siteID, int firmID) {
  if (!m_isVisible || !GetSelectedPerson(personID) || m_currentTab.empty()) return;
  if ((siteID != 0 && siteID != m_siteID) || (firmID != 0 && firmID != m_firmID)) return;
  if (m_currentTab == kTabHiring) {
    ShowHiringTab(personID);
  } else {
    ShowStaffRows(m_siteID, m_firmID);
  }
}

// Empties the layouts before dropping the pager, and clears the tab so that the guards in
// RefreshHiring, ShowHiringTab and ShowStaffRows all return until a page is opened again.
void UIHiring::CloseHiring() {
  SetVisible(false);
  ClearLayouts();
  m_pager.reset();
  m_currentTab.clear();
  m_siteID = 0;
  m_firmID = 0;
  m_jobID = 0;
}

// Gives 0 without a counter. GetSeverance then sees a span of 0 months and charges one quarter.
int UIHiring::CurrentMonth() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

// The anchor (0, 0.5) pins the label's left middle at kTitleAt, so longer titles grow to the
// right.
void UIHiring::SetTitle(const std::string& text) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_listLayout) return;
  m_title = factory->CreateLabel(m_listLayout, false, 0, text, hiringwindow::kTitleAt * UIScale());
  m_title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
}

// ---- Applicants ----

void UIHiring::OpenHiring(int firmID, int jobID) {
  // The selected person is read before CloseHiring resets the window. Open and m_currentTab come
  // before ShowHiringTab because its guard needs both.
  const std::shared_ptr<Person> person = GetSelectedPerson(0);
  CloseHiring();
  Open();
  m_currentTab = kTabHiring;
  // The site is taken from the firm, or 0 when there is no firm manager.
  m_siteID = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID).a_siteID : 0;
  m_firmID = firmID;
  m_jobID = jobID;
  // With no selected person, the window opens without a title or rows.
  if (person) ShowHiringTab(person->m_objectID);
}

void UIHiring::ShowHiringTab(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  FirmM* firms = m_infoGen.a_firmM;
  // When any check fails, it returns before ClearLayouts, so whatever was drawn stays.
  if (!m_isVisible || !person || m_currentTab != kTabHiring || !factory || !builder || !sheets || !firms) return;
  ClearLayouts();
  const JobStack job = firms->GetFirmJob(m_firmID, m_jobID);
  const XMLInfo jobRecord = sheets->GetJobInfo(false, ObjInfo(job.a_jobInfoID));
  const FirmStack firm = firms->GetFirm(m_firmID);
  SetTitle(sheets->Translate("firmHireJobAtFirm", "FIRMNAME", firm.a_firmName, "JOBTITLE", jobRecord.GetName()));
  const XMLInfo gameplay = sheets->GetTagInfo(false, ObjInfo(hiringwindow::kGameplayRecord));
  // Applicants are generated again on each call. Only the first kApplicantsShown get rows: 8
  // applicants give 5 rows, and 3 give 3.
  const std::vector<StaffStack> applicants = firms->GenerateApplicants(m_firmID, job.a_jobInfoID);
  // The row and its interview button share one cursor. Each AdvanceLayoutCursor moves it past the
  // node just placed, so they stack in order.
  engine::Vec2 cursor;
  const int shown = std::min(static_cast<int>(applicants.size()), kApplicantsShown);
  for (int i = 0; i < shown; ++i) {
    const StaffStack& applicant = applicants[static_cast<std::size_t>(i)];
    std::shared_ptr<UIButton> row = builder->CreateApplicantRow(applicant, m_contentLayout, &cursor, 1);
    if (row) {
      factory->AdvanceLayoutCursor(cursor, row, false, true);
      factory->FitLabel(row, hiringwindow::kApplicantLabelUnits, false);
    }
    std::list<ActionProblem> problems;
    // The detail icons run along the button from its own start: the list's cursor is its anchor already.
    engine::Vec2 detail;
    std::shared_ptr<UIButton> interview = builder->CreateActionButton(
        person->m_objectID, firm.a_siteID, gameplay, job.a_jobInfoID, 0, &problems, m_contentLayout, &cursor, &detail,
        applicant.a_charID, m_firmID, "ActionGen", "business", "actionInterview", ActionCheckOptions{}, "");
    // These are pushed even when the button is null, which keeps m_rowButtons and m_shownCharIDs
    // index-aligned.
    m_rowButtons.push_back(interview);
    m_shownCharIDs.push_back(applicant.a_charID);
    if (interview) factory->AdvanceLayoutCursor(cursor, interview, false, true);
  }
}

// ---- Staff ----

void UIHiring::ShowStaffTab(int siteID, int firmID) {
  // CloseHiring drops the old pager and ids. The title and a new pager are then made in the list
  // layout.
  CloseHiring();
  Open();
  m_currentTab = kTabStaff;
  const FirmStack firm = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID) : FirmStack{};
  SetTitle(m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("firmStaffListTitle", "FIRMNAME", firm.a_firmName)
                                 : "");
  // Without a list layout there is no pager, and ShowStaffRows then skips every member.
  if (m_listLayout) m_pager = CreateScroll(m_listLayout, hiringwindow::kPagerAt * UIScale());
  ShowStaffRows(siteID, firmID);
}

void UIHiring::ShowStaffRows(int siteID, int firmID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!m_isVisible || m_currentTab != kTabStaff || !factory || !builder || !m_contentLayout) return;
  // Stores the firm and site so that RefreshTab and RefreshHiring redraw the same firm.
  m_siteID = siteID;
  m_firmID = firmID;
  // Only the content layout is emptied; the title and pager in the list layout stay.
  m_contentLayout->removeAllChildren();
  m_rowButtons.clear();
  m_shownCharIDs.clear();
  std::list<StaffStack> staff;
  if (m_infoGen.a_relationM) {
    const auto found = m_infoGen.a_relationM->m_staff.find(firmID);
    // A firm without an entry gives an empty list and so no rows.
    if (found != m_infoGen.a_relationM->m_staff.end()) staff = found->second;
  }
  // ScrollSetItems is given the full count. In the loop, members that ScrollNextItem rejects are
  // skipped without moving the cursor, so only the current page is laid out.
  if (m_pager) {
    m_pager->ResetCounters();
    m_pager->ScrollSetItems(static_cast<int>(staff.size()), kStaffPerPage, factory);
  }
  engine::Vec2 cursor;
  for (const StaffStack& member : staff) {
    if (!m_pager || !m_pager->ScrollNextItem()) continue;
    std::shared_ptr<UIButton> row = builder->CreateApplicantRow(member, m_contentLayout, &cursor, 2);
    // The button is placed before the cursor advances, so it sits on the row's line. At scale 1, a
    // row at (0, -40) puts it at (325, -40).
    AddFireButton(cursor + engine::Vec2(hiringwindow::kFireX * UIScale(), 0.0f), firmID, member.a_charID, siteID);
    m_shownCharIDs.push_back(member.a_charID);
    if (row) factory->AdvanceLayoutCursor(cursor, row, false, true);
  }
}

// This is called only from ShowStaffRows, which has already checked the factory and content
// layout.
void UIHiring::AddFireButton(const engine::Vec2& at, int firmID, int charID, int siteID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  std::shared_ptr<UIButton> fire =
      factory->CreateListItem(m_contentLayout, 0, false, "UIItemBlank", "UIIconWorkFired", "", at);
  m_rowButtons.push_back(fire);
  engine::Sprite* back = fire->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, fire);
  // The ids are captured by value, so each button fires its own member. Visibility is checked
  // again because the listener outlives a hidden window.
  listener->onMouseUp = [this, factory, back, firmID, charID, siteID](engine::EventMouse* event) {
    if (!m_isVisible || !factory->IsLeftClick(event, back, true)) return;
    FireStaff(firmID, charID, siteID);
  };
  // The member is looked up and the tip rebuilt on every move, so the shown severance follows the
  // current month and wage.
  listener->onMouseMove = [this, factory, back, firmID, charID](engine::EventMouse* event) {
    UI* ui = m_infoGen.a_ui;
    if (!m_isVisible || !ui || !ui->m_tooltip || !m_infoGen.a_relationM ||
        !factory->HitTest(back, true, event->getLocationInView())) {
      return;
    }
    const std::string tip = GetFireTipText(m_infoGen.a_relationM->GetStaffMember(firmID, charID));
    ui->m_tooltip->AttachTooltip(tip, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
  };
}

// A start month of 10 and a current month of 17 give 7 months, so 7/3+1 = 3 quarters. Month 14
// gives 2 quarters, and month 10 gives 1. The cap keeps any longer span at 3 quarters.
long long UIHiring::GetSeverance(long long monthlyWageCents, int startMonth, int currentMonth) {
  // A start month ahead of the clock (a bad save) still counts as this month.
  const long long months = std::max(0LL, static_cast<long long>(currentMonth) - startMonth);
  const long long quarters = std::min<long long>(months / 3 + 1, kMaxSeveranceQuarters);
  return quarters * monthlyWageCents;
}

// Uses the same GetSeverance as FireStaff, so the tip matches what is charged.
std::string UIHiring::GetFireTipText(const StaffStack& member) const {
  const long long severance = GetSeverance(member.a_staffWage, member.a_staffStartMonth, CurrentMonth());
  const std::string date =
      m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->GetDateString(member.a_staffStartMonth, false) : "";
  const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(severance, true, false) : "";
  return Text("firmStaffFireTip") + "\n\n" + PadTextToWidth(Text("firmStaffStartMonth"), date) + "\n" +
         PadTextToWidth(Text("firmSeverancePayTitle"), money);
}

void UIHiring::FireStaff(int firmID, int charID, int siteID) {
  RelationM* relations = m_infoGen.a_relationM;
  if (!relations) return;
  const StaffStack member = relations->GetStaffMember(firmID, charID);
  // A row left from before (the member quit meanwhile) pays nothing twice.
  if (member.a_charID != charID) {
    ShowStaffRows(siteID, firmID);
    return;
  }
  // The member is removed before paying, so a second click finds no match and takes the early
  // return above.
  relations->RemoveStaffMember(firmID, charID);
  const long long severance = GetSeverance(member.a_staffWage, member.a_staffStartMonth, CurrentMonth());
  // The negative amount charges the firm. Without a PFM nothing is charged, but the member is
  // still gone.
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(-severance, kSeveranceMoneyType, true, firmID, 0);
  UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_firm) ui->m_firm->QueueFirmRefresh(firmID);
  // The rows are redrawn before the note, so the fired member's row is gone when the note appears.
  ShowStaffRows(siteID, firmID);
  if (ui && ui->m_topDash && m_infoGen.a_xmlSheets) {
    ui->m_topDash->PushNote(hiringwindow::kNotePriority,
                            m_infoGen.a_xmlSheets->Translate("firmStaffFired", "STAFFNAME", member.GetFullName()), "",
                            "");
  }
}

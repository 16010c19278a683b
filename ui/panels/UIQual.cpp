/*
 * Builds the experience panel for one person: a header with a fitted title, three tab buttons, a
 * chart button and a pager, and under it a list that one of three tab builders fills. RefreshQual
 * rebuilds the header and passes the tab choice to SelectTab. ShowTab, RefreshTab and the tab
 * clicks dispatch on m_currentTab to BuildSummaryTab, BuildJobsTab or BuildActivitiesTab. Each
 * builder calls StartList, which clears the list and sets m_currentTab, then lays out only the
 * rows on the pager's page, moving a shared cursor down through AddRowLabel. Update drains queued
 * person ids into RefreshQual only when the timer manager reports that the throttle interval has
 * passed.
 */
#include "ui/panels/UIQual.h"

#include <algorithm>

#include "core/TextConv.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UICharacterKit.h"

namespace {

constexpr float kQualLabelWidth = 270.0f;
constexpr float kQualTitleWidth = 390.0f;  // the title has the list's whole width
// The list under a title of one line, its heading clear of the selected tab's glow above it.
const engine::Vec2 kQualListAt(-195.0f, -130.0f - UIFactory::kTabGlowReach);

// The label's scale: half its width at most 270 units, on one line.
void FitQualLabel(engine::Label* label, float s) {
  const float half = label->getContentSize().width * 0.5f;
  // Labels are drawn at half size, so half the content width is the drawn width at scale 1. For
  // example, a 720-unit label has half 360, fit 270/360 = 0.75 and scale 0.375 * s, so it is drawn
  // 270 units wide at s = 1. Labels up to 540 units wide keep a fit of 1.
  const float fit = half > kQualLabelWidth ? kQualLabelWidth / half : 1.0f;
  label->setScale(fit * s * 0.5f);
}

}  // namespace

void UIQual::CreateLayout() {
  // The base layout runs first; the frame and both content layouts are then added to m_root.
  UIParent::CreateLayout();
  const float s = UIScale();
  charpanels::PlaceFrame(*this, 0.4f, 0.85f, "UIBackExperience");
  // The list starts at kQualListAt, and RefreshQual moves it lower when the title wraps.
  m_listLayout = charpanels::AddContentLayout(m_root, kQualListAt * s);
  m_headerLayout = charpanels::AddContentLayout(m_root, engine::Vec2(-195.0f * s, -26.0f * s));
  CreateCloseButton(true);
}

void UIQual::Update() {
  UIParent::Update();
  // Without a timer manager, queued refreshes stay queued. Otherwise the queue is drained only
  // when the named interval of kThrottleMs has passed.
  if (!m_infoGen.a_timerM || !m_infoGen.a_timerM->IntervalPassed(kThrottleMs, kThrottleName)) return;
  // The queue is copied and cleared before refreshing, so ids queued during a refresh wait for the
  // next drain instead of changing the vector being walked.
  const std::vector<int> pending = m_pendingRefresh;
  m_pendingRefresh.clear();
  // Each queued id gets its own rebuild, so a duplicate id rebuilds more than once.
  for (int id : pending) RefreshQual(id, "");
}

void UIQual::OpenQual(int personID) {
  // Hiding and clearing first means the rebuild starts from empty layouts, and no stale queued
  // refresh runs after the switch to this person.
  SetVisible(false);
  if (m_listLayout) m_listLayout->removeAllChildren();
  if (m_headerLayout) m_headerLayout->removeAllChildren();
  m_pendingRefresh.clear();
  Open();
  RefreshQual(personID, "");
}

void UIQual::RefreshTab() {
  // This shows the tab for the people manager's selected person, not for the id the header was
  // built with.
  if (!m_infoGen.a_peopleM) return;
  const std::shared_ptr<Person> person =
      m_infoGen.a_peopleM->GetPerson(m_infoGen.a_peopleM->m_selectedPerson, false);
  if (person) ShowTab(person->m_objectID);
}

void UIQual::ShowTab(int personID) {
  // A hidden panel builds nothing, and so does an m_currentTab that matches none of the three
  // names.
  if (!IsUIParentVisible()) return;
  if (m_currentTab == "TabXPSummary") {
    BuildSummaryTab(personID);
  } else if (m_currentTab == "TabJobsQualified") {
    BuildJobsTab(personID);
  } else if (m_currentTab == "TabActivityQualified") {
    BuildActivitiesTab(personID);
  }
}

bool UIQual::AcceptClick(engine::EventMouse* event, engine::Node* node) const {
  return m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->IsLeftClick(event, node, true);
}

void UIQual::RefreshQual(int personID, const std::string& tab) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !person || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // Only the header is cleared here; the list is left to the tab builders, whose StartList clears
  // it.
  m_headerLayout->removeAllChildren();
  ++m_builds;
  engine::Label* title = factory.CreateLabel(
      m_headerLayout, false, 0, sheets.Translate("experiencePersonTitle", "PERSONNAME", person->m_charStack.GetFullName()),
      engine::Vec2());
  // A title wrapped onto more lines moves the tabs and the list down under it.
  const float grown = factory.FitTitle(title, kQualTitleWidth);
  // FitTitle returns the extra height of a wrapped title, and the list, the pager and the tab row
  // all move down by that amount.
  m_listLayout->setPosition(kQualListAt * s - engine::Vec2(0.0f, grown));
  // A new pager is made on each rebuild and replaces m_scroll, which every tab builder needs.
  m_scroll = CreateScroll(m_headerLayout, engine::Vec2(195.0f * s, -455.0f * s - grown));

  // The tab row starts 55.25 units (scaled) below the title and is lowered by the same growth.
  engine::Vec2 cursor(0.0f, -55.25f * s - grown);
  engine::Vec2 offset;
  m_tabButtons.clear();
  // The clicks capture this id, so a tab clicked later shows the person the header was built for.
  const int shownID = person->m_objectID;
  const std::pair<const char*, const char*> tabs[] = {{"TabXPSummary", "UIIconExperience"},
                                                      {"TabJobsQualified", "UIIconRequirementsPass"},
                                                      {"TabActivityQualified", "UIIconActivity"}};
  for (const auto& [name, icon] : tabs) {
    // Without an info builder no tabs are made and m_tabButtons stays empty, but the chart button
    // and the tab selection still follow.
    if (!m_infoGen.a_uiInfoBuilder) break;
    auto [listener, button] = m_infoGen.a_uiInfoBuilder->CreateSectionTitle(m_headerLayout, cursor, offset, icon, "");
    m_tabButtons[name] = button;
    const std::string tabName = name;
    engine::Node* back = button->a_back;
    // The click stores the tab name first because ShowTab dispatches on m_currentTab and
    // ShowTabGlow highlights it.
    listener->onMouseUp = [this, back, tabName, shownID](engine::EventMouse* event) {
      if (!AcceptClick(event, back)) return;
      m_currentTab = tabName;
      ShowTab(shownID);
      if (m_infoGen.a_uiFactory) m_infoGen.a_uiFactory->ShowTabGlow(m_tabButtons, m_currentTab, "UIGlowTab");
    };
  }
  // The chart button goes at cursor + offset as they stand after the section titles.
  const std::shared_ptr<UIButton> chart =
      factory.CreateListItem(m_headerLayout, 0, false, "UIItemActivate", "UIIconLineChart", "", cursor + offset);
  engine::EventListenerMouse* chartListener = factory.CreateButtonListener(0, chart);
  engine::Node* chartBack = chart->a_back;
  chartListener->onMouseUp = [this, chartBack, shownID](engine::EventMouse* event) {
    if (!AcceptClick(event, chartBack)) return;
    // The click checks visibility again and that the person still resolves, since the panel may
    // have closed or the person gone after the header was built.
    if (IsUIParentVisible() && GetSelectedPerson(shownID) && m_infoGen.a_ui) m_infoGen.a_ui->OpenExperienceChart(shownID);
  };
  // TabXPSummary is the fallback handed to SelectTab along with the current and requested tab
  // names.
  SelectTab(m_currentTab, m_tabButtons, tab, "TabXPSummary");
}

void UIQual::StartList(const std::string& tab, const std::string& headingKey, engine::Vec2& cursor) {
  // Setting m_currentTab here keeps it in step with what is listed, whichever path called the
  // builder.
  m_currentTab = tab;
  m_listLayout->removeAllChildren();
  m_shownRows = 0;
  engine::Label* heading = m_infoGen.a_uiFactory->CreateLabel(m_listLayout, false, 0,
                                                               m_infoGen.a_xmlSheets->Translate(headingKey), engine::Vec2());
  heading->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The heading sits at the list origin and the first row 32.5 units (scaled) under it.
  cursor = engine::Vec2(0.0f, -32.5f * UIScale());
}

engine::Label* UIQual::AddRowLabel(const std::string& text, engine::Vec2& cursor) {
  const float s = UIScale();
  engine::Label* label = m_infoGen.a_uiFactory->CreateTTFLabel(false, text);
  m_listLayout->addChild(label);
  label->setPosition(cursor);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  FitQualLabel(label, s);
  // The step is half the unshrunk height times s, whatever FitQualLabel did to the scale. For
  // example, a 40-unit-high label at s = 1 moves the cursor down 20 units.
  cursor.y -= label->getContentSize().height * s * 0.5f;
  // Only row labels are counted, so the summary's value labels do not add to m_shownRows.
  ++m_shownRows;
  return label;
}

std::vector<std::pair<int, long long>> UIQual::GetSummaryRows(const Person& person) const {
  const std::map<int, long long> balances = person.m_experience.m_experienceBook.GetBalances();
  std::vector<std::pair<int, long long>> rows(balances.begin(), balances.end());
  // The balances map is ordered by type, and stable_sort keeps that order among equal amounts. For
  // example, {3: 50, 1: 80, 2: 50} gives (1, 80), (2, 50), (3, 50).
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return rows;
}

std::vector<int> UIQual::GetQualifiedJobs(const Person& person) const {
  std::vector<int> ids;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const auto& [id, hours] : person.m_experience.m_hoursSpentByActivity) {
    // Both the hour threshold and a job record must hold: 50 hours qualifies and 49 does not.
    // Without sheets, no job qualifies.
    if (hours >= kQualifyingJobHours && sheets && sheets->GetJobInfo(false, ObjInfo(id)).a_xmlDoc) ids.push_back(id);
  }
  return ids;
}

std::vector<int> UIQual::GetQualifiedActivities(const Person& person) const {
  std::vector<int> ids;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  for (const auto& [id, hours] : person.m_experience.m_hoursSpentByActivity) {
    // No hour threshold applies here. Any activity with logged hours counts if its cached
    // "requires" list for "xpReq" is non-empty and it has an action record.
    if (!sheets || sheets->GetCachedObjInfoList(id, "requires", "xpReq").empty()) continue;
    if (sheets->GetActionInfo(false, ObjInfo(id)).a_xmlDoc) ids.push_back(id);
  }
  return ids;
}

void UIQual::BuildSummaryTab(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !person || !m_scroll) return;
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  engine::Vec2 cursor;
  StartList("TabXPSummary", "chartEffective", cursor);
  const std::shared_ptr<UIButton> help =
      factory.CreateListItem(m_listLayout, 0, false, "UIIconQuestionMark", "", "", engine::Vec2(357.5f * s, 0.0f));
  help->a_scale = 0.5f;
  help->a_back->setScale(0.5f * s);
  help->a_label->setScale(0.25f * s);
  // The tooltip shows the decay rate as a percentage, so a rate of 0.05 becomes 5 before
  // formatting.
  const float decay = sheets.GetGameplayConstant("gameplay", "xpDecayRate");
  factory.CreateTooltipListener(help->a_back, m_infoGen.a_ui,
                                sheets.Translate("chartEffectivenessDecayTip", "PERCENT",
                                                 FloatToStringAutoDecimals(decay * 100.0f)));
  const std::vector<std::pair<int, long long>> rows = GetSummaryRows(*person);
  // The pager is given the full row count, then its counters restart so that ScrollNextItem walks
  // from the first row.
  m_scroll->ScrollSetItems(static_cast<int>(rows.size()), kRowsPerPage, &factory);
  m_scroll->ResetCounters();
  for (const auto& [type, amount] : rows) {
    // ScrollNextItem is called for every row, so the pager's count advances past the rows it
    // hides.
    if (!m_scroll->ScrollNextItem()) continue;
    engine::Label* value = factory.CreateTTFLabel(false, std::to_string(amount));
    m_listLayout->addChild(value);
    // The value is placed before AddRowLabel moves the cursor, so amount and name share one row.
    // The value is right-aligned at 390 units and the name left-aligned at 0.
    value->setPosition(cursor + engine::Vec2(390.0f * s, 0.0f));
    value->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    value->setScale(s * 0.5f);
    AddRowLabel(sheets.GetAvailableData(ObjInfo(type)).GetName() + " ", cursor);
  }
}

void UIQual::BuildNameList(const std::vector<int>& ids, bool jobs, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // An empty list gets a "none" line where the first row would be, and the pager is still set,
  // with zero items.
  if (ids.empty()) {
    engine::Label* none = factory.CreateLabel(m_listLayout, false, 0, sheets.Translate("none") + " ",
                                              engine::Vec2(0.0f, -32.5f * UIScale()));
    none->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  }
  m_scroll->ScrollSetItems(static_cast<int>(ids.size()), kRowsPerPage, &factory);
  m_scroll->ResetCounters();
  for (int id : ids) {
    if (!m_scroll->ScrollNextItem()) continue;
    // The jobs flag chooses job records over action records for the names.
    const XMLInfo record = jobs ? sheets.GetJobInfo(false, ObjInfo(id)) : sheets.GetActionInfo(false, ObjInfo(id));
    AddRowLabel(record.GetName() + " ", cursor);
  }
}

void UIQual::BuildJobsTab(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !person || !m_scroll) return;
  engine::Vec2 cursor;
  StartList("TabJobsQualified", "qualifiedFromHours", cursor);
  BuildNameList(GetQualifiedJobs(*person), true, cursor);
}

void UIQual::BuildActivitiesTab(int personID) {
  const std::shared_ptr<Person> person = GetSelectedPerson(personID);
  if (!IsUIParentVisible() || !person || !m_scroll) return;
  engine::Vec2 cursor;
  StartList("TabActivityQualified", "qualifiedFromHoursAction", cursor);
  BuildNameList(GetQualifiedActivities(*person), false, cursor);
}

// The career planner's entry pages: the kind of a record, the records it
// links to, the rows and grids they are shown in, and the job and business
// pages with their own layout.
#include <algorithm>
#include <cmath>
#include <set>

#include "actions/ActionFact.h"
#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "business/JobM.h"
#include "business/ObjInfoLists.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/panels/UIPlanner.h"
#include "world/GameData.h"

namespace plannerentry {

// This is the entry grid's top left relative to m_entryLayout, below the page's title row at y 0;
// ShowEntry scales it by UIScale().
const engine::Vec2 kOrigin(-260.0f, -48.75f);
// This is an icon's offset from its row's origin, left of the name. The page's own icon uses it
// from the title at (0, 0).
const engine::Vec2 kIconAt(-146.25f, 0.0f);
constexpr float kIconScale = 0.7f;
// This is the x of a row's value label from the row's origin, and of the wage label on a job
// page's title row.
constexpr float kValueX = 130.0f;
// This is the row height for grids, column headings and business pages. ShowEntryGrid truncates
// the scaled value, so 45.5 at scale 1 gives 45 there.
constexpr float kGridStep = 45.5f;
// This is the distance between grid columns; a grid has kGridColumns of them.
constexpr float kGridColumn = 292.5f;
constexpr float kColumnStep = 45.0f;
constexpr int kRowLabelUnits = 14;
constexpr float kRowHover = 0.03f;
// A general page has this many rows per grid column: 11 rows in 3 columns make 33 entries a page.
constexpr int kEntryRows = 11;
// The job page's related grid is 3 rows deep, 9 entries a page.
constexpr int kJobRelatedRows = 3;
// The job page's two columns put what the job requires on the left and the XP it gains on the
// right.
const engine::Vec2 kRequiredAt(-260.0f, -32.5f);
const engine::Vec2 kGainedAt(260.0f, -32.5f);
// The related grid starts this far under kOrigin, at y -422.5 at scale 1. Its title stands
// kRelatedTitleRise higher, at -373.75.
constexpr float kJobGridDrop = 373.75f;
constexpr float kRelatedTitleRise = 48.75f;
// These are the x positions of the business page's base-job column and of its contracts and
// property column.
constexpr float kBusinessLeftX = -260.0f;
constexpr float kBusinessRightX = 325.0f;

// Only the page's own icon goes through this test; entry rows show any icon name that is not
// empty.
bool IsRealImage(const std::string& image) {
  return !image.empty() && image != "HexagonBlank" && image != "HexagonBlankSquare";
}

// Entries are matched by id alone, whatever their other fields hold.
bool Names(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

void Append(std::vector<ObjInfo>& to, const std::vector<ObjInfo>& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace plannerentry

// ---- Reverse links ----

std::vector<ObjInfo> UIPlanner::Dedup(const std::vector<ObjInfo>& entries) {
  // The first entry of each id is kept with its own fields, and the order is kept: ids [3, 7, 3,
  // 9] give [3, 7, 9].
  std::vector<ObjInfo> kept;
  std::set<int> seen;
  for (const ObjInfo& entry : entries) {
    if (seen.insert(entry.a_objInfoID).second) kept.push_back(entry);
  }
  return kept;
}

// Spawned sites come before fixed ones. An id in both lists appears twice, and GetSitesOffering
// removes the repeat with Dedup.
std::vector<ObjInfo> UIPlanner::CatalogueSites() const {
  std::vector<ObjInfo> sites;
  if (const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue) {
    sites = catalogue->m_siteSpawns;
    plannerentry::Append(sites, catalogue->m_siteFixed);
  }
  return sites;
}

// The result is empty without sheets. Offerings come in the order work/job, spawn/restate,
// education/course, activities/activity. Repeats are kept here, and GetLinkedEntries removes them
// for a site page.
std::vector<ObjInfo> UIPlanner::GetSiteOfferings(int siteID) const {
  std::vector<ObjInfo> offered;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return offered;
  const XMLInfo site = sheets->GetSiteInfo(false, ObjInfo(siteID));
  plannerentry::Append(offered, sheets->GetObjInfoListWithGroups(site, 0, "work", "job"));
  plannerentry::Append(offered, sheets->GetObjInfoListWithGroups(site, 0, "spawn", "restate"));
  plannerentry::Append(offered, sheets->GetObjInfoListWithGroups(site, 0, "education", "course"));
  plannerentry::Append(offered, sheets->GetObjInfoListWithGroups(site, 0, "activities", "activity"));
  return offered;
}

// Each site's offerings are rebuilt on every call, so the cost grows with the number of sites
// times their lists. A matching site is added as an ObjInfo holding only its id.
std::vector<ObjInfo> UIPlanner::GetSitesOffering(int id) const {
  std::vector<ObjInfo> sites;
  for (const ObjInfo& site : CatalogueSites()) {
    if (plannerentry::Names(GetSiteOfferings(site.a_objInfoID), id)) sites.push_back(ObjInfo(site.a_objInfoID));
  }
  return Dedup(sites);
}

// These are the records whose requires/xpReq list names the id.
std::vector<ObjInfo> UIPlanner::GetXPRequirers(int id) const {
  return RecordsNaming(id, {{"requires", "xpReq"}});
}

// These are the records whose action/xpGain list names the id.
std::vector<ObjInfo> UIPlanner::GetXPGivers(int id) const { return RecordsNaming(id, {{"action", "xpGain"}}); }

// These are the records naming the id under action/potential or action/status.
std::vector<ObjInfo> UIPlanner::GetEffectActions(int id) const {
  return RecordsNaming(id, {{"action", "potential"}, {"action", "status"}});
}

std::vector<ObjInfo> UIPlanner::RecordsNaming(int id,
                                              const std::vector<std::pair<std::string, std::string>>& lists) const {
  std::vector<ObjInfo> found;
  if (!m_infoGen.a_xmlSheets) return found;
  // The kinds' own indexes are read in place: a copy of every record a click would cost more than the scan.
  std::set<int> ids;
  // Every kind from 0 to kKindCount - 1 is scanned, and a record matches when any one of the
  // (section, key) lists names the id.
  for (int kind = 0; kind < kKindCount; ++kind) {
    for (const auto& [recordID, record] : m_infoGen.a_xmlSheets->GetKindIndex(kind)) {
      // The structured binding is captured through an init-capture, since a C++17 lambda cannot
      // capture a binding directly.
      const bool names = std::any_of(lists.begin(), lists.end(), [&record = record, id](const auto& list) {
        return plannerentry::Names(ReadObjInfoList(record, list.first, list.second), id);
      });
      if (names) ids.insert(recordID);
    }
  }
  // The set yields the ids in ascending order and each once, whatever kinds or lists they were
  // found under.
  for (int recordID : ids) found.push_back(ObjInfo(recordID));
  return found;
}

// Only the player's businesses are checked, each through the catalogue's full job list for its
// record.
std::vector<ObjInfo> UIPlanner::GetJobBusinesses(int jobID) const {
  std::vector<ObjInfo> found;
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!catalogue || !sheets) return found;
  for (const ObjInfo& business : catalogue->m_playerBusiness) {
    if (plannerentry::Names(catalogue->GetAllBusinessJobs(sheets->GetBusinessInfo(false, business)), jobID)) {
      found.push_back(ObjInfo(business.a_objInfoID));
    }
  }
  return found;
}

// This collects the catalogue's property types whose tags/propertyType list names the tag; the
// business page lists them in its property section.
std::vector<ObjInfo> UIPlanner::GetPropertyTypesForBusiness(int propertyTagID) const {
  std::vector<ObjInfo> found;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!catalogue || !sheets) return found;
  for (const ObjInfo& type : catalogue->GetFilteredRestates("")) {
    const XMLInfo record = sheets->GetRestateInfo(false, type);
    if (plannerentry::Names(ReadObjInfoList(record, "tags", "propertyType"), propertyTagID)) {
      found.push_back(ObjInfo(type.a_objInfoID));
    }
  }
  return found;
}

// ---- The kind of a page and its links ----

std::string UIPlanner::GetEntryKind(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  // Kinds are tried in this fixed order, and the first with a record of nonzero id wins, so an id
  // found as an activity is never called a job.
  const ObjInfo key(id);
  const std::pair<int, const char*> kinds[] = {
      {kKindActivity, "activity"}, {kKindJob, "job"},         {kKindEducation, "education"},
      {kKindSite, "site"},         {kKindBusiness, "business"}, {kKindRestate, "restate"},
      {kKindStatus, "status"},     {kKindPassion, "passion"},
  };
  for (const auto& [kind, name] : kinds) {
    if (sheets->FindProductData(kind, false, key).GetObjInfoID() != 0) return name;
  }
  // Any other record is a preference when its preference stat is nonzero, and experience
  // otherwise. No record, or no sheets, gives "", for which ShowEntry builds no links.
  const XMLInfo any = sheets->GetAvailableData(key);
  if (any.GetObjInfoID() == 0) return "";
  return any.GetStat("preference") != 0.0f ? "preference" : "experience";
}

// This is only reached through GetLinkedEntries, which has checked the sheets and the catalogue.
// The links come in order: sites offering the activity, property types with it as home activity,
// its own requirement, gain, potential and status lists, then passions using it. Dedup keeps each
// id at its first place.
std::vector<ObjInfo> UIPlanner::GetActivityLinks(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  std::vector<ObjInfo> links = GetSitesOffering(id);
  for (const ObjInfo& type : catalogue->GetFilteredRestates("")) {
    const XMLInfo record = sheets->GetRestateInfo(true, type);
    if (plannerentry::Names(sheets->GetObjInfoListWithGroups(record, 0, "home", "activity"), id)) links.push_back(type);
  }
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "requires", "xpReq"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "xpGain"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "potential"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "status"));
  for (const ObjInfo& passionKey : catalogue->GetPlayerPassions()) {
    const XMLInfo passion = sheets->GetPassionInfo(true, passionKey);
    if (plannerentry::Names(sheets->GetObjInfoListWithGroups(passion, 0, "activities", "activity"), id) ||
        plannerentry::Names(sheets->GetObjInfoListWithGroups(passion, 0, "home", "activity"), id)) {
      links.push_back(passionKey);
    }
    // A passion goal whose actionGoal is this activity adds the passion and the XP that every
    // outcome of that goal gives.
    for (int goal : GetPassionGoalList(passion)) {
      if (passion.GetObjInfo(GetGoalKey(goal), "actionGoal").a_objInfoID != id) continue;
      links.push_back(passionKey);
      for (int outcome : GetGoalOutcomeList(passion, goal)) {
        plannerentry::Append(links, sheets->GetCachedObjInfoList(passionKey.a_objInfoID,
                                                                 GetGoalOutcomeKey(goal, outcome), "xpGain"));
      }
    }
  }
  return Dedup(links);
}

// The links are the course's preferences, requirements and gains, the sites teaching it, and
// records needing or giving its XP. Records naming it under potential or status and passions
// listing it as a course follow, each once.
std::vector<ObjInfo> UIPlanner::GetEducationLinks(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> links = sheets->GetCachedObjInfoList(id, "action", "pref");
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "requires", "xpReq"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "xpGain"));
  plannerentry::Append(links, GetSitesOffering(id));
  plannerentry::Append(links, GetXPRequirers(id));
  plannerentry::Append(links, GetXPGivers(id));
  plannerentry::Append(links, GetEffectActions(id));
  for (const ObjInfo& passionKey : m_infoGen.a_cityCatalogue->GetPlayerPassions()) {
    const XMLInfo passion = sheets->GetPassionInfo(true, passionKey);
    if (plannerentry::Names(sheets->GetObjInfoListWithGroups(passion, 0, "education", "course"), id)) {
      links.push_back(passionKey);
    }
  }
  return Dedup(links);
}

// The links are the sites offering the passion, its activities, home activities, courses and goal
// actions, each once.
std::vector<ObjInfo> UIPlanner::GetPassionLinks(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> links = GetSitesOffering(id);
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "activities", "activity"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "home", "activity"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "education", "course"));
  plannerentry::Append(links, GetGoalActions(sheets->GetPassionInfo(false, ObjInfo(id))));
  return Dedup(links);
}

// The links are records needing or giving this XP. Then, for each passion goal with an outcome
// that grants it, the goal's action is added rather than the passion.
std::vector<ObjInfo> UIPlanner::GetExperienceLinks(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> links = GetXPRequirers(id);
  plannerentry::Append(links, GetXPGivers(id));
  for (const ObjInfo& passionKey : m_infoGen.a_cityCatalogue->GetPlayerPassions()) {
    const XMLInfo passion = sheets->GetPassionInfo(true, passionKey);
    for (int goal : GetPassionGoalList(passion)) {
      for (int outcome : GetGoalOutcomeList(passion, goal)) {
        const std::vector<ObjInfo> gained =
            sheets->GetCachedObjInfoList(passionKey.a_objInfoID, GetGoalOutcomeKey(goal, outcome), "xpGain");
        if (plannerentry::Names(gained, id)) links.push_back(passion.GetObjInfo(GetGoalKey(goal), "actionGoal"));
      }
    }
  }
  return Dedup(links);
}

// The links are sites that spawn this property type, player businesses whose required property
// types meet its tags/propertyType list, and its home activities.
std::vector<ObjInfo> UIPlanner::GetRestateLinks(const XMLInfo& record) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  const int id = record.GetObjInfoID();
  std::vector<ObjInfo> links;
  for (const ObjInfo& site : CatalogueSites()) {
    const XMLInfo siteRecord = sheets->GetSiteInfo(true, site);
    if (plannerentry::Names(sheets->GetObjInfoListWithGroups(siteRecord, 0, "spawn", "restate"), id)) {
      links.push_back(ObjInfo(site.a_objInfoID));
    }
  }
  const std::vector<ObjInfo> kinds = ReadObjInfoList(record, "tags", "propertyType");
  for (const ObjInfo& business : catalogue->m_playerBusiness) {
    const XMLInfo businessRecord = sheets->GetBusinessInfo(true, business);
    // A business is linked when ObjInfosWithIDs returns any entry for the property's types against
    // the business's reqPropertyType list.
    if (!ObjInfosWithIDs(kinds, ReadObjInfoList(businessRecord, "tags", "reqPropertyType")).empty()) {
      links.push_back(ObjInfo(business.a_objInfoID));
    }
  }
  plannerentry::Append(links, sheets->GetObjInfoListWithGroups(record, 0, "home", "activity"));
  return links;
}

// Every action object of the catalogue is read, and it is kept, in the catalogue's order, when its
// action/pref list names the preference.
std::vector<ObjInfo> UIPlanner::GetPreferenceLinks(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> links;
  for (const ObjInfo& action : m_infoGen.a_cityCatalogue->GetAllActionObjects()) {
    if (plannerentry::Names(ReadObjInfoList(sheets->GetAvailableData(action), "action", "pref"), id)) {
      links.push_back(action);
    }
  }
  return links;
}

// The links are the job's preference, potential and status lists, the sites offering it and the
// player businesses employing it, each once. ShowJobExperience shows them as the related grid.
std::vector<ObjInfo> UIPlanner::GetJobRelated(int id) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  std::vector<ObjInfo> links = sheets->GetCachedObjInfoList(id, "action", "pref");
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "potential"));
  plannerentry::Append(links, sheets->GetCachedObjInfoList(id, "action", "status"));
  plannerentry::Append(links, GetSitesOffering(id));
  plannerentry::Append(links, GetJobBusinesses(id));
  return Dedup(links);
}

// The sheets and catalogue are checked here once for all the helpers, which use them unchecked.
// "business" gets nothing here, since ShowEntry builds that page with ShowBusinessEntry.
std::vector<ObjInfo> UIPlanner::GetLinkedEntries(int id, const std::string& kind) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_cityCatalogue) return {};
  if (kind == "activity") return GetActivityLinks(id);
  if (kind == "job") return GetJobRelated(id);
  if (kind == "education") return GetEducationLinks(id);
  // Site offerings keep their repeats, so they are deduplicated here.
  if (kind == "site") return Dedup(GetSiteOfferings(id));
  if (kind == "restate") return GetRestateLinks(sheets->GetRestateInfo(false, ObjInfo(id)));
  if (kind == "status") return GetEffectActions(id);
  if (kind == "passion") return GetPassionLinks(id);
  if (kind == "preference") return GetPreferenceLinks(id);
  if (kind == "experience") return GetExperienceLinks(id);
  return {};
}

// ---- The page ----

void UIPlanner::ShowEntry(int id) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!sheets || !factory || !m_entryLayout) return;
  const float s = UIScale();
  m_entryLayout->removeAllChildren();
  m_entryRowIDs.clear();
  m_entryValueTexts.clear();
  m_shownEntryID = id;
  // The id is pushed only when it is not already last, so a refresh or a click on the shown page
  // adds nothing. Past kHistoryLimit the oldest page is dropped, so an eleventh push leaves the
  // last ten.
  if (m_history.empty() || m_history.back() != id) m_history.push_back(id);
  if (m_history.size() > kHistoryLimit) m_history.pop_front();
  UpdateBackButton();
  const XMLInfo any = sheets->GetAvailableData(ObjInfo(id));
  // The page title is a button at (0, 0) with the record's name and no click listener.
  factory->CreateFittedButton(m_entryLayout, plannerentry::kRowLabelUnits, plannerentry::kRowHover,
                              "UIButtonTitle256x36", "", any.GetName(), engine::Vec2());
  // The three entry pagers are hidden first; a page builder that uses one resets and fills it
  // again.
  for (const std::shared_ptr<UIScroll>& pager : {m_gridScroll, m_requirementScroll, m_gainScroll}) {
    if (pager) pager->SetVisible(false);
  }
  // origin is passed by reference to the job page, which moves it down for its related grid.
  engine::Vec2 origin = plannerentry::kOrigin * s;
  const std::string kind = GetEntryKind(id);
  // Job, business, property and preference pages have their own builders. Every other known kind
  // gets the grid of its linked entries, and "" gets none.
  if (kind == "job") {
    ShowJobPage(sheets->GetJobInfo(false, ObjInfo(id)), origin);
  } else if (kind == "business") {
    ShowBusinessEntry(sheets->GetBusinessInfo(false, ObjInfo(id)));
  } else if (kind == "restate") {
    ShowRestateEntry(sheets->GetRestateInfo(false, ObjInfo(id)), origin);
  } else if (kind == "preference") {
    ShowPreferenceEntry(any, origin);
  } else if (!kind.empty()) {
    ShowEntryGrid(GetLinkedEntries(id, kind), origin, plannerentry::kEntryRows);
  }
  const std::string icon = ActionFact::RegistryImageName(any, "icon");
  // The icon needs a record with an id and a real image name, not a blank hexagon.
  if (any.GetObjInfoID() != 0 && plannerentry::IsRealImage(icon)) {
    engine::Sprite* sprite = factory->CreateSprite(m_entryLayout, false, 0, icon, plannerentry::kIconAt * s);
    sprite->setScale(plannerentry::kIconScale * s);
  }
  // The title row is placed again because the new page can change what ContentBox measures.
  PlaceTitleRow();
}

void UIPlanner::ShowRestateEntry(const XMLInfo& record, const engine::Vec2& origin) {
  ShowEntryGrid(GetRestateLinks(record), origin, plannerentry::kEntryRows);
}

void UIPlanner::ShowPreferenceEntry(const XMLInfo& record, const engine::Vec2& origin) {
  ShowEntryGrid(GetPreferenceLinks(record.GetObjInfoID()), origin, plannerentry::kEntryRows);
}

// The grid fills each column top to bottom, then moves right by kGridColumn. A page holds rows
// times kGridColumns entries, and the call does nothing without the grid pager or with fewer than
// one row.
void UIPlanner::ShowEntryGrid(const std::vector<ObjInfo>& entries, const engine::Vec2& origin, int rows) {
  if (!m_gridScroll || rows < 1) return;
  m_gridScroll->ResetCounters();
  m_gridScroll->ScrollSetItems(static_cast<int>(entries.size()), rows * kGridColumns, m_infoGen.a_uiFactory);
  const float s = UIScale();
  // The step is truncated so that row positions are whole multiples of it and the column test
  // below compares them exactly.
  const float step = std::trunc(plannerentry::kGridStep * s);
  engine::Vec2 cursor;
  for (const ObjInfo& entry : entries) {
    if (!m_gridScroll->ScrollNextItem()) continue;
    CreateEntryRow(entry, origin, cursor, 0, "");
    cursor.y -= step;
    // A column is full when the cursor reaches rows steps down, with half a unit of slack. At
    // scale 1, step 45 and 11 rows, the eleventh row moves the cursor to -495, which passes 494.5,
    // so the next entry starts a new column at y 0.
    if (std::fabs(cursor.y) >= step * static_cast<float>(rows) - 0.5f) {
      cursor.x += plannerentry::kGridColumn * s;
      cursor.y = 0.0f;
    }
  }
}

std::string UIPlanner::GetEntryValueText(const ObjInfo& entry, int mode) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return "";
  switch (mode) {
    // The probability is shown as a whole percent, so 0.25 gives 25%.
    case 1:
      return FloatToString(entry.a_probability * 100.0f, 0) + "%";
    case 2:
      return sheets->FormatDuration(static_cast<int>(entry.a_amount), true);
    // The probability is read as a duration; zero or less shows the translated none. The business
    // page stores a job's amount here for this mode.
    case 3:
      return entry.a_probability > 0.0f ? sheets->FormatDuration(static_cast<int>(entry.a_probability), true) : Text("none");
    case 4:
      // This mode gives the contribution text with the amount as a whole number and the
      // probability as a percent.
      return sheets->Translate("xpContributionTipShort", "AMOUNT", IntToString(static_cast<int>(entry.a_amount)),
                               "PERCENT", FloatToString(entry.a_probability * 100.0f, 0));
    case 5:
      // This mode gives the expected XP, amount times probability with two decimals: 40 and 0.5
      // give 20.
      return sheets->Translate("xpAmount", "AMOUNT",
                               FloatToString(static_cast<float>(entry.a_amount) * entry.a_probability, 2));
    default:
      return "";
  }
}

// The row is placed at origin plus cursor and named from the record for the entry's id alone. The
// id and the value text are recorded at the same index of m_entryRowIDs and m_entryValueTexts.
void UIPlanner::CreateEntryRow(const ObjInfo& entry, const engine::Vec2& origin, const engine::Vec2& cursor, int mode,
                               const std::string& tip) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!sheets || !factory || !m_entryLayout) return;
  const float s = UIScale();
  const engine::Vec2 at = origin + cursor;
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(entry.a_objInfoID));
  const std::string value = GetEntryValueText(entry, mode);
  // The value label appears only when the mode gives text. It stands kValueX to the right,
  // anchored left, with a tooltip only when tip is given.
  if (!value.empty()) {
    engine::Label* label =
        factory->CreateLabel(m_entryLayout, false, 0, value, at + engine::Vec2(plannerentry::kValueX * s, 0.0f));
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    if (!tip.empty()) factory->CreateTooltipListener(label, m_infoGen.a_ui, tip);
  }
  const std::string icon = ActionFact::RegistryImageName(record, "icon");
  if (!icon.empty()) {
    engine::Sprite* sprite =
        factory->CreateSprite(m_entryLayout, false, 0, icon, at + plannerentry::kIconAt * s);
    sprite->setScale(plannerentry::kIconScale * s);
  }
  std::shared_ptr<UIButton> row = factory->CreateFittedButton(m_entryLayout, plannerentry::kRowLabelUnits,
                                                              plannerentry::kRowHover, "UIButtonTitle256x36", "",
                                                              record.GetName(), at);
  const int id = entry.a_objInfoID;
  engine::Node* back = row->a_back;
  // A click opens that record's page, which adds it to the history.
  factory->CreateButtonListener(0, row)->onMouseUp = [this, factory, back, id](engine::EventMouse* event) {
    if (m_isVisible && factory->IsLeftClick(event, back, true)) ShowEntry(id);
  };
  m_entryRowIDs.push_back(id);
  m_entryValueTexts.push_back(value);
}

// ---- Job pages ----

void UIPlanner::AddLabel(const std::string& text, const engine::Vec2& position) {
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_entryLayout, false, 0, text, position);
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
}

// The base pay is 0 without the job manager, and the money text is empty without game data. The
// wage label stands on the title row, kValueX to the right.
void UIPlanner::ShowJobPage(const XMLInfo& job, engine::Vec2& origin) {
  const long long wage = m_infoGen.a_jobM ? m_infoGen.a_jobM->GetJobBasePay(job.GetObjInfoID()) : 0;
  const std::string money = m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(wage, true, false) : "";
  engine::Label* label = m_infoGen.a_uiFactory->CreateLabel(m_entryLayout, false, 0, money,
                                                            engine::Vec2(plannerentry::kValueX * UIScale(), 0.0f));
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  m_infoGen.a_uiFactory->CreateTooltipListener(label, m_infoGen.a_ui, Text("jobCurrentAverageWage"));
  // origin is handed on so that the related grid can move it down.
  ShowJobExperience(job, origin);
}

void UIPlanner::ShowJobExperience(const XMLInfo& job, engine::Vec2& origin) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const float s = UIScale();
  // The job's requirements are merged with MergeObjInfoList before they are listed.
  const std::vector<ObjInfo> required =
      MergeObjInfoList(sheets->GetObjInfoListWithGroups(job, 0, "requires", "xpReq"));
  // Each column gets its own copy of its start, which ShowEntryColumn moves down, so origin itself
  // is untouched by the columns.
  engine::Vec2 left = plannerentry::kRequiredAt * s;
  ShowEntryColumn(required, left, 4, m_requirementScroll, "xpReqTitle", "xpNoReq", Text("xpContribution"));
  const std::vector<ObjInfo> gained = sheets->GetCachedObjInfoList(job.GetObjInfoID(), "action", "xpGain");
  engine::Vec2 right = plannerentry::kGainedAt * s;
  ShowEntryColumn(gained, right, 5, m_gainScroll, "xpGainTitle", "xpNoGain", Text("xpGainedFromJob"));
  const std::vector<ObjInfo> related = GetJobRelated(job.GetObjInfoID());
  // origin is moved here, so the caller's origin ends at the related grid's start.
  origin.y -= plannerentry::kJobGridDrop * s;
  // The related title appears only when there are related entries; the grid is built either way.
  if (!related.empty()) AddLabel(Text("xpRelated"), engine::Vec2(0.0f, origin.y + plannerentry::kRelatedTitleRise * s));
  ShowEntryGrid(related, origin, plannerentry::kJobRelatedRows);
}

// The title, or the empty text when there are no entries, goes at origin, and origin then moves
// one step down to where the rows start. Without a pager only that title is shown.
void UIPlanner::ShowEntryColumn(const std::vector<ObjInfo>& entries, engine::Vec2& origin, int mode,
                                const std::shared_ptr<UIScroll>& pager, const std::string& titleKey,
                                const std::string& emptyKey, const std::string& tip) {
  const float s = UIScale();
  AddLabel(Text(entries.empty() ? emptyKey : titleKey), origin);
  origin.y -= plannerentry::kGridStep * s;
  if (!pager) return;
  pager->ResetCounters();
  // The column shows kColumnPerPage entries a page, and ScrollNextItem skips those off the current
  // page.
  pager->ScrollSetItems(static_cast<int>(entries.size()), kColumnPerPage, m_infoGen.a_uiFactory);
  engine::Vec2 cursor;
  for (const ObjInfo& entry : entries) {
    if (!pager->ScrollNextItem()) continue;
    CreateEntryRow(entry, origin, cursor, mode, tip);
    cursor.y -= plannerentry::kColumnStep * s;
  }
}

// ---- Business pages ----

std::vector<ObjInfo> UIPlanner::GetSecondaryJobs(const XMLInfo& business, int baseJobID) {
  std::vector<ObjInfo> jobs;
  if (CityCatalogue* catalogue = m_infoGen.a_cityCatalogue) {
    jobs = catalogue->GetBusinessDefaultJobs(business, baseJobID, false);
  }
  plannerentry::Append(jobs, ReadObjInfoList(business, "work", "jobReputation"));
  std::vector<ObjInfo> summed = SumObjInfoByID(jobs);
  summed.erase(std::remove_if(summed.begin(), summed.end(),
                              [baseJobID](const ObjInfo& job) { return job.a_objInfoID == baseJobID; }),
               summed.end());
  return summed;
}

// The page is not built without a catalogue or grid pager. The grid pager shows one base job a
// page. Its column runs heading, base job, heading, then the secondary jobs or none, each a step
// below the last, from -step.
void UIPlanner::ShowBusinessEntry(const XMLInfo& business) {
  CityCatalogue* catalogue = m_infoGen.a_cityCatalogue;
  if (!catalogue || !m_gridScroll) return;
  const float s = UIScale();
  // This step is not truncated, unlike the grid's.
  const float step = plannerentry::kGridStep * s;
  const std::vector<ObjInfo> bases = ReadObjInfoList(business, "work", "jobDefault");
  m_gridScroll->ResetCounters();
  m_gridScroll->ScrollSetItems(static_cast<int>(bases.size()), 1, m_infoGen.a_uiFactory);
  const engine::Vec2 left(plannerentry::kBusinessLeftX * s, 0.0f);
  for (const ObjInfo& base : bases) {
    if (!m_gridScroll->ScrollNextItem()) continue;
    const std::vector<ObjInfo> secondary = GetSecondaryJobs(business, base.a_objInfoID);
    const std::string tip = Text("firmFootTrafficEstimate");
    engine::Vec2 cursor(0.0f, -step);
    AddLabel(Text("firmBaseJobTitle") + ":", left + cursor);
    cursor.y -= step;
    ObjInfo shown = base;
    // Mode 3 shows the probability as a duration, so the base job's amount is copied into it
    // first.
    shown.a_probability = static_cast<float>(base.a_amount);
    CreateEntryRow(shown, left, cursor, 3, tip);
    cursor.y -= step;
    AddLabel(Text("firmSecondaryJob") + ":", left + cursor);
    cursor.y -= step;
    if (secondary.empty()) {
      AddLabel(Text("none"), left + cursor);
      cursor.y -= step;
    }
    for (const ObjInfo& job : secondary) {
      CreateEntryRow(job, left, cursor, 3, tip);
      cursor.y -= step;
    }
  }
  // The right column starts one step down at kBusinessRightX.
  engine::Vec2 right(plannerentry::kBusinessRightX * s, -step);
  // The contract limit appears only when the business has a work/contract list.
  if (!ReadObjInfoList(business, "work", "contract").empty()) {
    AddLabel(Text("firmMaxContracts") + ": " + IntToString(catalogue->GetMaxContracts(business)), right);
    right.y -= step;
  }
  const std::vector<ObjInfo> required = ReadObjInfoList(business, "tags", "reqPropertyType");
  // With no required property types there is no property section.
  if (required.empty()) return;
  AddLabel(Text("realEstateTitle") + ":", right);
  right.y -= step;
  for (const ObjInfo& tag : required) {
    // Every property type carrying a required tag gets a row, and the column moves down one step
    // per row.
    for (const ObjInfo& type : GetPropertyTypesForBusiness(tag.a_objInfoID)) {
      CreateEntryRow(type, right, engine::Vec2(), 0, "");
      right.y -= step;
    }
  }
}

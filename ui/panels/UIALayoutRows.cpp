// The actions panel's rows that are not a tab of their own: the activity rows
// with the problem filter and the hidden activities, the passion list and the
// address row of the header.
#include <algorithm>
#include <unordered_set>

#include "actions/ActionFact.h"
#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "core/ActionProblemsText.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/AnimM.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIPaction.h"
#include "ui/tips/TipM.h"
#include "scene/AudioM.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "scene/MyCam.h"

namespace alayout_rows {

const engine::Vec2 kFunnelAt(487.5f, -65.0f);
const engine::Vec2 kEyeAt(455.0f, -65.0f);
// Both filter icons are placed and sized in the header's unscaled units, and each value is
// multiplied by Scale() when the icons are made.
constexpr float kFilterIconScale = 0.7f;
// A filter icon shows lit while its mode is on. The hidden-activity eye uses the same two colours
// the other way round: dimmed means the activity is hidden.
const engine::Color3B kLit(255, 255, 255);
const engine::Color3B kDimmed(127, 127, 127);
constexpr int kAddressWidthUnits = 12;
constexpr float kPassionLabelWidth = 270.0f;
const engine::Vec2 kLeftMiddle(0.0f, 0.5f);

// Does nothing without a UI, without its tooltip, or with empty text, so callers may pass Text()
// results unchecked.
void ShowTip(UI* ui, const std::string& text) {
  if (ui && ui->m_tooltip && !text.empty()) ui->m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, UIFactory::kTooltipWrap);
}

}  // namespace alayout_rows

// ---- The filter icons ----

void UIALayout::CreateFilterButtons() {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Without a factory or header, no icons are made and both icon pointers stay null.
  // UpdateFilterIcons skips null icons.
  if (!factory || !m_headerLayout) return;
  const float u = Scale();
  // Each entry pairs a member slot with its image, place, tip and mode, so one loop builds both
  // icons.
  struct Icon {
    engine::Sprite** slot;
    const char* image;
    engine::Vec2 at;
    const char* tipKey;
    int mode;
  };
  const Icon icons[] = {
      {&m_problemFilterIcon, "UIIconFilterFunnel", alayout_rows::kFunnelAt, "clickToHideProblemActions",
       kFilterProblems},
      {&m_hiddenFilterIcon, "UIIconFilterEye", alayout_rows::kEyeAt, "hideActivitiesPlayer", kFilterHidden}};
  for (const Icon& icon : icons) {
    engine::Sprite* sprite = factory->CreateSprite(m_headerLayout, false, 0, icon.image, icon.at * u);
    sprite->setScale(alayout_rows::kFilterIconScale * u);
    sprite->setAnchorPoint(alayout_rows::kLeftMiddle);
    *icon.slot = sprite;
    engine::EventListenerMouse* listener = factory->CreateTooltipListener(sprite, m_infoGen.a_ui, Text(icon.tipKey));
    // The mode is copied into a local so the click handler holds a plain int rather than a
    // reference into the icon table, which is gone once this method returns.
    const int mode = icon.mode;
    listener->onMouseUp = [this, factory, sprite, mode](engine::EventMouse* event) {
      if (factory->IsLeftClick(event, sprite, true)) ToggleFilterMode(mode);
    };
  }
  // Colours the new icons from m_filterMode, which outlives rebuilds of the header.
  UpdateFilterIcons();
}

void UIALayout::UpdateFilterIcons() {
  if (m_problemFilterIcon)
    m_problemFilterIcon->setColor(m_filterMode == kFilterProblems ? alayout_rows::kLit : alayout_rows::kDimmed);
  if (m_hiddenFilterIcon)
    m_hiddenFilterIcon->setColor(m_filterMode == kFilterHidden ? alayout_rows::kLit : alayout_rows::kDimmed);
}

void UIALayout::ToggleFilterMode(int mode) {
  // A second click on the lit icon returns to the plain list. A click on the other icon switches
  // straight to its mode; for example, the funnel on and the eye clicked gives kFilterHidden.
  m_filterMode = m_filterMode == mode ? kFilterNone : mode;
  UpdateFilterIcons();
  // The rows are rebuilt at the next Update, not inside the click handler.
  RefreshTab();
}

// ---- Activity rows ----

std::vector<int> UIALayout::FilterActivities(const std::vector<int>& candidates,
                                             const std::map<int, std::list<ActionProblem>>& problems,
                                             const std::map<int, bool>& hidden, int filterMode) {
  std::vector<int> kept;
  // Keeps candidate order. Example: candidates {5,7,9}, 7 with reasons, 9 hidden. kFilterNone
  // keeps {5,7}, kFilterProblems keeps {5}, and kFilterHidden keeps {5,7,9}. An id whose reason
  // list is empty counts as doable.
  for (int id : candidates) {
    const auto reasons = problems.find(id);
    const bool hasProblems = reasons != problems.end() && !reasons->second.empty();
    if (filterMode == kFilterProblems && hasProblems) continue;
    // Only the key's presence marks an activity hidden; the stored bool is not read.
    if (filterMode != kFilterHidden && hidden.count(id) != 0) continue;
    kept.push_back(id);
  }
  return kept;
}

// Hiding stores the key with false, and showing again erases it. The return value tells the caller
// which colour the eye should take.
bool UIALayout::ToggleHiddenActivity(Person& person, int activityID) {
  const auto found = person.m_activityFilters.find(activityID);
  if (found != person.m_activityFilters.end()) {
    person.m_activityFilters.erase(found);
    return false;
  }
  person.m_activityFilters[activityID] = false;
  return true;
}

std::vector<int> UIALayout::ListedActivities(int personID, int siteID, const XMLInfo& listingRecord,
                                            const std::string& group, const std::string& element,
                                            std::map<int, PlayerAction>* actions,
                                            std::map<int, std::list<ActionProblem>>* problems) const {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID) : nullptr;
  // Returns an empty list, and leaves the out-maps untouched, when the person, the rules or the
  // map are missing.
  if (!person || !people->m_actionFact || !m_infoGen.a_mapM) return {};
  const ActionFact& rules = *people->m_actionFact;
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  std::map<int, PlayerAction> checked;
  std::map<int, std::list<ActionProblem>> stopped;
  std::vector<int> candidates;
  for (const ObjInfo& entry :
       rules.GetPassionActions(personID, site.a_siteObjInfoID, listingRecord, siteID, group, element)) {
    const int id = entry.a_objInfoID;
    // The same record may come back more than once. Each id is checked and listed only at its
    // first appearance.
    if (checked.count(id) != 0) continue;
    // The reason list is created before the check, so every candidate has an entry in the problems
    // map even when nothing stops it.
    std::list<ActionProblem>& reasons = stopped[id];
    ActionCheckOptions options;
    options.checkMoney = true;
    options.queuedCheck = 0;
    options.checkCurrentJob = true;
    checked[id] = rules.CheckActionRequirements(personID, id, siteID, 0, &reasons, 0, 0, 0, 0, kActionGen, options);
    candidates.push_back(id);
  }
  std::vector<int> kept = FilterActivities(candidates, stopped, person->m_activityFilters, m_filterMode);
  // The out-maps hold results for every candidate, including those the filter dropped.
  if (actions) *actions = std::move(checked);
  if (problems) *problems = std::move(stopped);
  return kept;
}

// Lists again from the recorded arguments, with fresh checks and the current filter mode. The
// result may therefore differ from the rows on screen.
std::vector<int> UIALayout::ActivitiesOfTheTabShown() const {
  const ActivityListing& listing = m_activityListing;
  if (!listing.built) return {};
  return ListedActivities(listing.personID, listing.siteID, listing.record, listing.group, listing.element);
}

bool UIALayout::CreateActionRows(engine::Vec2& cursor, int personID, int siteID, int propertyID,
                                 const XMLInfo& listingRecord, const std::string& group, const std::string& element) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID) : nullptr;
  if (!person || !people->m_actionFact || !m_infoGen.a_mapM) return false;
  // Recorded before anything is laid out, so ActivitiesOfTheTabShown follows this list even when
  // nothing is shown.
  m_activityListing = ActivityListing{true, personID, siteID, listingRecord, group, element};
  std::map<int, PlayerAction> actions;
  std::map<int, std::list<ActionProblem>> problems;
  const std::vector<int> kept = ListedActivities(personID, siteID, listingRecord, group, element, &actions, &problems);
  // A page holds the rows the room under the top bar takes; rows whose names
  // took more lines hold fewer. The page is measured as built, and built
  // again (a few times at most) while the count it holds changes.
  constexpr int kMeasures = 3;
  // A snapshot of the cursor, row stack, list children and record counts, so a measuring pass can
  // be taken down without touching rows built before this list.
  const engine::Vec2 start = cursor;
  const RowStack stackAtStart = m_rowStack;
  std::unordered_set<const engine::Node*> before;
  if (m_listLayout) {
    for (const engine::Node* child : m_listLayout->getChildren()) before.insert(child);
  }
  const std::size_t rowsBefore = m_rows.size();
  const std::size_t listedBefore = m_listedIDs.size();
  bool laidOut = false;
  for (int measure = 0; measure < kMeasures; ++measure) {
    cursor = start;
    m_rowStack = stackAtStart;
    laidOut = LayOutActivityPage(cursor, personID, siteID, propertyID, kept, actions, problems);
    // The number of rows this pass added.
    const int shown = static_cast<int>(m_listedIDs.size() - listedBefore);
    if (!laidOut || shown == 0 || !m_listLayout) break;
    // Names seldom take two lines in the panel's wide column: the page is
    // judged by its own rows, and a later page of taller rows may only lower
    // the count.
    const float rowHeight = (start.y - cursor.y) * m_listLayout->getScaleY() / static_cast<float>(shown);
    // Asks how many rows of that height fit, passing 4 and 10 as the fewest and the most per page.
    int fit = RowsPerPageOnScreen(shown, rowHeight, kFewestActivitiesPerPage, kActivitiesPerPage);
    // Past the first page, the count may only fall, never rise above the current one.
    if (m_scroll && m_scroll->GetCurrentPage() > 0) fit = std::min(fit, m_activitiesPerPage);
    // The page's contents change only when there are more activities than the smaller of the two
    // counts. Example: 6 activities with counts 10 and 8 give no change, while 12 activities with
    // the same counts give a change.
    const bool pageChanges = static_cast<int>(kept.size()) > std::min(fit, m_activitiesPerPage);
    // Stops when the count is steady or the page would look the same, keeping the measured count.
    if (fit == m_activitiesPerPage || !pageChanges) {
      m_activitiesPerPage = fit;
      break;
    }
    m_activitiesPerPage = fit;
    // Taken down again: the page is built anew with its new count.
    std::vector<engine::Node*> added;
    for (engine::Node* child : m_listLayout->getChildren()) {
      if (before.count(child) == 0) added.push_back(child);
    }
    for (engine::Node* child : added) child->removeFromParent();
    m_rows.resize(rowsBefore);
    m_listedIDs.resize(listedBefore);
    // Emptied entirely; the next pass adds the controls of its own rows again.
    m_priorityButtons.clear();
  }
  // After the third pass, the page stays as built, even if that pass measured a new count.
  return laidOut;
}

bool UIALayout::LayOutActivityPage(engine::Vec2& cursor, int personID, int siteID, int propertyID,
                                   const std::vector<int>& kept, std::map<int, PlayerAction>& actions,
                                   std::map<int, std::list<ActionProblem>>& problems) {
  // Paging starts over on every measuring pass.
  SetPaging(static_cast<int>(kept.size()), m_activitiesPerPage);
  bool laidOut = false;
  for (int id : kept) {
    // NextOnPage is asked for every kept id, including those off the page, because that is how the
    // pager moves forward.
    if (!NextOnPage()) continue;
    BeginRow();
    // ListedActivities filled both maps for every candidate, so these lookups find existing
    // entries.
    AddActivityRow(cursor, personID, siteID, propertyID, id, actions[id], problems[id]);
    EndRow(cursor);
    laidOut = true;
  }
  return laidOut;
}

void UIALayout::AddActivityRow(engine::Vec2& cursor, int personID, int siteID, int propertyID, int activityID,
                               const PlayerAction& action, const std::list<ActionProblem>& problems) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!sheets || !builder || !factory || !people) return;
  const XMLInfo record = sheets->GetActionInfo(false, ObjInfo(activityID));
  const std::string tip =
      m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(action, activityID, 0, 1.0f, problems, Text("moneyTitle")) : "";
  engine::Vec2 detailCursor;
  const std::shared_ptr<UIButton> row = builder->CreateItemRow(action, m_listLayout, &cursor, &detailCursor,
                                                               record.GetName(), tip, problems, ActionCheckOptions{});
  // Without a row, nothing is recorded, so the rows and m_listedIDs stay in step.
  if (!row) return;
  // The same scaled column holds the name's room and the control placed beside it.
  const float column = UIInfoBuilder::kActionPriorityColumn * Scale();
  FitNameBesideControl(*factory, row, column);
  m_rows.push_back(row);
  m_listedIDs.push_back(activityID);
  const engine::Vec2 beside = cursor + engine::Vec2(column, 0.0f);
  // Only activities with no ending text and a zero noAuto value get an automatic-play priority
  // control.
  const bool automatic = record.GetText("action", "ending").empty() && record.GetFloat("action", "noAuto") == 0.0f;
  // In the hidden view, the eye takes the control's place, even for automatic activities.
  if (m_filterMode == kFilterHidden) {
    AddHiddenEye(beside, activityID);
  } else if (automatic && people->m_autoPlay) {
    bool existed = false;
    const AutoStack candidate =
        people->m_autoPlay->CreateAutoStack(kAutoActivity, personID, siteID, activityID, 0, propertyID, 0, existed);
    m_priorityButtons[activityID] = builder->CreatePriorityRow(m_listLayout, personID, false, beside, candidate).first;
  }
  // The cursor moves past the row only after the control has been placed on the row's line.
  factory->AdvanceLayoutCursor(cursor, row, false, true);
}

void UIALayout::AddHiddenEye(const engine::Vec2& position, int activityID) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  PeopleM* people = m_infoGen.a_peopleM;
  // The eye reads and changes the selected person's filters, not those of the personID the row was
  // built for.
  const std::shared_ptr<Person> person = people ? people->GetSelectedPerson() : nullptr;
  if (!factory || !person) return;
  engine::Sprite* eye = factory->CreateSprite(m_listLayout, false, 0, "UIIconFilterEye", position);
  eye->setAnchorPoint(alayout_rows::kLeftMiddle);
  eye->setColor(person->m_activityFilters.count(activityID) != 0 ? alayout_rows::kDimmed : alayout_rows::kLit);
  engine::EventListenerMouse* listener = factory->CreateMouseListener(eye, 0, 0, "");
  listener->onMouseUp = [this, factory, eye, activityID](engine::EventMouse* event) {
    if (!factory->IsLeftClick(event, eye, true)) return;
    // The selected person is looked up again at click time.
    const std::shared_ptr<Person> selected = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
    if (!selected) return;
    // Recolours at once. The list is not rebuilt; in the hidden view every activity stays listed
    // anyway.
    eye->setColor(ToggleHiddenActivity(*selected, activityID) ? alayout_rows::kDimmed : alayout_rows::kLit);
  };
  listener->onMouseMove = [this, factory, eye, activityID](engine::EventMouse* event) {
    // The tip follows the current state, read again on every move over the eye.
    if (!factory->HitTest(eye, true, event->getLocationInView())) return;
    const std::shared_ptr<Person> selected = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->GetSelectedPerson() : nullptr;
    const bool hidden = selected && selected->m_activityFilters.count(activityID) != 0;
    alayout_rows::ShowTip(m_infoGen.a_ui, Text(hidden ? "hideActivityOn" : "hideActivityOff"));
  };
}

// ---- The passion list ----

std::list<ActionProblem> UIALayout::GetPassionProblems(int personID, const ObjInfo& passion) const {
  // Reasons from the passion manager, the maximum count and uniqueness are all collected. Callers
  // show the first one.
  std::list<ActionProblem> problems;
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return problems;
  const PassionM& passions = people->m_passionM;
  passions.CheckJoinPassion(personID, passion.a_objInfoID, problems);
  // The limit is read as a float and truncated. Example: a maximum of 3 and three passions already
  // held adds the "passionMaximum" reason with NUMBER 3.
  const int maximum = static_cast<int>(sheets->GetGameplayConstant("gameplay", "maxPassions"));
  if (static_cast<int>(passions.GetPassionsOfPerson(personID).size()) >= maximum) {
    problems.push_back(ActionProblem{sheets->Translate("passionMaximum", "NUMBER", std::to_string(maximum))});
  }
  const XMLInfo record = sheets->GetPassionInfo(false, passion);
  if (record.GetStat("uniquePassion") != 0.0f) {
    // Searches every entry of the passion manager, not only this person's, so one such passion
    // already started blocks it for anyone.
    const bool started = std::any_of(passions.m_passions.begin(), passions.m_passions.end(), [&](const auto& entry) {
      return entry.second.a_passionObjInfoID == passion.a_objInfoID;
    });
    if (started) problems.push_back(ActionProblem{sheets->Translate("passionUnique")});
  }
  return problems;
}

void UIALayout::CreatePassionList(int personID, int /*siteID*/) {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID) : nullptr;
  if (!person || !m_infoGen.a_cityCatalogue) return;
  // The offered passions come from the city catalogue, whatever the site.
  const std::vector<ObjInfo> offered = m_infoGen.a_cityCatalogue->GetPlayerPassions();
  // Rows start at the origin of the list layout.
  engine::Vec2 cursor;
  BuildPage(offered, kPassionsPerPage, [&](const ObjInfo& passion) {
    BeginRow();
    AddPassionRow(cursor, personID, passion);
    EndRow(cursor);
  });
}

void UIALayout::AddPassionRow(engine::Vec2& cursor, int personID, const ObjInfo& passion) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  UIInfoBuilder* builder = m_infoGen.a_uiInfoBuilder;
  if (!factory || !sheets || !builder) return;
  const XMLInfo record = sheets->GetPassionInfo(false, passion);
  const std::list<ActionProblem> problems = GetPassionProblems(personID, passion);
  const std::shared_ptr<UIButton> row = factory->CreateListItem(m_listLayout, 0, true, "UIItemActivate",
                                                                record.GetImage("icon"), record.GetName(), cursor);
  // Half the unscaled label width, compared with the cap above.
  const float halfWidth = row->a_label->getContentSize().width * 0.5f;
  float labelScale = 0.5f * Scale();
  if (halfWidth > alayout_rows::kPassionLabelWidth) labelScale *= alayout_rows::kPassionLabelWidth / halfWidth;
  row->a_label->setScale(labelScale);
  // A row with reasons is greyed but still takes clicks. EmbracePassion checks again and shows the
  // first reason.
  factory->SetNodeEnabled(row->a_back, problems.empty());
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  factory->SetHoverTooltip(listener, row->a_back, m_infoGen.a_ui, ActionProblemsText(problems) + Text("clickToAdd"));
  engine::Node* back = row->a_back;
  // The passion is captured by value, so the handler does not depend on the offered list.
  listener->onMouseUp = [this, factory, back, personID, passion](engine::EventMouse* event) {
    if (factory->IsLeftClick(event, back, true)) EmbracePassion(personID, passion, back);
  };
  m_rows.push_back(row);
  m_listedIDs.push_back(passion.a_objInfoID);
  engine::Vec2 detailCursor;
  builder->AddPassionInfo(personID, m_listLayout, cursor, detailCursor, passion);
  factory->AdvanceLayoutCursor(cursor, row, false, true);
}

bool UIALayout::EmbracePassion(int personID, const ObjInfo& passion, engine::Node* from) {
  PeopleM* people = m_infoGen.a_peopleM;
  UI* ui = m_infoGen.a_ui;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !m_infoGen.a_xmlSheets) return false;
  // Decided now, not when the row was drawn: another click may have taken it since.
  const std::list<ActionProblem> problems = GetPassionProblems(personID, passion);
  if (!problems.empty()) {
    // Only the first reason is shown as an error note.
    if (ui && ui->m_topDash) ui->m_topDash->PushErrorNote(problems.front().a_problemString);
    return false;
  }
  const int passionID = people->m_passionM.CreatePassion(personID, passion.a_objInfoID);
  // An id of 0 means no passion was made; no note, sound or refresh follows.
  if (passionID == 0) return false;
  const XMLInfo record = m_infoGen.a_xmlSheets->GetPassionInfo(false, passion);
  if (ui && ui->m_topDash) {
    ui->m_topDash->PushNote(
        2,
        m_infoGen.a_xmlSheets->Translate("passionEmbrace", "PERSONNAME", person->m_charStack.GetFullName(),
                                         "PASSIONNAME", record.GetName()),
        "", "");
  }
  if (ui && ui->m_dash) {
    if (UIPaction* paction = ui->m_dash->FindPaction(personID)) {
      // The quick sites are rebuilt before the shortcut's position is read, so the new passion's
      // button can be found.
      paction->CreateQuickSites();
      // The passion's icon flies from its row to its new shortcut on the member's panel.
      if (from && m_infoGen.a_animM) {
        // The flight starts at the row's anchor, converted to world space.
        const engine::Vec2 start = from->convertToWorldSpace(from->getAnchorPointInPoints());
        m_infoGen.a_animM->FlyIconTo(start, paction->GetPassionPixPos(passionID), record.GetImage("icon"),
                                     engine::Vec2(0.5f, 0.5f), 0.5f);
      }
    }
  }
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClick");
  // Rebuilds the tab at the next update, so every row's enabled state reflects the new passion.
  RefreshTab();
  return true;
}

// ---- The address row ----

void UIALayout::CreateAddressRow(const Site& site, const engine::Vec2& position) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  if (!factory || !m_headerLayout || !m_infoGen.a_mapM) return;
  // The row's text is the site's location name from the map.
  const std::string street = m_infoGen.a_mapM->m_mapSites.GetSiteLocationName(site.a_siteID);
  const std::shared_ptr<UIButton> row =
      factory->CreateListItem(m_headerLayout, 0, false, "UIIconAddress", "", street, position);
  m_addressRow = row;
  factory->FitLabel(row, alayout_rows::kAddressWidthUnits, false);
  engine::Node* back = row->a_back;
  engine::EventListenerMouse* listener = factory->CreateButtonListener(0, row);
  // Tile and id are copied into ints, so the handlers do not keep the Site argument.
  const int tile = site.a_siteIntPos;
  const int siteID = site.a_siteID;
  // Only while over the row: outlines the site's tile on the map and shows the zoom tip.
  listener->onMouseMove = [this, factory, back, tile](engine::EventMouse* event) {
    if (!factory->HitTest(back, true, event->getLocationInView())) return;
    if (m_infoGen.a_inputM) m_infoGen.a_inputM->PointOutlineAtTile(tile);
    alayout_rows::ShowTip(m_infoGen.a_ui, Text("zoomToLocation"));
  };
  listener->onMouseUp = [this, factory, back, siteID](engine::EventMouse* event) {
    // A left click moves the camera to the site, when a camera exists.
    if (factory->IsLeftClick(event, back, true) && m_infoGen.a_myCam) m_infoGen.a_myCam->MoveToSite(siteID);
  };
}

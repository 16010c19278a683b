// The passion panel's goal tab (choosing a goal, its action, counters and
// the chances of its outcomes) and its activity sites tab.
#include <algorithm>
#include <iterator>
#include <limits>

#include "actions/ActionFact.h"
#include "actions/PassionM.h"
#include "world/Counter.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/RestateM.h"
#include "business/ObjInfoLists.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UICharacterKit.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UISearch.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "scene/InputM.h"
#include "world/MapM.h"

namespace {

// FitLabel gets this same width in the goal choice's items and in the outcome rows, so both name
// columns end at the same place.
constexpr int kGoalNameUnits = 16;  // a goal's name beside its picture, and an outcome's title beside its icon

// The unscaled step between an activity's place buttons; AdvanceCursorX takes it as an int.
constexpr float kSitesStep = 65.0f;
constexpr float kSitesRowGap = 3.0f;  // between an activity, the row of its places and the next activity
// The width FitLabel gets for each of the three counters' labels.
constexpr int kCounterCells = 7;
// The goal's two small buttons at the end of its row: the drop button last,
// the site button a little apart left of it (a button's back is wider than
// the places' usual distance of 32.5).
constexpr float kGoalButtonScale = 0.6f;
// An unscaled offset from the row's cursor; both small buttons' offsets are multiplied by
// UIScale() when they are placed.
constexpr float kDropButtonX = 390.0f;
// The unscaled space left between the site button and the drop button's back.
constexpr float kGoalButtonGap = 3.25f;

}  // namespace

// Writes a note into the sites layout that the selected person takes no part in the passion. Both
// tabs call it when GetParticipatingSelectedPerson gives null. It writes nothing without a
// selected person, a factory or the sheets.
void UIPassion::ShowNotParticipating() {
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> selected = people ? people->GetPerson(people->m_selectedPerson, false) : nullptr;
  if (!selected || !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) return;
  const std::string text = m_infoGen.a_xmlSheets->Translate("passionPersonNotParticipating", "PERSONNAME",
                                                            selected->m_charStack.GetFullName());
  // The translated note is wrapped at 32 and set at the layout origin. It is anchored at its top
  // left, so the text runs down from there.
  engine::Label* label = m_infoGen.a_uiFactory->CreateLeftLabel(m_sitesLayout, 0, WrapText(text, 32), engine::Vec2());
  label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
}

// The chances come from charpanels::ShareOfSum over the passion's available outcome weights.
// Without the people manager the map is empty, and then every outcome row gets a target of 0.
std::map<int, float> UIPassion::GetOutcomeChances(const PassionStack& passion) const {
  if (!m_infoGen.a_peopleM) return {};
  return charpanels::ShareOfSum(passion.GetAvailableOutcomeWeights(m_infoGen.a_peopleM->m_passionM));
}

// Rebuilds the goal tab from scratch. It records the tab, calls ClearPassionLayouts and hides the
// scroll, because this tab has no pages. It then shows either the goal choice or the chosen goal.
// It returns at once when the panel is hidden, the resolved id is below 1, or there is no selected
// person, factory or sheets.
void UIPassion::BuildGoalOutcomesTab(int passionID) {
  const int id = ResolvePassionID(passionID);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!IsUIParentVisible() || id < 1 || !people || !people->GetPerson(people->m_selectedPerson, false) ||
      !m_infoGen.a_uiFactory || !m_infoGen.a_xmlSheets) {
    return;
  }
  // Set before the participation check, so the tab stays current even when only the note shows.
  m_currentTab = "TabGoalOutcomes";
  ClearPassionLayouts();
  if (m_scroll) m_scroll->SetVisible(false);
  // The cursor starts at the layout origin, and each builder below moves it down as it adds rows.
  engine::Vec2 cursor;
  if (!GetParticipatingSelectedPerson()) {
    ShowNotParticipating();
    return;
  }
  // A chosen goal of 0 means none is set. The drop button sets it back to 0, which brings the
  // choice back.
  if (people->m_passionM.GetPassion(id).m_chosenGoal == 0) {
    BuildGoalChoice(id, cursor);
  } else {
    BuildChosenGoal(id, cursor);
  }
}

// Lists each goal of the passion's record as a clickable item with its action's icon and name, and
// with the action's info and the goal's valid sites under it. A click chooses that goal and
// rebuilds the tab, which then shows the chosen goal. With no goals, only the "none" note is
// written.
void UIPassion::BuildGoalChoice(int passionID, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  const float s = UIScale();
  // A copy taken now. The click handlers go back to the people manager, so they act on the state
  // at click time.
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  const XMLInfo record = sheets.GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  const std::vector<int> goals = GetPassionGoalList(record);
  if (goals.empty()) {
    factory.CreateLeftLabel(m_goalsLayout, 0, sheets.Translate("passionGoalNone"), cursor);
    return;
  }
  engine::Label* title = factory.CreateLeftLabel(m_goalsLayout, 0, sheets.Translate("goalChooseTitle"), cursor);
  // Moves the cursor below the title by its scaled height before the first item.
  cursor.y -= title->getContentSize().height * s;
  const int personID = people.m_selectedPerson;
  for (int goal : goals) {
    // Each goal's action is found through the record's goal key and its "actionGoal" entry.
    const XMLInfo action = sheets.GetActionInfo(false, record.GetObjInfo(GetGoalKey(goal), "actionGoal"));
    // The name sits above the row's middle: the goal's detail icons run below it.
    const std::shared_ptr<UIButton> item = factory.CreateListItem(m_goalsLayout, 0, true, "UIItemActivate",
                                                                  action.GetImage("icon"), action.GetName(), cursor);
    factory.FitLabel(item, kGoalNameUnits, false);
    m_goalItems[goal] = item;
    // The info boxes are optional: without the info builder the item still shows and can be
    // clicked.
    if (m_infoGen.a_uiInfoBuilder) {
      engine::Vec2 details;  // from the row's place: the box stands under its name
      m_infoGen.a_uiInfoBuilder->AddActionInfo(personID, action.GetObjInfoID(), m_goalsLayout, cursor, details,
                                               ActionInfoOptions());
      m_infoGen.a_uiInfoBuilder->AddValidSitesInfo(m_goalsLayout, cursor, details, record, goal);
    }
    engine::Node* back = item->a_back;
    engine::EventListenerMouse* listener = factory.CreateButtonListener(0, item);
    const std::string tip = sheets.Translate("clickToSet") + "\n";
    factory.SetHoverTooltip(listener, back, m_infoGen.a_ui, tip);
    // Captures this and the item's raw back node. The handler acts only on a click inside that
    // node and reads the people manager again when the click comes.
    listener->onMouseUp = [this, back, passionID, goal](engine::EventMouse* event) {
      if (!IsClick(event, back) || !m_infoGen.a_peopleM) return;
      m_infoGen.a_peopleM->m_passionM.ChooseGoal(passionID, goal);
      // Clearing the maps and rebuilding turns the tab from the choice into the chosen goal's
      // view.
      ClearPassionMaps();
      BuildGoalOutcomesTab(passionID);
    };
    // Steps the cursor down past the item before the next goal.
    factory.AdvanceLayoutCursor(cursor, item, false, true);
  }
}

// Places two small buttons at the right end of the goal's row without moving the cursor. One is a
// drop button that clears the goal on a confirmed second click. The other is a site button that
// opens the popup for choosing the goal's site.
void UIPassion::AddGoalButtons(int passionID, int goal, const engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const std::shared_ptr<UIButton> drop = factory.CreateListItem(m_goalsLayout, 0, false, "UIItemActivate",
                                                                "UIIconSurrender", "",
                                                                cursor + engine::Vec2(kDropButtonX * s, 0.0f));
  drop->SetScale(kGoalButtonScale, s);
  engine::Node* dropBack = drop->a_back;
  engine::EventListenerMouse* dropListener = factory.CreateButtonListener(0, drop);
  factory.SetHoverTooltip(dropListener, dropBack, m_infoGen.a_ui, sheets.Translate("goalAbandon") + "\n");
  dropListener->onMouseUp = [this, dropBack, passionID](engine::EventMouse* event) {
    // ToggleConfirmPrompt makes the first click only show the prompt. The goal is dropped on a
    // second click on this same button.
    if (!IsClick(event, dropBack) || !ToggleConfirmPrompt("dropGoal") || !m_infoGen.a_peopleM) return;
    PeopleM& people = *m_infoGen.a_peopleM;
    // Goal 0 clears the choice, so the rebuilt tab shows the goal list again.
    people.m_passionM.ChooseGoal(passionID, 0);
    ClearPassionMaps();
    BuildGoalOutcomesTab(passionID);
    // After the rebuild, the selected person's activities are revalidated through the action
    // factory, when there is one.
    if (people.m_actionFact) people.m_actionFact->RevalidatePersonActivities(people.m_selectedPerson);
  };
  // Worked in unscaled units and scaled when placed. With a drop back 60 wide: siteX = 390 - 60 *
  // 0.6 - 3.25 = 350.75, so the site button stands the drop button's scaled width plus 3.25 to its
  // left.
  const float siteX = kDropButtonX - dropBack->getContentSize().width * kGoalButtonScale - kGoalButtonGap;
  const std::shared_ptr<UIButton> site = factory.CreateListItem(m_goalsLayout, 0, false, "UIItemActivate",
                                                                "UIIconOverview", "", cursor + engine::Vec2(siteX * s, 0.0f));
  site->SetScale(kGoalButtonScale, s);
  engine::Node* siteBack = site->a_back;
  engine::EventListenerMouse* siteListener = factory.CreateButtonListener(0, site);
  factory.SetHoverTooltip(siteListener, siteBack, m_infoGen.a_ui, sheets.Translate("clickToChooseSite") + "\n");
  siteListener->onMouseUp = [this, siteBack, passionID, goal](engine::EventMouse* event) {
    if (!IsClick(event, siteBack) || !m_infoGen.a_ui) return;
    // When no free popup is given, the click does nothing.
    if (UIPopup* popup = m_infoGen.a_ui->GetFreePopup()) popup->CreateChooseGoalSitePopup(passionID, goal);
  };
}

// Points the map outline at a site's tile. Ids of 0 or below, such as a home entry without a
// property, are skipped, and so are sites whose tile position is negative.
void UIPassion::OutlineSite(int siteID) const {
  if (siteID <= 0 || !m_infoGen.a_mapM || !m_infoGen.a_inputM) return;
  const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
  if (site.a_siteIntPos >= 0) m_infoGen.a_inputM->PointOutlineAtTile(site.a_siteIntPos);
}

// Builds the chosen goal's action row. It collects the problems: first a missing chosen site, then
// the action factory's requirement checks for the selected person at that site. It builds the
// tooltip from them and creates the row through the info builder. It returns null without an info
// builder or when no row is made, so callers must handle a null row.
std::shared_ptr<UIButton> UIPassion::AddGoalActionRow(int passionID, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  const XMLInfo record = sheets.GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  const XMLInfo action = passion.GetGoalAction(people.m_passionM);
  std::list<ActionProblem> problems;
  // A chosen site id of 0 means no site is chosen yet. That problem goes first, with a tip on the
  // goal's valid sites.
  if (passion.m_chosenSiteID == 0 && m_infoGen.a_tipM) {
    problems.push_back(
        {m_infoGen.a_tipM->GetGoalSitesTip(record, passion.m_chosenGoal, sheets.Translate("goalNoValidSites"))});
  }
  // The same options also go to CreateItemRow, so the row is built with the checks that were made.
  ActionCheckOptions options;
  options.checkMoney = true;
  options.queuedCheck = 1;
  options.checkCurrentJob = true;
  options.boxFirmID = 0;
  // Stays default-constructed when there is no action factory, and its a_actionSiteID is then what
  // the row's hover outlines.
  PlayerAction queued;
  if (people.m_actionFact) {
    queued = people.m_actionFact->CheckActionRequirements(people.m_selectedPerson, action.GetObjInfoID(),
                                                          passion.m_chosenSiteID, 0, &problems, 0, 0, 0, 0, kActionGen,
                                                          options);
  }
  const std::string tip = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetActionTip(queued, action.GetObjInfoID(),
                                                                             TipM::kMoneyFromData, 1.0f, problems,
                                                                             sheets.Translate("moneyTitle"))
                                           : "";
  if (!m_infoGen.a_uiInfoBuilder) return nullptr;
  engine::Vec2 details;  // from the row's place: the box stands under its name
  const std::shared_ptr<UIButton> row = m_infoGen.a_uiInfoBuilder->CreateItemRow(
      queued, m_goalsLayout, &cursor, &details, action.GetName(), tip, problems, options);
  m_infoGen.a_uiInfoBuilder->AddValidSitesInfo(m_goalsLayout, cursor, details, record, passion.m_chosenGoal);
  if (!row) return nullptr;
  engine::Node* back = row->a_back;
  engine::EventListenerMouse* listener = factory.CreateButtonListener(0, row);
  // Taken from the requirement check's result, so hovering the row outlines the site that check
  // settled on.
  const int siteID = queued.a_actionSiteID;
  listener->onMouseUp = [this, back, passionID](engine::EventMouse* event) {
    // A click only rebuilds the tab, which runs the requirement check again.
    if (IsClick(event, back)) BuildGoalOutcomesTab(passionID);
  };
  listener->onMouseMove = [this, back, siteID](engine::EventMouse* event) {
    if (m_infoGen.a_uiFactory && m_infoGen.a_uiFactory->HitTest(back, true, event->getLocationInView())) OutlineSite(siteID);
  };
  // Moves the cursor below the row's back at the current scale, so the counters start under it.
  factory.MoveCursorBelow(cursor, back, UIScale());
  return row;
}

// Writes three counters side by side under the action row. They show the participants done this
// month out of all participants, the date the action is next available, and the total hours spent
// on the passion's activities. A separator bar follows, and the cursor ends up one row under it.
void UIPassion::AddGoalCounters(int passionID, const std::shared_ptr<UIButton>& actionRow, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  const float s = UIScale();
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  const XMLInfo action = passion.GetGoalAction(people.m_passionM);
  // Without a counter the month is 0, and the next date also falls back to it when there is no
  // action factory.
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  const std::string done = std::to_string(passion.CountParticipantsDoneInMonth(month)) + "/" +
                           std::to_string(passion.m_participants.size());
  const int actionID = action.GetObjInfoID();
  int lastMonth = -999;
  // An intervalGlobal of 1 takes the last month from the people manager's global record; otherwise
  // it comes from the selected person's own record. The starting value is kept when there is no
  // selected person.
  if (action.GetInt("action", "intervalGlobal") == 1) {
    lastMonth = people.GetGlobalActionLastMonth(actionID);
  } else if (const auto selected = people.GetPerson(people.m_selectedPerson, false)) {
    lastMonth = selected->m_actionM.GetActionLastMonth(actionID);
  }
  std::list<ActionProblem> ignored;
  // The problems of the interval check are dropped; only the month it returns is shown.
  const int next = people.m_actionFact ? people.m_actionFact->CheckActionInterval(action, lastMonth, ignored) : month;
  // The short date: a month's full name and year take more than the counter's half column.
  const std::string nextText = m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->GetDateString(next, true) : "";
  std::map<int, int> hoursByActivity;
  int hours = 0;
  for (const auto& [activityID, times] : passion.m_activityCounts) {
    // The action's hours are cut to an int before multiplying: 3 runs of a 1.5-hour activity count
    // 3 * 1 = 3 hours.
    const int each = static_cast<int>(sheets.GetActionInfo(false, ObjInfo(activityID)).GetFloat("action", "hours"));
    hoursByActivity[activityID] = times * each;
    hours += times * each;
  }
  // The time tip puts the hours per activity under the general note.
  const std::string timeTip = sheets.Translate("goalTimeSpentTip") + "\n\n" +
                              sheets.ObjInfoNamesText(MapToObjInfoList(hoursByActivity), false, 0, 0, 0, 0,
                                                      sheets.Translate("activities"), "", "", 1.0f);
  const engine::Vec2 column = factory.GetColumnOffset();
  struct Counter3 {
    engine::Vec2 at;
    const char* icon;
    std::string text;
    std::string tip;
  };
  // The counters stand at the cursor, half a column right of it and one column right of it, all on
  // one line.
  const Counter3 counters[] = {
      {cursor, "UIIconNetwork", done, sheets.Translate("goalCompletedHouseholdTip")},
      {cursor + column * 0.5f, "UIIconTimeLimit", nextText, sheets.Translate("nextAvailableTitle")},
      {cursor + column, "UIIconActivity", sheets.FormatDuration(hours, true), timeTip}};
  // Ends as the last counter made, which the cursor then steps past.
  std::shared_ptr<UIButton> last;
  for (const Counter3& counter : counters) {
    last = factory.CreateTextRow(m_goalsLayout, 0.7f, 0, false, counter.icon, counter.text, counter.at, s);
    // Each counter ends before the next one, half a column on.
    factory.FitLabel(last, kCounterCells, false);
    factory.CreateButtonTooltipListener(last, m_infoGen.a_ui, counter.tip);
  }
  factory.AdvanceLayoutCursor(cursor, last, false, true);
  engine::Sprite* bar = factory.CreateSprite(m_goalsLayout, false, 0, "UIBackOutlineBar",
                                             cursor + engine::Vec2(26.0f * s, -26.0f * s));
  bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  bar->setContentSize(engine::Size(380.0f, 5.0f));
  // The outcomes start an action row's height under the separator: an
  // outcome's title stands above its row's middle, clear of the line.
  factory.AdvanceLayoutCursor(cursor, actionRow ? actionRow : last, false, true);
}

// Writes one row per outcome in the passion's weights, shifted right, with its icon, translated
// title and info, and a tooltip on the items it spawns. Beside each row stands either the
// outcome's chance or, while its minimum is not met, the amount still needed. A line naming the
// last outcome and its month comes last.
void UIPassion::AddOutcomeRows(int passionID, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  PeopleM& people = *m_infoGen.a_peopleM;
  const PassionStack passion = people.m_passionM.GetPassion(passionID);
  const XMLInfo record = sheets.GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
  const std::map<int, float> chances = GetOutcomeChances(passion);
  const engine::Vec2 column = factory.GetColumnOffset();
  // The rows follow m_outcomeWeights while the chances come from the available weights, so an
  // outcome without a chance entry gets a target of 0.
  for (const auto& [outcome, weight] : passion.m_outcomeWeights) {
    engine::Vec2 p = m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->ShiftRight(cursor) : cursor;
    const std::string key = passion.GetChosenGoalOutcomeKey(outcome);
    const std::shared_ptr<UIButton> row = factory.CreateTextRow(m_goalsLayout, 1.0f, 0, true, record.GetText(key, "icon"),
                                                                sheets.Translate(record.GetText(key, "translate")), p,
                                                                UIScale());
    factory.FitLabel(row, kGoalNameUnits, false);
    m_outcomeRows[outcome] = row;
    if (m_infoGen.a_uiInfoBuilder) {
      engine::Vec2 details;  // from the row's place: the box stands under its name
      m_infoGen.a_uiInfoBuilder->AddGoalOutcomeInfo(people.m_selectedPerson, m_goalsLayout, p, details, passion, outcome);
    }
    const std::string rowTip = sheets.Translate("goalOutcomeTitle") + "\n" +
                               sheets.ObjInfoNamesText(ReadObjInfoList(record, key, "wareSpawn"), false, 0, 0, 0, 0,
                                                       sheets.Translate("spawnItemsTitle"), "", "", 1.0f);
    engine::EventListenerMouse* listener = factory.CreateButtonTooltipListener(row, m_infoGen.a_ui, rowTip);
    engine::Node* back = row->a_back;
    listener->onMouseUp = [this, back](engine::EventMouse* event) { IsClick(event, back); };
    // An outcome that still lacks something toward its minimum shows the bracketed sum instead of
    // a chance.
    const std::vector<ObjInfo> missing = passion.GetOutcomeMinimumRemaining(outcome, people.m_passionM);
    if (missing.empty()) {
      const auto chance = chances.find(outcome);
      const float target = chance == chances.end() ? 0.0f : chance->second;
      m_targetWeights[outcome] = target;
      // The shown weight is set only when the outcome is not in the map yet. A later rebuild
      // updates only the target and leaves m_shownWeights as it was.
      if (m_shownWeights.count(outcome) == 0) m_shownWeights[outcome] = target;
      // The label starts at the shown value, not the target, and m_weightLabels keeps it by
      // outcome.
      engine::Label* label = factory.CreateLeftLabel(m_goalsLayout, 0, ChanceText(m_shownWeights[outcome]), p + column);
      m_weightLabels[outcome] = label;
      factory.CreateTooltipListener(label, m_infoGen.a_ui,
                                    PadTextToWidth(sheets.Translate("goalOutcomeWeighting"), FloatToString(weight, 2)));
    } else {
      long long sum = 0;
      // The missing amounts are summed in a long long: entries of 3 and 5 give "[8]".
      for (const ObjInfo& entry : missing) sum += entry.a_amount;
      engine::Label* label = factory.CreateLeftLabel(m_goalsLayout, 0, "[" + std::to_string(sum) + "]", p + column);
      factory.CreateTooltipListener(label, m_infoGen.a_ui,
                                    sheets.Translate("goalOutcomeMinimumTip") + "\n\n" +
                                        sheets.ObjInfoNamesText(missing, false, 0, 0, 0, 0,
                                                                sheets.Translate("goalMinimumRemaining"), "", "", 1.0f));
    }
    factory.AdvanceLayoutCursor(cursor, row, false, true);
  }
  // A last outcome of 0 or below means none has happened, and no line is written.
  const auto [lastOutcome, lastMonth] = passion.GetLastOutcome();
  if (lastOutcome > 0) {
    // The month in its short form, as the next-available counter gives it:
    // the line keeps to its width at a size that reads. The outcome's title
    // begins with the blank that follows the colon in its note.
    const std::string date = m_infoGen.a_uiInfoBuilder ? m_infoGen.a_uiInfoBuilder->GetDateString(lastMonth, true) : "";
    const std::string title =
        TrimBlanks(sheets.Translate(record.GetText(passion.GetChosenGoalOutcomeKey(lastOutcome), "translate")));
    const std::string text = sheets.Translate("goalOutcomeLast") + ": " + title + ", " + date;
    engine::Label* label = factory.CreateLeftLabel(m_goalsLayout, 0, text, cursor);
    // The label is scaled to fit 24 units, and the cursor then moves down by its scaled height.
    factory.FitLabelScale(label, 24, 1.0f);
    cursor.y -= label->getContentSize().height * label->getScale();
  }
}

// Relies on BuildGoalOutcomesTab having checked the people manager, factory and sheets. The order
// matters: the small buttons take the cursor's line before the action row moves it, the counters
// take the action row for their last step, and the outcomes follow the separator.
void UIPassion::BuildChosenGoal(int passionID, engine::Vec2& cursor) {
  const int goal = m_infoGen.a_peopleM->m_passionM.GetPassion(passionID).m_chosenGoal;
  AddGoalButtons(passionID, goal, cursor);
  const std::shared_ptr<UIButton> actionRow = AddGoalActionRow(passionID, cursor);
  AddGoalCounters(passionID, actionRow, cursor);
  AddOutcomeRows(passionID, cursor);
}

// ---- Activity sites ----

std::map<int, std::vector<int>> UIPassion::GetActivitySites(const PassionStack& passion) const {
  // Maps each activity or course id of the record to its sites. Home activities get 0; other
  // activities get the sites of their kind, or kAnySite; courses get the sites of their kind. An
  // id found in several lists collects all its entries in one vector. The std::map keeps ids in
  // ascending order, which is the order the sites tab shows them in.
  std::map<int, std::vector<int>> sites;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return sites;
  const int recordID = passion.a_passionObjInfoID;
  // Without the map manager every lookup by kind gives no site.
  const MapSites* map = m_infoGen.a_mapM ? &m_infoGen.a_mapM->m_mapSites : nullptr;
  auto ofKind = [map](const ObjInfo& entry) {
    return map ? map->GetSiteIDsOfType(static_cast<int>(entry.a_cond)) : std::vector<int>{};
  };
  // An activity that names no kind of site is offered at every site.
  auto activitySites = [&ofKind](const ObjInfo& entry) {
    // A cond of 0 gives {kAnySite}, which AddSitePlaces shows as the anywhere label instead of
    // buttons.
    return static_cast<int>(entry.a_cond) == 0 ? std::vector<int>{kAnySite} : ofKind(entry);
  };
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(recordID, "home", "activity")) {
    sites[entry.a_objInfoID].push_back(0);
  }
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(recordID, "activities", "activity")) {
    std::vector<int> found = activitySites(entry);
    const XMLInfo action = sheets->GetActionInfo(false, ObjInfo(entry.a_objInfoID));
    // A goal-only activity keeps only the chosen site, and only when it is among its sites or the
    // activity is done anywhere. With sites {4, 9}, a chosen site 9 gives {9}, a chosen site 5
    // gives {}, and no chosen site (0) gives {}.
    if (action.GetFloat("action", "goalOnly") != 0.0f) {
      const bool anywhere = found == std::vector<int>{kAnySite};
      const bool chosenHere = passion.m_chosenSiteID > 0 &&
                              (anywhere || std::find(found.begin(), found.end(), passion.m_chosenSiteID) != found.end());
      found = chosenHere ? std::vector<int>{passion.m_chosenSiteID} : std::vector<int>{};
    }
    std::vector<int>& list = sites[entry.a_objInfoID];
    list.insert(list.end(), found.begin(), found.end());
  }
  // Courses use the lookup by kind directly, so a course with cond 0 is looked up as kind 0, not
  // as anywhere.
  for (const ObjInfo& entry : sheets->GetCachedObjInfoList(recordID, "education", "course")) {
    const std::vector<int> found = ofKind(entry);
    std::vector<int>& list = sites[entry.a_objInfoID];
    list.insert(list.end(), found.begin(), found.end());
  }
  return sites;
}

// Opens the actions panel at the site for the selected person on the given tab. Nothing opens
// without a selected person or the actions panel.
void UIPassion::OpenActionsAt(int siteID, const std::string& tab) const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || people->m_selectedPerson == 0 || !m_infoGen.a_ui || !m_infoGen.a_ui->m_aLayout) return;
  m_infoGen.a_ui->m_aLayout->OpenActionLayout(siteID, people->m_selectedPerson, tab);
}

// Lays out an entry's places on one line right of the cursor, a button per site. After them comes
// the anywhere label if kAnySite is listed, or a "none" label with a search button when there is
// no site. The cursor itself is not moved; the caller steps it.
void UIPassion::AddSitePlaces(int id, const std::vector<int>& sites, const std::string& tab, engine::Vec2& cursor) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  engine::Vec2 place = cursor + engine::Vec2(32.5f * s, 0.0f);
  // kAnySite gets no button, only the label after the other places.
  const bool anywhere = std::find(sites.begin(), sites.end(), kAnySite) != sites.end();
  std::vector<int> places;
  std::copy_if(sites.begin(), sites.end(), std::back_inserter(places), [](int site) { return site != kAnySite; });
  const int n = static_cast<int>(places.size());
  const std::string clickOpen = sheets.Translate("clickOpen");
  for (int siteID : places) {
    int target = siteID;
    std::string icon = "UIIconRealEstateHome";
    std::string siteTab = tab;
    bool enabled = true;
    // Site 0 stands for the home: its button targets the current home's site and opens the current
    // home tab. Without a property the button is greyed and its target is 0.
    if (siteID == 0) {
      const HouseStack home = m_infoGen.a_restateM && m_infoGen.a_peopleM
                                  ? m_infoGen.a_restateM->GetPlayerRestate(m_infoGen.a_peopleM->m_currentHomeStackID)
                                  : HouseStack();
      target = home.a_propertyID != 0 ? home.a_siteID : 0;
      enabled = home.a_propertyID != 0;
      siteTab = "TabCurrentHome";
    } else if (m_infoGen.a_mapM) {
      const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(siteID);
      icon = sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetImage("icon");
    }
    const std::shared_ptr<UIButton> button = factory.CreateLeftButton(m_sitesLayout, 0, false, "UIItemActivate", icon, "", place);
    if (!enabled) factory.GreyOutNode(button->a_back);
    // Steps the place right by kSitesStep for the next button; AdvanceCursorX also gets the place
    // count.
    factory.AdvanceCursorX(place, static_cast<int>(kSitesStep), n, 1.0f);
    engine::Node* back = button->a_back;
    engine::EventListenerMouse* listener = factory.CreateButtonListener(0, button);
    listener->onMouseUp = [this, back, target, siteTab](engine::EventMouse* event) {
      // A target of 0, the home without a property, never opens the actions panel.
      if (IsClick(event, back) && target > 0) OpenActionsAt(target, siteTab);
    };
    listener->onMouseMove = [this, back, target, clickOpen](engine::EventMouse* event) {
      if (!m_infoGen.a_uiFactory || !m_infoGen.a_uiFactory->HitTest(back, true, event->getLocationInView())) return;
      OutlineSite(target);
      // Hovering outlines the site on the map and attaches the click-to-open tip.
      charpanels::AttachTip(m_infoGen.a_ui, clickOpen);
    };
  }
  if (anywhere) {
    factory.CreateLeftLabel(m_sitesLayout, 0, sheets.Translate("anywhereTitle"), place);
  } else if (places.empty()) {
    engine::Label* none = factory.CreateLeftLabel(m_sitesLayout, 0, sheets.Translate("none"), place);
    // The search button starts where the label ends, as drawn.
    place.x += none->getContentSize().width * none->getScaleX() + 5.0f * s;
    // The label and its search button are kept under the entry's id.
    m_siteSearches[id] = {
        none, AddSearchButton(m_infoGen.a_peopleM->m_passionM.GetPassion(m_passionID).a_passionObjInfoID, id, place)};
  }
}

// Creates a half-size search button. Its tooltip lists the entry's valid sites, with a red note
// for goal-only activities. A click closes, opens and refreshes the search panel on potential
// sites for the selected person, in that order.
std::shared_ptr<UIButton> UIPassion::AddSearchButton(int passionRecordID, int id, engine::Vec2 place) {
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  const float s = UIScale();
  const std::shared_ptr<UIButton> search =
      factory.CreateLeftButton(m_sitesLayout, 0, false, "UIItemActivate", "UIIconSearchSite", "", place);
  search->SetScale(0.5f, s);
  std::string tip = sheets.Translate("siteSearchShowCurrentTip") + "\n\n" +
                    (m_infoGen.a_tipM ? m_infoGen.a_tipM->GetValidSitesTip(passionRecordID, id) : "");
  if (sheets.GetActionInfo(false, ObjInfo(id)).GetFloat("action", "goalOnly") != 0.0f) {
    tip += "\n@RED@" + sheets.Translate("goalOnlyActivity") + "@@\n";
  }
  // Trailing newlines left by the parts above are trimmed before the tooltip is set.
  TrimTrailingChar(tip, "\n");
  engine::EventListenerMouse* listener = factory.CreateButtonTooltipListener(search, m_infoGen.a_ui, tip);
  engine::Node* back = search->a_back;
  listener->onMouseUp = [this, back](engine::EventMouse* event) {
    PeopleM* people = m_infoGen.a_peopleM;
    if (!IsClick(event, back) || !people || people->m_selectedPerson == 0 || !m_infoGen.a_ui) return;
    UISearch* searchPanel = m_infoGen.a_ui->m_search;
    if (!searchPanel) return;
    searchPanel->CloseSearch();
    searchPanel->Open();
    searchPanel->RefreshSearch(people->m_selectedPerson, "TabPotentialSites");
  };
  return search;
}

// Rebuilds the sites tab with the same visibility and participation checks as the goal tab. It
// pages the passion's entries through the scroll, kSitesPerPage at a time, and for each shown
// entry writes its row with info and then its places.
void UIPassion::BuildActivitySitesTab(int passionID) {
  const int id = ResolvePassionID(passionID);
  if (!IsUIParentVisible() || id < 1 || !m_infoGen.a_uiFactory || !m_infoGen.a_peopleM || !m_infoGen.a_xmlSheets) {
    return;
  }
  UIFactory& factory = *m_infoGen.a_uiFactory;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  m_currentTab = "TabActivitySites";
  ClearPassionLayouts();
  if (m_scroll) m_scroll->SetVisible(false);
  if (!GetParticipatingSelectedPerson()) {
    ShowNotParticipating();
    return;
  }
  const PassionStack passion = m_infoGen.a_peopleM->m_passionM.GetPassion(id);
  const std::map<int, std::vector<int>> entries = GetActivitySites(passion);
  engine::Vec2 cursor;
  if (m_scroll) {
    m_scroll->ResetCounters();
    // The scroll gets the entry count and page size; ScrollNextItem then says, entry by entry,
    // whether it falls on the current page.
    m_scroll->ScrollSetItems(static_cast<int>(entries.size()), kSitesPerPage, &factory);
  }
  const int personID = m_infoGen.a_peopleM->m_selectedPerson;
  // The place buttons stand taller than an activity's row: its places, and
  // the next activity, move down clear of what stands above them.
  RowStack stack(m_sitesLayout, kSitesRowGap * UIScale(), std::numeric_limits<float>::max());
  for (const auto& [entryID, sites] : entries) {
    // Entries off the current page are skipped; only those shown go into m_shownEntries.
    if (m_scroll && !m_scroll->ScrollNextItem()) continue;
    m_shownEntries.push_back(entryID);
    stack.Begin();
    XMLInfo record = sheets.GetActionInfo(false, ObjInfo(entryID));
    std::string tab = "TabGeneralActions";
    bool course = false;
    // An id without an action record is looked up as a course. If neither record exists, the
    // places get an empty tab name.
    if (!record.a_xmlDoc) {
      record = sheets.GetEduInfo(false, ObjInfo(entryID));
      course = record.a_xmlDoc != nullptr;
      tab = course ? "TabPotentialEducations" : "";
    }
    // The name sits above the row's middle: the activity's detail icons run below it.
    const std::shared_ptr<UIButton> row =
        factory.CreateTextRow(m_sitesLayout, 1.0f, 0, true, record.GetImage("icon"), record.GetName(), cursor, UIScale());
    if (m_infoGen.a_uiInfoBuilder && record.a_xmlDoc) {
      engine::Vec2 details;  // from the row's place: the box stands under its name
      if (course) {
        m_infoGen.a_uiInfoBuilder->AddCourseInfo(record, m_sitesLayout, cursor, details);
      } else {
        m_infoGen.a_uiInfoBuilder->AddActionInfo(personID, entryID, m_sitesLayout, cursor, details, ActionInfoOptions());
      }
      m_infoGen.a_uiInfoBuilder->AddOverviewInfo(m_sitesLayout, cursor, details, passion.a_passionObjInfoID, entryID);
    }
    stack.End(cursor);
    factory.AdvanceLayoutCursor(cursor, row, false, true);
    stack.Begin();
    // The places open the tab chosen above: general actions for an activity, potential educations
    // for a course.
    AddSitePlaces(entryID, sites, tab, cursor);
    stack.End(cursor);
    // Steps past a row's height again after the places, ready for the next entry.
    factory.AdvanceLayoutCursor(cursor, row, false, true);
  }
}

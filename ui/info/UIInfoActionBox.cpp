// The detail box of an action as one person would do it: what it does to the
// person's preferences, needs and statuses, whom it may meet, what it gives,
// takes and costs, the firm's brand, its requirements, end and cool-down,
// taxes, the passions it serves and a hint.
#include <algorithm>

#include "actions/ActionM.h"
#include "actions/PassionM.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"

namespace {

constexpr float kNeedsFactor = 0.2f;      // the needs block shows a fifth of each hour's change
constexpr float kPotentialHours = 10.0f;  // potentials are shown for ten hours of the action
// These are the values of the action's "intervalType" that GetCooldownText recognises. Any other
// type gets neither the personal nor the fixed label and no last or next line.
constexpr int kIntervalPersonal = 0;
constexpr int kIntervalFixedCity = 1;
constexpr int kIntervalFixedStart = 2;

// Matches on the record ID only; an empty list gives false.
bool ListsID(const std::vector<ObjInfo>& list, int id) {
  return std::any_of(list.begin(), list.end(), [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
}

}  // namespace

// Draws nothing when there is no people manager or no such person. Otherwise the strip is placed
// at the anchor moved by the box offset, with the cursor handed on by reference.
void UIInfoBuilder::AddActionInfo(int personID, int actionObjInfoID, engine::Node* parent, const engine::Vec2& anchor,
                                  engine::Vec2& cursor, const ActionInfoOptions& options) const {
  PeopleM* people = m_infoGen.a_peopleM;
  // The miss is logged here; the icons below ask quietly.
  if (!people || !people->GetPerson(personID, true)) return;
  // The sub-boxes' icons stand in the strip where the box calls them.
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetActionInfoIcons(personID, actionObjInfoID, options));
}

// Builds the icons in a fixed order: preferences, meeting, status effects, experience, wares,
// spawns, money, brand, requirements, ending, cool-down, taxes, passions, hint, then property
// types. Each icon is added only when the sheets give it something to show. A missing person or
// missing sheets gives an empty list.
InfoIcons UIInfoBuilder::GetActionInfoIcons(int personID, int actionObjInfoID, const ActionInfoOptions& options) const {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !sheets) return {};
  const XMLInfo action = sheets->GetAvailableData(ObjInfo(actionObjInfoID));
  const int id = action.GetObjInfoID();
  const std::string name = person->m_charStack.GetFullName();
  const std::vector<ObjInfo> preferences = sheets->GetCachedObjInfoList(id, "action", "pref");
  const std::vector<ObjInfo> needs = sheets->GetCachedObjInfoList(id, "action", "need");
  const bool freezesNeeds = sheets->GetCachedFloat(id, "action", "freezeNeeds") != 0.0f;
  InfoIcons icons;
  const auto append = [&icons](const InfoIcons& more) { icons.insert(icons.end(), more.begin(), more.end()); };

  // One icon covers all three: the tip stacks the preference impact, the status effects those
  // preferences cause, the needs, and, when set, a blue line saying needs are frozen.
  if (!preferences.empty() || !needs.empty() || freezesNeeds) {
    std::string tip = Text("prefEffect", "NAME", name) + "\n\n";
    tip += sheets->ConsequencePreferenceText(person->GetPreferenceMultipliers(preferences),
                                             person->m_charStack.GetPreferences(), 1.0f, 1.0f, Text("prefImpactTitle"),
                                             " ");
    tip += sheets->ConsequenceSymbolsText(person->GetStatusEffectObjInfos(preferences), 0, Text("statusImpactTitle"),
                                          " ", 1.0f);
    // Needs are scaled by kNeedsFactor, so a change of 10 per hour is listed as 2.
    tip += sheets->ConsequenceSymbolsText(needs, 0, Text("needsTitle"), " ", kNeedsFactor);
    if (freezesNeeds) tip += "\n@BLUE@" + Text("actionFreezesNeeds") + "@@";
    icons.push_back({"UIIconPreferences", tip});
  }
  // Both conditions are required: the person must be open to meeting people and the action must
  // list the social preference.
  if (person->GetOpenToMeetPeople() != 0 && ListsID(preferences, kPreferenceSocial)) {
    // The sheet's value is turned into a percentage, so 0.035 is shown as 3.50%.
    const float chance = sheets->GetMeetPeopleValue(action) * 100.0f;
    icons.push_back({"UIIconFriendship", Text("socialChanceToMeet", "PERSONNAME", name) + "\n\n" +
                                             PadTextToWidth(Text("chance"), FloatToString(chance, 2) + "%")});
  }
  const std::vector<ObjInfo> potentials = sheets->GetObjInfoListWithGroups(action, 0, "action", "potential");
  const std::vector<ObjInfo> statuses = sheets->GetObjInfoListWithGroups(action, 0, "action", "status");
  // Potentials are listed as percentages over kPotentialHours of the action, and statuses by how
  // long they last.
  if (!potentials.empty() || !statuses.empty()) {
    icons.push_back(
        {"UIIconStatusEffects",
         Text("statusTip") + "\n\n" +
             sheets->ConsequencePercentText(potentials, Text("potentialStatusTitle10hours"), " ", kPotentialHours) +
             sheets->ConsequenceDurationText(statuses, true, Text("statusTimeChangeTitle"), " ")});
  }
  append(GetExperienceGainIcons(action, person, "action", "experiencePerHourTitle"));
  append(GetWareRequirementsIcons(action, "action"));
  append(GetSpawnIcons(action, "action"));
  append(GetMoneyChangeIcons(action, person, "action"));

  const std::vector<ObjInfo> awareness = ReadObjInfoList(action, "action", "brandAwareness");
  const std::vector<ObjInfo> reputation = ReadObjInfoList(action, "action", "brandReputation");
  // Awareness counts only when a firm is given, while any reputation change shows the icon with or
  // without a firm.
  if ((options.a_firmID > 0 && !awareness.empty()) || !reputation.empty()) {
    icons.push_back(
        {"UIIconAwareness", Text("changeBrandTip") + "\n\n" +
                                sheets->ConsequenceSymbolsText(awareness, 0, Text("awarenessTitle"), " ", 1.0f) +
                                sheets->ConsequenceSymbolsText(reputation, 0, Text("reputationTitle"), " ", 1.0f)});
  }
  if (options.a_showRequirements) append(GetRequirementsIcons(action, person));
  if (!action.GetText("action", "ending").empty()) icons.push_back({"UIIconEndingFlag", Text("specialEndTip")});
  // Only a positive interval is a cool-down; zero or less gives no icon.
  if (action.GetInt("action", "interval") > 0) icons.push_back({"UIIconTimeLimit", GetCooldownText(action, *person)});
  if (action.GetStat("nonTaxableEarn") != 0.0f) icons.push_back({"UIIconTax", Text("earningNonTaxable") + "\n"});
  if (action.GetStat("taxDeductibleSpend") != 0.0f) icons.push_back({"UIIconTax", Text("spendingTaxable") + "\n"});
  // The passion icon shows when the passion manager links any passion to this action's ID.
  if (!people->m_passionM.GetPassionsForActivity(id).empty()) {
    icons.push_back({"UIIconPassion", GetPassionText(action, *person)});
  }
  const std::string hint = action.GetStatText("tip");
  if (!hint.empty()) icons.push_back({"UIIconLittleTipHint", Text("tipTitle", "HINTWORDS", hint)});
  append(GetPropertyTypeIcons(action));
  return icons;
}

std::string UIInfoBuilder::GetCooldownText(const XMLInfo& action, const Person& person) const {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return "";
  const int interval = action.GetInt("action", "interval");
  const int type = action.GetInt("action", "intervalType");
  const int global = action.GetInt("action", "intervalGlobal");
  const int id = action.GetObjInfoID();
  // An intervalGlobal of 1 reads the month anyone last did the action; any other value reads the
  // person's own month.
  const int lastDone = global == 1 ? people->GetGlobalActionLastMonth(id) : person.m_actionM.GetActionLastMonth(id);
  std::list<ActionProblem> ignored;
  // The next month comes from the factory's interval check; the problems it reports are not shown.
  const int next = people->m_actionFact->CheckActionInterval(action, lastDone, ignored);
  const bool personal = type == kIntervalPersonal;
  const bool fixed = type == kIntervalFixedCity || type == kIntervalFixedStart;

  std::string kind;
  if (personal) kind = Text("cooldownTypePersonal");
  if (fixed) kind = Text("cooldownTypeFixed");
  // Any positive global value appends the "everyone" word to the type label.
  if (global > 0) kind += " (" + Text("cooldownEveryoneWord") + ")";
  std::string last;
  std::string nextText;
  if (personal || fixed) {
    // A negative month means never done. Last then reads "never", and next reads "always" for a
    // personal cool-down, while a fixed cool-down still shows the returned date. Other types leave
    // both strings empty, so their lines are dropped below.
    const bool done = lastDone >= 0;
    last = done ? GetDateString(lastDone, false) : Text("never");
    nextText = (done || fixed) ? GetDateString(next, false) : Text("always");
  }
  std::string text = Text("cooldownTip") + "\n\n";
  text += PadTextToWidth(Text("typeTitle"), kind) + "\n";
  text += PadTextToWidth(Text("cooldownTitle"), IntToString(interval)) + "\n";
  if (!last.empty()) text += PadTextToWidth(Text("lastCompletedTitle"), last) + "\n";
  if (!nextText.empty()) text += PadTextToWidth(Text("nextAvailableTitle"), nextText) + "\n";
  // Removes the newline after the last line so the tooltip does not end on a blank line.
  TrimTrailingChar(text, "\n");
  return text;
}

std::string UIInfoBuilder::GetPassionText(const XMLInfo& action, const Person& person) const {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return "";
  const int id = action.GetObjInfoID();
  const bool goalOnly = action.GetFloat("action", "goalOnly") != 0.0f;
  std::string text = Text("passionRelated", "PERSONNAME", person.m_charStack.GetFullName()) + "\n\n";
  // Writes one block per passion linked to the action, in the order the manager returns them.
  for (int passionID : people->m_passionM.GetPassionsForActivity(id)) {
    const PassionStack passion = people->m_passionM.GetPassion(passionID);
    const XMLInfo record = sheets->GetPassionInfo(false, ObjInfo(passion.a_passionObjInfoID));
    const std::vector<ObjInfo> goals = GetGoalsForAction(*sheets, record, id);
    // With no goals for this action, the passion's name stands alone in brackets; otherwise the
    // goal list below is headed by that name.
    if (goals.empty()) text += "[" + record.GetName() + "]\n";
    text += sheets->ObjInfoNamesText(goals, false, 0, -1, 0, -1, record.GetName(), " ", "", 1.0f);
    // The goal-only note is repeated under every passion when the action's goalOnly flag is set.
    if (goalOnly) text += "\n" + Text("goalOnlyActivity") + "\n";
  }
  return text;
}

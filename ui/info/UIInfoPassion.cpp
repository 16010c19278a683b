// The boxes of passions: a passion's activities, courses and goals with
// where they count, one outcome of its chosen goal, and where a goal, an
// activity or a course may be pursued.
#include <map>

#include "actions/PassionM.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/tips/TipM.h"

namespace {

constexpr float kOutcomeWeightSigns = 2.0f;  // an impact of one in one sign and a bit is two signs
// Opinion changes are read as fractions and shown times 100.
constexpr double kOpinionPercent = 100.0;

}  // namespace

// ---- A passion ----

void UIInfoBuilder::AddPassionInfo(int personID, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                   ObjInfo passionKey) const {
  // The box sits at the anchor plus GetBoxOffset, not at a caller-given offset as in the outcome
  // boxes.
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetPassionIcons(personID, passionKey));
}

// Icons come in a fixed order: activities, courses, goals, then requirements when the person is
// found, then property types; the passion record is read with the true flag and its ID keys the
// activity and course lookups.
InfoIcons UIInfoBuilder::GetPassionIcons(int personID, const ObjInfo& passionKey) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  const XMLInfo passion = sheets->GetPassionInfo(true, passionKey);
  const int passionID = passion.GetObjInfoID();
  // Handed as the home text to every sites listing, where the goal listing below passes an empty
  // string.
  const std::string home = Text("home");
  // One block a record, headed by its name, listing where it counts.
  const auto whereBlocks = [&](const std::string& lead, const std::map<int, std::vector<ObjInfo>>& places,
                               bool courses) {
    std::string text = lead + "\n\n";
    for (const auto& [id, sites] : places) {
      // The flag picks course records or action records for the heading name; a std::map gives the
      // blocks in ascending record ID.
      const XMLInfo record =
          courses ? sheets->GetEduInfo(false, ObjInfo(id)) : sheets->GetActionInfo(false, ObjInfo(id));
      text += sheets->ObjInfoNamesText(sites, false, 0, -1, 0, -1, record.GetName(), " ", home, 1.0f);
    }
    TrimTrailingChar(text, "\n");
    return text;
  };
  InfoIcons icons;
  // Each result maps a record ID to the sites it counts at; an empty map drops that icon.
  const auto activities = GetActivitiesAndHome(*sheets, passionID, "activities", "activity");
  if (!activities.empty())
    icons.push_back({"UIIconActivity", whereBlocks(Text("passionActivities"), activities, false)});
  const auto courses = GetActivitiesAndHome(*sheets, passionID, "education", "course");
  if (!courses.empty()) icons.push_back({"UIIconEducation", whereBlocks(Text("passionEducations"), courses, true)});
  // The goal icon appears only when the passion has a goal list, while its text names the goal
  // actions.
  if (!GetPassionGoalList(passion).empty()) {
    std::string goals =
        sheets->ObjInfoNamesText(GetGoalActions(passion), false, 0, -1, 0, -1, Text("goalTitle"), " ", "", 1.0f);
    TrimTrailingChar(goals, "\n");
    icons.push_back({"UIIconGoal", goals});
  }
  const auto append = [&icons](const InfoIcons& more) { icons.insert(icons.end(), more.begin(), more.end()); };
  PeopleM* people = m_infoGen.a_peopleM;
  // With no people manager or no such person the requirements are left out and the rest still
  // shows.
  if (const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr) {
    append(GetRequirementsIcons(passion, person));
  }
  append(GetPropertyTypeIcons(passion));
  return icons;
}

// ---- An outcome of the chosen goal ----

void UIInfoBuilder::AddGoalOutcomeInfo(int personID, engine::Node* parent, const engine::Vec2& anchor,
                                       engine::Vec2& cursor, const PassionStack& passion, int outcome) const {
  // When the check fails nothing is drawn and the cursor is left as given.
  PeopleM* people = m_infoGen.a_peopleM;
  // The miss is logged here; the icons below ask quietly.
  if (!people || !people->GetPerson(personID, true)) return;
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetGoalOutcomeIcons(personID, passion, outcome));
}

// The chosen goal and the outcome give the section key that every list and shared builder here
// reads; icons follow in the order activities, experience, money, wares, spawns, statuses,
// opinion, ending.
InfoIcons UIInfoBuilder::GetGoalOutcomeIcons(int personID, const PassionStack& passion, int outcome) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!person || !sheets) return {};
  const XMLInfo record = sheets->GetPassionInfo(true, ObjInfo(passion.a_passionObjInfoID));
  const std::string key = GetGoalOutcomeKey(passion.m_chosenGoal, outcome);
  // Reads one grouped list from the outcome's section of the passion record.
  const auto list = [&](const char* name) { return sheets->GetObjInfoListWithGroups(record, 0, key, name); };
  InfoIcons icons;
  const auto append = [&icons](const InfoIcons& more) { icons.insert(icons.end(), more.begin(), more.end()); };

  const std::vector<ObjInfo> minimum = list("minimum");
  const std::vector<ObjInfo> impact = list("impact");
  // Either list alone is enough; each part ends with a newline and only the last one is trimmed.
  if (!minimum.empty() || !impact.empty()) {
    std::string tip = Text("goalOutcomeActivities") + "\n\n";
    if (!minimum.empty()) {
      tip += sheets->ObjInfoNamesText(minimum, false, 0, -1, 0, 0, Text("goalMinimumCompleted"), " ", "", 1.0f) + "\n";
    }
    if (!impact.empty()) {
      tip += sheets->ConsequenceSymbolsText(impact, 1, Text("goalOutcomeWeighting"), " ", kOutcomeWeightSigns) + "\n";
    }
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconActivity", tip});
  }
  // The shared builders read the outcome section instead of action; each returns nothing when its
  // data is absent, so append adds only what exists.
  append(GetExperienceGainIcons(record, person, key, "experienceTitle"));
  append(GetMoneyChangeIcons(record, person, key));
  append(GetWareRequirementsIcons(record, key));
  append(GetSpawnIcons(record, key));

  const std::vector<ObjInfo> potentials = list("potential");
  const std::vector<ObjInfo> statuses = list("status");
  if (!potentials.empty() || !statuses.empty()) {
    // The percent and duration texts are joined straight after the tip with no trimming.
    icons.push_back({"UIIconStatusEffects",
                     Text("statusTip") + "\n\n" +
                         sheets->ConsequencePercentText(potentials, Text("potentialStatusTitle"), " ", 1.0f) +
                         sheets->ConsequenceDurationText(statuses, true, Text("statusTimeChangeTitle"), " ")});
  }
  const float opinion = record.GetFloat(key, "relationChange");
  if (opinion != 0.0f) {
    // The cast truncates: 0.157 gives 15.7 and shows 15; -0.157 shows -15.
    const auto points = static_cast<long long>(static_cast<double>(opinion) * kOpinionPercent);
    icons.push_back({"UIIconPursueFriend", Text("goalOutcomeRelationChange") + "\n\n" +
                                               LabelLine("opinionTitle", SignedColouredNumberText(points))});
  }
  const bool finishes = record.GetInt(key, "finishGoal") != 0;
  const bool special = !record.GetText(key, "goalEnding").empty();
  // A finishing outcome and a special ending can both hold, giving one icon with two lines.
  if (finishes || special) {
    std::string tip =
        (finishes ? Text("goalOutcomeEnd") + "\n" : "") + (special ? Text("goalOutcomeSpecial") + "\n" : "");
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconEndingFlag", tip});
  }
  return icons;
}

// ---- Where goals, activities and courses count ----

void UIInfoBuilder::AddValidSitesInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                      const XMLInfo& passion, int goal) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetValidSitesIcons(passion, goal));
}

// Always returns one icon, even with empty text when no tip manager exists.
InfoIcons UIInfoBuilder::GetValidSitesIcons(const XMLInfo& passion, int goal) const {
  const std::string sites =
      m_infoGen.a_tipM ? m_infoGen.a_tipM->GetGoalSitesTip(passion, goal, Text("validSitesTitle")) : "";
  return {{"UIIconOverview", sites}};
}

void UIInfoBuilder::AddOverviewInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                    int passionRecordID, int id) const {
  AddBoxIcons(parent, anchor + GetBoxOffset(), cursor, GetOverviewIcons(passionRecordID, id));
}

// Unlike the goal sites box, an empty tip, including the one used without a tip manager, gives no
// icon.
InfoIcons UIInfoBuilder::GetOverviewIcons(int passionRecordID, int id) const {
  std::string sites = m_infoGen.a_tipM ? m_infoGen.a_tipM->GetValidSitesTip(passionRecordID, id) : "";
  if (sites.empty()) return {};
  TrimTrailingChar(sites, "\n");
  return {{"UIIconOverview", sites}};
}

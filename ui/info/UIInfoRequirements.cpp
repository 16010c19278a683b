// What an action asks of a person before it can be done, coloured by whether
// the person meets it now, and the wares and properties it needs and takes.
#include "business/JobM.h"
#include "business/ObjInfoLists.h"
#include "business/Stockpile.h"
#include "core/RecordHelpers.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/info/UIInfoBuilder.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// The one policy whose text is appended to the police-report icon's tip; it is passed alone to
// AddCityPolicyText.
constexpr int kPolicyCrime = 5041;
// Sits between the qualification status and the experience listing in the experience tip.
constexpr const char* kSeparatorLine = "------------\n";

// A line the person meets is blue, one it does not red.
std::string MetColour(bool met) { return met ? "@BLUE@" : "@RED@"; }

}  // namespace

void UIInfoBuilder::AddRequirementsInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                        engine::Vec2& cursor, const engine::Vec2& offset,
                                        const std::shared_ptr<Person>& person) const {
  // The icons are built in full first; AddBoxIcons then lays them out from anchor plus offset,
  // with cursor passed on by reference.
  AddBoxIcons(parent, anchor + offset, cursor, GetRequirementsIcons(record, person));
}

// Builds up to four icons in a fixed order: experience, age and status, police report, child care.
// Each appears only when the record sets its fields. The result is empty when the person, sheets,
// people manager or its action factory is missing.
InfoIcons UIInfoBuilder::GetRequirementsIcons(const XMLInfo& record, const std::shared_ptr<Person>& self) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  // The callers show requirements only for a person there is.
  if (!self || !sheets || !people || !people->m_actionFact) return {};
  const Person& person = *self;
  InfoIcons icons;

  // An empty list means the action needs no experience, so no experience icon is made.
  const std::vector<ObjInfo> experience = CachedList(record, "requires", "xpReq");
  if (!experience.empty()) {
    std::list<ActionProblem> ignored;
    // Only the QualificationResult is used here; the problems the check collects are dropped.
    const QualificationResult result = people->m_actionFact->CheckActionPersonRequirements(record, ignored, self);
    // Only a full qualification passes. For example, 0.95 gives the fail icon and falls to the
    // result's own qualificationText, when it has one.
    const bool qualified = result.qualified >= 1.0f;
    std::string tip;
    if (qualified) {
      // The fraction is scaled to a percent before formatting, so 1.0 is shown as 100.
      tip += "@BLUE@" +
             Text("qualifiedPercent", "PERCENT", FloatToString(static_cast<double>(result.qualified) * 100.0, 2));
      // Hours carried over from earlier practice are added only when there are any.
      if (result.practiceMark > 0) {
        tip += " (" + Text("qualifiedFromPreviousHours", "HOURS", IntToString(result.practiceMark)) + ")";
      }
      // The "@@" closes the blue run opened above.
      tip += std::string("@@\n") + kSeparatorLine;
    } else if (!result.qualificationText.empty()) {
      tip += result.qualificationText + "\n" + kSeparatorLine;
    }
    tip += " " + Text("xpRequireTip") + "\n\n";
    tip += sheets->XpContributionText(MergeObjInfoList(experience), Text("experienceReqTitle"));
    icons.push_back({qualified ? "UIIconRequirementsPass" : "UIIconRequirementsFail", tip});
  }

  const int ageMonths = person.m_charStack.a_ageMonths;
  const int minAge = record.GetInt("action", "minAgeAction");
  const int maxAge = record.GetInt("action", "maxAgeAction");
  const bool unemployed = record.GetFloat("action", "mustBeUnemployed") != 0.0f;
  const bool studying = record.GetFloat("action", "mustBeStudying") != 0.0f;
  const bool robbed = record.GetFloat("action", "mustBeRobbed") != 0.0f;
  const int workingAge = record.GetInt("action", "useWorkingAge");
  const int retirementAge = record.GetInt("action", "useRetirementAge");
  const std::vector<ObjInfo> jobs = CachedList(record, "requires", "currentJob");
  // The age icon is made when any of these limits or conditions is set. With none of them, the
  // icon is skipped entirely.
  if (minAge > 0 || maxAge > 0 || unemployed || studying || robbed || workingAge != 0 || retirementAge != 0 ||
      !jobs.empty()) {
    std::string tip = Text("ageLimitTip") + "\n\n";
    if (!jobs.empty()) {
      // Without a job manager the job line counts as not met and shows red.
      const bool holds = m_infoGen.a_jobM && m_infoGen.a_jobM->PersonHasJobOf(person.m_objectID, jobs);
      tip += MetColour(holds) +
             sheets->ObjInfoNamesText(jobs, false, 0, -1, 0, -1, Text("currentJobTip"), " ", "", 1.0f) + "@@\n";
    }
    if (minAge > 0) {
      // The limit is in years and FormatAge takes months: a minimum of 18 is shown as 216 months.
      tip += MetColour(!IsUnderMinAgeAction(record, ageMonths)) +
             PadTextToWidth(Text("minimum"), sheets->FormatAge(minAge * 12)) + "@@\n";
    }
    if (maxAge > 0) {
      // The maximum runs to the last month of that year: 65 becomes 65 × 12 + 11 = 791 months, so
      // a person of 65 years and 11 months still meets it.
      tip += MetColour(!IsOverMaxAgeAction(record, ageMonths)) +
             PadTextToWidth(Text("maximum"), sheets->FormatAge(maxAge * 12 + 11)) + "@@\n";
    }
    // Above (1) or below (-1) a limit of the constants; any other value names no line.
    const auto ageLimitLine = [&](int use, const std::string& limitKey, const std::string& stem) {
      if (use == 0) return;
      if (use != 1 && use != -1) {
        tip += "@@\n";
        return;
      }
      const int years = sheets->GetGameplayConstantInt("gameplay", limitKey);
      // Working age 16 gives 192 months. With use 1 the line is met at 192 months or more; with
      // use -1 it is met at 192 or fewer.
      const long long limit = static_cast<long long>(years) * 12;
      const bool met = use == 1 ? ageMonths >= limit : ageMonths <= limit;
      // The text key is the stem plus "Over" or "Under", for example "legalWorkingAgeTipOver".
      tip += MetColour(met) + Text(stem + (use == 1 ? "Over" : "Under"), "AGEYEARS", IntToString(years)) + "@@\n";
    };
    ageLimitLine(workingAge, "workingAge", "legalWorkingAgeTip");
    ageLimitLine(retirementAge, "retirementAge", "retirementAgeTip");
    if (unemployed) {
      tip += MetColour(PassesMustBeUnemployed(record, person.WorkedLastMonth())) + Text("mustBeUnemployed") + "@@\n";
    }
    if (studying) tip += MetColour(person.IsStudying()) + Text("mustBeStudying") + "@@\n";
    if (robbed) {
      // When game data or the counter is missing, the fixed fallbacks are passed unchanged to
      // PassesMustBeRobbed.
      const int robbery = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_unreportedRobberyMonth : -99;
      const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
      tip += MetColour(PassesMustBeRobbed(record, robbery, month)) + Text("mustBeRobbed") + "@@\n";
    }
    // Each line above ends in a newline; trimming the last one stops the tooltip ending on a blank
    // line.
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconAge", tip});
  }

  if (record.GetFloat("action", "policeReport") != 0.0f) {
    // The recovery chance is a fraction, scaled here to a percent and shown with no decimals.
    const float chance = GetPoliceRecoveryChance(m_infoGen.a_gameData) * 100.0f;
    std::string tip =
        record.GetStatText("tip") + "\n\n" + PadTextToWidth(Text("chance"), FloatToString(chance, 0) + "%") + "@@\n";
    AddCityPolicyText(record, tip, -1, {kPolicyCrime});
    icons.push_back({"UIIconPoliceBadge", tip});
  }
  if (record.GetInt("action", "requireAdult") != 0) {
    std::string tip = Text("requireChildCareTip");
    // The localised text may end in a newline; it is trimmed so the tip ends on its last line.
    TrimTrailingChar(tip, "\n");
    icons.push_back({"UIIconPacifier", tip});
  }
  return icons;
}

void UIInfoBuilder::AddWareRequirementsInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                            engine::Vec2& cursor, const std::string& section,
                                            const engine::Vec2& offset) const {
  AddBoxIcons(parent, anchor + offset, cursor, GetWareRequirementsIcons(record, section));
}

// Joins up to six ware and property blocks under one ability icon. A block whose list is empty
// adds nothing, and if every block is empty there is no icon.
InfoIcons UIInfoBuilder::GetWareRequirementsIcons(const XMLInfo& record, const std::string& section) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  struct Block {
    const char* a_key;
    const char* a_header;
    // Only the two "need" blocks set this; removed wares and properties show no share.
    bool a_showShare;
  };
  static const Block kBlocks[] = {
      {"wareTagReq", "needItemsTagTitle", true}, {"wareReq", "needItemsTitle", true},
      {"restateReq", "needRestateTitle", false}, {"wareTagRemove", "removeTagTitle", false},
      {"wareRemove", "removeItemsTitle", false}, {"restateRemove", "removeRestateTitle", false}};
  std::string blocks;
  for (const Block& block : kBlocks) {
    const std::vector<ObjInfo> list = sheets->GetObjInfoListWithGroups(record, 0, section, block.a_key);
    // Names with "x" and the amount; a share other than all of it after the name.
    blocks += sheets->ObjInfoNamesText(list, block.a_showShare, 2, -1, 0, 0, Text(block.a_header), " ", "", 1.0f);
  }
  if (blocks.empty()) return {};
  return {{"UIIconAbility", Text("requireItemTagsTip") + "\n\n" + blocks}};
}

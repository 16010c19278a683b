// An action explained before it is queued: what it is, pays or costs, how
// long it takes, which needs and preferences it touches, the items it uses,
// needs, removes or makes, the statuses it may bring, the experience it
// gives and whether the person may meet people, all for the selected person.
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "actions/ActionFact.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "core/CentsMath.h"
#include "core/MoneyText.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/CharStack.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"
#include "world/GameData.h"

namespace {

// The item lists an action asks for, in the order they are taken from the
// stock, with the title of each one's block when something is missing.
struct ActionItemList {
  const char* key;
  bool byTag;
  const char* titleKey;
};
constexpr ActionItemList kActionItemLists[] = {
    {"wareTagReq", true, "needItemsTagTitle"},
    {"wareTagRemove", true, "removeTagTitle"},
    {"wareReq", false, "needItemsTitle"},
    {"wareRemove", false, "removeItemsTitle"},
};
// The blocks are written in this order: needed by tag, needed, removed by tag, removed.
constexpr int kActionItemBlockOrder[] = {0, 2, 1, 3};

// One entry per ware, in the order first taken, its amount the items taken.
std::vector<ObjInfo> CountTakenWares(const std::vector<AssetStack>& taken) {
  std::vector<ObjInfo> counted;
  for (const AssetStack& item : taken) {
    auto found = std::find_if(counted.begin(), counted.end(), [&item](const ObjInfo& entry) {
      return entry.a_objInfoID == item.a_objInfo.a_objInfoID;
    });
    if (found == counted.end()) {
      counted.push_back(ObjInfo(item.a_objInfo.a_objInfoID));
      counted.back().a_amount = 0;
      found = std::prev(counted.end());
    }
    ++found->a_amount;
  }
  return counted;
}

}  // namespace

std::string TipM::GetActionTip(const PlayerAction& action, int actionDataID, long long moneyCents, float hoursFactor,
                               std::list<ActionProblem> problems, const std::string& moneyLabel) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = SelectedPerson();
  if (actionDataID == 0 || !sheets || !person) return {};
  const XMLInfo description = sheets->GetAvailableData(ObjInfo(actionDataID));
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID));
  std::string text;
  const std::string tip = description.GetStatText("tip");
  if (!tip.empty()) text += tip + "\n\n";
  const long long credit = m_infoGen.a_pfm ? m_infoGen.a_pfm->m_debtInvM.GetActionCredit(record) : 0;
  if (credit > 0) text += TipLine(Translate("mortgageCredit"), Money(credit)) + "\n";
  text += TipTitleLine(Translate("activityTitle"), record.GetName());
  if (moneyCents != kNoMoneyLine && moneyCents != kMoneyFromData) {
    text += TipDetailLine(moneyLabel, Money(moneyCents));
  } else if (moneyCents == kMoneyFromData) {
    const std::string estimate = MoneyEstimateText(record, *person);
    if (!estimate.empty()) text += TipDetailLine(moneyLabel, estimate);
  }
  text += TipDetailLine(Translate("hoursTitle"), sheets->FormatDuration(action.a_actionTicks, false));
  text += GetActionDetailsTip(action.a_actionSiteID, record, hoursFactor, std::move(problems));
  return WithoutTrailingBreaks(text);
}

// The money the action would pay or cost the person: its data at today's
// prices times the person's skill, "~" and two digits when it varies.
std::string TipM::MoneyEstimateText(const XMLInfo& action, const Person& person) const {
  if (!m_infoGen.a_economyM) return {};
  const double base = static_cast<double>(m_infoGen.a_economyM->GetInflatedValue(action, "action", "money"));
  double skill = action.GetFloat("action", "moneySkill");
  if (skill == 0.0) {
    skill = 1.0;
  } else if (m_infoGen.a_jobM) {
    skill *= m_infoGen.a_jobM->GetJobEfficiency(action.GetObjInfoID(), person.m_experience.m_experienceBook);
  }
  const long long amount = TruncateCents(base * skill);
  if (amount == 0) return {};
  if (action.GetFloat("action", "moneyVariance") != 0.0f) {
    return "~" + Money(static_cast<long long>(TruncateToSignificantDigits(2, static_cast<double>(amount))));
  }
  return Money(amount);
}

std::string TipM::GetActionDetailsTip(int siteID, const XMLInfo& action, float hoursFactor,
                                      std::list<ActionProblem> problems) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const std::shared_ptr<Person> person = SelectedPerson();
  if (!sheets || !person) return {};
  const float hours = action.GetFloat("action", "hours") * hoursFactor;
  std::string text = NeedEffectsText(action, person, hours);
  text += ItemsText(siteID, action, *person, problems);
  text += sheets->ObjInfoNamesText(sheets->GetObjInfoListWithGroups(action, 0, "action", "wareSpawn"), true, 2, -1, 0,
                                   0, Translate("spawnItemsTitle"), " ", "", 1.0f);
  text += sheets->ConsequencePercentText(sheets->GetObjInfoListWithGroups(action, 0, "action", "potential"),
                                         Translate("potentialStatusTitle"), " ", hours);
  text += sheets->ConsequenceDurationText(sheets->GetObjInfoListWithGroups(action, 0, "action", "status"), true,
                                          Translate("statusTimeChangeTitle"), " ");
  // Babies learn nothing, children part of it.
  const float xpFactor = GetChildhoodProgress(*sheets, person->m_charStack.a_ageMonths) * hours;
  text += sheets->ObjInfoNamesText(sheets->GetCachedObjInfoList(action.GetObjInfoID(), "action", "xpGain"), false, 1, 0,
                                   0, 0, Translate("experienceTitle"), " ", "", xpFactor);
  const float meetPeople = sheets->GetMeetPeopleValue(action);
  if (meetPeople > 0.0f && person->GetOpenToMeetPeople() != 0) {
    text +=
        "\n" + TipLine(Translate("chanceToMeetTitle"), FloatToString(static_cast<double>(meetPeople) * 100.0, 2) + "%");
  }
  return WithoutTrailingBreaks(text);
}

// Per need, what the action does to it an hour: its own effect, then what
// the person's preferences and statuses add, each times the hours.
std::string TipM::NeedEffectsText(const XMLInfo& action, const std::shared_ptr<Person>& person, float hours) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || !people->m_actionFact) return {};
  std::string text;
  for (const auto& [needID, effects] : people->m_actionFact->GetActionNeedPrefEffects(action, person)) {
    const XMLInfo need = sheets->GetTagInfo(true, ObjInfo(needID));
    const int direction = TruncateToInt(need.GetStat("consequence"));
    text += TipSection(need.GetName());
    for (const auto& [sourceID, effect] : effects) {
      std::string label;
      if (sourceID == 0) {
        label = Translate("baseTitle");
      } else {
        const int level = person->m_charStack.GetPreference(sourceID);
        if (level != 0) label += NameTag(sheets->PreferenceLevelText(static_cast<float>(level), false));
        if (person->m_experience.GetStatusLevel(sourceID) != 0) label += NameTag(Translate("statusAbbreviation"));
        label += sheets->GetAvailableData(ObjInfo(sourceID)).GetName();
      }
      const auto [open, close] = GetColourTagsForValue(direction, effect);
      text += open + PadTextToWidth(" " + label, SignedNumberText(1, effect * hours, 0)) + close + "\n";
    }
  }
  return text;
}

// The items the action would use when it can be done; otherwise what it
// asks for. The property check at the site may add to the problems.
std::string TipM::ItemsText(int siteID, const XMLInfo& action, const Person& person,
                            std::list<ActionProblem>& problems) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  StackM* stacks = m_infoGen.a_stackM;
  if (!people || !stacks) return {};
  std::map<int, AssetStack> stock = people->GetItemsUsableBy(person);
  std::vector<std::vector<ObjInfo>> lists;
  std::vector<AssetStack> taken;
  std::set<int> counted;
  for (const ActionItemList& list : kActionItemLists) {
    // Wares asked for through groups ("wareReqGroup") count as the plain lists do.
    lists.push_back(sheets->GetObjInfoListWithGroups(action, 0, "action", list.key));
    std::list<ActionProblem> shortfalls;  // what is missing shows in the blocks below
    // Each list picks from the whole stock, as the action's own check does:
    // the meal needed is the meal used up, not a second one.
    const std::vector<AssetStack> took = list.byTag ? stacks->TakeWaresByTag(lists.back(), stock, shortfalls, false)
                                                    : stacks->TakeWaresByID(lists.back(), stock, shortfalls, false);
    // An item counts once however many lists it serves.
    for (const AssetStack& item : took) {
      if (counted.insert(item.a_propertyID).second) taken.push_back(item);
    }
  }
  if (siteID > 0 && m_infoGen.a_restateM) {
    std::vector<int> properties;
    m_infoGen.a_restateM->GetRequiredRestates(
        properties, siteID, sheets->GetCachedObjInfoList(action.GetObjInfoID(), "action", "restateReq"), problems);
  }
  const auto block = [&](const std::vector<ObjInfo>& list, const char* titleKey) {
    return sheets->ObjInfoNamesText(list, true, 2, -1, 0, 0, Translate(titleKey), " ", "", 1.0f);
  };
  if (problems.empty()) return block(CountTakenWares(taken), "usingItemsTitle");
  std::string text;
  for (int index : kActionItemBlockOrder) text += block(lists[index], kActionItemLists[index].titleKey);
  return text;
}

#include "ui/tips/TipM.h"

#include <cmath>

#include "actions/AutoPlay.h"
#include "actions/DesireIds.h"
#include "business/AssetStack.h"
#include "business/ContractStack.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/GameData.h"
#include "world/KeyMap.h"

std::string TipM::GetItemTip(const AssetStack& item) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetWareInfo(false, item.a_objInfo).GetName() : "";
}

std::string TipM::GetShortcutTip(const std::string& keyAction) const {
  const std::string key = m_infoGen.a_keyMap ? m_infoGen.a_keyMap->GetBoundKeyName(keyAction) : "";
  return (m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("shortcut") : "") + ": " + key;
}

std::string TipM::GetRestateTypeTip(int restateInfoID) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetRestateInfo(false, ObjInfo(restateInfoID)).GetName() : "";
}

std::string TipM::GetJobDetailsTip(int jobInfoID, int /*jobID*/, int /*wageMode*/) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetJobInfo(false, ObjInfo(jobInfoID)).GetName() : "";
}

std::string TipM::GetContractTip(const ContractStack& contract) const {
  return m_infoGen.a_xmlSheets
             ? m_infoGen.a_xmlSheets->GetContractInfo(false, ObjInfo(contract.a_contractInfoID)).GetName()
             : "";
}

std::string TipM::GetMoneySkillText(const XMLInfo& record, const std::shared_ptr<Person>& /*person*/,
                                    const std::string& section, const std::string& key, float scale) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_economyM || !m_infoGen.a_gameData) return "";
  const long long money = m_infoGen.a_economyM->GetInflatedValue(record, section, key);
  if (money == 0) return "";
  const long long value = std::llround(static_cast<double>(money) * static_cast<double>(scale));
  return PadTextToWidth(sheets->Translate("moneyTitle"), m_infoGen.a_gameData->FormatMoney(value, true, false)) + "\n";
}

namespace {

constexpr long long kNoMoneyLine = -999999;

}  // namespace

std::string TipM::GetActionTip(const PlayerAction& action, int actionDataID, long long moneyCents,
                               float /*hoursFactor*/, const std::list<ActionProblem>& /*problems*/,
                               const std::string& moneyLabel) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const PeopleM* people = m_infoGen.a_peopleM;
  if (actionDataID == 0 || !sheets || !people || !people->GetSelectedPerson()) return "";
  const XMLInfo description = sheets->GetAvailableData(ObjInfo(actionDataID));
  const XMLInfo record = sheets->GetAvailableData(ObjInfo(action.a_actionObjInfoID));
  std::string text;
  const std::string tip = description.GetStatText("tip");
  if (!tip.empty()) text += tip + "\n\n";
  text += sheets->Translate("activityTitle") + ":" + record.GetName() + "\n";
  if (moneyCents != kNoMoneyLine && moneyCents != 0 && m_infoGen.a_gameData) {
    text += PadTextToWidth(" " + moneyLabel, m_infoGen.a_gameData->FormatMoney(moneyCents, true, false)) + "\n";
  }
  text += PadTextToWidth(" " + sheets->Translate("hoursTitle"), sheets->FormatDuration(action.a_actionTicks, false));
  return text;
}

std::string TipM::GetThoughtsTip(int personID, const AutoStack& candidate) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, false) : nullptr;
  if (!sheets || !person) return "";
  std::string text = sheets->Translate("priorityThoughts", "PERSONNAME", person->m_charStack.GetFullName()) + "\n\n" +
                     candidate.a_lastDesireProblemString;
  if (candidate.a_priority == 0 && people->m_autoPlay) {
    const float weight = people->m_autoPlay->GetPriorityWeight(person, 0);
    const auto [open, close] = GetColourTagsForValue(1, weight);
    text +=
        open +
        PadTextToWidth(sheets->GetTagInfo(false, ObjInfo(kDesirePriority)).GetName(), SignedNumberText(1, weight, 0)) +
        close + "\n";
  }
  return text;
}

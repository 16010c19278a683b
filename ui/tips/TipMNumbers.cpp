// Tips that explain a number: what the policies in force change, why
// automatic play weighed a candidate as it did, what a record's money comes
// to for a person, why a firm's automatic supply runs or not, and how brand
// awareness steers the contracts a firm is offered.
#include <cmath>
#include <cstdint>

#include "actions/AutoPlay.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "business/JobM.h"
#include "business/ObjInfoLists.h"
#include "core/CentsMath.h"
#include "core/MoneyText.h"
#include "core/OptionsData.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "ui/tips/TipM.h"
#include "ui/tips/TipText.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

// One sign for each started tenth of a policy's change.
constexpr float kPolicySignsPerUnit = 10.0f;
// A multiplier this close to 1 changes nothing worth a line.
constexpr float kNoPolicyChange = 1e-5f;
// One sign for each started 5 % of a record's money volatility.
constexpr float kVolatilitySignsPerUnit = 20.0f;

bool ChangesNothing(float multiplier) { return std::fabs(multiplier - 1.0f) < kNoPolicyChange; }

// The hours between a tick kept as 32 bits and the clock's: counted on the
// clock's low 32 bits, modulo 2^32, so that no count from a save overflows.
int HoursSinceTick(long long now, int tick) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(tick));
}

}  // namespace

// ---- Policies ----

std::string TipM::GetPolicyImpactTip(const std::string& name, float multiplier) const {
  if (ChangesNothing(multiplier)) return {};
  // A rise of what the policies change costs the player.
  return "\n" + TipSection(Translate("policyImpactTitle")) +
         PadTextToWidth(" " + name, SignSymbolsText(-1, (multiplier - 1.0f) * kPolicySignsPerUnit));
}

std::string TipM::GetCityPolicyImpactTip(std::vector<int> tagIDs, int direction, const std::string& label) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const GameData* gameData = m_infoGen.a_gameData;
  if (!sheets || !gameData) return {};
  std::string lines;
  for (int tagID : tagIDs) {
    // A value no policy sets is unchanged, not multiplied by 0.
    const float multiplier = gameData->GetPolicyMultiplier(tagID);
    if (ChangesNothing(multiplier)) continue;
    const std::string name = sheets->GetTagInfo(true, ObjInfo(tagID)).GetName();
    lines += TipLine(" " + NameTag(label) + name, SignSymbolsText(direction, (multiplier - 1.0f) * kPolicySignsPerUnit));
  }
  if (lines.empty()) return {};
  return "\n" + TipSection(Translate("policyImpactTitle")) + lines;
}

std::string TipM::GetPolicyEffectsTip(const XMLInfo& policy, float scale) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  constexpr int kDecimals = 3;
  constexpr int kTimesSign = 2;
  constexpr int kPlusSign = 1;
  return sheets->ObjInfoNamesWithGroupsText(policy, Translate("multipliersTitle"), "policyEffects", "xer", scale, false,
                                            kTimesSign, kDecimals, 0, 0, " ") +
         sheets->ObjInfoNamesWithGroupsText(policy, Translate("modifiersTitle"), "policyEffects", "mod", scale, false,
                                            kPlusSign, kDecimals, 0, 0, " ") +
         sheets->ObjInfoNamesWithGroupsText(policy, Translate("industryInflationTitle"), "policyEffects", "industry",
                                            scale, false, kPlusSign, kDecimals, 0, 0, " ");
}

// ---- Thoughts ----

std::string TipM::GetThoughtsTip(int personID, AutoStack candidate) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const std::shared_ptr<Person> person = people ? people->GetPerson(personID, true) : nullptr;
  if (!sheets || !person) return {};
  std::string text = Translate("priorityThoughts", "PERSONNAME", person->m_charStack.GetFullName()) + "\n\n" +
                     candidate.a_lastDesireProblemString;
  if (candidate.a_priority == 0) {
    // A candidate without priority takes no part in the choice: its weight says so.
    const float weight = people->m_autoPlay ? people->m_autoPlay->GetPriorityWeight(person, 0) : 0.0f;
    return text + FormatThoughtLine(sheets->GetTagInfo(true, ObjInfo(kDesirePriority)).GetName(), weight);
  }
  for (const auto& [reason, value] : candidate.a_desireComponents) {
    if (value != 0.0f) text += FormatThoughtLine(sheets->GetTagInfo(true, ObjInfo(reason)).GetName(), value);
  }
  std::string when;
  if (candidate.a_lastUniCount < 0) {
    when = Translate("never");
  } else {
    const long long now = m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0;
    when = Translate("hoursAgo", "HOURS", IntToString(HoursSinceTick(now, candidate.a_lastUniCount)));
  }
  return text + "\n" + when + "\n";
}

std::string TipM::FormatThoughtLine(const std::string& label, float value) const {
  const bool debug = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isDebug;
  const std::string number = debug ? FloatToString(value, 2) : SignedNumberText(1, value, 0);
  if (number.empty()) return {};
  const auto [open, close] = GetColourTagsForValue(1, value);
  return open + PadTextToWidth(label, number) + close + "\n";
}

// ---- Money, firm supply and contract awareness ----

std::string TipM::GetMoneySkillText(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                    const std::string& section, const std::string& key, float scale) const {
  if (!m_infoGen.a_economyM) return {};
  const long long money = m_infoGen.a_economyM->GetInflatedValue(record, section, key);
  if (money == 0) return {};
  // Each product cut to the cent; single precision only while it holds every cent.
  long long value = CentsTimes(money, static_cast<double>(scale));
  std::string skillLine;
  const float skill = record.GetFloat(section, key + "Skill");
  if (person && skill != 0.0f && m_infoGen.a_jobM) {
    const float multiplier =
        m_infoGen.a_jobM->GetJobEfficiency(record.GetObjInfoID(), person->m_experience.m_experienceBook) * skill;
    const auto [open, close] = GetColourTagsForValue(1, static_cast<double>(multiplier) - 1.0);
    skillLine = open +
                PadTextToWidth(" " + Translate("skillModifierTitle"),
                               "x" + FloatToString(static_cast<double>(multiplier), 2)) +
                close + "\n";
    value = CentsTimes(value, static_cast<double>(multiplier));
  }
  const float variance = record.GetFloat(section, key + "Variance");
  std::string volatilityLine;
  std::string prefix;
  if (variance != 0.0f) {
    volatilityLine = TipDetailLine(Translate("volatility"), SignSymbolsText(0, variance * kVolatilitySignsPerUnit));
    prefix = "~";
    value = static_cast<long long>(TruncateToSignificantDigits(2, static_cast<double>(value)));
  }
  return TipLine(Translate("moneyTitle"), prefix + Money(value)) + skillLine + volatilityLine;
}

std::string TipM::GetFirmAutoSupplyTip(int firmID, const std::string& textKey) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_firmM) return {};
  const FirmStack firm = m_infoGen.a_firmM->GetFirm(firmID);
  if (firm.a_firmID <= 0) return {};
  const std::string baseJob = firm.m_defaultJob > 0 ? sheets->GetJobInfo(true, ObjInfo(firm.m_defaultJob)).GetName()
                                                    : "@RED@" + Translate("none") + "@@";
  int staffHours = 0;
  if (m_infoGen.a_relationM) {
    const std::map<int, int> hours = m_infoGen.a_relationM->GetStaffHoursByJob(firmID);
    const auto found = hours.find(firm.m_defaultJob);
    if (found != hours.end()) staffHours = found->second;
  }
  std::string text;
  if (staffHours <= 0) text += "@RED@" + Translate("firmAutoInventoryNoEmployees") + "@@\n\n";
  text += Translate(textKey) + "\n\n";
  text += TipLine(Translate("firmBaseJobTitle"), baseJob);
  text += TipLine(Translate("firmAutoInventoryHoursRequired"), IntToString(kAutoSupplyHours));
  text += TipLine(Translate("firmAutoInventoryHoursTaken"), Translate(firm.m_isAutoSupplyHoursTaken ? "yes" : "no"));
  return WithoutTrailingBreaks(text);
}

std::string TipM::GetContractAwarenessTip(int firmID, float awareness) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return {};
  std::string text = Translate("awarenessContractTip") + "\n\n";
  text +=
      TipLine(Translate("awarenessModifier"), FloatToString(static_cast<double>(awareness) * 100.0, 0) + "%") + "\n";
  const std::map<int, float> weights =
      m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirm(firmID).a_contractWeighting : std::map<int, float>();
  if (weights.empty()) return text + Translate("weightingsNextMonthTip");
  return text + sheets->ObjInfoNamesText(FloatMapToObjInfoList(weights), false, 0, 2, 0, 0,
                                         Translate("spawnWeightings"), " ", "", 1.0f);
}

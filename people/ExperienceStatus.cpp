// Statuses: levels gained and lost, the tables derived from them, potentials
// and their monthly decay and emergence, the statuses' monthly money and
// death roll, and the monthly warning of the chance to die.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/QuestM.h"
#include "business/CityCatalogue.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/Experience.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/GameData.h"

namespace {

// What the month's status steps read of a status record, read once a record
// and kept while the data store stays the same: every member walks every
// status at every month end, and reading each by section and key was a sixth
// of the month's own steps.
struct StatusFacts {
  // Months given to each level that emerges from a potential.
  int length = 0;  // ("stats", "length")
  // A negative consequence marks a status as bad. The decay of a bad status is also scaled by the
  // difficulty modifier.
  float consequence = 0.0f;
  // Each month a status has a 1/interval chance to change, and a change is interval times the
  // monthly percentage. With interval 4, that is a 25% chance of four months' worth, which
  // averages one month's worth.
  float decayInterval = 0.0f;
  float emergeInterval = 0.0f;
  // A section's percentage by life stage, as asked for so far.
  std::vector<std::pair<std::string, float>> decayByStage;
  std::vector<std::pair<std::string, float>> emergeByStage;
};

// The cache is thread_local, so each thread has its own. It is cleared whenever the sheets'
// content stamp changes, so edited data is read anew. A returned reference lasts only until that
// clearing, so it is used within one step.
StatusFacts& FactsOf(const XMLSheets& sheets, const XMLInfo& status) {
  thread_local std::uint64_t stamp = 0;
  thread_local std::unordered_map<int, StatusFacts> known;
  if (stamp != sheets.GetContentStamp()) {
    known.clear();
    stamp = sheets.GetContentStamp();
  }
  // The record is read only the first time its id is seen.
  const auto [it, added] = known.try_emplace(status.GetObjInfoID());
  StatusFacts& facts = it->second;
  if (added) {
    facts.length = status.GetStatInt("length");
    facts.consequence = status.GetStat("consequence");
    facts.decayInterval = status.GetFloat("decay", "interval");
    facts.emergeInterval = status.GetFloat("emerge", "interval");
  }
  return facts;
}

// The section's percentage for the stage: (section, stage) of the status, or
// (section, "default") when that is 0.
float StagePercentageOf(std::vector<std::pair<std::string, float>>& byStage, const XMLInfo& status,
                        const char* section, const std::string& stage) {
  for (const auto& [name, percentage] : byStage) {
    if (name == stage) return percentage;
  }
  // An empty stage name skips the stage lookup and goes straight to the default.
  const float own = stage.empty() ? 0.0f : status.GetFloat(section, stage);
  // A stage value of exactly 0 is treated as absent, e.g. stage 0 with default 3 gives 3.
  const float percentage = own != 0.0f ? own : status.GetFloat(section, "default");
  byStage.emplace_back(stage, percentage);
  return percentage;
}

}  // namespace

// Treats the potential as a monthly chance and gives the chance of at least one emergence in
// twelve months. For example, 0.1 gives 1 − 0.9^12 ≈ 71.76%, and 1.5 gives 100%.
float YearlyChancePercent(float potential) {
  if (potential <= 0.0f) return 0.0f;
  // A monthly chance cannot pass certainty; the potential itself can.
  const float monthly = std::min(potential, 1.0f);
  return 100.0f * (1.0f - std::pow(1.0f - monthly, 12.0f));
}

// ---- Levels ----

int Experience::GetStatusLevel(int statusID) const {
  // Each list entry is one level holding its remaining months, so the level is the list length.
  const auto it = m_statuses.find(statusID);
  return it == m_statuses.end() ? 0 : static_cast<int>(it->second.size());
}

// Positive months push one new level. Zero or negative months remove that many months instead,
// e.g. −5 removes five. The derived tables and forced activity are rebuilt after every call. The
// return value is the months added or removed.
int Experience::AddStatus(int statusID, int months) {
  int result = 0;
  if (months > 0) {
    m_statuses[statusID].push_back(months);
    if (m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestStatusGained, 0);
    result = months;
  } else {
    result = RemoveStatusEffect(statusID, months);
  }
  UpdateDecayMultipliers();
  UpdatePreferenceEffects();
  ApplyForcedActivity();
  return result;
}

// Months are taken from the oldest level first. For example, levels [3, 5] with 4 removed drops
// the 3, cuts the 5 to 4, and returns 4. A positive argument logs a warning and returns 0.
int Experience::RemoveStatusEffect(int statusID, int months) {
  int left = -months;
  if (left < 0) {
    DebugLogInt("WARNING: RemoveStatusEffect ticks remaining -ve", left);
    return 0;
  }
  const auto it = m_statuses.find(statusID);
  if (it == m_statuses.end()) return 0;
  std::list<int>& levels = it->second;
  int removed = 0;
  while (!levels.empty() && left > 0) {
    int& front = levels.front();
    if (front > left) {
      front -= left;
      removed += left;
      break;
    }
    removed += front;
    left -= front;
    levels.pop_front();
  }
  // An emptied status is erased, so GetStatusLevel reads 0 and the monthly loops never meet an
  // empty list.
  if (levels.empty()) m_statuses.erase(it);
  return removed;
}

// AddStatus returns the months added on a gain, so removed is positive then. A note appears only
// on a gain, or on a reduction that removed something. An amount of 0 gives no note.
void Experience::SetStatusAndNotify(const ObjInfo& entry) {
  const int removed = AddStatus(entry.a_objInfoID, static_cast<int>(entry.a_amount));
  std::string key;
  if (entry.a_amount > 0) {
    key = "gainedStatus";
  } else if (entry.a_amount < 0 && removed > 0) {
    key = "reducedStatus";
  }
  if (key.empty()) return;
  const std::string text = Text(key, "PERSON", OwnerName(), "STATUS", StatusRecord(entry.a_objInfoID, true).GetName());
  if (!text.empty()) PushNote(2, text, "sfxNotifyNote1");
}

// ---- Derived tables ----

void Experience::UpdateDecayMultipliers() {
  // A need's multiplier is the product over statuses of probability^level. For example, 0.9 at
  // level 2 and 0.5 at level 1 give 0.81 × 0.5 = 0.405.
  m_needDecayMultipliers.clear();
  for (const auto& [statusID, levels] : m_statuses) {
    const auto level = static_cast<float>(levels.size());
    for (const ObjInfo& entry : ReadObjInfoList(StatusRecord(statusID, false), "effects", "decayXer")) {
      auto [it, added] = m_needDecayMultipliers.try_emplace(entry.a_objInfoID, 1.0f);
      it->second *= std::pow(entry.a_probability, level);
    }
  }
}

void Experience::UpdatePreferenceEffects() {
  // Each status adds amount × level × probability for each preference it names. For example,
  // amount 2 at level 3 with probability 0.5 gives 3.
  m_statusPrefEffects.clear();
  for (const auto& [statusID, levels] : m_statuses) {
    const auto level = static_cast<float>(levels.size());
    for (const ObjInfo& entry : ReadObjInfoList(StatusRecord(statusID, false), "effects", "pref")) {
      m_statusPrefEffects[entry.a_objInfoID][statusID] +=
          static_cast<float>(entry.a_amount) * level * entry.a_probability;
    }
  }
}

void Experience::ApplyForcedActivity() {
  // The last status in iteration order with a nonzero forceActivity wins. With none, the forced
  // activity is set back to 0.
  int forced = 0;
  for (const auto& [statusID, levels] : m_statuses) {
    const int activity = StatusRecord(statusID, false).GetObjInfo("effects", "forceActivity").a_objInfoID;
    if (activity != 0) forced = activity;
  }
  if (const auto owner = Owner()) owner->m_actionM.m_forcedActivity = forced;
}

float Experience::GetDecayMultiplier(int needID) const {
  // A need no status touches decays at its usual rate.
  const auto it = m_needDecayMultipliers.find(needID);
  return it == m_needDecayMultipliers.end() ? 1.0f : it->second;
}

// Returns empty without sheets or without any preference effects. Otherwise the base effect list
// of each preference is read from its tag record, and values are summed into result[need][status].
std::map<int, std::map<int, float>> Experience::GetStatusEffects(const std::vector<ObjInfo>& preferences) const {
  std::map<int, std::map<int, float>> result;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || m_statusPrefEffects.empty()) return result;
  AddStatusEffects(
      preferences,
      [sheets](const ObjInfo& preference) {
        return ReadObjInfoList(sheets->GetTagInfo(true, preference), "effects", "base");
      },
      [&result](int needID, int statusID, float value) { result[needID][statusID] += value; });
  return result;
}

// ---- Potentials ----

void Experience::AddPotentialStatus(int statusID, int cause, float amount) {
  // An amount of 0 changes nothing and marks no view.
  if (amount == 0.0f) return;
  // Scaled by the potentialStatusXer constant, or by 1 without sheets.
  const float xer =
      m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetGameplayConstant("character", "potentialStatusXer") : 1.0f;
  float& potential = m_potentialStatuses[statusID];
  float change = amount * xer;
  // The potential never goes below zero. A potential of 0.2 with a change of −0.5 gets −0.2
  // instead. The totals record the clamped change, so they match the potential.
  if (potential + change < 0.0f) change = -potential;
  potential += change;
  m_pointTotals[statusID] += change;
  m_pointTotalsByCause[statusID][cause] += change;
  m_infoGen.View().MarkDirty(ViewKind::PersonStatuses, OwnerID());
}

// Up to kMaxEmergencesPerMonth levels can emerge in one call. Each try succeeds when the potential
// beats a draw. Each success adds a level and takes 75% of the potential away, e.g. 0.8 drops to
// 0.2 with a scale of 1. The caller reads counter for the number gained.
void Experience::EmergeStatus(int statusID, int& counter, float potential) {
  const XMLInfo status = StatusRecord(statusID, true);
  const int months = m_infoGen.a_xmlSheets ? FactsOf(*m_infoGen.a_xmlSheets, status).length : status.GetStatInt("length");
  int emerged = 0;
  while (potential > kMinEmergePotential && emerged < kMaxEmergencesPerMonth) {
    // Written as a negation so a NaN potential also stops the loop.
    if (!(potential > DrawFraction())) return;
    ++counter;
    ++emerged;
    AddStatus(statusID, months);
    AddPotentialStatus(statusID, kCauseStatusEmerged, -0.75f * potential);
    const float next = m_potentialStatuses[statusID];
    // A potential that no longer falls (its changes scaled away) would give
    // a level with every try.
    if (!(next < potential)) return;
    potential = next;
  }
}

// Ids are copied first so the loop does not walk the map it writes to. A bad status gets
// (badModifier − 1) × amount extra under the difficulty cause. For example, a modifier of 1.5 adds
// half again.
void Experience::DecayPotentialStatuses() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Used when there are no sheets, so every interval reads 0 and nothing decays.
  StatusFacts none;  // without records every figure reads 0
  const float badModifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_badStatusModifier : 1.0f;
  const std::string stage = StageName();
  std::vector<int> ids;
  ids.reserve(m_potentialStatuses.size());
  for (const auto& [id, potential] : m_potentialStatuses) ids.push_back(id);
  for (int id : ids) {
    const XMLInfo status = StatusRecord(id, true);
    StatusFacts& facts = sheets ? FactsOf(*sheets, status) : none;
    const float interval = facts.decayInterval;
    const float draw = DrawFraction();
    // The draw is taken even for statuses without an interval.
    if (interval <= 0.0f || !(1.0f / interval > draw)) continue;
    // The stage's decay percentage is read per hundred and scaled by the interval. For example, −2
    // with interval 3 gives −0.06.
    const float amount = StagePercentageOf(facts.decayByStage, status, "decay", stage) / 100.0f * interval;
    if (facts.consequence < 0.0f) AddPotentialStatus(id, kCauseDifficulty, (badModifier - 1.0f) * amount);
    AddPotentialStatus(id, kCauseMonthlyPotential, amount);
  }
}

// Walks every status record in the sheets, not only those already holding a potential. It uses the
// same roll as decay. Nothing happens without sheets or a random generator.
void Experience::EmergePotentialStatuses() {
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_randGen) return;
  RandUnit& people = m_infoGen.a_randGen->GetStream(kRandPeople);
  const std::string stage = StageName();
  for (const auto& [id, status] : m_infoGen.a_xmlSheets->GetKindIndex(kKindStatus)) {
    StatusFacts& facts = FactsOf(*m_infoGen.a_xmlSheets, status);
    const float interval = facts.emergeInterval;
    const float draw = DrawFraction();
    if (interval <= 0.0f || !(1.0f / interval > draw)) continue;
    const float amount = StagePercentageOf(facts.emergeByStage, status, "emerge", stage) / 100.0f * interval;
    // The noise has a standard deviation of a sixth of the amount's size, e.g. 0.06 gives 0.01. A
    // small amount can therefore turn negative, and AddPotentialStatus clamps the result at zero.
    const auto noise = static_cast<float>(people.RandNormal(0.0, std::fabs(static_cast<double>(amount)) / 6.0));
    AddPotentialStatus(id, kCauseMonthlyPotential, amount + noise);
  }
}

// ---- The month ----

void Experience::MonthlyStatusUpdate() {
  const auto owner = Owner();
  if (!owner) return;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;

  // The death roll and the money of each status.
  for (const auto& [statusID, levels] : m_statuses) {
    // Without the city catalogue the risk is 0. Each status that wins its roll sets m_isDead to
    // its own id, so a later status in the loop can overwrite an earlier one.
    const float risk = m_infoGen.a_cityCatalogue ? m_infoGen.a_cityCatalogue->GetDeathRisk(statusID, levels) : 0.0f;
    if (risk > DrawFraction()) owner->m_isDead = statusID;
    const XMLInfo status = StatusRecord(statusID, true);
    const long long money =
        m_infoGen.a_economyM ? m_infoGen.a_economyM->GetSkilledMoneyAmount(status, OwnerID(), "effects", "money") : 0;
    if (money == 0 || !m_infoGen.a_pfm) continue;
    // Money is paid per level, e.g. 3 levels at 200 gives 600. Without the action factory it is
    // untaxed.
    const long long amount = static_cast<long long>(levels.size()) * money;
    const PeopleM* people = m_infoGen.a_peopleM;
    const bool taxable = people && people->m_actionFact && people->m_actionFact->IsMoneyTaxable(status, amount);
    m_infoGen.a_pfm->AddTransaction(amount, status.GetInt("effects", "finType"), taxable, 0, 0);
  }

  // A month off every level.
  bool dropped = false;
  // Every level loses a month, and levels reaching zero are dropped. An emptied status is erased,
  // and the derived tables are rebuilt only if something was dropped.
  for (auto it = m_statuses.begin(); it != m_statuses.end();) {
    std::list<int>& levels = it->second;
    for (int& months : levels) --months;
    const std::size_t before = levels.size();
    levels.remove_if([](int months) { return months <= 0; });
    dropped = dropped || levels.size() != before;
    it = levels.empty() ? m_statuses.erase(it) : std::next(it);
  }
  if (dropped) {
    UpdateDecayMultipliers();
    UpdatePreferenceEffects();
  }

  // Potentials becoming statuses.
  const std::map<int, float> potentials = m_potentialStatuses;
  for (const auto& [statusID, potential] : potentials) {
    int count = 0;
    EmergeStatus(statusID, count, potential);
    if (count == 0 || !sheets) continue;
    const XMLInfo status = StatusRecord(statusID, true);
    std::string label = status.GetName();
    // Several levels in one month show as, e.g., "Name x3".
    if (count > 1) label += " x" + IntToString(count);
    const std::string text = Text("gainedStatus", "PERSON", OwnerName(), "STATUS", label);
    PushNote(2, text, "");
    IssueStack notice;
    notice.a_issueType = kIssueStatusEmerged;
    notice.a_issueDescription = text;
    notice.a_issueImage = status.GetText("image", "icon");
    notice.a_issueObjInfoID = statusID;
    notice.a_issuePropertyID = OwnerID();
    // The new value is read after emergence; a status missing from the map shows 0%.
    const auto after = m_potentialStatuses.find(statusID);
    notice.a_issueTooltip =
        Text("oldPotentialStatus") + ": " + FloatToString(YearlyChancePercent(potential), 2) + "%\n" +
        Text("newPotentialStatus") + ": " +
        FloatToString(YearlyChancePercent(after == m_potentialStatuses.end() ? 0.0f : after->second), 2) + "%";
    if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->AddIssue(notice, true);
  }
}

// The per-status risks are summed, not combined as probabilities, e.g. 0.02 and 0.03 show as
// 5.00%. The tooltip lists each contributing status with its risk.
void Experience::CheckDeathChance() {
  if (!m_infoGen.a_cityCatalogue || !m_infoGen.a_xmlSheets) return;
  float total = 0.0f;
  std::vector<ObjInfo> causes;
  for (const auto& [statusID, levels] : m_statuses) {
    const float risk = m_infoGen.a_cityCatalogue->GetDeathRisk(statusID, levels);
    total += risk;
    if (risk > 0.0f) {
      ObjInfo cause(statusID);
      cause.a_probability = risk;
      causes.push_back(cause);
    }
  }
  // The negation also skips a NaN total.
  if (!(total > 0.0f) || !m_infoGen.a_peopleM) return;
  XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  IssueStack notice;
  notice.a_issueType = kIssuePersonNotice;
  notice.a_issueDescription = Text("personChanceToDie", "PERSONNAME", OwnerName(), "PERCENT",
                                   FloatToString(static_cast<double>(total) * 100.0, 2));
  notice.a_issueImage = "UIIconWarning";
  notice.a_issueSuperImportant = true;
  notice.a_issueTooltip =
      sheets.ObjInfoNamesText(causes, false, 0, 0, 1, 0, sheets.Translate("deathChanceCauses"), " ", "", 100.0f);
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

// The experience book, hours, the two point pools, preferences and the
// statuses' hourly effects; and the helpers the other parts of the class share.
#include "people/Experience.h"

#include <algorithm>
#include <cmath>

#include "core/CheckedMath.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

constexpr float kNewNeedValue = 750.0f;
constexpr float kNewNeedSecond = 1000.0f;
constexpr int kPreferenceNeedLevel = 2;

}  // namespace

// ---- Life cycle ----

void Experience::Init(SimContext infoGen, const std::shared_ptr<Person>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

void Experience::Setup() {
  // Rebuilds the two tables that are derived from m_statuses. They are not saved, so they must be
  // built again whenever the statuses have been set.
  m_experienceBook.SetRemainderHandling(true);
  UpdateDecayMultipliers();
  UpdatePreferenceEffects();
}

void Experience::Reset() {
  // Without a live owner nothing is taken over, and the previous statuses stay.
  const auto owner = Owner();
  if (!owner) return;
  const CharStack& character = owner->m_charStack;
  // The months between the character's transfer and now. Each level of a transferred status loses
  // this many months before it is adopted.
  const int monthsAway = CurrentMonthIndex() - character.a_transferTotalMonth;
  for (const auto& [type, amount] : character.m_startingExperience) {
    // Amounts of 0 or less are skipped, so starting experience can only add.
    if (amount > 0) AddXP(type, static_cast<float>(amount));
  }
  for (const auto& [id, hours] : character.a_startingQualifiedJobsAndActivities) {
    int& spent = m_hoursSpentByActivity[id];
    // Adds with saturation first, then holds the sum inside kHourCountRange, so large starting
    // hours cannot overflow the stored count.
    spent = kHourCountRange.Held(SaturatingIntAdd(spent, hours));
  }
  // Works on a copy, so the character's transfer record keeps its original months.
  std::map<int, std::list<int>> statuses = character.a_transferStatuses;
  if (monthsAway > 0) {
    for (auto it = statuses.begin(); it != statuses.end();) {
      std::list<int>& levels = it->second;
      for (int& months : levels) months -= monthsAway;
      // Example with monthsAway 3: levels {5, 2, 3} become {2, -1, 0}, and the last two are
      // dropped, leaving {2}. A status left with no levels is erased. erase returns the next
      // iterator, so the loop stays valid.
      levels.remove_if([](int months) { return months <= 0; });
      it = levels.empty() ? statuses.erase(it) : std::next(it);
    }
  }
  // Replaces the whole status map rather than merging into it.
  m_statuses = statuses;
}

void Experience::Update() {
  const auto owner = Owner();
  if (!owner || !m_infoGen.a_xmlSheets || m_statuses.empty()) return;
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  // A copy: the effects of one status never change the set of statuses, but
  // they run arbitrary need code.
  const std::map<int, std::list<int>> statuses = m_statuses;
  for (const auto& [statusID, levels] : statuses) {
    const auto level = static_cast<long long>(levels.size());
    const XMLInfo status = StatusRecord(statusID, true);
    for (const ObjInfo& entry : ReadObjInfoList(status, "effects", "base")) {
      // An entry applies only when its probability exceeds the draw. Without random streams the
      // draw is 1, so only entries with a probability above 1 apply.
      if (!(entry.a_probability > DrawFraction())) continue;
      // The need change scales with the level. For example, 3 levels and an amount of -2 give -6,
      // booked with the status as its cause.
      owner->m_needs.ChangeNeed(entry.a_objInfoID, statusID, static_cast<float>(level * entry.a_amount), true);
    }
    for (const ObjInfo& entry : sheets.GetObjInfoListWithGroups(status, 0, "effects", "potential")) {
      // Example: amount 50, probability 0.5 and 2 levels give 50 × 0.01 × 0.5 × 2 = 0.5 before
      // AddPotentialStatus applies its own scaling.
      AddPotentialStatus(entry.a_objInfoID, statusID,
                         static_cast<float>(entry.a_amount) * 0.01f * entry.a_probability * static_cast<float>(level));
    }
  }
}

// ---- Experience, points, preferences ----

void Experience::AddXP(int typeID, float amount) { m_experienceBook.AddIncome(typeID, CurrentMonthIndex(), amount); }

void Experience::ChangeHealth(float amount, int cause, bool applyModifier) {
  if (amount == 0.0f) return;
  // The adjustment goes into the pool and the totals under the difficulty cause, apart from the
  // raw amount booked under the caller's cause just below.
  if (applyModifier) ApplyPointsModifier(kNeedHealth, m_healthPoints, amount);
  m_healthPoints += amount;
  m_pointTotals[kNeedHealth] += amount;
  m_pointTotalsByCause[kNeedHealth][cause] += amount;
}

void Experience::ChangeHappiness(float amount, int cause, bool applyModifier) {
  if (amount == 0.0f) return;
  if (applyModifier) ApplyPointsModifier(kNeedHappiness, m_happinessPoints, amount);
  m_happinessPoints += amount;
  m_pointTotals[kNeedHappiness] += amount;
  m_pointTotalsByCause[kNeedHappiness][cause] += amount;
}

void Experience::ApplyPointsModifier(int statID, float& pool, float amount) {
  // With no game data the modifier is 1, so the factor is 0 and nothing is adjusted.
  const float modifier = m_infoGen.a_gameData ? m_infoGen.a_gameData->a_customData.a_pointsChangeModifier : 1.0f;
  const float factor = 1.0f - modifier;
  if (factor == 0.0f) return;
  float adjustment = factor * amount;
  // The sign flip means the net effect is a gain times m, or a loss times (2 - m). Example with m
  // = 0.8: a gain of 10 gets -2 (net 8), and a loss of -10 gets -2 (net -12).
  if (amount >= 0.0f) adjustment = -adjustment;
  pool += adjustment;
  m_pointTotals[statID] += adjustment;
  m_pointTotalsByCause[statID][kCauseDifficulty] += adjustment;
}

void Experience::SetPreference(int preferenceID, int level) {
  const auto owner = Owner();
  if (!owner) return;
  // The decision below tests level as passed in, not the clamped value.
  owner->m_charStack.m_preferences[preferenceID] = level;
  owner->m_charStack.ClampPreference(preferenceID);
  VGONeeds& needs = owner->m_needs;
  if (!needs.m_hasNeeds) return;
  if (level >= kPreferenceNeedLevel) {
    // An existing need keeps its current values; only a missing one is created, starting at 750
    // and 1000.
    if (needs.m_needs.count(preferenceID) == 0) {
      needs.m_needs[preferenceID] = kNewNeedValue;
      needs.m_needsSecond[preferenceID] = kNewNeedSecond;
    }
    return;
  }
  // Only a need that a strong preference made goes: the data's own needs
  // (those that wear off) are preferences too and must stay.
  const PeopleM* people = m_infoGen.a_peopleM;
  // Needs that have a decay rate in PeopleM belong to the data and are kept.
  if (people && people->m_needDecayRates.count(preferenceID) > 0) return;
  needs.m_needs.erase(preferenceID);
  needs.m_needsSecond.erase(preferenceID);
}

// ---- Shared helpers ----

int Experience::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

std::string Experience::OwnerName() const {
  const auto owner = Owner();
  return owner ? owner->m_charStack.GetFullName() : "";
}

int Experience::OwnerID() const {
  const auto owner = Owner();
  return owner ? owner->m_objectID : 0;
}

int Experience::DrawInt() const {
  // Without streams it returns kRandRange itself.
  return m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandInt() : kRandRange;
}

float Experience::DrawFraction() const {
  return m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat() : 1.0f;
}

std::string Experience::Text(const std::string& key, const std::string& p1, const std::string& v1,
                             const std::string& p2, const std::string& v2, const std::string& p3,
                             const std::string& v3) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate(key, p1, v1, p2, v2, p3, v3) : "";
}

void Experience::PushNote(int priority, const std::string& text, const std::string& sound) const {
  // The note is dropped without a notes manager.
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushNote(priority, text, sound, "");
}

void Experience::FileNotice(int type, const std::string& text, const std::string& image,
                            const std::string& tooltip) const {
  if (!m_infoGen.a_peopleM) return;
  IssueStack notice;
  notice.a_issueType = type;
  notice.a_issueDescription = text;
  notice.a_issueImage = image;
  notice.a_issueTooltip = tooltip;
  // Without PeopleM the notice is dropped before it is built.
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

XMLInfo Experience::StatusRecord(int statusID, bool warn) const {
  // Without sheets it returns a default XMLInfo, so reads from that record see no data.
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetStatusInfo(warn, ObjInfo(statusID)) : XMLInfo{};
}

std::string Experience::StageName() const {
  const auto owner = Owner();
  return owner && m_infoGen.a_xmlSheets ? owner->m_charStack.GetLifeStageName(*m_infoGen.a_xmlSheets) : "";
}


bool Experience::GodMode() const { return m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_godMode; }

// Birthdays: puberty's preference change with its reversal, the statuses a
// pool below zero forces, the status and preference choices, and counting
// the choices taken.
#include <algorithm>
#include <cstdlib>

#include "core/DebugLog.h"
#include "core/SmallFunctions.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/Experience.h"
#include "people/Person.h"
#include "world/MoodM.h"

namespace {

// Attempts at a puberty change that avoids the excluded preferences.
constexpr int kPubertyTries = 20;
// Counts draws, not statuses gained: repeated or rejected draws also use up attempts.
constexpr int kMaxForcedStatuses = 10;
constexpr int kStatusChoiceTries = 5;
constexpr int kPreferenceChoiceTries = 3;
constexpr int kPreferencePickTries = 50;
constexpr int kWeightyPreference = 2;
constexpr float kBirthdayMood = 15.0f;

// Zero counts as positive, so a reversal of a 0 direction comes out positive.
int Sign(int value) { return value < 0 ? -1 : 1; }

// Directions and unique ids are ignored, so two offers on the same preference pair with different
// steps count as the same choice.
bool SameChoice(const BirthdayStack& a, const BirthdayStack& b) {
  return a.a_changeType == b.a_changeType && a.a_changePrefObjInfoID == b.a_changePrefObjInfoID &&
         a.a_changePrefObjInfoIDSecond == b.a_changePrefObjInfoIDSecond;
}

}  // namespace

void Experience::UpdatePuberty() {
  const auto owner = Owner();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!owner || !sheets) return;
  const int age = owner->m_charStack.a_ageMonths;
  // Runs only on whole years from 60 months. For example, age 72 gives years 6, while age 73
  // returns here.
  if (age < kBirthdayMinMonths || age % 12 != 0) return;
  // Both lists are rebuilt on each birthday, so choices not taken are lost.
  m_birthdayChoices.clear();
  m_pubertyChanges.clear();

  // Puberty changes a preference by itself and offers to change it back.
  const int years = age / 12;
  const int start = sheets->GetGameplayConstantInt("character", "pubertyStartAge");
  const int end = sheets->GetGameplayConstantInt("character", "pubertyEndAge");
  // Both bounds are inclusive.
  if (years >= start && years <= end) {
    const std::vector<ObjInfo> excluded = sheets->GetGameplayConstantList("character", "pubertyExclusion");
    auto isExcluded = [&excluded](int id) {
      return std::any_of(excluded.begin(), excluded.end(),
                         [id](const ObjInfo& entry) { return entry.a_objInfoID == id; });
    };
    for (int attempt = 0; attempt < kPubertyTries; ++attempt) {
      BirthdayStack change = MakePreferenceBirthdayChoice();
      // A choice without a first id of at least 1 is skipped, as is one where either preference is
      // excluded.
      if (change.a_changePrefObjInfoID < 1 || isExcluded(change.a_changePrefObjInfoID) ||
          isExcluded(change.a_changePrefObjInfoIDSecond)) {
        continue;
      }
      change.m_isPubertyChange = true;
      owner->ChangePreference(change);
      m_pubertyChanges.push_back(change);
      BirthdayStack reversal = change;
      reversal.a_changePrefObjInfoID = change.a_changePrefObjInfoIDSecond;
      reversal.a_changePrefObjInfoIDSecond = change.a_changePrefObjInfoID;
      // The reversal swaps the ids, and each position keeps its sign but takes the other's size.
      // Change A +1, B -2 gives the reversal B +2, A -1, which undoes it exactly.
      reversal.a_changePrefDirection =
          Sign(change.a_changePrefDirection) * std::abs(change.a_changePrefDirectionSecond);
      reversal.a_changePrefDirectionSecond =
          Sign(change.a_changePrefDirectionSecond) * std::abs(change.a_changePrefDirection);
      m_birthdayChoices.push_back(reversal);
      break;
    }
  }

  // A pool below zero forces bad statuses upon the person.
  const std::map<int, float> forced = GetForcedBirthdayStatuses(
      static_cast<int>(m_healthPoints), static_cast<int>(m_happinessPoints), m_potentialStatuses);
  if (forced.empty()) {
    // The success mood is granted only when no status was forced.
    if (m_infoGen.a_moodM) m_infoGen.a_moodM->AddMood(kMoodSuccessful, kBirthdayMood);
  }
  for (const auto& [statusID, weight] : forced) {
    BirthdayStack choice;
    choice.a_changeForced = true;
    choice.a_changeType = kBirthdayStatus;
    // Without PFM the unique id is 0.
    choice.a_uniqueID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
    choice.a_changePrefObjInfoID = statusID;
    m_birthdayChoices.push_back(choice);
  }

  auto offer = [this](const BirthdayStack& choice) {
    if (choice.a_changeType == kBirthdayNothing) return;
    const bool offered = std::any_of(m_birthdayChoices.begin(), m_birthdayChoices.end(),
                                     [&choice](const BirthdayStack& other) { return SameChoice(choice, other); });
    // Dropping duplicates means fewer than 5 + 3 choices may be added.
    if (!offered) m_birthdayChoices.push_back(choice);
  };
  for (int n = 0; n < kStatusChoiceTries; ++n) offer(MakeStatusBirthdayChoice(1, 5));
  for (int n = 0; n < kPreferenceChoiceTries; ++n) offer(MakePreferenceBirthdayChoice());
}

std::map<int, float> Experience::GetForcedBirthdayStatuses(int health, int happiness, std::map<int, float> potentials) {
  std::map<int, float> result;
  if (!m_infoGen.a_xmlSheets) return result;
  struct Costs {
    int health;
    int happiness;
  };
  std::map<int, Costs> candidates;
  // Candidates have a consequence below 0 and a negative cost that still leaves that pool below 0.
  // Health -10 with healthCost -4 gives -6, a candidate; healthCost -12 gives +2, not one.
  for (const auto& [id, status] : m_infoGen.a_xmlSheets->GetKindIndex(kKindStatus)) {
    if (!(status.GetStat("consequence") < 0.0f)) continue;
    const Costs costs{status.GetStatInt("healthCost"), status.GetStatInt("happyCost")};
    if ((costs.health < 0 && health - costs.health < 0) || (costs.happiness < 0 && happiness - costs.happiness < 0)) {
      candidates[id] = costs;
    }
  }
  if (candidates.empty()) return result;
  // Stops after 10 attempts or once both pools reach 0 or above.
  for (int attempt = 0; attempt < kMaxForcedStatuses && (health < 0 || happiness < 0); ++attempt) {
    const unsigned draw = static_cast<unsigned>(DrawInt());
    auto it = candidates.begin();
    std::advance(it, draw % candidates.size());
    const int statusID = it->first;
    const Costs costs = it->second;
    const int nextHealth = health - costs.health;
    const int nextHappiness = happiness - costs.happiness;
    // A repeat draw uses up an attempt without changing anything.
    if (result.count(statusID) > 0) continue;
    // Checked again against the pools as they now stand, since each accepted status raises them
    // toward 0.
    if ((costs.health < 0 && nextHealth < 0) || (costs.happiness < 0 && nextHappiness < 0)) {
      // potentials is a copy, so a status with no potential gets weight 0 without changing the
      // member.
      result[statusID] = 2.0f * potentials[statusID];
      health = nextHealth;
      happiness = nextHappiness;
    }
  }
  return result;
}

BirthdayStack Experience::MakeStatusBirthdayChoice(int lowestConsequence, int highestConsequence) {
  BirthdayStack choice;
  // The unique id is taken even when no candidate turns up.
  choice.a_uniqueID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  std::vector<int> candidates;
  for (const auto& [statusID, potential] : m_potentialStatuses) {
    const XMLInfo status = StatusRecord(statusID, false);
    if (status.GetStatInt("disableBirthday") == 1) continue;
    const auto consequence = status.GetStatInt("consequence");
    // Both consequence bounds are inclusive. Only statuses that already have a potential can be
    // offered.
    if (consequence >= lowestConsequence && consequence <= highestConsequence) candidates.push_back(statusID);
  }
  // With no candidates, the choice returns with only its unique id set.
  if (candidates.empty()) return choice;
  const unsigned draw = static_cast<unsigned>(DrawInt());
  choice.a_changeType = kBirthdayStatus;
  choice.a_changePrefObjInfoID = candidates[draw % candidates.size()];
  return choice;
}

BirthdayStack Experience::MakePreferenceBirthdayChoice() {
  BirthdayStack choice;
  choice.a_changeType = kBirthdayPreference;
  choice.a_uniqueID = m_infoGen.a_pfm ? m_infoGen.a_pfm->GetNextValidFinID() : 0;
  const auto owner = Owner();
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!owner || !sheets) {
    choice.a_changeType = kBirthdayNothing;
    return choice;
  }
  const CharStack& character = owner->m_charStack;
  const std::map<int, int> preferences = character.GetPreferences();
  auto pick = [&]() -> std::pair<int, int> {
    if (preferences.empty()) return {0, 0};
    auto it = preferences.begin();
    std::advance(it, static_cast<unsigned>(DrawInt()) % preferences.size());
    return *it;
  };

  // The first preference moves one step up or down, skipping 0, within -3..3.
  int firstID = 0;
  int firstDirection = 0;
  for (int attempt = 0; attempt < kPreferencePickTries; ++attempt) {
    const auto [id, level] = pick();
    // Without streams the draw is 1, so the first preference always moves down.
    const bool up = 0.5f > DrawFraction();
    if (up) {
      // Level 0 is skipped: -1 up becomes 1, and 1 down becomes -1.
      const int next = level == -1 ? 1 : level + 1;
      if (next > kPreferenceMax) continue;
      firstDirection = 1;
    } else {
      const int next = level == 1 ? -1 : level - 1;
      if (next < kPreferenceMin) continue;
      firstDirection = -1;
    }
    firstID = id;
    break;
  }
  // Read even when no first preference was found, in which case the id is 0.
  const int firstWeight = sheets->GetTagInfo(false, ObjInfo(firstID)).GetStatInt("preference");

  // The second moves the other way: two steps against a weighty first one
  // unless it is weighty itself, and never a weighty one against a light one.
  int secondID = 0;
  int secondDirection = 0;
  for (int attempt = 0; attempt < kPreferencePickTries; ++attempt) {
    const auto [id, level] = pick();
    // A failed first pick leaves the direction at 0, so every attempt here is skipped and the
    // result is nothing.
    if (id == firstID || firstDirection == 0) continue;
    const int weight = sheets->GetTagInfo(false, ObjInfo(id)).GetStatInt("preference");
    int steps = 1;
    if (firstWeight == kWeightyPreference) {
      // A weighty first preference is balanced by two steps of a light one, or one step of a
      // weighty one.
      steps = weight == kWeightyPreference ? 1 : 2;
    } else if (weight == kWeightyPreference) {
      continue;
    }
    const int direction = firstDirection > 0 ? -steps : steps;
    const int after = character.GetPreferenceAfterChange(id, direction, level);
    // The level after the change, computed by the character, must stay within the preference
    // bounds.
    if (after < kPreferenceMin || after > kPreferenceMax) continue;
    secondID = id;
    secondDirection = direction;
    break;
  }

  // Both preferences must have been found; otherwise the choice becomes nothing.
  if (firstID > 0 && secondID > 0) {
    choice.a_changePrefObjInfoID = firstID;
    choice.a_changePrefDirection = firstDirection;
    choice.a_changePrefObjInfoIDSecond = secondID;
    choice.a_changePrefDirectionSecond = secondDirection;
  } else {
    choice.a_changeType = kBirthdayNothing;
  }
  return choice;
}

void Experience::ApplyBirthdayChoices(const std::vector<int>& chosen, const std::map<int, BirthdayStack>& offered) {
  for (int id : chosen) {
    BirthdayStack choice;
    const auto it = offered.find(id);
    if (it == offered.end()) {
      // An unknown id is logged, and a default-constructed choice is counted in its place.
      DebugLog("WARNING: Selected birthday does not exist");
    } else {
      choice = it->second;
    }
    // Preference choices marked as puberty changes are not counted. Nothing here applies the
    // choice.
    if (choice.a_changeType == kBirthdayPreference && !choice.m_isPubertyChange) ++m_lifetimePrefChanges;
    if (choice.a_changeType == kBirthdayStatus) ++m_lifetimeStatusChanges;
  }
}

// Relations between people: kinds, compatibility, conversations, the monthly
// person events, and replacing or forgetting a person.
#include "people/RelationM.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actions/PassionM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/RecordHelpers.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/Counter.h"

namespace {

// Compatibility points are scaled into a relation change: 6 points give 0.09.
constexpr float kConversationScale = 0.015f;
// This is the least relation value at which one person likes another (used by LikesPerson).
constexpr float kLikeThreshold = 0.5f;
// A floorspace shortfall of 10 gives a base change of -0.05.
constexpr float kOvercrowdingScale = 0.005f;
// A kept character's monthly death chance is (age in months - senior start) × 0.001 / 12. At 120
// months past the senior start that is 0.01.
constexpr float kKeptDeathChancePerYear = 0.001f;
// A kept character transferred less than 12 months ago cannot die this way.
constexpr int kMonthsBeforeKeptDeath = 12;

}  // namespace

// The absolute sum rewards agreement in either direction: (3,3) and (-3,-3) both give 6. The sum
// is tested before the difference, so (3,1) gives 2. Otherwise the difference decides: (3,-3)
// gives -6, (2,1) gives 1.
int GetPreferenceLevelCompatibility(int first, int second, int preferenceID) {
  if (first < kPreferenceMin || first > kPreferenceMax || second < kPreferenceMin || second > kPreferenceMax) {
    DebugLogInt("WARNING: pref diff not covered", preferenceID);
    return 0;
  }
  const int sum = std::abs(first + second);
  const int difference = std::abs(first - second);
  if (sum == 6) return 6;
  if (sum == 5) return 4;
  if (sum == 4) return 2;
  switch (difference) {
    case 6:
      return -6;
    case 5:
      return -4;
    case 4:
      return -3;
    case 3:
      return -2;
    case 2:
      return -1;
    default:
      // Levels that are equal or one apart, such as (0,0), give 1.
      return 1;  // 0 or 1
  }
}

// ---- Set-up ----

void RelationM::ClampRelationWeights() {
  // Values at or below 1 are left as they are.
  for (auto& [id, weights] : m_relationWeights) weights.a_minCompatibility = std::min(weights.a_minCompatibility, 1.0f);
}

void RelationM::RemoveObsoletePreference() {
  // Erasing a preference that is absent does nothing.
  for (auto& [id, character] : m_charStacks) character.m_preferences.erase(kObsoletePreference);
}

std::vector<int> RelationM::GetCharStackIDs() const {
  std::vector<int> ids;
  ids.reserve(m_charStacks.size());
  // The ids come out in ascending order, because the map is ordered.
  for (const auto& [id, character] : m_charStacks) ids.push_back(id);
  return ids;
}

void RelationM::InitPersonRelations() {
  const PeopleM* people = m_infoGen.a_peopleM;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return;
  const int household = CheckedToInt(sheets->GetGameplayConstant("gameplay", "relationsHouseholdDefault"),
                                     "gameplay/relationsHouseholdDefault");
  const int stranger = CheckedToInt(sheets->GetGameplayConstant("gameplay", "relationsStrangerDefault"),
                                    "gameplay/relationsStrangerDefault");
  const std::vector<int> members = people->GetPersonIDs();
  for (int id : members) {
    const auto person = people->GetPerson(id, true);
    if (!person) continue;
    std::map<int, int>& kinds = person->m_charStack.m_acquaintances;
    // try_emplace sets the kind only when it is absent. An existing 0 is then overwritten, while
    // any other existing kind stays.
    auto setDefault = [&kinds](int other, int kind) {
      auto [it, added] = kinds.try_emplace(other, kind);
      if (it->second == 0) it->second = kind;
    };
    for (int other : members) {
      // Other members get the household default. Kept characters get the stranger default below.
      if (other != id) setDefault(other, household);
    }
    for (const auto& [other, character] : m_charStacks) setDefault(other, stranger);
  }
}

// ---- Relations ----

CharStack* RelationM::FindCharStack(int charID) {
  // A household member is found first. Only when none is found is the kept record looked up.
  if (m_infoGen.a_peopleM) {
    if (const auto person = m_infoGen.a_peopleM->GetPerson(charID, false)) return &person->m_charStack;
  }
  const auto kept = m_charStacks.find(charID);
  return kept == m_charStacks.end() ? nullptr : &kept->second;
}

void RelationM::RefreshRelationsPanel(int personID) { m_infoGen.View().MarkDirty(ViewKind::Relations, personID); }

// A self-change is logged and ignored. A must be a living member. B's side is updated from B's
// kept record first, else from a living member. If B is neither, only A's side changes. Both
// relations panels are refreshed.
void RelationM::ChangeRelation(int personA, int personB, const RelationChange& change) {
  if (personA == personB) {
    DebugLogInt("WARNING: Person changing relations with themselves", personA);
    DebugLogInt("Cause", change.a_changeCause);
    return;
  }
  PeopleM* people = m_infoGen.a_peopleM;
  const auto a = people ? people->GetPerson(personA, true) : nullptr;
  if (!a) return;
  a->m_charStack.AddRelationChange(personB, change.a_changeCause, change.a_changePrefObjInfoID, change.a_changeAmt);
  const auto kept = m_charStacks.find(personB);
  if (kept != m_charStacks.end()) {
    kept->second.AddRelationChange(personA, change.a_changeCause, change.a_changePrefObjInfoID, change.a_changeAmt);
  } else if (people->IsPersonAlive(personB)) {
    people->GetPerson(personB, false)
        ->m_charStack.AddRelationChange(personA, change.a_changeCause, change.a_changePrefObjInfoID,
                                        change.a_changeAmt);
  }
  RefreshRelationsPanel(personA);
  RefreshRelationsPanel(personB);
}

std::map<int, int> RelationM::GetPreferenceCompatibility(const std::map<int, int>& first,
                                                         const std::map<int, int>& second) const {
  std::map<int, int> points;
  for (const auto& [id, level] : first) {
    const auto other = second.find(id);
    // Only the first person's preferences are scored, and a level missing from the second counts
    // as 0. A first level of 3 against a missing one gives sum 3 and difference 3, so -2.
    points[id] = GetPreferenceLevelCompatibility(level, other == second.end() ? 0 : other->second, id);
  }
  return points;
}

std::vector<ObjInfo> RelationM::PreferencesToObjInfos(float badWeight, const std::map<int, int>& points) const {
  std::vector<ObjInfo> topics;
  topics.reserve(points.size());
  for (const auto& [id, score] : points) {
    ObjInfo topic(id);
    topic.a_amount = 1;
    topic.a_cond = 1.0;
    // A score of 0 counts as agreement and gets weight 1.
    topic.a_probability = score >= 0 ? 1.0f : badWeight;
    topics.push_back(topic);
  }
  return topics;
}

float RelationM::GetPreferenceScore(const std::map<int, int>& preferences, const std::vector<ObjInfo>& weighted) const {
  float weightedSum = 0.0f;
  float levels = 0.0f;
  for (const ObjInfo& entry : weighted) {
    const auto it = preferences.find(entry.a_objInfoID);
    const int level = it == preferences.end() ? 0 : it->second;
    // For example, level 2 at weight 1 and level -1 at weight 0.5 give a weighted sum of 1.5 over
    // total levels of 3, so the score is 0.5 + 0.25 = 0.75.
    weightedSum += static_cast<float>(level) * entry.a_probability;
    levels += static_cast<float>(std::abs(level));
  }
  // When every level is 0 or no preferences are listed, the score is 0.5 rather than a division by
  // zero.
  return levels == 0.0f ? 0.5f : 0.5f + 0.5f * weightedSum / levels;
}

bool RelationM::LikesPerson(int personA, int personB) const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return false;
  const auto a = people->GetPerson(personA, false);
  const auto b = people->GetPerson(personB, false);
  if (!a || !b) return false;
  const auto& values = a->m_charStack.m_relationValues;
  // The opinion is looked up under B's a_charID.
  const auto it = values.find(b->m_charStack.a_charID);
  return (it == values.end() ? 0.0f : it->second) >= kLikeThreshold;
}

RelationWeightStack RelationM::GetRelationWeights(int personID) const {
  const auto it = m_relationWeights.find(personID);
  // A person without stored weights gets a default-constructed stack.
  return it == m_relationWeights.end() ? RelationWeightStack{} : it->second;
}

float RelationM::DrawFraction() {
  // Without a generator the draw is 1.0, so a chance test of the form "chance > draw" fails for
  // any chance of 1 or less.
  return m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandFloat() : 1.0f;
}

bool RelationM::Interact(int otherID, int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person || !sheets) return false;
  const auto& kinds = person->m_charStack.m_acquaintances;
  const auto found = kinds.find(otherID);
  // A meeting needs a relation kind of 1 or more toward the other person.
  if (found == kinds.end() || found->second < 1) return false;
  const int kind = found->second;
  const XMLInfo record = sheets->GetTagInfo(true, ObjInfo(kind));
  bool talked = false;
  if (record.GetStat("interactProb") > DrawFraction()) {
    HaveConversation(personID, otherID, record.GetStat("badConvoWeight"));
    talked = true;
  }
  // The kind's potentials apply whether or not they talked. An amount of 50 at probability 0.5
  // adds 0.25.
  for (const ObjInfo& entry : ReadObjInfoList(record, "potential", "effects")) {
    person->m_experience.AddPotentialStatus(entry.a_objInfoID, kind,
                                            static_cast<float>(entry.a_amount) * 0.01f * entry.a_probability);
  }
  return talked;
}

void RelationM::HaveConversation(int personA, int personB, float badWeight) {
  PeopleM* people = m_infoGen.a_peopleM;
  const auto a = people ? people->GetPerson(personA, true) : nullptr;
  if (!a) return;
  std::map<int, int> other;
  const auto kept = m_charStacks.find(personB);
  // B's preferences come from B's kept record first, then from a member. If neither exists they
  // are empty, so each of A's preferences is scored against level 0.
  if (kept != m_charStacks.end()) {
    other = kept->second.m_preferences;
  } else if (const auto member = people->GetPerson(personB, false)) {
    other = member->m_charStack.m_preferences;
  }
  const std::map<int, int> points = GetPreferenceCompatibility(a->m_charStack.m_preferences, other);
  const ObjInfo topic = PickWeightedObjInfo(PreferencesToObjInfos(badWeight, points), DrawFraction());
  // A topic id of 0 means nothing was picked, and the relation stays unchanged.
  if (topic.a_objInfoID == 0) return;
  float change = static_cast<float>(points.at(topic.a_objInfoID)) * kConversationScale;
  const auto& values = a->m_charStack.m_relationValues;
  const auto known = values.find(personB);
  const float relation = known == values.end() ? 0.0f : known->second;
  // Good talks help less between good friends, bad ones hurt less between enemies.
  if (change > 0.0f && relation > 0.5f) change *= 1.5f - relation;
  if (change < 0.0f && relation < -0.5f) change *= relation + 1.5f;
  if (change != 0.0f) ChangeRelation(personA, personB, RelationChange{kCauseConversation, topic.a_objInfoID, change});
}

void RelationM::InteractWithHousehold(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person) return;
  bool last = false;
  for (int other : people->GetPersonIDs()) {
    if (other == personID) continue;
    const auto member = people->GetPerson(other, false);
    // Only members standing on the person's tile are met.
    if (!member || member->GetTileIndex() != person->GetTileIndex()) continue;
    // Only the result of the last meeting decides the panel refresh below.
    last = Interact(other, personID);
  }
  if (last) RefreshRelationsPanel(personID);
}

void RelationM::InteractWithAcquaintances(int personID) {
  PeopleM* people = m_infoGen.a_peopleM;
  const auto person = people ? people->GetPerson(personID, true) : nullptr;
  if (!person) return;
  bool last = false;
  // The kinds are copied, so changes made during the meetings do not touch the map being iterated.
  const std::map<int, int> kinds = person->m_charStack.m_acquaintances;
  for (const auto& [other, kind] : kinds) last = Interact(other, personID);
  if (last) RefreshRelationsPanel(personID);
}

void RelationM::ApplyPassionRelationChanges(int passionID, int outcome) {
  PeopleM* people = m_infoGen.a_peopleM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!people || !sheets) return;
  const auto found = people->m_passionM.m_passions.find(passionID);
  // An unknown passion id falls back to a default-constructed passion.
  const PassionStack passion = found == people->m_passionM.m_passions.end() ? PassionStack{} : found->second;
  const XMLInfo record = sheets->GetPassionInfo(true, ObjInfo(passion.a_passionObjInfoID));
  const XMLInfo goalAction = passion.GetGoalAction(*sheets, record);
  const float amount = record.GetFloat(passion.GetChosenGoalOutcomeKey(outcome), "relationChange");
  // A zero change for the outcome leaves every relation as it is.
  if (amount == 0.0f) return;
  for (int e : passion.m_participants) {
    for (int f : passion.m_participants) {
      // The test e < f handles each pair once. ChangeRelation updates both sides, and the cause is
      // the goal action's id.
      if (e < f) ChangeRelation(e, f, RelationChange{goalAction.GetObjInfoID(), 0, amount});
    }
  }
}

void RelationM::ReplacePerson(int oldID, int newID) {
  DebugLogInt("Replacing old person", oldID);
  DebugLogInt("With new person", newID);
  if (PeopleM* people = m_infoGen.a_peopleM) {
    for (int id : people->GetPersonIDs()) {
      const auto person = people->GetPerson(id, false);
      if (!person) continue;
      auto& values = person->m_charStack.m_relationValues;
      const auto old = values.find(oldID);
      // Every member's value toward the new id is set to its value toward the old id, or to 0.
      // This overwrites any value already held toward the new id.
      values[newID] = old == values.end() ? 0.0f : old->second;
    }
  }
  RemovePersonRelations(oldID);
}

void RelationM::RemovePersonRelations(int id) {
  // The kept record is dropped, and every member loses their changes, kind and value toward the
  // id.
  m_charStacks.erase(id);
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  for (int member : people->GetPersonIDs()) {
    const auto person = people->GetPerson(member, false);
    if (!person) continue;
    person->m_charStack.m_relationChanges.erase(id);
    person->m_charStack.m_acquaintances.erase(id);
    person->m_charStack.m_relationValues.erase(id);
  }
}

int RelationM::ChooseRandomDeathCause() {
  std::vector<int> causes;
  if (m_infoGen.a_xmlSheets) {
    for (const auto& [id, status] : m_infoGen.a_xmlSheets->GetKindIndex(kKindStatus)) {
      if (status.GetStatInt("deathLevel") >= 1) causes.push_back(id);
    }
  }
  const int draw = m_infoGen.a_randGen ? m_infoGen.a_randGen->GetStream(kRandPeople).RandInt() : 0;
  // The draw picks a cause by modulo. Without a generator the draw is 0, so the first cause is
  // taken.
  return causes.empty() ? 0 : causes[static_cast<std::size_t>(draw) % causes.size()];
}

void RelationM::FileNotice(const std::string& description, const std::string& image, int type) {
  if (!m_infoGen.a_peopleM) return;
  IssueStack notice;
  notice.a_issueDescription = description;
  notice.a_issueImage = image;
  notice.a_issueType = type;
  m_infoGen.a_peopleM->AddIssue(notice, true);
}

void RelationM::MonthlyPersonEvents() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  PeopleM* people = m_infoGen.a_peopleM;
  const float xpDecay = sheets ? sheets->GetGameplayConstant("gameplay", "xpDecayRate") : 0.0f;

  // Staff grow older and forget a little.
  for (auto& [firmID, staff] : m_staff) {
    for (StaffStack& member : staff) {
      // Staff age, and their experience decays at the same rate as members' experience.
      member.GrowOlder();
      member.m_staffExperience.ScaleAmounts(1.0f - xpDecay);
    }
  }

  // Kept characters grow older, and old ones may die.
  const int seniorStart = sheets ? sheets->GetCachedAgeGroupMonths(kStageAdultOld) : 0;
  const int now = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  std::vector<int> dead;
  for (auto& [id, character] : m_charStacks) {
    character.GrowOlder();
    character.UpdateOffMapMonth(m_infoGen);
    const float chance = static_cast<float>(character.a_ageMonths - seniorStart) * kKeptDeathChancePerYear / 12.0f;
    // Ageing happens even within the first 12 months after transfer. Only the death roll waits.
    if (now - character.a_transferTotalMonth < kMonthsBeforeKeptDeath) continue;
    if (!(chance > DrawFraction())) continue;
    const int cause = ChooseRandomDeathCause();
    // When no status can kill, or there are no sheets, the character survives.
    if (cause <= 0 || !sheets) continue;
    FileNotice(
        sheets->Translate("deathCauseFriend", "STATUSEFFECT", sheets->GetStatusInfo(true, ObjInfo(cause)).GetName(),
                          "DEADPERSON", character.GetFullName()),
        "UIIconGrave", 0);
    dead.push_back(id);
  }
  // The dead are removed after the loop so that m_charStacks is not changed while it is iterated.
  for (int id : dead) RemovePersonRelations(id);
  if (!people) return;

  // Overcrowding sours relations; the household's harmony is their mean.
  const std::vector<int> members = people->GetPersonIDs();
  float sum = 0.0f;
  int pairs = 0;
  for (int p : members) {
    for (int q : members) {
      // Each unordered pair is visited once, from the lower id's side. Only p's shortfall and p's
      // view of q are used.
      if (!(p < q)) continue;
      const auto person = people->GetPerson(p, true);
      if (!person) continue;
      const float shortfall = people->GetFloorspaceShortfall(p);
      auto& values = person->m_charStack.m_relationValues;
      const auto known = values.find(q);
      // Only a positive relation sours. A shortfall of 10 and a value of 0.6 give -0.05 × 0.6 =
      // -0.03, applied to both sides.
      if (shortfall > 0.0f && known != values.end() && known->second > 0.0f) {
        const float change1 = -shortfall * kOvercrowdingScale;
        DebugLogFloat("overcrowding change1", change1);
        const float change2 = change1 * known->second;
        DebugLogFloat("overcrowding change2", change2);
        ChangeRelation(p, q, RelationChange{kCauseOvercrowding, 0, change2});
      }
      // The value is read again after the change, so the mean uses the soured value. A missing
      // value counts as 0, but the pair still counts.
      const auto after = values.find(q);
      sum += after == values.end() ? 0.0f : after->second;
      ++pairs;
    }
  }
  const float stability = pairs > 0 ? sum / static_cast<float>(pairs) : 0.0f;
  DebugLogFloat("householdStability", stability);
  // Each member's harmony potentials are scaled by the mean. An amount of 10 at probability 1 with
  // a mean of 0.3 adds 3, and a negative mean adds negative potential.
  if (stability != 0.0f && sheets) {
    const std::vector<ObjInfo> effects = sheets->GetGameplayConstantList("gameplay", "householdRelations");
    for (int id : members) {
      const auto person = people->GetPerson(id, true);
      if (!person) continue;
      for (const ObjInfo& entry : effects) {
        person->m_experience.AddPotentialStatus(entry.a_objInfoID, kCauseHouseholdHarmony,
                                                static_cast<float>(entry.a_amount) * stability * entry.a_probability);
      }
    }
  }

  // Strangers who turned a member down.
  for (const auto& [id, refusals] : a_rejectedMeetings) {
    const auto person = people->GetPerson(id, false);
    // Only current members with at least one refusal get a notice.
    if (!person || refusals <= 0 || !sheets) continue;
    FileNotice(sheets->Translate("rejectedMeetingsDescription", "NUMBER", IntToString(refusals), "PERSONNAME",
                                 person->m_charStack.GetFullName()),
               "UIIconNetwork", kIssueRejectedMeetings);
  }
  // The refusals are cleared every month, including entries for people who are no longer members.
  a_rejectedMeetings.clear();
}

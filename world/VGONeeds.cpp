/*
 * Applies changes to a map object's needs and keeps each one within 0 to 1000. ChangeNeed starts a
 * recursive ChangeNeedAtDepth; when a need passes a bound, it is clamped and scaled changes are
 * pushed into the needs on the household's impact lists, all under one shared budget of depth and
 * count. Health and happiness skip the need map and go to the owner Person's experience points,
 * with a floor for babies. ApplyNeedsDecay sends each need's decay rate back through ChangeNeed.
 */
#include "world/VGONeeds.h"

#include <cmath>
#include <vector>

#include "actions/QuestM.h"
#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/VGO.h"

namespace {

// The impact list of a need from the household's needs configuration.
std::vector<ObjInfo> ImpactList(const PeopleM* people, int needID, bool full) {
  if (!people) return {};
  // The full list serves a need pushed above 1000 and the zero list a need pushed to 0 or below. A
  // need with no entry spills nowhere.
  const auto& lists = full ? people->m_needImpactFull : people->m_needImpactZero;
  const auto it = lists.find(needID);
  return it == lists.end() ? std::vector<ObjInfo>{} : it->second;
}

// The months of the baby stage, 0 without a data store.
int BabyStageMonths(const SimContext& infoGen) {
  // With 0 months, the baby floor applies to no owner whose age is non-negative.
  return infoGen.a_xmlSheets ? infoGen.a_xmlSheets->GetCachedAgeGroupMonths(0) : 0;
}

}  // namespace

void VGONeeds::Init(SimContext infoGen, const std::shared_ptr<VGO>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

void VGONeeds::ChangeNeed(int needID, int cause, float amount, bool flag) {
  SpillBudget budget;
  ChangeNeedAtDepth(needID, cause, amount, flag, 0, budget);
  // Example: a change whose spills used 10 of the 256 changes sets m_lastChangeSpills to 10; a
  // change with no spill sets it to 0.
  m_lastChangeSpills = kMaxSpillChanges - budget.changesLeft;
}

void VGONeeds::ChangeNeedAtDepth(int needID, int cause, float amount, bool flag, int depth, SpillBudget& budget) {
  // God mode turns any loss into no change, for the point pools as well as the needs.
  if (amount < 0.0f && m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_godMode) amount = 0.0f;
  const auto owner = m_owner.lock();
  const int ownerID = owner ? owner->m_objectID : 0;

  if (needID == kNeedHealth || needID == kNeedHappiness) {
    ChangePointPool(needID, cause, amount, flag);
    MarkPanelForRefresh(ownerID);
    return;
  }

  auto it = m_needs.find(needID);
  // Amounts come from sheets: an infinite one would leave the need NaN for good.
  if (!std::isfinite(amount)) {
    DebugLogInt("WARNING: Need change is not a finite number, ignored", needID);
    amount = 0.0f;
  }
  // A need id this object does not hold gets no value added; only the panel is marked.
  if (amount == 0.0f || it == m_needs.end()) {
    MarkPanelForRefresh(ownerID);
    return;
  }

  const float oldValue = it->second;
  it->second = oldValue + amount;

  // Spills into the targets of one impact list, unless the chain of spills
  // has gone as deep as it may or the change has made all the spills it may.
  auto spillInto = [&](bool full, float spill) {
    for (const ObjInfo& target : ImpactList(m_infoGen.a_peopleM, needID, full)) {
      // Both limits are checked before each target. A change at depth 8 is still applied, but a
      // bound it crosses spills no further.
      if (depth + 1 > kMaxSpillDepth || budget.changesLeft <= 0) {
        if (!budget.warned) {
          DebugLogInt("WARNING: Need spill-over stopped, impact lists lead back to a need past its bound", needID);
          budget.warned = true;
        }
        return;
      }
      --budget.changesLeft;
      ChangeNeedAtDepth(target.a_objInfoID, cause, static_cast<float>(target.a_amount) * spill, true, depth + 1,
                        budget);
    }
  };

  // Example: 990 plus 60 is 1050, so spill = sqrt(50 × 5) × 0.1 ≈ 1.58, and each target gets its
  // listed amount times 1.58. Clamping comes after the spills, so anything the spills do to this
  // same need is overwritten by 1000.
  if (m_needs[needID] > kNeedMax) {
    const float spill = std::sqrt((m_needs[needID] - kNeedMax) * 5.0f) * 0.1f;
    spillInto(true, spill);
    if (owner) owner->OnNeedChanged(needID, spill);
    m_infoGen.View().FlashNeed(ownerID, needID, true);
    m_needs[needID] = kNeedMax;
  }

  if (m_needs[needID] <= 0.0f) {
    // Example: a value of -20 gives sqrt(100) × 0.1 = 1.0, and the owner is told -1.0.
    const float spill = std::sqrt(-m_needs[needID] * 5.0f) * 0.1f;
    spillInto(false, spill);
    if (owner) owner->OnNeedChanged(needID, -spill);
    m_infoGen.View().FlashNeed(ownerID, needID, false);
    m_needs[needID] = 0.0f;
    if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->RecordNeedAtZero(ownerID);
    m_infoGen.View().MarkDirty(ViewKind::PersonNeedsWarning, ownerID);
    // The quest is made only when this change took the need from above 0, so further losses while
    // the need sits at 0 do not make it again.
    if (oldValue > 0.0f && m_infoGen.a_questM) m_infoGen.a_questM->CreateQuest(kQuestNeedAtZero, 0, NeedRanOutText(needID));
  }

  MarkPanelForRefresh(ownerID);
}

void VGONeeds::ChangePointPool(int needID, int cause, float amount, bool flag) {
  const auto person = std::dynamic_pointer_cast<Person>(m_owner.lock());
  if (!person) return;
  Experience& experience = person->m_experience;
  const bool health = needID == kNeedHealth;
  if (health) {
    experience.ChangeHealth(amount, cause, flag);
  } else {
    experience.ChangeHappiness(amount, cause, flag);
  }
  // The people random stream decides which changes show the floating points.
  if (m_infoGen.a_randGen && m_infoGen.a_randGen->GetStream(kRandPeople).RandInt() < 12000) {
    m_infoGen.View().ShowPointsChange(person->m_objectID, amount, health);
  }
  // A baby's points never fall below -500.
  if (person->m_charStack.a_ageMonths < BabyStageMonths(m_infoGen)) {
    const float points = health ? experience.m_healthPoints : experience.m_happinessPoints;
    if (points < -500.0f) {
      if (health) {
        // Example: a baby at -620 points gets +120 under its own cause, which brings it back to
        // -500.
        experience.ChangeHealth(-500.0f - points, kCauseBabyHealthFloor, flag);
      } else {
        experience.ChangeHappiness(-500.0f - points, kCauseBabyHealthFloor, flag);
      }
    }
  }
}

std::string VGONeeds::NeedRanOutText(int needID) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const auto person = std::dynamic_pointer_cast<Person>(m_owner.lock());
  if (!sheets || !person) return "";
  return sheets->Translate("needRanOut", "PERSONNAME", person->m_charStack.GetFullName(), "NEEDNAME",
                           sheets->GetAvailableData(ObjInfo(needID)).GetName());
}

void VGONeeds::MarkPanelForRefresh(int objectID) { m_infoGen.View().MarkDirty(ViewKind::PersonNeeds, objectID); }

void VGONeeds::ApplyNeedsDecay() {
  const auto person = std::dynamic_pointer_cast<Person>(m_owner.lock());
  if (!person) return;
  const PlayerAction action = person->m_actionM.GetFrontAction();
  // Any non-zero freezeNeeds on the front action skips all decay. If the front action has no id
  // above 0, decay always runs.
  if (action.a_actionObjInfoID > 0 && m_infoGen.a_xmlSheets) {
    const float freeze = m_infoGen.a_xmlSheets->GetCachedFloat(action.a_actionObjInfoID, "action", "freezeNeeds");
    if (freeze != 0.0f) return;
  }
  std::vector<int> ids;
  ids.reserve(m_needs.size());
  for (const auto& [id, value] : m_needs) ids.push_back(id);
  // Each decay is its own ChangeNeed, so it can spill, and the spill count left at the end belongs
  // to the last need changed.
  for (int id : ids) {
    const float rate = person->GetNeedDecayRate(id);
    if (rate > 0.0f) ChangeNeed(id, kCauseNeedDecay, -rate, true);
  }
}

std::map<int, float> VGONeeds::GetNeedValues() const {
  std::map<int, float> values = m_needs;
  values.erase(kNeedHealth);
  values.erase(kNeedHappiness);
  return values;
}

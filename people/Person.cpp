/*
 * Implements a household person on the map. Create registers it with the object manager and the
 * people registry, places it and sets it up, then seeds its preferences and starting points. The
 * hourly UpdateVGO runs the action manager, experience and need decay. When the queue stays empty
 * it either pauses the game or queues the auto-play's proposal. The remaining methods turn
 * preference levels into weights and need effects, and handle leaving the household, travel type,
 * asset sales, the home tile, activity hours and shortcuts.
 */
#include "people/Person.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "actions/AutoPlay.h"
#include "actions/PassionM.h"
#include "actions/QuestIds.h"
#include "actions/QuestM.h"
#include "business/StackM.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "save/SaveArchive.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/MapM.h"

namespace {

// Each starting need's value, set in Create only when the record has needs.
constexpr float kStartingNeedValue = 750.0f;
// Each starting need's second value, set in SetupVGO, so it is set again whenever setup reruns.
constexpr float kStartingNeedSecond = 1000.0f;
// Happiness and health points each person gets at birth, also booked under the birth cause.
constexpr float kStartingPoints = 1000.0f;

// A like or a dislike for every preference of the data the character lacks,
// each from a one-off draw seeded with the person and the preference: no
// stream moves, so a game goes on as it did before the person came in.
void person_FillMissingPreferencesSeeded(CharStack& character, XMLSheets& sheets, RandGen& rand, int personID) {
  for (const auto& [preference, level] : sheets.GetPreferenceDefaults()) {
    if (character.GetPreference(preference) == 0) {
      // Unsigned arithmetic wraps instead of overflowing. Example: person 7 and preference 12 give
      // 7*100003+12 = 700033.
      const auto seed = static_cast<std::uint32_t>(personID) * 100003u + static_cast<std::uint32_t>(preference);
      const int draw = rand.RandFromSeed(static_cast<int>(seed));
      // A draw below half the range gives a dislike (-1), otherwise a like (1).
      character.m_preferences[preference] = static_cast<float>(draw) / static_cast<float>(kRandRange) < 0.5f ? -1 : 1;
    }
    // Clamping runs for every default preference, including those the character already had.
    character.ClampPreference(preference);
  }
}


}  // namespace

// Persons are saved through the map objects' base pointer under the key
// "Person", for every archive the game writes and reads.
BOOST_CLASS_EXPORT_IMPLEMENT(Person)

// ---- Creation ----

void Person::Create(std::shared_ptr<Person>& out, const SimContext& infoGen, const CharStack& character, int column,
                    int row, const ObjInfo& record) {
  out = std::make_shared<Person>();
  int id = 0;
  // The object manager's id becomes both the object id and the character id. Without an object
  // manager it stays 0.
  if (infoGen.a_gom) id = infoGen.a_gom->AddObject(out);
  // The id is registered even when it is 0.
  if (infoGen.a_peopleM) infoGen.a_peopleM->m_personIDs.push_back(id);
  out->m_objInfo = record;
  // Init gets the shared pointer so that experience and the action manager can hold the person.
  out->Init(infoGen, out);
  out->m_charStack = character;
  // The copied character's own id is replaced by the object id.
  out->m_charStack.a_charID = id;
  out->ResetVGO();
  const engine::Vec2 pixel = HexToPixel(column, row);
  DebugLogFloat2("Create Person PixPos", pixel.x, pixel.y);
  out->m_pos = v2i(column, row);
  out->SetupVGO();
  if (out->m_needs.m_hasNeeds) {
    for (int need : kStartingNeeds) out->m_needs.m_needs[need] = kStartingNeedValue;
  }
  // Experience gets the given character's preferences before the missing ones are filled in.
  for (const auto& [preference, level] : character.m_preferences) out->m_experience.SetPreference(preference, level);
  // A character made without preferences gets them now rather than at its
  // first load: a loaded game must go on as the game never saved would.
  if (infoGen.a_xmlSheets && infoGen.a_randGen) {
    person_FillMissingPreferencesSeeded(out->m_charStack, *infoGen.a_xmlSheets, *infoGen.a_randGen, id);
  }

  Experience& experience = out->m_experience;
  // The modifier sees the points as they were before the 1000 are added. Points, the need total
  // and the birth-cause total then each gain 1000, and the same steps repeat for health.
  experience.ApplyPointsModifier(kNeedHappiness, experience.m_happinessPoints, kStartingPoints);
  experience.m_happinessPoints += kStartingPoints;
  experience.m_pointTotals[kNeedHappiness] += kStartingPoints;
  experience.m_pointTotalsByCause[kNeedHappiness][kCauseBirth] += kStartingPoints;
  experience.ApplyPointsModifier(kNeedHealth, experience.m_healthPoints, kStartingPoints);
  experience.m_healthPoints += kStartingPoints;
  experience.m_pointTotals[kNeedHealth] += kStartingPoints;
  experience.m_pointTotalsByCause[kNeedHealth][kCauseBirth] += kStartingPoints;

  // Relations are rebuilt once the person carries its id.
  if (infoGen.a_relationM) infoGen.a_relationM->InitPersonRelations();
  // What a person starts with is no change of its first month: that month's
  // summary counts from here, not from nothing.
  experience.StartMonthTotals();
}

void Person::Init(SimContext infoGen, std::shared_ptr<VGO> self) {
  VGO::Init(infoGen, self);
  // If self is not a Person, experience and the action manager receive a null pointer.
  const auto person = std::dynamic_pointer_cast<Person>(self);
  m_experience.Init(infoGen, person);
  m_actionM.Init(infoGen, person);
}

void Person::SetupVGO() {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (sheets) {
    // The record's encounter data supplies the kind and XML document before base setup uses them.
    // A missing entry is only logged and setup goes on.
    const XMLInfo info = sheets->FindProductData(kKindEncounter, true, m_objInfo);
    if (info.GetObjInfoID() == 0) DebugLogInt("ERROR: No EncounterInfo found", m_objInfo.a_objInfoID);
    m_kind = info.a_kind;
    m_xmlDoc = info.a_xmlDoc;
    if (!m_xmlDoc) DebugLogInt("ERROR: VGO XML does not exist!", m_objInfo.a_objInfoID);
  }
  VGO::SetupVGO();
  if (m_needs.m_hasNeeds) {
    // Second values are written after base setup, which runs first.
    for (int need : kStartingNeeds) m_needs.m_needsSecond[need] = kStartingNeedSecond;
  }
  m_common.SetupMovement();
  m_experience.Setup();
  m_actionM.OnPersonSetup();
  // Only drawn when sheets exist.
  if (sheets) m_infoGen.View().DrawCharacter(m_charStack, m_sprite);
  for (const auto& [preference, level] : m_charStack.GetPreferences()) m_charStack.ClampPreference(preference);
}

void Person::ResetVGO() {
  VGO::ResetVGO();
  m_experience.Reset();
  m_actionM.OnPersonReset();
}

void Person::InitAfterLoad() {
  VGO::InitAfterLoad();
  m_experience.InitAfterLoad();
  // Unlike Create's seeded fill, this fill draws from the shared people stream, so every
  // preference filled here moves that stream.
  m_actionM.ShowTravelPath();
  // Preferences the data gained since the save.
  FillMissingPreferences();
}

void Person::FillMissingPreferences() {
  // Without sheets or a random generator nothing is filled or clamped.
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_randGen) return;
  RandUnit& people = m_infoGen.a_randGen->GetStream(kRandPeople);
  for (const auto& [preference, level] : m_infoGen.a_xmlSheets->GetPreferenceDefaults()) {
    if (m_charStack.GetPreference(preference) == 0) {
      m_charStack.m_preferences[preference] = people.RandFloat() < 0.5f ? -1 : 1;
    }
    m_charStack.ClampPreference(preference);
  }
}

void Person::RemoveVGO() {
  // The layers go with the sprite they hang under.
  m_charStack.ReleaseSprites();
  m_experience.Remove();
  VGO::RemoveVGO();
}

// ---- The hour ----

void Person::UpdateVGO() {
  m_actionM.OnPersonUpdate();
  m_experience.Update();
  GameView& view = m_infoGen.View();
  view.StartProfile("PS UpdateVGO");
  m_needs.ApplyNeedsDecay();
  view.StartProfile("PS UpdateActions");
  m_actionM.UpdatePlayerActions();
  view.StopProfile("PS UpdateActions");

  // The cooldown counts down one per hour. It is checked right after the decrement, so a cooldown
  // of 5 set at hour h lets the next choice come at hour h+5.
  if (m_decisionCooldown > 0) --m_decisionCooldown;
  if (m_actionM.m_actions.empty() && m_decisionCooldown <= 0) {
    // Reset even when no auto-play exists, so an idle person is looked at again only every 5
    // hours.
    m_decisionCooldown = kAutoChoiceCooldownHours;
    PeopleM* people = m_infoGen.a_peopleM;
    AutoPlay* autoPlay = people ? people->m_autoPlay.get() : nullptr;
    // With auto-play off for this person, the counter is paused and the view is told which person
    // is idle.
    if (autoPlay && autoPlay->IsAutoPlayOff(m_objectID)) {
      if (m_infoGen.a_counter) m_infoGen.a_counter->m_isPaused = true;
      view.PausedForIdlePerson(m_objectID);
    } else if (autoPlay) {
      const PlayerAction proposal = autoPlay->ChooseNextAction(m_objectID);
      if (!proposal.a_actionType.empty()) {
        m_actionM.AddAction(proposal, true);
        // An accepted proposal clears the cooldown, so the next empty queue is handled at once. An
        // empty proposal keeps the 5-hour wait.
        m_decisionCooldown = 0;
        view.MarkDirty(ViewKind::PersonPanels, m_objectID);
        if (m_infoGen.a_questM) m_infoGen.a_questM->QuestEvent(kQuestEventAutoAction, proposal.a_actionObjInfoID, 1);
      }
    }
  }
  view.StopProfile("PS UpdateVGO");
}

// ---- Preferences and needs ----

float Person::PreferenceWeight(int level) {
  // Level 0 and every negative level give -1, so an absent preference weighs as a dislike.
  // Example: level -3 gives -1.5, level 2 gives 1.25, and levels beyond ±3 stay at ±1.
  float weight = level > 0 ? 1.0f : -1.0f;
  if (std::abs(level) == 2) weight *= 1.25f;
  if (std::abs(level) == 3) weight *= 1.5f;
  return weight;
}

std::vector<ObjInfo> Person::GetPreferenceMultipliers(const std::vector<ObjInfo>& preferences) const {
  std::vector<ObjInfo> weights;
  weights.reserve(preferences.size());
  // The weight travels in a_probability, the amount is kept, and a_cond is set to 1.
  for (const ObjInfo& entry : preferences) {
    ObjInfo weight(entry.a_objInfoID);
    weight.a_amount = entry.a_amount;
    weight.a_probability = PreferenceWeight(m_charStack.GetPreference(entry.a_objInfoID));
    weight.a_cond = 1.0;
    weights.push_back(weight);
  }
  return weights;
}

std::vector<ObjInfo> Person::GetStatusEffectObjInfos(const std::vector<ObjInfo>& preferences) const {
  std::vector<ObjInfo> effects;
  for (const auto& [need, byStatus] : m_experience.GetStatusEffects(preferences)) {
    // One entry per need and status, so a need changed by two statuses appears twice with the same
    // id.
    for (const auto& [status, value] : byStatus) {
      ObjInfo entry(need);
      entry.a_probability = value;
      entry.a_cond = 1.0;
      effects.push_back(entry);
    }
  }
  return effects;
}

std::map<int, float> Person::GetActionEffects(const ObjInfo& preference) const {
  std::map<int, float> effects;
  if (!m_infoGen.a_xmlSheets) return effects;
  const XMLInfo tag = m_infoGen.a_xmlSheets->GetTagInfo(true, ObjInfo(preference.a_objInfoID));
  // The strong list is read only at level 2 or more. Example: preference amount 2 at level 3 gives
  // a weight of 3, so a base entry of amount 10 and probability 0.5 adds 15, and a strong one adds
  // 10*2*0.5 = 10. Effects on the same need are summed.
  const bool strong = m_charStack.GetPreference(preference.a_objInfoID) >= 2;
  AddPreferenceEffects(preference, ReadObjInfoList(tag, "effects", "base"),
                       strong ? ReadObjInfoList(tag, "effects", "strong") : std::vector<ObjInfo>(),
                       [&effects](int needID, float value) { effects[needID] += value; });
  return effects;
}

float Person::GetNeedDecayRate(int needID) const {
  // Starts at 0 when the registry has no rate for the need.
  float rate = 0.0f;
  if (const PeopleM* people = m_infoGen.a_peopleM) {
    const auto it = people->m_needDecayRates.find(needID);
    if (it != people->m_needDecayRates.end()) rate = it->second;
  }
  // The need id is also read as a preference, and level 3 doubles the rate. Example: base 2
  // becomes 4, and an experience multiplier of 1.5 makes it 6.
  if (m_charStack.GetPreference(needID) == 3) rate *= 2.0f;
  rate *= m_experience.GetDecayMultiplier(needID);
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // Below the baby age group's months, the rate is further scaled by the gameplay constant.
  if (sheets && m_charStack.a_ageMonths < sheets->GetCachedAgeGroupMonths(kStageBaby)) {
    rate *= sheets->GetGameplayConstant("gameplay", "babyNeedsDecayRate");
  }
  return rate;
}

void Person::OnNeedChanged(int needID, float change) {
  if (change == 0.0f || !m_infoGen.a_peopleM) return;
  const PeopleM& people = *m_infoGen.a_peopleM;
  // A fall uses the impact-zero lists and a rise the impact-full ones.
  const auto& lists = change < 0.0f ? people.m_potentialImpactZero : people.m_potentialImpactFull;
  const auto it = lists.find(needID);
  if (it == lists.end()) return;
  for (const ObjInfo& entry : it->second) {
    // Adds amount * |change| * 0.001 * probability. Example: amount 50, change -200 and
    // probability 0.5 give 5.
    m_experience.AddPotentialStatus(
        entry.a_objInfoID, needID,
        static_cast<float>(entry.a_amount) * std::fabs(change * 0.001f) * entry.a_probability);
  }
}

void Person::ChangePreference(const BirthdayStack& change) {
  const std::pair<int, int> pairs[] = {{change.a_changePrefObjInfoID, change.a_changePrefDirection},
                                       {change.a_changePrefObjInfoIDSecond, change.a_changePrefDirectionSecond}};
  for (const auto& [id, direction] : pairs) {
    // Experience gets each new level even when the notes below are skipped.
    m_experience.SetPreference(id, m_charStack.GetPreferenceAfterChange(id, direction, 0));
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  NotesM* notes = m_infoGen.a_notesM;
  if (!sheets || !notes) return;
  for (const auto& [id, direction] : pairs) {
    const std::string text = sheets->Translate(
        "preferenceChangeNote", "PREFERENCE", sheets->GetTagInfo(true, ObjInfo(id)).GetName(), "FEELING",
        sheets->PreferenceLevelText(static_cast<float>(m_charStack.GetPreference(id)), true), "PERSONNAME",
        m_charStack.GetFullName());
    // One note per pair, naming the preference, the level text and the person.
    notes->PushNote(2, text, "", "");
  }
}

// ---- Leaving, moving, wares, hours ----

void Person::RemoveFromHousehold(bool keepAsAcquaintance) {
  PeopleM* people = m_infoGen.a_peopleM;
  if (keepAsAcquaintance && m_infoGen.a_relationM) {
    RelationM& relations = *m_infoGen.a_relationM;
    // The kept copy carries the transfer month, a cleared off-map month, experience balances
    // truncated to int, accumulated activity hours and the current statuses.
    CharStack kept = m_charStack;
    kept.a_transferTotalMonth = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
    kept.a_offMapUpdatedMonth = 0;
    kept.m_startingExperience.clear();
    for (const auto& [type, total] : m_experience.m_experienceBook.GetBalances()) {
      kept.m_startingExperience[type] = static_cast<int>(total);
    }
    for (const auto& [activity, hours] : m_experience.m_hoursSpentByActivity) {
      kept.a_startingQualifiedJobsAndActivities[activity] += hours;
    }
    kept.a_transferStatuses = m_experience.m_statuses;
    // Stored under the character id, replacing any earlier record.
    relations.m_charStacks[kept.a_charID] = kept;
    relations.InitPersonRelations();
    if (people) {
      // The member list is copied before this person's id leaves the registry.
      const std::vector<int> members = people->GetPersonIDs();
      for (int member : members) {
        // Each other member's relation to this person drops by 0.2 under the household cause.
        if (member != m_objectID) relations.ChangeRelation(member, m_objectID, kCauseHousehold, 0, -0.2f);
      }
      const int stranger =
          m_infoGen.a_xmlSheets
              ? m_infoGen.a_xmlSheets->GetGameplayConstantInt("gameplay", "relationsStrangerDefault")
              : 0;
      // Every member the registry returns, including this person if it is found, records this
      // person as an acquaintance at the stranger default (0 without sheets).
      for (int member : members) {
        if (const auto person = people->GetPerson(member, true)) {
          person->m_charStack.m_acquaintances[m_objectID] = stranger;
        }
      }
    }
  }
  m_infoGen.View().ClearRoute(m_objectID);
  if (m_infoGen.a_gom) m_infoGen.a_gom->QueueObjectRemoval(m_objectID);
  if (people) {
    auto& ids = people->m_personIDs;
    // Erases every occurrence of the id.
    ids.erase(std::remove(ids.begin(), ids.end(), m_objectID), ids.end());
  }
  m_infoGen.View().MarkDirty(ViewKind::CharacterSelectorNow);
}

std::string Person::GetMovementCostType() {
  std::string type = m_common.m_movementType;
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  StackM* stacks = m_infoGen.a_stackM;
  if (!sheets || !stacks) return type;
  const XMLInfo travel = sheets->GetActionInfo(false, m_common.GetMovementObjInfo(type));
  std::list<ActionProblem> problems;
  // Problems from both the tag and the id requirements of the movement action are collected
  // against the person's own assets. Any problem at all falls back to walking.
  stacks->TakeWaresByTag(ReadObjInfoList(travel, "action", "wareTagReq"), m_stockpile.m_assets, problems, false);
  stacks->TakeWaresByID(ReadObjInfoList(travel, "action", "wareReq"), m_stockpile.m_assets, problems, false);
  return problems.empty() ? type : kCostWalk;
}

void Person::SellPersonAsset(int assetID) {
  const AssetStack asset = m_stockpile.GetAsset(assetID);
  const XMLSheets* sheets = m_infoGen.a_xmlSheets;
  // The money type comes from the ware's shop data, or 0 without sheets. The amount is 0 without
  // an economy manager.
  const int moneyType =
      sheets ? sheets->GetWareInfo(true, asset.a_objInfo).GetInt("shop", "finType") : 0;
  const long long amount = m_infoGen.a_economyM ? m_infoGen.a_economyM->GetAssetSaleValue(asset) : 0;
  if (m_infoGen.a_pfm) m_infoGen.a_pfm->AddTransaction(amount, moneyType, false, 0, 0);
  // The asset is erased whether or not a transaction was booked.
  m_stockpile.m_assets.erase(assetID);
  m_infoGen.View().MarkDirty(ViewKind::PersonActionPanel, m_objectID);
  m_infoGen.View().MarkDirty(ViewKind::Transfers);
}

void Person::MoveToHomeTile() {
  const PeopleM* people = m_infoGen.a_peopleM;
  const MapM* map = m_infoGen.a_mapM;
  if (!people || !map) return;
  const int tile = people->GetHomeTile();
  if (!map->IsInsideMap(tile)) return;
  // Tiles are numbered row by row. Example: map width 40 and tile 85 give column 5, row 2. The
  // sprite glides there over one second.
  m_pos = v2i(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
  if (m_sprite) m_sprite->runAction(engine::MoveTo::create(1.0f, HexToPixel(m_pos.x, m_pos.y)));
}

void Person::AddActivityHour(int activityID) {
  // Without a counter, hours are booked to month 0.
  const int month = m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0;
  m_activityHours.AddIncome(activityID, month, 1.0);
}

void Person::RemoveShortcutsOfFirm(int firmID) {
  // Every shortcut whose firm id matches is removed, and the action panel is redrawn.
  std::erase_if(m_shortcuts, [firmID](const auto& entry) { return entry.second.a_shortcutFirmID == firmID; });
  m_infoGen.View().MarkDirty(ViewKind::PersonActionPanel, m_objectID);
}

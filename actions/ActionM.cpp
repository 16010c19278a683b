#include "actions/ActionM.h"

#include <algorithm>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/CityCatalogue.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/InputM.h"
#include "world/MapM.h"
#include "world/TileEngine.h"
#include "world/UIDebug.h"

namespace {

constexpr const char* kProfileLabel = "AM UpdatePlayerActions";
constexpr float kPlaceOnSiteSeconds = 1.0f;

}  // namespace

void ActionM::Init(const InfoGen& infoGen, const std::shared_ptr<Person>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

// ---- The queue ----

int ActionM::AddAction(PlayerAction action, bool toBack) {
  const auto owner = m_owner.lock();
  if (owner && owner->m_isDead > 0) {
    PushErrorNote(owner->m_charStack.GetFullName() + " is dead");
    return action.a_actionID;
  }
  if (m_infoGen.a_peopleM) action.a_actionID = ++m_infoGen.a_peopleM->m_nextValidActionID;
  if (toBack) {
    m_actions.push_back(action);
  } else {
    m_actions.push_front(action);
  }
  const PeopleM* people = m_infoGen.a_peopleM;
  const AutoPlay* autoPlay = people ? people->m_autoPlay.get() : nullptr;
  if (owner && autoPlay && autoPlay->IsAutoPlayOff(owner->m_objectID) && !autoPlay->HasIdleManualPerson() &&
      m_infoGen.a_tileEngine) {
    m_infoGen.a_tileEngine->m_isPaused = false;
  }
  if (owner) QueuePanelRefresh(owner->m_objectID);
  return action.a_actionID;
}

void ActionM::PopFrontAction(const std::string& kind) {
  if (m_actions.empty()) return;
  if (kind.empty() || m_actions.front().a_actionType == kind) m_actions.pop_front();
}

int ActionM::GetQueuedTicks(const std::string& kind, int siteID, int tagID) const {
  int ticks = 0;
  for (const PlayerAction& action : m_actions) {
    if (action.a_actionType == kind && action.a_actionSiteID == siteID && action.a_actionTagID == tagID) {
      ticks += action.a_actionTicks - action.a_actionPassTicks;
    }
  }
  return ticks;
}

// ---- Phases ----

bool ActionM::IsActionStarting(const PlayerAction& action) {
  return action.a_actionPassTicks == 0 && action.a_isActionStillValid;
}

bool ActionM::IsActionInProgress(const PlayerAction& action) {
  return action.a_actionPassTicks > 0 && action.a_actionPassTicks < action.a_actionTicks - 1 &&
         action.a_isActionStillValid;
}

bool ActionM::IsActionEnding(const PlayerAction& action, int offset) {
  return action.a_actionPassTicks >= action.a_actionTicks - 1 + offset && action.a_isActionStillValid;
}

// ---- The hour ----

void ActionM::UpdatePlayerActions() {
  const auto owner = m_owner.lock();
  if (!owner) return;
  UIDebug* profiler = m_infoGen.a_ui ? m_infoGen.a_ui->m_debug : nullptr;
  if (profiler) profiler->StartProfile(kProfileLabel);

  if (!ApplyForcedActivityStep(owner)) {
    if (IsBaby(*owner)) {
      BabyCareStep(owner);
    } else {
      TravelFirstStep(owner);
    }
  }
  if (m_actions.empty()) {
    owner->AddActivityHour(kActivityIdle);
  } else if (m_autoPlayIdleTicks == 0) {
    AdvanceFrontAction(owner);
  }
  RemoveFinishedAction();
  if (profiler) profiler->AddProfileTime(false, kProfileLabel);
}

bool ActionM::ApplyForcedActivityStep(const std::shared_ptr<Person>& /*owner*/) {
  if (m_forcedActivity <= 0 || GetFrontAction().a_actionObjInfoID == m_forcedActivity) return false;
  ApplyForcedActivity();
  return true;
}

void ActionM::BabyCareStep(const std::shared_ptr<Person>& owner) {
  const MapM* map = m_infoGen.a_mapM;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  const int home = people->GetHomeTile();
  if (map && map->IsInsideMap(home) && owner->GetTileIndex() != home) owner->MoveToHomeTile();

  const PlayerAction front = GetFrontAction();
  if (front.a_actionID <= 0) return;
  const auto [careAvailable, serviceID, provider] = people->IsBabyCareActive();
  if (front.a_requireAdult != 0 && !careAvailable && front.a_actionObjInfoID != kActivityWaitForCare) {
    if (people->m_actionFact) {
      std::list<ActionProblem> ignored;
      AddAction(people->m_actionFact->CheckActionRequirements(owner->m_objectID, kActivityWaitForCare, 0, 0,
                                                              &ignored, 0, 0, 0, 0, kActionGen, ActionCheckOptions{}),
                false);
    }
  } else if (careAvailable && front.a_actionObjInfoID == kActivityWaitForCare) {
    PopFrontAction("");
    QueuePanelRefresh(owner->m_objectID);
  }
  if (front.a_requireAdult != 0 && serviceID > 0) people->m_homeService.AddServiceUse(serviceID, provider, 1);
}

void ActionM::TravelFirstStep(const std::shared_ptr<Person>& owner) {
  if (m_actions.empty()) return;
  m_autoPlayIdleTicks = 0;
  const PlayerAction& front = m_actions.front();
  const MapM* map = m_infoGen.a_mapM;
  if (map && map->IsInsideMap(front.a_actionPos) && front.a_actionPos != owner->GetTileIndex() &&
      front.a_actionType != kActionMove) {
    QueueTravelTo(front.a_actionPos);
  }
}

void ActionM::AdvanceFrontAction(const std::shared_ptr<Person>& owner) {
  const auto advanced = m_actions.begin();
  PlayerAction& action = *advanced;
  const XMLInfo record = RecordOf(action.a_actionObjInfoID);
  owner->AddActivityHour(action.a_actionTimeTypeID != 0 ? action.a_actionTimeTypeID : action.a_actionObjInfoID);
  if (action.a_actionPassTicks == 0 && !action.a_isSoundTriggered) action.a_isSoundTriggered = true;

  ApplyActionTickEffects(record, action, "action");
  UseActionWaresForTick(action, record);
  const bool waresFailed = action.a_actionPassTicks > action.a_actionTicks;

  if (waresFailed) {
    // Cancelled by its wares: no phase, no end effects.
  } else if (action.a_actionType == kActionWork) {
    WorkHour(action);
    owner->m_workedThisMonth = 1;
  } else if (action.a_actionType == kActionStudy) {
    StudyHour(action);
  } else {
    if (action.a_actionType == kActionMove) TravelTick(action);
    if (IsActionStarting(action)) {
      // A start cut short or dropped ends the action without end effects;
      // a short action that started well ends in this same tick.
      if (RunStartPhase(action, record) && IsActionEnding(action, 0)) RunEndPhase(action, record);
    } else if (IsActionInProgress(action)) {
      if (action.a_actionObjInfoID == 0) DebugLogText("WARNING: Trying to add empty a_actionObjInfoID for image",
                                                      action.a_actionType);
      ShowActionProgress(action, record);
      AddHourSpent(*owner, action.a_actionObjInfoID);
    } else if (IsActionEnding(action, 0)) {
      AddHourSpent(*owner, action.a_actionObjInfoID);
      RunEndPhase(action, record);
    }
  }
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_dash) m_infoGen.a_ui->m_dash->RefreshPactionQueue(owner->m_objectID);
  ++advanced->a_actionPassTicks;
}

bool ActionM::RunStartPhase(PlayerAction& action, const XMLInfo& record) {
  const bool dropped = MustFinishThisMonth(action, record);
  if (dropped && m_infoGen.a_xmlSheets) {
    PushErrorNote(m_infoGen.a_xmlSheets->Translate("actionRemovedNoHours", "ACTIONNAME", record.GetName()));
  }
  std::list<ActionProblem> problems;
  if (!dropped) CheckActionWares(record, problems, action.a_actionSiteID);
  if (dropped || !problems.empty()) {
    action.a_actionPassTicks = action.a_actionTicks;
    return false;
  }
  bool paid = true;
  if (action.a_actionType == kActionGen) paid = ChargeActionMoney(action, record, "action", "money", true).first;
  if (!paid) action.a_actionPassTicks = action.a_actionTicks;
  if (const auto owner = m_owner.lock()) AddHourSpent(*owner, action.a_actionObjInfoID);
  return paid;
}

void ActionM::RunEndPhase(const PlayerAction& action, const XMLInfo& record) {
  std::list<ActionProblem> problems;
  CheckActionWares(record, problems, action.a_actionSiteID);
  if (problems.empty()) EndAction(action);
}

bool ActionM::MustFinishThisMonth(const PlayerAction& action, const XMLInfo& record) const {
  const bool bounded =
      !record.GetText("action", "ending").empty() || static_cast<int>(record.GetFloat("action", "interval")) > 0;
  if (!bounded || !m_infoGen.a_counter) return false;
  return Counter::kHoursPerMonth - m_infoGen.a_counter->hours < action.a_actionTicks;
}

void ActionM::RemoveFinishedAction() {
  const auto owner = m_owner.lock();
  for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
    bool finished = false;
    if (it->a_actionType == kActionMove) {
      finished = !owner || owner->m_common.m_route.path.empty();
      if (finished && owner) owner->m_common.UpdateCurrentSpeed({});
    } else {
      finished = it->a_actionPassTicks >= it->a_actionTicks && it->a_isActionStillValid;
    }
    if (!finished) continue;
    const PlayerAction removed = *it;
    m_actions.erase(it);
    if (removed.a_actionID > 0 && owner && m_infoGen.a_ui) {
      m_infoGen.a_ui->FocusPersonAction(owner->m_objectID, removed);
    }
    return;
  }
}

// ---- Repeated and forced activities ----

int ActionM::GetActionLastMonth(int activityID) const {
  const auto it = m_actionToLastMonth.find(activityID);
  return it == m_actionToLastMonth.end() ? kNeverDoneMonth : it->second;
}

void ActionM::SetActionLastMonth(int activityID) { m_actionToLastMonth[activityID] = CurrentMonthIndex(); }

bool ActionM::ApplyForcedActivity() {
  if (m_forcedActivity <= 0) return false;
  const PlayerAction forced = QueueForcedActivity();
  if (forced.a_actionSiteID <= 0) return false;
  const auto owner = m_owner.lock();
  if (owner && m_infoGen.a_mapM) {
    const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(forced.a_actionSiteID);
    if (site.a_siteID > 0) PlaceOwnerOnTile(*owner, site.a_siteIntPos);
  }
  return true;
}

PlayerAction ActionM::QueueForcedActivity() {
  const auto owner = m_owner.lock();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!owner || !people || !people->m_actionFact) return PlayerAction{};
  const XMLInfo record = RecordOf(m_forcedActivity);
  const std::vector<ObjInfo> siteTypes = ReadObjInfoList(record, "action", "forceSite");
  int siteID = 0;
  if (m_infoGen.a_mapM) {
    MapSites& sites = m_infoGen.a_mapM->m_mapSites;
    for (const ObjInfo& type : siteTypes) {
      const std::vector<int> found = sites.GetSiteIDsOfType(type.a_objInfoID);
      if (!found.empty()) siteID = found.front();
    }
    for (const ObjInfo& type : siteTypes) {
      if (siteID != 0 || !IsSpawnableSiteType(type.a_objInfoID)) continue;
      const std::vector<Site> spawned = sites.SpawnSitesOfType(type.a_objInfoID, 1);
      if (!spawned.empty()) siteID = spawned.front().a_siteID;
    }
  }
  std::list<ActionProblem> ignored;
  PlayerAction forced = people->m_actionFact->CheckActionRequirements(
      owner->m_objectID, m_forcedActivity, siteID, 0, &ignored, 0, 0, 0, 0, kActionGen, ActionCheckOptions{});
  forced.a_actionID = AddAction(forced, false);
  return forced;
}

// ---- Travel ----

void ActionM::QueueTravelTo(int tile) {
  const auto owner = m_owner.lock();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!owner || !people || !people->m_actionFact) return;
  const ObjInfo travel = owner->m_common.GetMovementObjInfo(owner->GetMovementCostType());
  owner->m_common.m_route.path = {tile};
  owner->m_common.m_route.dest = tile;
  AddAction(people->m_actionFact->MakePlayerAction(travel.a_objInfoID, tile, 0, 0, 1, kActionMove), false);
}

void ActionM::TravelTick(PlayerAction& /*action*/) {
  const auto owner = m_owner.lock();
  if (!owner || owner->m_common.m_route.path.empty()) return;
  const int arrival = owner->m_common.m_route.path.back();
  owner->m_common.m_route.path.clear();
  PlaceOwnerOnTile(*owner, arrival);
}

void ActionM::ShowTravelPath() {
  const std::shared_ptr<Person> owner = m_owner.lock();
  if (owner && m_infoGen.a_inputM) m_infoGen.a_inputM->DrawRouteArrows(owner->m_objectID, owner->m_common.m_route.path);
}

// ---- Effects of one tick ----

void ActionM::ApplyActionTickEffects(const XMLInfo& record, const PlayerAction& /*action*/,
                                     const std::string& /*section*/) {
  const auto owner = m_owner.lock();
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!owner || !people || !people->m_actionFact) return;
  for (const auto& [needID, bySource] : people->m_actionFact->GetActionNeedPrefEffects(record, owner)) {
    float sum = 0.0f;
    for (const auto& [source, value] : bySource) sum += value;
    owner->m_needs.ChangeNeed(needID, record.GetObjInfoID(), sum, true);
  }
}

void ActionM::UseActionWaresForTick(PlayerAction& /*action*/, const XMLInfo& /*record*/) {}

void ActionM::CheckActionWares(const XMLInfo& /*record*/, std::list<ActionProblem>& /*problems*/, int /*siteID*/) {}

std::pair<bool, long long> ActionM::ChargeActionMoney(const PlayerAction& action, const XMLInfo& record,
                                                      const std::string& section, const std::string& key,
                                                      bool costsOnly) {
  const auto owner = m_owner.lock();
  PFM* pfm = m_infoGen.a_pfm;
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!pfm || !economy) return {true, 0};
  const int personID = owner ? owner->m_objectID : 0;
  const long long amount = economy->GetSkilledMoneyAmount(record, personID, section, key) * action.a_actionAmt;
  std::list<ActionProblem> ignored;
  const bool paid = pfm->CanAfford(-amount, ignored, 0, "");
  if (!paid || amount == 0 || (costsOnly ? amount > 0 : amount < 0)) return {paid, amount};
  const int moneyType = action.a_actionFinTypeOverride > 0 ? action.a_actionFinTypeOverride
                                                           : static_cast<int>(record.GetFloat(section, "finType"));
  if (action.a_actionFirmID > 0) {
    pfm->AddTransaction(amount, moneyType, true, action.a_actionFirmID, 0);
  } else {
    const ActionFact* rules = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->m_actionFact.get() : nullptr;
    pfm->AddTransaction(amount, moneyType, rules && rules->IsMoneyTaxable(record, amount), 0, 0);
  }
  return {paid, amount};
}

// ---- Work, study and the end ----

void ActionM::WorkHour(PlayerAction& /*action*/) {}

void ActionM::StudyHour(PlayerAction& action) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  auto& enrolments = owner->m_experience.m_enrolments;
  const auto enrolment = enrolments.find(action.a_actionTagID);
  if (enrolment == enrolments.end() || !m_infoGen.a_xmlSheets) {
    action.a_actionPassTicks = action.a_actionTicks;
    return;
  }
  const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment->second.a_eduObjInfoID));
  if (enrolment->second.m_eduTicksCompleted < GetMaxStudyHours(education, true)) {
    ++enrolment->second.m_eduTicksCompleted;
  } else {
    action.a_actionPassTicks = action.a_actionTicks + 1;
  }
}

void ActionM::EndAction(const PlayerAction& action) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  const XMLInfo record = RecordOf(action.a_actionObjInfoID);
  if (static_cast<int>(record.GetFloat("action", "interval")) > 0) {
    SetActionLastMonth(record.GetObjInfoID());
    if (static_cast<int>(record.GetFloat("action", "intervalGlobal")) == 1 && m_infoGen.a_peopleM) {
      m_infoGen.a_peopleM->SetGlobalActionLastMonth(record.GetObjInfoID());
    }
  }
  if (action.a_actionType != kActionGen) return;
  ChargeActionMoney(action, record, "action", "money", false);
  if (action.a_actionXMLSubType == "actionEnrol") {
    std::list<ActionProblem> problems;  // shown by the enrolment itself
    owner->m_experience.EnrolInEducation(action.a_actionTagID, action.a_actionSiteID, action.a_actionPos, problems);
  }
}

// ---- Helpers ----

bool ActionM::IsSpawnableSiteType(int siteObjInfoID) const {
  if (!m_infoGen.a_cityCatalogue) return false;
  const std::vector<ObjInfo>& spawns = m_infoGen.a_cityCatalogue->m_siteSpawns;
  return std::any_of(spawns.begin(), spawns.end(),
                     [siteObjInfoID](const ObjInfo& entry) { return entry.a_objInfoID == siteObjInfoID; });
}

XMLInfo ActionM::RecordOf(int id) const {
  if (id <= 0 || !m_infoGen.a_xmlSheets) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(id));
}

int ActionM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

bool ActionM::IsBaby(const Person& owner) const {
  return m_infoGen.a_xmlSheets &&
         owner.m_charStack.a_ageMonths < m_infoGen.a_xmlSheets->GetCachedAgeGroupMonths(kStageBaby);
}

void ActionM::AddHourSpent(Person& owner, int activityID) const {
  ++owner.m_experience.m_hoursSpentByActivity[activityID];
}

void ActionM::PlaceOwnerOnTile(Person& owner, int tile) const {
  const MapM* map = m_infoGen.a_mapM;
  if (!map || !map->IsInsideMap(tile)) return;
  owner.m_pos = v2i(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
  if (owner.m_sprite) {
    owner.m_sprite->runAction(engine::MoveTo::create(kPlaceOnSiteSeconds, HexToPixel(owner.m_pos.x, owner.m_pos.y)));
  }
}

void ActionM::QueuePanelRefresh(int personID) const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_dash) m_infoGen.a_ui->m_dash->QueuePactionRefresh(personID);
}

void ActionM::PushErrorNote(const std::string& text) const {
  if (m_infoGen.a_ui && m_infoGen.a_ui->m_topDash) m_infoGen.a_ui->m_topDash->PushErrorNote(text);
}

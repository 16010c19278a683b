/*
 * Keeps one person's queue of actions and advances its front action one tick each hour.
 * UpdatePlayerActions first lets a forced activity, a baby's care or the journey to the front
 * action's tile take the hour's first step. AdvanceFrontAction then applies the record's tick
 * effects and wares and runs the work, study, travel or start/progress/end phase, and
 * RemoveFinishedAction drops at most one finished entry. An action is ended early by setting its
 * passed ticks to its ticks (no end effects) or cancelled by its wares at ticks + 1; the counter
 * is raised after every step, so either is removed in the same hour.
 */
#include "actions/ActionM.h"

#include <algorithm>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "actions/AutoPlay.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmTypes.h"
#include "business/JobM.h"
#include "business/StackM.h"
#include "business/StockRules.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/PFM.h"
#include "people/CharStack.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "world/PathM.h"

namespace {

// Names the profiled span of UpdatePlayerActions; the same label both starts and stops it.
constexpr const char* kProfileLabel = "AM UpdatePlayerActions";
// Seconds the figure takes to glide onto a forced activity's site tile (see PlaceOwnerOnTile).
constexpr float kPlaceOnSiteSeconds = 1.0f;
// A person's route is searched no further than this cost.
constexpr int kRouteSearchLimit = 5000;
// A tile that would take longer than this many ticks (a speed near 0) takes
// the cap instead.
constexpr float kMaxTileTravelTicks = 100000.0f;
// Ticks used for one tile instead of 1/speed when that exceeds kMaxTileTravelTicks, so a near-zero
// speed still moves on.
constexpr float kTileTravelTicksCap = 10.0f;
// The sprite's curve bends through the passed tiles at these shares of the way.
constexpr float kFirstCurvePoint = 0.33f;
constexpr float kSecondCurvePoint = 0.66f;
// Tag of the travel curve on the sprite, so that a new leg can stop the running one before it
// starts.
constexpr int kTravelAnimationTag = 999;
// Experience multipliers of the options: god mode wins over faster experience when both are set.
constexpr float kGodModeXPMultiplier = 10.0f;
constexpr float kFasterXPMultiplier = 24.0f;
// The sheets give brand changes in ten-thousandths.
constexpr float kBrandChangeScale = 0.0001f;
// The figure of a person at an action now and then bounces or shakes.
constexpr float kProgressAnimationChance = 0.25f;
// Given a progress animation, the chance that it bounces rather than shakes.
constexpr float kBounceChance = 0.5f;

}  // namespace

// The owner is locked on each use; most methods do nothing once the person is gone.
void ActionM::Init(const SimContext& infoGen, const std::shared_ptr<Person>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
}

// ---- The queue ----

int ActionM::AddAction(PlayerAction action, bool toBack) {
  // A dead person gets a note and nothing is queued; the returned id is the one the action came
  // with, not a new one.
  const auto owner = m_owner.lock();
  if (owner && owner->m_isDead > 0) {
    if (m_infoGen.a_xmlSheets) {
      PushErrorNote(m_infoGen.a_xmlSheets->Translate("personIsDead", "PERSONNAME", owner->m_charStack.GetFullName()));
    }
    return action.a_actionID;
  }
  if (m_infoGen.a_peopleM) {
    // Ids come from one counter in PeopleM, so a new action's id follows the last id handed out
    // from it.
    int& last = m_infoGen.a_peopleM->m_nextValidActionID;
    last = NextID(last);
    action.a_actionID = last;
  }
  // With toBack false the action goes ahead of the current front, as travel, forced activities and
  // waiting for care need.
  if (toBack) {
    m_actions.push_back(action);
  } else {
    m_actions.push_front(action);
  }
  const PeopleM* people = m_infoGen.a_peopleM;
  const AutoPlay* autoPlay = people ? people->m_autoPlay.get() : nullptr;
  // Queuing an order lets the clock run again when this person is played by hand and no other
  // hand-played person stands idle.
  if (owner && autoPlay && autoPlay->IsAutoPlayOff(owner->m_objectID) && !autoPlay->HasIdleManualPerson() &&
      m_infoGen.a_counter) {
    m_infoGen.a_counter->m_isPaused = false;
  }
  if (owner) QueuePanelRefresh(owner->m_objectID);
  return action.a_actionID;
}

// An empty kind pops whatever is at the front; otherwise the front is popped only when it is of
// that kind. Nothing is done on an empty queue.
void ActionM::PopFrontAction(const std::string& kind) {
  if (m_actions.empty()) return;
  if (kind.empty() || m_actions.front().a_actionType == kind) m_actions.pop_front();
}

// Sums what is left of every matching action. Example: ticks 8 with 3 passed, plus ticks 4 with
// none passed, gives 9.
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
  // Phases follow the passed ticks. With 3 ticks, pass 0 starts, pass 1 is in progress and pass 2
  // ends. With 1 tick, pass 0 both starts and ends, and with 2 ticks no tick is in progress. An
  // action no longer valid is in no phase.
  return action.a_actionPassTicks == 0 && action.a_isActionStillValid;
}

bool ActionM::IsActionInProgress(const PlayerAction& action) {
  return action.a_actionPassTicks > 0 && action.a_actionPassTicks < action.a_actionTicks - 1 &&
         action.a_isActionStillValid;
}

bool ActionM::IsActionEnding(const PlayerAction& action, int offset) {
  // offset moves the end later: with offset 1 and 3 ticks, the end is reached only at pass 3.
  return action.a_actionPassTicks >= action.a_actionTicks - 1 + offset && action.a_isActionStillValid;
}

// ---- The hour ----

void ActionM::UpdatePlayerActions() {
  const auto owner = m_owner.lock();
  if (!owner) return;
  GameView& view = m_infoGen.View();
  view.StartProfile(kProfileLabel);

  // A forced activity not yet at the front takes the hour's first step instead of baby care or
  // travel.
  if (!ApplyForcedActivityStep(owner)) {
    if (IsBaby(*owner)) {
      BabyCareStep(owner);
    } else {
      TravelFirstStep(owner);
    }
  }
  // An empty queue counts the hour as idle. The front advances only while the auto-play idle
  // counter is 0, which TravelFirstStep resets for a non-baby with something queued.
  if (m_actions.empty()) {
    owner->AddActivityHour(kActivityIdle);
  } else if (m_autoPlayIdleTicks == 0) {
    AdvanceFrontAction(owner);
  }
  // Runs even when nothing advanced, so an action ended earlier this hour is removed now.
  RemoveFinishedAction();
  view.StopProfile(kProfileLabel);
}

bool ActionM::ApplyForcedActivityStep(const std::shared_ptr<Person>& /*owner*/) {
  // True means the step was taken: the forced activity was queued, and the owner was moved to its
  // site when one was found.
  if (m_forcedActivity <= 0 || GetFrontAction().a_actionObjInfoID == m_forcedActivity) return false;
  ApplyForcedActivity();
  return true;
}

void ActionM::BabyCareStep(const std::shared_ptr<Person>& owner) {
  const MapM* map = m_infoGen.a_mapM;
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return;
  const int home = people->GetHomeTile();
  // A baby outside the home tile is moved home before anything else.
  if (map && map->IsInsideMap(home) && owner->GetTileIndex() != home) owner->MoveToHomeTile();

  const PlayerAction front = GetFrontAction();
  if (front.a_actionID <= 0) return;
  const auto [careAvailable, serviceID, provider] = people->IsBabyCareActive();
  // An adult-only action without care available gets the wait-for-care activity put in front of
  // it, with its reasons ignored. Once care is found, the wait is popped and the action behind it
  // is at the front again.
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
  // The care service is billed one use for each hour in which the front read above needs an adult
  // and a service is named, whether or not care was available.
  if (front.a_requireAdult != 0 && serviceID > 0) people->m_homeService.AddServiceUse(serviceID, provider, 1);
}

void ActionM::TravelFirstStep(const std::shared_ptr<Person>& owner) {
  if (m_actions.empty()) return;
  // Setting the idle counter to 0 here lets UpdatePlayerActions advance the front this same hour.
  m_autoPlayIdleTicks = 0;
  const PlayerAction& front = m_actions.front();
  const MapM* map = m_infoGen.a_mapM;
  // A front away from the owner's tile gets a journey queued ahead of it; a move action never gets
  // one, as it is the journey.
  if (map && map->IsInsideMap(front.a_actionPos) && front.a_actionPos != owner->GetTileIndex() &&
      front.a_actionType != kActionMove) {
    QueueTravelTo(front.a_actionPos);
  }
}

void ActionM::AdvanceFrontAction(const std::shared_ptr<Person>& owner) {
  const auto advanced = m_actions.begin();
  PlayerAction& action = *advanced;
  const XMLInfo record = RecordOf(action.a_actionObjInfoID);
  // The hour is tallied under the activity's time type when one is set, else under the activity
  // itself.
  owner->AddActivityHour(action.a_actionTimeTypeID != 0 ? action.a_actionTimeTypeID : action.a_actionObjInfoID);
  // The sound flag is raised once, at the first tick.
  if (action.a_actionPassTicks == 0 && !action.a_isSoundTriggered) action.a_isSoundTriggered = true;

  // Needs, potential, experience and brand change on every tick of every kind, before the tick's
  // wares are taken.
  ApplyActionTickEffects(record, action, "action");
  UseActionWaresForTick(action, record);
  // A failed take leaves the passed ticks above the ticks, which this reads as cancelled.
  const bool waresFailed = action.a_actionPassTicks > action.a_actionTicks;

  if (waresFailed) {
    // Cancelled by its wares: no phase, no end effects.
  } else if (action.a_actionType == kActionWork) {
    // Work at one of the household's own firms produces firm output; any other job earns a wage
    // through the job manager.
    if (action.a_actionFirmID > 0) {
      WorkFirmJobHour(action);
    } else {
      WorkJobHour(action);
    }
    // Set even when the hour was refused because the month's hours were spent.
    owner->m_workedThisMonth = 1;
  } else if (action.a_actionType == kActionStudy) {
    StudyHour(action);
  } else {
    // TravelTick runs before the phase checks because it resets the passed ticks to 0 whenever it
    // recomputes the journey, so a move action is then seen as starting.
    if (action.a_actionType == kActionMove) TravelTick(action);
    if (IsActionStarting(action)) {
      // A start cut short or dropped ends the action without end effects;
      // a short action that started well ends in this same tick.
      // A journey ends with its route, not with its ticks.
      if (RunStartPhase(action, record) && action.a_actionType != kActionMove && IsActionEnding(action, 0)) {
        // A start that returned false has already set the passed ticks to the ticks, so the end
        // phase is skipped for it.
        RunEndPhase(action, record);
      }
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
  m_infoGen.View().MarkDirty(ViewKind::PersonQueue, owner->m_objectID);
  // The counter rises after every branch, so an action set to its ticks above reaches the removal
  // check at ticks + 1, and one cancelled by wares reaches it at ticks + 2.
  ++advanced->a_actionPassTicks;
}

bool ActionM::RunStartPhase(PlayerAction& action, const XMLInfo& record) {
  // The action is dropped when it cannot fit in the month's remaining hours; only activities with
  // an ending or an interval are bound to the month.
  const bool dropped = MustFinishThisMonth(action, record);
  if (dropped && m_infoGen.a_xmlSheets) {
    PushErrorNote(m_infoGen.a_xmlSheets->Translate("actionRemovedNoHours", "ACTIONNAME", record.GetName()));
  }
  std::list<ActionProblem> problems;
  if (!dropped) CheckActionWares(record, problems, action.a_actionSiteID);
  if (dropped || !problems.empty()) {
    // Ending it at its ticks skips the end phase, and RemoveFinishedAction drops it this hour.
    action.a_actionPassTicks = action.a_actionTicks;
    return false;
  }
  bool paid = true;
  // Only general actions pay at the start, and only a cost; an earning of the record is not booked
  // here.
  if (action.a_actionType == kActionGen) paid = ChargeActionMoney(action, record, "action", "money", true).first;
  if (!paid) action.a_actionPassTicks = action.a_actionTicks;
  // The first hour is tallied even when the payment failed.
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
      !record.GetText("action", "ending").empty() || record.GetInt("action", "interval") > 0;
  if (!bounded || !m_infoGen.a_counter) return false;
  // Example: with 5 hours left in the month, an action of 8 ticks is dropped and one of 5 ticks is
  // kept.
  return Counter::kHoursPerMonth - m_infoGen.a_counter->hours < action.a_actionTicks;
}

void ActionM::RemoveFinishedAction() {
  const auto owner = m_owner.lock();
  // Only the first finished entry is removed each hour, and the view is pointed at it when it had
  // an id.
  for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
    bool finished = false;
    if (it->a_actionType == kActionMove) {
      // A journey is finished when its route is empty, whatever its ticks, and the current speed
      // is then reset; losing the owner also ends it.
      finished = !owner || owner->m_common.m_route.path.empty();
      if (finished && owner) owner->m_common.UpdateCurrentSpeed({});
    } else {
      finished = it->a_actionPassTicks >= it->a_actionTicks && it->a_isActionStillValid;
    }
    if (!finished) continue;
    const PlayerAction removed = *it;
    m_actions.erase(it);
    if (removed.a_actionID > 0 && owner) m_infoGen.View().FocusAction(owner->m_objectID, removed);
    return;
  }
}

// ---- Repeated and forced activities ----

int ActionM::GetActionLastMonth(int activityID) const {
  const auto it = m_actionToLastMonth.find(activityID);
  // kNeverDoneMonth stands for an activity never done.
  return it == m_actionToLastMonth.end() ? kNeverDoneMonth : it->second;
}

void ActionM::SetActionLastMonth(int activityID) { m_actionToLastMonth[activityID] = CurrentMonthIndex(); }

bool ActionM::ApplyForcedActivity() {
  if (m_forcedActivity <= 0) return false;
  // The activity is queued at the front even when no site was found; only then is the owner left
  // in place and false returned.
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
  // Of the listed site types, the last one with any site on the map wins, and its first site is
  // taken.
  const std::vector<ObjInfo> siteTypes = ReadObjInfoList(record, "action", "forceSite");
  int siteID = 0;
  if (m_infoGen.a_mapM) {
    MapSites& sites = m_infoGen.a_mapM->m_mapSites;
    for (const ObjInfo& type : siteTypes) {
      const std::vector<int> found = sites.GetSiteIDsOfType(type.a_objInfoID);
      if (!found.empty()) siteID = found.front();
    }
    // Only when none exists is a site spawned, from the first listed type that the city catalogue
    // allows and that yields one.
    for (const ObjInfo& type : siteTypes) {
      if (siteID != 0 || !IsSpawnableSiteType(type.a_objInfoID)) continue;
      const std::vector<Site> spawned = sites.SpawnSitesOfType(type.a_objInfoID, 1);
      if (!spawned.empty()) siteID = spawned.front().a_siteID;
    }
  }
  std::list<ActionProblem> ignored;
  // The requirement reasons are dropped: a forced activity is queued whatever they say.
  PlayerAction forced = people->m_actionFact->CheckActionRequirements(
      owner->m_objectID, m_forcedActivity, siteID, 0, &ignored, 0, 0, 0, 0, kActionGen, ActionCheckOptions{});
  // The queue's id replaces the one the check built.
  forced.a_actionID = AddAction(forced, false);
  return forced;
}

// ---- Travel ----

void ActionM::QueueTravelTo(int tile) {
  const auto owner = m_owner.lock();
  PeopleM* people = m_infoGen.a_peopleM;
  if (!owner || !people || !people->m_actionFact || tile == owner->GetTileIndex()) return;
  // The route is searched for the owner's movement cost type, and the move action takes the travel
  // record of that type.
  const std::string movementType = owner->GetMovementCostType();
  const ObjInfo travel = owner->m_common.GetMovementObjInfo(movementType);
  std::list<int> route;
  if (m_infoGen.a_pathM) {
    route = m_infoGen.a_pathM->FindPath(owner->GetTileIndex(), tile, kRouteSearchLimit, movementType, false);
  }
  if (route.empty()) {
    // No way there: the action waiting for the journey cannot be done, and
    // searching again every hour would find nothing new.
    DropUnreachableFrontAction(*owner, tile);
    return;
  }
  VGOCommon& movement = owner->m_common;
  movement.m_route.path = std::move(route);
  movement.m_route.dest = tile;
  movement.m_route.complete = false;
  // The journey's ticks are the route's travel time at the vehicle speed, truncated; TravelTick
  // recomputes them as the way shortens.
  const int ticks =
      static_cast<int>(movement.GetRouteTravelTime(movement.m_route.path, movementType, movement.m_vehicleSpeed));
  ShowTravelPath();
  // The move goes in front of the action that needs it, with the destination as its tile; its move
  // type keeps TravelFirstStep from queuing a journey for the journey itself.
  AddAction(people->m_actionFact->MakePlayerAction(travel.a_objInfoID, tile, 0, 0, ticks, kActionMove), false);
}

void ActionM::DropUnreachableFrontAction(const Person& owner, int tile) {
  if (m_actions.empty()) return;
  const PlayerAction dropped = m_actions.front();
  DebugLogText("WARNING: No route for the action, dropping it",
               owner.m_charStack.GetFullName() + " from tile " + std::to_string(owner.GetTileIndex()) + " to tile " +
                   std::to_string(tile) + ", activity " + std::to_string(dropped.a_actionObjInfoID));
  // The front action is dropped without its end effects.
  m_actions.pop_front();
  if (m_infoGen.a_xmlSheets) {
    const std::string name = RecordOf(dropped.a_actionObjInfoID).GetName();
    PushErrorNote(m_infoGen.a_xmlSheets->Translate("actionNoRoute", "ACTIONNAME", name, "PERSONNAME",
                                                    owner.m_charStack.GetFullName()));
  }
  if (dropped.a_actionID > 0) m_infoGen.View().FocusAction(owner.m_objectID, dropped);
  QueuePanelRefresh(owner.m_objectID);
}

void ActionM::TravelTick(PlayerAction& action) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  VGOCommon& movement = owner->m_common;
  std::list<int>& route = movement.m_route.path;
  if (!route.empty() && owner->GetTileIndex() == movement.m_route.dest) {
    // Already there (put on the tile by other means): the rest of the way
    // would never be walked, and the journey would never end.
    route.clear();
    m_infoGen.View().ClearRoute(owner->m_objectID);
  }
  const std::string movementType = owner->GetMovementCostType();
  // m_travelTimeTicks carries the ticks owed beyond the tiles already passed; one is paid off each
  // hour while it is above 1.
  float elapsed = movement.m_travelTimeTicks;
  if (elapsed > 1.0f) elapsed -= 1.0f;
  // Only when at most one tick is owed are the journey's ticks recomputed from what is left of the
  // route and its passed ticks reset to 0.
  if (elapsed <= 1.0f) {
    // What is left of the way decides how long the journey still takes.
    action.a_actionTicks = static_cast<int>(movement.GetRouteTravelTime(route, movementType, movement.m_vehicleSpeed));
    action.a_actionPassTicks = 0;
  }
  // Example at speed 0.5: from 0, one tile is passed and 2 is owed. The next hour 2 becomes 1, a
  // tile is passed and 3 is owed; then 2 with no move, then 1 and a tile. That is one tile every
  // two hours.
  if (!route.empty() && elapsed <= 1.0f && owner->GetTileIndex() != movement.m_route.dest) {
    movement.UpdateCurrentSpeed(route, movementType);
    const float speed = movement.GetCurrentSpeed();
    const int tiles = CountTilesThisTick(route, speed, elapsed);
    PassTiles(*owner, tiles, speed);
  }
  movement.m_travelTimeTicks = elapsed;
}

int ActionM::CountTilesThisTick(const std::list<int>& route, float speed, float& elapsed) {
  int tiles = 0;
  // Each tile adds 1/speed ticks, and tiles keep being counted while the sum is at most 1.
  // Example: speed 2 from 0 counts three tiles (at 0, 0.5 and 1.0) and ends owing 1.5.
  for (auto next = route.begin(); elapsed <= 1.0f && next != route.end(); ++next) {
    ++tiles;
    float increment = 1.0f / speed;
    // A speed of 0 gives an infinite increment, which this catches.
    if (increment > kMaxTileTravelTicks) {
      DebugLogFloat("BUG: changing travel time too high", increment);
      increment = kTileTravelTicksCap;
    }
    elapsed += increment;
  }
  return tiles;
}

void ActionM::PassTiles(Person& owner, int tiles, float speed) {
  std::list<int>& route = owner.m_common.m_route.path;
  const float gameSpeed = m_infoGen.a_counter ? m_infoGen.a_counter->m_gameSpeed : 1.0f;
  // Seconds on screen for one tile; a stopped clock (speed 0) shows the move at once.
  const float secondsPerTile = speed * gameSpeed > 0.0f ? 1.0f / (speed * gameSpeed) : 0.0f;
  GameView& view = m_infoGen.View();
  std::vector<int> passed;
  for (int k = 0; k < tiles && !route.empty(); ++k) {
    passed.push_back(route.front());
    route.pop_front();
    // Each tile's passage is shown one tile's time after the previous one.
    view.PassRouteTile(owner.m_objectID, static_cast<float>(k) * secondsPerTile);
  }
  if (passed.empty() || !m_infoGen.a_mapM) return;
  const int width = m_infoGen.a_mapM->m_mapSize.x;
  if (width <= 0) return;
  // Tiles are indexed row by row, tile = y * width + x.
  owner.m_pos = v2i(passed.back() % width, passed.back() / width);
  if (owner.m_sprite) {
    // The previous curve is stopped so the sprite follows only this leg, which lasts one tile's
    // time per tile passed.
    owner.m_sprite->stopAllActionsByTag(kTravelAnimationTag);
    engine::Action* move = engine::BezierTo::create(static_cast<float>(passed.size()) * secondsPerTile,
                                                    TravelCurve(passed, width));
    move->setTag(kTravelAnimationTag);
    owner.m_sprite->runAction(move);
  }
}

engine::BezierConfig ActionM::TravelCurve(const std::vector<int>& passed, int mapWidth) {
  const auto pixel = [mapWidth](int tile) { return HexToPixel(tile % mapWidth, tile / mapWidth); };
  const float count = static_cast<float>(passed.size());
  engine::BezierConfig curve;
  // The control points are the tiles a third and two thirds of the way along. With 3 tiles passed
  // they are indexes 0 and 1 and the end is index 2; with one tile all three are the same.
  curve.controlPoint_1 = pixel(passed[static_cast<std::size_t>(count * kFirstCurvePoint)]);
  curve.controlPoint_2 = pixel(passed[static_cast<std::size_t>(count * kSecondCurvePoint)]);
  curve.endPosition = pixel(passed.back());
  return curve;
}

void ActionM::ShowTravelPath() {
  const std::shared_ptr<Person> owner = m_owner.lock();
  if (owner) m_infoGen.View().ShowRoute(owner->m_objectID, owner->m_common.m_route.path);
}

// ---- Effects of one tick ----

void ActionM::ApplyActionTickEffects(const XMLInfo& record, const PlayerAction& action, const std::string& section) {
  const auto owner = m_owner.lock();
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!owner || !people || !people->m_actionFact) return;
  std::vector<NeedEffect> effects;
  people->m_actionFact->CollectActionNeedPrefEffects(record, owner.get(), effects);
  // Effects come ordered by need, so each run of one need is summed into a single change. Example:
  // +1.0 from the action and -0.25 from a preference change that need by 0.75.
  for (std::size_t first = 0, end = 0; first < effects.size(); first = end) {
    float sum = 0.0f;
    while (end < effects.size() && effects[end].need == effects[first].need) sum += effects[end++].perHour;
    owner->m_needs.ChangeNeed(effects[first].need, record.GetObjInfoID(), sum, true);
  }
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets) return;
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, section, "potential")) {
    // Potential amounts are hundredths, weighed by probability: amount 50 at probability 0.5 adds
    // 0.25.
    owner->m_experience.AddPotentialStatus(entry.a_objInfoID, record.GetObjInfoID(),
                                           static_cast<float>(entry.a_amount) * 0.01f * entry.a_probability);
  }
  GainTickExperience(*owner, record, section);
  ChangeTickBrand(record, action, section);
}

void ActionM::ChangeTickBrand(const XMLInfo& record, const PlayerAction& action, const std::string& section) {
  FirmM* firms = m_infoGen.a_firmM;
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (action.a_actionFirmID <= 0 || !firms || !sheets || !m_infoGen.a_randGen) return;
  const auto found = firms->m_firms.find(action.a_actionFirmID);
  // Only actions for a firm with a default job move its brand.
  if (found == firms->m_firms.end() || found->second.m_defaultJob <= 0) return;
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, section, "brandAwareness")) {
    // Each entry rolls its own chance. Amounts are ten-thousandths, so an amount of 25 changes
    // awareness by 0.0025.
    if (!stream.Chance(entry.a_probability)) continue;
    firms->AddAwarenessChange(action.a_actionFirmID, entry.a_objInfoID,
                              static_cast<float>(entry.a_amount) * kBrandChangeScale);
  }
  for (const ObjInfo& entry : sheets->GetObjInfoListWithGroups(record, 0, section, "brandReputation")) {
    if (!stream.Chance(entry.a_probability)) continue;
    FirmStack& firm = firms->m_firms[action.a_actionFirmID];
    // Reputation changes wait in the firm's pending list, scaled by WeighBrandChange against the
    // current reputation.
    firm.m_pendingReputationChanges[entry.a_objInfoID] +=
        WeighBrandChange(static_cast<float>(entry.a_amount) * kBrandChangeScale, firm.m_brandReputation);
  }
}

void ActionM::GainTickExperience(Person& owner, const XMLInfo& record, const std::string& section) {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  if (!sheets || !m_infoGen.a_randGen) return;
  const std::vector<ObjInfo> gains = sheets->GetObjInfoListWithGroups(record, 0, section, "xpGain");
  if (gains.empty()) return;
  // The chance of each gain is scaled by how far childhood has progressed; the amount is scaled
  // only by the options' multiplier.
  const float childhood = GetChildhoodProgress(*sheets, owner.m_charStack.a_ageMonths);
  const OptionsData* options = m_infoGen.a_optionsData;
  float multiplier = 1.0f;
  if (options && options->a_godMode) {
    multiplier = kGodModeXPMultiplier;
  } else if (options && options->a_fasterXP) {
    multiplier = kFasterXPMultiplier;
  }
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  for (const ObjInfo& entry : gains) {
    if (stream.Chance(entry.a_probability * childhood)) {
      owner.m_experience.AddXP(entry.a_objInfoID, static_cast<float>(entry.a_amount) * multiplier);
    }
  }
}

void ActionM::UseActionWaresForTick(PlayerAction& action, const XMLInfo& record) {
  const auto owner = m_owner.lock();
  if (!owner) return;
  std::list<ActionProblem> problems;
  const std::vector<AssetStack> used = GetActionTickWares(record, problems);
  if (problems.empty()) {
    UseAssetConsumption(m_infoGen, used, 1, owner);
    return;
  }
  DebugLog("Didn't pass checks, cancelling action");
  // One past the ticks marks the action cancelled for AdvanceFrontAction; consumption is applied
  // only when no ware is short.
  action.a_actionPassTicks = action.a_actionTicks + 1;
}

std::vector<AssetStack> ActionM::GetActionTickWares(const XMLInfo& record, std::list<ActionProblem>& problems) {
  const auto owner = m_owner.lock();
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  StackM* stacks = m_infoGen.a_stackM;
  if (!owner || !sheets || !stacks || !m_infoGen.a_peopleM) return {};
  const std::vector<ObjInfo> byTag = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareTagReq");
  const std::vector<ObjInfo> byID = sheets->GetObjInfoListWithGroups(record, 0, "action", "wareReq");
  // Only the two required lists are taken each tick; an action that asks for neither uses nothing.
  if (byTag.empty() && byID.empty()) return {};
  const std::map<int, AssetStack> usable = m_infoGen.a_peopleM->GetItemsUsableBy(*owner);
  // Both lists are taken against the same count of what the owner may use.
  std::vector<AssetStack> used = stacks->TakeWaresByTag(byTag, usable, problems, true);
  const std::vector<AssetStack> usedByID = stacks->TakeWaresByID(byID, usable, problems, true);
  used.insert(used.end(), usedByID.begin(), usedByID.end());
  return used;
}

void ActionM::CheckActionWares(const XMLInfo& record, std::list<ActionProblem>& problems, int siteID) {
  const auto owner = m_owner.lock();
  const PeopleM* people = m_infoGen.a_peopleM;
  // Without an owner or the rules, no reason is added, so the wares count as present.
  if (owner && people && people->m_actionFact) people->m_actionFact->CheckWaresAndProperty(record, *owner, siteID, problems);
}

std::pair<bool, long long> ActionM::ChargeActionMoney(const PlayerAction& action, const XMLInfo& record,
                                                      const std::string& section, const std::string& key,
                                                      bool costsOnly) {
  const auto owner = m_owner.lock();
  PFM* pfm = m_infoGen.a_pfm;
  const EconomyM* economy = m_infoGen.a_economyM;
  if (!pfm || !economy) return {true, 0};
  const int personID = owner ? owner->m_objectID : 0;
  // The record's amount, after the person's skill, is multiplied by the action's amount.
  const long long amount = economy->GetSkilledMoneyAmount(record, personID, section, key) * action.a_actionAmt;
  std::list<ActionProblem> ignored;
  const bool paid = pfm->CanAfford(-amount, ignored, 0, "");
  // Nothing is booked when the amount cannot be afforded or is 0. With costsOnly, only negative
  // amounts (costs) are booked; otherwise only positive ones. Example: -500 with costsOnly true is
  // booked.
  if (!paid || amount == 0 || (costsOnly ? amount > 0 : amount < 0)) return {paid, amount};
  // An override on the action wins over the record's finType.
  const int moneyType = action.a_actionFinTypeOverride > 0 ? action.a_actionFinTypeOverride
                                                           : record.GetInt(section, "finType");
  if (action.a_actionFirmID > 0) {
    // A firm's money is booked as taxable under the firm; a person's money asks the rules whether
    // it is taxable.
    pfm->AddTransaction(amount, moneyType, true, action.a_actionFirmID, 0);
  } else {
    const ActionFact* rules = m_infoGen.a_peopleM ? m_infoGen.a_peopleM->m_actionFact.get() : nullptr;
    pfm->AddTransaction(amount, moneyType, rules && rules->IsMoneyTaxable(record, amount), 0, 0);
  }
  return {paid, amount};
}

void ActionM::ShowActionProgress(const PlayerAction& /*action*/, const XMLInfo& record) {
  const auto owner = m_owner.lock();
  if (!owner || !m_infoGen.a_randGen) return;
  // The draws are the same whatever the figure is doing on screen: its motion
  // runs on real time, and the game's streams (saved with it) must not.
  RandUnit& stream = m_infoGen.a_randGen->GetStream(kRandPeople);
  if (!stream.Chance(kProgressAnimationChance)) return;
  const bool bounce = stream.Chance(kBounceChance);
  m_infoGen.View().ShowActionProgress(record, HexToPixel(owner->m_pos.x, owner->m_pos.y), owner->m_sprite, bounce);
}

// ---- Work, study and the end ----

void ActionM::WorkJobHour(PlayerAction& action) {
  const auto owner = m_owner.lock();
  JobM* jobs = m_infoGen.a_jobM;
  if (!owner || !jobs || !action.a_isActionStillValid) return;
  const JobStack job = jobs->GetPersonJob(owner->m_objectID, action.a_actionTagID);
  if (job.a_jobInfoID <= 0) DebugLogInt("ERROR: JobStack not found for ActionWork", action.a_actionTagID);
  const XMLInfo record = RecordOf(job.a_jobInfoID);
  const bool knownType =
      job.a_jobType == kJobTypeFullTime || job.a_jobType == kJobTypePartTime || job.a_jobType == kJobTypeCasual;
  // Hours allowed plus overtime bound the month. Example: 160 allowed, 0 overtime and 160 worked
  // ends the shift at once.
  if (job.a_jobHoursAllowed + job.a_jobHoursOvertime <= job.a_jobHoursWorked) {
    action.a_actionPassTicks = action.a_actionTicks;  // the month's hours are used up
  } else if (!knownType) {
    // Only the job manager books an hour; a shift paid without booking would
    // never run out of hours.
    DebugLogInt("ERROR: JobType not accounted for", job.a_jobType);
    action.a_actionPassTicks = action.a_actionTicks;
  } else {
    UseActionWaresForTick(action, record);
    // Short wares end the shift at ticks + 1, and the hour then earns and books nothing.
    if (action.a_actionPassTicks <= action.a_actionTicks) {
      // The action panel's wages label follows the accrued wages at its every update.
      owner->m_accruedWages = AddMoney(owner->m_accruedWages, job.a_jobAgreedPayCents);
      jobs->WorkHour(owner->m_objectID, job.a_jobID);
    }
  }
  FinishShiftHour(action, record);
}

void ActionM::WorkFirmJobHour(PlayerAction& action) {
  const auto owner = m_owner.lock();
  JobM* jobs = m_infoGen.a_jobM;
  FirmM* firms = m_infoGen.a_firmM;
  if (!owner || !jobs || !firms || !action.a_isActionStillValid) return;
  const int firmID = action.a_actionFirmID;
  const JobStack job = FindFirmJob(firmID, action.a_actionTagID);
  const XMLInfo record = RecordOf(job.a_jobInfoID);
  if (job.a_jobID <= 0) {
    action.a_actionPassTicks = action.a_actionTicks;
  } else if (!FirmJobWorkable(firmID, job, record)) {
    action.a_actionPassTicks = action.a_actionTicks;
  } else if (job.a_jobHoursAllowed + job.a_jobHoursOvertime <= job.a_jobHoursWorked) {
    action.a_actionPassTicks = action.a_actionTicks;
  } else {
    // The member is the household's own: the hour earns the firm output,
    // not the member a wage, and books nothing with the job manager.
    const IncomeSt& experience = owner->m_experience.m_experienceBook;
    // The hour's output is the roll plus one, used both to generate the firm's jobs and to use its
    // inputs.
    const int outputHours = jobs->RollWorkHour(job, experience, firmID) + 1;
    const float efficiency = jobs->GetJobEfficiency(job.a_jobInfoID, experience);
    firms->GenerateFirmJobs(firmID, job.a_jobID, outputHours);
    firms->UseJobInputs(firmID, job.a_jobID, outputHours);
    firms->UseJobAssets(firmID, job.a_jobID);
    // On a chance each hour, reputation moves by the member's efficiency at the job.
    if (m_infoGen.a_randGen && m_infoGen.a_randGen->GetStream(kRandPeople).Chance(kJobReputationChance)) {
      firms->ApplyJobReputation(firmID, job.a_jobID, efficiency);
    }
    AddHourSpent(*owner, job.a_jobInfoID);
  }
  FinishShiftHour(action, record);
}

bool ActionM::FirmJobWorkable(int firmID, const JobStack& job, const XMLInfo& record) const {
  std::list<ActionProblem> problems;
  std::vector<AssetStack> assets;
  std::vector<ObjInfo> inputs;
  m_infoGen.a_firmM->CheckWorkProblems(firmID, record, problems, assets, inputs, job.GetRemainingHours());
  // Every problem is posted as a note each hour that it holds.
  for (const ActionProblem& problem : problems) PushErrorNote(problem.a_problemString);
  return problems.empty();
}

JobStack ActionM::FindFirmJob(int firmID, int jobID) const {
  return m_infoGen.a_firmM ? m_infoGen.a_firmM->GetFirmJob(firmID, jobID) : JobStack{};
}

void ActionM::StudyHour(PlayerAction& action) {
  const auto owner = m_owner.lock();
  if (!owner || !action.a_isActionStillValid) return;
  auto& enrolments = owner->m_experience.m_enrolments;
  // No enrolment for the tag, or no data, cancels the study at ticks + 1.
  const auto enrolment = enrolments.find(action.a_actionTagID);
  if (enrolment == enrolments.end() || !m_infoGen.a_xmlSheets) {
    action.a_actionPassTicks = action.a_actionTicks + 1;
  } else {
    const XMLInfo education = m_infoGen.a_xmlSheets->GetEduInfo(false, ObjInfo(enrolment->second.a_eduObjInfoID));
    // One hour is added while under the education's maximum. Example: at 99 of 100 the hour makes
    // 100, and the next hour cancels the study.
    if (enrolment->second.m_eduTicksCompleted < GetMaxStudyHours(education, true)) {
      ++enrolment->second.m_eduTicksCompleted;
    } else {
      action.a_actionPassTicks = action.a_actionTicks + 1;
    }
  }
  FinishShiftHour(action, RecordOf(action.a_actionObjInfoID));
}

void ActionM::FinishShiftHour(const PlayerAction& action, const XMLInfo& record) {
  // Shifts skip the start and end phases, so this repeats the in-progress window for the
  // animation; from the last tick on, the person may meet someone.
  if (action.a_actionPassTicks > 0 && action.a_actionPassTicks < action.a_actionTicks - 1) {
    ShowActionProgress(action, record);
  }
  if (action.a_actionPassTicks >= action.a_actionTicks - 1) TryMeetPerson(action);
}

// ---- Helpers ----

bool ActionM::IsSpawnableSiteType(int siteObjInfoID) const {
  if (!m_infoGen.a_cityCatalogue) return false;
  const std::vector<ObjInfo>& spawns = m_infoGen.a_cityCatalogue->m_siteSpawns;
  // A site type may be spawned only when the city catalogue's site spawns list it.
  return std::any_of(spawns.begin(), spawns.end(),
                     [siteObjInfoID](const ObjInfo& entry) { return entry.a_objInfoID == siteObjInfoID; });
}

XMLInfo ActionM::RecordOf(int id) const {
  if (id <= 0 || !m_infoGen.a_xmlSheets) return XMLInfo{};
  return m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(id));
}

int ActionM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

bool ActionM::IsBaby(const Person& owner) const {
  // Without data no one counts as a baby.
  return m_infoGen.a_xmlSheets &&
         owner.m_charStack.a_ageMonths < m_infoGen.a_xmlSheets->GetCachedAgeGroupMonths(kStageBaby);
}

void ActionM::AddHourSpent(Person& owner, int activityID) const {
  ++owner.m_experience.m_hoursSpentByActivity[activityID];
}

void ActionM::PlaceOwnerOnTile(Person& owner, int tile) const {
  const MapM* map = m_infoGen.a_mapM;
  if (!map || !map->IsInsideMap(tile)) return;
  // The tile index is row by row, as in PassTiles; the sprite then glides there in
  // kPlaceOnSiteSeconds.
  owner.m_pos = v2i(tile % map->m_mapSize.x, tile / map->m_mapSize.x);
  if (owner.m_sprite) {
    owner.m_sprite->runAction(engine::MoveTo::create(kPlaceOnSiteSeconds, HexToPixel(owner.m_pos.x, owner.m_pos.y)));
  }
}

void ActionM::QueuePanelRefresh(int personID) const {
  m_infoGen.View().MarkDirty(ViewKind::PersonActionPanel, personID);
}

void ActionM::PushErrorNote(const std::string& text) const {
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->PushErrorNote(text);
}

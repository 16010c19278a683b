/*
 * Works out how fast a map object moves over tiles. TileCost turns a tile's layer value and
 * movement kind into a cost, UpdateVehicleSpeed sets the owner's base speed, and
 * UpdateCurrentSpeed multiplies the two for the next tile of a path. GetRouteTravelTime sums 1 /
 * cost over a whole path and resolves the movement kind once for all of it. Init has to run before
 * SetupMovement, because the owner and the context it stores are what SetupMovement and the cost
 * lookups read.
 */
#include "world/VGOCommon.h"

#include <algorithm>
#include <cmath>

#include "actions/ActivityIds.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "people/Person.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/VGO.h"

namespace {

constexpr int kPolicyRoadSpeed = 5031;

// The multiplier of a policy effect: a missing, zero, negative or non-number
// effect counts as 1, so a tile's cost never drops to 0.
float PolicyMultiplier(const GameData* gameData, int effectID) {
  if (!gameData) return 1.0f;
  const float effect = gameData->GetPolicyEffect(effectID);
  return effect > 0.0f ? effect : 1.0f;
}

}  // namespace

void VGOCommon::Init(SimContext infoGen, const std::shared_ptr<VGO>& owner) {
  m_infoGen = infoGen;
  m_owner = owner;
  m_route.m_infoGen = infoGen;
}

void VGOCommon::SetupMovement() {
  // If the owner has expired, the route keeps its previous owner id.
  if (const auto owner = m_owner.lock()) m_route.m_ownerID = owner->m_objectID;
  UpdateVehicleSpeed();
}

void VGOCommon::ResetMovement() {
  m_route.dest = 0;
  m_route.complete = true;
}

float VGOCommon::GetRouteTileCost(int tileIndex, const std::string& movementType) const {
  return TileCost(tileIndex, KindOf(movementType));
}

VGOCommon::MovementKind VGOCommon::KindOf(const std::string& movementType) {
  if (movementType == kCostRoad) return MovementKind::kRoad;
  if (movementType == kCostRail) return MovementKind::kRail;
  if (movementType == kCostWalk) return MovementKind::kWalk;
  return MovementKind::kOther;
}

float VGOCommon::TileCost(int tileIndex, MovementKind kind) const {
  const MapM* map = m_infoGen.a_mapM;
  // Without a map every layer reads as 0, so a road or rail tile costs the base 4.0, with road
  // still scaled by the policy multiplier.
  auto layerValue = [map, tileIndex](const MapClass MapSpawn::*layer) {
    return map ? static_cast<float>(GetTileValue(map->m_mapSpawn.*layer, tileIndex)) : 0.0f;
  };
  switch (kind) {
    case MovementKind::kRoad:
      // Example: a road layer value of 2 with no policy effect gives (2 × 0.95 + 1) × 1 × 4 =
      // 11.6. A rail layer value of 0 gives 4.0, walking is always 3.0 and any other kind is 4.0.
      return (layerValue(&MapSpawn::m_roadLayer) * 0.95f + 1.0f) *
             PolicyMultiplier(m_infoGen.a_gameData, kPolicyRoadSpeed) * 4.0f;
    case MovementKind::kRail:
      return (layerValue(&MapSpawn::m_transitLayer) * 0.95f + 1.0f) * 4.0f;
    case MovementKind::kWalk:
      return 0.75f * 4.0f;
    case MovementKind::kOther:
      break;
  }
  return 4.0f;
}

ObjInfo VGOCommon::GetMovementObjInfo(const std::string& movementType) const {
  const std::string& type = movementType.empty() ? m_movementType : movementType;
  if (type == kCostRoad) return ObjInfo(kActivityTravelRoad);
  if (type == kCostRail) return ObjInfo(kActivityTravelRail);
  if (type == kCostWalk) return ObjInfo(kActivityTravelWalk);
  return ObjInfo(0);
}

void VGOCommon::UpdateCurrentSpeed(const std::list<int>& path, const std::string& movementType) {
  if (path.empty()) {
    m_currentSpeed = 0.0f;
    m_travelTimeTicks = 0.0f;
    return;
  }
  m_currentSpeed = m_vehicleSpeed * GetRouteTileCost(path.front(), movementType.empty() ? m_movementType : movementType);
}

float VGOCommon::GetCurrentSpeed() {
  // The negated test catches NaN as well as 0 and negative values.
  if (!(m_currentSpeed > 0.0f)) {
    DebugLogFloat("BUG: Current speed went bad in ProcessTravelTimeTicksToNextPos", m_currentSpeed);
    m_currentSpeed = 1.0f;
  }
  return m_currentSpeed;
}

float VGOCommon::GetRouteTravelTime(const std::list<int>& path, const std::string& movementType, float speed) const {
  // The negated test also turns NaN into 0.1. Example: two walking tiles at speed 0.05 give (1/3 +
  // 1/3) / 0.1 ≈ 6.67.
  if (!(speed >= 0.1f)) speed = 0.1f;
  const MovementKind kind = KindOf(movementType);
  float total = 0.0f;
  for (int tile : path) total += 1.0f / TileCost(tile, kind);
  return total / speed;
}

void VGOCommon::UpdateVehicleSpeed() {
  if (m_movementType == kCostRoad) {
    float fastest = 0.0f;
    const auto person = std::dynamic_pointer_cast<Person>(m_owner.lock());
    if (person && m_infoGen.a_xmlSheets) {
      for (const auto& [assetID, asset] : person->m_stockpile.m_assets) {
        const float speed = m_infoGen.a_xmlSheets->GetWareInfo(true, asset.a_objInfo).GetStat("vehicleSpeed");
        if (speed > fastest) fastest = speed;
      }
    }
    // With no Person owner or no assets, the fastest speed stays 0. That logs the warning below,
    // and the final check then turns it into 1.0.
    m_vehicleSpeed = fastest;
    if (m_vehicleSpeed < 1.0f) DebugLog("WARNING: fastest vehicle slower than public transport I think, are you sure?");
  } else if (m_movementType == kCostRail || m_movementType == kCostWalk) {
    m_vehicleSpeed = 1.0f;
  }
  // Any other movement type keeps the vehicle speed set before. This check also turns a zero,
  // negative or NaN result into 1.0.
  if (!(m_vehicleSpeed > 0.0f)) m_vehicleSpeed = 1.0f;
}

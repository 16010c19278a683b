#pragma once
// The movement of a map object: its route, speed and the travel cost of tiles
// by mode of travel. A higher tile cost means faster travel: the time to cross
// a route is the sum of 1 / cost over its tiles.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <list>
#include <memory>
#include <string>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "core/ObjInfo.h"
#include "world/InfoGen.h"
#include "world/Pathfinder.h"

class VGO;

inline constexpr const char* kCostRoad = "costRoad";
inline constexpr const char* kCostRail = "costRail";
inline constexpr const char* kCostWalk = "costWalk";

class VGOCommon {
 public:
  virtual ~VGOCommon() = default;

  // The owner is held weakly: the object owns this member.
  virtual void Init(SimContext infoGen, const std::shared_ptr<VGO>& owner);
  // The route's owner id becomes the owner's object id; then the vehicle speed.
  virtual void SetupMovement();
  // No destination, route complete.
  virtual void ResetMovement();
  virtual void InitAfterLoad() {}
  virtual void UpdateMovement() {}
  virtual void EveryLoopMovement() {}
  virtual void RemoveMovement() {}

  // The travel cost of one tile for a movement type. A missing policy effect
  // counts as 1, never 0.
  float GetRouteTileCost(int tileIndex, const std::string& movementType) const;
  // The travel record of a movement type ("" for the owner's own): 70011 road,
  // 70014 rail, 70017 walking, 0 for any other.
  ObjInfo GetMovementObjInfo(const std::string& movementType) const;
  // The current speed at the start of a path (tiles a tick: the vehicle
  // speed times the next tile's cost for the movement type, "" the owner's
  // own); 0 for an empty path, which also resets the travel time.
  void UpdateCurrentSpeed(const std::list<int>& path, const std::string& movementType = "");
  // The current speed; a value that went bad (0, negative, NaN) is logged and
  // reset to 1.0.
  float GetCurrentSpeed();
  // (sum of 1 / tile cost over the path) / speed, a speed below 0.1 counting as 0.1.
  float GetRouteTravelTime(const std::list<int>& path, const std::string& movementType, float speed) const;
  // The vehicle speed for the owner's movement type: by road the fastest
  // vehicle the owner holds, by rail and on foot 1.0.
  void UpdateVehicleSpeed();

  float m_currentSpeed = 0.0f;
  float m_travelTimeTicks = 0.0f;
  float m_vehicleSpeed = 1.0f;  // not saved: found again when the person is set up
  std::string m_movementType = kCostRail;
  Pathfinder m_route;
  int m_teamID = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("m_pathfinder", m_route);
    archive& make_nvp("m_teamID", m_teamID);
    archive& make_nvp("m_movementType", m_movementType);
    BindHeld(archive, "m_currentSpeed", m_currentSpeed, kFigureRange);
    BindHeld(archive, "m_travelTimeTicks", m_travelTimeTicks, kFigureRange);
  }

  static constexpr int kPatch = 0;

 protected:
  SimContext m_infoGen;
  std::weak_ptr<VGO> m_owner;

 private:
  // The movement types, resolved once for a whole route.
  enum class MovementKind { kRoad, kRail, kWalk, kOther };
  static MovementKind KindOf(const std::string& movementType);
  float TileCost(int tileIndex, MovementKind kind) const;
};

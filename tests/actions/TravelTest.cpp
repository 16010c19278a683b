// Journeys: a person whose next action lies elsewhere travels there along a
// route, a number of tiles each tick by its speed, with the sprite curving
// over the tiles passed and the route's arrows; a place with no way there
// drops the action with a note instead of searching again every hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActivityIds.h"
#include "core/HexGeometry.h"
#include "platform/engine/Action.h"
#include "platform/engine/Sprite.h"
#include "tests/actions/ActionFixture.h"
#include "scene/InputM.h"
#include "world/MapM.h"
#include "world/PathM.h"

namespace {

class TravelTest : public ActionFixture {
 protected:
  int Width() { return Bundle().a_mapM->m_mapSize.x; }
  int Tile(int column, int row) { return row * Width() + column; }
  VGOCommon& Movement() { return m_adult->m_common; }

  // A row of tiles east of the person, none of them on a ferry route, so a
  // tile by ferry costs 4 and the speed is 4 x the vehicle speed.
  std::list<int> RouteEast(int tiles) {
    std::list<int> route;
    const MapM& map = *Bundle().a_mapM;
    for (int k = 1; k <= tiles; ++k) {
      const int tile = Tile(m_adult->m_pos.x + k, m_adult->m_pos.y);
      EXPECT_TRUE(map.IsInsideMap(tile));
      EXPECT_EQ(GetTileValue(map.m_mapSpawn.m_transitLayer, tile), 0);
      route.push_back(tile);
    }
    return route;
  }
  // The journey along the route, queued in front as the queue would.
  void StartJourney(const std::list<int>& route, float vehicleSpeed) {
    ASSERT_EQ(m_adult->GetMovementCostType(), kCostRail);
    Movement().m_vehicleSpeed = vehicleSpeed;
    Movement().m_travelTimeTicks = 0.0f;
    Movement().m_route.path = route;
    Movement().m_route.dest = route.back();
    Queue().AddAction(People().m_actionFact->MakePlayerAction(kActivityTravelRail, route.back(), 0, 0, 1, kActionMove),
                      false);
  }
  // Cuts the tile off the path graph, so that no route leads there.
  void Isolate(int tile) {
    PathM& paths = *Bundle().a_pathM;
    for (int near : paths.GetConnections(tile)) {
      std::vector<int>& back = paths.EditConnectionMap()[near];
      back.erase(std::remove(back.begin(), back.end(), tile), back.end());
    }
    paths.EditConnectionMap().erase(tile);
  }
};

TEST_F(TravelTest, TilesAreCoveredByTheTravelTimeOfEachTick) {
  const struct {
    float vehicleSpeed;  // x 4 a tile by ferry: 2 and 0.5 tiles a tick
    int tiles;
    std::vector<int> passedEachTick;
    std::vector<float> travelTimeEachTick;
  } cases[] = {
      {0.5f, 6, {3, 2, 1}, {1.5f, 1.5f, 0.0f}},  // 0.5, 1.0, 1.5 in the first tick; used up in the third
      {0.125f, 5, {1, 1, 0, 1, 0, 1}, {2.0f, 3.0f, 2.0f, 3.0f, 2.0f, 3.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vehicleSpeed);
    Queue().m_actions.clear();
    const std::list<int> route = RouteEast(c.tiles);
    StartJourney(route, c.vehicleSpeed);
    std::size_t left = route.size();
    for (std::size_t tick = 0; tick < c.passedEachTick.size(); ++tick) {
      SCOPED_TRACE("tick " + std::to_string(tick + 1));
      Tick();
      EXPECT_EQ(static_cast<int>(left - Movement().m_route.path.size()), c.passedEachTick[tick]);
      left = Movement().m_route.path.size();
      EXPECT_FLOAT_EQ(Movement().m_travelTimeTicks, c.travelTimeEachTick[tick]);
      const int done = c.tiles - static_cast<int>(left);
      if (done > 0) {
        const auto it = std::next(route.begin(), done - 1);
        EXPECT_EQ(m_adult->GetTileIndex(), *it);  // on the last tile passed
      }
    }
  }
  // The fast journey was removed with its route; the slow one still runs.
  EXPECT_EQ(Queue().m_actions.size(), 1u);
}

TEST_F(TravelTest, AJourneyEndsWithItsRouteAndTheHoursCountAsTravelling) {
  StartJourney(RouteEast(6), 0.5f);
  Tick();
  ASSERT_EQ(Queue().m_actions.size(), 1u);
  // The journey's hours follow what is left of the way: 3 tiles at 2 a tick.
  EXPECT_EQ(Queue().m_actions.front().a_actionTicks, 3);
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 1);
  Tick();
  Tick();
  EXPECT_TRUE(Queue().m_actions.empty());
  EXPECT_FLOAT_EQ(Movement().m_currentSpeed, 0.0f);  // reset with the empty route
  EXPECT_EQ(HoursBooked(m_adult, kActivityTravelRail), 3);
}

TEST_F(TravelTest, TheSpriteCurvesOverThePassedTiles) {
  const std::list<int> route = RouteEast(6);
  StartJourney(route, 0.5f);
  Tick();  // three tiles
  ASSERT_NE(m_adult->m_sprite, nullptr);
  engine::Action* move = m_adult->m_sprite->getActionByTag(999);
  ASSERT_NE(move, nullptr);
  EXPECT_NE(dynamic_cast<engine::BezierTo*>(move), nullptr);

  const std::vector<int> three(route.begin(), std::next(route.begin(), 3));
  const engine::BezierConfig curve = ActionM::TravelCurve(three, Width());
  const auto pixel = [this](int tile) { return HexToPixel(tile % Width(), tile / Width()); };
  EXPECT_EQ(curve.controlPoint_1, pixel(three[0]));
  EXPECT_EQ(curve.controlPoint_2, pixel(three[1]));
  EXPECT_EQ(curve.endPosition, pixel(three[2]));
  const std::vector<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const engine::BezierConfig longer = ActionM::TravelCurve(ten, Width());
  EXPECT_EQ(longer.controlPoint_1, pixel(4));  // index 3
  EXPECT_EQ(longer.controlPoint_2, pixel(7));  // index 6
}

TEST_F(TravelTest, ASpeedNearZeroIsCappedAtTenTicksATile) {
  TakeLines();
  float elapsed = 0.0f;
  EXPECT_EQ(ActionM::CountTilesThisTick({1, 2, 3}, 1.0e-6f, elapsed), 1);
  EXPECT_FLOAT_EQ(elapsed, 10.0f);
  const std::vector<std::string> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("BUG: changing travel time too high", 0), 0u);
}

TEST_F(TravelTest, APersonAwayFromASiteTravelsThereAlongItsRouteAndThenActs) {
  const MapSites& sites = Bundle().a_mapM->m_mapSites;
  // The site farthest from the person, for a journey of several hours.
  int siteID = 0;
  int farthest = 0;
  for (const auto& [id, site] : sites.m_sites) {
    const int width = Width();
    const int tiles = HexDistance(m_adult->m_pos.x, m_adult->m_pos.y, site.a_siteIntPos % width,
                                  site.a_siteIntPos / width);
    if (tiles > farthest && tiles < 60) {
      farthest = tiles;
      siteID = id;
    }
  }
  ASSERT_GT(farthest, 15);
  const int target = sites.GetSite(siteID).a_siteIntPos;
  const int id = Queue(70905, m_adult, siteID);
  Tick();
  ASSERT_EQ(Queue().m_actions.size(), 2u);
  const PlayerAction& journey = Queue().m_actions.front();
  EXPECT_EQ(journey.a_actionType, kActionMove);
  EXPECT_EQ(journey.a_actionPos, target);
  EXPECT_EQ(Movement().m_route.dest, target);
  EXPECT_FALSE(Movement().m_route.path.empty());  // under way
  // No window shows the way here: no arrows are made for it.
  EXPECT_TRUE(Bundle().a_inputM->m_routeArrows[m_adult->m_objectID].empty());
  EXPECT_FALSE(Bundle().a_inputM->m_arrowRemovals[m_adult->m_objectID].empty());  // the tiles passed go

  int hours = 1;
  while (m_adult->GetTileIndex() != target && hours < 100) {
    Tick();
    ++hours;
  }
  EXPECT_EQ(m_adult->GetTileIndex(), target);
  EXPECT_GT(hours, 1);  // more than an hour on the way
  Tick();
  ASSERT_EQ(Queue().m_actions.size(), 1u);
  EXPECT_EQ(Queue().m_actions.front().a_actionID, id);
  EXPECT_EQ(Queue().m_actions.front().a_actionPassTicks, 1);  // begun on arrival
}

TEST_F(TravelTest, APlaceWithNoWayThereDropsTheActionOnceWithANote) {
  const int there = Tile(m_adult->m_pos.x + 8, m_adult->m_pos.y + 2);
  Isolate(there);
  Queue(70905);
  Queue().m_actions.back().a_actionPos = there;
  Queue(70906);  // waits behind it, here
  TakeLines();
  Tick();
  EXPECT_EQ(NewestNote().a_noteString, "Long walk was dropped: Ada Reed can find no way there.");
  EXPECT_EQ(NewestNote().a_noteSound, "sfxError8");
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70906});
  EXPECT_TRUE(Movement().m_route.path.empty());
  std::size_t searches = 0;
  for (const std::string& line : TakeLines()) searches += line.find("No route for the action") != std::string::npos;
  EXPECT_EQ(searches, 1u);
  // The next hours go on with what is left; the place is not tried again.
  for (int hour = 0; hour < 5; ++hour) Tick();
  for (const std::string& line : TakeLines()) EXPECT_EQ(line.find("No route for the action"), std::string::npos);
  EXPECT_EQ(m_adult->m_pos, v2i(20, 15));
}

TEST_F(TravelTest, APersonPutOnItsDestinationEndsItsJourney) {
  const std::list<int> route = RouteEast(6);
  StartJourney(route, 0.125f);
  Tick();
  m_adult->m_pos = v2i(route.back() % Width(), route.back() / Width());  // placed there, as a forced activity does
  Tick();
  EXPECT_TRUE(Movement().m_route.path.empty());
  EXPECT_TRUE(Queue().m_actions.empty());
}

TEST_F(TravelTest, NoJourneyToTheTileThePersonStandsOn) {
  const int here = m_adult->GetTileIndex();
  Queue().QueueTravelTo(here);
  EXPECT_TRUE(Queue().m_actions.empty());
  Queue(70905);
  Queue().m_actions.back().a_actionPos = here;
  Tick();
  EXPECT_EQ(QueuedActivities(), std::vector<int>{70905});
}

}  // namespace

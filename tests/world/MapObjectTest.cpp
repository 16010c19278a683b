// The registry of map objects, and the objects' movement and needs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "actions/ActivityIds.h"
#include "actions/QuestM.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "tests/core/DataStoreFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDash.h"
#include "world/GOM.h"
#include "world/GameData.h"
#include "world/MapM.h"
#include "world/VGO.h"

namespace {

// Checked at compile time: a RecordingVGO deleted through a VGO pointer runs its own destructor,
// and so records "destroyed", only if VGO's destructor is virtual.
static_assert(std::has_virtual_destructor_v<VGO>, "objects are deleted through the base");

// A map object that records the hooks the registry calls.
class RecordingVGO : public VGO {
 public:
  // The log vector is not owned and must outlive the object, because the destructor writes to it.
  // In GOMLifetime this holds because calls is declared before the registry.
  explicit RecordingVGO(std::vector<std::string>* calls) : m_calls(calls) {}
  ~RecordingVGO() override { m_calls->push_back("destroyed " + std::to_string(m_objectID)); }
  void InitAfterLoad() override { m_calls->push_back("afterLoad " + std::to_string(m_objectID)); }
  // Records first and then runs the base removal, which gives the order "remove 1" before
  // "destroyed 1" in the removal test.
  void RemoveVGO() override {
    m_calls->push_back("remove " + std::to_string(m_objectID));
    VGO::RemoveVGO();
  }

 private:
  std::vector<std::string>* m_calls;
};

// Adding an object advances the PFM's finance counter, so the registry is given a bundle that
// points at this fixture's PFM.
class GOMTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // The PFM pointer has to be in the bundle before the bundle is handed to the registry.
    m_bundle.a_pfm = &m_pfm;
    m_gom.SetInfoGen(m_bundle);
  }
  // The registry keeps its own reference to the object. The returned pointer lets a test watch the
  // object or drop it.
  std::shared_ptr<VGO> Add() {
    auto object = std::make_shared<RecordingVGO>(&m_calls);
    m_gom.AddObject(object);
    return object;
  }

  // Declared before the registry, so the vector is destroyed after it. Objects the registry still
  // owns can then record their destruction into it.
  std::vector<std::string> m_calls;
  PFM m_pfm;
  InfoGen m_bundle;
  GOM m_gom;
};

// With the finance counter at 40, three additions give ids 1, 2 and 3 and leave the counter at 43,
// one step per object. Lookups of -1, and of the unused id 4, return null.
TEST_F(GOMTest, IdsCountUpAndAdvanceTheFinanceCounter) {
  m_pfm.m_nextValidFinID = 40;
  const auto a = Add();
  const auto b = Add();
  const auto c = Add();
  EXPECT_EQ(a->m_objectID, 1);
  EXPECT_EQ(b->m_objectID, 2);
  EXPECT_EQ(c->m_objectID, 3);
  EXPECT_EQ(m_pfm.m_nextValidFinID, 43);
  EXPECT_EQ(m_gom.GetObject(2), b);
  EXPECT_EQ(m_gom.GetObject(-1), nullptr);
  EXPECT_EQ(m_gom.GetObject(4), nullptr);

  // A registry read from a save whose counter stood at 7 goes on with 8.
  m_gom.m_nextValidID = 7;
  // The next id is one above the counter, so a counter of 7 gives 8.
  EXPECT_EQ(Add()->m_objectID, 8);
}

// Removal happens in two steps. QueueObjectRemoval only records the id and returns whether it was
// already queued (false the first time, true the second). ProcessRemovals then removes the object
// and detaches its sprite.
TEST_F(GOMTest, RemovalWaitsForTheFrameAndRemovesOnce) {
  engine::Scene* scene = engine::Scene::create();
  // Retained so the scene survives until the release at the end; the autorelease pool is cleared
  // after that release.
  scene->retain();
  std::weak_ptr<VGO> watched;
  {
    // The block drops the test's own shared_ptr, so only the registry owns the object. The
    // weak_ptr then shows whether processing destroys it.
    const auto object = Add();
    object->m_sprite = engine::Sprite::create();
    scene->addChild(object->m_sprite);
    watched = object;
  }
  EXPECT_FALSE(m_gom.QueueObjectRemoval(1));
  EXPECT_TRUE(m_gom.QueueObjectRemoval(1));  // already queued
  EXPECT_EQ(m_gom.GetRemovalQueue().size(), 1u);
  EXPECT_NE(m_gom.GetObject(1), nullptr);  // still live until the frame's removals
  EXPECT_EQ(scene->getChildrenCount(), 1u);

  m_gom.ProcessRemovals();
  EXPECT_EQ(m_gom.GetObject(1), nullptr);
  EXPECT_EQ(scene->getChildrenCount(), 0u);  // its sprite left the map
  EXPECT_TRUE(watched.expired());            // nobody else held it: destroyed
  EXPECT_EQ(m_calls, (std::vector<std::string>{"remove 1", "destroyed 1"}));
  EXPECT_TRUE(m_gom.GetRemovalQueue().empty());
  scene->release();
  // Clears whatever the engine's create calls left in the autorelease pool, so nothing from this
  // test carries over to later tests.
  engine::AutoreleasePool::getInstance().clear();
}

// An unknown id at the front of the queue ends that frame's processing after the alert. Id 2,
// queued behind 9, is only removed by the next ProcessRemovals, and object 1, which was never
// queued, stays.
TEST_F(GOMTest, ABadIdDelaysTheRestByOneFrame) {
  Add();
  Add();
  m_gom.QueueObjectRemoval(9);
  m_gom.QueueObjectRemoval(2);
  m_gom.ProcessRemovals();
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"ALERT: Removing from list, but already removed!: 9"});
  EXPECT_NE(m_gom.GetObject(2), nullptr);
  m_gom.ProcessRemovals();
  EXPECT_EQ(m_gom.GetObject(2), nullptr);
  EXPECT_NE(m_gom.GetObject(1), nullptr);
}

// InitAllObjects calls InitAfterLoad on each registered object in ascending id order.
TEST_F(GOMTest, AfterALoadEveryObjectRunsItsAfterLoadStepInIdOrder) {
  Add();
  Add();
  Add();
  m_gom.InitAllObjects();
  EXPECT_EQ(m_calls, (std::vector<std::string>{"afterLoad 1", "afterLoad 2", "afterLoad 3"}));
}

// This test has no fixture, so the registry is never given a bundle and still assigns id 1. Init
// hands the object a shared_ptr to itself, and the single "destroyed 1" shows this does not keep
// the object alive once the registry is gone.
TEST(GOMLifetime, DestroyingTheRegistryReleasesItsObjects) {
  std::vector<std::string> calls;
  std::weak_ptr<VGO> watched;
  {
    GOM gom;
    auto object = std::make_shared<RecordingVGO>(&calls);
    object->Init(InfoGen{}, object);  // the members hold their owner: no cycle
    gom.AddObject(object);
    watched = object;
  }
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(calls, std::vector<std::string>{"destroyed 1"});
}

// ---- Movement ----

class MovementTest : public LogCaptureTest {
 protected:
  // Every layer becomes a 4 by 4 grid of tiles 0 to 15, and the map size matches it, so tile 99 in
  // the cost table lies outside the map.
  void SetUp() override {
    LogCaptureTest::SetUp();
    for (auto& [key, layer] : m_map.GetLayers()) ResizeTileGrid(*layer, 4, 4);
    m_map.m_mapSize = v2i(4, 4);
    m_bundle.a_mapM = &m_map;
    m_bundle.a_gameData = &m_gameData;
    // The object is given the bundle and a shared_ptr to itself before any test reads its common
    // part.
    m_object = std::make_shared<VGO>();
    m_object->Init(m_bundle, m_object);
  }
  VGOCommon& Common() { return m_object->m_common; }

  MapM m_map;
  GameData m_gameData;
  InfoGen m_bundle;
  std::shared_ptr<VGO> m_object;
};

// Road cost grows in proportion to the policy value: policy 2 doubles 11.6 to 23.2. A missing,
// zero or negative policy counts as 1. A tile with no road or transit costs 4.0, as does a tile
// outside the map or any unknown mode. Water in the road layer drops the road cost to 0.2.
TEST_F(MovementTest, TileCostsByModeOfTravel) {
  m_map.m_mapSpawn.m_roadLayer.m_values[5] = 2;
  m_map.m_mapSpawn.m_roadLayer.m_values[6] = -1;  // water in the roads layer
  m_map.m_mapSpawn.m_transitLayer.m_values[5] = 1;
  const struct {
    const char* name;
    int tile;
    const char* mode;
    bool setPolicy;
    float policy;
    float cost;
  } cases[] = {
      {"road 2, policy 1", 5, kCostRoad, true, 1.0f, 11.6f},
      {"road 2, policy 2", 5, kCostRoad, true, 2.0f, 23.2f},
      {"road 2, policy missing counts as 1", 5, kCostRoad, false, 0.0f, 11.6f},
      {"road 2, policy 0 counts as 1", 5, kCostRoad, true, 0.0f, 11.6f},
      {"road 2, negative policy counts as 1", 5, kCostRoad, true, -3.0f, 11.6f},
      {"no road", 0, kCostRoad, true, 1.0f, 4.0f},
      {"water is slow by road", 6, kCostRoad, true, 1.0f, 0.2f},
      {"outside the map", 99, kCostRoad, true, 1.0f, 4.0f},
      {"transit 1", 5, kCostRail, false, 0.0f, 7.8f},
      {"no transit", 0, kCostRail, false, 0.0f, 4.0f},
      {"walking", 5, kCostWalk, false, 0.0f, 3.0f},
      {"any other mode", 5, "costSwim", false, 0.0f, 4.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared on every row, so a policy set by one row cannot leak into the rows that test a
    // missing policy.
    m_gameData.m_policyEffects.clear();
    if (c.setPolicy) m_gameData.m_policyEffects[5031] = c.policy;
    EXPECT_NEAR(Common().GetRouteTileCost(c.tile, c.mode), c.cost, 1e-4);
  }
}

// Three walking tiles at cost 3 give 1/3 + 1/3 + 1/3 = 1.0 at speed 1. Speed 2 halves that to 0.5.
// Speeds below 0.1, including 0, are raised to 0.1, which gives 10.
TEST_F(MovementTest, RouteTravelTimeIsTheSumOfInverseCostsOverTheSpeed) {
  const std::list<int> path = {0, 1, 2};
  EXPECT_NEAR(Common().GetRouteTravelTime(path, kCostWalk, 1.0f), 1.0f, 1e-6);
  EXPECT_NEAR(Common().GetRouteTravelTime(path, kCostWalk, 0.05f), 10.0f, 1e-5);  // at least 0.1
  EXPECT_NEAR(Common().GetRouteTravelTime(path, kCostWalk, 0.0f), 10.0f, 1e-5);
  EXPECT_NEAR(Common().GetRouteTravelTime(path, kCostWalk, 2.0f), 0.5f, 1e-6);
  EXPECT_EQ(Common().GetRouteTravelTime({}, kCostWalk, 1.0f), 0.0f);
  // A missing road policy never makes a time infinite.
  EXPECT_TRUE(std::isfinite(Common().GetRouteTravelTime(path, kCostRoad, 1.0f)));
}

// Vehicle speed 2 on the path {3, 4} gives 6.0, which matches the walking cost 3 times 2. An empty
// path zeroes both the speed and the travel ticks.
TEST_F(MovementTest, CurrentSpeedFollowsThePathAndRecoversFromBadValues) {
  Common().m_movementType = kCostWalk;
  Common().m_vehicleSpeed = 2.0f;
  Common().UpdateCurrentSpeed({3, 4});
  EXPECT_FLOAT_EQ(Common().m_currentSpeed, 6.0f);
  EXPECT_FLOAT_EQ(Common().GetCurrentSpeed(), 6.0f);
  Common().m_travelTimeTicks = 5.0f;
  Common().UpdateCurrentSpeed({});
  EXPECT_EQ(Common().m_currentSpeed, 0.0f);
  EXPECT_EQ(Common().m_travelTimeTicks, 0.0f);
  // Discards earlier lines, so the count below covers only the read of the zero speed.
  TakeLines();
  // A zero speed is reported as 1, logged once, and written back. The second read therefore finds
  // 1 and logs nothing.
  EXPECT_EQ(Common().GetCurrentSpeed(), 1.0f);
  EXPECT_EQ(TakeLines().size(), 1u);  // logged once, then repaired
  EXPECT_EQ(Common().GetCurrentSpeed(), 1.0f);
  EXPECT_TRUE(TakeLines().empty());
}

// An empty mode uses the object's own movement type, which starts as rail, so it gives the same
// record as kCostRail.
TEST_F(MovementTest, TravelRecordsOfTheModes) {
  EXPECT_EQ(Common().GetMovementObjInfo(kCostRoad).a_objInfoID, 70011);
  EXPECT_EQ(Common().GetMovementObjInfo(kCostRail).a_objInfoID, 70014);
  EXPECT_EQ(Common().GetMovementObjInfo(kCostWalk).a_objInfoID, kActivityTravelWalk);
  EXPECT_EQ(Common().GetMovementObjInfo("costSwim").a_objInfoID, 0);
  EXPECT_EQ(Common().GetMovementObjInfo("").a_objInfoID, 70014);  // the object's own: rail at first
}

class VehicleTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    boost::filesystem::create_directories("data/wares");
    // Three vehicle wares: speed 3, speed 0.5, and one with no speed attribute.
    WriteTextFile("data/wares/vehicles.xml",
                  "<wares>"
                  "<ware><id>301</id><stats active=\"1\" vehicleSpeed=\"3\"/></ware>"
                  "<ware><id>302</id><stats active=\"1\" vehicleSpeed=\"0.5\"/></ware>"
                  "<ware><id>303</id><stats active=\"1\"/></ware>"
                  "</wares>");
    // The sheets are loaded from the files just written; the person then reads them through the
    // bundle.
    m_sheets.InitAllAvailableData(OptionsData{});
    m_bundle.a_xmlSheets = &m_sheets;
    m_person = std::make_shared<Person>();
    m_person->Init(m_bundle, m_person);
  }
  // Property ids count up from 1 with the stockpile's size, so the gifts are keyed 1, 2 and 3 in
  // order and none overwrites another.
  void Give(int ware) {
    AssetStack asset;
    asset.a_objInfo = ObjInfo(ware);
    asset.a_propertyID = static_cast<int>(m_person->m_stockpile.m_assets.size()) + 1;
    m_person->m_stockpile.m_assets[asset.a_propertyID] = asset;
  }
  // Consumes the captured lines, so each call only sees what was logged since the previous
  // TakeLines.
  bool Warned() { return HasLineStartingWith(TakeLines(), "WARNING: fastest vehicle slower than public transport"); }

  XMLSheets m_sheets;
  InfoGen m_bundle;
  std::shared_ptr<Person> m_person;
};

// By road the fastest owned vehicle wins: 3 beats both 0.5 and the ware without a speed, and no
// warning is logged. Walking gives 1 whatever is owned.
TEST_F(VehicleTest, ByRoadTheFastestVehicleByRailAndOnFootOne) {
  VGOCommon& common = m_person->m_common;
  Give(302);
  Give(301);
  Give(303);
  common.m_movementType = kCostRoad;
  TakeLines();
  common.UpdateVehicleSpeed();
  EXPECT_EQ(common.m_vehicleSpeed, 3.0f);
  EXPECT_FALSE(Warned());

  common.m_movementType = kCostWalk;
  common.UpdateVehicleSpeed();
  EXPECT_EQ(common.m_vehicleSpeed, 1.0f);

  // Another mode keeps the speed it has.
  common.m_vehicleSpeed = 2.5f;
  common.m_movementType = "costSwim";
  common.UpdateVehicleSpeed();
  EXPECT_EQ(common.m_vehicleSpeed, 2.5f);
}

TEST_F(VehicleTest, ByRoadWithoutAFastVehicle) {
  VGOCommon& common = m_person->m_common;
  common.m_movementType = kCostRoad;
  TakeLines();
  common.UpdateVehicleSpeed();  // nothing at all: 0 becomes 1
  EXPECT_EQ(common.m_vehicleSpeed, 1.0f);
  EXPECT_TRUE(Warned());
  Give(302);
  common.UpdateVehicleSpeed();  // only a slow one: kept, with the warning
  EXPECT_EQ(common.m_vehicleSpeed, 0.5f);
  EXPECT_TRUE(Warned());
}

// ---- Needs ----

class NeedsTest : public LogCaptureTest {
 protected:
  // Three need ids, used only as keys of the needs and impact maps.
  static constexpr int kA = 1101;
  static constexpr int kB = 1103;
  static constexpr int kC = 1111;

  // Every manager the need changes reach is placed in the bundle before Init. The person starts
  // with all three needs at 500.
  void SetUp() override {
    LogCaptureTest::SetUp();
    m_bundle.a_peopleM = &m_people;
    m_bundle.a_questM = &m_quests;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_ui = m_ui;
    m_bundle.a_gameView = m_ui->GetGameView();
    m_bundle.a_notesM = &m_notes;
    m_person = std::make_shared<Person>();
    m_person->m_objectID = 1;
    m_person->Init(m_bundle, m_person);
    m_person->m_needs.m_needs = {{kA, 500.0f}, {kB, 500.0f}, {kC, 500.0f}};
  }
  // The person goes first, while the UI and game view that its bundle points at still exist.
  void TearDown() override {
    m_person.reset();
    delete m_ui;
    LogCaptureTest::TearDown();
  }
  // Each pair becomes one impact entry: the target need's id, with the weight stored as its
  // amount.
  static std::vector<ObjInfo> Targets(std::initializer_list<std::pair<int, long long>> targets) {
    std::vector<ObjInfo> list;
    for (const auto& [id, weight] : targets) {
      ObjInfo entry(id);
      entry.a_amount = weight;
      list.push_back(entry);
    }
    return list;
  }
  float Need(int id) { return m_person->m_needs.m_needs.at(id); }
  void Change(int id, float amount) { m_person->m_needs.ChangeNeed(id, 1211, amount, true); }

  PeopleM m_people;
  QuestM m_quests;
  OptionsData m_options;
  RandGen m_rand;
  UI* m_ui = new UI();
  NotesM m_notes;
  InfoGen m_bundle;
  std::shared_ptr<Person> m_person;
};

// Each row resets the needs and counts the requested quests first, so that the quest check only
// sees that row's request. A row that ends exactly on 1000 or 0 has nothing left over and spills
// nothing. "At zero already" moves B by 0.5 times -4, which gives 498.
TEST_F(NeedsTest, ChangesStayWithinTheBoundsAndSpillOver) {
  m_people.m_needImpactFull[kA] = Targets({{kB, 2}, {kC, 3}});
  m_people.m_needImpactZero[kA] = Targets({{kB, -4}});
  const struct {
    const char* name;
    float start, change;
    float a, b, c;
    bool quest;
  } cases[] = {
      // 990 + 30: 1000, spill sqrt(20 * 5) * 0.1 = 1.0 times each weight.
      {"over the top", 990.0f, 30.0f, 1000.0f, 502.0f, 503.0f, false},
      // 10 - 30: 0, spill sqrt(20 * 5) * 0.1 = 1.0; the need was above 0: quest.
      {"below zero", 10.0f, -30.0f, 0.0f, 496.0f, 500.0f, true},
      // Already at 0, -5: spill sqrt(25) * 0.1 = 0.5, no quest.
      {"at zero already", 0.0f, -5.0f, 0.0f, 498.0f, 500.0f, false},
      {"inside the bounds", 400.0f, 100.0f, 500.0f, 500.0f, 500.0f, false},
      {"exactly full", 990.0f, 10.0f, 1000.0f, 500.0f, 500.0f, false},
      {"exactly zero counts as empty", 10.0f, -10.0f, 0.0f, 500.0f, 500.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_person->m_needs.m_needs = {{kA, c.start}, {kB, 500.0f}, {kC, 500.0f}};
    const std::size_t questsBefore = m_quests.GetRequestedQuests().size();
    Change(kA, c.change);
    EXPECT_NEAR(Need(kA), c.a, 1e-4);
    EXPECT_NEAR(Need(kB), c.b, 1e-4);
    EXPECT_NEAR(Need(kC), c.c, 1e-4);
    EXPECT_EQ(m_quests.GetRequestedQuests().size() > questsBefore, c.quest);
    if (c.quest) {
      EXPECT_EQ(m_quests.GetRequestedQuests().back(), 97421);
    }
  }
  // Checked after the loop: the rows that emptied need A recorded person 1, the id set in SetUp.
  EXPECT_TRUE(m_people.m_personsHitZeroNeed.count(1));
  EXPECT_TRUE(m_ui->m_dash->m_warningRequests.at(1));  // the selector flashes the person's warning
}

// A need the person lacks is not created by a change, and a zero change leaves the value
// unchanged.
TEST_F(NeedsTest, NothingHappensToAMissingNeedOrAZeroChange) {
  m_person->m_needs.ChangeNeed(4242, 1211, 50.0f, true);
  EXPECT_EQ(m_person->m_needs.m_needs.count(4242), 0u);
  Change(kA, 0.0f);
  EXPECT_EQ(Need(kA), 500.0f);
}

// Infinities and NaN are dropped with a warning naming the need id, and the value stays at 500.
TEST_F(NeedsTest, ChangesThatAreNoNumberLeaveTheNeedAsItIs) {
  for (const float amount : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(amount);
    Change(kA, amount);
    EXPECT_EQ(Need(kA), 500.0f);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"WARNING: Need change is not a finite number, ignored: 1101"}));
  }
}

// With god mode on, the -300 is ignored but the +200 applies, giving 700.
TEST_F(NeedsTest, GodModeIgnoresLossesOnly) {
  m_options.a_godMode = true;
  Change(kA, -300.0f);
  EXPECT_EQ(Need(kA), 500.0f);
  Change(kA, 200.0f);
  EXPECT_EQ(Need(kA), 700.0f);
}

TEST_F(NeedsTest, SpillOverThatLeadsBackIsBounded) {
  // A full need spills into the other, which spills back: without a bound
  // this never ends.
  m_people.m_needImpactFull[kA] = Targets({{kB, 10}});
  // Both needs are already full, so every change spills straight back into the other one.
  m_people.m_needImpactFull[kB] = Targets({{kA, 10}});
  m_person->m_needs.m_needs = {{kA, 1000.0f}, {kB, 1000.0f}};
  Change(kA, 50.0f);
  EXPECT_EQ(Need(kA), 1000.0f);
  EXPECT_EQ(Need(kB), 1000.0f);
  const std::vector<std::string> warnings = LinesStartingWith(TakeLines(), "WARNING: Need spill-over stopped");
  EXPECT_EQ(warnings.size(), 1u);

  // A list that leads into itself from below zero ends the same way.
  m_people.m_needImpactZero[kC] = Targets({{kC, -5}});
  m_person->m_needs.m_needs[kC] = 0.0f;
  Change(kC, -10.0f);
  EXPECT_EQ(Need(kC), 0.0f);
}

// Twelve to the eighth is 429,981,696 changes. The spill count stops at the constant instead, and
// only one warning is logged.
TEST_F(NeedsTest, AWideImpactListIsBoundedInAllItsSpillOvers) {
  // Twelve entries of a need into itself, eight deep: twelve to the eighth
  // changes, unless the whole change is bounded.
  std::vector<ObjInfo> wide;
  for (int i = 0; i < 12; ++i) wide.push_back(Targets({{kA, -5}}).front());
  m_people.m_needImpactZero[kA] = wide;
  m_person->m_needs.m_needs[kA] = 0.0f;
  Change(kA, -10.0f);
  EXPECT_EQ(Need(kA), 0.0f);
  EXPECT_EQ(m_person->m_needs.GetLastChangeSpills(), VGONeeds::kMaxSpillChanges);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "WARNING: Need spill-over stopped").size(), 1u);

  // A list that ends by itself is not cut short.
  m_people.m_needImpactZero[kA] = Targets({{kB, -4}, {kC, -4}});
  // Needs B and C sit at 500, so each takes its -4 and spills no further. That gives exactly two
  // spills and no warning.
  Change(kA, -10.0f);
  EXPECT_EQ(m_person->m_needs.GetLastChangeSpills(), 2);
  EXPECT_TRUE(LinesStartingWith(TakeLines(), "WARNING: Need spill-over stopped").empty());
}

// Health and happiness changes go to the experience points and add no entry to the needs map.
// GetNeedValues leaves out health even when the map has it, so its size of 3 counts only needs A,
// B and C.
TEST_F(NeedsTest, HealthAndHappinessGoToTheExperienceBook) {
  Change(kNeedHealth, -25.0f);
  Change(kNeedHappiness, 40.0f);
  EXPECT_EQ(m_person->m_experience.m_healthPoints, -25.0f);
  EXPECT_EQ(m_person->m_experience.m_happinessPoints, 40.0f);
  EXPECT_EQ(m_person->m_needs.m_needs.count(kNeedHealth), 0u);
  // The pools stay out of the needs the action panel shows.
  m_person->m_needs.m_needs[kNeedHealth] = 3.0f;
  EXPECT_EQ(m_person->m_needs.GetNeedValues().count(kNeedHealth), 0u);
  EXPECT_EQ(m_person->m_needs.GetNeedValues().size(), 3u);
}

// One call takes each need's rate once. Need C has no rate and stays at 500.
TEST_F(NeedsTest, DecayTakesEachNeedsRateEveryHour) {
  m_people.m_needDecayRates = {{kA, 5.0f}, {kB, 2.5f}};
  m_person->m_needs.ApplyNeedsDecay();
  EXPECT_EQ(Need(kA), 495.0f);
  EXPECT_EQ(Need(kB), 497.5f);
  EXPECT_EQ(Need(kC), 500.0f);  // no rate: no decay
}

}  // namespace

namespace {

// A person whose data store knows the baby stage (36 months) and the babies'
// decay factor (0.5).
class BabyNeedsTest : public LogCaptureTest {
 protected:
  // The constants give a baby stage of 36 months and a decay factor of 0.5. CacheAgeGroupMonths is
  // called after the sheets are loaded.
  void SetUp() override {
    LogCaptureTest::SetUp();
    boost::filesystem::create_directories("data/misc");
    WriteTextFile("data/misc/constants.xml",
                  "<tags><tag><id>3000</id><stats active=\"1\"/>"
                  "<character babyMonths=\"36\" childMonths=\"156\"/>"
                  "<gameplay babyNeedsDecayRate=\"0.5\"/></tag></tags>");
    m_sheets.InitAllAvailableData(OptionsData{});
    m_sheets.CacheAgeGroupMonths();
    m_bundle.a_xmlSheets = &m_sheets;
    m_bundle.a_peopleM = &m_people;
    m_person = std::make_shared<Person>();
    m_person->Init(m_bundle, m_person);
  }
  XMLSheets m_sheets;
  PeopleM m_people;
  InfoGen m_bundle;
  std::shared_ptr<Person> m_person;
};

// Under 36 months, both pools stop at -500: a -800 change at 0 months and a -501 change at 35
// months both end at -500, while -300 is kept as it is. At 36 months the full -800 applies.
TEST_F(BabyNeedsTest, ABabysPointsNeverFallBelowMinus500) {
  const struct {
    int ageMonths;
    float change;
    float health;
  } cases[] = {{0, -800.0f, -500.0f}, {35, -501.0f, -500.0f}, {35, -300.0f, -300.0f}, {36, -800.0f, -800.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ageMonths);
    m_person->m_experience.m_healthPoints = 0.0f;
    m_person->m_experience.m_happinessPoints = 0.0f;
    m_person->m_charStack.a_ageMonths = c.ageMonths;
    m_person->m_needs.ChangeNeed(kNeedHealth, 1211, c.change, true);
    m_person->m_needs.ChangeNeed(kNeedHappiness, 1211, c.change, true);
    EXPECT_EQ(m_person->m_experience.m_healthPoints, c.health);
    EXPECT_EQ(m_person->m_experience.m_happinessPoints, c.health);
  }
}

// A 10-month-old gets 4 × 0.5 = 2. At 36 months the full 4 applies, and a need with no rate gives
// 0.
TEST_F(BabyNeedsTest, ABabysNeedsDecayByTheBabyFactor) {
  m_people.m_needDecayRates[1101] = 4.0f;
  m_person->m_charStack.a_ageMonths = 10;
  EXPECT_EQ(m_person->GetNeedDecayRate(1101), 2.0f);
  m_person->m_charStack.a_ageMonths = 36;
  EXPECT_EQ(m_person->GetNeedDecayRate(1101), 4.0f);
  EXPECT_EQ(m_person->GetNeedDecayRate(1103), 0.0f);
}

}  // namespace

// The map camera: zoom easing, key, edge and drag scrolling within the map,
// screen-to-map conversion, centring on a site and the zoom's shading.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/OptionsData.h"
#include "core/OptionsFile.h"
#include "core/RandGen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/core/LogCapture.h"
#include "scene/InputM.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"
#include "scene/MyCam.h"
#include "scene/ShaderM.h"
#include "scene/TileEngine.h"
#include "scene/TileFull.h"

namespace {

// The runner's screen size, which every expected value below follows: at zoom z the view is 1920z
// by 1080z map units, so it is 3840 by 2160 at zoom 2.
constexpr float kScreenW = 1920.0f;
constexpr float kScreenH = 1080.0f;

class CameraTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    m_runner = std::make_unique<engine::testing::HeadlessRunner>(kScreenW, kScreenH);
    m_scene = new TileEngine();
    ASSERT_TRUE(m_scene->init());
    m_bundle.a_tileEngine = m_scene;
    m_bundle.a_keyMap = &m_keys;
    m_bundle.a_inputM = &m_input;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_mapM = &m_map;
    m_bundle.a_myCam = &m_camera;
    m_bundle.a_randGen = &m_rand;
    m_input.SetInfoGen(m_bundle);
    m_map.SetInfoGen(m_bundle);
    m_camera.SetInfoGen(m_bundle);
    m_camera.InitCamera();
    // A 20000 by 10000 map with the camera at 8000, 5000 leaves wide room on every side, so small
    // moves in the scrolling tests are never clamped.
    m_camera.SetMapRect(engine::Rect(0.0f, 0.0f, 20000.0f, 10000.0f));
    m_camera.SetPosition(engine::Vec2(8000.0f, 5000.0f));
    // The mouse starts at the screen's centre, well inside the edge band, so no test scrolls by
    // accident.
    m_camera.m_mousePosition = engine::Vec2(kScreenW / 2, kScreenH / 2);
    // The scroll-right and scroll-up actions are bound to codes 27 and 28, which the key test
    // presses through OnKeyPressed.
    m_keys.m_bindings["keyScrollRight"] = 27;
    m_keys.m_bindings["keyScrollUp"] = 28;
  }
  // Teardown runs in reverse order: the scene is released, then the runner is dropped, then log
  // capture ends.
  void TearDown() override {
    m_scene->release();
    m_runner.reset();
    LogCaptureTest::TearDown();
  }
  engine::Vec2 Position() const { return m_camera.GetPosition(); }

  std::unique_ptr<engine::testing::HeadlessRunner> m_runner;
  TileEngine* m_scene = nullptr;
  InfoGen m_bundle;
  KeyMap m_keys;
  InputM m_input;
  OptionsData m_options;
  MapM m_map;
  RandGen m_rand;
  MyCam m_camera;
};

// The default height is the one at which a 30 degree half-angle shows 1080 pixels: 1080 / (2 tan
// 30°) ≈ 935.31. JumpToZoom(3) sets both the height (≈ 2805.9) and the target zoom at once, with
// no easing.
TEST_F(CameraTest, TheMapCameraDrawsTheMapMaskFromTheDefaultHeight) {
  engine::Camera* camera = m_camera.GetCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->getParent(), m_scene);
  EXPECT_EQ(camera->getCameraFlagMask(), 2);
  const float defaultZ = kScreenH / (2.0f * std::tan(30.0f * 3.14159265358979f / 180.0f));
  EXPECT_NEAR(m_camera.m_defaultZ, defaultZ, 0.01f);
  EXPECT_NEAR(camera->getPositionZ(), defaultZ, 0.01f);
  m_camera.JumpToZoom(3.0f);
  EXPECT_NEAR(camera->getPositionZ(), 3.0f * defaultZ, 0.05f);
  EXPECT_EQ(m_camera.GetTargetZoom(), 3.0f);
}

// Starting from zoom 1 with target 1.5, the gap after the frame at index i is 0.5 / 2^(i+1). At
// index 14 that is about 0.000015, still above the threshold; at index 15 it is about 0.0000076,
// so the zoom settles there and index 17 shows the same value.
TEST_F(CameraTest, TheZoomClosesHalfTheGapEveryFrame) {
  m_camera.SetTargetZoom(1.5f);
  std::vector<float> zooms;
  for (int frame = 0; frame < 40; ++frame) {
    m_camera.UpdateCamera();
    zooms.push_back(m_camera.GetZoom());
  }
  EXPECT_EQ(zooms[0], 1.25f);
  EXPECT_EQ(zooms[1], 1.375f);
  EXPECT_EQ(zooms[2], 1.4375f);
  // It stops once the gap is 0.00001 or less.
  const float settled = zooms.back();
  EXPECT_LE(std::fabs(1.5f - settled), 0.00001f);
  EXPECT_GT(std::fabs(1.5f - zooms[14]), 0.00001f);
  EXPECT_EQ(zooms[17], settled);
  // The camera's height tracks the eased zoom as default height times zoom.
  EXPECT_NEAR(m_camera.GetCamera()->getPositionZ(), m_camera.m_defaultZ * settled, 0.01f);
}

TEST_F(CameraTest, TheMouseAtTheWindowsEdgeScrollsTheMap) {
  const struct {
    engine::Vec2 mouse;
    float speed;
    float uiScale;
    engine::Vec2 moved;
  } cases[] = {
      {{0, kScreenH / 2}, 1.0f, 1.0f, {-28.8f, 0}},            // |57.6 - 0| x 0.5
      {{kScreenW - 1, kScreenH / 2}, 1.0f, 1.0f, {28.3f, 0}},  // |1919 - 1862.4| x 0.5
      {{10, 5}, 2.0f, 2.0f, {-23.8f, -13.7f}},                 // both edges, speed / scale = 1
      {{kScreenW / 2, kScreenH / 2}, 1.0f, 1.0f, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mouse.x);
    m_options.a_edgeScrollSpeed = c.speed;
    m_options.a_uiScale = c.uiScale;
    m_camera.m_mousePosition = c.mouse;
    // The camera is not reset between cases, so each case measures its own movement from where the
    // previous one left it.
    const engine::Vec2 before = Position();
    m_camera.UpdateCamera();
    EXPECT_NEAR(Position().x - before.x, c.moved.x, 0.01f);
    EXPECT_NEAR(Position().y - before.y, c.moved.y, 0.01f);
    EXPECT_EQ(m_camera.m_isMoving, !(c.moved == engine::Vec2()));
  }
  // Not while the window is unfocused, the right button is held or the mouse is over a panel.
  m_dir.copyFromSource("data/optionsDefault.xml");
  OptionsFile file;
  m_bundle.a_optionsFile = &file;
  // The bundle is given to the camera again so that the camera sees the options file just added to
  // it.
  m_camera.SetInfoGen(m_bundle);
  m_options.a_edgeScrollSpeed = 1.0f;
  m_options.a_uiScale = 1.0f;
  m_camera.m_mousePosition = engine::Vec2(0, kScreenH / 2);
  for (int blocker = 0; blocker < 3; ++blocker) {
    SCOPED_TRACE(blocker);
    file.m_isWindowFocused = blocker != 0;
    m_input.m_rightHoldMs = blocker == 1 ? 30 : 0;
    m_input.m_isMouseOverUI = blocker == 2;
    const engine::Vec2 before = Position();
    m_camera.UpdateCamera();
    EXPECT_EQ(Position(), before);
  }
}

// Dragging moves the camera against the mouse delta, scaled by the zoom: a delta of (10, -4) at
// zoom 2 gives (-20, 8).
TEST_F(CameraTest, DraggingWithTheRightButtonMovesTheMapWithTheCursor) {
  m_camera.JumpToZoom(2.0f);
  m_input.m_rightHoldMs = 40;
  m_input.m_mouseDelta = engine::Vec2(10.0f, -4.0f);
  const engine::Vec2 before = Position();
  m_camera.UpdateCamera();
  EXPECT_EQ(Position(), before + engine::Vec2(-20.0f, 8.0f));
}

// At zoom 2 each held frame moves the camera 30 units. From 8000, 336 steps reach 18080, where the
// view's right edge (18080 + 1920) is exactly 20000. The bound of 500 frames only stops an endless
// loop.
TEST_F(CameraTest, AHeldScrollKeyMovesTheViewUntilItsEdgeMeetsTheMapsEdge) {
  m_camera.JumpToZoom(2.0f);
  m_keys.OnKeyPressed(27);
  float x = Position().x;
  int frames = 0;
  for (; frames < 500; ++frames) {
    m_camera.UpdateCamera();
    if (Position().x == x) break;
    EXPECT_EQ(Position().x - x, 30.0f);
    x = Position().x;
  }
  // At zoom 2 the view is 3840 wide: its right edge stops at the map's, 20000.
  EXPECT_LT(frames, 500);
  EXPECT_LE(x + 2.0f * kScreenW / 2.0f, 20000.0f);
  EXPECT_GT(x + 30.0f + 2.0f * kScreenW / 2.0f, 20000.0f);
  // Nothing moves while the options screen waits for a key.
  m_keys.OnKeyPressed(28);
  // The capturing flag is set after key 28 is already pressed, so it is the flag alone that stops
  // the movement.
  m_keys.m_isCapturing = true;
  const engine::Vec2 before = Position();
  m_camera.UpdateCamera();
  EXPECT_EQ(Position(), before);
}

// The screen's centre maps to the camera position, and screen offsets scale by the zoom: 100
// pixels at zoom 2 becomes 200 map units. The visible rectangle's margins also scale, so (10, 20)
// widens each side by 20 and 40.
TEST_F(CameraTest, ScreenPositionsTurnIntoMapPositions) {
  const engine::Vec2 at = Position();
  EXPECT_EQ(m_camera.ScreenToWorld(engine::Vec2(kScreenW / 2, kScreenH / 2)), at);
  m_camera.JumpToZoom(2.0f);
  EXPECT_EQ(m_camera.ScreenToWorld(engine::Vec2(kScreenW / 2 + 100, kScreenH / 2)), at + engine::Vec2(200.0f, 0.0f));
  m_camera.m_mousePosition = engine::Vec2(kScreenW / 2, kScreenH / 2 - 50);
  EXPECT_EQ(m_camera.GetMouseWorldPos(), at + engine::Vec2(0.0f, -100.0f));
  EXPECT_EQ(m_camera.GetVisibleRect(0.0f, 0.0f),
            engine::Rect(at.x - kScreenW, at.y - kScreenH, 2 * kScreenW, 2 * kScreenH));
  EXPECT_EQ(m_camera.GetVisibleRect(10.0f, 20.0f),
            engine::Rect(at.x - kScreenW - 20, at.y - kScreenH - 40, 2 * kScreenW + 40, 2 * kScreenH + 80));
}

// Tile index 3 × 30 + 4 on a 30-wide map is column 4, row 3. The target is set too, so the camera
// does not glide away afterwards.
TEST_F(CameraTest, MovingToASiteCentresTheCameraOnItsTile) {
  m_map.m_mapSize = v2i(30, 20);
  const int site = m_map.m_mapSites.CreateSite(3 * 30 + 4, 601);
  m_camera.MoveToSite(site);
  EXPECT_EQ(Position(), engine::Vec2(225.0f, 117.0f));  // row 3 is odd: half a tile right
  EXPECT_EQ(m_camera.m_targetPosition, engine::Vec2(225.0f, 117.0f));
  m_camera.MoveToSite(99);  // no such site: the camera stays
  EXPECT_EQ(Position(), engine::Vec2(225.0f, 117.0f));
}

// The target is clamped to the map shrunk by half the view (960, 540): here x is capped at 19040
// and y is raised to 540. The next frame then covers 15 % of the gap, 0.15 × (19040 − 8000) =
// 1656.
TEST_F(CameraTest, TheTargetStaysInsideTheMapShrunkByHalfTheView) {
  m_camera.m_targetPosition = engine::Vec2(19900.0f, 50.0f);
  m_camera.ApplyView(0.0f);
  EXPECT_EQ(m_camera.m_targetPosition, engine::Vec2(20000.0f - kScreenW / 2, kScreenH / 2));
  // The camera glides there, 15 % of the way a frame.
  const engine::Vec2 start = Position();
  m_camera.UpdateCamera();
  const engine::Vec2 step = Position() - start;
  EXPECT_NEAR(step.x, 0.15f * (20000.0f - kScreenW / 2 - start.x), 0.01f);
  // A map narrower than the view: the lower bound wins.
  m_camera.SetMapRect(engine::Rect(0.0f, 0.0f, 1000.0f, 800.0f));
  m_camera.ApplyView(0.0f);
  EXPECT_EQ(m_camera.m_targetPosition, engine::Vec2(kScreenW / 2, kScreenH / 2));
}

// JumpToZoom writes the targetColour and lightXer uniforms into the program state of edge piece 0.
// The colour falls as the zoom grows, and the light drops from 1 to 0.7 only in dark mode.
TEST_F(CameraTest, TheZoomShadesTheMapPictureAndItsEdges) {
  ShaderM shaders;
  shaders.InitShaderM();
  TileFull tiles;
  m_bundle.a_tileFull = &tiles;
  m_bundle.a_shaderM = &shaders;
  // The camera gets the bundle again because the tile and shader managers were added to it after
  // setup.
  m_camera.SetInfoGen(m_bundle);
  tiles.SetInfoGen(m_bundle);
  engine::Sprite* strip = engine::Sprite::create();
  strip->setGLProgramState(engine::GLProgramState::create(shaders.GetGrayVariableProgram()));
  tiles.m_edgePieces[0] = strip;
  const struct {
    float zoom;
    bool dark;
    float colour;
    float light;
  } cases[] = {
      {1.0f, false, 0.75f, 1.0f}, {2.0f, false, 0.75f, 1.0f}, {4.0f, false, 0.5f, 1.0f}, {5.0f, true, 0.4f, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    m_options.a_isDarkMode = c.dark;
    m_camera.JumpToZoom(c.zoom);
    EXPECT_FLOAT_EQ(strip->getGLProgramState()->getUniformFloat("targetColour"), c.colour);
    EXPECT_EQ(strip->getGLProgramState()->getUniformFloat("lightXer"), c.light);
  }
}

}  // namespace

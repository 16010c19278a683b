// The GL back end in a real (hidden) window: a scene with sprites, a label, a
// render texture, a map camera and a per-node shader uniform is drawn, read
// back, and chosen pixels are checked. Runs under Xvfb through the
// engine_gl_tests entry; skipped in the headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Font.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/platform/GLPixels.h"
#include "tests/support/TempDir.h"

using namespace engine;
using enginetest::GLRequired;

using enginetest::At;
using enginetest::ExpectColorAt;
using enginetest::kH;
using enginetest::kW;

namespace {

Sprite* Solid(const std::string& file, float x, float y) {
  Sprite* s = Sprite::create(file);
  s->setAnchorPoint(Vec2::ZERO);
  s->setPosition(x, y);
  return s;
}

// A picture whose header stays whole while the pixels after it do not.
bool WriteBrokenPng(const std::string& file) {
  if (!enginetest::WriteSolidPng(file, 20, 20, 0, 255, 0)) return false;
  const std::string bytes = ReadWholeFile(file);
  if (bytes.size() <= 40u) return false;
  WriteTextFile(file, bytes.substr(0, 40));
  return true;
}
TEST(GLRender, SpritesLabelRenderTextureCamerasAndUniformsAtKnownPixels) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("blue.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(enginetest::WriteSolidPng("white.png", 20, 20, 255, 255, 255));
  ASSERT_TRUE(enginetest::WriteSolidPng("half.png", 20, 20, 255, 255, 255, 128));
  // Two-band picture: top 10 rows red, bottom 10 rows green.
  std::vector<unsigned> bands;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (y < 10) bands.insert(bands.end(), {255, 0, 0, 255});
      else bands.insert(bands.end(), {0, 255, 0, 255});
    }
  }
  ASSERT_TRUE(enginetest::WritePng("bands.png", 20, 20, PNG_COLOR_TYPE_RGBA, 8, bands));

  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();

  // Plain sprite; tinted sprite; half-transparent white over black.
  scene->addChild(Solid("red.png", 10, 10));
  Sprite* tinted = Solid("white.png", 40, 10);
  tinted->setColor(Color3B(0, 255, 0));
  scene->addChild(tinted);
  scene->addChild(Solid("half.png", 70, 10));
  // Top slice of the banded picture: red only.
  Sprite* top = Sprite::create("bands.png", Rect(0, 0, 20, 10));
  top->setAnchorPoint(Vec2::ZERO);
  top->setPosition(100, 10);
  scene->addChild(top);
  // Faded parent with cascade: its child shows at half brightness.
  Node* faded = Node::create();
  faded->setCascadeOpacityEnabled(true);
  faded->setOpacity(128);
  faded->addChild(Solid("white.png", 130, 10));
  scene->addChild(faded);

  // Map camera (drawn first) under an interface sprite.
  Camera* mapCamera = Camera::createPerspective(60.0f, static_cast<float>(kW) / kH, 1.0f, 10000.0f);
  mapCamera->setCameraFlag(CameraFlag::USER1);
  mapCamera->setPosition3D(scene->getDefaultCamera()->getPosition3D());
  scene->addChild(mapCamera);
  Sprite* mapTile = Solid("blue.png", 160, 40);
  mapTile->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
  Sprite* uiOnTop = Solid("white.png", 170, 40);
  scene->addChild(uiOnTop);
  scene->addChild(mapTile);  // later in tree order, but its camera draws first

  // A label in a full-block glyph, yellow.
  Label* label = Label::createWithTTF(TTFConfig(enginetest::kFont, 30.0f), "\xE2\x96\x88");
  label->setAnchorPoint(Vec2::ZERO);
  label->setPosition(10, 60);
  label->setColor(Color3B(255, 255, 0));
  scene->addChild(label);

  // A render texture of retained sprites, shown centred at (80, 110).
  RenderTexture* rt = RenderTexture::create(40, 40);
  ASSERT_NE(rt, nullptr);
  rt->setPosition(80, 110);
  scene->addChild(rt);
  Sprite* rtRed = Sprite::create("red.png");
  Sprite* rtBlue = Sprite::create("blue.png");
  rtRed->retain();
  rtBlue->retain();
  rtRed->setPosition(10, 10);   // bottom-left quarter of the texture
  rtBlue->setPosition(30, 30);  // top-right quarter
  rt->beginWithClear(0, 0, 0, 0);
  rtRed->visit();
  rtBlue->visit();
  rt->end();

  // A program whose colour comes from a per-node uniform.
  GLProgram* program = GLProgram::createWithByteArrays(
      "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
      "uniform mat4 u_viewProj; varying vec2 v_texCoord;\n"
      "void main() { gl_Position = u_viewProj * a_position; v_texCoord = a_texCoord; }\n",
      "uniform sampler2D u_texture; uniform float targetColour; varying vec2 v_texCoord;\n"
      "void main() { vec4 t = texture2D(u_texture, v_texCoord); gl_FragColor = vec4(targetColour * t.a, 0.0, 0.0, t.a); }\n");
  ASSERT_TRUE(program->isUsable());
  Sprite* dim = Solid("white.png", 130, 100);
  Sprite* bright = Solid("white.png", 160, 100);
  GLProgramState* dimState = GLProgramState::create(program);
  dimState->setUniformFloat("targetColour", 0.25f);
  dimState->setUniformFloat("unknownName", 3.0f);  // ignored by GL
  GLProgramState* brightState = GLProgramState::create(program);
  brightState->setUniformFloat("targetColour", 1.0f);
  dim->setGLProgramState(dimState);
  bright->setGLProgramState(brightState);
  scene->addChild(dim);
  scene->addChild(bright);

  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->getWidth(), kW);
  ASSERT_EQ(frame->getHeight(), kH);

  ExpectColor(At(frame, 5, 5), 0, 0, 0);          // cleared to black
  ExpectColor(At(frame, 20, 20), 255, 0, 0);      // red sprite
  ExpectColor(At(frame, 50, 20), 0, 255, 0);      // white tinted green
  ExpectColor(At(frame, 80, 20), 128, 128, 128);  // half alpha over black
  ExpectColor(At(frame, 110, 12), 255, 0, 0);     // the top slice is red
  ExpectColor(At(frame, 110, 18), 255, 0, 0);
  ExpectColor(At(frame, 140, 20), 128, 128, 128);  // cascaded fade
  ExpectColor(At(frame, 165, 50), 0, 0, 255);      // map tile outside the interface sprite
  ExpectColor(At(frame, 175, 50), 255, 255, 255);  // interface on top of the map
  const Size labelSize = label->getContentSize();
  ExpectColor(At(frame, static_cast<int>(10 + labelSize.width / 2), static_cast<int>(60 + labelSize.height / 2)),
              255, 255, 0, 10);
  ExpectColor(At(frame, 65, 95), 255, 0, 0);   // render texture: bottom-left red
  ExpectColor(At(frame, 95, 125), 0, 0, 255);  // top-right blue: shown upright
  ExpectColor(At(frame, 95, 95), 0, 0, 0);     // cleared transparent
  ExpectColor(At(frame, 140, 110), 64, 0, 0);  // uniform 0.25
  ExpectColor(At(frame, 170, 110), 255, 0, 0);  // uniform 1.0
  EXPECT_EQ(dimState->getUniformFloat("unknownName"), 3.0f);

  // The render texture reads back the same picture, top row first.
  Image* rtImage = rt->newImage();
  EXPECT_EQ(rtImage->getPixel(5, 35), Color4B(255, 0, 0, 255));
  EXPECT_EQ(rtImage->getPixel(35, 5), Color4B(0, 0, 255, 255));
  rtRed->release();
  rtBlue->release();

  // Label metrics are the same as headless.
  const Size glSize = Label::createWithTTF(TTFConfig(enginetest::kFont, 38.4f), "Quillmarsh\nline two")->getContentSize();
  if (const char* keep = std::getenv("QM_KEEP_FRAME")) frame->saveToFile(keep);
  engine::testing::HeadlessRunner headless(kW, kH);
  const Size headlessSize =
      Label::createWithTTF(TTFConfig(enginetest::kFont, 38.4f), "Quillmarsh\nline two")->getContentSize();
  EXPECT_EQ(glSize, headlessSize);
}

TEST(GLRender, PicturesWithoutAlphaDrawOpaqueAndPartlyClearOnesPremultiplied) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  std::vector<unsigned> rgb, palette, clear;
  for (int i = 0; i < 20 * 20; ++i) {
    rgb.insert(rgb.end(), {10, 200, 30});
    palette.push_back(1);
    clear.insert(clear.end(), {200, 100, 50, 64});
  }
  ASSERT_TRUE(enginetest::WritePng("rgb.png", 20, 20, PNG_COLOR_TYPE_RGB, 8, rgb));
  ASSERT_TRUE(enginetest::WritePng("palette.png", 20, 20, PNG_COLOR_TYPE_PALETTE, 8, palette,
                                   {{0, 0, 0}, {90, 60, 220}}));
  ASSERT_TRUE(enginetest::WritePng("clear.png", 20, 20, PNG_COLOR_TYPE_RGBA, 8, clear));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  scene->addChild(Solid("rgb.png", 10, 10));
  scene->addChild(Solid("palette.png", 40, 10));
  scene->addChild(Solid("clear.png", 70, 10));
  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 20, 20), 10, 200, 30);
  ExpectColor(At(frame, 50, 20), 90, 60, 220);
  ExpectColor(At(frame, 80, 20), 200 * 64 / 255, 100 * 64 / 255, 50 * 64 / 255);  // a quarter over black
}

TEST(GLRender, ThousandsOfSpritesOverAFewTexturesBatchIntoFewDrawCalls) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(enginetest::WriteSolidPng("t" + std::to_string(i) + ".png", 8, 8, 50 * i, 100, 200));
  }
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  // Three layers, one texture each: 3000 sprites, three batches.
  for (int layer = 0; layer < 3; ++layer) {
    Node* parent = Node::create();
    for (int i = 0; i < 1000; ++i) {
      Sprite* s = Sprite::create("t" + std::to_string(layer) + ".png");
      s->setPosition(static_cast<float>(i % 200), static_cast<float>(i / 200 * 10 + layer * 50));
      parent->addChild(s);
    }
    scene->addChild(parent);
  }
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_EQ(renderer->getQuadCount(), 3000);
  EXPECT_EQ(renderer->getDrawCallCount(), 3);
}

// Quads of one picture drawn apart by another picture's quads that do not
// cover them are drawn together: a row of alternating pictures takes one draw
// call a picture. A quad that something drawn earlier covers keeps its place
// after it, and each picture shows where it was drawn last.
TEST(GLRender, QuadsOfOnePictureJoinAcrossOthersThatDoNotCoverThem) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("a.png", 16, 16, 200, 40, 40));
  ASSERT_TRUE(enginetest::WriteSolidPng("b.png", 16, 16, 40, 200, 40));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  // A row of a, b, a, b... apart: one draw call for the a's, one for the b's.
  for (int i = 0; i < 4; ++i) {
    scene->addChild(Solid("a.png", 10.0f + 40.0f * static_cast<float>(i), 10.0f));
    scene->addChild(Solid("b.png", 30.0f + 40.0f * static_cast<float>(i), 10.0f));
  }
  // Above it a, then b over its right half, then a again over b's right
  // half: the first a joins the row's a's and b the row's b's, drawn after
  // them; the last a goes after the b it covers.
  scene->addChild(Solid("a.png", 10.0f, 60.0f));
  scene->addChild(Solid("b.png", 18.0f, 60.0f));
  scene->addChild(Solid("a.png", 26.0f, 60.0f));
  // Small b's, the first over the last a, then two rows apart from it; a
  // small a between the rows is covered by none of them and joins that a.
  const auto small = [&](const char* file, float x, float y) {
    Sprite* s = Solid(file, x, y);
    s->setScale(0.25f);
    scene->addChild(s);
  };
  small("b.png", 30.0f, 64.0f);
  for (int i = 0; i < 15; ++i) {
    small("b.png", 60.0f + 8.0f * static_cast<float>(i), 64.0f);
    small("b.png", 60.0f + 8.0f * static_cast<float>(i), 100.0f);
  }
  small("a.png", 116.0f, 82.0f);
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_EQ(renderer->getQuadCount(), 43);
  EXPECT_EQ(renderer->getDrawCallCount(), 4);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 18, 18), 200, 40, 40);
  ExpectColor(At(frame, 38, 18), 40, 200, 40);
  ExpectColor(At(frame, 138, 18), 200, 40, 40);
  ExpectColor(At(frame, 158, 18), 40, 200, 40);
  ExpectColor(At(frame, 14, 68), 200, 40, 40);
  ExpectColor(At(frame, 22, 68), 40, 200, 40);
  ExpectColor(At(frame, 30, 68), 200, 40, 40);
  ExpectColor(At(frame, 40, 68), 200, 40, 40);
  ExpectColor(At(frame, 31, 65), 40, 200, 40);
  ExpectColor(At(frame, 118, 84), 200, 40, 40);
  ExpectColor(At(frame, 117, 66), 40, 200, 40);
}

// Sprites wholly outside the view are left out of the frame; one that shows
// a corner is drawn, and what is drawn looks the same.
TEST(GLRender, QuadsWhollyOutsideTheViewAreLeftOut) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("t.png", 8, 8, 10, 200, 30));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  const float far = static_cast<float>(kW + kH) * 4.0f;
  const struct {
    float x, y;
  } places[] = {{20, 20}, {-far, 20}, {far, 20}, {20, -far}, {20, far}, {-2, -2}};
  for (const auto& place : places) {
    Sprite* s = Sprite::create("t.png");
    s->setPosition(place.x, place.y);
    scene->addChild(s);
  }
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_EQ(renderer->getQuadCount(), 2);
  EXPECT_EQ(renderer->getCulledQuadCount(), 4);
  EXPECT_EQ(renderer->getDrawCallCount(), 1);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 20, 20), 10, 200, 30);
  ExpectColor(At(frame, 0, 0), 10, 200, 30);
}

TEST(GLRender, ShaderFilesThatFailToCompileDrawLikeTheDefault) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  boost::filesystem::create_directories("shaders");
  WriteTextFile("shaders/grayVert.vsh", "this is not glsl");
  WriteTextFile("shaders/grayFrag.fsh", "void main() { gl_FragColor = vec4(1.0); }");
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  GLProgram* broken = GLProgram::createWithFilenames("shaders\\grayVert.vsh", "shaders\\grayFrag.fsh");
  setLogSink(nullptr);
  EXPECT_FALSE(broken->isUsable());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("shaders/grayVert.vsh"), std::string::npos);
  Scene* scene = Scene::create();
  Sprite* sprite = Solid("red.png", 10, 10);
  sprite->setGLProgram(broken);
  scene->addChild(sprite);
  runner.runScene(scene);
  Image* frame = runner.capture();
  ExpectColor(At(frame, 20, 20), 255, 0, 0);
}

// The map sheets are made and drawn in turns: a render texture made while
// another one is open must leave that one bound for the visits that follow.
TEST(GLRender, ARenderTextureMadeWhileAnotherIsOpenLeavesThatOneBound) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  runner.runScene(Scene::create());
  RenderTexture* outer = RenderTexture::create(40, 40);
  ASSERT_NE(outer, nullptr);
  Sprite* red = Sprite::create("red.png");
  red->setPosition(20, 20);
  outer->beginWithClear(0, 0, 0, 0);
  ASSERT_NE(RenderTexture::create(10, 10), nullptr);
  red->visit();
  outer->end();
  ExpectColor(outer->newImage()->getPixel(20, 20), 255, 0, 0);
}


// A frame that is the one on screen is neither drawn nor swapped; any change
// that shows - a node moved or faded, a shader setting, a texture's pixels -
// draws the next one, and a capture always draws and reads the frame as it is.
TEST(GLRender, AFrameThatIsTheOneOnScreenIsNotDrawnAgain) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  Sprite* sprite = Solid("red.png", 10, 10);
  scene->addChild(sprite);
  RenderTexture* target = RenderTexture::create(20, 20);
  ASSERT_NE(target, nullptr);
  target->setPosition(60, 60);
  scene->addChild(target);
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_TRUE(renderer->wasFrameDrawn());
  const long long skipped = renderer->getSkippedFrameCount();
  runner.runFrames(3);
  EXPECT_FALSE(renderer->wasFrameDrawn());
  EXPECT_EQ(renderer->getSkippedFrameCount(), skipped + 3);

  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"moved", [&] { sprite->setPosition(30, 10); }},
      {"faded", [&] { sprite->setOpacity(128); }},
      {"shader setting", [&] {
         GLProgramState* state = GLProgramState::create(
             GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP)
                 ->getGLProgram());
         sprite->setGLProgramState(state);
         runner.step();
         state->setUniformFloat("lightXer", 0.5f);
       }},
      {"render texture drawn into", [&] {
         Sprite* red = Solid("red.png", 0, 0);
         target->beginWithClear(0, 0, 0, 0);
         red->visit();
         target->end();
       }},
  };
  for (const auto& change : changes) {
    change.apply();
    runner.step();
    EXPECT_TRUE(renderer->wasFrameDrawn()) << change.change;
    runner.step();
    EXPECT_FALSE(renderer->wasFrameDrawn()) << change.change;
  }
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 40, 20), 255 * 128 / 255, 0, 0);
  ExpectColor(At(frame, 12, 20), 0, 0, 0);
  ExpectColor(At(frame, 60, 60), 255, 0, 0);
  // The captured frame was never shown: the next one is drawn again.
  runner.step();
  EXPECT_TRUE(renderer->wasFrameDrawn());
}

// Reads the window as the last frame left it and the same frame drawn whole:
// not a pixel may differ.
void ExpectShownAsDrawnWhole(engine::testing::WindowRunner& runner, const std::string& what, int width = kW,
                             int height = kH) {
  const engine::PixelBytes shown = runner.director()->getRenderer()->readFramebuffer(width, height);
  Image* whole = runner.capture();
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(shown.size(), whole->getDataLen());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole->getData()[i];
  EXPECT_EQ(differing, 0u) << what;
  runner.runFrames(2);  // past the whole frame the capture forces
}

// Only nodes that changed are drawn again, whatever came or went before
// them: two labels far apart that gain letters leave the picture drawn
// between them alone; a node drawn in another order is drawn again where it
// is; every frame drawn in part looks as the frame drawn whole.
TEST(GLRender, OnlyNodesThatChangedAreDrawnAgainAndTheFrameLooksAsDrawnWhole) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("blue.png", 20, 20, 0, 0, 255));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  Label* first = Label::createWithTTF("1", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12.0f);
  first->setAnchorPoint(Vec2::ZERO);
  first->setPosition(4, 4);
  scene->addChild(first);
  Sprite* big = Solid("red.png", 40, 30);
  big->setScale(4.0f);
  scene->addChild(big);
  Sprite* over = Solid("blue.png", 60, 50);
  scene->addChild(over);
  Label* last = Label::createWithTTF("1", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12.0f);
  last->setAnchorPoint(Vec2::ZERO);
  last->setPosition(150, 130);
  scene->addChild(last);
  runner.runScene(scene);
  runner.runFrames(2);
  Renderer* renderer = runner.director()->getRenderer();

  first->setString("123");
  last->setString("123");
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  EXPECT_LT(renderer->getRedrawnShare(), 0.25) << "the picture between the labels was drawn again";
  ExpectShownAsDrawnWhole(runner, "labels grown");

  over->setLocalZOrder(-1);  // now under the big picture, hidden
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  ExpectShownAsDrawnWhole(runner, "drawn under");
  Image* frame = runner.capture();
  ExpectColor(At(frame, 65, 55), 255, 0, 0);

  over->setLocalZOrder(1);
  first->setString("1");
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  ExpectShownAsDrawnWhole(runner, "drawn over again, a label shrunk");
  frame = runner.capture();
  ExpectColor(At(frame, 65, 55), 0, 0, 255);

  scene->removeChild(big);
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  ExpectShownAsDrawnWhole(runner, "removed");
}

// Windows raised one over another in a new order (a window opened, popups
// brought to the front) are not drawn again where they meet nothing they
// changed places with; two that meet are, and each frame shows as drawn whole.
TEST(GLRender, NodesThatOnlyChangedPlacesAreDrawnAgainOnlyWhereTheyMeet) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("blue.png", 20, 20, 0, 0, 255));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  Sprite* left = Solid("red.png", 4, 40);
  left->setScale(3.0f);
  scene->addChild(left, 1);
  Sprite* right = Solid("blue.png", 120, 40);
  right->setScale(3.0f);
  scene->addChild(right, 2);
  Label* note = Label::createWithTTF("1", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12.0f);
  note->setAnchorPoint(Vec2::ZERO);
  note->setPosition(80, 4);
  scene->addChild(note, 3);
  runner.runScene(scene);
  runner.runFrames(2);
  Renderer* renderer = runner.director()->getRenderer();

  struct Case {
    const char* what;
    float rightX;  // where the right picture stands before the windows change places
    bool drawnAgain;
  };
  const Case cases[] = {
      {"apart", 120.0f, false},
      {"overlapping", 40.0f, true},
  };
  for (const Case& c : cases) {
    right->setPosition(c.rightX, 40.0f);
    left->setLocalZOrder(1);
    right->setLocalZOrder(2);
    runner.runFrames(2);
    left->setLocalZOrder(4);  // raised over the other, and a label changes too
    note->setString(c.drawnAgain ? "12" : "21");
    runner.step();
    ASSERT_TRUE(renderer->wasFrameDrawn()) << c.what;
    const double pictureShare = 60.0 * 60.0 / (kW * kH);
    if (c.drawnAgain) {
      EXPECT_GT(renderer->getRedrawnShare(), 0.9 * pictureShare) << c.what << ": " << renderer->describeRedrawnBoxes();
    } else {
      EXPECT_LT(renderer->getRedrawnShare(), pictureShare / 2) << c.what << ": " << renderer->describeRedrawnBoxes();
    }
    ExpectShownAsDrawnWhole(runner, c.what);
    const Color4B overlap = At(runner.capture(), 50, 60);
    if (c.drawnAgain) ExpectColor(overlap, 255, 0, 0);  // the raised red one covers the blue
  }
}

// A window's picture: a clear rim of four pixels (its rounded corners), the
// rest white, or with a clear hole in the middle when `holed`.
std::vector<unsigned> WindowPicture(int size, bool holed) {
  std::vector<unsigned> pixels;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool rim = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
      const bool hole = holed && std::abs(x - size / 2) < 4 && std::abs(y - size / 2) < 4;
      if (rim || hole) pixels.insert(pixels.end(), {0, 0, 0, 0});
      else pixels.insert(pixels.end(), {255, 255, 255, 255});
    }
  }
  return pixels;
}

// The map under an opaque window is not drawn while the window covers it:
// the frame drawn whole leaves out the marks under the window's middle, and a
// mark changing there draws nothing until the window goes; then it shows as
// it is now. A window that lets the map show through (a clear hole in its
// picture, faded) hides nothing.
TEST(GLRender, WhatAnOpaqueWindowCoversIsNotDrawnUntilItIsUncovered) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("ground.png", 20, 20, 0, 120, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("mark.png", 10, 10, 255, 255, 255));
  ASSERT_TRUE(enginetest::WritePng("window.png", 64, 64, PNG_COLOR_TYPE_RGBA, 8, WindowPicture(64, false)));
  ASSERT_TRUE(enginetest::WritePng("holed.png", 64, 64, PNG_COLOR_TYPE_RGBA, 8, WindowPicture(64, true)));
  const struct {
    const char* window;
    const char* picture;
    GLubyte opacity;
    bool hides;
  } cases[] = {
      {"opaque", "window.png", 255, true},
      {"a clear hole in its picture", "holed.png", 255, false},
      {"faded", "window.png", 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    engine::testing::WindowRunner runner(kW, kH);
    REQUIRE_WINDOW(runner);
    Scene* scene = Scene::create();
    Sprite* ground = Solid("ground.png", 0, 0);
    ground->setScale(10.0f);
    scene->addChild(ground);
    // Marks on the map: two under the window's middle, one across its edge.
    Sprite* under = Solid("mark.png", 90, 70);
    Sprite* alsoUnder = Solid("mark.png", 60, 50);
    Sprite* across = Solid("mark.png", 35, 30);
    for (Sprite* mark : {under, alsoUnder, across}) {
      mark->setColor(Color3B(255, 0, 0));
      scene->addChild(mark);
    }
    Sprite* window = Solid(c.picture, 40, 20);
    window->setCenterRectNormalized(Rect(0.1f, 0.1f, 0.8f, 0.8f));
    window->setContentSize(Size(120.0f, 110.0f));
    window->setOpacity(c.opacity);
    scene->addChild(window);
    runner.runScene(scene);
    runner.runFrames(2);
    Renderer* renderer = runner.director()->getRenderer();
    EXPECT_EQ(renderer->getHiddenQuadCount(), c.hides ? 2 : 0) << "the first frame, drawn whole";

    under->setColor(Color3B(0, 0, 255));
    runner.step();
    EXPECT_EQ(renderer->wasFrameDrawn(), !c.hides) << "a mark under the window changed";
    if (!c.hides) ExpectShownAsDrawnWhole(runner, "a mark under the window changed");

    across->setColor(Color3B(0, 0, 255));
    runner.step();
    EXPECT_TRUE(renderer->wasFrameDrawn()) << "a mark across the window's edge changed";
    ExpectShownAsDrawnWhole(runner, "a mark across the window's edge changed");

    window->setVisible(false);
    runner.step();
    EXPECT_TRUE(renderer->wasFrameDrawn()) << "the window closed";
    ExpectShownAsDrawnWhole(runner, "the window closed");
    Image* frame = runner.capture();
    ASSERT_NE(frame, nullptr);
    ExpectColor(At(frame, 95, 75), 0, 0, 255);
    ExpectColor(At(frame, 65, 55), 255, 0, 0);
    ExpectColor(At(frame, 20, 100), 0, 120, 0);
  }
}

// A box is cut into few pieces, the occluder hiding most of it first: a row
// of small popups over a window must not use up the cuts before the window's
// own, or the ground under the whole window would be drawn.
TEST(GLRender, AWindowCutsTheFrameBeforeThePopupsOverIt) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("ground.png", 20, 20, 0, 120, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("window.png", 180, 100, 230, 220, 200));
  ASSERT_TRUE(enginetest::WriteSolidPng("popup.png", 40, 60, 40, 40, 160));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  Sprite* ground = Solid("ground.png", 0, 0);
  ground->setScale(10.0f);
  scene->addChild(ground);
  scene->addChild(Solid("window.png", 10, 25));
  for (float x : {15.0f, 57.0f, 99.0f, 141.0f}) scene->addChild(Solid("popup.png", x, 45));
  runner.runScene(scene);
  runner.runFrames(2);
  // About every pixel is shaded once (the boxes counted run a pixel or two
  // past each quad): the ground only around the window, the window only
  // around the popups. Cut by the popups first, the ground was drawn under
  // most of the window: 1.24.
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_LT(renderer->getShadedShare(), 1.1);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 5, 5), 0, 120, 0);
  ExpectColor(At(frame, 12, 30), 230, 220, 200);
  ExpectColor(At(frame, 35, 75), 40, 40, 160);
  ExpectColor(At(frame, 160, 75), 40, 40, 160);
  ExpectColor(At(frame, 184, 75), 230, 220, 200);
}

// A label that shows letters the glyph atlas lacks adds them to the page the
// labels on screen draw from: those labels are not drawn again, and the frame
// still looks as drawn whole.
TEST(GLRender, NewLettersOfOneLabelLeaveTheOtherLabelsOnTheAtlasPageAlone) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  // Sizes no other test uses, so their glyphs are new to the atlas.
  Label* shown = Label::createWithTTF("Quill", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13.7f);
  shown->setAnchorPoint(Vec2::ZERO);
  shown->setPosition(4, 4);
  scene->addChild(shown);
  Label* growing = Label::createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14.3f);
  growing->setAnchorPoint(Vec2::ZERO);
  growing->setPosition(120, 120);
  scene->addChild(growing);
  runner.runScene(scene);
  runner.runFrames(2);
  Renderer* renderer = runner.director()->getRenderer();

  const long long atlasPages = GlyphAtlas::pageCount();
  growing->setString("marsh");
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  ASSERT_EQ(GlyphAtlas::pageCount(), atlasPages) << "the new letters went to a page of their own";
  const std::string boxes = renderer->describeRedrawnBoxes();
  EXPECT_NE(boxes, "all");
  // Boxes are "x0,y0,x1,y1" joined by ';': none may meet the first label.
  std::size_t start = 0;
  while (start < boxes.size()) {
    const std::size_t end = std::min(boxes.find(';', start), boxes.size());
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(boxes.substr(start, end - start).c_str(), "%d,%d,%d,%d", &x0, &y0, &x1, &y1), 4) << boxes;
    EXPECT_FALSE(x0 < 30 && x1 > 4 && y0 < 16 && y1 > 4) << "the label already on screen was drawn again: " << boxes;
    start = end + 1;
  }
  // The label drawn first took its page before the new letters came: the
  // next frame finds it as it was.
  runner.step();
  EXPECT_FALSE(renderer->wasFrameDrawn()) << "drawn again: " << renderer->describeRedrawnBoxes();
  ExpectShownAsDrawnWhole(runner, "letters added to the atlas");
}

// Fully transparent quads add nothing and are left out; the overdraw counts
// the pixels the drawn quads cover over the view's pixels.
TEST(GLRender, FullyTransparentQuadsAreLeftOutAndOverdrawIsCounted) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("red.png", 20, 20, 255, 0, 0));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  scene->addChild(Solid("red.png", 10, 10));
  scene->addChild(Solid("red.png", 20, 10));  // half over the first
  Sprite* clear = Solid("red.png", 50, 50);
  clear->setOpacity(0);
  scene->addChild(clear);
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_EQ(renderer->getQuadCount(), 2);
  EXPECT_EQ(renderer->getClearQuadCount(), 1);
  EXPECT_NEAR(renderer->getOverdraw(), 800.0 / (kW * kH), 1e-6);
  Image* frame = runner.capture();
  ExpectColor(At(frame, 55, 55), 0, 0, 0);
  ExpectColor(At(frame, 25, 15), 255, 0, 0);
}

// A frame stretched over most of the window (a lesson pointing at a place)
// draws its border only: its slices are mostly the clear inside of its
// picture, which is left out of what they change (a large corner goes as its
// quarters, the clear one left out), and the middle is left out whole. As it
// shrinks towards its place only the border's pixels are drawn again, not
// the window under it; every frame looks as the frame drawn whole.
TEST(GLRender, AStretchedFrameLeavesOutItsClearInsideAndItsChangesCostItsBorder) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("ground.png", 20, 20, 0, 120, 0));
  constexpr int kSide = 40, kBorder = 2;
  std::vector<unsigned> picture;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool border = x < kBorder || y < kBorder || x >= kSide - kBorder || y >= kSide - kBorder;
      picture.insert(picture.end(), {255, 160, 0, border ? 255u : 0u});
    }
  }
  ASSERT_TRUE(enginetest::WritePng("frame.png", kSide, kSide, PNG_COLOR_TYPE_RGBA, 8, picture));
  constexpr int kWide = 400, kHigh = 300;
  const auto colourAt = [](Image* image, int x, int y) { return image->getPixel(x, kHigh - 1 - y); };
  engine::testing::WindowRunner runner(kWide, kHigh);
  REQUIRE_WINDOW(runner);
  Scene* scene = Scene::create();
  Sprite* ground = Solid("ground.png", 0, 0);
  ground->setScale(20.0f);
  scene->addChild(ground);
  // The slices of the lessons' frame: the corners 16 and 20 pixels of the
  // picture, the border 2, drawn five times over 340 x 260 pixels.
  constexpr float kScale = 5.0f;
  Sprite* frame = Sprite::create("frame.png");
  frame->setCenterRectNormalized(Rect(0.4f, 0.4f, 0.1f, 0.1f));
  frame->setContentSize(Size(340.0f / kScale, 260.0f / kScale));
  frame->setPosition(kWide / 2.0f, kHigh / 2.0f);
  frame->setScale(kScale);
  scene->addChild(frame);
  runner.runScene(scene);
  runner.runFrames(2);
  Renderer* renderer = runner.director()->getRenderer();
  EXPECT_GE(renderer->getClearQuadCount(), 5) << "the frame's middle and a quarter of each corner";
  Image* shot = runner.capture();
  ASSERT_NE(shot, nullptr);
  ExpectColor(colourAt(shot, kWide / 2, kHigh / 2), 0, 120, 0);
  ExpectColor(colourAt(shot, 60, 60), 0, 120, 0);    // inside a corner
  ExpectColor(colourAt(shot, 33, 60), 255, 160, 0);  // its border
  ExpectColor(colourAt(shot, 60, 23), 255, 160, 0);
  ExpectColor(colourAt(shot, 33, kHigh / 2), 255, 160, 0);
  runner.runFrames(2);

  for (const float shrink : {0.99f, 0.98f, 0.97f}) {
    frame->setScale(kScale * shrink);
    runner.step();
    ASSERT_TRUE(renderer->wasFrameDrawn()) << shrink;
    // The frame covers 0.74 of the window: what moved is its border and
    // the pieces of its corners, joined where they stand close.
    EXPECT_LT(renderer->getRedrawnShare(), 0.5) << "the window inside the frame was drawn again at " << shrink << ": "
                                                << renderer->describeRedrawnBoxes();
    ExpectShownAsDrawnWhole(runner, "the frame shrunk", kWide, kHigh);
  }
  shot = runner.capture();
  ASSERT_NE(shot, nullptr);
  ExpectColor(colourAt(shot, 33, kHigh / 2), 0, 120, 0);
  ExpectColor(colourAt(shot, 38, kHigh / 2), 255, 160, 0);
}

// A picture file is decoded when first drawn: one never drawn (a hidden
// window's background, one outside the view) costs no decoding nor GPU
// memory; one whose pixels are broken behind a good header draws nothing and
// the frame goes on.
TEST(GLRender, APictureIsDecodedAtItsFirstDrawOnly) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("shown.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("hidden.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(enginetest::WriteSolidPng("away.png", 20, 20, 0, 255, 0));
  ASSERT_TRUE(WriteBrokenPng("broken.png"));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  TextureCache* cache = runner.director()->getTextureCache();
  Scene* scene = Scene::create();
  scene->addChild(Solid("shown.png", 10, 10));
  Sprite* hidden = Solid("hidden.png", 40, 10);
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(Solid("away.png", kW + 50.0f, 10));
  Sprite* broken = Solid("broken.png", 70, 10);
  scene->addChild(broken);
  for (const char* file : {"shown.png", "hidden.png", "away.png", "broken.png"}) {
    SCOPED_TRACE(file);
    const Texture2D* texture = cache->getTextureForKey(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isWaitingForDraw());
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->getContentSize(), Size(20, 20));  // from the header, for layout before any draw
  }
  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 20, 20), 255, 0, 0);
  ExpectColor(At(frame, 80, 20), 0, 0, 0);  // the broken picture shows nothing
  EXPECT_NE(cache->getTextureForKey("shown.png")->getName(), 0u);
  EXPECT_TRUE(cache->getTextureForKey("hidden.png")->isWaitingForDraw());
  EXPECT_TRUE(cache->getTextureForKey("away.png")->isWaitingForDraw());
  EXPECT_FALSE(cache->getTextureForKey("broken.png")->isWaitingForDraw());
  // Opened later, the hidden one is drawn as if it had been loaded at once.
  hidden->setVisible(true);
  runner.step();
  frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 50, 20), 0, 0, 255);
}

// The pictures a scene shows are asked for ahead (a game's first frame):
// their decoding runs on the cache's threads while the main thread sets up,
// and the draw only uploads them, showing what a draw that decoded them
// itself shows. A hidden one is not asked for; a broken one draws nothing.
TEST(GLRender, ShownPicturesAskedForAheadAreDecodedBesideTheFrameAndDrawnTheSame) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("shown.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("hidden.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(WriteBrokenPng("broken.png"));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  TextureCache* cache = runner.director()->getTextureCache();
  Scene* scene = Scene::create();
  scene->addChild(Solid("shown.png", 10, 10));
  Sprite* hidden = Solid("hidden.png", 40, 10);
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(Solid("broken.png", 70, 10));
  AskForShownPictures(scene);
  AskForShownPictures(scene);  // asked twice, decoded once
  EXPECT_TRUE(cache->isPrefetching("shown.png"));
  EXPECT_TRUE(cache->isPrefetching("broken.png"));
  EXPECT_FALSE(cache->isPrefetching("hidden.png"));
  runner.runScene(scene);
  Image* frame = runner.capture();
  ASSERT_NE(frame, nullptr);
  ExpectColor(At(frame, 20, 20), 255, 0, 0);
  ExpectColor(At(frame, 80, 20), 0, 0, 0);
  for (const char* file : {"shown.png", "broken.png"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(cache->isPrefetching(file));
    EXPECT_FALSE(cache->getTextureForKey(file)->isWaitingForDraw());
  }
  EXPECT_NE(cache->getTextureForKey("shown.png")->getName(), 0u);
  EXPECT_TRUE(cache->getTextureForKey("hidden.png")->isWaitingForDraw());
}

// A large picture goes to the GPU a part at a time: each part a texture of
// its own with a border of its neighbours' pixels, which smooth sampling
// reads at the part's edge. Drawn magnified, shrunk and at its size, the
// parts show what the whole picture shows, with no seam where they meet.
// (The software renderer of these runs samples the nearest pixel, where the
// border is not reached.)
TEST(GLRender, APictureDrawnByItsPartsShowsAsItWholeWould) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  // 40 x 30, a gentle gradient of a palette: neighbours differ a little.
  std::vector<png_color> palette;
  std::vector<unsigned> indices;
  for (int i = 0; i < 256; ++i) palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 90});
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) indices.push_back(static_cast<unsigned>(x * 5 + y * 2));
  }
  ASSERT_TRUE(enginetest::WritePng("picture.png", 40, 30, PNG_COLOR_TYPE_PALETTE, 8, indices, palette));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  TextureCache* cache = runner.director()->getTextureCache();
  cache->prefetchImage("picture.png");
  const Rect parts[] = {{0, 0, 20, 15}, {20, 0, 20, 15}, {0, 15, 20, 15}, {20, 15, 20, 15}};
  for (const float scale : {1.0f, 2.5f, 0.6f}) {
    SCOPED_TRACE(scale);
    Scene* whole = Scene::create();
    Sprite* picture = Solid("picture.png", 7, 9);
    picture->setScale(scale);
    whole->addChild(picture);
    runner.director()->replaceScene(whole);
    runner.step();
    Image* expected = runner.capture();
    ASSERT_NE(expected, nullptr);
    expected->retain();
    Scene* cut = Scene::create();
    for (const Rect& part : parts) {
      Texture2D* texture = cache->addImagePart("picture.png", part);
      ASSERT_NE(texture, nullptr);
      // The part with its border, rounded up to whole halvings.
      EXPECT_EQ(texture->getContentSize(), Size(24, 24));
      EXPECT_EQ(texture->getFinestLevel(), 0);
      Sprite* sprite = Sprite::createWithTexture(texture, Rect(1, 1, part.size.width, part.size.height));
      sprite->setAnchorPoint(Vec2::ZERO);
      sprite->setScale(scale);
      // Placed where the part lies in the picture drawn whole (y up, the picture's top row first).
      sprite->setPosition(7 + part.origin.x * scale, 9 + (30 - part.origin.y - part.size.height) * scale);
      cut->addChild(sprite);
    }
    runner.director()->replaceScene(cut);
    runner.step();
    Image* shown = runner.capture();
    ASSERT_NE(shown, nullptr);
    int worst = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Color4B a = expected->getPixel(x, y), b = shown->getPixel(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      }
    }
    // Drawn smaller, the parts sample their smaller copies and the whole
    // picture its own pixels: a shade more apart.
    EXPECT_LE(worst, scale < 1.0f ? 5 : 3);
    expected->release();
  }
  // A part beyond the picture is none.
  EXPECT_EQ(cache->addImagePart("picture.png", Rect(30, 20, 20, 15)), nullptr);
  cache->releaseImage("picture.png");
  // Its parts stay when the picture is let go of.
  EXPECT_NE(cache->addImagePart("picture.png", parts[0]), nullptr);
}

namespace {

// Draws the parts of "picture.png" (64 x 48) at the scale, where the whole
// picture would lie, and reads the frame back.
Image* DrawParts(engine::testing::WindowRunner& runner, const std::vector<Rect>& parts, float scale) {
  TextureCache* cache = runner.director()->getTextureCache();
  Scene* cut = Scene::create();
  for (const Rect& part : parts) {
    Sprite* sprite = Sprite::createWithTexture(cache->addImagePart("picture.png", part),
                                               Rect(1, 1, part.size.width, part.size.height));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setScale(scale);
    sprite->setPosition(7 + part.origin.x * scale, 9 + (48 - part.origin.y - part.size.height) * scale);
    cut->addChild(sprite);
  }
  runner.director()->replaceScene(cut);
  runner.step();
  return runner.capture();
}

int WorstDifference(Image* a, Image* b) {
  int worst = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return worst;
}

}  // namespace

// A view zoomed out samples a part's smaller copy alone: the part's first
// texture is made of it (streamed from the picture's rows on the decoding
// threads), and draws as the whole part does that far out once the whole
// part's pixels replace it, uploaded one a frame behind the frames.
TEST(GLRender, APartMadeFirstFromItsSmallerCopyDrawsAsTheWholePartThatReplacesIt) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  std::vector<png_color> palette;
  std::vector<unsigned> indices;
  for (int i = 0; i < 256; ++i) palette.push_back({static_cast<png_byte>(i), static_cast<png_byte>(255 - i), 90});
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) indices.push_back(static_cast<unsigned>((x * 7 + y * 3 + (x / 3 % 2) * 40) % 256));
  }
  ASSERT_TRUE(enginetest::WritePng("picture.png", 64, 48, PNG_COLOR_TYPE_PALETTE, 8, indices, palette));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  TextureCache* cache = runner.director()->getTextureCache();
  const std::vector<Rect> parts = {{0, 0, 32, 24}, {32, 0, 32, 24}, {0, 24, 32, 24}, {32, 24, 32, 24}};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const auto allReady = [&] {
    bool ready = true;
    for (const Rect& part : parts) ready = cache->prepareImagePart("picture.png", part, 2) && ready;
    cache->startAskedParts();
    return ready;
  };
  while (!allReady() && std::chrono::steady_clock::now() < until) runner.step();
  ASSERT_TRUE(allReady()) << "the smaller copies were not made in time";
  for (const Rect& part : parts) {
    Texture2D* texture = cache->addImagePart("picture.png", part);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getFinestLevel(), 2);
    EXPECT_EQ(texture->getContentSize(), Size(40, 32));
  }
  Image* fromCopies = DrawParts(runner, parts, 0.25f);
  ASSERT_NE(fromCopies, nullptr);
  fromCopies->retain();

  std::vector<std::pair<std::string, Rect>> wanted;
  for (const Rect& part : parts) wanted.emplace_back("picture.png", part);
  cache->makeWholeParts(wanted);
  std::size_t uploaded = 0;
  while (uploaded < parts.size() && std::chrono::steady_clock::now() < until) {
    std::string path;
    Rect part;
    // One a frame at most: the heap's reserve is kept between them.
    if (cache->uploadNextWholePart(path, part)) {
      EXPECT_EQ(path, "picture.png");
      ++uploaded;
    }
    runner.step();
  }
  ASSERT_EQ(uploaded, parts.size());
  EXPECT_FALSE(cache->isMakingWholeParts());
  for (const Rect& part : parts) EXPECT_EQ(cache->addImagePart("picture.png", part)->getFinestLevel(), 0);
  Image* fromWhole = DrawParts(runner, parts, 0.25f);
  ASSERT_NE(fromWhole, nullptr);
  EXPECT_LE(WorstDifference(fromCopies, fromWhole), 1);
  fromCopies->release();

  // Close up, the whole parts draw as the picture itself.
  Scene* whole = Scene::create();
  whole->addChild(Solid("picture.png", 7, 9));
  runner.director()->replaceScene(whole);
  runner.step();
  Image* expected = runner.capture();
  ASSERT_NE(expected, nullptr);
  expected->retain();
  EXPECT_LE(WorstDifference(expected, DrawParts(runner, parts, 1.0f)), 3);
  expected->release();
}

// A scene that is not yet ready to show keeps the frame on the screen (nothing
// drawn, nothing swapped) while the scene before it goes on running; the next
// frame after it is ready shows it. A scene never ready shows after the most
// frames held.
TEST(GLRender, ASceneNotReadyToShowHoldsTheFrameOnTheScreen) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  class Held : public Scene {
   public:
    int framesUntilReady = 0;
    int asked = 0;
    bool isReadyToShow() override {
      ++asked;
      return framesUntilReady-- <= 0;
    }
  };
  Scene* first = Scene::create();
  runner.runScene(first);
  Clock::setManual(false);  // frames as a window runs them, not stepped by hand
  auto* held = new Held();
  held->init();
  held->autorelease();
  held->framesUntilReady = 2;
  ASSERT_TRUE(enginetest::WriteSolidPng("shown.png", 20, 20, 255, 0, 0));
  held->addChild(Solid("shown.png", 10, 10));
  runner.director()->replaceScene(held);
  for (int frame = 0; frame < 2; ++frame) {
    runner.step(-1.0);
    EXPECT_EQ(runner.director()->getRunningScene(), first) << frame;
    EXPECT_EQ(runner.director()->getSceneGettingReady(), held);
    EXPECT_FALSE(runner.director()->getRenderer()->wasFrameDrawn()) << frame;
  }
  runner.step(-1.0);
  EXPECT_EQ(runner.director()->getRunningScene(), held);
  EXPECT_TRUE(runner.director()->getRenderer()->wasFrameDrawn());
  EXPECT_EQ(held->asked, 3);

  auto* never = new Held();
  never->init();
  never->autorelease();
  never->framesUntilReady = 1000000;
  runner.director()->replaceScene(never);
  for (int frame = 0; frame <= Scene::kMostHeldFrames; ++frame) runner.step(-1.0);
  EXPECT_EQ(runner.director()->getRunningScene(), never);
  EXPECT_EQ(never->asked, Scene::kMostHeldFrames + 1);
  Clock::setManual(true);
}

// Frames stepped by hand (tests, benchmarks) pass no time of their own: a
// scene getting ready is waited for within the frame that switches to it.
TEST(GLRender, FramesSteppedByHandWaitForASceneGettingReady) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  class Slow : public Scene {
   public:
    std::chrono::steady_clock::time_point readyAt;
    bool isReadyToShow() override { return std::chrono::steady_clock::now() >= readyAt; }
  };
  auto* slow = new Slow();
  slow->init();
  slow->autorelease();
  slow->readyAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
  runner.director()->runWithScene(slow);
  runner.step();
  EXPECT_EQ(runner.director()->getRunningScene(), slow);
  EXPECT_GE(std::chrono::steady_clock::now(), slow->readyAt);
}

}  // namespace

namespace {

// A picture drawn at a fifth of its size samples its smaller copies once it
// has them: stripes two pixels wide come out an even grey instead of falling
// on one colour or the other, and the copies follow when the picture changes.
TEST(GLRender, APictureDrawnSmallerSamplesItsSmallerCopies) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  constexpr int kSide = 64;
  std::vector<unsigned char> stripes(static_cast<std::size_t>(kSide) * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; x += (x % 2 == 0 ? 1 : 3)) {
      unsigned char* pixel = &stripes[(static_cast<std::size_t>(y) * kSide + x) * 4];
      pixel[0] = pixel[1] = pixel[2] = 0;
    }
  }
  RefPtr<Texture2D> texture(new Texture2D());
  texture->release();
  ASSERT_TRUE(texture->initWithRGBA(stripes.data(), kSide, kSide));
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::createWithTexture(texture.get());
  sprite->setAnchorPoint(Vec2::ZERO);
  sprite->setPosition(20, 20);
  sprite->setScale(0.2f);
  scene->addChild(sprite);
  runner.runScene(scene);
  const auto spread = [&runner] {
    Image* frame = runner.capture();
    int lowest = 255, highest = 0;
    for (int y = 21; y < 32; ++y) {
      for (int x = 21; x < 32; ++x) {
        lowest = std::min<int>(lowest, At(frame, x, y).g);
        highest = std::max<int>(highest, At(frame, x, y).g);
      }
    }
    return std::make_pair(lowest, highest);
  };
  EXPECT_FALSE(texture->hasMipmaps());
  const auto [aliasedLowest, aliasedHighest] = spread();
  EXPECT_GT(aliasedHighest - aliasedLowest, 100) << "the stripes should alias without the smaller copies";
  texture->generateMipmaps();
  EXPECT_TRUE(texture->hasMipmaps());
  const auto [lowest, highest] = spread();
  EXPECT_GE(lowest, 125);
  EXPECT_LE(highest, 130);
  // A new picture, all white: its smaller copies are white too.
  const std::vector<unsigned char> white(stripes.size(), 255);
  texture->updatePremultiplied(white.data());
  EXPECT_EQ(spread().first, 255);
}

}  // namespace

namespace {

// The window the runner opened, its swaps counted.
class SwapCountingView : public GLView {
 public:
  explicit SwapCountingView(GLView* window) : m_window(window) {
    GLView::setFrameSize(window->getFrameSize().width, window->getFrameSize().height);
    setDesignResolutionSize(window->getDesignResolutionSize().width, window->getDesignResolutionSize().height,
                            window->getResolutionPolicy());
  }
  bool isHeadless() const override { return m_window->isHeadless(); }
  void pollEvents() override { m_window->pollEvents(); }
  bool windowShouldClose() const override { return m_window->windowShouldClose(); }
  void swapBuffers() override {
    ++swaps;
    m_window->swapBuffers();
  }
  void getFramebufferSize(int& width, int& height) const override { m_window->getFramebufferSize(width, height); }
  void end() override { m_window->end(); }
  int swaps = 0;

 private:
  RefPtr<GLView> m_window;
};

// Frames no one looks at (a test judging the scene while it waits for it to
// rest) leave the scene as drawn frames do, each node drawing itself: a
// picture shown for the first time is loaded, one hidden or outside the
// view still waits.
// Nothing goes to the window meanwhile; the first frame seen shows the scene
// as it stands, and a picture asked for is drawn for itself.
TEST(GLRender, UnseenFramesLeaveTheSceneAsDrawnOnesAndSendNothing) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("shown.png", 20, 20, 255, 0, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("later.png", 20, 20, 0, 0, 255));
  ASSERT_TRUE(enginetest::WriteSolidPng("hidden.png", 20, 20, 0, 255, 0));
  ASSERT_TRUE(enginetest::WriteSolidPng("away.png", 20, 20, 0, 255, 0));
  engine::testing::WindowRunner runner(kW, kH, engine::testing::WindowRunner::Window::kShown);
  REQUIRE_WINDOW(runner);
  TextureCache* cache = runner.director()->getTextureCache();
  Renderer* renderer = runner.director()->getRenderer();
  Scene* scene = Scene::create();
  Sprite* shown = Solid("shown.png", 10, 10);
  scene->addChild(shown);
  Sprite* later = Solid("later.png", 40, 10);
  later->setVisible(false);
  scene->addChild(later);
  Sprite* hidden = Solid("hidden.png", 70, 10);
  hidden->setVisible(false);
  scene->addChild(hidden);
  scene->addChild(Solid("away.png", kW + 50.0f, 10));
  // The window's colour at a point, from the bottom-left (RGBA, top row first).
  const auto windowAt = [&runner](int x, int y) {
    const std::vector<unsigned char> window = runner.readWindow();
    if (window.size() != static_cast<std::size_t>(kW) * kH * 4) return Color4B(1, 2, 3, 4);
    const unsigned char* p = &window[(static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  runner.runScene(scene);
  ExpectColor(windowAt(20, 20), 255, 0, 0);

  renderer->setFramesUnseen(true);
  later->setVisible(true);
  shown->setPosition(100, 60);
  runner.runFrames(2);
  EXPECT_FALSE(renderer->wasFrameDrawn());
  EXPECT_FALSE(cache->getTextureForKey("later.png")->isWaitingForDraw());
  EXPECT_NE(cache->getTextureForKey("later.png")->getName(), 0u);
  EXPECT_TRUE(cache->getTextureForKey("hidden.png")->isWaitingForDraw());
  EXPECT_TRUE(cache->getTextureForKey("away.png")->isWaitingForDraw());
  ExpectColor(windowAt(20, 20), 255, 0, 0);  // the window keeps what it showed
  Image* picture = runner.capture();
  ASSERT_NE(picture, nullptr);
  ExpectColor(At(picture, 110, 70), 255, 0, 0);
  ExpectColor(At(picture, 50, 20), 0, 0, 255);
  runner.step();
  ExpectColor(windowAt(20, 20), 255, 0, 0);  // a picture asked for leaves the frames after it unseen

  renderer->setFramesUnseen(false);
  runner.step();
  EXPECT_TRUE(renderer->wasFrameDrawnWhole());
  ExpectColor(windowAt(110, 70), 255, 0, 0);
  ExpectColor(windowAt(50, 20), 0, 0, 255);
  ExpectColor(windowAt(20, 20), 0, 0, 0);
}

// A frame drawn whole goes to the window at once; one drawn in part goes at
// the start of the next frame (it is rasterized meanwhile), even when that
// frame draws nothing; a frame with no change sends nothing.
TEST(GLRender, AFrameDrawnInPartGoesToTheWindowAtTheNextFrame) {
  if (!GLRequired() && IsHeadlessRequested()) GTEST_SKIP() << "headless run";
  ScopedWorkDir dir;
  ASSERT_TRUE(enginetest::WriteSolidPng("white.png", 20, 20, 255, 255, 255));
  engine::testing::WindowRunner runner(kW, kH);
  REQUIRE_WINDOW(runner);
  RefPtr<SwapCountingView> view(new SwapCountingView(runner.director()->getOpenGLView()));
  view->release();
  runner.director()->setOpenGLView(view.get());
  Scene* scene = Scene::create();
  Sprite* sprite = Solid("white.png", 10, 10);
  scene->addChild(sprite);
  runner.runScene(scene);
  Renderer* renderer = runner.director()->getRenderer();
  ASSERT_TRUE(renderer->wasFrameDrawnWhole());
  EXPECT_EQ(view->swaps, 1);
  runner.step();  // nothing changed
  EXPECT_FALSE(renderer->wasFrameDrawn());
  EXPECT_EQ(view->swaps, 1);
  sprite->setPosition(40, 10);
  runner.step();
  ASSERT_TRUE(renderer->wasFrameDrawn());
  ASSERT_FALSE(renderer->wasFrameDrawnWhole());
  EXPECT_EQ(view->swaps, 1) << "a frame drawn in part waits for the next";
  runner.step();
  EXPECT_EQ(view->swaps, 2);
  runner.step();
  EXPECT_EQ(view->swaps, 2);
}

}  // namespace

// Files, shader programs and states headless, window sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The test expects a leading ".\" to be dropped and backslashes to become forward slashes. A
// folder is not reported as a file, and a missing file gives an empty path or empty data instead
// of an error.
TEST(FileUtils, PathsAreNormalisedAndRelativeToTheWorkingFolder) {
  ScopedWorkDir dir;
  boost::filesystem::create_directories("shaders");
  WriteTextFile("shaders/grayVert.vsh", "abc");
  FileUtils* files = FileUtils::getInstance();
  EXPECT_EQ(files->getDefaultResourceRootPath(), "");
  EXPECT_EQ(FileUtils::normalizePath(".\\data\\x.xml"), "data/x.xml");
  EXPECT_TRUE(files->isFileExist("shaders\\grayVert.vsh"));
  // The "shaders" folder was just created, yet isFileExist is expected to say false because it
  // holds no file of that name.
  EXPECT_FALSE(files->isFileExist("shaders"));
  EXPECT_EQ(files->fullPathForFilename("shaders\\grayVert.vsh"), "shaders/grayVert.vsh");
  EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
  EXPECT_EQ(files->getStringFromFile(".\\shaders\\grayVert.vsh"), "abc");
  EXPECT_EQ(files->getDataFromFile("shaders/grayVert.vsh").size(), 3u);
  EXPECT_TRUE(files->getDataFromFile("missing.txt").empty());
}

TEST(GLProgramHeadless, FilesAreReadMissingOnesLoggedAndUniformsStored) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  boost::filesystem::create_directories("shaders");
  WriteTextFile("shaders/grayVert.vsh", "// vertex");
  std::vector<std::string> lines;
  // The sink collects every log line written while the program is created, so the test can check
  // that exactly one line appears.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  GLProgram* program = GLProgram::createWithFilenames("shaders\\grayVert.vsh", "shaders\\grayFragVariable.fsh");
  // The sink is reset at once because the lambda captures the local vector by reference; leaving
  // it installed would point past the vector's lifetime.
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  // The logged path is the normalised one with forward slashes, even though the request used
  // backslashes.
  EXPECT_EQ(lines[0], "engine: shader file missing: shaders/grayFragVariable.fsh");
  EXPECT_EQ(program->getVertexSource(), "// vertex");
  // With one source missing the program is not usable, but the vertex source that did exist has
  // still been read.
  EXPECT_FALSE(program->isUsable());

  // One shared state per program; create() gives fresh ones with their own uniforms.
  GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(program);
  // A second lookup must return the same pointer, since getOrCreateWithGLProgram keeps one shared
  // state per program.
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(program), shared);
  GLProgramState* sliceA = GLProgramState::create(program);
  GLProgramState* sliceB = GLProgramState::create(program);
  EXPECT_NE(sliceA, sliceB);
  sliceA->setUniformFloat("targetColour", 0.75f);
  sliceB->setUniformFloat("lightXer", 0.7f);
  EXPECT_EQ(sliceA->getUniformFloat("targetColour"), 0.75f);
  // A uniform set on one created state is not visible on the other, so each created state keeps
  // its own uniforms.
  EXPECT_FALSE(sliceB->hasUniform("targetColour"));
  // Greying a sprite and restoring it swaps the state.
  Sprite* sprite = Sprite::create();
  GLProgramState* normal = sprite->getGLProgramState();
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal, GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
  sprite->setGLProgram(program);
  EXPECT_EQ(sprite->getGLProgram(), program);
  // setGLProgram gives the sprite a state of its own rather than the program's shared one.
  EXPECT_NE(sprite->getGLProgramState(), shared);
  // Putting back the state saved before greying restores the sprite's original state.
  sprite->setGLProgramState(normal);
  EXPECT_EQ(sprite->getGLProgramState(), normal);
}

TEST(Window, HeadlessSizesIncludingZeroAndTheMonitor) {
  // Window size 0 x 0 with a 2560 x 1440 monitor checks that a zero window is kept as given and
  // the monitor size is reported separately.
  engine::testing::HeadlessRunner runner(0, 0, Size(2560, 1440));
  EXPECT_EQ(runner.director()->getWinSize(), Size(0, 0));
  EXPECT_EQ(runner.director()->getOpenGLView()->getMonitorSize(), Size(2560, 1440));
  EXPECT_TRUE(runner.director()->getOpenGLView()->isHeadless());
  // Headless there is nothing to capture, so captureFrame is expected to return nullptr.
  EXPECT_EQ(runner.director()->captureFrame(), nullptr);
  runner.runFrames(3);
  // Frames are still counted with a zero-sized window.
  EXPECT_EQ(runner.director()->getTotalFrames(), 3u);
}

}  // namespace

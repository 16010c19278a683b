// The audio engine on the null device: decoders, ids and states, durations
// kept by the engine clock, pausing, seeking, volumes and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/Console.h"
#include "platform/engine/GLView.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestSounds.h"

using engine::experimental::AudioEngine;
using State = AudioEngine::AudioState;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  }
  void TearDown() override {
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  }
  // Steps the engine clock by whole frames.
  void Wait(double seconds) { m_runner.runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  ScopedWorkDir m_dir;
  engine::testing::HeadlessRunner m_runner{800, 600};
};

TEST_F(AudioEngineTest, EachFormatDecodesWithItsDurationKnownAtOnce) {
  struct Case {
    const char* path;
    double seconds;
  };
  for (const Case& c : {Case{"audio/fx/tone.wav", 1.0}, Case{"audio/fx/tone.ogg", 2.0}, Case{"audio/music/tone.mp3", 3.0}}) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(WriteTestSound(c.path, c.seconds));
    const int id = AudioEngine::play2d(c.path, false, 0.5f);
    ASSERT_GE(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    // MP3 frames carry the encoder's padding: a few hundredths of a second.
    EXPECT_NEAR(AudioEngine::getDuration(id), c.seconds, 0.1);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
    EXPECT_EQ(AudioEngine::getFilePath(id), c.path);
  }
  EXPECT_EQ(AudioEngine::getDeviceName(), "null");
}

TEST_F(AudioEngineTest, TheNullDeviceFinishesASoundWhenTheClockPassesItsDuration) {
  ASSERT_TRUE(WriteTestSound("once.wav", 1.0));
  const int id = AudioEngine::play2d("once.wav");
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
  EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.5f, 0.02f);
  Wait(0.6);
  EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
  EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_UNKNOWN);
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioEngineTest, PausingStopsTheClockOfASoundAndLoopsNeverFinish) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  const int once = AudioEngine::play2d("a.wav");
  const int looped = AudioEngine::play2d("a.wav", true);
  Wait(0.25);
  AudioEngine::pauseAll();
  EXPECT_EQ(AudioEngine::getState(once), State::PAUSED);
  EXPECT_EQ(AudioEngine::getState(looped), State::PAUSED);
  Wait(5.0);
  EXPECT_EQ(AudioEngine::getState(once), State::PAUSED);
  EXPECT_NEAR(AudioEngine::getCurrentTime(once), 0.25f, 0.02f);
  AudioEngine::resumeAll();
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(once), State::PLAYING);
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(once), State::ERROR);
  EXPECT_EQ(AudioEngine::getState(looped), State::PLAYING);
  EXPECT_NEAR(AudioEngine::getCurrentTime(looped), 0.25f, 0.02f);  // 1.25 s into a 1 s loop
  AudioEngine::stop(looped);
  EXPECT_EQ(AudioEngine::getState(looped), State::ERROR);
}

TEST_F(AudioEngineTest, SeekingKeepsWithinTheSound) {
  ASSERT_TRUE(WriteTestSound("a.ogg", 2.0));
  const int id = AudioEngine::play2d("a.ogg");
  EXPECT_TRUE(AudioEngine::setCurrentTime(id, 1.5f));
  EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.5f, 0.01f);
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, -1.0f));
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 60.0f));
  Wait(0.6);
  EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.0f));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndUnknownIdsAnswerAsStopped) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  const int id = AudioEngine::play2d("a.wav", false, 3.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
  AudioEngine::setVolume(id, -2.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
  for (const int unknown : {-1, 12345}) {
    EXPECT_EQ(AudioEngine::getState(unknown), State::ERROR);
    EXPECT_EQ(AudioEngine::getDuration(unknown), AudioEngine::TIME_UNKNOWN);
    EXPECT_EQ(AudioEngine::getCurrentTime(unknown), AudioEngine::TIME_UNKNOWN);
    AudioEngine::stop(unknown);
    AudioEngine::setVolume(unknown, 1.0f);
  }
}

TEST_F(AudioEngineTest, MissingAndBrokenFilesGiveNoIdAndOneLogLine) {
  WriteTextFile("broken.ogg", "OggS but not really a sound");
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("audio"), AudioEngine::INVALID_AUDIO_ID);  // a folder
  engine::setLogSink(nullptr);
  int brokenLines = 0;
  for (const std::string& line : lines) brokenLines += line.find("broken.ogg") != std::string::npos;
  EXPECT_EQ(brokenLines, 1);
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioEngineTest, ManySoundsPlayAtOnceUpToTheLimit) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  std::vector<int> ids;
  for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ids.push_back(AudioEngine::play2d("a.wav"));
  for (const int id : ids) EXPECT_GE(id, 0);
  EXPECT_GE(AudioEngine::kMaxVoices, 32);
  EXPECT_EQ(AudioEngine::play2d("a.wav"), AudioEngine::INVALID_AUDIO_ID);
  // Once they finish there is room again.
  Wait(1.1);
  EXPECT_GE(AudioEngine::play2d("a.wav"), 0);
}

TEST_F(AudioEngineTest, HeadlessTheNullDeviceIsChosenWithoutBeingAsked) {
  AudioEngine::end();
  AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  if (!engine::IsHeadlessRequested()) GTEST_SKIP() << "not a headless run";
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(AudioEngine::getDeviceName(), "null");
  engine::setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "engine: audio output: null");
}

}  // namespace

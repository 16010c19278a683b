// The audio engine on the null device: decoders, ids and states, durations
// kept by the engine clock, pausing, seeking, volumes and the refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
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

// Each audio test starts and ends with the engine shut down. In between, the null device is
// forced, so sounds advance only as the headless runner's frames step the clock.
class AudioEngineTest : public ::testing::Test {
 protected:
  // end() runs before the preference is set, so no device or sound left by an earlier test carries
  // into this one.
  void SetUp() override {
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  }
  // Restores the Automatic preference so that tests run later see the default device choice, not
  // the forced null device.
  void TearDown() override {
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  }
  // Steps the engine clock by whole frames.
  void Wait(double seconds) { m_runner.runFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // The tests pass relative paths such as once.wav. The OpenAL fixture builds paths from the same
  // kind of member with m_dir.path(), so the files the tests write are expected to land here.
  ScopedWorkDir m_dir;
  // Wait converts seconds to frames of this runner at 60 per second, rounding to nearest:
  // Wait(0.5) is 30 frames and Wait(0.6) is 36.
  engine::testing::HeadlessRunner m_runner{800, 600};
};

// Duration, volume and path must be answered right after play2d, before any frame has stepped the
// clock.
TEST_F(AudioEngineTest, EachFormatDecodesWithItsDurationKnownAtOnce) {
  struct Case {
    const char* path;
    double seconds;
  };
  // Three containers with three distinct lengths, so a duration read from the wrong file or format
  // would miss the 0.1 s tolerance.
  for (const Case& c : {Case{"audio/fx/tone.wav", 1.0}, Case{"audio/fx/tone.ogg", 2.0}, Case{"audio/music/tone.mp3", 3.0}}) {
    // Labels any failure inside the loop with the file that caused it.
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(WriteTestSound(c.path, c.seconds));
    // Plays once (no loop) at half volume; the volume is read back below unchanged.
    const int id = AudioEngine::play2d(c.path, false, 0.5f);
    // A negative id means play2d refused the sound.
    ASSERT_GE(id, 0);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    // MP3 frames carry the encoder's padding: a few hundredths of a second.
    EXPECT_NEAR(AudioEngine::getDuration(id), c.seconds, 0.1);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
    EXPECT_EQ(AudioEngine::getFilePath(id), c.path);
  }
  // The fixture's Null preference is what makes the device name "null" here.
  EXPECT_EQ(AudioEngine::getDeviceName(), "null");
}

TEST_F(AudioEngineTest, TheNullDeviceFinishesASoundWhenTheClockPassesItsDuration) {
  ASSERT_TRUE(WriteTestSound("once.wav", 1.0));
  const int id = AudioEngine::play2d("once.wav");
  // 30 frames of 1/60 s move the sound to 0.5 s. The 0.02 tolerance is about one frame.
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
  EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.5f, 0.02f);
  // 36 more frames bring the total to 66 frames (1.1 s), past the 1.0 s duration, so the sound
  // must have finished.
  Wait(0.6);
  // A finished sound answers like an id that was never issued: ERROR state, unknown duration, and
  // no longer listed among the ids.
  EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
  EXPECT_EQ(AudioEngine::getDuration(id), AudioEngine::TIME_UNKNOWN);
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

// One sound plays once and one loops on the same file, so the two can be compared under the same
// pauses and frames.
TEST_F(AudioEngineTest, PausingStopsTheClockOfASoundAndLoopsNeverFinish) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  const int once = AudioEngine::play2d("a.wav");
  const int looped = AudioEngine::play2d("a.wav", true);
  // 15 frames move both sounds to 0.25 s before the pause.
  Wait(0.25);
  AudioEngine::pauseAll();
  EXPECT_EQ(AudioEngine::getState(once), State::PAUSED);
  EXPECT_EQ(AudioEngine::getState(looped), State::PAUSED);
  // 300 frames pass while paused. The one-shot sound must neither advance nor finish, though 5 s
  // is far beyond its length.
  Wait(5.0);
  EXPECT_EQ(AudioEngine::getState(once), State::PAUSED);
  EXPECT_NEAR(AudioEngine::getCurrentTime(once), 0.25f, 0.02f);
  AudioEngine::resumeAll();
  // 30 frames after resuming put the one-shot sound at 0.75 s, still short of its 1 s end.
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(once), State::PLAYING);
  // Another 30 frames reach 1.25 s: the one-shot sound ends, while the loop wraps instead of
  // ending.
  Wait(0.5);
  EXPECT_EQ(AudioEngine::getState(once), State::ERROR);
  EXPECT_EQ(AudioEngine::getState(looped), State::PLAYING);
  EXPECT_NEAR(AudioEngine::getCurrentTime(looped), 0.25f, 0.02f);  // 1.25 s into a 1 s loop
  // stop takes effect at once, with no frame stepped in between.
  AudioEngine::stop(looped);
  EXPECT_EQ(AudioEngine::getState(looped), State::ERROR);
}

TEST_F(AudioEngineTest, SeekingKeepsWithinTheSound) {
  ASSERT_TRUE(WriteTestSound("a.ogg", 2.0));
  const int id = AudioEngine::play2d("a.ogg");
  // Seeking to 1.5 s is inside the 2 s sound, so it is accepted and the position reads back at
  // once.
  EXPECT_TRUE(AudioEngine::setCurrentTime(id, 1.5f));
  EXPECT_NEAR(AudioEngine::getCurrentTime(id), 1.5f, 0.01f);
  // Positions before 0 or past the duration are refused with false.
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, -1.0f));
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 60.0f));
  // 36 frames from 1.5 s reach 2.1 s, past the 2 s end, so the sound finishes.
  Wait(0.6);
  EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
  // Even position 0 is refused once the sound has finished, because the id no longer exists.
  EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.0f));
}

TEST_F(AudioEngineTest, VolumesAreClampedAndUnknownIdsAnswerAsStopped) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  // A requested volume of 3.0 is stored as 1.0; the next lines check the other bound, where -2.0
  // becomes 0.0.
  const int id = AudioEngine::play2d("a.wav", false, 3.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
  AudioEngine::setVolume(id, -2.0f);
  EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.0f);
  // -1 and 12345 were never issued by play2d in this test.
  for (const int unknown : {-1, 12345}) {
    EXPECT_EQ(AudioEngine::getState(unknown), State::ERROR);
    EXPECT_EQ(AudioEngine::getDuration(unknown), AudioEngine::TIME_UNKNOWN);
    EXPECT_EQ(AudioEngine::getCurrentTime(unknown), AudioEngine::TIME_UNKNOWN);
    // stop and setVolume on unknown ids must simply return; the test only requires that they do
    // not fail.
    AudioEngine::stop(unknown);
    AudioEngine::setVolume(unknown, 1.0f);
  }
}

TEST_F(AudioEngineTest, MissingAndBrokenFilesGiveNoIdAndOneLogLine) {
  // The text begins like an Ogg page but cannot be decoded, so it exercises the decoder's failure
  // path rather than the missing-file path.
  WriteTextFile("broken.ogg", "OggS but not really a sound");
  std::vector<std::string> lines;
  // The lambda holds lines by reference, so the sink is reset at the end of the block, before
  // lines goes out of scope.
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
  // The second try on the same broken file must be refused again without logging again: the count
  // below expects exactly one line naming it.
  EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
  EXPECT_EQ(AudioEngine::play2d("audio"), AudioEngine::INVALID_AUDIO_ID);  // a folder
  engine::setLogSink(nullptr);
  int brokenLines = 0;
  // Each matching line adds 1 through the bool-to-int conversion.
  for (const std::string& line : lines) brokenLines += line.find("broken.ogg") != std::string::npos;
  EXPECT_EQ(brokenLines, 1);
  // Refused plays leave no ids behind.
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioEngineTest, ManySoundsPlayAtOnceUpToTheLimit) {
  ASSERT_TRUE(WriteTestSound("a.wav", 1.0));
  std::vector<int> ids;
  // Fills every voice; kMaxVoices is checked below to be at least 32.
  for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ids.push_back(AudioEngine::play2d("a.wav"));
  for (const int id : ids) EXPECT_GE(id, 0);
  EXPECT_GE(AudioEngine::kMaxVoices, 32);
  // One voice past the limit is refused, not mixed in by dropping an older sound.
  EXPECT_EQ(AudioEngine::play2d("a.wav"), AudioEngine::INVALID_AUDIO_ID);
  // Once they finish there is room again.
  Wait(1.1);
  // Wait(1.1) is 66 frames, past every 1 s sound's end, so their voices are free again.
  EXPECT_GE(AudioEngine::play2d("a.wav"), 0);
}

TEST_F(AudioEngineTest, HeadlessTheNullDeviceIsChosenWithoutBeingAsked) {
  // Undoes the fixture's Null preference so the engine has to choose a device itself.
  AudioEngine::end();
  AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  // Only a headless run guarantees that the automatic choice falls on the null device.
  if (!engine::IsHeadlessRequested()) GTEST_SKIP() << "not a headless run";
  std::vector<std::string> lines;
  engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
  // The device choice is logged during this call: the sink set just before must catch exactly one
  // line, and it must name the null device.
  EXPECT_EQ(AudioEngine::getDeviceName(), "null");
  engine::setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "engine: audio output: null");
}


// The OpenAL output, pointed at OpenAL Soft's file writer instead of a sound
// card: sounds really play, in real time, decoded whole or streamed.
class OpenALOutputTest : public ::testing::Test {
 protected:
  // Writes an OpenAL Soft config whose wave backend records into out.wav in the work directory.
  // ALSOFT_CONF and ALSOFT_DRIVERS make the library read that file and use only that backend, and
  // both are set before the System preference so that the next device opened picks them up.
  void SetUp() override {
    AudioEngine::end();
    WriteTextFile("alsoft.conf", "[wave]\nfile = " + (m_dir.path() / "out.wav").string() + "\n");
    setenv("ALSOFT_CONF", (m_dir.path() / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::System);
  }
  // Unsets the OpenAL variables so that later tests do not inherit the wave backend.
  void TearDown() override {
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
  }
  // Waits (real time, at most the limit) until the sound's state is the one asked for.
  static bool WaitForState(int id, State state, double limitSeconds) {
    // Polls every 20 ms, up to limitSeconds / 0.02 passes: 250 for 5 s. The sum counts only the
    // sleeps, so the real time can run somewhat longer.
    for (double waited = 0.0; waited < limitSeconds; waited += 0.02) {
      // No headless runner steps this fixture, so update() must be called for the engine to notice
      // sounds that have finished on the real device.
      AudioEngine::update();
      if (AudioEngine::getState(id) == state) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  ScopedWorkDir m_dir;
};

TEST_F(OpenALOutputTest, ShortSoundsAndStreamedSongsPlayPauseSeekAndEnd) {
  ASSERT_TRUE(WriteTestSound("click.wav", 0.2, 22050));
  ASSERT_TRUE(WriteTestSound("song.ogg", 12.0, 22050));
  ASSERT_TRUE(WriteTestSound("tail.mp3", 9.0, 22050));
  // With the System preference and the wave driver, a real OpenAL device has to open, not the null
  // fallback.
  ASSERT_NE(AudioEngine::getDeviceName(), "null");

  const int click = AudioEngine::play2d("click.wav");
  ASSERT_GE(click, 0);
  EXPECT_EQ(AudioEngine::getState(click), State::PLAYING);
  // The 0.2 s click must reach ERROR, meaning finished, within 5 s of real-time polling.
  EXPECT_TRUE(WaitForState(click, State::ERROR, 5.0)) << "a 0.2 s sound never ended";

  // Longer than eight seconds: streamed.
  const int song = AudioEngine::play2d("song.ogg", true, 0.3f);
  ASSERT_GE(song, 0);
  // The duration of a streamed file is known right after play2d.
  EXPECT_NEAR(AudioEngine::getDuration(song), 12.0f, 0.1f);
  // The wide 0.5 s tolerance on the read-back covers real playback time and the stream's
  // buffering.
  EXPECT_TRUE(AudioEngine::setCurrentTime(song, 5.0f));
  EXPECT_NEAR(AudioEngine::getCurrentTime(song), 5.0f, 0.5f);
  // Pause and resume are checked on a streamed, looping sound.
  AudioEngine::pauseAll();
  EXPECT_EQ(AudioEngine::getState(song), State::PAUSED);
  AudioEngine::resumeAll();
  // 300 ms of real time plus one update must leave the song playing and past the 5 s it was seeked
  // to.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  AudioEngine::update();
  EXPECT_EQ(AudioEngine::getState(song), State::PLAYING);
  EXPECT_GT(AudioEngine::getCurrentTime(song), 5.0f);
  // stop takes effect immediately on a streamed sound too.
  AudioEngine::stop(song);
  EXPECT_EQ(AudioEngine::getState(song), State::ERROR);

  // A streamed sound that does not loop ends.
  const int tail = AudioEngine::play2d("tail.mp3");
  ASSERT_GE(tail, 0);
  // Seeks to 0.3 s before the 9 s end, so the non-looping stream should run out within the 5 s
  // limit below.
  EXPECT_TRUE(AudioEngine::setCurrentTime(tail, AudioEngine::getDuration(tail) - 0.3f));
  EXPECT_TRUE(WaitForState(tail, State::ERROR, 5.0)) << "the stream never ended";
  // The engine is shut down before out.wav is read, so nothing is still writing it.
  AudioEngine::end();
  // The tones really went out (at a tenth of full scale, some at 0.3 volume).
  EXPECT_GT(PeakOfSound("out.wav"), 0.02);
}

}  // namespace

#pragma once
// Sound. For now nothing plays: every play answers as a missing sound does
// (id -1), and every id reports ERROR.
// TODO(platform): the real back end (decoders, output device, the null device
// with clock-driven durations) replaces these answers.
#include <string>

namespace engine::experimental {

class AudioEngine {
 public:
  enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
  static constexpr int INVALID_AUDIO_ID = -1;
  static constexpr float TIME_UNKNOWN = -1.0f;

  static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
  static void setVolume(int audioID, float volume);
  static float getVolume(int audioID);
  static AudioState getState(int audioID);
  static void stop(int audioID);
  static void stopAll();
  static void pauseAll();
  static void resumeAll();
  static void pause(int audioID);
  static void resume(int audioID);
  static float getDuration(int audioID);
  static bool setCurrentTime(int audioID, float seconds);
  static float getCurrentTime(int audioID);
  static void setLoop(int audioID, bool loop);
  static void end();
};

}  // namespace engine::experimental

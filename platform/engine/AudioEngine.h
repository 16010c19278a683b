#pragma once
// Sound: .ogg (Vorbis), .mp3 and .wav (PCM) files played by integer id.
//
// The output is chosen at the first call: the system's sound output through
// OpenAL, or the null device, which plays nothing but keeps every sound's
// time by the engine clock (a sound that does not loop finishes when the
// clock passes its duration). The null device is taken without a word of
// complaint when the program runs headless, when QUILLMARSH_AUDIO=null, when
// the machine has no sound output at all (CI) or when none opens.
#include <string>
#include <vector>

namespace engine::experimental {

class AudioEngine {
 public:
  enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
  static constexpr int INVALID_AUDIO_ID = -1;
  static constexpr float TIME_UNKNOWN = -1.0f;
  // Sounds that can play at once; a play beyond them is refused.
  static constexpr int kMaxVoices = 64;

  // Starts the file at once and returns its id (>= 0), or INVALID_AUDIO_ID
  // when the file is missing or cannot be decoded. The duration is known
  // when this returns.
  static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);
  // Clamped to 0..1.
  static void setVolume(int audioID, float volume);
  static float getVolume(int audioID);
  // ERROR for ids that are unknown, stopped or finished.
  static AudioState getState(int audioID);
  static void stop(int audioID);
  static void stopAll();
  // PLAYING <-> PAUSED for every sound.
  static void pauseAll();
  static void resumeAll();
  static void pause(int audioID);
  static void resume(int audioID);
  // TIME_UNKNOWN only for unknown ids.
  static float getDuration(int audioID);
  // False for unknown ids and times outside 0..duration.
  static bool setCurrentTime(int audioID, float seconds);
  static float getCurrentTime(int audioID);
  static void setLoop(int audioID, bool loop);
  static bool isLoop(int audioID);
  // Stops everything and closes the output; the next call opens it again.
  static void end();

  // Once a frame (the director calls it): feeds streamed sounds and forgets
  // the ones that finished.
  static void update();

  // Where sounds go: "null", or the name of the output device.
  static std::string getDeviceName();
  // Tests: Null takes the null device at the next opening (after end()),
  // System asks OpenAL whatever the machine seems to have (falling back to
  // the null device when nothing opens; tests point OpenAL at a file),
  // Automatic chooses as described above.
  enum class DevicePreference { Automatic, Null, System };
  static void setDevicePreference(DevicePreference preference);
  // Introspection: the ids of every sound that has not been stopped or
  // forgotten, and the file an id plays ("" for unknown ids).
  static std::vector<int> getAudioIds();
  static std::string getFilePath(int audioID);
};

}  // namespace engine::experimental

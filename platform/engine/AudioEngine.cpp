/*
 * Keeps a table of voices keyed by id in one process-wide State, and forwards each play, pause,
 * volume, seek and loop change to an AudioOutput opened lazily on first use. A sound's duration
 * comes from opening its file with AudioDecoder once per resolved path, and the result is cached,
 * failures included. Finished voices are pruned lazily: LiveVoice asks the output and erases
 * finished ones, and update does this for every voice each frame. end discards all state, so the
 * next call opens the output again.
 */
#include "platform/engine/AudioEngine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/engine/AudioDecoder.h"
#include "platform/engine/AudioOutput.h"
#include "platform/engine/Console.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"

namespace engine::experimental {

namespace {

// The engine's own copy of what it told the output; the getters answer from it, not from the
// output.
struct Voice {
  std::string path;
  double duration = 0.0;
  float volume = 1.0f;
  bool loop = false;
  bool paused = false;
};

struct State {
  std::unique_ptr<AudioOutput> output;
  std::map<int, Voice> voices;
  // Durations by resolved path, so a sound played again is not opened twice
  // just to learn its length. A negative duration marks a file that failed.
  std::map<std::string, double> durations;
  std::set<std::string> reported;  // paths already logged as unplayable
  // Advanced only after a start succeeds, and wraps from 0x7fffffff back to 0.
  int nextID = 0;
  AudioEngine::DevicePreference preference = AudioEngine::DevicePreference::Automatic;
  // Keeps the "too many sounds" message to one per opening; end resets it.
  bool reportedFull = false;
};

State& Engine() {
  static State state;
  return state;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// True when the machine has anything to play sound on: a sound server's
// socket or a playback device. Asking OpenAL on a machine without either
// fills the console with the sound libraries' complaints.
bool HasSoundOutput() {
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string dir = runtime;
    if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
  }
  std::error_code error;
  // The error_code overload means a missing /dev/snd yields no entries instead of throwing. Names
  // starting "pcmC" and ending in 'p' are the ones treated as playback devices.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  }
  return false;
}

// The System preference never reaches this check, because Output tests for it first.
bool NullRequested() {
  if (Engine().preference == AudioEngine::DevicePreference::Null) return true;
  const char* choice = std::getenv("QUILLMARSH_AUDIO");
  return (choice && std::string(choice) == "null") || IsHeadlessRequested();
}

AudioOutput& Output() {
  State& state = Engine();
  if (!state.output) {
    const bool system = state.preference == AudioEngine::DevicePreference::System;
    // When CreateOpenALAudioOutput returns nothing, the null output is taken instead. The chosen
    // name is logged once per opening.
    if (system || (!NullRequested() && HasSoundOutput())) state.output = CreateOpenALAudioOutput();
    if (!state.output) state.output = CreateNullAudioOutput();
    log("engine: audio output: %s", state.output->name().c_str());
  }
  return *state.output;
}

// Does not ask the output, so stop, resume and getFilePath still find a voice that has finished
// but has not been pruned yet.
Voice* FindVoice(int id) {
  auto& voices = Engine().voices;
  const auto it = voices.find(id);
  return it == voices.end() ? nullptr : &it->second;
}

// The voice, unless it has finished: then it is forgotten.
Voice* LiveVoice(int id) {
  Voice* voice = FindVoice(id);
  if (!voice) return nullptr;
  // Calling Output() here opens the output if it is not open yet.
  if (Output().isFinished(id)) {
    Output().stop(id);
    Engine().voices.erase(id);
    return nullptr;
  }
  return voice;
}

void ReportOnce(const std::string& path, const std::string& why) {
  // insert().second is true only the first time, so each path is logged once until end clears the
  // set.
  if (Engine().reported.insert(path).second) log("engine: sound not played: %s (%s)", path.c_str(), why.c_str());
}

// The sound's length in seconds, or a negative value when it cannot be decoded.
double Duration(const std::string& path) {
  auto& durations = Engine().durations;
  const auto it = durations.find(path);
  if (it != durations.end()) return it->second;
  AudioDecoder decoder;
  // Only the header is read to get the length; the decoder closes when it goes out of scope. A
  // failure is cached as -1, so that file is not opened again.
  const double duration = decoder.open(path) ? decoder.duration() : -1.0;
  if (duration < 0.0) ReportOnce(path, decoder.error());
  durations.emplace(path, duration);
  return duration;
}

}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(filePath);
  if (path.empty()) return INVALID_AUDIO_ID;
  const double duration = Duration(path);
  if (duration < 0.0) return INVALID_AUDIO_ID;
  State& state = Engine();
  // At 64 voices, update first prunes finished ones; if it is still full, the play is refused.
  if (static_cast<int>(state.voices.size()) >= kMaxVoices) {
    update();  // finished sounds make room
    if (static_cast<int>(state.voices.size()) >= kMaxVoices) {
      if (!state.reportedFull) log("engine: too many sounds at once; a sound was left out");
      state.reportedFull = true;
      return INVALID_AUDIO_ID;
    }
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  // The id is used only if start succeeds, because nextID advances after it; a refused sound does
  // not use up an id.
  const int id = state.nextID;
  if (!Output().start(id, path, duration, loop, volume)) {
    ReportOnce(path, "the output refused it");
    return INVALID_AUDIO_ID;
  }
  state.nextID = state.nextID == 0x7fffffff ? 0 : state.nextID + 1;
  state.voices[id] = Voice{path, duration, volume, loop, false};
  return id;
}

void AudioEngine::setVolume(int audioID, float volume) {
  Voice* voice = LiveVoice(audioID);
  if (!voice) return;
  voice->volume = std::clamp(volume, 0.0f, 1.0f);
  Output().setVolume(audioID, voice->volume);
}

float AudioEngine::getVolume(int audioID) {
  const Voice* voice = LiveVoice(audioID);
  return voice ? voice->volume : 0.0f;
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
  const Voice* voice = LiveVoice(audioID);
  if (!voice) return AudioState::ERROR;
  return voice->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::stop(int audioID) {
  if (!FindVoice(audioID)) return;
  Output().stop(audioID);
  Engine().voices.erase(audioID);
}

void AudioEngine::stopAll() {
  auto& voices = Engine().voices;
  for (const auto& [id, voice] : voices) Output().stop(id);
  voices.clear();
}

void AudioEngine::pauseAll() {
  // Loops over a copy of the ids, because pause goes through LiveVoice, which may erase map
  // entries.
  for (const int id : getAudioIds()) pause(id);
}

void AudioEngine::resumeAll() {
  for (const int id : getAudioIds()) resume(id);
}

void AudioEngine::pause(int audioID) {
  Voice* voice = LiveVoice(audioID);
  if (!voice || voice->paused) return;
  voice->paused = true;
  Output().setPaused(audioID, true);
}

void AudioEngine::resume(int audioID) {
  // Uses FindVoice, not LiveVoice, so a paused voice is resumed without asking the output whether
  // it has finished.
  Voice* voice = FindVoice(audioID);
  if (!voice || !voice->paused) return;
  voice->paused = false;
  Output().setPaused(audioID, false);
}

float AudioEngine::getDuration(int audioID) {
  const Voice* voice = LiveVoice(audioID);
  return voice ? static_cast<float>(voice->duration) : TIME_UNKNOWN;
}

bool AudioEngine::setCurrentTime(int audioID, float seconds) {
  const Voice* voice = LiveVoice(audioID);
  // For a 2.5 s sound, 2.5 is accepted and 2.6 or -0.1 is refused before the output is asked.
  if (!voice || seconds < 0.0f || seconds > voice->duration) return false;
  return Output().seek(audioID, seconds);
}

float AudioEngine::getCurrentTime(int audioID) {
  const Voice* voice = LiveVoice(audioID);
  return voice ? static_cast<float>(Output().position(audioID)) : TIME_UNKNOWN;
}

void AudioEngine::setLoop(int audioID, bool loop) {
  Voice* voice = LiveVoice(audioID);
  if (!voice) return;
  voice->loop = loop;
  Output().setLoop(audioID, loop);
}

bool AudioEngine::isLoop(int audioID) {
  const Voice* voice = LiveVoice(audioID);
  return voice && voice->loop;
}

void AudioEngine::end() {
  State& state = Engine();
  // Voices are dropped without a stop call for each one; resetting the output destroys it. The
  // preference and nextID are kept.
  state.voices.clear();
  state.output.reset();
  state.durations.clear();
  state.reported.clear();
  state.reportedFull = false;
}

void AudioEngine::update() {
  State& state = Engine();
  // Never opens the output: before any sound call, update does nothing.
  if (!state.output) return;
  state.output->update();
  // LiveVoice on each id erases the finished ones.
  for (const int id : getAudioIds()) LiveVoice(id);
}

std::string AudioEngine::getDeviceName() { return Output().name(); }

void AudioEngine::setDevicePreference(DevicePreference preference) { Engine().preference = preference; }

std::vector<int> AudioEngine::getAudioIds() {
  std::vector<int> ids;
  // The ids come out in ascending order, because std::map is sorted.
  for (const auto& [id, voice] : Engine().voices) ids.push_back(id);
  return ids;
}

std::string AudioEngine::getFilePath(int audioID) {
  const Voice* voice = FindVoice(audioID);
  return voice ? voice->path : std::string();
}

}  // namespace engine::experimental

/*
 * Plays and tracks the game's sounds through the engine's static audio calls, keeping one handle
 * per id in three maps (interface, ambient, music) plus a list of music ids being faded out. A
 * play call turns an id into the first existing file under the fx or music folder, refuses ids
 * that are not plain, and logs each missing file once through a shared set. Timed steps then work
 * on the maps: the music step eases volumes and shrinks fading tracks until they stop, the ambient
 * fade lowers loops, and the clean-up drops finished handles. Mood song lists come from the data's
 * records, less a banned-songs file.
 */
#include "scene/AudioM.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/OptionsFile.h"
#include "core/RandUnit.h"
#include "core/SmallFunctions.h"
#include "core/SoundIds.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"

using engine::experimental::AudioEngine;

namespace {

// The options' volume, or the fallback when the option is missing or not a number.
float ReadVolume(OptionsFile& options, const std::string& key, float fallback) {
  // An empty option text counts as missing, so the fallback is used instead of whatever
  // GetOptionFloat gives for it.
  if (options.GetOptionText("sound", key).empty()) return fallback;
  const float value = options.GetOptionFloat("sound", key);
  // NaN or infinity gives the fallback; finite values are clamped, so 1.7 becomes 1.0 and -0.2
  // becomes 0.0.
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

// Banned songs, one a line; blanks and line-end spaces do not count.
std::vector<std::string> ReadBannedSongs() {
  std::vector<std::string> banned;
  for (std::string line : ReadFileLines(AudioM::kBannedSongsPath, true)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) banned.push_back(line);
  }
  return banned;
}

}  // namespace

AudioM::~AudioM() { DebugLog("Delete Audio End"); }

void AudioM::LoadVolumes(OptionsFile& options) {
  m_masterXer = ReadVolume(options, "masterXer", 1.0f);
  m_uiXer = ReadVolume(options, "uiXer", 1.0f);
  m_ambientXer = ReadVolume(options, "ambientXer", 0.25f);
  // The ambient target is not an option; it is reset to 1.0 here on every load.
  m_ambientTarget = 1.0f;
  m_musicXer = ReadVolume(options, "musicXer", 1.0f);
  // Only the target is set; m_trackVolume stays where it is and the music step eases it toward
  // 0.5.
  SetTrackVolumeFactor(0.5f);
}

bool AudioM::IsPlainSoundID(const std::string& id) { return ::IsPlainSoundID(id); }

void AudioM::WarnOnce(const std::string& line, const std::string& id) const {
  // The key joins message and id, so one id is logged once under each distinct message; insert
  // reports false for a repeat.
  if (m_reported.insert(line + "\n" + id).second) DebugLogText(line, id);
}

std::string AudioM::FindSoundFile(const std::string& id, const std::vector<std::string>& candidates) const {
  // The refusal returns the same "" as a missing file, so callers check IsPlainSoundID again to
  // avoid a second "doesn't exist" warning for a refused id.
  if (!IsPlainSoundID(id)) {
    WarnOnce("ERROR: Rejected sound name, not a plain name inside " + std::string(kFxFolder) + " or " + kMusicFolder,
             id);
    return std::string();
  }
  engine::FileUtils* files = engine::FileUtils::getInstance();
  for (const std::string& candidate : candidates) {
    if (files->isFileExist(candidate)) return candidate;
  }
  return std::string();
}

int AudioM::HandleOf(const std::map<std::string, int>& sounds, const std::string& id) {
  const auto it = sounds.find(id);
  return it == sounds.end() ? AudioEngine::INVALID_AUDIO_ID : it->second;
}

bool AudioM::IsHandlePlaying(int handle) {
  const AudioEngine::AudioState state = AudioEngine::getState(handle);
  // INITIALIZING counts as playing, so a sound started this frame is neither restarted nor
  // forgotten by the clean-up. A paused sound counts as not playing.
  return state == AudioEngine::AudioState::INITIALIZING || state == AudioEngine::AudioState::PLAYING;
}

bool AudioM::IsSoundPlaying(const std::string& id) const {
  // The first map holding the id decides: an id found stopped in the ambient map gives false even
  // if a music track of that id plays.
  for (const auto* sounds : {&m_ambientSounds, &m_uiSounds, &m_musicTracks}) {
    const auto it = sounds->find(id);
    if (it != sounds->end()) return IsHandlePlaying(it->second);
  }
  return false;
}

void AudioM::PlayUISound(bool onlyIfIdle, const std::string& id) {
  if (id.empty() || (onlyIfIdle && IsSoundPlaying(id))) return;
  const std::string fx = kFxFolder + id;
  const std::string file = FindSoundFile(id, {fx + ".mp3", fx + ".ogg", fx + ".wav"});
  if (file.empty()) {
    if (IsPlainSoundID(id)) WarnOnce("WARNING: Trying to PlayUISound doesn't exist", id);
    return;
  }
  const int handle = AudioEngine::play2d(file, false, 1.0f);
  if (handle == AudioEngine::INVALID_AUDIO_ID) return;
  // Playing the same id again replaces its handle, so only the newest instance is tracked. Its
  // volume is interface times master, e.g. 0.5 × 0.8 = 0.4.
  m_uiSounds[id] = handle;
  AudioEngine::setVolume(handle, m_uiXer * m_masterXer);
}

void AudioM::PlayAmbientSound(const std::string& id, bool immediate, float startFraction) {
  if (id.empty()) return;
  int handle = AudioEngine::INVALID_AUDIO_ID;
  if (IsSoundPlaying(id)) {
    // IsSoundPlaying searches all three maps; if the id plays only as an interface or music sound,
    // no ambient handle is found and the call ends at the warning below.
    handle = HandleOf(m_ambientSounds, id);
  } else {
    const std::string fx = kFxFolder + id;
    const std::string music = kMusicFolder + id;
    const std::string file = FindSoundFile(id, {fx + ".mp3", fx + ".ogg", music + ".mp3", music + ".ogg"});
    if (!file.empty()) handle = AudioEngine::play2d(file, false, 1.0f);
    if (handle != AudioEngine::INVALID_AUDIO_ID) {
      m_ambientSounds[id] = handle;
      // A new loop starts silent at the chosen point, so the step below raises it from 0 like any
      // quiet loop.
      AudioEngine::setVolume(handle, 0.0f);
      AudioEngine::setCurrentTime(handle, AudioEngine::getDuration(handle) * std::clamp(startFraction, 0.0f, 1.0f));
    }
  }
  if (handle == AudioEngine::INVALID_AUDIO_ID) {
    if (IsPlainSoundID(id)) WarnOnce("WARNING: No audioID found for", id);
    return;
  }
  const float target = m_ambientTarget * m_ambientXer;
  float level = target;
  if (!immediate) {
    const float volume = AudioEngine::getVolume(handle);
    // The rise is capped at 1.0, not at the target; at or above the target the volume is kept.
    // Example: ambient 0.25, target 1.0, volume 0.1 gives 0.1 + 0.01 = 0.11.
    level = std::min(1.0f, volume + (target - volume > 0.0f ? m_ambientXer * 0.04f : 0.0f));
  }
  AudioEngine::setVolume(handle, m_masterXer * level);
}

void AudioM::PlayMusicSound(const std::string& id, bool useTrackFactor, bool loop) {
  if (id.empty()) return;
  // Taking the track off the fade list lets the music step ease it back up instead of stopping it.
  const auto fading = std::find(m_fadingMusic.begin(), m_fadingMusic.end(), id);
  if (fading != m_fadingMusic.end()) {
    DebugLogText("Calling play on fading out music, removing from fade out", id);
    m_fadingMusic.erase(fading);
  }
  // Example: master 1.0, track target 0.5, music 1.0 gives 0.5; without the track factor it is
  // 0.01. Any zero factor means nothing starts.
  const float volume = m_masterXer * (useTrackFactor ? m_trackVolumeTarget : 0.01f) * m_musicXer;
  if (volume <= 0.0f) return;
  if (IsHandlePlaying(HandleOf(m_musicTracks, id))) return;
  const std::string music = kMusicFolder + id;
  const std::string file = FindSoundFile(id, {music + ".mp3", music + ".ogg"});
  if (file.empty()) {
    if (IsPlainSoundID(id)) WarnOnce("WARNING: Trying to PlayMusicSound doesn't exist", music + ".ogg");
    return;
  }
  const int handle = AudioEngine::play2d(file, loop, 1.0f);
  if (handle == AudioEngine::INVALID_AUDIO_ID) return;
  m_musicTracks[id] = handle;
  AudioEngine::setVolume(handle, volume);
}

void AudioM::StopAllSounds() {
  // Every handle is stale after stopAll, so all maps and the fade list are emptied with it.
  AudioEngine::stopAll();
  m_uiSounds.clear();
  m_ambientSounds.clear();
  m_musicTracks.clear();
  m_fadingMusic.clear();
}

void AudioM::StopAllMusicExcept(const std::string& id) {
  for (auto it = m_musicTracks.begin(); it != m_musicTracks.end();) {
    if (it->first == id) {
      ++it;
      continue;
    }
    AudioEngine::stop(it->second);
    // The id also leaves the fade list, so no fade entry outlives its track.
    m_fadingMusic.erase(std::remove(m_fadingMusic.begin(), m_fadingMusic.end(), it->first), m_fadingMusic.end());
    it = m_musicTracks.erase(it);
  }
}

void AudioM::FadeOutAllMusic() {
  for (const auto& [id, handle] : m_musicTracks) {
    // Only tracks still playing and not yet fading are added, so the list never holds an id twice.
    if (IsHandlePlaying(handle) && !Contains(m_fadingMusic, id)) m_fadingMusic.push_back(id);
  }
}

void AudioM::UpdateMusicFadeOut() {
  if (std::fabs(m_trackVolumeTarget - m_trackVolume) > 0.01f) {
    // The factor moves 10 % of the gap each step and snaps within 0.01; from 0 toward 0.5 it goes
    // 0.05, 0.095, 0.1355 and so on.
    m_trackVolume += (m_trackVolumeTarget - m_trackVolume) * 0.1f;
  } else {
    m_trackVolume = m_trackVolumeTarget;
  }
  const float target = m_musicSilenced ? 0.0f : m_masterXer * m_trackVolume * m_musicXer;
  for (auto it = m_musicTracks.begin(); it != m_musicTracks.end();) {
    const std::string& id = it->first;
    const int handle = it->second;
    const auto fading = std::find(m_fadingMusic.begin(), m_fadingMusic.end(), id);
    // A failed handle leaves both the map and the fade list, and is not stopped.
    if (AudioEngine::getState(handle) == AudioEngine::AudioState::ERROR) {
      if (fading != m_fadingMusic.end()) m_fadingMusic.erase(fading);
      it = m_musicTracks.erase(it);
      continue;
    }
    const float volume = AudioEngine::getVolume(handle);
    if (fading == m_fadingMusic.end()) {
      // Example: volume 0.2, target 0.5 gives 0.23, clamped to 0..1.
      AudioEngine::setVolume(handle, std::clamp(volume + (target - volume) * 0.1f, 0.0f, 1.0f));
    } else if (volume * 0.8f < kFadeOutFloor) {
      DebugLogText("Erasing music from fade out", id);
      AudioEngine::stop(handle);
      m_fadingMusic.erase(fading);
      it = m_musicTracks.erase(it);
      continue;
    } else {
      AudioEngine::setVolume(handle, volume * 0.8f);
    }
    ++it;
  }
}

void AudioM::UpdateDelayedSounds(int elapsedMs) {
  std::vector<std::string> due;
  // Example: msLeft 100 with steps of 64 ms is 36 after one step and -28 after the next, when it
  // becomes due. Due ids are played only after the scan ends.
  for (auto it = m_delayedUISounds.begin(); it != m_delayedUISounds.end();) {
    it->msLeft -= elapsedMs;
    if (it->msLeft <= 0) {
      due.push_back(it->id);
      it = m_delayedUISounds.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& id : due) PlayUISound(false, id);
}

void AudioM::CleanUpStoppedSounds() {
  // Music is left to the music step. Paused sounds also fail IsHandlePlaying, so they are stopped
  // and forgotten here.
  for (auto* sounds : {&m_uiSounds, &m_ambientSounds}) {
    for (auto it = sounds->begin(); it != sounds->end();) {
      if (IsHandlePlaying(it->second)) {
        ++it;
        continue;
      }
      AudioEngine::stop(it->second);
      it = sounds->erase(it);
    }
  }
}

void AudioM::FadeAmbientSounds() {
  for (const auto& [id, handle] : m_ambientSounds) {
    if (!IsHandlePlaying(handle)) continue;
    const float volume = AudioEngine::getVolume(handle);
    // At ambient 0.25 each call lowers by 0.005, never below 0, then scales by master.
    AudioEngine::setVolume(handle, m_masterXer * std::max(0.0f, volume - m_ambientXer * 0.02f));
  }
}

void AudioM::PauseAll() { AudioEngine::pauseAll(); }

void AudioM::ResumeAll() { AudioEngine::resumeAll(); }

void AudioM::LoadMoodSongs(const XMLSheets* sheets) {
  m_moodSongs.clear();
  // A null sheet set leaves the lists empty.
  if (!sheets) return;
  const std::vector<std::string> banned = ReadBannedSongs();
  for (const auto& [id, record] : sheets->GetKindIndex(kKindTag)) {
    const int mood = record.GetStatInt("mood");
    // Records with a mood of 0 or less add no songs.
    if (mood <= 0) continue;
    for (const std::string& song :
         ReadTextListFromData(record.a_xmlDoc, id, record.a_kind, "songs", "song")) {
      if (Contains(banned, song)) {
        DebugLogText("Song in banned list, not adding", song);
        continue;
      }
      // Only songs with an ".mp3" file join the lists.
      if (!FindSoundFile(song, {kMusicFolder + song + ".mp3"}).empty()) m_moodSongs[mood].push_back(song);
    }
  }
}

int AudioM::GetMoodOfSong(const std::string& song) const {
  int found = -1;
  for (const auto& [mood, songs] : m_moodSongs) {
    // The scan does not stop, so the highest mood holding the song wins.
    if (Contains(songs, song)) found = mood;
  }
  return found;
}

std::string AudioM::GetRandomSongOfMood(int mood, RandUnit& stream) const {
  const auto it = m_moodSongs.find(mood);
  if (it == m_moodSongs.end() || it->second.empty()) return std::string();
  // The stream is drawn from only when the list has songs.
  return PickFromVector(it->second, static_cast<unsigned>(stream.RandInt()));
}

std::string AudioM::GetMoodName(int mood) {
  switch (mood) {
    case kMoodOnTheMove: return "On The Move";
    case kMoodHappy: return "Happy";
    case kMoodSad: return "Sad";
    case kMoodSuccessful: return "Successful";
    case kMoodShopping: return "Shopping / Makeover";
    case kMoodCalm: return "Calm";
    case kMoodNewBeginnings: return "New Beginnings";
    case kMoodStreamer: return "Streamer Mode";
    // Any other mood number, -1 included, is named "None".
    default: return "None";
  }
}

/*
 * Picks background music by mood and plays ambient sounds. Moods are integer levels in m_moods.
 * Callers raise them through AddMood, SetStateMoods sets them from the game's state, and
 * DecayMoods lowers them. UpdateMoodM runs these on named timers; when IsSongChangeDue finds the
 * playing music out of step with the strongest mood, StartSongOfMood fades the music out and plays
 * a song from ChooseSong, with m_recentSongs keeping repeats away. UpdateAmbientSound plays the
 * ambient sound of the selected person's current site or object.
 */
#include "scene/MoodM.h"

#include <algorithm>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIShopping.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "scene/TileEngine.h"

namespace {

// Songs remembered so as not to play them again soon.
constexpr std::size_t kRecentSongs = 20;
// In streamer mode only the last four songs are kept out.
constexpr std::size_t kRecentSongsStreamer = 4;
// This is above AddMood's 0 to 100 clamp, so while streamer mode is on that mood always leads.
constexpr int kStreamerMoodValue = 1500;
constexpr int kSongDraws = 10;
// Browsing the shops raises the shopping mood up to this.
constexpr int kShoppingMoodCap = 20;

// The record of any kind with the id, without a word when there is none.
XMLInfo FindRecordQuietly(const XMLSheets& sheets, int id) {
  // Kinds are tried in order; the first record with a document wins.
  for (int kind = 0; kind < kKindCount; ++kind) {
    XMLInfo record = sheets.FindProductData(kind, false, ObjInfo(id));
    if (record.a_xmlDoc) return record;
  }
  return XMLInfo();
}

}  // namespace

void MoodM::AddMood(int mood, float amount) {
  // The amount is truncated, so 0.9 adds nothing; levels stay within 0 to 100.
  m_moods[mood] = std::clamp(m_moods[mood] + static_cast<int>(amount), 0, 100);
}

int MoodM::GetMood(int mood) const {
  const auto it = m_moods.find(mood);
  return it == m_moods.end() ? 0 : it->second;
}

// Ties keep the lower mood number, since only a strictly larger value replaces it; with every mood
// at 0 the result is {0, 0}.
std::pair<int, int> MoodM::GetStrongestMood() const {
  std::pair<int, int> strongest{0, 0};
  for (const auto& [mood, value] : m_moods) {
    if (value > strongest.second) strongest = {mood, value};
  }
  return strongest;
}

void MoodM::UpdateMoodM() {
  // The volume follows the windows on every call, not on a timer.
  SetMusicLevelByWindows();
  TimerM* timers = m_infoGen.a_timerM;
  if (!timers) return;
  // Each mood loses one point every 6 s, before the once-a-second choice.
  if (timers->IntervalPassed(6000, "DecayCurrentMood")) DecayMoods();
  if (!timers->IntervalPassed(1000, "ChooseStrongestMood")) return;
  SetStateMoods();
  const std::pair<int, int> strongest = GetStrongestMood();
  AudioM* audio = m_infoGen.a_audioM;
  // Muted music never changes song.
  if (!audio || *audio->GetMusicVolumeRef() <= 0.0f || !IsSongChangeDue(strongest)) return;
  DebugLogInt("Changing song, current strongest mood", strongest.first);
  StartSongOfMood(strongest.first);
}

void MoodM::SetMusicLevelByWindows() {
  AudioM* audio = m_infoGen.a_audioM;
  UI* ui = m_infoGen.a_ui;
  if (!audio || !ui) return;
  if (ui->IsModalWindowOpen()) {
    // A modal window lowers the music to 0.3, any popup or other window to 0.4; otherwise it is
    // 0.5.
    audio->SetTrackVolumeFactor(0.3f);
    return;
  }
  bool popupShown = false;
  for (const auto& [id, popup] : ui->GetPopups()) popupShown = popupShown || (popup && popup->IsUIParentVisible());
  audio->SetTrackVolumeFactor(popupShown || ui->IsAnyWindowOpen() ? 0.4f : 0.5f);
}

void MoodM::DecayMoods() {
  for (auto& [mood, value] : m_moods) {
    if (value > 0) --value;
  }
}

void MoodM::SetStateMoods() {
  const Counter* clock = m_infoGen.a_counter;
  if (clock && clock->m_isPaused) {
    m_moods[kMoodCalm] = 5;
  } else {
    m_moods[kMoodCalm] = 0;
    m_moods[kMoodOnTheMove] = 10;
  }
  const UI* ui = m_infoGen.a_ui;
  // While the shops window shows, the shopping mood rises one point a second up to 20.
  if (ui && ui->m_shopping && ui->m_shopping->IsUIParentVisible() && GetMood(kMoodShopping) < kShoppingMoodCap) {
    AddMood(kMoodShopping, 1.0f);
  }
  const OptionsData* options = m_infoGen.a_optionsData;
  if (options && options->a_isStreamerMode) {
    m_moods[kMoodStreamer] = kStreamerMoodValue;
    if (m_infoGen.a_timerM) {
      // Each lap since the last call adds to the streamer song's play time.
      m_streamerTime += static_cast<float>(m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, "StreamerModeTime"));
    }
    if (m_streamerTime > kStreamerSongMs) {
      m_streamerTime = 0.0f;
      // Fading all music leaves no track that is not fading, so the next choice finds a change due
      // and starts a new song.
      if (m_infoGen.a_audioM) m_infoGen.a_audioM->FadeOutAllMusic();
    }
  } else {
    m_moods[kMoodStreamer] = 0;
  }
}

bool MoodM::IsSongChangeDue(const std::pair<int, int>& strongest) const {
  // With no mood at all there is nothing to choose by.
  if (strongest.second <= 0) return false;
  const AudioM* audio = m_infoGen.a_audioM;
  // Tracks that are fading out are on their way: only the others count.
  std::vector<std::string> songs;
  // The caller has checked the audio manager before this call.
  for (const auto& [song, handle] : audio->GetMusicTracks()) {
    const auto& fading = audio->GetFadingMusic();
    if (std::find(fading.begin(), fading.end(), song) == fading.end()) songs.push_back(song);
  }
  if (songs.empty()) return true;
  bool change = false;
  for (const std::string& song : songs) {
    const int mood = audio->GetMoodOfSong(song);
    // A track already of the strongest mood keeps playing, whatever the other tracks are.
    if (mood == strongest.first) return false;
    // A track whose mood trails the strongest by more than kChangeMargin makes a change due.
    if (GetMood(mood) + kChangeMargin < strongest.second) change = true;
  }
  return change;
}

std::string MoodM::ChooseSong(int mood) const {
  RandUnit& stream = m_infoGen.a_randGen->FrameStream();
  const AudioM* audio = m_infoGen.a_audioM;
  std::string song;
  // Up to ten draws look for a song not played lately; after ten, the last draw is kept even if it
  // is recent.
  for (int draw = 0; draw < kSongDraws; ++draw) {
    song = audio->GetRandomSongOfMood(mood, stream);
    if (std::find(m_recentSongs.begin(), m_recentSongs.end(), song) == m_recentSongs.end()) break;
  }
  // One more draw is made when the last came back empty.
  if (song.empty()) song = audio->GetRandomSongOfMood(mood, stream);
  return song;
}

void MoodM::StartSongOfMood(int mood) {
  AudioM* audio = m_infoGen.a_audioM;
  if (!m_infoGen.a_randGen) return;
  const std::string song = ChooseSong(mood);
  const bool streamer = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isStreamerMode;
  if (song.empty()) {
    DebugLogInt("WARNING: No appropriate song found for mood", mood);
    // Outside streamer mode the mood is cleared, so it does not win the next choice with no song
    // to play.
    if (!streamer) m_moods[mood] = 0;
    return;
  }
  audio->FadeOutAllMusic();
  DebugLogText("Start random song", song);
  audio->PlayMusicSound(song, false, mood == kMoodStreamer);
  m_recentSongs.push_back(song);
  // The oldest song drops out once the list passes 20 entries, or 4 in streamer mode.
  if (m_recentSongs.size() > (streamer ? kRecentSongsStreamer : kRecentSongs)) {
    DebugLogText("Recently played music too long, removing", m_recentSongs.front());
    m_recentSongs.pop_front();
  }
}

void MoodM::UpdateAmbientSound() {
  PeopleM* people = m_infoGen.a_peopleM;
  const Counter* clock = m_infoGen.a_counter;
  if (!people || !clock || !m_infoGen.a_audioM || !m_infoGen.a_xmlSheets) return;
  const std::shared_ptr<Person> person = people->GetSelectedPerson();
  if (!person) return;
  const PlayerAction action = person->m_actionM.GetFrontAction();
  // No ambient sound is started while the clock is paused or a modal window is open.
  if (clock->m_isPaused || (m_infoGen.a_ui && m_infoGen.a_ui->IsModalWindowOpen())) return;
  // No ambient sound is started for an action ending within 2 s at the current game speed.
  if (clock->m_gameSpeed > 0.0f &&
      static_cast<float>(action.a_actionTicks - action.a_actionPassTicks) / clock->m_gameSpeed < 2.0f) {
    return;
  }
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  if (action.a_actionSiteID > 0 && m_infoGen.a_mapM) {
    const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(action.a_actionSiteID);
    // The site's sound plays only while the person stands on the site's tile.
    if (site.a_siteID > 0 && person->GetTileIndex() == site.a_siteIntPos) {
      RaiseAmbient(sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetSound("ambient"));
    }
  }
  if (action.a_actionObjInfoID > 0) {
    // The object's record is searched across every kind.
    RaiseAmbient(FindRecordQuietly(sheets, action.a_actionObjInfoID).GetSound("ambient"));
  }
}

void MoodM::RaiseAmbient(const std::string& sound) {
  if (sound.empty() || !m_infoGen.a_randGen) return;
  // Each sound starts at a random point.
  const float start = m_infoGen.a_randGen->FrameStream().RandFloat();
  m_infoGen.a_audioM->PlayAmbientSound(sound, false, start);
}

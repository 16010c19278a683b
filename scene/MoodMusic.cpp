/*
 * Picks the game's music from the household's moods and plays ambient loops for the selected
 * person. UpdateMusic sets the music level from the open windows, decays the moods every six
 * seconds and, once a second, writes the state moods (SetStateMoods). It then asks IsSongChangeDue
 * whether the playing music still fits the strongest mood, and StartSongOfMood fades everything
 * out and starts a song from ChooseSong. UpdateAmbientSound works alone: it reads the selected
 * person's front action and plays the ambient sound of its site and of its object through
 * RaiseAmbient. Every service comes from the InfoGen handed in by SetInfoGen.
 */
#include "scene/MoodMusic.h"

#include <algorithm>
#include <vector>

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/RandUnit.h"
#include "core/TimerM.h"
#include "core/XMLSheets.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "scene/AudioM.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIShopping.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "world/MoodM.h"

namespace {

// Songs remembered so as not to play them again soon.
constexpr std::size_t kMusicRecentSongs = MoodM::kMostRecentSongs;
// In streamer mode only four songs are remembered, so songs there come back sooner than in normal
// play.
constexpr std::size_t kMusicRecentSongsStreamer = 4;
// Written straight into the map rather than through AddMood, so the streamer mood is not limited
// to the usual range.
constexpr int kMusicStreamerMoodValue = 1500;
constexpr int kMusicSongDraws = 10;
// Browsing the shops raises the shopping mood up to this.
constexpr int kMusicShoppingMoodCap = 20;

// The record of any kind with the id, without a word when there is none.
XMLInfo FindAmbientRecordQuietly(const XMLSheets& sheets, int id) {
  // Kinds are searched in order and the first record found wins, so an id present under two kinds
  // gives the lower kind's sound.
  for (int kind = 0; kind < kKindCount; ++kind) {
    XMLInfo record = sheets.FindProductData(kind, false, ObjInfo(id));
    if (record.a_xmlDoc) return record;
  }
  return XMLInfo();
}

}  // namespace

void MoodMusic::UpdateMusic() {
  // Runs on every call, before the early returns, so the level follows the windows even when no
  // timer or mood manager is set.
  SetMusicLevelByWindows();
  TimerM* timers = m_infoGen.a_timerM;
  MoodM* moods = m_infoGen.a_moodM;
  if (!timers || !moods) return;
  if (timers->IntervalPassed(6000, "DecayCurrentMood")) moods->DecayMoods();
  // Everything below happens at most once per 1000 ms; the decay above has its own 6000 ms
  // interval.
  if (!timers->IntervalPassed(1000, "ChooseStrongestMood")) return;
  SetStateMoods(*moods);
  const std::pair<int, int> strongest = moods->GetStrongestMood();
  AudioM* audio = m_infoGen.a_audioM;
  // With the music volume at zero or below, no song is started, so a muted game keeps its current
  // tracks.
  if (!audio || *audio->GetMusicVolumeRef() <= 0.0f || !IsSongChangeDue(*moods, strongest)) return;
  DebugLogInt("Changing song, current strongest mood", strongest.first);
  StartSongOfMood(*moods, strongest.first);
}

void MoodMusic::SetMusicLevelByWindows() {
  AudioM* audio = m_infoGen.a_audioM;
  UI* ui = m_infoGen.a_ui;
  if (!audio || !ui) return;
  // Modal window 0.3, any visible popup or other open window 0.4, otherwise 0.5; the modal case is
  // checked first and wins.
  if (ui->IsModalWindowOpen()) {
    audio->SetTrackVolumeFactor(0.3f);
    return;
  }
  bool popupShown = false;
  for (const auto& [id, popup] : ui->GetPopups()) popupShown = popupShown || (popup && popup->IsUIParentVisible());
  audio->SetTrackVolumeFactor(popupShown || ui->IsAnyWindowOpen() ? 0.4f : 0.5f);
}

void MoodMusic::SetStateMoods(MoodM& moods) {
  const Counter* clock = m_infoGen.a_counter;
  // A paused clock only sets calm to 5 and leaves on-the-move as it was; a running clock clears
  // calm and holds on-the-move at 10.
  if (clock && clock->m_isPaused) {
    moods.m_moods[kMoodCalm] = 5;
  } else {
    moods.m_moods[kMoodCalm] = 0;
    moods.m_moods[kMoodOnTheMove] = 10;
  }
  const UI* ui = m_infoGen.a_ui;
  if (ui && ui->m_shopping && ui->m_shopping->IsUIParentVisible() &&
      moods.GetMood(kMoodShopping) < kMusicShoppingMoodCap) {
    moods.AddMood(kMoodShopping, 1.0f);
  }
  const OptionsData* options = m_infoGen.a_optionsData;
  if (options && options->a_isStreamerMode) {
    moods.m_moods[kMoodStreamer] = kMusicStreamerMoodValue;
    if (m_infoGen.a_timerM) {
      // Lap gives the milliseconds since the previous lap, and they are summed here.
      m_streamerTime += static_cast<float>(m_infoGen.a_timerM->Lap(TimerM::kMilliseconds, "StreamerModeTime"));
    }
    // After 300000 ms every track is faded out; IsSongChangeDue then finds no non-fading track and
    // returns true, so a new song starts on the same pass.
    if (m_streamerTime > kStreamerSongMs) {
      m_streamerTime = 0.0f;
      if (m_infoGen.a_audioM) m_infoGen.a_audioM->FadeOutAllMusic();
    }
  } else {
    moods.m_moods[kMoodStreamer] = 0;
  }
}

bool MoodMusic::IsSongChangeDue(const MoodM& moods, const std::pair<int, int>& strongest) const {
  // With no mood at all there is nothing to choose by.
  if (strongest.second <= 0) return false;
  const AudioM* audio = m_infoGen.a_audioM;
  // Tracks that are fading out are on their way: only the others count.
  std::vector<std::string> songs;
  for (const auto& [song, handle] : audio->GetMusicTracks()) {
    const auto& fading = audio->GetFadingMusic();
    if (std::find(fading.begin(), fading.end(), song) == fading.end()) songs.push_back(song);
  }
  if (songs.empty()) return true;
  bool change = false;
  for (const std::string& song : songs) {
    const int mood = audio->GetMoodOfSong(song);
    if (mood == strongest.first) return false;
    // Example: strongest (3, 40); a playing song of mood 5 at 25 gives 25 + 10 = 35 < 40, so
    // change; at 30, 40 is not below 40, so no change. Any playing song of the strongest mood
    // stops the change at once.
    if (moods.GetMood(mood) + kChangeMargin < strongest.second) change = true;
  }
  return change;
}

std::string MoodMusic::ChooseSong(const MoodM& moods, int mood) const {
  RandUnit& stream = m_infoGen.a_randGen->FrameStream();
  const AudioM* audio = m_infoGen.a_audioM;
  const std::list<std::string>& recent = moods.m_recentSongs;
  std::string song;
  // Up to ten draws; the loop stops at the first song not in the recent list, otherwise the tenth
  // draw is kept even if recent.
  for (int draw = 0; draw < kMusicSongDraws; ++draw) {
    song = audio->GetRandomSongOfMood(mood, stream);
    if (std::find(recent.begin(), recent.end(), song) == recent.end()) break;
  }
  // One more draw when the tenth came back empty; an empty result still reaches StartSongOfMood.
  if (song.empty()) song = audio->GetRandomSongOfMood(mood, stream);
  return song;
}

void MoodMusic::StartSongOfMood(MoodM& moods, int mood) {
  AudioM* audio = m_infoGen.a_audioM;
  if (!m_infoGen.a_randGen) return;
  const std::string song = ChooseSong(moods, mood);
  const bool streamer = m_infoGen.a_optionsData && m_infoGen.a_optionsData->a_isStreamerMode;
  if (song.empty()) {
    DebugLogInt("WARNING: No appropriate song found for mood", mood);
    // Clearing the mood keeps it from winning again every second with no song to play; in streamer
    // mode it is left as it is.
    if (!streamer) moods.m_moods[mood] = 0;
    return;
  }
  audio->FadeOutAllMusic();
  DebugLogText("Start random song", song);
  // The third argument is true only for a streamer-mood song.
  audio->PlayMusicSound(song, false, mood == kMoodStreamer);
  moods.RememberSong(song, streamer ? kMusicRecentSongsStreamer : kMusicRecentSongs);
}

void MoodMusic::UpdateAmbientSound() {
  PeopleM* people = m_infoGen.a_peopleM;
  const Counter* clock = m_infoGen.a_counter;
  if (!people || !clock || !m_infoGen.a_audioM || !m_infoGen.a_xmlSheets) return;
  const std::shared_ptr<Person> person = people->GetSelectedPerson();
  if (!person) return;
  const PlayerAction action = person->m_actionM.GetFrontAction();
  // The front action is read before this check, but nothing is played while paused or behind a
  // modal window.
  if (clock->m_isPaused || (m_infoGen.a_ui && m_infoGen.a_ui->IsModalWindowOpen())) return;
  // Skips an action about to end: 10 ticks with 9 passed at speed 1 gives 1 / 1 = 1 < 2, so no
  // sound. A speed of 0 skips this test.
  if (clock->m_gameSpeed > 0.0f &&
      static_cast<float>(action.a_actionTicks - action.a_actionPassTicks) / clock->m_gameSpeed < 2.0f) {
    return;
  }
  const XMLSheets& sheets = *m_infoGen.a_xmlSheets;
  if (action.a_actionSiteID > 0 && m_infoGen.a_mapM) {
    const Site site = m_infoGen.a_mapM->m_mapSites.GetSite(action.a_actionSiteID);
    // The site's sound plays only while the person stands on the site's own tile.
    if (site.a_siteID > 0 && person->GetTileIndex() == site.a_siteIntPos) {
      RaiseAmbient(sheets.GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID)).GetSound("ambient"));
    }
  }
  if (action.a_actionObjInfoID > 0) {
    RaiseAmbient(FindAmbientRecordQuietly(sheets, action.a_actionObjInfoID).GetSound("ambient"));
  }
}

void MoodMusic::RaiseAmbient(const std::string& sound) {
  if (sound.empty() || !m_infoGen.a_randGen) return;
  // Each loop starts at a random point drawn from the frame stream.
  const float start = m_infoGen.a_randGen->FrameStream().RandFloat();
  m_infoGen.a_audioM->PlayAmbientSound(sound, false, start);
}

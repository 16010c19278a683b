// Moods choose the music of a running game: the strongest mood's songs, a
// change only when the playing song's mood is clearly weaker, banned songs
// never, streamer mode's looped songs every five minutes; and the selected
// person's place and activity sound around them.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "people/PeopleM.h"
#include "people/Person.h"
#include "platform/engine/AudioEngine.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/world/GameFixture.h"
#include "tests/support/PlayerCandidates.h"
#include "ui/framework/UI.h"
#include "ui/panels/UIShopping.h"
#include "world/Counter.h"
#include "world/MapM.h"
#include "scene/MoodMusic.h"
#include "scene/TileEngine.h"
#include "world/MoodM.h"

using engine::experimental::AudioEngine;

namespace {

class MoodTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CopySourceTree("audio");
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  }
  void TearDown() override {
    GameFixture::TearDown();
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  }
  bool Start(bool running) {
    if (!StartGame()) return false;
    m_scene->infoGen.a_counter->m_isPaused = !running;
    Music().UpdateMusic();  // the first call: every interval counts as passed
    return true;
  }
  MoodM& Moods() { return *Bundle().a_moodM; }
  MoodMusic& Music() { return m_scene->Music(); }
  // One mood step a second later.
  void NextSecond() {
    engine::Clock::advanceMicros(1001000);
    Music().UpdateMusic();
  }
  // The songs not fading out.
  std::vector<std::string> Playing() {
    std::vector<std::string> songs;
    for (const auto& [song, handle] : m_audio.GetMusicTracks()) {
      const auto& fading = m_audio.GetFadingMusic();
      if (std::find(fading.begin(), fading.end(), song) == fading.end()) songs.push_back(song);
    }
    return songs;
  }
  int MoodOfPlaying() {
    const auto songs = Playing();
    return songs.size() == 1 ? m_audio.GetMoodOfSong(songs[0]) : -1;
  }
};

TEST(MoodValues, MoodsStayWithinZeroAndAHundred) {
  const struct {
    int start;
    float amount;
    int result;
  } cases[] = {{0, 150.0f, 100}, {10, -30.0f, 0}, {40, 2.9f, 42}, {99, 1.0f, 100}, {0, 0.5f, 0}};
  for (const auto& c : cases) {
    MoodM moods;
    moods.m_moods[2] = c.start;
    moods.AddMood(2, c.amount);
    EXPECT_EQ(moods.GetMood(2), c.result) << c.start << " + " << c.amount;
  }
}

TEST(MoodValues, TheStrongestMoodIsTheLowerNumberOnATie) {
  MoodM moods;
  EXPECT_EQ(moods.GetStrongestMood(), std::make_pair(0, 0));
  moods.m_moods = {{2, 40}, {4, 40}, {6, 0}};
  EXPECT_EQ(moods.GetStrongestMood(), std::make_pair(2, 40));
  moods.m_moods[20] = 1500;
  EXPECT_EQ(moods.GetStrongestMood(), std::make_pair(20, 1500));
}

TEST(MoodValues, DecayTakesOneFromEveryMoodAboveZero) {
  MoodM moods;
  moods.m_moods = {{2, 40}, {4, 1}, {6, 0}};
  moods.DecayMoods();
  EXPECT_EQ(moods.m_moods, (std::map<int, int>{{2, 39}, {4, 0}, {6, 0}}));
}

TEST(MoodValues, TheRecentSongsKeepTheLatestOnesOldestFirst) {
  MoodM moods;
  for (const char* song : {"FerryRun", "LowTide", "Boardwalk"}) moods.RememberSong(song, 2);
  EXPECT_EQ(moods.m_recentSongs, (std::list<std::string>{"LowTide", "Boardwalk"}));
}

TEST_F(MoodTest, PausedPlaysCalmAndRunningOnTheMoveOnceTheSongEnds) {
  ASSERT_TRUE(Start(false));
  EXPECT_EQ(Moods().GetMood(kMoodCalm), 5);
  ASSERT_EQ(MoodOfPlaying(), kMoodCalm);
  const std::string calm = Playing()[0];
  // Music starts at 1 % of its volume and the music step raises it.
  const int handle = m_audio.GetMusicTracks().at(calm);
  EXPECT_NEAR(AudioEngine::getVolume(handle), 0.01f, 1e-6f);
  EXPECT_EQ(Moods().m_recentSongs.back(), calm);

  // Running holds On The Move at 10, but the calm song (0 + 10 is not below
  // 10) plays on to its end.
  m_scene->infoGen.a_counter->m_isPaused = false;
  NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodOnTheMove), 10);
  EXPECT_EQ(Moods().GetMood(kMoodCalm), 0);
  EXPECT_EQ(Playing(), std::vector<std::string>{calm});
  engine::Clock::advanceMicros(static_cast<std::int64_t>(AudioEngine::getDuration(handle) * 1e6));
  m_audio.UpdateMusicFadeOut();
  NextSecond();
  EXPECT_EQ(MoodOfPlaying(), kMoodOnTheMove);
  EXPECT_EQ(Moods().m_recentSongs.size(), 2u);
}

TEST_F(MoodTest, TheSongChangesOnlyWhenItsMoodIsMoreThanTenBelowTheStrongest) {
  ASSERT_TRUE(Start(true));
  m_audio.StopAllMusicExcept("");
  m_audio.PlayMusicSound("LanternDance", true, false);  // a Happy song
  const struct {
    int happy, successful;
    int moodAfter;
  } cases[] = {{30, 40, kMoodHappy}, {30, 45, kMoodSuccessful}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.successful);
    m_audio.StopAllMusicExcept("");
    m_audio.PlayMusicSound("LanternDance", true, false);
    Moods().m_moods[kMoodHappy] = c.happy;
    Moods().m_moods[kMoodSuccessful] = c.successful;
    NextSecond();
    EXPECT_EQ(MoodOfPlaying(), c.moodAfter);
  }
}

TEST_F(MoodTest, ABannedSongIsNeverPlayed) {
  WriteTextFile("data/musicBanned.txt", "Boardwalk\n");
  ASSERT_TRUE(Start(true));
  EXPECT_EQ(m_audio.GetMoodSongs().at(kMoodOnTheMove), std::vector<std::string>{"FerryRun"});
  for (int change = 0; change < 6; ++change) {
    m_audio.StopAllMusicExcept("");
    NextSecond();
    EXPECT_EQ(Playing(), std::vector<std::string>{"FerryRun"});
  }
  EXPECT_EQ(std::count(Moods().m_recentSongs.begin(), Moods().m_recentSongs.end(), "Boardwalk"), 0);
}

TEST_F(MoodTest, AMoodWithoutSongsIsWarnedAboutAndSetToZero) {
  ASSERT_TRUE(Start(true));
  Moods().m_moods[9] = 50;
  TakeLines();
  NextSecond();
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: No appropriate song found for mood: 9"));
  EXPECT_EQ(Moods().GetMood(9), 0);
}

TEST_F(MoodTest, EverySixSecondsEveryMoodDropsByOne) {
  ASSERT_TRUE(Start(false));
  Moods().m_moods[kMoodHappy] = 1;
  Moods().m_moods[kMoodSad] = 30;
  for (int second = 0; second < 6; ++second) NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodHappy), 0);
  EXPECT_EQ(Moods().GetMood(kMoodSad), 29);
  for (int second = 0; second < 6; ++second) NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodHappy), 0);
  EXPECT_EQ(Moods().GetMood(kMoodSad), 28);
}

TEST_F(MoodTest, StreamerModeLoopsANewSongEveryFiveMinutes) {
  m_options.a_isStreamerMode = true;
  ASSERT_TRUE(Start(true));
  ASSERT_EQ(Moods().GetMood(kMoodStreamer), 1500);
  ASSERT_EQ(MoodOfPlaying(), kMoodStreamer);
  EXPECT_TRUE(AudioEngine::isLoop(m_audio.GetMusicTracks().at(Playing()[0])));
  for (int minute = 0; minute < 30; ++minute) {
    for (int second = 0; second < 60; ++second) {
      NextSecond();
      m_audio.UpdateMusicFadeOut();
    }
    EXPECT_LE(Moods().m_recentSongs.size(), 4u);
    EXPECT_EQ(MoodOfPlaying(), kMoodStreamer);
  }
  // The first song, then a new one every five minutes.
  const auto lines = TakeLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Changing song, current strongest mood: 20"), 7);
}

TEST_F(MoodTest, TheSelectedPersonsSiteAndActivitySoundAroundThem) {
  ASSERT_TRUE(Start(true));
  m_audio.StopAllSounds();
  PeopleM& people = *Bundle().a_peopleM;
  const auto person = people.GetSelectedPerson();
  ASSERT_NE(person, nullptr);
  // The tea house, and tea at the Lantern: both sound of the town.
  const auto teaHouses = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(21006);
  ASSERT_FALSE(teaHouses.empty());
  const Site site = Bundle().a_mapM->m_mapSites.GetSite(teaHouses[0]);
  PlayerAction action;
  action.a_actionType = "ActionGen";
  action.a_actionSiteID = site.a_siteID;
  action.a_actionObjInfoID = 70106;
  action.a_actionTicks = 100;
  person->m_actionM.m_actions.push_front(action);
  const int width = Bundle().a_mapM->m_mapSize.x;

  // Away from the site: the activity alone sounds.
  person->m_pos = v2i((site.a_siteIntPos + 1) % width, site.a_siteIntPos / width);
  Music().UpdateAmbientSound();
  ASSERT_EQ(m_audio.GetAmbientSounds().count("ambCity"), 1u);
  const int handle = m_audio.GetAmbientSounds().at("ambCity");
  const float once = AudioEngine::getVolume(handle);
  // On the site's tile both raise it: twice the rise.
  person->m_pos = v2i(site.a_siteIntPos % width, site.a_siteIntPos / width);
  Music().UpdateAmbientSound();
  EXPECT_NEAR(AudioEngine::getVolume(handle), once * 3.0f, 1e-5f);

  // Paused, or with under two seconds of the action left, nothing rises.
  for (const bool paused : {true, false}) {
    m_scene->infoGen.a_counter->m_isPaused = paused;
    person->m_actionM.m_actions.front().a_actionPassTicks =
        paused ? 0 : 100 - static_cast<int>(m_scene->infoGen.a_counter->m_gameSpeed);
    const float before = AudioEngine::getVolume(handle);
    Music().UpdateAmbientSound();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(handle), before) << paused;
  }
}

TEST_F(MoodTest, MoodsAndRecentSongsSurviveASave) {
  MoodM moods;
  moods.m_moods = {{2, 40}, {7, 3}};
  moods.m_recentSongs = {"FerryRun", "LowTide"};
  MoodM loaded;
  LoadFromText(SaveToText(moods), loaded);
  EXPECT_EQ(loaded.m_moods, moods.m_moods);
  EXPECT_EQ(loaded.m_recentSongs, moods.m_recentSongs);
}

}  // namespace

namespace {

TEST_F(MoodTest, InARunningGameTheSelectedPersonsRoundIsHeard) {
  ASSERT_TRUE(Start(true));
  // The player leaves the household to its everyday round.
  for (int id : Bundle().a_peopleM->GetPersonIDs()) player_candidates::SetUpEveryday(Bundle(), id);
  // Slow: a night's sleep lasts four seconds, long enough to be heard. The
  // selected member is tired, so the night comes first.
  m_scene->infoGen.a_counter->m_gameSpeed = 2.0f;
  if (const auto person = Bundle().a_peopleM->GetSelectedPerson()) person->m_needs.m_needs[1103] = 50.0f;
  std::set<std::string> heard;
  for (int frame = 0; frame < 1200 && heard.empty(); ++frame) {
    Frame(17);
    for (const auto& [sound, handle] : m_audio.GetAmbientSounds()) {
      if (AudioEngine::getVolume(handle) > 0.0f) heard.insert(sound);
    }
  }
  EXPECT_FALSE(heard.empty()) << "twenty seconds of slow play and no place or activity was heard";
  EXPECT_FALSE(m_audio.GetMusicTracks().empty());
}

}  // namespace

namespace {

TEST_F(MoodTest, BrowsingTheShopsRaisesTheShoppingMoodToTwenty) {
  ASSERT_TRUE(Start(false));
  UIShopping* shopping = Bundle().a_ui->m_shopping;
  ASSERT_NE(shopping, nullptr);
  NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodShopping), 0);
  shopping->SetVisible(true);
  // A point a second, less the decay of the sixth second.
  for (int second = 0; second < 5; ++second) NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodShopping), 4);
  for (int second = 0; second < 30; ++second) NextSecond();
  EXPECT_EQ(Moods().GetMood(kMoodShopping), 20);
  shopping->SetVisible(false);
}

}  // namespace

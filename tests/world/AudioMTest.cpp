// The audio manager over the engine's null device: interface sounds, ambient
// loops and music with their volumes and fades, the mood song lists with the
// banned songs, and the refusal of sound ids that are not plain names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/OptionsFile.h"
#include "core/RandUnit.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Clock.h"
#include "tests/core/SheetStoreFixture.h"
#include "tests/support/TestSounds.h"
#include "scene/AudioM.h"

using engine::experimental::AudioEngine;

namespace {

// Fixture that runs the audio engine on its null device under a manual clock, so sounds play
// without hardware and time moves only through Wait; each test gets a fresh AudioM loaded with all
// volumes at 1.
class AudioMTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    engine::Clock::setManual(true);
    // The engine is ended first so that no instance from an earlier test is still running when the
    // null device is chosen.
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
    m_audio = std::make_unique<AudioM>();
    // The menu's start-up with the default options: every volume at 1.
    WriteFile("data/options.xml",
              "<options><sound><masterXer>1</masterXer><ambientXer>1</ambientXer><uiXer>1</uiXer>"
              "<musicXer>1</musicXer></sound></options>");
    // The options file is read after the XML above is written, so LoadVolumes sees those values.
    OptionsFile options;
    m_audio->LoadVolumes(options);
  }
  void TearDown() override {
    // AudioM is released while the engine still runs; the device preference and clock are then
    // restored for any tests that follow.
    m_audio.reset();
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
    engine::Clock::setManual(false);
    SheetStoreTest::TearDown();
  }
  static void Wait(double seconds) {
    // For example, Wait(0.6) advances 600000 microseconds, and update lets the engine drop sounds
    // that have finished by then.
    engine::Clock::advanceMicros(static_cast<std::int64_t>(seconds * 1e6));
    AudioEngine::update();
  }
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  std::unique_ptr<AudioM> m_audio;
};

TEST_F(AudioMTest, AnInterfaceSoundPlaysOnceWhileOnlyIfIdleIsAsked) {
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxClick.wav", 0.5));
  // The first argument true plays the sound only if it is idle, so the second call while it plays
  // adds no handle.
  m_audio->PlayUISound(true, "sfxClick");
  const int first = m_audio->GetUISounds().at("sfxClick");
  m_audio->PlayUISound(true, "sfxClick");
  EXPECT_EQ(AudioEngine::getAudioIds().size(), 1u);
  EXPECT_EQ(m_audio->GetUISounds().at("sfxClick"), first);
  // With false, a second instance starts and the map keeps only the newer handle.
  m_audio->PlayUISound(false, "sfxClick");
  EXPECT_EQ(AudioEngine::getAudioIds().size(), 2u);
  EXPECT_NE(m_audio->GetUISounds().at("sfxClick"), first);
  // Once it has played out, it may play again.
  Wait(0.6);
  m_audio->PlayUISound(true, "sfxClick");
  // Both 0.5-second instances ended during the 0.6-second wait, so only the new one is left.
  EXPECT_EQ(AudioEngine::getAudioIds().size(), 1u);
}

TEST_F(AudioMTest, TheFirstExtensionFoundIsPlayed) {
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxCoin1.ogg", 0.3));
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxCoin1.wav", 0.3));
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxCoin2.wav", 0.3));
  m_audio->PlayUISound("sfxCoin1");
  m_audio->PlayUISound("sfxCoin2");
  // sfxCoin1 has both files and the .ogg is chosen; sfxCoin2 has only a .wav and falls back to it.
  EXPECT_EQ(AudioEngine::getFilePath(m_audio->GetUISounds().at("sfxCoin1")), "audio/fx/sfxCoin1.ogg");
  EXPECT_EQ(AudioEngine::getFilePath(m_audio->GetUISounds().at("sfxCoin2")), "audio/fx/sfxCoin2.wav");
}

TEST_F(AudioMTest, AMissingSoundIsLoggedOnceAndNothingPlays) {
  // Five rounds but one warning each: a missing name is remembered after its first warning.
  for (int i = 0; i < 5; ++i) {
    m_audio->PlayUISound("sfxNowhere");
    m_audio->PlayAmbientSound("ambNowhere", false, 0.5f);
    m_audio->PlayMusicSound("NoSong", true, false);
  }
  const auto lines = TakeLines();
  EXPECT_EQ(Count(lines, "WARNING: Trying to PlayUISound doesn't exist: sfxNowhere"), 1);
  EXPECT_EQ(Count(lines, "WARNING: No audioID found for: ambNowhere"), 1);
  EXPECT_EQ(Count(lines, "WARNING: Trying to PlayMusicSound doesn't exist: audio/music/NoSong.ogg"), 1);
  EXPECT_TRUE(m_audio->GetUISounds().empty());
  EXPECT_TRUE(m_audio->GetAmbientSounds().empty());
  EXPECT_TRUE(m_audio->GetMusicTracks().empty());
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioMTest, ASoundIdThatIsNoPlainNameTouchesNoFile) {
  // Decoys beside and above the sound folders, each a real sound.
  for (const char* decoy : {"secret.wav", "audio/secret.wav", "audio/fx/x/inner.wav", "secret.mp3", "audio/fx.wav"}) {
    ASSERT_TRUE(WriteTestSound(decoy, 0.2));
  }
  // Each id climbs out of the sound folders, names a subfolder, holds a separator, a NUL or a
  // newline, or is 300 characters long.
  const std::vector<std::string> hostile = {"../secret", "../../secret", "..", ".", "x/inner",  "x\\inner",
                                            "/etc/passwd", "../fx", std::string("sfx\0x", 5), "sfx\nnext",
                                            std::string(300, 'a')};
  for (const std::string& id : hostile) {
    SCOPED_TRACE(id);
    m_audio->PlayUISound(id);
    m_audio->PlayAmbientSound(id, true, 0.0f);
    m_audio->PlayMusicSound(id, true, false);
    // IsPlainSoundID is static, so the same check can be used without playing anything.
    EXPECT_FALSE(AudioM::IsPlainSoundID(id));
  }
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
  for (const std::string& line : TakeLines()) {
    // rfind with position 0 tests only for a prefix, so every logged line must be the rejection
    // message.
    EXPECT_EQ(line.rfind("ERROR: Rejected sound name, not a plain name inside audio/fx/ or audio/music/: ", 0), 0u)
        << line;
  }
  // A dot inside a name is accepted, while "." and ".." on their own are rejected above.
  for (const std::string plain : {"sfxClick", "Mirelight", "amb-harbour_2", "song.v2"}) {
    EXPECT_TRUE(AudioM::IsPlainSoundID(plain)) << plain;
  }
}

TEST_F(AudioMTest, AnAmbientLoopStartsSilentPartWayAndRisesByItsShare) {
  // Its only file is the music folder's ".mp3".
  ASSERT_TRUE(WriteTestSound("audio/music/ambQuay.mp3", 4.0));
  float ambient = 0.5f;
  *m_audio->GetAmbientVolumeRef() = ambient;
  // The last argument is the start position as a fraction of the duration, checked just below
  // against half of the 4 seconds.
  m_audio->PlayAmbientSound("ambQuay", false, 0.5f);
  const int handle = m_audio->GetAmbientSounds().at("ambQuay");
  EXPECT_EQ(AudioEngine::getFilePath(handle), "audio/music/ambQuay.mp3");
  EXPECT_NEAR(AudioEngine::getCurrentTime(handle), AudioEngine::getDuration(handle) * 0.5f, 0.01f);
  // Silent at the start, then raised by 4 % of the ambient volume a call.
  EXPECT_NEAR(AudioEngine::getVolume(handle), 0.04f * ambient, 1e-6f);
  // A second call does not restart or seek the loop; it raises the volume by another 4 % (0.02,
  // then 0.04 with ambient 0.5).
  m_audio->PlayAmbientSound("ambQuay", false, 0.9f);
  EXPECT_NEAR(AudioEngine::getVolume(handle), 0.08f * ambient, 1e-6f);
  EXPECT_EQ(m_audio->GetAmbientSounds().at("ambQuay"), handle);
  // Never beyond its target (ambient target x ambient volume) ...
  for (int i = 0; i < 50; ++i) m_audio->PlayAmbientSound("ambQuay", false, 0.0f);
  // Uncapped, 52 steps of 0.02 would reach 1.04; the check allows the 0.5 target plus at most one
  // step over.
  EXPECT_NEAR(AudioEngine::getVolume(handle), 1.0f * ambient + 0.02f, 0.021f);
  // ... and the game loop's fade lowers it by 2 % of the ambient volume a step.
  const float before = AudioEngine::getVolume(handle);
  m_audio->FadeAmbientSounds();
  // With ambient 0.5, each fade step removes 0.01.
  EXPECT_NEAR(AudioEngine::getVolume(handle), before - 0.02f * ambient, 1e-6f);
  // Immediate: straight to the target, scaled by the zoom's target.
  m_audio->SetAmbientTarget(0.5f / 2.0f);
  m_audio->PlayAmbientSound("ambQuay", true, 0.0f);
  // 0.25 target times 0.5 ambient gives 0.125 at once.
  EXPECT_NEAR(AudioEngine::getVolume(handle), 0.25f * ambient, 1e-6f);
}

TEST_F(AudioMTest, AFadingTrackIsStoppedAfterTwentyFourSteps) {
  ASSERT_TRUE(WriteTestSound("audio/music/LowTide.mp3", 30.0));
  // With a factor of 1 and every volume at 1, immediate play starts the track at exactly 1.
  m_audio->SetTrackVolumeFactor(1.0f);
  m_audio->PlayMusicSound("LowTide", true, false);
  const int handle = m_audio->GetMusicTracks().at("LowTide");
  ASSERT_FLOAT_EQ(AudioEngine::getVolume(handle), 1.0f);
  m_audio->FadeOutAllMusic();
  m_audio->FadeOutAllMusic();  // once on the list
  ASSERT_EQ(m_audio->GetFadingMusic(), std::vector<std::string>{"LowTide"});
  TakeLines();
  // Each step multiplies the volume by 0.8: 0.8^23 is about 0.0059, still above kFadeOutFloor, and
  // the 24th step (about 0.0047) stops the track.
  for (int step = 1; step <= 23; ++step) {
    m_audio->UpdateMusicFadeOut();
    ASSERT_EQ(AudioEngine::getState(handle), AudioEngine::AudioState::PLAYING) << step;
    EXPECT_NEAR(AudioEngine::getVolume(handle), std::pow(0.8f, step), 1e-5f) << step;
  }
  EXPECT_GT(AudioEngine::getVolume(handle), AudioM::kFadeOutFloor);
  m_audio->UpdateMusicFadeOut();
  // A stopped and released handle is reported in the ERROR state by the engine.
  EXPECT_EQ(AudioEngine::getState(handle), AudioEngine::AudioState::ERROR);
  EXPECT_TRUE(m_audio->GetMusicTracks().empty());
  EXPECT_TRUE(m_audio->GetFadingMusic().empty());
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Erasing music from fade out: LowTide"});
}

TEST_F(AudioMTest, PlayingAFadingTrackTakesItOffTheFade) {
  ASSERT_TRUE(WriteTestSound("audio/music/LowTide.mp3", 30.0));
  m_audio->PlayMusicSound("LowTide", true, false);
  m_audio->FadeOutAllMusic();
  TakeLines();
  // Playing with immediate false removes the track from the fade list and keeps the handle it
  // already had.
  m_audio->PlayMusicSound("LowTide", false, false);
  EXPECT_TRUE(m_audio->GetFadingMusic().empty());
  EXPECT_EQ(AudioEngine::getAudioIds().size(), 1u);  // still the same track
  EXPECT_EQ(TakeLines(), std::vector<std::string>{"Calling play on fading out music, removing from fade out: LowTide"});
}

TEST_F(AudioMTest, MusicRisesTowardItsTargetAndFinishedTracksAreForgotten) {
  ASSERT_TRUE(WriteTestSound("audio/music/FullNets.mp3", 2.0));
  m_audio->PlayMusicSound("FullNets", false, false);  // starts at 1 %
  const int handle = m_audio->GetMusicTracks().at("FullNets");
  EXPECT_NEAR(AudioEngine::getVolume(handle), 0.01f, 1e-6f);
  // The track factor eases from 0 toward its target 0.5; the track toward
  // master x factor x music a tenth of the way each step.
  float factor = 0.0f;
  float volume = 0.01f;
  // For example, the first step gives a factor of 0.05 and a volume of 0.01 + (0.05 - 0.01) x 0.1
  // = 0.014.
  for (int step = 0; step < 10; ++step) {
    factor += (0.5f - factor) * 0.1f;
    volume += (factor - volume) * 0.1f;
    m_audio->UpdateMusicFadeOut();
    EXPECT_NEAR(AudioEngine::getVolume(handle), volume, 1e-5f) << step;
  }
  // While silenced, each update scales the track by 0.9 instead of easing it toward the target.
  m_audio->m_musicSilenced = true;
  m_audio->UpdateMusicFadeOut();
  EXPECT_NEAR(AudioEngine::getVolume(handle), volume * 0.9f, 1e-5f);
  // The 2-second track has ended after 2.5 seconds, so the next update drops it from the map.
  Wait(2.5);
  m_audio->UpdateMusicFadeOut();
  EXPECT_TRUE(m_audio->GetMusicTracks().empty());
}

TEST_F(AudioMTest, VolumesFromTheOptionsReachTheEngine) {
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxClick.wav", 1.0));
  ASSERT_TRUE(WriteTestSound("audio/fx/ambCity.ogg", 5.0));
  ASSERT_TRUE(WriteTestSound("audio/music/Boardwalk.mp3", 5.0));
  WriteFile("data/options.xml",
            "<options><sound><masterXer>0.5</masterXer><ambientXer>0.6</ambientXer><uiXer>0.8</uiXer>"
            "<musicXer>0.4</musicXer></sound></options>");
  OptionsFile options;
  // A separate AudioM reads the new options, leaving the fixture's one untouched.
  AudioM audio;
  audio.LoadVolumes(options);
  EXPECT_FLOAT_EQ(*audio.GetMasterVolumeRef(), 0.5f);
  EXPECT_FLOAT_EQ(*audio.GetUIVolumeRef(), 0.8f);
  EXPECT_FLOAT_EQ(*audio.GetAmbientVolumeRef(), 0.6f);
  EXPECT_FLOAT_EQ(*audio.GetMusicVolumeRef(), 0.4f);
  // The track target of 0.5 does not come from the options file.
  EXPECT_FLOAT_EQ(audio.GetTrackVolumeTarget(), 0.5f);
  audio.PlayUISound("sfxClick");
  audio.PlayAmbientSound("ambCity", true, 0.0f);
  audio.PlayMusicSound("Boardwalk", true, true);
  EXPECT_NEAR(AudioEngine::getVolume(audio.GetUISounds().at("sfxClick")), 0.5f * 0.8f, 1e-6f);
  EXPECT_NEAR(AudioEngine::getVolume(audio.GetAmbientSounds().at("ambCity")), 0.5f * 1.0f * 0.6f, 1e-6f);
  // UI is 0.5 x 0.8 = 0.4, ambient 0.5 x 1 x 0.6 = 0.3, and music 0.5 x 0.5 x 0.4 = 0.1.
  EXPECT_NEAR(AudioEngine::getVolume(audio.GetMusicTracks().at("Boardwalk")), 0.5f * 0.5f * 0.4f, 1e-6f);
}

TEST_F(AudioMTest, MissingOrBrokenVolumeOptionsKeepTheDefaults) {
  // "loud" is not a number, 7 and -1 are out of range, and ambientXer is missing.
  WriteFile("data/options.xml",
            "<options><sound><masterXer>loud</masterXer><uiXer>7</uiXer><musicXer>-1</musicXer></sound></options>");
  OptionsFile options;
  AudioM audio;
  audio.LoadVolumes(options);
  EXPECT_FLOAT_EQ(*audio.GetUIVolumeRef(), 1.0f);       // clamped
  EXPECT_FLOAT_EQ(*audio.GetAmbientVolumeRef(), 0.25f);  // missing: the menu's default
  EXPECT_FLOAT_EQ(*audio.GetMusicVolumeRef(), 0.0f);     // clamped
}

TEST_F(AudioMTest, NoMusicPlaysAtMusicVolumeZero) {
  ASSERT_TRUE(WriteTestSound("audio/music/Boardwalk.mp3", 5.0));
  *m_audio->GetMusicVolumeRef() = 0.0f;
  // At music volume zero, neither an immediate start nor a fade-in creates a track.
  m_audio->PlayMusicSound("Boardwalk", true, false);
  m_audio->PlayMusicSound("Boardwalk", false, false);
  EXPECT_TRUE(m_audio->GetMusicTracks().empty());
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioMTest, StoppingMusicKeepsTheOneAskedFor) {
  for (const char* song : {"A", "B", "C"}) {
    ASSERT_TRUE(WriteTestSound(std::string("audio/music/") + song + ".mp3", 5.0));
    m_audio->PlayMusicSound(song, true, false);
  }
  m_audio->StopAllMusicExcept("B");
  ASSERT_EQ(m_audio->GetMusicTracks().size(), 1u);
  EXPECT_EQ(m_audio->GetMusicTracks().begin()->first, "B");
  EXPECT_EQ(AudioEngine::getAudioIds().size(), 1u);
  // No track is named "", so this stops every one.
  m_audio->StopAllMusicExcept("");
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioMTest, StoppedInterfaceAndAmbientSoundsAreForgotten) {
  ASSERT_TRUE(WriteTestSound("audio/fx/sfxClick.wav", 0.2));
  ASSERT_TRUE(WriteTestSound("audio/fx/ambCity.ogg", 3.0));
  m_audio->PlayUISound("sfxClick");
  m_audio->PlayAmbientSound("ambCity", true, 0.0f);
  // The 0.2-second click has ended and the 3-second ambient loop is still playing, so the cleanup
  // drops only the click.
  Wait(1.0);
  m_audio->CleanUpStoppedSounds();
  EXPECT_TRUE(m_audio->GetUISounds().empty());
  EXPECT_EQ(m_audio->GetAmbientSounds().size(), 1u);
  m_audio->m_delayedUISounds.push_back({"sfxClick", 100});
  // A delay of 100 minus 64 leaves 36, so nothing plays yet; the second 64 runs it out and the
  // sound starts.
  m_audio->UpdateDelayedSounds(64);
  EXPECT_TRUE(m_audio->GetUISounds().empty());
  m_audio->UpdateDelayedSounds(64);
  EXPECT_EQ(m_audio->GetUISounds().size(), 1u);
  EXPECT_TRUE(m_audio->m_delayedUISounds.empty());
  m_audio->StopAllSounds();
  // StopAllSounds also ends the ambient loop that was still playing.
  EXPECT_TRUE(m_audio->GetAmbientSounds().empty());
  EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(AudioMTest, MoodListsHoldOnlyUnbannedSongsWithAnMp3File) {
  for (const char* song : {"Boardwalk", "FerryRun", "LowTide", "Banned"}) {
    ASSERT_TRUE(WriteTestSound(std::string("audio/music/") + song + ".mp3", 1.0));
  }
  ASSERT_TRUE(WriteTestSound("audio/music/OnlyOgg.ogg", 1.0));
  ASSERT_TRUE(WriteTestSound("secret.mp3", 1.0));
  // The lists include a banned song, an .ogg-only song, a path-like name and a tag without a mood
  // attribute; mood 5 lists only the banned song, so its list is left out, which gives two lists.
  WriteTags("moods", Tag(6901, "On The Move", "<songs><song>Boardwalk</song><song>Banned</song><song>OnlyOgg</song>"
                                              "<song>../../secret</song><song>FerryRun</song></songs>",
                         "mood=\"1\"") +
                         Tag(6903, "Sad", "<songs><song>LowTide</song><song>Boardwalk</song></songs>", "mood=\"3\"") +
                         Tag(6904, "Not a mood", "<songs><song>LowTide</song></songs>") +
                         Tag(6905, "Nothing left", "<songs><song>Banned</song></songs>", "mood=\"5\""));
  // The ban file mixes CRLF and LF line endings and has a blank line, and "Banned" is still
  // matched.
  WriteFile("data/musicBanned.txt", "Banned\r\n\nNobody  \n");
  m_audio->LoadMoodSongs(&Build());
  const auto& lists = m_audio->GetMoodSongs();
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists.at(1), (std::vector<std::string>{"Boardwalk", "FerryRun"}));
  EXPECT_EQ(lists.at(3), (std::vector<std::string>{"LowTide", "Boardwalk"}));
  EXPECT_EQ(m_audio->GetMoodOfSong("Boardwalk"), 3);  // the last mood that lists it
  EXPECT_EQ(m_audio->GetMoodOfSong("Banned"), -1);
  const auto lines = TakeLines();
  // Banned is rejected twice, once in the mood 1 list and once in the mood 5 list.
  EXPECT_EQ(Count(lines, "Song in banned list, not adding: Banned"), 2);
  // Without the ban list every existing song is in.
  boost::filesystem::remove("data/musicBanned.txt");
  m_audio->LoadMoodSongs(m_store.get());
  // Without the ban file, mood 5 gets its list back.
  EXPECT_EQ(m_audio->GetMoodSongs().at(5), std::vector<std::string>{"Banned"});
}

TEST_F(AudioMTest, ARandomSongOfAMoodTakesOneDrawAndNoneWithoutAList) {
  ASSERT_TRUE(WriteTestSound("audio/music/A.mp3", 1.0));
  ASSERT_TRUE(WriteTestSound("audio/music/B.mp3", 1.0));
  WriteTags("moods", Tag(6902, "Happy", "<songs><song>A</song><song>B</song></songs>", "mood=\"2\""));
  m_audio->LoadMoodSongs(&Build());
  RandUnit stream(7);
  // Mood 4 has no list, so an empty name is returned and the stream is never drawn from.
  EXPECT_EQ(m_audio->GetRandomSongOfMood(4, stream), "");
  EXPECT_EQ(stream.calls, 0);
  const std::string song = m_audio->GetRandomSongOfMood(2, stream);
  EXPECT_TRUE(song == "A" || song == "B");
  EXPECT_EQ(stream.calls, 1);
}

TEST(AudioMoodNames, EveryMoodHasItsName) {
  const std::vector<std::pair<int, std::string>> names = {
      {1, "On The Move"}, {2, "Happy"},          {3, "Sad"},           {4, "Successful"}, {5, "Shopping / Makeover"},
      {6, "Calm"},        {7, "New Beginnings"}, {20, "Streamer Mode"}, {8, "None"},       {0, "None"}, {-1, "None"}};
  // Moods 0, 8 and -1 all map to "None", while 20 has its own name.
  for (const auto& [mood, name] : names) EXPECT_EQ(AudioM::GetMoodName(mood), name) << mood;
}

}  // namespace

// The top bar's music button: a click mutes and unmutes; a Shift-click bans
// the songs playing, but never the last song a mood has left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "people/NotesM.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UITopDash.h"
#include "scene/AudioM.h"
#include "scene/KeyMap.h"

namespace {

using engine::experimental::AudioEngine;

// Runs each test against the null audio device, so songs can play and be counted without sound
// hardware, and puts automatic device choice back afterwards.
class MusicButtonTest : public LayerTest {
 protected:
  // The audio tree is copied for the test, and any running engine is ended before the null device
  // is chosen.
  void BeforeStart() override {
    CopySourceTree("audio");
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Null);
  }
  // The base teardown runs first, then the engine is ended and set back to automatic device
  // choice, so later tests start with the default.
  void TearDown() override {
    LayerTest::TearDown();
    AudioEngine::end();
    AudioEngine::setDevicePreference(AudioEngine::DevicePreference::Automatic);
  }
  // Stopping all music with an empty exception clears the tracks, so afterwards exactly these
  // songs play, which the size check at the top of each case relies on.
  void Play(const std::vector<std::string>& songs) {
    m_audio.StopAllMusicExcept("");
    for (const std::string& song : songs) m_audio.PlayMusicSound(song, true, false);
  }
  // Gathers the text of each note the notes manager holds, in list order.
  std::vector<std::string> ErrorNotes() {
    std::vector<std::string> texts;
    for (const NoteStack& note : Bundle().a_notesM->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
};

TEST_F(MusicButtonTest, AClickMutesAndUnmutes) {
  UITopDash& bar = *Ui().m_topDash;
  ASSERT_TRUE(bar.GetMusicButton());
  const bool before = m_audio.m_musicSilenced;
  Click(ScreenMiddle(bar.GetMusicButton()->a_back));
  EXPECT_NE(m_audio.m_musicSilenced, before);
  Click(ScreenMiddle(bar.GetMusicButton()->a_back));
  EXPECT_EQ(m_audio.m_musicSilenced, before);
}

TEST_F(MusicButtonTest, ShiftClickBansThePlayingSongsButNeverEmptiesAMood) {
  UITopDash& bar = *Ui().m_topDash;
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  // Each case gives the songs playing, a count used only to label the trace, the expected
  // banned-songs file and the songs that should get a refusal note.
  const struct {
    std::vector<std::string> playing;
    int banned;
    std::string file;
    std::vector<std::string> refused;
  } cases[] = {
      {{}, 0, "", {}},
      // Two songs of one two-song mood: the first goes, the second is its last.
      {{"Boardwalk", "FerryRun"}, 1, "Boardwalk\n", {"FerryRun"}},
      // Two moods, one song each: both go.
      {{"LanternDance", "LowTide"}, 2, "LanternDance\nLowTide\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.banned);
    // Deleting the banned file and reloading the moods gives each case every song back, since an
    // earlier case banned some.
    std::remove(AudioM::kBannedSongsPath);
    m_audio.LoadMoodSongs(&sheets);
    Bundle().a_notesM->GetNotes().clear();
    Play(c.playing);
    ASSERT_EQ(m_audio.GetMusicTracks().size(), c.playing.size());
    // The key is held only across the click, so that click is the banning one and the next case
    // starts with it released.
    Bundle().a_keyMap->OnKeyPressed(12);
    Click(ScreenMiddle(bar.GetMusicButton()->a_back));
    Bundle().a_keyMap->OnKeyReleased(12);
    EXPECT_EQ(ReadWholeFile(AudioM::kBannedSongsPath), c.file);
    std::vector<std::string> refusals;
    for (const std::string& song : c.refused) refusals.push_back(sheets.Translate("songLastOne", "SONG", song));
    for (const std::string& text : refusals) {
      const std::vector<std::string> notes = ErrorNotes();
      EXPECT_NE(std::find(notes.begin(), notes.end(), text), notes.end()) << text;
    }
    // With nothing banned, nothing was playing, so the check only means something when songs were
    // banned.
    if (c.banned > 0) {
      EXPECT_TRUE(m_audio.GetMusicTracks().empty());
    }
    for (const auto& [mood, songs] : m_audio.GetMoodSongs()) EXPECT_FALSE(songs.empty()) << mood;
  }
}

}  // namespace

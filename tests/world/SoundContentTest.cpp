// The shipped sounds against the shipped data and code: every sound a record
// or the game names is a file the audio manager finds, every mood has songs,
// and every file decodes.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "platform/engine/AudioDecoder.h"
#include "platform/engine/FileUtils.h"
#include "tests/core/DataStoreFixture.h"
#include "scene/AudioM.h"

namespace {

namespace fs = boost::filesystem;

// The interface sounds the game plays by name.
const std::vector<std::string> kInterfaceSounds = {
    "sfxClick",           "sfxClickGentle1",    "sfxClickGentle2",    "sfxClickGentle3",    "sfxClickGentle4",
    "sfxClickButton1",    "sfxClickButton2",    "sfxClickButton3",    "sfxClickRight",      "sfxNotifyAlert1",
    "sfxNotifyAlert2",    "sfxNotifyNegative1", "sfxNotifyNegative2", "sfxNotifyNegative3", "sfxNotifyMallet5",
    "sfxNotifyWarm4",     "sfxNotifyNote1",     "sfxError2",          "sfxError4",          "sfxError5",
    "sfxError8",          "sfxCoin1",           "sfxCoin2",           "sfxCoin3",           "sfxAwardCoin",
    "sfxSuccess2",        "sfxSuccess14",       "sfxEndMonth1",       "sfxEndMonth2",       "sfxActionSignature",
    "sfxBankrupt",        "sfxBirdB1",          "sfxBirdB2",          "sfxBirdB3",          "sfxBirdB4"};

// Fixture that builds the data store from copies of the source tree's "data", "modsLanguages" and
// "audio" folders. The tests compare the sound names in the records and the game's own list
// against the files in the audio manager's folders.
class SoundContentTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("audio");
    // Any options.xml copied with "data" is deleted before the store is built, so the build sees
    // only the options set up here, with "en" as the language folder.
    fs::remove("data/options.xml");
    OptionsData options;
    options.a_languageFolder = "en";
    m_store.BuildWithMods(options, 0, nullptr);
  }
  // Joins folder, id and extension with nothing in between, so the folder must end in a separator.
  // Each extension is tried in order and the first regular file returns true. A directory with
  // that name does not count, and an empty extension list returns false. For example, folder "f/",
  // id "sfxClick" and extensions {".mp3", ".ogg"} checks "f/sfxClick.mp3" and then
  // "f/sfxClick.ogg".
  static bool HasFile(const std::string& folder, const std::string& id, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) {
      if (fs::is_regular_file(folder + id + kind)) return true;  // exactly, not by another case
    }
    return false;
  }
  XMLSheets m_store;
};

TEST_F(SoundContentTest, EveryInterfaceSoundTheGameNamesExists) {
  for (const std::string& id : kInterfaceSounds) {
    // Interface sounds may be .wav as well. Sounds named by records, checked below, are looked for
    // only as .mp3 or .ogg.
    EXPECT_TRUE(HasFile(AudioM::kFxFolder, id, {".mp3", ".ogg", ".wav"})) << id;
  }
  EXPECT_TRUE(HasFile(AudioM::kMusicFolder, "Mirelight", {".mp3"}));  // the title music
}

TEST_F(SoundContentTest, EverySoundARecordNamesExists) {
  int named = 0;
  for (const auto& [id, record] : m_store.GetAllAvailableData()) {
    const tinyxml2::XMLDocument* doc = record.a_xmlDoc;
    if (!doc) continue;
    // Each record can name one sound under "ambient" and one under "use". An empty result means
    // the record names none there.
    for (const char* key : {"ambient", "use"}) {
      const std::string sound = record.GetSound(key);
      if (sound.empty()) continue;
      ++named;
      EXPECT_TRUE(AudioM::IsPlainSoundID(sound)) << id << " " << sound;
      // A record's sound passes if it is in either the effects folder or the music folder.
      EXPECT_TRUE(HasFile(AudioM::kFxFolder, sound, {".mp3", ".ogg"}) ||
                  HasFile(AudioM::kMusicFolder, sound, {".mp3", ".ogg"}))
          << id << " " << sound;
    }
  }
  // Requires at least 10 named sounds, so the test cannot pass with nothing checked.
  EXPECT_GE(named, 10);
}

TEST_F(SoundContentTest, EveryMoodHasSongsAndEverySongBelongsToAMood) {
  AudioM audio;
  audio.LoadMoodSongs(&m_store);
  std::set<std::string> listed;
  // Moods 1 to 7 and 20 must each be present with at least two songs. Their songs are collected
  // for the reverse check below.
  for (const int mood : {1, 2, 3, 4, 5, 6, 7, 20}) {
    const auto it = audio.GetMoodSongs().find(mood);
    ASSERT_NE(it, audio.GetMoodSongs().end()) << mood;
    EXPECT_GE(it->second.size(), 2u) << mood;
    listed.insert(it->second.begin(), it->second.end());
  }
  for (fs::directory_iterator it("audio/music"), end; it != end; ++it) {
    // Files are matched by stem, so "X.mp3" in audio/music matches a listed song "X".
    EXPECT_TRUE(listed.count(it->path().stem().string())) << it->path();
  }
  // rfind with position 0 finds only a match at the very start, so this fails for any captured
  // line that begins with "ERROR".
  for (const std::string& line : TakeLines()) EXPECT_EQ(line.rfind("ERROR", 0), std::string::npos) << line;
}

TEST_F(SoundContentTest, EveryFileDecodesAndTheWholeSetStaysSmall) {
  std::uintmax_t bytes = 0;
  for (fs::recursive_directory_iterator it("audio"), end; it != end; ++it) {
    const std::string extension = it->path().extension().string();
    // The comparison is case-sensitive, so ".MP3" and other extensions are left out of both the
    // decode check and the byte total.
    if (extension != ".wav" && extension != ".ogg" && extension != ".mp3") continue;
    bytes += fs::file_size(it->path());
    engine::AudioDecoder decoder;
    // A file that cannot be opened stops the whole test here, with the decoder's error message.
    ASSERT_TRUE(decoder.open(it->path().string())) << it->path() << ": " << decoder.error();
    EXPECT_GT(decoder.duration(), 0.02) << it->path();
    EXPECT_LT(decoder.duration(), 60.0) << it->path();
    EXPECT_EQ(decoder.readAll().size() > 0, true) << it->path();
  }
  // The total of all counted files must stay below 4 MiB, which is 4,194,304 bytes.
  EXPECT_LT(bytes, 4u * 1024 * 1024);
}

}  // namespace

// The key map: default bindings written to the options file, key names to
// codes, unknown names, held keys and repeats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OptionsFile.h"
#include "core/TimerM.h"
#include "platform/engine/Clock.h"
#include "tests/core/DataStoreFixture.h"
#include "scene/KeyMap.h"

namespace {

using Lines = std::vector<std::string>;

// Runs every test on a manual clock, so only WaitMs moves time. The repeat times asserted below
// are exact frame times, which a running clock would not give.
class KeyMapTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // Switched on after the base SetUp and off before the base TearDown, so the manual clock
    // covers only the test body and is reset for the next test.
    engine::Clock::setManual(true);
  }
  void TearDown() override {
    engine::Clock::setManual(false);
    LogCaptureTest::TearDown();
  }
  // An options file whose "keyBindings" group holds the given elements.
  static void WriteOptions(const std::string& bindings) {
    // An empty argument gives an empty keyBindings group, which is the fresh-file case of the
    // first test. The display group is always present but stays empty.
    WriteTextFile(kOptionsPath, "<options><display/><keyBindings>" + bindings + "</keyBindings></options>");
  }
  // The cast to 64 bits comes before the multiply by 1000, so the microsecond value is computed in
  // 64-bit arithmetic rather than in int.
  static void WaitMs(int ms) { engine::Clock::advanceMicros(static_cast<std::int64_t>(ms) * 1000); }
};

// The inner scope ends the first OptionsFile before a second one rereads the same path. The
// rereading object can only see the four defaults if loading wrote them to the file.
TEST_F(KeyMapTest, AFreshOptionsFileGetsTheFourDefaults) {
  WriteOptions("");
  KeyMap keys;
  {
    OptionsFile options;
    keys.LoadKeyBindings(options);
  }
  // Written to the file at once.
  OptionsFile reread;
  EXPECT_EQ(reread.GetOptionText("keyBindings", "keySpeedUp"), "PLUS");
  EXPECT_EQ(reread.GetOptionText("keyBindings", "keySpeedDown"), "MINUS");
  EXPECT_EQ(reread.GetOptionText("keyBindings", "keySelectCharNext"), "PG_UP");
  EXPECT_EQ(reread.GetOptionText("keyBindings", "keySelectCharPrev"), "PG_DOWN");
  // The bindings map stores codes, not names: the PLUS read back above is code 31 here, and PG_UP
  // is 22.
  EXPECT_EQ(keys.m_bindings, (std::map<std::string, int>{
                                 {"keySelectCharNext", 22},
                                 {"keySelectCharPrev", 25},
                                 {"keySpeedDown", 32},
                                 {"keySpeedUp", 31},  // the keypad plus
                             }));

  // "keySpeedUp" fires on the keypad plus, not on the plus of the main keyboard (70).
  TimerM timers;
  // The third argument is the repeat interval in milliseconds, as the repeat test at the end
  // shows. Code 70 is bound to no action, so pressing it leaves keySpeedUp up.
  keys.OnKeyPressed(70);
  EXPECT_FALSE(keys.IsActionKeyDown("keySpeedUp", timers, 150));
  keys.OnKeyPressed(31);
  EXPECT_TRUE(keys.IsActionKeyDown("keySpeedUp", timers, 150));
}

// A stored binding beats the default: keySpeedUp stays F1 (47), not the keypad plus. An action
// outside the four defaults (keyQuickSave) is loaded too, and only the missing defaults are added,
// such as keySpeedDown at 32. The options object still reads F1, so loading does not overwrite an
// entry that is already there.
TEST_F(KeyMapTest, APlayersBindingIsKeptAndTheMissingDefaultsAdded) {
  WriteOptions("<keySpeedUp>F1</keySpeedUp><keyQuickSave>F5</keyQuickSave>");
  OptionsFile options;
  KeyMap keys;
  keys.LoadKeyBindings(options);
  EXPECT_EQ(keys.m_bindings["keySpeedUp"], 47);
  EXPECT_EQ(keys.m_bindings["keyQuickSave"], 51);
  EXPECT_EQ(keys.m_bindings["keySpeedDown"], 32);
  EXPECT_EQ(options.GetOptionText("keyBindings", "keySpeedUp"), "F1");
}

// Each case is stored under the action name key<code>, so the action name carries the expected
// code. Both the loaded binding and FindKeyCode must agree with it. NONE resolves to 0, and LEFT
// ARROW shows that a name may contain a space.
TEST_F(KeyMapTest, KeyNamesResolveToTheirFirstCode) {
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"CAPITAL_S", 111}, {"S", 142},     {"PLUS", 31},   {"MINUS", 32},      {"ENTER", 35},
      {"HOME", 21},       {"INSERT", 20}, {"DELETE", 23}, {"END", 24},        {"F5", 51},
      {"0", 76},          {"9", 85},      {"NONE", 0},    {"LEFT ARROW", 26}, {"PLAY", 165},
  };
  std::string bindings;
  for (const auto& c : cases)
    bindings += std::string("<key") + std::to_string(c.code) + ">" + c.name + "</key" + std::to_string(c.code) + ">";
  WriteOptions(bindings);
  OptionsFile options;
  KeyMap keys;
  keys.LoadKeyBindings(options);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keys.m_bindings["key" + std::to_string(c.code)], c.code);
    EXPECT_EQ(KeyMap::FindKeyCode(c.name), c.code);
  }
  // The name table is indexed by code. Lower and upper case letters sit 18 codes past their A: S
  // is 124 + 18 = 142 and CAPITAL_S is 93 + 18 = 111, matching the cases above.
  ASSERT_EQ(KeyMap::GetKeyNames().size(), 166u);
  EXPECT_EQ(KeyMap::GetKeyNames()[124], "A");
  EXPECT_EQ(KeyMap::GetKeyNames()[93], "CAPITAL_A");
}

// A name with a modifier and an empty name both fail to resolve. Each logs one error quoting the
// text (the second ends right after the colon and space). Each action is bound to code 0, which
// GetBoundKeyName reports as NONE.
TEST_F(KeyMapTest, UnknownKeyNamesAreLoggedAndNeverFire) {
  WriteOptions("<keyOpenSearchWindow>SHIFT+S</keyOpenSearchWindow><keyQuickSave></keyQuickSave>");
  OptionsFile options;
  KeyMap keys;
  // Discards the lines logged so far, so that only the errors from LoadKeyBindings are compared.
  TakeLines();
  keys.LoadKeyBindings(options);
  const Lines errors = LinesStartingWith(TakeLines(), "ERROR: ");
  EXPECT_EQ(errors, (Lines{"ERROR: KeyBoardMap Key not found: SHIFT+S", "ERROR: KeyBoardMap Key not found: "}));
  EXPECT_EQ(keys.m_bindings["keyOpenSearchWindow"], 0);
  EXPECT_EQ(keys.GetBoundKeyName("keyOpenSearchWindow"), "NONE");
  TimerM timers;
  keys.OnKeyPressed(0);  // never delivered by the engine; even so nothing fires
  keys.OnKeyReleased(0);
  EXPECT_FALSE(keys.IsActionKeyDown("keyOpenSearchWindow", timers, 300));
}

// An action with no entry gives an empty name, unlike the NONE given for an action bound to 0.
TEST_F(KeyMapTest, BoundKeyNames) {
  KeyMap keys;
  EXPECT_EQ(keys.GetBoundKeyName("keyQuickSave"), "");
  keys.m_bindings["keyQuickSave"] = 51;
  EXPECT_EQ(keys.GetBoundKeyName("keyQuickSave"), "F5");
  // Asking whether an unbound action's key is down records it with code 0.
  TimerM timers;
  EXPECT_FALSE(keys.IsActionKeyDown("keyOpenSheetXP", timers, 300));
  EXPECT_EQ(keys.m_bindings.at("keyOpenSheetXP"), 0);
}

// The frames at 2000 ms and at 4016 ms, each exactly one interval after the previous firing, do
// not fire. Firing needs more than 2000 ms to have passed, so the key fires at 2016 and 4032, and
// the next firing would fall after the loop ends at 5000.
TEST_F(KeyMapTest, HeldKeysRepeatAtTheirIntervalAndShortPressesAreMissed) {
  KeyMap keys;
  keys.m_bindings["keyQuickSave"] = 51;
  TimerM timers;
  // Held for five seconds, one query a frame: down at 0, 2 and 4 seconds.
  keys.OnKeyPressed(51);
  std::vector<int> firedAt;
  for (int ms = 0; ms <= 5000; ms += 16) {
    if (keys.IsActionKeyDown("keyQuickSave", timers, 2000)) firedAt.push_back(ms);
    WaitMs(16);
  }
  EXPECT_EQ(firedAt, (std::vector<int>{0, 2016, 4032}));

  // Pressed and released between two queries: missed.
  keys.OnKeyReleased(51);
  // The wait puts the new press far past the interval since the last firing at 4032. The false
  // result below is therefore caused by the release coming before the query, not by the repeat
  // timer.
  WaitMs(3000);
  keys.OnKeyPressed(51);
  keys.OnKeyReleased(51);
  EXPECT_FALSE(keys.IsActionKeyDown("keyQuickSave", timers, 2000));
  EXPECT_FALSE(keys.IsActionHeld("keyQuickSave"));
}

}  // namespace

/*
 * Extends the full-scene household fixture with test records written into the copied data folder.
 * SetUp runs the parent's set-up and then writes the records, so they are on disk before a test
 * calls StartLife. StartLife starts the game through the inherited Start and then turns the
 * no-pause option on. NoteTexts and HasNote read the top bar's notes, so tests can check what the
 * household was told.
 */
#pragma once
// A new game of the shipped content with a sheet of test records added to
// each kind: statuses, an education, wares, home services and a passion
// whose values the tests of a household's life pin down.
#include <string>

#include "tests/people/HouseholdFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"

class LifeTest : public HouseholdTest {
 protected:
  void SetUp() override {
    HouseholdTest::SetUp();
    // Written after the parent's set-up and before any game starts, so a game started later reads
    // these sheets along with the shipped ones.
    WriteTestRecords();
  }

  // The game with the test records; the options' switches as each test sets them.
  void StartLife() {
    Start();
    // Set only after Start, so it governs the ticks the test runs afterwards and not the start
    // itself.
    m_options.a_noPause = true;
  }

  // The records refer to each other. The course 45901 gives status 12902. Services 4991 and 4994
  // buy wares 20992 and 20995 through the errand 70191, and both sitters run the babysitting
  // 70192. Changing one of these ids means changing its uses in the other sheets too.
  static void WriteTestRecords() {
    // Each sheet is a new file beside the shipped ones. The tests find these records by their ids,
    // so the values written here are what the tests' expectations rest on.
    WriteTextFile("data/status/testStatuses.xml", R"(<statuses>
  <status><id>12901</id><stats active="1" length="6" consequence="-1"/><desc name="Test drain"/>
    <image icon="StatusTestDrain"/>
    <effects><base id="1105" amt="20" prob="1"/><decayXer id="1105" prob="0.5"/></effects>
    <decay interval="1" default="-10" adultYoung="-20"/></status>
  <status><id>12902</id><stats active="1" length="2" consequence="2"/><desc name="Test calm"/>
    <effects><decayXer id="1105" prob="0.5"/><pref id="10010" amt="2" prob="0.5"/></effects>
    <decay interval="1" default="10"/></status>
  <status><id>12903</id><stats active="1" length="3" consequence="-1"/><desc name="Test tired"/>
    <effects><forceActivity id="70102"/></effects></status>
  <status><id>12904</id><stats active="1" length="3" consequence="-1"/><desc name="Test bookish"/>
    <effects><forceActivity id="70105"/></effects></status>
  <status><id>12905</id><stats active="1" length="5" consequence="-1"/><desc name="Test debts"/>
    <effects money="-1000" finType="2151"/></status>
  <status><id>12906</id><stats active="1" length="5" consequence="-1" deathLevel="2" deathRisk="0.002"/>
    <desc name="Test risky"/></status>
  <status><id>12907</id><stats active="1" length="5" consequence="-1" deathLevel="1" deathRisk="0.01"/>
    <desc name="Test frail"/></status>
  <status><id>12908</id><stats active="1" length="5" consequence="-1" deathLevel="1" deathRisk="0.02"/>
    <desc name="Test feverish"/></status>
</statuses>)");
    WriteTextFile("data/educations/testEducations.xml", R"(<educations>
  <education><id>45901</id><stats active="1"/><desc name="Test course"/>
    <study months="12" money="-10000"><status id="12902" amt="2"/></study></education>
  <education><id>45902</id><stats active="1"/><desc name="Test crash course"/>
    <study hours="10"/></education>
</educations>)");
    WriteTextFile("data/wares/testWares.xml", R"(<wares>
  <ware><id>20991</id><stats active="1" decayHours="2800"/><desc name="Test candle"/>
    <shop money="-100" finType="2101" type="household"/></ware>
  <ware><id>20992</id><stats active="1" usageHours="10"/><desc name="Test sponge"/>
    <shop money="-200" finType="2101" type="household" defaultAmt="1"/></ware>
  <ware><id>20993</id><stats active="1" usageHours="600"/><desc name="Test loom"/>
    <shop money="-9000" finType="2111" type="household"/></ware>
  <ware><id>20994</id><stats active="1"/><desc name="Test heater"/>
    <shop money="-3000" finType="2111" type="household"/>
    <tags><consumptionPassive id="6101" prob="0.5"/></tags></ware>
  <ware><id>20995</id><stats active="1"/><desc name="Test scarf"/>
    <shop money="-700" finType="2111" type="character" defaultAmt="1"/></ware>
</wares>)");
    WriteTextFile("data/activities/testActivities.xml", R"(<activities>
  <activity><id>70191</id><stats active="1"/><desc name="Test errand"/><action/></activity>
  <activity><id>70192</id><stats active="1"/><desc name="Test babysitting"/><action hours="1" requireBaby="1"/></activity>
</activities>)");
    // The two sitter records differ only in id and name: the same price, type and activity.
    WriteTextFile("data/misc/testServices.xml", R"(<tags>
  <tag><id>4991</id><stats active="1"/><desc name="Test shop boy"/>
    <homeService money="-500" finType="2141" purchaseType="70191"><purchase id="20992" amt="1"/></homeService></tag>
  <tag><id>4992</id><stats active="1"/><desc name="Test sitter"/>
    <homeService money="-800" finType="2141"><activity id="70192"/></homeService></tag>
  <tag><id>4993</id><stats active="1"/><desc name="Test second sitter"/>
    <homeService money="-800" finType="2141"><activity id="70192"/></homeService></tag>
  <tag><id>4994</id><stats active="1"/><desc name="Test tailor"/>
    <homeService money="-500" finType="2141" purchaseType="70191"><purchase id="20995" amt="1"/></homeService></tag>
</tags>)");
    WriteTextFile("data/passions/testPassions.xml", R"(<passions>
  <passion><id>33901</id><stats active="1"/><desc name="Test choir"/>
    <goal1><actionGoal id="70107"/></goal1>
    <goal1outcome2 relationChange="0.1"/>
    <goal2outcome1 relationChange="-0.3"/></passion>
</passions>)");
  }

  // The texts of the top bar's notes, newest first.
  std::vector<std::string> NoteTexts() {
    std::vector<std::string> texts;
    // Copies each note's string, keeping the order that GetNotes gives.
    for (const NoteStack& note : Bundle().a_ui->m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  bool HasNote(const std::string& text) {
    // Builds the whole list of texts on each call, then looks for an exact, whole-text match; a
    // note that only contains the text does not count.
    const std::vector<std::string> texts = NoteTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

// The tutorial in a seeded headless game of the shipped content: its first
// stages start, open their popups and follow each other on the events the
// player's clicks raise; a month end starts its stage; a saved game keeps its
// stages; tutorials switched off start none. Also checks that the shipped
// quest records hold together.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actions/QuestM.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "tests/world/GameFixture.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "scene/AudioM.h"

namespace {

class QuestGameTest : public GameFixture {
 protected:
  QuestM& Quests() { return *Bundle().a_questM; }
  int StageOf(int record) { return Quests().FindQuestByRecord(record).m_questID; }
  bool PopupOpenFor(int questID) {
    for (const auto& [id, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_questID == questID) return true;
    }
    return false;
  }
  // The quest updates of about half a second of play.
  void Updates(int calls) {
    for (int i = 0; i < calls; ++i) Quests().UpdateQuests();
  }
  // The player's click on a stage popup's next button.
  void ClickNext(int record) { Quests().QuestEvent("QUESTCLICKNEXT", 0, 1, StageOf(record)); }
};

TEST_F(QuestGameTest, TheTutorialsFirstStagesFollowEachOther) {
  ASSERT_TRUE(StartGame());
  ASSERT_TRUE(Quests().IsQuestTypeActive(kQuestFirst));
  const int first = StageOf(kQuestFirst);
  EXPECT_TRUE(PopupOpenFor(first));

  ClickNext(kQuestFirst);
  Updates(1);
  EXPECT_FALSE(Quests().IsQuestTypeActive(kQuestFirst));
  EXPECT_FALSE(PopupOpenFor(first));  // a finished stage's popup closes
  ASSERT_TRUE(Quests().IsQuestTypeActive(97005));
  EXPECT_TRUE(PopupOpenFor(StageOf(97005)));

  // A site clicked on the map; four updates pass before the next one works.
  Quests().QuestEvent("QUESTCLICKMAPSITE", 21001);
  Updates(4);
  EXPECT_TRUE(Quests().IsQuestTypeActive(97005));
  Updates(1);

  // Everyday life at home: the home opened from the person's panel, then one
  // errand for each of sleep, a cooked meal, eating at home and a wash, met
  // as the player gives each a priority (another activity counts for none).
  ASSERT_TRUE(Quests().IsQuestTypeActive(97012));
  Quests().QuestEvent("QUESTCLICKSHORTCUTHOME", 12345);
  Updates(6);
  ASSERT_TRUE(Quests().IsQuestTypeActive(97014));
  const QuestStack everyday = Quests().FindQuestByRecord(97014);
  EXPECT_EQ(everyday.m_subQuestIDs.size(), 4u);
  EXPECT_EQ(Quests().FindQuestByRecord(97016).m_parentQuestID, everyday.m_questID);
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70105, 1);
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70102, 1);
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70101, 1);
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70103, 1);
  Updates(12);
  EXPECT_TRUE(Quests().IsQuestTypeActive(97014));
  EXPECT_TRUE(Quests().IsQuestTypeActive(97019));
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70131, 1);
  Updates(12);
  EXPECT_TRUE(Quests().FindQuestByRecord(97014).m_objInfoCheckPassed);

  // The larder: two wares kept in stock (a shopping candidate each).
  ASSERT_TRUE(Quests().IsQuestTypeActive(97018));
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70441, 1);
  Updates(6);
  EXPECT_TRUE(Quests().IsQuestTypeActive(97018));
  Quests().QuestEvent("QUESTBASEACTIVITIES", 70441, 1);
  Updates(6);

  // Then a person chooses by itself.
  ASSERT_TRUE(Quests().IsQuestTypeActive(97013));
  Quests().QuestEvent("QUESTAUTOACTION", 70102, 1);
  Updates(6);
  ASSERT_TRUE(Quests().IsQuestTypeActive(97006));
  const QuestStack settling = Quests().FindQuestByRecord(97006);
  EXPECT_EQ(settling.m_subQuestIDs.size(), 2u);
  EXPECT_EQ(Quests().FindQuestByRecord(97007).m_parentQuestID, settling.m_questID);

  // Both errands done: the parent passes and the job stage follows.
  Quests().QuestEvent("QUESTCLICKZOOMTOLOCATION", 21001);
  Quests().QuestEvent("QUESTCLICKOPENSHOPPING");
  Updates(12);
  EXPECT_TRUE(Quests().FindQuestByRecord(97006).m_objInfoCheckPassed);
  EXPECT_TRUE(Quests().IsQuestTypeActive(97009));

  // A month ends before anyone has work: its summary brings the month's stage all the same.
  for (int tick = 0; tick < 728; ++tick) m_scene->RunTick();
  EXPECT_TRUE(Quests().IsQuestTypeActive(kQuestNewMonth));
}

TEST_F(QuestGameTest, TutorialsSwitchedOffStartNoTutorialStage) {
  m_options.a_enableTutorial = false;
  ASSERT_TRUE(StartGame());
  EXPECT_FALSE(Quests().IsQuestTypeActive(kQuestFirst));
  EXPECT_FALSE(Quests().CreateQuest(kQuestFirst, 0));
  EXPECT_TRUE(Quests().CreateQuest(kQuestFenholtMonth15, 0));  // not a tutorial stage
}

TEST_F(QuestGameTest, ALoadedGameKeepsItsStagesAndStartsTheFirstQuestOnlyOnce) {
  ASSERT_TRUE(StartGame());
  ClickNext(kQuestFirst);
  Updates(1);
  const int next = Quests().GetNextValidQuestID();
  const std::size_t active = Quests().GetActiveQuests().size();
  ASSERT_TRUE(m_scene->SaveGameToDirectory("Tutorial"));

  ASSERT_TRUE(LoadGame("Tutorial"));
  EXPECT_EQ(Quests().GetActiveQuests().size(), active);
  EXPECT_EQ(Quests().GetNextValidQuestID(), next);
  EXPECT_FALSE(Quests().IsQuestTypeActive(kQuestFirst));
  EXPECT_TRUE(PopupOpenFor(StageOf(97005)));  // its popup opens again
}

// Every record a shipped quest names exists, every objective waits for an
// event the game raises, and every sound is a registry name that exists.
TEST_F(QuestGameTest, TheShippedQuestsHoldTogether) {
  ASSERT_TRUE(StartGame());
  XMLSheets& sheets = *Bundle().a_xmlSheets;
  const std::set<std::string> events = {
      "QUESTTIMER", "QUESTCOMPLETED", "QUESTENDPOPUP", "QUESTCLICKNEXT", "QUESTCLICKPREV", "QUESTFOUNDJOBS",
      "QUESTCHARHASJOB", "QUESTBASEACTIVITIES", "QUESTHOUSEHOLDITEMTAG", "QUESTCLICKFINDJOB",
      "QUESTCLICKZOOMTOLOCATION", "QUESTCLICKSHOPPINGITEM", "QUESTCLICKMAPSITE", "QUESTCLICKSHORTCUTHOME",
      "QUESTCLICKOPENSHOPPING", "QUESTCLICKCHARSHEETBUTTON", "QUESTCLICKUISEARCHJOBSFOUND",
      "QUESTCLICKUISEARCHJOBSPOTENTIAL", "QUESTCLICKTOPBARSEARCH", "QUESTCHOICE", "QUESTAUTOACTION"};
  const auto exists = [&sheets](int id) { return sheets.GetQuestInfo(false, ObjInfo(id)).a_xmlDoc != nullptr; };
  std::vector<int> fixed = {kQuestFirst, kQuestNeedAtZero, kQuestNewMonth, kQuestBirthdayPanel, kQuestWorkHoursShort,
                            kQuestLowCash, kQuestHighCash, kQuestJobSettled, kBurglaryQuest, kQuestHouseholdAssets,
                            kQuestHouseholdStatement, kQuestShoppingPanel, kQuestQualifications,
                            kQuestTutorialAllDone, kQuestFenholtMonth15, kQuestFirmRegistered, kQuestStockMarket,
                            kQuestCityExplorer, kQuestAutoPlaySettings, kQuestLeaseRenewal, kQuestStatusGained,
                            kQuestFirmContracts, kQuestInfluence};
  fixed.insert(fixed.end(), std::begin(kTutorialQuests), std::end(kTutorialQuests));
  for (int id : fixed) EXPECT_TRUE(exists(id)) << id;

  for (const auto& [id, quest] : sheets.GetKindIndex(kKindQuest)) {
    SCOPED_TRACE(id);
    std::vector<ObjInfo> named = ReadItemList(quest, "subQuest");
    const auto add = [&named](const std::vector<ObjInfo>& list) { named.insert(named.end(), list.begin(), list.end()); };
    add(ReadObjInfoList(quest, "thisStage", "tsNewQuest"));
    add(ReadItemList(quest, "failStage"));
    add(ReadObjInfoList(quest, "triggerConditions", "preQuest"));
    add(ReadObjInfoList(quest, "triggerConditions", "blockQuest"));
    for (int n = 0; n <= 4; ++n) {
      const std::string section = "nextStage" + std::to_string(n);
      add(ReadItemList(quest, section));
      add(ReadObjInfoList(quest, section, "nsNewQuest"));
      const std::string type = quest.GetText(section, "questType");
      if (n > 0 && !type.empty()) {
        EXPECT_TRUE(events.count(type)) << type;
      }
    }
    for (const ObjInfo& entry : named) EXPECT_TRUE(exists(entry.a_objInfoID)) << entry.a_objInfoID;
    EXPECT_FALSE(quest.GetName().empty());
    const std::string sound = quest.GetSound("default");
    if (!sound.empty()) {
      EXPECT_TRUE(AudioM::IsPlainSoundID(sound)) << sound;
      const std::string file = std::string(QM_SOURCE_DIR) + "/" + AudioM::kFxFolder + sound;
      EXPECT_TRUE(boost::filesystem::exists(file + ".ogg") || boost::filesystem::exists(file + ".mp3") ||
                  boost::filesystem::exists(file + ".wav"))
          << sound;
    }
    // A stage the player must end has its text.
    if (quest.GetFloat("thisStage", "createPopup") > 0.0f) {
      EXPECT_FALSE(quest.GetText("stats", "tip").empty());
    }
  }
}

}  // namespace

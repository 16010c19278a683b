/*
 * Builds a small economy world on top of the sheet-store fixture. SetUp writes industry, effect,
 * priced-record, ware, job, education, text and constant sheets, then ends in SetConstants.
 * SetConstants builds the store and calls MakeWorld, which wires one InfoGen bundle pointing at
 * this fixture's members and hands it to the UI, job manager and economy before InitIndustries
 * runs. Tests call SetConstants or MakeWorld again to start over from fresh managers. Random
 * streams join the bundle only through UseRandomStreams, and helpers read back the top dash's
 * queued and shown notes.
 */
#pragma once
// A small world for the economy: two industries, a handful of priced records,
// two policy effects (a third is missing on purpose), the economy's constants
// and texts, and the managers the economy tells about what it does.
#include <memory>
#include <string>
#include <vector>

#include "business/JobM.h"
#include "core/RandGen.h"
#include "finance/EconomyM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "tests/core/SheetStoreFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace economy_test {

// Ids shared by the sheets written in SetUp and by the tests; the general price record 1531 is
// written in SetUp but has no constant here.
constexpr int kFishing = 1532;  // industries
constexpr int kReed = 1533;
// Listed in the industries sheet but without industry="1", so kLostIndustry's weight points at a
// tag that is not an industry.
constexpr int kNotAnIndustry = 1539;
constexpr int kPlainFee = 4001;    // no industries, no policies
constexpr int kFishSupper = 4002;  // fishing, weight 1
constexpr int kMixed = 4003;       // fishing 1 and reed 0.5
constexpr int kPartly = 4004;      // fishing 0.6
// The effects sheet holds only 5016 and 5021, so kHealer follows a policy with no effect record.
constexpr int kHealer = 4005;      // follows the health policy, which is missing
constexpr int kBadWeights = 4006;  // weights that are not numbers
constexpr int kLostIndustry = 4007;
constexpr int kBankRateLoan = 4008;  // interestXer 1, interestMod 0.01
// These three match the ids of the single records written to data/educations, data/wares and
// data/jobs.
constexpr int kCourse = 45101;
constexpr int kEel = 20101;
constexpr int kFishSeller = 30001;

}  // namespace economy_test

class EconomyTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    using namespace economy_test;
    // Only the tags carrying industry="1" are industries; 1531 and kNotAnIndustry are plain tags
    // in the same sheet.
    WriteTags("industries", Tag(1531, "General prices") + Tag(kFishing, "Fishing", "", "industry=\"1\"") +
                                Tag(kReed, "Reed", "", "industry=\"1\"") + Tag(kNotAnIndustry, "Not one"));
    WriteTags("effects", Tag(5016, "Shop prices", "", "cityXer=\"1\" defaultXer=\"1.1\"") +
                             Tag(5021, "School fees", "", "cityXer=\"1\" defaultXer=\"0.8\""));
    // Each record's industry weights go in as the text built by Industries, so kBadWeights carries
    // the literal strings "nan" and "inf".
    WriteTags("priced", Tag(kPlainFee, "Plain fee") + Tag(kFishSupper, "Fish supper", Industries({{kFishing, "1"}})) +
                            Tag(kMixed, "Mixed", Industries({{kFishing, "1"}, {kReed, "0.5"}})) +
                            Tag(kPartly, "Partly", Industries({{kFishing, "0.6"}})) +
                            Tag(kHealer, "Healer", "", "healthPolicy=\"1\"") +
                            Tag(kBadWeights, "Bad weights", Industries({{kFishing, "nan"}, {kReed, "inf"}})) +
                            Tag(kLostIndustry, "Lost industry", Industries({{kNotAnIndustry, "1"}})) +
                            Tag(kBankRateLoan, "Loan", "", "interestXer=\"1\" interestMod=\"0.01\""));
    WriteRecords("data/educations", "education",
                 "<education><id>45101</id><stats active=\"1\" eduPolicy=\"1\"/><desc name=\"Course\"/>"
                 "<study money=\"-15000\"/></education>");
    WriteRecords("data/wares", "ware",
                 "<ware><id>20101</id><stats active=\"1\"/><desc name=\"Eel\"/>"
                 "<shop money=\"-2000\"/></ware>");
    WriteRecords("data/jobs", "job",
                 "<job><id>30001</id><stats active=\"1\"/><desc name=\"Fish seller\"/>"
                 "<employment money=\"1500\"/></job>");
    // INDUSTRYNAME is a placeholder; the tests expect it replaced by the industry's name, as in
    // "Boom in Fishing".
    WriteTexts(
        "<industryBoom>Boom in INDUSTRYNAME</industryBoom><industryRise>Rise in INDUSTRYNAME</industryRise>"
        "<industryFall>Fall in INDUSTRYNAME</industryFall><industryBust>Bust in INDUSTRYNAME</industryBust>"
        "<bankRaiseInterestRate>Rate up</bankRaiseInterestRate>"
        "<bankLowerInterestRate>Rate down</bankLowerInterestRate>"
        "<redenominationShort>New coins</redenominationShort>"
        "<redenominationLong>New coins, a hundred old ones each</redenominationLong>");
    // Called last because it builds the store from the sheets written above and then makes the
    // world; threshold 0.01, strength 0.1.
    SetConstants(0.01f, 0.1f);
  }
  void TearDown() override {
    // The UI and people managers are released before the base tear-down runs, not at member
    // destruction after it.
    m_ui.reset();
    m_people.reset();
    SheetStoreTest::TearDown();
  }

  // A "tags" section listing industries with their weights (as written).
  static std::string Industries(const std::vector<std::pair<int, std::string>>& entries) {
    // Example: {{1532, "1"}, {1533, "0.5"}} gives <tags><industry id="1532" prob="1"/><industry
    // id="1533" prob="0.5"/></tags>; weights are copied verbatim, so text that is not a number
    // passes through.
    std::string text = "<tags>";
    for (const auto& [id, weight] : entries) {
      text += "<industry id=\"" + std::to_string(id) + "\" prob=\"" + weight + "\"/>";
    }
    return text + "</tags>";
  }

  // The constants record with the central bank's threshold and strength;
  // builds the store and a fresh world around it.
  void SetConstants(float threshold, float strength) {
    // std::to_string writes floats with six decimals, so 0.01f appears as "0.010000".
    WriteTags("constants", Tag(3000, "Gameplay constants",
                               "<economy centralBankThreshold=\"" + std::to_string(threshold) +
                                   "\" interestRateStrength=\"" + std::to_string(strength) +
                                   "\"/><gameplay priceIncreaseMinimumWealth=\"1000000\"/>"));
    // Each call rebuilds the store and replaces the whole world, so looped cases start clean.
    Build();
    MakeWorld();
  }

  void MakeWorld() {
    // Fresh UI, notes, people and game data on every call, so notes and issues of an earlier case
    // do not remain.
    m_ui = std::make_unique<UI>();
    m_notes = NotesM();
    m_people = std::make_unique<PeopleM>();
    m_data = GameData();
    m_store->BuildPolicyEffects(m_data, {});
    // The bundle is reset to a default InfoGen, so a_randGen stays unset until UseRandomStreams;
    // that is the exact-step mode.
    m_bundle = InfoGen();
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_gameData = &m_data;
    m_bundle.a_counter = &m_clock;
    m_bundle.a_ui = m_ui.get();
    m_bundle.a_gameView = m_ui->GetGameView();
    m_bundle.a_notesM = &m_notes;
    m_bundle.a_peopleM = m_people.get();
    m_bundle.a_jobM = &m_jobs;
    m_bundle.a_economyM = &m_economy;
    m_ui->SetInfoGen(m_bundle);
    m_jobs.SetInfoGen(m_bundle);
    // The economy is replaced after the bundle already holds &m_economy; its address does not
    // change, so that pointer stays valid.
    m_economy = EconomyM();
    m_economy.SetInfoGen(m_bundle);
    m_economy.InitIndustries();
    // Drains the lines logged while building, so each test sees only its own.
    TakeLines();
  }
  // Draws come from the game's streams (without them every step is exact).
  void UseRandomStreams(int seed) {
    // Stream n is reseeded with seed + n, so seed 5 gives stream 0 the seed 5 and stream 1 the
    // seed 6: streams differ, yet runs repeat.
    for (int stream = 0; stream < RandGen::kStreamCount; ++stream) m_rand.GetStream(stream).Reseed(seed + stream);
    m_bundle.a_randGen = &m_rand;
    // The UI and economy are handed the bundle again so they are given the one that now holds the
    // random streams; the job manager is not.
    m_ui->SetInfoGen(m_bundle);
    m_economy.SetInfoGen(m_bundle);
  }

  XMLInfo Record(int id) const { return m_store->GetAvailableData(ObjInfo(id)); }
  // Writes straight into the economy's level map; the tests use 1531 as the general level.
  void SetLevel(int industry, float level) { m_economy.m_industryPriceLevels[industry] = level; }
  std::vector<std::string> QueuedNotes() const {
    std::vector<std::string> texts;
    // Queued notes still wait for the ticker, while Notes below returns those already shown.
    for (const NoteStack& note : m_ui->m_topDash->GetQueuedNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const NoteStack& note : m_ui->m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }

  // The bundle points at these members, so they must stay alive as long as the managers use it.
  InfoGen m_bundle;
  GameData m_data;
  Counter m_clock;
  RandGen m_rand;
  JobM m_jobs;
  EconomyM m_economy;
  std::unique_ptr<UI> m_ui;
  NotesM m_notes;
  std::unique_ptr<PeopleM> m_people;
};

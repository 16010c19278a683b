// A household of eight on automatic play, played from fixed seeds for a
// quarter, chooses exactly what it chose when the record beside this test was
// written: every action it queued, hour by hour, and what the last scoring
// left on each member's candidates (terms, total, hour and reasons, all of
// it saved with the game). Work that makes the choice faster must leave both
// as they are.
//
// When the rules of choosing change on purpose, write the record anew with
// QUILLMARSH_WRITE_CHOICES=1 and look at what changed before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "core/DebugLog.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "tests/people/HouseholdSteps.h"
#include "tests/support/PlayerCandidates.h"

namespace {

const char* const kRecordPath = "tests/fixtures/choices/EightMembersQuarter.txt";
constexpr int kHours = 3 * 728;  // three months

// FNV-1a: the same figure on every machine and build.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Floats by their bits, so that the least change shows.
std::string Exact(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%a", static_cast<double>(value));
  return text;
}

class AutoChoiceReplayTest : public SimHouseholdTest {
 protected:
  // Eight members from a baby to a grandparent, each given the everyday
  // round and stock, one of them working and the child at school.
  void StartEightMembers() {
    m_settings.a_customCharacters.clear();
    const int ages[] = {25 * 12, 27 * 12, 44 * 12, 61 * 12, 17 * 12, 9 * 12, 5 * 12, 8};
    int key = 1;
    for (const int age : ages) {
      CharStack character;
      character.a_ageMonths = age;
      character.a_name = {"Kit", "Marsh"};
      m_settings.a_customCharacters[key++] = character;
    }
    Start();
    m_options.a_noPause = true;
    for (int stream = 0; stream < RandGen::kStreamCount; ++stream) {
      Bundle().a_randGen->GetStream(stream).Reseed(31 + stream);
    }
    ASSERT_EQ(People().m_personIDs.size(), 8u);
    for (int id : People().m_personIDs) player_candidates::SetUpEveryday(Bundle(), id);
    player_candidates::TakeFirstOpenJob(Bundle(), People().m_personIDs.front());
    player_candidates::QueueFirstSchool(Bundle(), People().m_personIDs[5]);
  }

  // One line for every action a member queued since the last look.
  void NoteQueuedActions(int hour) {
    for (int id : People().m_personIDs) {
      const auto person = People().GetPerson(id, false);
      if (!person) continue;
      for (const PlayerAction& action : person->m_actionM.m_actions) {
        if (!m_seen.insert(action.a_actionID).second) continue;
        std::ostringstream line;
        line << hour << ' ' << id << ' ' << action.a_actionType << ' ' << action.a_actionObjInfoID << ' '
             << action.a_actionSiteID << ' ' << action.a_actionTagID << ' ' << action.a_actionTicks << ' '
             << action.a_actionFirmID << ' ' << action.a_actionXMLSubType;
        m_lines.push_back(line.str());
      }
    }
  }

  // What the last scoring left on each member's candidates, as one figure a member.
  void NoteScorings() {
    for (const auto& [id, candidates] : People().m_autoPlay->m_personToAutoStacks) {
      std::ostringstream text;
      for (const AutoStack& stack : candidates) {
        text << stack.a_autoStackID << '|' << stack.a_priority << '|' << Exact(stack.a_lastCalculatedDesire) << '|'
             << stack.a_lastUniCount << '|';
        for (const auto& [key, value] : stack.a_desireComponents) text << key << '=' << Exact(value) << ',';
        text << '|' << stack.a_lastDesireProblemString << '\n';
      }
      m_lines.push_back("scorings " + std::to_string(id) + ' ' + std::to_string(candidates.size()) + ' ' +
                        Hex(Fnv1a(text.str())));
    }
  }

  std::set<int> m_seen;
  std::vector<std::string> m_lines;
};

TEST_F(AutoChoiceReplayTest, EightMembersChooseAsTheyAlwaysDid) {
  StartEightMembers();
  NoteQueuedActions(0);
  for (int hour = 1; hour <= kHours; ++hour) {
    Session().RunTick();
    NoteQueuedActions(hour);
    if (hour % 182 == 0) NoteScorings();
  }
  // The quarter really was one of choices: every member chose many times.
  ASSERT_GT(m_lines.size(), 8u * 20u);

  const std::string record = std::string(QM_SOURCE_DIR) + "/" + kRecordPath;
  if (std::getenv("QUILLMARSH_WRITE_CHOICES") != nullptr) {
    std::string text;
    for (const std::string& line : m_lines) text += line + "\n";
    WriteTextFile(record, text);
    GTEST_SKIP() << "wrote " << record;
  }
  const std::vector<std::string> expected = ReadFileLines(record, false);
  ASSERT_FALSE(expected.empty()) << record;
  for (std::size_t i = 0; i < std::min(expected.size(), m_lines.size()); ++i) {
    ASSERT_EQ(m_lines[i], expected[i]) << "line " << i + 1 << " of " << kRecordPath;
  }
  EXPECT_EQ(m_lines.size(), expected.size());
}

}  // namespace

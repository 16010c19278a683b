// Two years of a household of the shipped content, tick by tick: the child
// goes to school, statuses come and go, relations move, things wear.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/RandGen.h"
#include "tests/people/HouseholdSteps.h"
#include "tests/support/PlayerCandidates.h"

namespace {

class LifeRunTest : public SimHouseholdTest {
 protected:
  // A character with likes and dislikes to talk about.
  static CharStack Character(int ageMonths, int fishing) {
    CharStack character;
    character.a_ageMonths = ageMonths;
    character.a_name = {"Ada", "Reed"};
    character.m_preferences = {{10010, fishing}, {10020, -1}, {10040, 1}, {10060, 2}};
    return character;
  }
};

TEST_F(LifeRunTest, TwoYearsShowSchoolingStatusesRelationsAndWear) {
  m_settings.a_customCharacters.clear();
  m_settings.a_customCharacters[1] = Character(25 * 12, 2);
  m_settings.a_customCharacters[2] = Character(27 * 12, -2);
  m_settings.a_customCharacters[3] = Character(4 * 12 + 2, 1);
  Start();
  m_options.a_noPause = true;
  for (int stream = 0; stream < RandGen::kStreamCount; ++stream)
    Bundle().a_randGen->GetStream(stream).Reseed(11 + stream);
  PeopleM& people = People();
  ASSERT_EQ(people.m_personIDs.size(), 3u);
  const int child = people.m_personIDs.back();
  // The player leaves everyone to automatic play with the everyday round,
  // and enrols the child at school.
  for (int id : people.m_personIDs) player_candidates::SetUpEveryday(Bundle(), id);
  ASSERT_TRUE(player_candidates::QueueFirstSchool(Bundle(), child));

  std::set<std::pair<int, int>> held;    // (person, status) now
  std::set<std::pair<int, int>> gained;  // came during the run
  std::set<std::pair<int, int>> ended;   // went during the run
  std::set<int> schooled;                // educations the child was enrolled in
  std::vector<std::string> problems;
  for (int month = 0; month < 24; ++month) {
    for (int hour = 0; hour < 728; ++hour) Session().RunTick();
    std::set<std::pair<int, int>> now;
    for (int id : people.m_personIDs) {
      for (const auto& [status, levels] : people.GetPerson(id)->m_experience.m_statuses) now.insert({id, status});
    }
    for (const auto& entry : now) {
      if (held.count(entry) == 0) gained.insert(entry);
    }
    for (const auto& entry : held) {
      if (now.count(entry) == 0) ended.insert(entry);
    }
    held = now;
    if (const auto kid = people.GetPerson(child, false)) {
      for (const auto& [id, enrolment] : kid->m_experience.m_enrolments) schooled.insert(enrolment.a_eduObjInfoID);
    }
    for (const std::string& line : TakeLines()) {
      if (line.rfind("ERROR: ", 0) == 0 || line.rfind("BUG: ", 0) == 0) problems.push_back(line);
    }
  }

  EXPECT_EQ(problems, std::vector<std::string>{});
  ASSERT_EQ(people.m_personIDs.size(), 3u);
  // The child went to the infants' class and kept up.
  EXPECT_TRUE(schooled.count(45002) > 0);
  const auto kid = people.GetPerson(child);
  ASSERT_FALSE(kid->m_experience.m_enrolments.empty());
  EXPECT_GE(kid->m_experience.m_enrolments.begin()->second.m_eduPerformance, 0.5f);
  // Statuses came and went.
  EXPECT_FALSE(gained.empty());
  EXPECT_FALSE(ended.empty());
  // The members talked: relations moved by conversation.
  const auto first = people.GetPerson(people.m_personIDs.front());
  bool talked = false;
  for (const auto& [other, changes] : first->m_charStack.m_relationChanges) {
    for (const RelationChange& change : changes) talked = talked || change.a_changeCause == 1246;
  }
  EXPECT_TRUE(talked);
  // Two years of keeping have worn the starting clothes.
  for (int id : people.m_personIDs) {
    for (const auto& [assetID, asset] : people.GetPerson(id)->m_stockpile.m_assets) {
      EXPECT_LT(asset.a_condition, 0.1f) << id;
    }
  }
}

}  // namespace

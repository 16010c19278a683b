// Two years of a seeded game, headless, hour by hour: an adult given a job
// walks to it, works its hours and is paid, checked through the game's
// report; the city's open jobs change every month; a child's study counts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "business/JobM.h"
#include "core/TextConv.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/people/HouseholdFixture.h"
#include "tests/support/ShippedIds.h"
#include "tests/support/PlayerCandidates.h"
#include "world/GameReport.h"
#include "world/MapM.h"
#include "scene/TileEngine.h"

namespace {

constexpr int kShopAssistant = 30014;

class JobsRunTest : public HouseholdTest {
 protected:
  int SiteOfKind(int kind) const {
    for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
      if (site.a_siteObjInfoID == kind) return id;
    }
    return 0;
  }
  std::vector<std::string> ReportLines() { return SplitString(BuildGameReport(Bundle()), "\n"); }
  static std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
      if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
    }
    return "";
  }
};

TEST_F(JobsRunTest, AnAdultWithAJobWorksItsHoursAndIsPaidForTwoYears) {
  m_options.a_noPause = true;
  Start();
  JobM& jobs = *Bundle().a_jobM;
  const int worker = People().GetPersonIDs().front();
  const int site = SiteOfKind(kGeneralStore);
  ASSERT_GT(site, 0);
  JobStack job = jobs.AddOpenJob(site, kShopAssistant);
  job.a_jobType = kJobTypePartTime;
  job.a_jobHoursAllowed = 80;
  jobs.StartJob(worker, job);
  jobs.RemoveOpenJob(job.a_jobID);
  const auto child = AddMember(2, 8 * 12, "Pip", "Reed");
  // The player sets up the everyday round of every member.
  for (int id : People().GetPersonIDs()) player_candidates::SetUpEveryday(Bundle(), id);
  ASSERT_TRUE(child);
  ASSERT_TRUE(player_candidates::QueueFirstSchool(Bundle(), child->m_objectID));

  std::set<std::set<int>> openJobSets;
  std::vector<std::string> errors;
  for (int month = 0; month < 24; ++month) {
    std::set<int> open;
    for (const auto& [id, openJob] : jobs.m_openJobs) open.insert(id);
    openJobSets.insert(open);
    for (int hour = 0; hour < 728; ++hour) m_scene->RunTick();
    for (const std::string& line : LinesStartingWith(TakeLines(), "ERROR: ")) errors.push_back(line);
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(openJobSets.size(), 24u);  // every month its own openings

  const std::vector<std::string> report = ReportLines();
  EXPECT_EQ(ValueOf(report, "date"), "25");
  bool holds = false;
  for (const std::string& line : LinesStartingWith(report, "member: " + std::to_string(worker) + ";")) {
    holds = line.find("; jobs 1;") != std::string::npos;
  }
  EXPECT_TRUE(holds) << BuildGameReport(Bundle());
  // About 80 hours a month at the agreed pay, paid out at each month end.
  const long long agreed = jobs.GetPersonJob(worker, job.a_jobID).a_jobAgreedPayCents;
  ASSERT_GT(agreed, 0);
  const long long wages = StringToLongLong(ValueOf(report, "wages"));
  EXPECT_GE(wages, agreed * 80 * 20);
  EXPECT_LE(wages, agreed * 80 * 24);
  const auto person = People().GetPerson(worker, false);
  EXPECT_GE(person->m_experience.m_hoursSpentByActivity[kShopAssistant], 80 * 20);
  EXPECT_GE(jobs.GetPersonJob(worker, job.a_jobID).a_jobWorkedMonths, 24);
  // The child went to school and studied its hours.
  ASSERT_FALSE(child->m_experience.m_enrolments.empty());
  const int education = child->m_experience.m_enrolments.begin()->second.a_eduObjInfoID;
  EXPECT_GT(child->m_activityHours.GetBalance(education), 100);
}

}  // namespace

// Business types and job trees: sub-job hours down the tree, contracts, the
// cached per-business lists and the guards against job data that loops.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "business/ObjInfoLists.h"
#include "tests/business/CatalogueFixture.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/ObjInfoLists.h"

namespace {

using Lines = std::vector<std::string>;
using Hours = std::vector<std::pair<int, long long>>;

// Builds one active job record named after its id, with the caller's fragment placed unescaped
// inside <business>, so the fragment must already be well-formed XML such as a list of jobGen
// entries.
std::string JobWith(int id, const std::string& business) {
  return "<job><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"Job " + std::to_string(id) +
         "\"/><business>" + business + "</business></job>";
}

// Each test starts from these written files and calls BuildCatalogue itself, so it can rewrite a
// file first, and any test that rewrites one must build again before querying.
class JobTreeTest : public CatalogueTest {
 protected:
  void SetUp() override {
    // The base set-up runs first so the files below go into the store it prepares.
    CatalogueTest::SetUp();
    // Only 32901 to 32903 are listed for the city; 32904 exists only as a record and serves as the
    // business with no work at all.
    WriteCity(R"(<playerBusiness><business id="32901"/><business id="32902"/><business id="32903"/>
                 </playerBusiness>)");
    // In 32901 the jobExtras entries carry cond, which joins each one only to that job's lists:
    // 4903 to 30902, 4904 to 30905, and 20902 at 3 to 30901. 32903 has no maxContracts attribute.
    WriteRecords("data/business", "business",
                 Record("business", 32901, R"(<work maxContracts="0">
                     <jobDefault id="30901" amt="160"/><contract id="31901"/><contract id="31902"/>
                     <jobReputation id="30904"/></work>
                   <tags><furnish id="4902"/></tags>
                   <jobExtras><assetTag id="4903" cond="30902"/><assetTag id="4904" cond="30905"/>
                     <input id="20902" amt="3" cond="30901"/></jobExtras>)") +
                     Record("business", 32902, R"(<work maxContracts="3"><jobDefault id="30910" amt="10"/></work>)") +
                     Record("business", 32903, R"(<work><jobDefault id="30920" amt="1"/></work>)") +
                     Record("business", 32904, "<work/>"));
    // Contract 31901 gives 40 hours of 30902 and 31902 gives 20 of 30903; 32901 names both.
    WriteRecords("data/contracts", "contract",
                 Record("contract", 31901, R"(<business><contractJobGen id="30902" amt="40"/></business>)") +
                     Record("contract", 31902, R"(<business><contractJobGen id="30903" amt="20"/></business>)"));
    // Chain for 32901: 30901 gives 30902 (2 at chance 0.5), 30902 gives 30903, and 30903 reaches
    // 30904 only through contractAnyGen. 30920 to 30924 form a five-level tree twenty wide.
    WriteRecords("data/jobs", "job",
                 JobWith(30901, R"(<jobGen id="30902" amt="2" prob="0.5"/><assetTag id="4901"/>
                                   <input id="20901" amt="1" prob="0.5"/>)") +
                     JobWith(30902, R"(<jobGen id="30903" amt="1"/>)") +
                     JobWith(30903, R"(<contractAnyGen id="30904" amt="1" prob="0.5"/>)") +
                     JobWith(30904, "") + JobWith(30905, "") +
                     // 30910 and 30911 generate each other at one hour an hour: the
                     // amounts never grow, only the path shows the loop.
                     JobWith(30910, R"(<jobGen id="30911" amt="1"/>)") + JobWith(30911, R"(<jobGen id="30910" amt="1"/>)") +
                     JobWith(30920, WideJobGen(30921)) + JobWith(30921, WideJobGen(30922)) +
                     JobWith(30922, WideJobGen(30923)) + JobWith(30923, WideJobGen(30924)) + JobWith(30924, ""));
    WriteTags("testTags", Tag(4901, "Kiln") + Tag(4902, "Shelves") + Tag(4903, "Cart") + Tag(4904, "Boat"));
    // Wares 20902 and 20903 both cost 300 and power the kiln tag 4901; 20903 is the only ware
    // powering 4902, and 20904 the only one powering 4903.
    WriteRecords("data/wares", "ware",
                 Record("ware", 20901, R"(<shop money="-500"/><tags><power id="4901" amt="2"/></tags>)") +
                     Record("ware", 20902, R"(<shop money="-300"/><tags><power id="4901" amt="1"/></tags>)") +
                     Record("ware", 20903, R"(<shop money="-300"/><tags><power id="4901"/><power id="4902"/></tags>)") +
                     Record("ware", 20904, R"(<shop money="-2500000000"/><tags><power id="4903"/></tags>)"));
  }
  // Twenty sub-jobs of one job, an hour each: four levels make 168420 entries.
  static std::string WideJobGen(int sub) {
    std::string list;
    for (int n = 0; n < 20; ++n) list += "<jobGen id=\"" + std::to_string(sub) + "\" amt=\"1\"/>";
    return list;
  }
};

TEST_F(JobTreeTest, SubJobHoursAreTruncatedAtEveryLevel) {
  BuildCatalogue();
  std::vector<ObjInfo> out;
  // Hours are the multiplier times each amount times the chance, carried down the tree. The chance
  // is folded into the hours, which is why every entry reports a probability of 1.
  m_catalogue.GetSubJobs(Business(32901), Job(30901), out, 160.0f, false, false);
  // 0.5 x 160 x 2, then 1 x 160 x 1; contract sub-jobs only when asked for.
  EXPECT_EQ(AmountsOf(out), (Hours{{30902, 160}, {30903, 160}}));
  for (const ObjInfo& entry : out) EXPECT_EQ(entry.a_probability, 1.0f);
  out.clear();
  m_catalogue.GetSubJobs(Business(32901), Job(30901), out, 160.0f, false, true);
  EXPECT_EQ(AmountsOf(out), (Hours{{30902, 160}, {30903, 160}, {30904, 80}}));

  const struct {
    const char* probability;
    float multiplier;
    long long hours;
  } cases[] = {{"0.3", 10.0f, 3}, {"0.33", 10.0f, 3}, {"0.5", 3.0f, 1}, {"0.01", 10.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.probability);
    // Rewriting the file replaces the whole job set, so only 30901 and 30902 exist in the rebuilt
    // catalogue.
    WriteRecords("data/jobs", "job",
                 JobWith(30901, std::string("<jobGen id=\"30902\" amt=\"1\" prob=\"") + c.probability + "\"/>") +
                     JobWith(30902, ""));
    BuildCatalogue();
    out.clear();
    m_catalogue.GetSubJobs(Business(32901), Job(30901), out, c.multiplier, false, false);
    EXPECT_EQ(AmountsOf(out), (Hours{{30902, c.hours}}));
  }
}

TEST_F(JobTreeTest, AMultiplierAboveTenThousandStopsTheExpansion) {
  BuildCatalogue();
  // Drains the lines logged while building, so the comparison below sees only the message from
  // this call.
  TakeLines();
  std::vector<ObjInfo> out;
  m_catalogue.GetSubJobs(Business(32901), Job(30902), out, 10000.0f, true, false);
  EXPECT_EQ(AmountsOf(out), (Hours{{30903, 10000}}));
  out.clear();
  // 10000 is still expanded and 10001 is not: the limit is strictly above 10000, and past it the
  // list stays empty and one error line is logged.
  m_catalogue.GetSubJobs(Business(32901), Job(30902), out, 10001.0f, true, false);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(TakeLines(), Lines{"ERROR: 30902 job data likely stuck in infinite loop, abort subjobs calculation"});
}

TEST_F(JobTreeTest, ALoopingJobTreeIsCutAndReportedOnce) {
  BuildCatalogue();
  // The build itself expands 30910 and meets the loop; the prefix filter keeps only this loop's
  // message among the build's lines.
  const Lines lines = TakeLines();
  EXPECT_EQ(LinesStartingWith(lines, "ERROR: 3091"),
            Lines{"ERROR: 30910 job data likely stuck in infinite loop, abort subjobs calculation"});
  // The cut entry is in the list; the expansion stops right after it.
  std::vector<ObjInfo> out;
  m_catalogue.GetSubJobs(Business(32902), Job(30910), out, 10.0f, true, true);
  // Each step of the loop carries 1 x 10 hours; the entry that closes it, 30910 again, is kept.
  EXPECT_EQ(AmountsOf(out), (Hours{{30911, 10}, {30910, 10}}));
  EXPECT_TRUE(TakeLines().empty()) << "reported once per catalogue";
  // 30: the 10 default hours plus 10 for 30911 and 10 for the repeated 30910.
  EXPECT_EQ(m_store->GetBusinessJobBase(32902, 30910), 30);
  // The same loop reached through a contract is reported in its own words.
  WriteRecords("data/jobs", "job",
               JobWith(30910, R"(<contractAnyGen id="30911" amt="1"/>)") +
                   JobWith(30911, R"(<contractAnyGen id="30910" amt="1"/>)"));
  BuildCatalogue();
  TakeLines();
  out.clear();
  // The contract path has its own loop guard and names its own function in the message.
  m_catalogue.GetSubJobsForContractJob(Business(32902), Job(30910), out, 5.0f, false);
  EXPECT_EQ(AmountsOf(out), (Hours{{30911, 5}, {30910, 5}}));
  EXPECT_EQ(TakeLines(),
            Lines{"ERROR: 30910 job data likely stuck in infinite loop, abort GetSubJobsForContractJob calculation"});
}

TEST_F(JobTreeTest, AWideTreeIsCappedInsteadOfExpandedWhole) {
  BuildCatalogue();
  // The tree would hold 168420 entries; the build reports 30920 as a loop even though no job
  // repeats.
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: 3092"),
            Lines{"ERROR: 30920 job data likely stuck in infinite loop, abort subjobs calculation"});
  std::vector<ObjInfo> out;
  m_catalogue.GetSubJobs(Business(32903), Job(30920), out, 1.0f, false, false);
  // The list is capped at exactly 10000 entries, starting with the first direct sub-job.
  EXPECT_EQ(out.size(), 10000u);
  EXPECT_EQ(out.front().a_objInfoID, 30921);
}

TEST_F(JobTreeTest, BusinessExtrasJoinOnlyTheirOwnJob) {
  BuildCatalogue();
  // 30902's assetTag list gains 4903 from 32901's extras, but not 4904, whose cond is 30905.
  EXPECT_EQ(AmountsOf(m_catalogue.GetJobGenList(32901, Job(30902), "assetTag")), (Hours{{4903, 1}}));
  // 20901 comes from the job record (amount 1, chance not applied) and 20902 at 3 from the
  // business extras.
  EXPECT_EQ(AmountsOf(m_catalogue.GetJobGenList(32901, Job(30901), "input")), (Hours{{20901, 1}, {20902, 3}}));
  // Extras belong to the business that declares them; 32902 gets none.
  EXPECT_TRUE(m_catalogue.GetJobGenList(32902, Job(30902), "assetTag").empty());
  // The catalogue stored each job's lists under the business.
  EXPECT_EQ(AmountsOf(m_store->GetCachedSubList(32901, 30902, "SPECIAL", "ASSETTAG")), (Hours{{4903, 1}}));
  EXPECT_EQ(AmountsOf(m_store->GetCachedSubList(32901, 30901, "SPECIAL", "JOBGEN")), (Hours{{30902, 2}}));
  EXPECT_EQ(AmountsOf(m_store->GetCachedSubList(32901, 31902, "SPECIAL", "CONTRACTJOBGEN")), (Hours{{30903, 20}}));
  // Only 32901 reaches 30903; the trees of 32902 and 32903 never do.
  EXPECT_EQ(m_store->GetBusinessesByEntry(30903).size(), 1u);
  EXPECT_EQ(m_store->GetBusinessesByEntry(30903).front().a_objInfoID, 32901);
}

TEST_F(JobTreeTest, ContractsAndTheirHours) {
  BuildCatalogue();
  const XMLInfo shop = Business(32901);
  // 31902 gives 20 hours of 30903, and 30903's contract-only sub-job adds 0.5 x 20 = 10 of 30904.
  EXPECT_EQ(AmountsOf(m_catalogue.GetContractJobs(shop, 31902)), (Hours{{30903, 20}, {30904, 10}}));
  const struct {
    int business;
    int contracts;
  } cases[] = {{32901, 5}, {32902, 3}, {32904, 0}};
  for (const auto& c : cases) EXPECT_EQ(m_catalogue.GetMaxContracts(Business(c.business)), c.contracts) << c.business;
  // The hours over both contracts, 40 + 20 + 10 = 70, divided by two contracts gives 35 in integer
  // division.
  EXPECT_EQ(m_catalogue.GetAverageContractHours(shop), (40 + 20 + 10) / 2);
  // 32902 names no contracts, so its average is 0.
  EXPECT_EQ(m_catalogue.GetAverageContractHours(Business(32902)), 0);
  // 160 hours of the default job bring 160 + 160 more; five contracts of 35 hours on top.
  EXPECT_EQ(m_store->GetBusinessJobBase(32901, 30901), 480);
  EXPECT_EQ(m_store->GetBusinessJobTotal(32901, 30901), 480 + 5 * 35);
  EXPECT_EQ(m_store->GetBusinessJobTotal(32902, 30910), m_store->GetBusinessJobBase(32902, 30910) + 3 * 0);
  // Hours from each inner map are summed per job, and the tree below each job is added: 30 hours
  // of 30903 bring 0.5 x 30 = 15 of 30904.
  EXPECT_EQ(m_catalogue.GetContractHoursByJob(shop, {{7, {{30903, 30}}}, {8, {{30902, 4}}}}),
            (std::map<int, int>{{30902, 4}, {30903, 30}, {30904, 15}}));
}

TEST_F(JobTreeTest, DefaultJobsStaffingAndReputation) {
  BuildCatalogue();
  const XMLInfo shop = Business(32901);
  // With a default job, that job is listed at 1, followed by its tree at the business's 160 hours,
  // contract sub-jobs included.
  EXPECT_EQ(AmountsOf(m_catalogue.GetBusinessDefaultJobs(shop, 30901, false)),
            (Hours{{30901, 1}, {30902, 160}, {30903, 160}, {30904, 80}}));
  // With 0 and true, only the contract jobs come back, at their contract hours.
  EXPECT_EQ(AmountsOf(m_catalogue.GetBusinessDefaultJobs(shop, 0, true)),
            (Hours{{30902, 40}, {30903, 20}, {30904, 10}}));
  // Each default-list entry is scaled by 0.5: 160 becomes 80, and 30904's 80 becomes 40.
  EXPECT_EQ(m_catalogue.GetDefaultJobStaffing(shop, 30901, 0.5f),
            (std::map<int, int>{{30901, 80}, {30902, 80}, {30903, 80}, {30904, 40}}));
  // 30905 is not the business's default job, so there is nothing to staff.
  EXPECT_TRUE(m_catalogue.GetDefaultJobStaffing(shop, 30905, 1.0f).empty());
  // The default job and the jobReputation entry count as reputation jobs; a plain sub-job does
  // not.
  EXPECT_TRUE(m_catalogue.IsReputationJob(shop, 30901));
  EXPECT_TRUE(m_catalogue.IsReputationJob(shop, 30904));
  EXPECT_FALSE(m_catalogue.IsReputationJob(shop, 30902));
}

TEST_F(JobTreeTest, AssetTagsInputsAndTheCheapestWareOfEachTag) {
  BuildCatalogue();
  const XMLInfo shop = Business(32901);
  // The union of the kiln from job 30901, the shelves the business furnishes and the cart joined
  // to 30902, which the tree reaches; the boat's job 30905 is never reached.
  EXPECT_EQ(AmountsOf(m_catalogue.GetBusinessAssetTags(shop)), (Hours{{4901, 1}, {4902, 1}, {4903, 1}}));
  EXPECT_EQ(AmountsOf(m_catalogue.GetBusinessInputs(shop)), (Hours{{20901, 1}, {20902, 3}}));
  // Every ware that powers one of those tags, each listed once at 1.
  EXPECT_EQ(AmountsOf(m_catalogue.GetBusinessAssetItems(shop)),
            (Hours{{20901, 1}, {20902, 1}, {20903, 1}, {20904, 1}}));
  EXPECT_EQ(AmountsOf(m_catalogue.GetJobAssetTags(shop, Job(30901), false)), (Hours{{4901, 1}, {4902, 1}}));
  // Only with the flag set does the sub-job extra 4903 join the job's own tags.
  EXPECT_EQ(AmountsOf(m_catalogue.GetJobAssetTags(shop, Job(30901), true)), (Hours{{4901, 1}, {4902, 1}, {4903, 1}}));
  EXPECT_EQ(AmountsOf(m_catalogue.GetJobInputs(shop, Job(30901))), (Hours{{20901, 1}, {20902, 3}}));
  // Two wares of 300 for the kiln: the first in the index; the cart's only
  // ware costs too much to be offered.
  EXPECT_EQ(AmountsOf(m_catalogue.GetCheapestAssetsForBusiness(shop, Job(30901), true)),
            (Hours{{20902, 1}, {20903, 1}}));
}

}  // namespace

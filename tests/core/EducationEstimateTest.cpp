// The estimate of the months of education and experience a record asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/XMLSheets.h"
#include "tests/core/SheetStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Builds a job record with its requires section, and an education record whose study months is
// given as text, so fractions can be tried.
class EducationEstimateTest : public SheetStoreTest {
 protected:
  static std::string Job(int id, const std::string& required) {
    return "<job><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"Job\"/><requires>" + required +
           "</requires></job>";
  }
  static std::string Education(int id, const std::string& months) {
    return "<education><id>" + std::to_string(id) +
           "</id><stats active=\"1\"/><desc name=\"School\"/><study months=\"" + months + "\"/></education>";
  }
};

TEST_F(EducationEstimateTest, LongestEducationPlusExperienceAveragedOverItsWeights) {
  WriteRecords("data/educations", "education",
               Education(45001, "24") + Education(45002, "12") + Education(45003, "36") + Education(45004, "6.9"));
  WriteTags("experience",
            Tag(40001, "Fishing") + Tag(40002, "Ledgers") +
                Tag(4901, "Trades", "<group><xpReq id=\"45003\"/><xpReq id=\"40001\" amt=\"480\"/></group>"));
  WriteRecords("data/jobs", "job",
               Job(30001, "<xpReq id=\"45001\"/>") + Job(30002, "<xpReq id=\"45002\"/><xpReq id=\"45003\"/>") +
                   Job(30003, "<xpReq id=\"40001\" amt=\"480\"/>") +
                   Job(30004, "<xpReq id=\"40001\" amt=\"480\"/><xpReq id=\"40002\" amt=\"160\"/>") +
                   Job(30005, "<xpReq id=\"40001\" amt=\"100\"/><xpReq id=\"40002\" amt=\"100\"/>") + Job(30006, "") +
                   Job(30007, "<xpReq id=\"45001\"/><xpReq id=\"40001\" amt=\"480\"/>") +
                   Job(30008, "<xpReq id=\"40001\" amt=\"960\" prob=\"0.5\"/>") +
                   Job(30009, "<xpReq id=\"30001\" amt=\"5000\"/><xpReq id=\"45002\"/>") +
                   Job(30010, "<xpReqGroup id=\"4901\" prob=\"0.5\"/>") + Job(30011, "<xpReq id=\"45004\"/>") +
                   "<job><id>30012</id><stats active=\"1\"/><desc name=\"Job\"/></job>");
  // Build returns the store it made, so the lookups below use the records written above.
  XMLSheets& store = Build();
  const struct {
    int job;
    int months;
    const char* why;
  } cases[] = {
      {30001, 24, "one education"},
      {30002, 36, "the longest education, not the mean"},
      {30003, 3, "480 points are three months"},
      {30004, 2, "(3 + 1) / 2"},
      {30005, 0, "below 160 points an entry adds nothing, cut at every entry"},
      {30006, 0, "an empty requirement list"},
      {30007, 27, "education and experience add up"},
      {30008, 6, "960 x 0.5 points over a weight of 0.5"},
      {30009, 12, "a required record that is neither education nor experience is ignored"},
      {30010, 36 + 2, "a group's members, the weight halved: 480 x 0.5 points cut to 1 month, over 0.5"},
      {30011, 6, "study months cut toward zero"},
      {30012, 0, "no requires section"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(store.GetEducationRequirements(store.GetJobInfo(true, ObjInfo(c.job))), c.months);
  }
  // An empty record has no requirements and gives 0.
  EXPECT_EQ(store.GetEducationRequirements(XMLInfo()), 0);
  EXPECT_EQ(TakeLines(), Lines{});  // the lookups by kind are quiet
}

TEST_F(EducationEstimateTest, ExperienceWeightsThatCancelOutAreLeftOutWithAWarning) {
  WriteRecords("data/educations", "education", Education(45001, "24"));
  WriteTags("experience", Tag(40001, "Fishing") + Tag(40002, "Ledgers"));
  WriteRecords("data/jobs", "job",
               Job(30001,
                   "<xpReq id=\"45001\"/><xpReq id=\"40001\" amt=\"480\"/>"
                   "<xpReq id=\"40002\" amt=\"1\" prob=\"-1\"/>"));
  XMLSheets& store = Build();
  // The experience weights 1 and -1 add up to zero, so only the 24 months of education remain. The
  // one warning line names the job.
  EXPECT_EQ(store.GetEducationRequirements(store.GetJobInfo(true, ObjInfo(30001))), 24);
  EXPECT_EQ(TakeLines(),
            Lines{"WARNING: Experience requirements weigh nothing in total, left out of the estimate: 30001"});
}

}  // namespace

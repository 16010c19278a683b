// The enrolment box (completion, months left, the progress read at each
// hover, the courses that follow), the course box (hours, length, price),
// the staff box (wage, hours, pay an hour, efficiency) and the person box
// (personality, compatibility, age, starting experience).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/StaffStack.h"
#include "people/EduStack.h"
#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/info/BoxesFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UITooltip.h"
#include "ui/tips/TipM.h"

namespace {

using namespace boxes;
using Names = std::vector<std::string>;

// A preference record id; the personality test reads its tag's name from the sheets instead of
// writing the name out.
constexpr int kCompanyPreference = 10065;
// The policy whose effect the applicant test sets to 1.2, so that the city's block on base pay has
// something to report.
constexpr int kPolicyBasePayID = 5061;

// Builds the enrolments and applicants the box tests feed to the info builder, plus the policy
// text the wage tip is expected to carry.
class StudyPeopleBoxTest : public BoxesTest {
 protected:
  // The enrolment id is fixed at 5; only the course and the enrol month vary. With kLongCourse,
  // which runs 24 months, and month 100, the box reports completion at month 124.
  static EduStack Enrolment(int course, int month) {
    EduStack enrolment;
    enrolment.a_eduID = 5;
    enrolment.a_eduObjInfoID = course;
    enrolment.a_eduEnrolMonth = month;
    return enrolment;
  }
  // The age of 300 months and the start month of 30 come back in the character tip as
  // FormatAge(300) and GetDateString(30, true).
  StaffStack Applicant(long long wage, int hours) {
    StaffStack staff;
    staff.a_name = {"Ada", "Reed"};
    staff.a_ageMonths = 300;
    staff.a_staffJobObjInfoID = kTrainedJob;
    staff.a_staffWage = wage;
    staff.a_staffBaseHours = hours;
    staff.a_staffStartMonth = 30;
    return staff;
  }
  // The city's block on base pay, as it ends a tip.
  std::string PolicyBlock() {
    // The block is trimmed of its trailing newline so it can be searched for as a substring of the
    // wage tip whether or not a line follows it there.
    std::string block = Bundle().a_tipM->GetCityPolicyImpactTip({kPolicyBasePayID}, -1, T("cityTitle"));
    TrimTrailingChar(block, "\n");
    return block;
  }
};

// Completion stays at 124 while the months left are 124 minus now: 110 gives 14, 124 gives 0 and
// 130 gives -6. Past the end the count goes negative rather than stopping at zero.
TEST_F(StudyPeopleBoxTest, AnEnrolmentCompletesAtItsMonthAndCountsTheMonthsLeft) {
  const struct {
    int now;
    const char* left;
  } cases[] = {{110, "14"}, {124, "0"}, {130, "-6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    SetMonthIndex(c.now);
    const InfoIcons icons = Builder().GetEnrolmentIcons(Enrolment(kLongCourse, 100));
    // A course with a length gets three icons: its hours with the completion date, the progress
    // icon, and the ending flag that lists the courses that follow.
    ASSERT_EQ(IconNames(icons), (Names{"UIIconWorkFullTime", "UIIconSpeed", "UIIconEndingFlag"}));
    EXPECT_EQ(icons[0].a_tip,
              Line("completeOn", Builder().GetDateString(124, false)) + "\n" + Line("monthsRemaining", c.left) + "\n");
    EXPECT_EQ(icons[1].a_tip, "");  // read when hovered
  }
  // The ending flag's tip is the auto-enrol sentence, a blank line, a bracketed education header,
  // then each follow-up course padded with an empty value column.
  EXPECT_EQ(TipOf(Builder().GetEnrolmentIcons(Enrolment(kLongCourse, 100)), "UIIconEndingFlag"),
            T("autoEnrolTip") + "\n\n[" + T("educationTitle") + "]\n" + PadTextToWidth(" Follow-up", "") + "\n");
  // A course of no months: the progress alone.
  EXPECT_EQ(IconNames(Builder().GetEnrolmentIcons(Enrolment(kFollowUp, 100))), (Names{"UIIconSpeed"}));
}

TEST_F(StudyPeopleBoxTest, TheProgressIconReadsTheEnrolmentAtEachHover) {
  const std::shared_ptr<Person> person = Member();
  const int now = Bundle().a_counter->GetTotalMonth();
  EduStack enrolment = Enrolment(kFreeCourse, now - 1);
  // The enrolment is stored on the person so that the tip manager can find it by person and
  // enrolment id. It started a month ago.
  person->m_experience.m_enrolments[enrolment.a_eduID] = enrolment;
  engine::Vec2 cursor;
  Builder().AddEnrolmentInfo(person->m_objectID, enrolment, m_parent, engine::Vec2(), cursor);
  ASSERT_EQ(m_parent->getChildrenCount(), 4u);  // two icons, each with its (empty) label
  // Icons and their labels alternate among the children, so index 2 is the second icon, the
  // progress one.
  const engine::Vec2 progress = ScreenMiddle(m_parent->getChildren().at(2));
  const auto hover = [&] {
    // Moving off to a corner first makes the next move a fresh hover, so the tooltip is asked for
    // its text again.
    Move(engine::Vec2(5.0f, 5.0f));
    Move(progress);
    return Ui().m_tooltip->GetText();
  };
  const std::string first = hover();
  EXPECT_EQ(first, Bundle().a_tipM->GetStudyProgressTip(person->m_objectID, enrolment.a_eduID));
  // The ticks change between hovers. A second tip that differs and matches the manager's new text
  // shows the tip is built at hover time, not kept from the first hover.
  person->m_experience.m_enrolments[enrolment.a_eduID].m_eduTicksCompleted = 30;
  const std::string second = hover();
  EXPECT_NE(second, first);
  EXPECT_EQ(second, Bundle().a_tipM->GetStudyProgressTip(person->m_objectID, enrolment.a_eduID));
}

TEST_F(StudyPeopleBoxTest, ACourseShowsItsHoursLengthAndAFeeOnly) {
  // Of the courses tried here, only kLongCourse gets the expense icon; its price line reads 3000.
  const InfoIcons long24 = Builder().GetCourseIcons(Record(kLongCourse));
  ASSERT_EQ(IconNames(long24), (Names{"UIIconWorkFullTime", "UIIconExpense"}));
  // No "hours": 120 to 240 a month.
  EXPECT_EQ(long24[0].a_tip, Line("minimumHoursPerMonth", Sheets().FormatDuration(120, false)) + "\n" +
                                 Line("maximumHoursPerMonth", Sheets().FormatDuration(240, false)) + "\n" +
                                 Line("totalMonths", "24") + "\n");
  EXPECT_EQ(long24[1].a_tip, Line("priceTitle", Money(3000)));
  EXPECT_EQ(IconNames(Builder().GetCourseIcons(Record(kFreeCourse))), (Names{"UIIconWorkFullTime"}));
  EXPECT_EQ(IconNames(Builder().GetCourseIcons(Record(kPayingCourse))), (Names{"UIIconWorkFullTime"}));
  EXPECT_EQ(IconNames(Builder().GetCourseIcons(Record(kFollowUp))), Names{});  // "hours" below 0
}

// Pay an hour is the wage divided by the hours in whole units: 300000 over 160 is 1875, and 100
// over 160 is 0. Zero or negative hours give no line at all.
TEST_F(StudyPeopleBoxTest, AnApplicantsPayAnHourIsTheWageOverTheHoursWhenThereAreAny) {
  const struct {
    long long wage;
    int hours;
    const char* perHour;  // nullptr: no line
  } cases[] = {{300000, 160, "1875"}, {300000, 0, nullptr}, {300000, -10, nullptr}, {100, 160, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wage) + " over " + std::to_string(c.hours));
    // The second argument 1 builds the applicant's view; 2 builds a staff member's.
    const std::string tip = TipOf(Builder().GetStaffIcons(Applicant(c.wage, c.hours), 1), "UIIconWage");
    EXPECT_TRUE(Has(tip, Line("monthlyWage", Money(c.wage)))) << tip;
    EXPECT_EQ(Has(tip, T("payPerHour")), c.perHour != nullptr) << tip;
    if (c.perHour) {
      EXPECT_TRUE(Has(tip, Line("payPerHour", Money(std::stoll(c.perHour))))) << tip;
    }
    // With zero hours the division is never made, so no "inf" reaches the tip.
    EXPECT_EQ(tip.find("inf"), std::string::npos);
  }
  // A wage of 0 drops the wage icon entirely, leaving the character and work icons.
  EXPECT_EQ(IconNames(Builder().GetStaffIcons(Applicant(0, 160), 1)), (Names{"UIIconCharacter", "UIIconWork"}));
}

TEST_F(StudyPeopleBoxTest, AnApplicantSeesThePolicyOnPayAndStaffTheirStartMonth) {
  Bundle().a_gameData->m_policyEffects[kPolicyBasePayID] = 1.2f;
  // Guards the substring checks below: searching for an empty block would pass whether or not the
  // policy is shown.
  ASSERT_FALSE(PolicyBlock().empty());
  const StaffStack staff = Applicant(300000, 160);
  const InfoIcons applicant = Builder().GetStaffIcons(staff, 1);
  const InfoIcons member = Builder().GetStaffIcons(staff, 2);
  ASSERT_EQ(IconNames(applicant), (Names{"UIIconCharacter", "UIIconWage", "UIIconWork"}));
  EXPECT_TRUE(Has(TipOf(applicant, "UIIconWage"), PolicyBlock()));
  // Only the applicant's wage tip carries the policy block; the member's does not.
  EXPECT_FALSE(Has(TipOf(member, "UIIconWage"), PolicyBlock()));
  const std::string who = "Ada Reed\n" + Line("age", Sheets().FormatAge(300)) + "\n";
  EXPECT_EQ(TipOf(applicant, "UIIconCharacter"), who);
  // The member's character tip adds the staff start month after the name and age lines the
  // applicant also sees.
  EXPECT_EQ(TipOf(member, "UIIconCharacter"), who + Line("firmStaffStartMonth", Builder().GetDateString(30, true)));
  // Without a firm every factor but skill is whole; no experience gives the least skill.
  const std::string work = TipOf(member, "UIIconWork");
  // An rfind at position 0 is a starts-with test: the work tip opens with the job role, a blank
  // line and the efficiency sentence.
  EXPECT_EQ(work.rfind(Line("jobRoleTitle", "Trained job") + "\n\n" +
                           Sheets().Translate("workEfficiencyTip", "HOURS", "5.00", "PERSONNAME", "Ada Reed"),
                       0),
            0u)
      << work;
  EXPECT_TRUE(Has(work, PadTextToWidth(" " + T("skillTitle"), "20%"))) << work;
  EXPECT_TRUE(Has(work, PadTextToWidth(" " + T("firmFurnishingsTitle"), "100%"))) << work;
  // The work tip ends on its last factor line with no trailing newline.
  EXPECT_NE(work.back(), '\n');
}

TEST_F(StudyPeopleBoxTest, APersonIsSeenByTheViewerOrElseTheSelectedMember) {
  CharStack shown;
  shown.a_name = {"Bo", "Fen"};
  shown.a_ageMonths = 400;
  // One X chromosome reads as the male title; the next test uses two for female.
  shown.a_XChromosomes = 1;
  const std::shared_ptr<Person> viewer = Member();
  // Nobody at all: nothing.
  People().m_selectedPerson = 0;
  // 999999 is no one's id, and nobody is selected, so there is no one to view the person.
  EXPECT_TRUE(Builder().GetPersonIcons(shown, 999999, true).empty());
  // A viewer gone: the selected member looks instead.
  People().m_selectedPerson = viewer->m_objectID;
  // The third argument false leaves out the personality and experience icons that true adds in the
  // next test.
  const InfoIcons icons = Builder().GetPersonIcons(shown, 999999, false);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconCompatible", "UIIconAge"}));
  // No likes to share: the sentence alone.
  EXPECT_EQ(icons[0].a_tip,
            Sheets().Translate("personalityCompatible", "PERSONFIRST", viewer->m_charStack.GetFullName(),
                               "PERSONSECOND", "Bo Fen", "PERCENT", "50"));
  EXPECT_EQ(icons[1].a_tip, Line("age", Sheets().FormatAge(400)) + "\n" + Line("gender", T("maleTitle")));
}

TEST_F(StudyPeopleBoxTest, PersonalityAndStartingExperienceShowWithTheDetails) {
  CharStack shown;
  shown.a_name = {"Bo", "Fen"};
  shown.a_XChromosomes = 2;
  // A preference of strength 2 is shown as two blue plus signs beside the tag's name.
  shown.m_preferences = {{kCompanyPreference, 2}};
  // kSocialTea is an activity, so only the job appears under the qualified header.
  shown.a_startingQualifiedJobsAndActivities = {{infobox::kKnownJob, 50}, {kSocialTea, 10}};
  shown.m_startingExperience = {{infobox::kKnownExperience, 40}, {infobox::kKnownJob, 0}};
  const int viewer = FirstMember();
  const InfoIcons icons = Builder().GetPersonIcons(shown, viewer, true);
  ASSERT_EQ(IconNames(icons), (Names{"UIIconCharacter", "UIIconCompatible", "UIIconAge", "UIIconExperience"}));
  const std::string company = Sheets().GetTagInfo(false, ObjInfo(kCompanyPreference)).GetName();
  EXPECT_EQ(icons[0].a_tip,
            T("personalityPreferences", "PERSONNAME", "Bo Fen") + "\n\n" + PadTextToWidth(company, "@BLUE@++@@"));
  EXPECT_TRUE(Has(icons[2].a_tip, Line("gender", T("femaleTitle"))));
  const std::string job = Record(infobox::kKnownJob).GetName();
  const std::string experience = Record(infobox::kKnownExperience).GetName();
  // Qualified by a job only (not by an activity); an amount of 0 is left out.
  const std::string plain = T("xpPerson") + "\n\n[" + T("qualifiedFromHours") + "]\n" + PadTextToWidth(" " + job, "") +
                            "\n[" + T("experienceTitle") + "]\n";
  EXPECT_EQ(icons[3].a_tip, plain + PadTextToWidth(" " + experience, "") + "\n");
  // The debug option fills the value column with the experience amount, here 40.
  m_options.a_isDebug = true;
  EXPECT_EQ(TipOf(Builder().GetPersonIcons(shown, viewer, true), "UIIconExperience"),
            plain + PadTextToWidth(" " + experience, "40") + "\n");
  // Restores the option so the calls that follow build the plain tip again.
  m_options.a_isDebug = false;
  // Nothing learnt: no experience icon.
  shown.a_startingQualifiedJobsAndActivities.clear();
  shown.m_startingExperience.clear();
  EXPECT_EQ(IconNames(Builder().GetPersonIcons(shown, viewer, true)),
            (Names{"UIIconCharacter", "UIIconCompatible", "UIIconAge"}));
}

}  // namespace

// The hiring window (applicants, staff, firing with severance) and the
// business type window in a running game of Fenholt, built headless.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/PFM.h"
#include "people/NotesM.h"
#include "people/RelationM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/business/FirmFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroll.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIHiring.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace hiring_test {

using namespace firm_test;

// The fixture has a running game with firms. It gives short access to the hiring and business-type
// windows, the selected member and a firm's staff.
class HiringTest : public FirmGameTest {
 protected:
  UI& Ui() { return *Bundle().a_ui; }
  UIHiring& Hiring() { return *Ui().m_hiring; }
  UIFirmType& Types() { return *Ui().m_firmType; }
  std::string T(const std::string& key) { return Sheets().Translate(key); }
  int Selected() { return Bundle().a_peopleM->m_selectedPerson; }
  // The list is returned by reference, so tests that remove entries here change the firm's real
  // staff list.
  std::list<StaffStack>& Staff(int firmID) { return Relations().m_staff[firmID]; }
  // This returns the key of the firm's first job, so the firm must have at least one job.
  int FirstJobID(const FirmStack& firm) { return firm.m_jobs.begin()->first; }
};

// ---- Severance ----

TEST(SeveranceTest, AQuarterBegunCostsAMonthlyWageUpToThree) {
  // Each case pairs how many months ago the staff member started with how many monthly wages the
  // severance costs. Every begun quarter adds one wage, up to three, and a start in the future
  // still costs one.
  const struct {
    int monthsAgo;
    long long wages;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {12, 3}, {240, 3}, {-4, 1}};
  for (const auto& c : cases) {
    // The start month is 100 minus the months-ago value and the current month is 100. For example,
    // 5 months ago gives a start of 95, two wages and 300,000 cents.
    EXPECT_EQ(UIHiring::GetSeverance(150000, 100 - c.monthsAgo, 100), 150000 * c.wages) << c.monthsAgo;
  }
  // A zero wage costs nothing, even when the staff member started 50 months ago and would
  // otherwise reach the cap.
  EXPECT_EQ(UIHiring::GetSeverance(0, 0, 50), 0);
  EXPECT_EQ(UIHiring::GetSeverance(4000000000000LL, 0, 50), 12000000000000LL);  // no 32-bit overflow
}

// ---- Staff page ----

TEST_F(HiringTest, ThirteenStaffGiveTwoPagesAndFiringPaysTheSeveranceAndRebuilds) {
  StartFirms();
  // The firm starts with thirteen staff. Firing one leaves twelve, as checked below.
  FirmStack& firm = FoundSmokery(13);
  const int firmID = firm.a_firmID;
  // One hired five months ago costs two months' wages.
  StaffStack& first = Staff(firmID).front();
  // Five months back is in the second quarter, so the fire tip must name two wages, shown here as
  // 300,000 cents.
  first.a_staffStartMonth = Clock().GetTotalMonth() - 5;
  const int charID = first.a_charID;
  Hiring().ShowStaffTab(firm.a_siteID, firmID);
  ASSERT_TRUE(Hiring().IsUIParentVisible());
  EXPECT_EQ(Hiring().m_currentTab, UIHiring::kTabStaff);
  ASSERT_NE(Hiring().m_title, nullptr);
  EXPECT_EQ(Hiring().m_title->getString(), Sheets().Translate("firmStaffListTitle", "FIRMNAME", firm.a_firmName));
  // Only twelve rows are shown at a time, so thirteen staff fill pages 0 and 1.
  EXPECT_EQ(Hiring().m_shownCharIDs.size(), 12u);
  EXPECT_EQ(Hiring().m_pager->GetLastPage(), 1);
  EXPECT_NE(Hiring().GetFireTipText(Relations().GetStaffMember(firmID, charID))
                .find(Bundle().a_gameData->FormatMoney(300000, true, false)),
            std::string::npos);

  // Cash is set to a known figure first, so the drop can be compared exactly with the severance.
  Finance().m_cashAmtCents = 10000000;
  Hiring().FireStaff(firmID, charID, firm.a_siteID);
  EXPECT_EQ(Finance().m_cashAmtCents, 10000000 - 300000);
  // After the firing, twelve staff fit on one page. The list is rebuilt without the fired member,
  // and the last page falls to 0.
  EXPECT_EQ(Staff(firmID).size(), 12u);
  EXPECT_EQ(Hiring().m_shownCharIDs.size(), 12u);
  EXPECT_EQ(Hiring().m_pager->GetLastPage(), 0);
  EXPECT_EQ(std::count(Hiring().m_shownCharIDs.begin(), Hiring().m_shownCharIDs.end(), charID), 0);
  // Firing the same row again pays nothing more.
  Hiring().FireStaff(firmID, charID, firm.a_siteID);
  EXPECT_EQ(Finance().m_cashAmtCents, 10000000 - 300000);
}

TEST_F(HiringTest, AFirmTheHouseholdDoesNotHoldShowsAnEmptyNameAndNoStaff) {
  StartFirms();
  // Firm 987654 is not held by the household. The window still opens, with an empty firm name and
  // no rows.
  Hiring().ShowStaffTab(0, 987654);
  ASSERT_NE(Hiring().m_title, nullptr);
  EXPECT_EQ(Hiring().m_title->getString(), Sheets().Translate("firmStaffListTitle", "FIRMNAME", ""));
  EXPECT_TRUE(Hiring().m_shownCharIDs.empty());
}

// ---- Applicants ----

TEST_F(HiringTest, TheHiringPageListsFiveApplicantsEachWithAnInterview) {
  StartFirms();
  // This firm has no staff, so every row on the hiring page is an applicant.
  FirmStack& firm = FoundSmokery(0);
  const int jobID = FirstJobID(firm);
  Hiring().OpenHiring(firm.a_firmID, jobID);
  EXPECT_EQ(Hiring().m_currentTab, UIHiring::kTabHiring);
  EXPECT_EQ(Hiring().m_siteID, firm.a_siteID);
  EXPECT_EQ(Hiring().m_jobID, jobID);
  const JobStack job = Firms().GetFirmJob(firm.a_firmID, jobID);
  ASSERT_NE(Hiring().m_title, nullptr);
  // The title combines the firm's name with the job title found through the job's info id.
  EXPECT_EQ(Hiring().m_title->getString(),
            Sheets().Translate("firmHireJobAtFirm", "FIRMNAME", firm.a_firmName, "JOBTITLE",
                               Sheets().GetJobInfo(false, ObjInfo(job.a_jobInfoID)).GetName()));
  ASSERT_FALSE(Hiring().m_shownCharIDs.empty());
  EXPECT_LE(Hiring().m_shownCharIDs.size(), static_cast<std::size_t>(UIHiring::kApplicantsShown));
  for (const std::shared_ptr<UIButton>& interview : Hiring().m_rowButtons) EXPECT_NE(interview, nullptr);
  // The interview buttons' detail icons stay beside their buttons: nothing
  // hangs more than a row below the last one.
  ASSERT_TRUE(Hiring().m_rowButtons.back());
  // Each row is 65 layout units high, scaled by the interface scale. No child of the content
  // layout may sit lower than one row below the last interview button.
  const float last = Hiring().m_rowButtons.back()->a_back->getPosition().y;
  const float row = 65.0f * m_options.a_uiScale;
  for (const engine::Node* child : Hiring().m_contentLayout->getChildren()) {
    EXPECT_GE(child->getPosition().y, last - row) << child->getName();
  }
}

TEST_F(HiringTest, RefreshHiringFollowsTheSelectedPersonAndTheFirmShown) {
  StartFirms();
  FirmStack& firm = FoundSmokery(2);
  Hiring().ShowStaffTab(firm.a_siteID, firm.a_firmID);
  // The staff list shrinks after the window was built, so the two shown rows stay stale until a
  // refresh rebuilds them.
  Staff(firm.a_firmID).pop_back();
  // A refresh for someone other than the selected member leaves the list alone, and so does a
  // refresh naming a different firm.
  Hiring().RefreshHiring(Selected() + 999, 0, 0);  // another person: nothing
  EXPECT_EQ(Hiring().m_shownCharIDs.size(), 2u);
  Hiring().RefreshHiring(Selected(), 0, firm.a_firmID + 1);  // another firm: nothing
  EXPECT_EQ(Hiring().m_shownCharIDs.size(), 2u);
  // With the selected member and a firm id of 0, the refresh rebuilds the list, which drops to the
  // one remaining staff member.
  Hiring().RefreshHiring(Selected(), 0, 0);
  EXPECT_EQ(Hiring().m_shownCharIDs.size(), 1u);
  // Closing the window also clears its tab and resets its firm to 0.
  Hiring().CloseHiring();
  EXPECT_FALSE(Hiring().IsUIParentVisible());
  EXPECT_TRUE(Hiring().m_currentTab.empty());
  EXPECT_EQ(Hiring().m_firmID, 0);
}

// ---- Business type window ----

TEST(FirmTypeKindTest, NoKindCountsAsSimpleAndOnlyOneAndThreeHaveATab) {
  const struct {
    float stat;
    int kind;
  } cases[] = {{0.0f, 1}, {1.0f, 1}, {1.9f, 1}, {2.0f, 2}, {3.0f, 3}, {3.5f, 3}, {4.0f, 4}, {-1.0f, -1}};
  // A stat below 2 counts as kind 1 and other values are cut to whole numbers: 1.9 gives 1 and 3.5
  // gives 3. Negative values pass through, so -1.0 gives -1.
  for (const auto& c : cases) EXPECT_EQ(UIFirmType::BusinessKind(c.stat), c.kind) << c.stat;
  EXPECT_EQ(UIFirmType::TabKind(UIFirmType::kTabSimple), 1);
  EXPECT_EQ(UIFirmType::TabKind(UIFirmType::kTabAdvanced), 3);
  EXPECT_EQ(UIFirmType::TabKind(""), 0);
}

TEST_F(HiringTest, TheTwoTabsSplitTheCitysBusinessesByKind) {
  StartFirms();
  // The empty filter lists all of the city's businesses. The two tabs' counts must add up to that
  // total, and every advanced entry must have a firmType of 3.
  const std::vector<ObjInfo> all = Bundle().a_cityCatalogue->GetFilteredBusinesses("");
  const std::vector<ObjInfo> simple = Types().GetTypeList("", UIFirmType::kTabSimple);
  const std::vector<ObjInfo> advanced = Types().GetTypeList("", UIFirmType::kTabAdvanced);
  EXPECT_FALSE(simple.empty());
  EXPECT_FALSE(advanced.empty());
  EXPECT_EQ(simple.size() + advanced.size(), all.size());
  for (const ObjInfo& business : advanced) {
    EXPECT_EQ(Sheets().GetBusinessInfo(false, business).GetStat("firmType"), 3.0f) << business.a_objInfoID;
  }
  EXPECT_TRUE(Types().GetTypeList("", "").empty());
}

TEST_F(HiringTest, ChoosingATypeSetsTheFirmsBusinessAndClosesTheWindow) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  // The firm's business is cleared, so the later check shows that ChooseType set it.
  firm.a_businessObjInfoID = 0;
  Types().OpenForFirm(firm.a_firmID);
  ASSERT_TRUE(Types().IsUIParentVisible());
  EXPECT_EQ(Types().m_firmID, firm.a_firmID);
  EXPECT_TRUE(Types().m_shownIDs.empty());  // no tab chosen yet
  // RefreshTab with no tab chosen yet still lists nothing.
  Types().RefreshTab();                      // typing before any tab lists nothing
  EXPECT_TRUE(Types().m_shownIDs.empty());
  Types().ShowTypeList(firm.a_firmID, "", UIFirmType::kTabSimple);
  ASSERT_FALSE(Types().m_shownIDs.empty());
  // The first shown business is chosen. Choosing both sets the firm's business and closes the
  // window.
  const int chosen = Types().m_shownIDs.front();
  Types().ChooseType(firm.a_firmID, chosen);
  EXPECT_EQ(Firms().GetFirm(firm.a_firmID).a_businessObjInfoID, chosen);
  EXPECT_FALSE(Types().IsUIParentVisible());
  // Reopened, the filter lists the tab chosen last time before any click.
  Types().OpenForFirm(firm.a_firmID);
  EXPECT_TRUE(Types().m_shownIDs.empty());
  Types().RefreshTab();
  EXPECT_EQ(Types().m_currentTab, UIFirmType::kTabSimple);
  EXPECT_FALSE(Types().m_shownIDs.empty());
  // A firm the household does not hold changes nothing but still closes the window.
  Types().ChooseType(firm.a_firmID + 1000, chosen + 1);
  EXPECT_EQ(Firms().GetFirm(firm.a_firmID).a_businessObjInfoID, chosen);
  EXPECT_FALSE(Types().IsUIParentVisible());
}

TEST_F(HiringTest, ATypeWhosePictureIsNoPlainNameShowsTheBlankHexagon) {
  StartFirms();
  // The first simple business's entry is found by matching its id child, and its image element is
  // taken for editing.
  const ObjInfo business = Types().GetTypeList("", UIFirmType::kTabSimple).front();
  const XMLInfo record = Sheets().GetBusinessInfo(false, business);
  ASSERT_NE(record.a_xmlDoc, nullptr);
  tinyxml2::XMLElement* image = nullptr;
  for (tinyxml2::XMLElement* entry = record.a_xmlDoc->RootElement()->FirstChildElement(); entry;
       entry = entry->NextSiblingElement()) {
    const tinyxml2::XMLElement* id = entry->FirstChildElement("id");
    if (id && id->IntText() == business.a_objInfoID) image = entry->FirstChildElement("image");
  }
  ASSERT_NE(image, nullptr);
  // This icon value is a relative path rather than a plain name, which is the case the row must
  // replace with the blank hexagon.
  image->SetAttribute("icon", "../../saves/x");
  // The values read when the game started are forgotten, as a patch does.
  if (RecordIndex* index = RecordIndex::Of(record.a_xmlDoc)) index->ForgetValues();
  ASSERT_EQ(record.GetImage("icon"), "../../saves/x");
  FirmStack& firm = FoundSmokery(0);
  Types().OpenForFirm(firm.a_firmID);
  Types().ShowTypeList(firm.a_firmID, "", UIFirmType::kTabSimple);
  // The row is looked up by the business id and must exist, because at() throws when a key is
  // missing.
  const std::shared_ptr<UIButton> row = Types().m_typeRows.at(business.a_objInfoID);
  ASSERT_TRUE(row && row->a_icon);
  EXPECT_EQ(row->a_icon->getName(), "HexagonBlank");
}

}  // namespace hiring_test

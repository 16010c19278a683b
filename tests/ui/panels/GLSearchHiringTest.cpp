// The search and hiring windows in a real window (GL back end under Xvfb),
// used with the mouse: the member searches for a kind of job, a found
// opening's row opens its site's actions, and an interview from the hiring
// window hires an applicant into the household's firm.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "business/JobM.h"
#include "finance/HouseStack.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/business/FirmFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UISearch.h"
#include "world/MapM.h"
#include "scene/TileEngine.h"

namespace gl_search_hiring_test {

// Each test gets the fixture's loaded game, with a 1080-high layout scaled to the window height
// and five frames run before the body.
class GLSearchHiring : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  // This clicks the centre of the given node. Three frames run after the release, where the other
  // click helper runs one.
  void Click(const engine::Node* node) {
    const engine::Vec2 at = Middle(node);
    engine::Input& input = m_runner->input();
    input.injectMouseMove(at.x, at.y);
    input.injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    input.injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(3);
  }
  // Runs the clock until the selected member has nothing queued (at most a few days).
  void RunUntilIdle() {
    const std::shared_ptr<Person> person = Bundle().a_peopleM->GetSelectedPerson();
    // The person pointer is read once, so the loop watches the queue of whoever was selected when
    // it began.
    for (int tick = 0; tick < 200 && person && !person->m_actionM.m_actions.empty(); ++tick) m_scene->RunTick();
  }
};

TEST_F(GLSearchHiring, AJobSearchFindsOpeningsWhoseRowOpensTheSite) {
  m_options.a_noPause = true;
  // The open jobs are cleared, so finding any later can only come from the search this test runs.
  Bundle().a_jobM->m_openJobs.clear();
  const int member = Bundle().a_peopleM->m_selectedPerson;
  engine::RefPtr<engine::Image> map = m_runner->capture();
  ASSERT_TRUE(map);
  UISearch& search = *Ui().m_search;
  search.OpenSearch(member);
  ASSERT_TRUE(FramesUntil([&] { return search.m_tabButtons.count(UISearch::kTabPotentialJobs) == 1u; }));
  // The window draws over the map.
  const engine::Node* tab = search.m_tabButtons.at(UISearch::kTabPotentialJobs)->a_back;
  // Frames run, up to 300, until the mean colour around the tab's centre differs from the map by
  // more than 15.
  EXPECT_TRUE(m_runner->runFramesUntil(
      [&] {
        engine::RefPtr<engine::Image> shown = m_runner->capture();
        return Difference(MeanAround(*shown, Middle(tab), 3), MeanAround(*map, Middle(tab), 3)) > 15.0;
      },
      300))
      << "the search window is not drawn over the map";

  Click(tab);
  ASSERT_EQ(search.m_currentTab, UISearch::kTabPotentialJobs);
  std::shared_ptr<UIButton> find;
  // This takes the first non-null button in the container's order. Null entries are skipped, and
  // the assertion below fails if every entry is null.
  for (const auto& [record, button] : search.m_findJobButtons) {
    if (button && !find) find = button;
  }
  ASSERT_TRUE(find);
  Click(find->a_back);
  const std::shared_ptr<Person> person = Bundle().a_peopleM->GetSelectedPerson();
  // The click on the find button must queue work for the member. Running until the queue drains
  // then has to leave open jobs behind.
  ASSERT_FALSE(person->m_actionM.m_actions.empty());
  RunUntilIdle();
  ASSERT_FALSE(Bundle().a_jobM->m_openJobs.empty());

  // The search is reopened straight on the found-jobs tab, and its rows are built over frames.
  search.OpenSearch(member, UISearch::kTabFoundJobs);
  ASSERT_TRUE(FramesUntil([&] { return !search.m_foundJobRows.empty(); }));
  const std::shared_ptr<UIButton> row = search.m_foundJobRows.begin()->second;
  ASSERT_TRUE(row);
  // Clicking a found opening's row opens the actions layout on its potential-work tab.
  Click(row->a_back);
  UIALayout& actions = *Ui().m_aLayout;
  EXPECT_TRUE(actions.IsUIParentVisible());
  EXPECT_EQ(actions.m_currentTab, "TabPotentialWork");
}

TEST_F(GLSearchHiring, AnInterviewFromTheHiringWindowHiresTheApplicant) {
  m_options.a_noPause = true;
  FirmM& firms = *Bundle().a_firmM;
  PFM& finance = *Bundle().a_pfm;
  // The firm needs a property to sit in. This one gets a fresh finance id, is marked for business
  // use, and is given 2000 of floorspace.
  HouseStack shed;
  shed.a_propertyID = finance.GetNextValidFinID();
  shed.a_objInfo = ObjInfo(57201);
  shed.a_occupantState = kOccupantBusiness;
  shed.a_houseFloorspace = 2000.0f;
  const std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
  shed.a_siteID = Bundle().a_peopleM->GetCurrentHome().a_siteID;
  // If the home's site is not among the map's sites, the first site is used instead, so that
  // sites.at below finds it.
  if (sites.count(shed.a_siteID) == 0) shed.a_siteID = sites.begin()->first;
  Bundle().a_restateM->AddOwnedRestate(shed, 500000);
  FirmStack prepared;
  prepared.a_businessObjInfoID = firm_test::kSmokery;
  prepared.m_defaultJob = firm_test::kSmoker;
  // The firm is created from a prepared stack with the smokery business and smoker default job.
  // Its id is taken from the returned stack.
  const int firmID = firms.CreateFirm(prepared).a_firmID;
  firms.SetFirmLocation(firmID, shed.a_siteID, sites.at(shed.a_siteID).a_siteIntPos, shed.a_propertyID);
  // Allowing 160 hours for the smoker job is what leaves the firm with a job to hire for. The
  // assertion below checks that it did.
  firms.m_firms.at(firmID).AddJobHoursAllowed(firm_test::kSmoker, 160);
  ASSERT_FALSE(firms.GetFirm(firmID).m_jobs.empty());
  const int jobID = firms.GetFirm(firmID).m_jobs.begin()->first;

  UIHiring& hiring = *Ui().m_hiring;
  hiring.OpenHiring(firmID, jobID);
  // Applicant rows are built over frames, so the test waits until at least one exists.
  ASSERT_TRUE(FramesUntil([&] { return !hiring.m_rowButtons.empty(); }));
  ASSERT_TRUE(hiring.m_rowButtons.front());
  // The first shown id is read as the applicant behind the first row, so the two lists are treated
  // as being in the same order.
  const int applicant = hiring.m_shownCharIDs.front();
  Click(hiring.m_rowButtons.front()->a_back);
  RunUntilIdle();
  // The interview only hires once the queued actions have run, so the test checks the firm's staff
  // after the member goes idle.
  EXPECT_EQ(Bundle().a_relationM->GetStaffMember(firmID, applicant).a_charID, applicant);
}

}  // namespace gl_search_hiring_test

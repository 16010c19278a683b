// The popups of life and work in a real window (GL under Xvfb): a member's
// yearly review opens at the month end of the job's twelfth month and
// asking for a raise changes the wage; a stranger met at the tea house's
// lantern dance is kept and then appears among the household's relations.
#include <gtest/gtest.h>

#include <string>

#include "actions/ActionM.h"
#include "actions/PlayerAction.h"
#include "business/JobM.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/UISummary.h"
#include "ui/panels/UIRelations.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"
#include "scene/TileEngine.h"

namespace gl_life_popups {

// Set as the counter's hour just before RunTick, so that tick runs the month end and its
// questions.
constexpr int kLastHour = 727;
constexpr int kFishSeller = 30001;
constexpr int kLanternDance = 70229;  // a social evening at the tea house

// Popups are found through the live UI and clicked through the runner's injected mouse events, so
// they respond only as they would to a player's click.
class GLLifePopups : public GLGameFixture {
 protected:
  void BeforeFonts() override { m_options.a_uiScale = kH / 1080.0f; }
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // The first id PeopleM lists; both tests act on this person.
  int Member() { return Bundle().a_peopleM->GetPersonIDs().front(); }
  Person& MemberPerson() { return *Bundle().a_peopleM->GetPerson(Member(), false); }
  // Looks only at visible popups and matches by prefix (rfind at 0), so ids that carry further
  // numbers after the prefix are still found.
  UIPopup* OpenPopup(const std::string& prefix) {
    for (const auto& [key, popup] : Bundle().a_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID.rfind(prefix, 0) == 0) return popup.get();
    }
    return nullptr;
  }
  // Returns the button layout's child that holds a label with exactly this text (the clickable
  // back, not the label), or nullptr, which Click turns into a failed assertion.
  static engine::Node* Button(const UIPopup& popup, const std::string& title) {
    for (engine::Node* back : popup.GetButtonLayout()->getChildren()) {
      for (engine::Node* child : back->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (label && label->getString() == title) return back;
      }
    }
    return nullptr;
  }
  // Aims at the node's centre in world space. The press and release are one frame apart, and two
  // more frames run before the test's checks continue.
  void Click(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at =
        node->convertToWorldSpace(engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(engine::EventMouse::MouseButton::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  // Depth-first search for a visible label containing the text as a substring. A hidden label does
  // not match, but its children are still searched.
  static bool ShowsText(const engine::Node* node, const std::string& text) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    if (label && label->getString().find(text) != std::string::npos && label->isVisible()) return true;
    for (const engine::Node* child : node->getChildren()) {
      if (ShowsText(child, text)) return true;
    }
    return false;
  }
};

TEST_F(GLLifePopups, AYearlyReviewOpensAtItsMonthAndARaiseChangesTheWage) {
  EconomyM& economy = *Bundle().a_economyM;
  economy.m_economicGrowth = economy.m_neutralRate;
  economy.m_industryGrowth.clear();
  JobM& jobs = *Bundle().a_jobM;
  // The open job is copied, given 160 allowed hours and started. The started job is then reached
  // as the member's last job, not through this copy.
  JobStack open = jobs.AddOpenJob(0, kFishSeller);
  open.a_jobHoursAllowed = 160;
  jobs.StartJob(Member(), open);
  JobStack& held = jobs.m_personJobs[Member()].back();
  const int jobID = held.a_jobID;
  held.a_jobAgreedPayCents = 1000;
  // Eleven months worked, so the coming month end makes the twelfth, when the file's review falls
  // due.
  held.a_jobWorkedMonths = 11;
  held.a_jobPerformance = jobs.GetBasePerformance(held, MemberPerson().m_experience.m_experienceBook) + 1.0f;
  m_runner->runFrames(2);
  engine::RefPtr<engine::Image> before = m_runner->capture();
  ASSERT_TRUE(before);

  Bundle().a_counter->hours = kLastHour;
  jobs.m_personJobs[Member()].back().a_jobHoursWorked = 160;
  m_scene->RunTick();
  ReadAndCloseTheMonthsSummary();  // the month's questions come after its summary
  // The trailing space ends the member's id, so member 1 does not match a popup for member 12.
  UIPopup* review = OpenPopup("CreatePerformanceReviewPopup" + std::to_string(Member()) + " ");
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(Bundle().a_ui->IsModalWindowOpen());  // the clock waits for the answer
  engine::RefPtr<engine::Image> asked = m_runner->capture();
  ASSERT_TRUE(asked);
  // A point 20 units below the popup's root, inside its backdrop. The mean colour around it must
  // differ by more than 20 from the capture taken before the month end.
  const engine::Vec2 inBackdrop = review->GetRoot()->getPosition() + engine::Vec2(0.0f, -20.0f);
  EXPECT_GT(Difference(MeanAround(*asked, inBackdrop, 2), MeanAround(*before, inBackdrop, 2)), 20.0);

  // The raise row is clicked and checked as selected before Accept confirms it.
  Click(review->m_choiceButtons.at("requestRaise")->a_back);
  EXPECT_EQ(review->m_selectedChoice, "requestRaise");
  Click(Button(*review, T("accept")));
  EXPECT_FALSE(review->IsUIParentVisible());
  EXPECT_EQ(jobs.GetPersonJob(Member(), jobID).a_jobAgreedPayCents, 1079);  // 8 % held as a float, cut to the cent
  EXPECT_FALSE(Bundle().a_ui->IsModalWindowOpen());
}

TEST_F(GLLifePopups, AStrangerMetAtTheTeaHouseIsKeptAndAppearsAmongTheRelations) {
  Bundle().a_optionsData->a_godMode = true;  // the meeting's chance passes
  Person& member = MemberPerson();
  member.a_openToMeetPeople = 1;
  RelationWeightStack open;
  open.a_minCompatibility = -10.0f;
  open.a_meetAgeRange = {200, 200};
  Bundle().a_relationM->SetRelationWeights(Member(), open);
  PlayerAction dance;
  dance.a_actionType = kActionGen;
  dance.a_actionObjInfoID = kLanternDance;
  dance.a_actionTicks = 1;
  // A one-tick general action for the dance must produce a meeting, and god mode is switched off
  // right after.
  ASSERT_TRUE(member.m_actionM.TryMeetPerson(dance));
  Bundle().a_optionsData->a_godMode = false;
  UIPopup* meeting = nullptr;
  // FramesUntil runs frames until the lambda finds the meeting popup, storing it in meeting as it
  // goes.
  ASSERT_TRUE(FramesUntil([&] { return (meeting = OpenPopup("CreateMeetPersonPopup")) != nullptr; }));
  EXPECT_TRUE(Bundle().a_ui->IsModalWindowOpen());
  // The stranger's id is the tail of the popup id after the prefix; stoi reads its leading digits.
  const int strangerID = std::stoi(meeting->m_popupID.substr(std::string("CreateMeetPersonPopup").size()));
  ASSERT_GT(strangerID, 0);
  // The count before answering, so accepting must add exactly one character.
  const std::size_t known = Bundle().a_relationM->m_charStacks.size();

  Click(Button(*meeting, T("yes")));
  EXPECT_FALSE(meeting->IsUIParentVisible());
  ASSERT_EQ(Bundle().a_relationM->m_charStacks.size(), known + 1);
  // at() throws if the stranger's id was not the one added.
  const CharStack& stranger = Bundle().a_relationM->m_charStacks.at(strangerID);

  UIRelations& relations = *Bundle().a_ui->m_relations;
  // Opened for the member and refreshed on the friends tab before polling for the stranger's first
  // name.
  relations.OpenRelations(Member());
  relations.RefreshRelations(Member(), "TabRelationFriends");
  EXPECT_TRUE(FramesUntil([&] { return ShowsText(relations.GetRoot(), stranger.a_name.first); }))
      << stranger.GetFullName();
}

}  // namespace gl_life_popups

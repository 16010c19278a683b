// The character panels in a real window (GL back end under Xvfb), played as
// a player would: the social sheet button opens a member's relations and the age
// icon sorts them; a passion's panel takes the choice of a goal; a pending
// birthday opens its panel by itself and accepting applies the points.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/PassionM.h"
#include "core/OptionsData.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIRelations.h"

namespace {

constexpr int kGLBirdwatching = 33001;
constexpr int kGLTired = 12201;  // a status costing 40 health and 60 happiness points

class GLCharacterPanels : public GLGameFixture {
 protected:
  using Button = engine::EventMouse::MouseButton;
  void BeforeFonts() override {
    m_options.a_uiScale = kH / 1080.0f;
    m_options.a_enableTutorial = false;  // its popups would stand over the panels
  }
  int StartFrames() const override { return 5; }

  UI& Ui() { return *Bundle().a_ui; }
  PeopleM& People() { return *Bundle().a_peopleM; }
  int Selected() { return People().m_selectedPerson; }
  void Click(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }
  // A spot inside a panel's background, below the middle of its top edge
  // (the frame fits the panel's content and stays on screen).
  static engine::Vec2 InsideFrame(const UIParent& panel) {
    const engine::Rect frame = framefit::BoxIn(panel.GetBackground(), nullptr);
    return engine::Vec2(frame.getMidX(), frame.getMaxY() - 60.0f);
  }
  engine::RefPtr<engine::Image> Shot() { return engine::RefPtr<engine::Image>(m_runner->capture()); }
};

TEST_F(GLCharacterPanels, TheRelationsOpenForAMemberAndTheAgeIconSortsThem) {
  ASSERT_GT(Selected(), 0);
  RelationM& relations = *Bundle().a_relationM;
  const int ages[] = {300, 700, 450};
  for (int k = 0; k < 3; ++k) {
    CharStack& known = relations.m_charStacks[910001 + k];
    known.a_charID = 910001 + k;
    known.a_ageMonths = ages[k];
    known.a_name = {"Known", std::to_string(k)};
  }
  UIRelations& panel = *Ui().m_relations;
  const engine::RefPtr<engine::Image> before = Shot();
  // The member's social sheet button (its action panel) opens the panel so;
  // the key "keyOpenSheetSocial" does the same (InputTest).
  panel.OpenRelations(Selected());
  ASSERT_TRUE(FramesUntil([&] { return panel.IsUIParentVisible() && panel.m_tabButtons.count("TabRelationFriends"); }));
  Click(Middle(panel.m_tabButtons.at("TabRelationFriends")->a_back));
  ASSERT_EQ(panel.m_currentTab, "TabRelationFriends");
  Click(Middle(panel.m_sortIcons.at(UIRelations::kSortAge)));
  EXPECT_EQ(panel.m_sortMode, UIRelations::kSortAge);
  ASSERT_EQ(panel.m_shownCharIDs.size(), 3u);
  EXPECT_EQ(panel.m_shownCharIDs.front(), 910002);  // the oldest first
  EXPECT_EQ(panel.m_shownCharIDs.back(), 910001);
  const engine::RefPtr<engine::Image> after = Shot();
  ASSERT_TRUE(before && after);
  EXPECT_GT(Difference(MeanAround(*before, InsideFrame(panel)), MeanAround(*after, InsideFrame(panel))), 10.0);
}

TEST_F(GLCharacterPanels, APassionsPanelTakesTheChoiceOfAGoal) {
  const int passionID = People().m_passionM.CreatePassion(Selected(), kGLBirdwatching);
  ASSERT_GT(passionID, 0);
  UIPassion& panel = *Ui().m_passion;
  const engine::RefPtr<engine::Image> before = Shot();
  panel.TogglePassion(passionID);  // the member's passion shortcut
  ASSERT_TRUE(FramesUntil([&] { return panel.m_goalItems.count(1) == 1u; }));
  ASSERT_EQ(panel.m_currentTab, "TabGoalOutcomes");
  const engine::RefPtr<engine::Image> shown = Shot();
  // Read where the frame stood when shown: choosing the goal changes what
  // the tab holds, and the frame follows it.
  const engine::Vec2 probe = InsideFrame(panel);
  Click(Middle(panel.m_goalItems.at(1)->a_back));
  EXPECT_EQ(People().m_passionM.GetPassion(passionID).m_chosenGoal, 1);
  EXPECT_TRUE(panel.m_goalItems.empty());  // the tab now shows the chosen goal
  ASSERT_TRUE(before && shown);
  EXPECT_GT(Difference(MeanAround(*before, probe), MeanAround(*shown, probe)), 10.0);
}

TEST_F(GLCharacterPanels, APendingBirthdayOpensItsPanelAndAcceptingAppliesThePoints) {
  const std::shared_ptr<Person> person = People().GetPerson(Selected());
  ASSERT_TRUE(person);
  BirthdayStack choice;
  choice.a_changeType = kBirthdayStatus;
  choice.a_uniqueID = 1;
  choice.a_changePrefObjInfoID = kGLTired;
  person->m_experience.m_birthdayChoices = {choice};
  person->m_experience.m_pubertyChanges.clear();
  person->m_experience.m_healthPoints = 200.0f;
  person->m_experience.m_happinessPoints = 200.0f;
  People().m_pendingBirthdays = {Selected()};
  UIBirthday& panel = *Ui().m_birthday;
  const engine::RefPtr<engine::Image> before = Shot();
  // The check runs once a second.
  ASSERT_TRUE(m_runner->runFramesUntil([&] { return panel.IsUIParentVisible(); }, 120));
  EXPECT_TRUE(Ui().IsModalWindowOpen());
  const engine::RefPtr<engine::Image> shown = Shot();
  Click(Middle(panel.m_checkBoxes.at(1)));
  ASSERT_TRUE(panel.m_checkBoxes.at(1)->isSelected());
  Click(Middle(panel.m_acceptButton->a_back));
  EXPECT_FALSE(panel.IsUIParentVisible());
  EXPECT_TRUE(People().m_pendingBirthdays.empty());
  EXPECT_NEAR(person->m_experience.m_healthPoints, 160.0f, 1.0f);
  EXPECT_NEAR(person->m_experience.m_happinessPoints, 140.0f, 1.0f);
  EXPECT_EQ(person->m_experience.m_statuses.count(kGLTired), 1u);
  ASSERT_TRUE(before && shown);
  EXPECT_GT(Difference(MeanAround(*before, InsideFrame(panel)), MeanAround(*shown, InsideFrame(panel))), 10.0);
}

}  // namespace

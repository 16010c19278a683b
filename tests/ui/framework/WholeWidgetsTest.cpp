// Whole widgets take the mouse: a list row over its name as well as its icon
// slot, a text field over its whole box and not only over what was typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/Person.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/framework/LayerFixture.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/framework/UIButton.h"
#include "ui/panels/UIALayout.h"
#include "world/MapM.h"

namespace {

// Site type passed to GetSiteIDsOfType; the in-game test needs at least one site of it on the map.
constexpr int kTeaHouse = 21006;

// A point on the row's name: past the back, inside the label.
engine::Vec2 OnTheName(const std::shared_ptr<UIButton>& row) {
  const engine::Label* label = row->a_label;
  // Takes 0.6 of the label's width and half its height, a point right of the label's centre, and
  // converts it from label coordinates to world coordinates.
  return label->convertToWorldSpace(
      engine::Vec2(label->getContentSize().width * 0.6f, label->getContentSize().height * 0.5f));
}

class WholeRowTest : public WidgetTest {};

TEST_F(WholeRowTest, ARowTakesTheHoverAndClickOverItsNameButNotPastIt) {
  std::shared_ptr<UIButton> row =
      m_factory.CreateListItem(m_layer, 0, false, "UIItemEmpty", "", "A long name of a row", engine::Vec2(100, 300));
  const engine::Vec2 name = OnTheName(row);
  // Checks that the point lies right of the back's scaled width measured from x 100, so a hit
  // there comes from the name and not from the icon slot.
  ASSERT_GT(name.x, 100.0f + row->a_back->getContentSize().width * m_factory.GetUIScale());
  EXPECT_TRUE(m_factory.HitTest(row->a_back, false, name));
  // One more label width to the right is past the row's end, so the hit test must fail there.
  const engine::Vec2 past(name.x + row->a_label->getContentSize().width, name.y);
  EXPECT_FALSE(m_factory.HitTest(row->a_back, false, past));
  // Above the row's height, over nothing.
  EXPECT_FALSE(m_factory.HitTest(row->a_back, false, name + engine::Vec2(0.0f, 80.0f)));
}

class WholeRowInGameTest : public LayerTest {
 protected:
  // The UI scale follows the 720-pixel window against 1080, about 0.667, before the game starts.
  void BeforeStart() override { m_options.a_uiScale = kH / 1080.0f; }
};

TEST_F(WholeRowInGameTest, AClickOnARowsNameQueuesItsAction) {
  const std::vector<int> sites = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kTeaHouse);
  ASSERT_FALSE(sites.empty());
  People().m_selectedPerson = FirstMember();
  UIALayout& panel = *Ui().m_aLayout;
  panel.OpenActionLayout(sites.front(), FirstMember(), "");
  // Two frames let the panel build and lay out its rows before they are read.
  Step(2);
  // Rows drawn below full opacity count as disabled; the scan stops at the first fully opaque row.
  std::size_t enabled = 0;
  while (enabled < panel.m_rows.size() && panel.m_rows[enabled]->a_back->getOpacity() < 255) ++enabled;
  ASSERT_LT(enabled, panel.m_rows.size());
  Person& member = *People().GetPerson(FirstMember());
  // The queue length is taken before the click so that exactly one new action can be checked.
  const std::size_t queued = member.m_actionM.m_actions.size();
  Click(OnTheName(panel.m_rows[enabled]));
  ASSERT_EQ(member.m_actionM.m_actions.size(), queued + 1);
  // The same index is used into m_listedIDs and m_rows, so it names the clicked row's action.
  EXPECT_EQ(member.m_actionM.m_actions.back().a_actionObjInfoID, panel.m_listedIDs[enabled]);
}

class WholeTextFieldTest : public WidgetTest {};

TEST_F(WholeTextFieldTest, AClickOnTheEmptyRightHalfOfAFieldFocusesIt) {
  struct Case {
    std::string back;
    std::string typed;
  };
  // Three cases: a back picture with text, no back picture, and a back with nothing typed.
  for (const Case& c : {Case{"UIChoiceTextBoxMedium", "ab"}, Case{"", "ab"}, Case{"UIChoiceTextBoxMedium", ""}}) {
    engine::ui::TextField* field = nullptr;
    m_factory.CreateTextFieldWithListener(field, m_layer, engine::Vec2(640, 360), nullptr, c.back, "",
                                          engine::Vec2(0.5f, 0.5f));
    ASSERT_NE(field, nullptr);
    field->setString(c.typed);
    // Clicking elsewhere first clears any focus left from building this field or from the previous
    // case.
    Click(engine::Vec2(100, 100));  // anywhere else: no field has the focus
    ASSERT_EQ(engine::ui::TextField::getFocused(), nullptr);
    const engine::Node* area = UIFactory::GetTextFieldArea(field);
    // The area must be a node other than the field itself, so the click tests the whole box rather
    // than the typed text.
    ASSERT_NE(area, field) << c.back;
    const engine::Vec2 rightHalf =
        area->convertToWorldSpace(engine::Vec2(area->getContentSize().width * 0.85f, area->getContentSize().height * 0.5f));
    Click(rightHalf);
    EXPECT_EQ(engine::ui::TextField::getFocused(), field) << c.back << " \"" << c.typed << "\"";
    // Detaching and removing the field keeps the next case from finding it focused or hit.
    field->detachWithIME();
    field->removeFromParent();
  }
}

}  // namespace

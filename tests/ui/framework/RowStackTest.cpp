// Rows of a list laid one under the other: a row that stands taller than a
// row moves down clear of the rows above, and every row after it follows;
// the names the factory fitted keep their one line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/framework/WidgetFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/RowStack.h"
#include "ui/framework/UIButton.h"

namespace {

using RowStackTest = WidgetTest;

const std::string kLongName = "Sell smoked eel at the market on the first morning of the September eel fair";

// A list row as the detail boxes build theirs: the back at the cursor, the
// name fitted into a few units beside it, and the cursor moved down a row.
std::shared_ptr<UIButton> AddRow(UIFactory& factory, engine::Node* list, engine::Vec2& cursor, const std::string& name,
                                 int widthUnits) {
  std::shared_ptr<UIButton> row = factory.CreateListItem(list, 0, true, "UIItemBlank", "", name, cursor);
  factory.FitLabel(row, widthUnits, false);
  factory.AdvanceLayoutCursor(cursor, row, false, true);
  return row;
}

TEST_F(RowStackTest, ATallerRowAndTheRowsAfterItMoveDownWhileFittedNamesKeepTheirLine) {
  engine::Node* list = engine::Node::create();
  m_layer->addChild(list);
  list->setPosition(200.0f, 600.0f);
  RowStack stack(list, 3.0f, 12.0f);
  engine::Vec2 cursor;
  std::vector<std::shared_ptr<UIButton>> rows;
  std::vector<float> shifts;
  // A text of two lines grows up from its row's base line; the long names are shrunk to their room.
  const std::string twoLines = "Ask around\nfor work";
  for (const std::string& name : {std::string("Cook"), twoLines, std::string("Sleep"), kLongName, kLongName}) {
    stack.Begin();
    const engine::Vec2 before = cursor;
    rows.push_back(AddRow(m_factory, list, cursor, name, 8));
    const engine::Vec2 built = cursor;
    shifts.push_back(stack.End(cursor));
    EXPECT_FLOAT_EQ(cursor.y, built.y - shifts.back()) << name;
    EXPECT_LE(rows.back()->a_back->getPositionY(), before.y) << name;
  }
  EXPECT_GT(shifts[0], 0.0f);  // the first row keeps under the list's top line
  EXPECT_GT(shifts[1], 0.0f);  // the row of two lines moved down
  EXPECT_FLOAT_EQ(shifts[2], 0.0f);  // the row after it needs no shift of its own: it was built lower
  EXPECT_FLOAT_EQ(shifts[3], 0.0f);
  EXPECT_FLOAT_EQ(shifts[4], 0.0f);
  for (std::size_t i : {3u, 4u}) {
    const engine::Label& name = *rows[i]->a_label;
    EXPECT_EQ(name.getString(), kLongName);
    EXPECT_EQ(name.getStringNumLines(), 1);
    EXPECT_LT(name.getScaleX(), name.getUnshrunkScale());  // shrunk to its room, not wrapped
  }
  // No row's name or back reaches into another row's.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      for (const engine::Node* a : {static_cast<engine::Node*>(rows[i]->a_label), static_cast<engine::Node*>(rows[i]->a_back)}) {
        for (const engine::Node* b : {static_cast<engine::Node*>(rows[j]->a_label), static_cast<engine::Node*>(rows[j]->a_back)}) {
          EXPECT_TRUE(Apart(framefit::BoxIn(a, nullptr), framefit::BoxIn(b, nullptr))) << i << " and " << j;
        }
      }
    }
  }
  // The first row reaches no higher than the list's top line.
  EXPECT_LE(framefit::BoxIn(rows[0]->a_back, list).getMaxY(), 12.0f + 0.01f);
  EXPECT_LE(framefit::BoxIn(rows[0]->a_label, list).getMaxY(), 12.0f + 0.01f);
}

// A name shrunk by its builder, a little, to small type or past reading: the
// stack leaves it as it is, on its one line, whatever the screen's size.
TEST_F(RowStackTest, TheStackNeverWrapsAFittedName) {
  struct Case {
    const char* what;
    std::string text;
    int widthUnits;  // 0: not fitted at all
  };
  const Case cases[] = {
      {"never fitted", kLongName, 0},
      {"fits as it is", "Sleep", 8},
      {"squeezed a little", "Cook a meal at home", 15},
      {"shrunk to small type, still readable", "Cook a meal at home", 13},
      {"squeezed past reading", kLongName, 8},
      {"a single long word", "Eelsmokeryapprenticeshipsupervisionwork", 3},
  };
  for (const float scale : {720.0f / 1080.0f, 1.0f}) {
    m_options.a_uiScale = scale;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << scale << " " << c.what);
      engine::Node* list = engine::Node::create();
      m_layer->addChild(list);
      RowStack stack(list, 3.0f, 1000.0f);
      engine::Vec2 cursor;
      stack.Begin();
      std::shared_ptr<UIButton> row = m_factory.CreateListItem(list, 0, true, "UIItemBlank", "", c.text, cursor);
      if (c.widthUnits > 0) m_factory.FitLabel(row, c.widthUnits, false);
      const float fitted = row->a_label->getScaleX();
      stack.End(cursor);
      EXPECT_EQ(row->a_label->getString(), c.text);
      EXPECT_EQ(row->a_label->getStringNumLines(), 1);
      EXPECT_FLOAT_EQ(row->a_label->getScaleX(), fitted);
    }
  }
}

}  // namespace

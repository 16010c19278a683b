// Rows of a list laid one under the other: a name its builder shrank past
// reading shows whole on more lines, and its row, with every row after it,
// moves down clear of the rows above.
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

TEST_F(RowStackTest, ANameShrunkPastReadingWrapsWholeAndItsRowAndTheRowsAfterItMoveDown) {
  engine::Node* list = engine::Node::create();
  m_layer->addChild(list);
  list->setPosition(200.0f, 600.0f);
  RowStack stack(list, 3.0f, 32.0f);
  engine::Vec2 cursor;
  std::vector<std::shared_ptr<UIButton>> rows;
  std::vector<float> shifts;
  // The short names fit their room whole ("Cook a meal" no longer does: squeezed a tenth it wraps too).
  for (const std::string& name : {std::string("Cook"), kLongName, std::string("Sleep"), kLongName}) {
    stack.Begin();
    const engine::Vec2 before = cursor;
    rows.push_back(AddRow(m_factory, list, cursor, name, 8));
    const engine::Vec2 built = cursor;
    shifts.push_back(stack.End(cursor));
    EXPECT_FLOAT_EQ(cursor.y, built.y - shifts.back()) << name;
    EXPECT_LE(rows.back()->a_back->getPositionY(), before.y) << name;
  }
  EXPECT_FLOAT_EQ(shifts[0], 0.0f);
  EXPECT_GT(shifts[1], 0.0f);  // the long name's row moved down
  EXPECT_FLOAT_EQ(shifts[2], 0.0f);  // the row after it needs no shift of its own: it was built lower
  for (std::size_t i : {1u, 3u}) {
    const engine::Label& name = *rows[i]->a_label;
    EXPECT_EQ(name.getString(), kLongName);
    EXPECT_GT(name.getStringNumLines(), 1);
    EXPECT_FLOAT_EQ(name.getScaleX(), name.getUnshrunkScale());  // at its own size, not squeezed
    EXPECT_EQ(name.getShownString(), kLongName);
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
  // The first row's name grows no higher than the list's top line.
  EXPECT_LE(framefit::BoxIn(rows[0]->a_label, list).getMaxY(), 32.0f + 0.01f);
}

// A name a builder shrank by hand to `widthUnits` x 15 pixels (the factory's
// own fitting wraps by itself): it keeps the scale it was made at as its own.
void ShrinkToWidth(engine::Label& label, int widthUnits) {
  const float made = label.getScaleX();
  const float width = label.getContentSize().width * made;
  const float room = static_cast<float>(widthUnits) * UIFactory::kFitUnitPixels * made / UIFactory::kLabelBaseScale;
  label.setScale(width > room ? made * room / width : made);
  label.setUnshrunkScale(made);
}

// A name squeezed a little keeps its line; one shrunk to small type (or past
// reading) reads at its own size on more lines, whatever the screen's size.
TEST_F(RowStackTest, OnlyALabelShrunkToSmallTypeOrPastReadingIsWrapped) {
  struct Case {
    const char* what;
    std::string text;
    int widthUnits;  // 0: not fitted at all
    bool wrapped;
  };
  const Case cases[] = {
      {"never fitted", kLongName, 0, false},
      {"fits as it is", "Sleep", 8, false},
      {"squeezed a little", "Cook a meal at home", 15, false},
      {"shrunk to small type, still readable", "Cook a meal at home", 13, true},
      {"squeezed past reading", kLongName, 8, true},
      {"a single long word", "Eelsmokeryapprenticeshipsupervisionwork", 3, false},  // too narrow for any line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Vec2 cursor;
    std::shared_ptr<UIButton> row = m_factory.CreateListItem(m_layer, 0, true, "UIItemBlank", "", c.text, cursor);
    if (c.widthUnits > 0) ShrinkToWidth(*row->a_label, c.widthUnits);
    const float scale = row->a_label->getScaleX();
    EXPECT_EQ(RowStack::WrapIfSmall(*row->a_label), c.wrapped);
    EXPECT_EQ(row->a_label->getString(), c.text);
    if (!c.wrapped) {
      EXPECT_FLOAT_EQ(row->a_label->getScaleX(), scale);
    }
  }
}

}  // namespace

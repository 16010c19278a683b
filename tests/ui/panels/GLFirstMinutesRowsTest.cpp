// The lists a new player meets in the first minutes, drawn in a real window
// (GL back end under Xvfb) at 1280 x 720 and 1920 x 1080 with each size's
// first-run interface scale: the general store's wares (a long name among
// them) and the search's openings (a long one first, under the filter box).
// Every row keeps to its own room: no text of one row lies on the text or a
// picture of another, nor on a picture of its own, and the first row stays
// under the controls over its list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/JobM.h"
#include "business/JobStack.h"
#include "people/PeopleM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "scene/TileEngine.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/support/ShippedIds.h"
#include "tests/world/GLGameFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIShopping.h"
#include "world/MapM.h"

namespace gl_first_minutes_rows_test {

constexpr int kRyeBread = 20102;           // "Rye and reed-seed bread", the general store's longest name
constexpr int kSurveyorsAssistant = 30015;  // "Surveyor's assistant", the longest opening of a new game
constexpr int kEelCatcher = 30007;
constexpr float kTolerance = 1.0f;  // pixels two boxes may share (anti-aliased edges)

struct Screen {
  int width;
  int height;
};

// What one row of a list draws: its nodes, in the order the list built them.
using Row = std::vector<const engine::Node*>;

// The list's rows: a row begins at each back of the given picture and holds
// every node built after it up to the next one.
std::vector<Row> RowsOf(const engine::Node* list, const std::string& rowBack) {
  std::vector<Row> rows;
  for (const engine::Node* child : list->getChildren()) {
    if (!layout::IsShown(child)) continue;
    if (dynamic_cast<const engine::Sprite*>(child) && child->getName() == rowBack) rows.emplace_back();
    if (!rows.empty()) rows.back().push_back(child);
  }
  return rows;
}

// A node's box on the screen: a text by its ink, a picture by its frame.
engine::Rect Drawn(const engine::Node* node) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    return node->getNodeToWorldTransform().applyToRect(label->getInkBox());
  }
  return layout::ScreenRect(node);
}

bool Meet(const engine::Rect& a, const engine::Rect& b) {
  return a.getMaxX() - b.getMinX() > kTolerance && b.getMaxX() - a.getMinX() > kTolerance &&
         a.getMaxY() - b.getMinY() > kTolerance && b.getMaxY() - a.getMinY() > kTolerance;
}

// Every text of a row that lies on a text or a picture of another row, or
// on a picture of its own (a detail icon reaching up into its name), named.
std::vector<std::string> TextsOnOthers(const std::vector<Row>& rows) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const engine::Node* text : rows[i]) {
      const auto* label = dynamic_cast<const engine::Label*>(text);
      if (!label || label->getString().empty()) continue;
      for (std::size_t j = 0; j < rows.size(); ++j) {
        for (const engine::Node* other : rows[j]) {
          const auto* otherLabel = dynamic_cast<const engine::Label*>(other);
          if (other == text || (otherLabel && (j == i || otherLabel->getString().empty()))) continue;
          if (Meet(Drawn(text), Drawn(other))) {
            found.push_back("\"" + label->getString() + "\" on " +
                            (otherLabel ? "\"" + otherLabel->getString() + "\"" : other->getName()) + " of row " +
                            std::to_string(j + 1));
          }
        }
      }
    }
  }
  return found;
}

class GLFirstMinutesRows : public GLGameFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  engine::Size WindowSize() const override {
    return engine::Size(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
  }
  void BeforeFonts() override { m_options.a_uiScale = static_cast<float>(GetParam().height) / 1080.0f; }
  int StartFrames() const override { return 5; }
  UI& Ui() { return *Bundle().a_ui; }
  int Member() { return Bundle().a_peopleM->m_selectedPerson; }
  // The city's openings, the given records at the general store, in this order.
  void SetOpenJobs(const std::vector<int>& records, int siteID) {
    std::map<int, JobStack>& open = Bundle().a_jobM->m_openJobs;
    open.clear();
    int id = 900000;
    for (int record : records) {
      JobStack job;
      job.a_jobID = ++id;
      job.a_jobInfoID = record;
      job.a_jobSiteID = siteID;
      job.a_jobHoursAllowed = 100;
      open[id] = job;
    }
  }
  int GeneralStore() {
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    return stores.empty() ? 0 : stores.front();
  }
};

TEST_P(GLFirstMinutesRows, TheGeneralStoresWaresKeepToTheirRows) {
  const int store = GeneralStore();
  ASSERT_GT(store, 0);
  UIShopping& shop = *Ui().m_shopping;
  shop.OpenShopping(Member(), store);
  ASSERT_TRUE(FramesUntil([&] { return shop.m_rows.count(kRyeBread) == 1u; }));
  m_runner->runFrames(1);
  const engine::Label& bread = *shop.m_rows.at(kRyeBread).rowButton->a_label;
  EXPECT_EQ(bread.getStringNumLines(), 1);
  EXPECT_EQ(bread.getShownString(), bread.getString());  // whole, not cut
  const std::vector<Row> rows = RowsOf(shop.m_itemLayout, "UIItemBlank");
  EXPECT_EQ(rows.size(), shop.m_rows.size());
  for (const std::string& fault : TextsOnOthers(rows)) ADD_FAILURE() << fault;
}

TEST_P(GLFirstMinutesRows, TheFirstSearchsOpeningsKeepToTheirRowsUnderTheFilterBox) {
  const int store = GeneralStore();
  ASSERT_GT(store, 0);
  SetOpenJobs({kSurveyorsAssistant, kEelCatcher, kSurveyorsAssistant}, store);
  UISearch& search = *Ui().m_search;
  search.OpenSearch(Member(), UISearch::kTabFoundJobs);
  ASSERT_TRUE(FramesUntil([&] { return search.m_shownIDs.size() == 3u; }));
  m_runner->runFrames(1);
  const std::vector<Row> rows = RowsOf(search.m_contentLayout, "UIItemActivate");
  ASSERT_EQ(rows.size(), 3u);
  for (const std::string& fault : TextsOnOthers(rows)) ADD_FAILURE() << fault;
  ASSERT_TRUE(search.m_filterBox);
  const float fieldBottom = layout::ScreenRect(UIFactory::GetTextFieldArea(search.m_filterBox)).getMinY();
  for (const engine::Node* node : rows.front()) {
    EXPECT_LE(Drawn(node).getMaxY(), fieldBottom + kTolerance) << node->getName() << " reaches the filter box";
  }
  for (const Row& row : rows) {
    for (const engine::Node* node : row) {
      const auto* label = dynamic_cast<const engine::Label*>(node);
      if (label && !label->getString().empty()) {
        EXPECT_EQ(label->getStringNumLines(), 1) << label->getString();
        EXPECT_EQ(label->getShownString(), label->getString());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GLFirstMinutesRows, ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace gl_first_minutes_rows_test

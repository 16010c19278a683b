// The wares service on a stock: taking wares by tag (strongest first) and by
// id with the lines of what falls short, the usage bill and the wear rates.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "core/TextConv.h"
#include "tests/business/CatalogueFixture.h"
#include "tests/core/DataStoreFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Builds one requirement: a tag id or ware id, the amount wanted, and the chance it applies, which
// is 1 unless given.
ObjInfo Need(int id, long long amount, float probability = 1.0f) {
  ObjInfo need(id);
  need.a_amount = amount;
  need.a_probability = probability;
  return need;
}

// Reduces taken items to their property ids, so the order and any repeats are compared exactly.
std::vector<int> KeysOf(const std::vector<AssetStack>& items) {
  std::vector<int> keys;
  for (const AssetStack& item : items) keys.push_back(item.a_propertyID);
  return keys;
}

// Keeps only the text of each reported problem, in report order.
Lines TextsOf(const std::list<ActionProblem>& problems) {
  Lines texts;
  for (const ActionProblem& problem : problems) texts.push_back(problem.a_problemString);
  return texts;
}

class WareStockTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    WriteCity("");
    // The shortfall line comes from this text, with OBJECTNAME replaced by the tag's or ware's
    // name.
    WriteTexts("<noObjectAvailable>Needs OBJECTNAME</noObjectAvailable>");
    // Tag 6901 carries a base cost and tag 6902 has none; the usage-cost test relies on both.
    WriteTags("testTags", Tag(4901, "Light") + Tag(4902, "Heat") + Tag(6901, "Oil", "", R"(baseCost="2.7")") +
                              Tag(6902, "Air"));
    // Ware 20901 gives Light 1 and decays over 500 hours. Ware 20902 gives Light 3 plus Heat 1 and
    // is used up over 40 hours. Ware 20903 names Light twice. Ware 20904 has no tags.
    WriteRecords("data/wares", "ware",
                 Record("ware", 20901, R"(<tags><power id="4901" amt="1"/></tags>)", R"(decayHours="500")") +
                     Record("ware", 20902, R"(<tags><power id="4901" amt="3"/><power id="4902" amt="1"/></tags>)",
                            R"(usageHours="40")") +
                     Record("ware", 20903, R"(<tags><power id="4901" amt="1"/><power id="4901" amt="1"/></tags>)") +
                     Record("ware", 20904, ""));
    BuildCatalogue();
    TakeLines();
  }
  // Builds the expected shortfall line with the same padding call, so the test never has to
  // restate the padded width.
  static std::string Short(const std::string& name, int missing) {
    return PadTextToWidth("Needs " + name, "x" + std::to_string(missing));
  }
};

TEST_F(WareStockTest, TakingByTagChoosesTheStrongestFirstAndListsShortfalls) {
  // Keys in stock order: a weak lamp, a worn-out lamp, a strong lantern, another weak lamp.
  const std::map<int, AssetStack> stock = {
      {1, StockItem(1, 20901)}, {2, StockItem(2, 20901, 1, 0.0f)}, {3, StockItem(3, 20902)}, {4, StockItem(4, 20901)}};
  const struct {
    std::vector<ObjInfo> needs;
    std::vector<int> taken;
    Lines lines;
  } cases[] = {
      {{Need(4901, 1)}, {3}, {}},                            // the stronger one, though it comes later
      {{Need(4901, 2)}, {3, 1}, {}},                         // then the weaker ones in stock order
      {{Need(4901, 4)}, {3, 1, 4}, {Short("Light", 1)}},     // the worn-out lamp never counts
      {{Need(4902, 2)}, {3}, {Short("Heat", 1)}},
      {{Need(4901, 1), Need(4902, 1)}, {3, 3}, {}},          // one item may serve two needs
      {{Need(4909, 1)}, {}, {Short("", 1)}},                 // no such tag: no name
  };
  // The amount counts items, not power. Needing 4 Light finds three usable items, 3, 1 and 4,
  // leaving 4 - 3 = 1 short. Only the lantern gives Heat, so needing 2 Heat leaves 1 short.
  for (const auto& c : cases) {
    std::list<ActionProblem> problems;
    const std::vector<AssetStack> taken = m_stacks.TakeWaresByTag(c.needs, stock, problems, false);
    EXPECT_EQ(KeysOf(taken), c.taken);
    EXPECT_EQ(TextsOf(problems), c.lines);
  }
  // An unknown tag also writes an error line to the log, apart from the unnamed shortfall line.
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: No TagInfo found: 4909"));
  // A ware naming the tag twice is a candidate twice.
  std::list<ActionProblem> problems;
  EXPECT_EQ(KeysOf(m_stacks.TakeWaresByTag({Need(4901, 2)}, {{7, StockItem(7, 20903)}}, problems, false)),
            (std::vector<int>{7, 7}));
  EXPECT_TRUE(problems.empty());
}

// Needing -1 still hands back the first candidate. It adds no problem line and only writes a
// warning to the log.
TEST_F(WareStockTest, ANeedBelowOneStillTakesTheFirstCandidateAndWarns) {
  std::list<ActionProblem> problems;
  const std::map<int, AssetStack> stock = {{1, StockItem(1, 20901)}};
  EXPECT_EQ(KeysOf(m_stacks.TakeWaresByTag({Need(4901, -1)}, stock, problems, false)), std::vector<int>{1});
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: RemainingReq negative, trying to take less than available"));
  // Needing 0 by id takes nothing and reports nothing.
  EXPECT_TRUE(m_stacks.TakeWaresByID({Need(20901, 0)}, stock, problems, false).empty());
  EXPECT_TRUE(problems.empty());
}

TEST_F(WareStockTest, TakingByIdGoesInStockOrderAndSkipsWornItems) {
  const std::map<int, AssetStack> stock = {
      {1, StockItem(1, 20904, 1, 0.0f)}, {2, StockItem(2, 20904)}, {3, StockItem(3, 20901)}, {4, StockItem(4, 20904)}};
  const struct {
    std::vector<ObjInfo> needs;
    std::vector<int> taken;
    Lines lines;
  } cases[] = {
      {{Need(20904, 1)}, {2}, {}},
      {{Need(20904, 3)}, {2, 4}, {Short("ware 20904", 1)}},
      {{Need(20901, 1), Need(20904, 2)}, {3, 2, 4}, {}},
      {{Need(20902, 2)}, {}, {Short("ware 20902", 2)}},
  };
  // Needs are served in the order given, so asking for ware 20901 first puts key 3 ahead of 2 and
  // 4. The worn-out key 1 is skipped, so needing 3 of ware 20904 yields 2 and 4 with 1 short.
  for (const auto& c : cases) {
    std::list<ActionProblem> problems;
    EXPECT_EQ(KeysOf(m_stacks.TakeWaresByID(c.needs, stock, problems, false)), c.taken);
    EXPECT_EQ(TextsOf(problems), c.lines);
  }
}

TEST_F(WareStockTest, AChanceOfNothingNeverAppliesWhenChanceIsUsed) {
  const std::map<int, AssetStack> stock = {{1, StockItem(1, 20901)}};
  // With chance in use, a probability of 0 must skip the need every time. Fifty tries give a
  // draw-based slip many chances to show.
  for (int n = 0; n < 50; ++n) {
    std::list<ActionProblem> problems;
    EXPECT_TRUE(m_stacks.TakeWaresByTag({Need(4901, 5, 0.0f)}, stock, problems, true).empty());
    EXPECT_TRUE(m_stacks.TakeWaresByID({Need(20902, 5, 0.0f)}, stock, problems, true).empty());
    EXPECT_TRUE(problems.empty());
  }
  std::list<ActionProblem> problems;
  // With chance not in use, the same need takes the one lamp and reports 5 - 1 = 4 short.
  EXPECT_EQ(m_stacks.TakeWaresByTag({Need(4901, 5, 0.0f)}, stock, problems, false).size(), 1u);
  EXPECT_EQ(TextsOf(problems), Lines{Short("Light", 4)});
}

TEST_F(WareStockTest, UsageCostsAndWearRates) {
  // "baseCost" 2.7 is cut to 2 cents: 10 units cost 20; a tag without a cost costs nothing.
  EXPECT_EQ(m_stacks.GetUsageCost({{6901, 10.0f}}), 20);
  // Tag 6902 has no cost, so its 99 units add nothing to the 20.
  EXPECT_EQ(m_stacks.GetUsageCost({{6901, 10.0f}, {6902, 99.0f}}), 20);
  EXPECT_EQ(m_stacks.GetUsageCost({}), 0);
  // The rates are the inverse of the hours: 1 / 500 = 0.002 and 1 / 40 = 0.025. A ware without the
  // value, or an unknown ware, gives 0.
  EXPECT_FLOAT_EQ(m_stacks.GetDecayRate(20901), 0.002f);
  EXPECT_EQ(m_stacks.GetUsageRate(20901), 0.0f);
  EXPECT_FLOAT_EQ(m_stacks.GetUsageRate(20902), 0.025f);
  EXPECT_EQ(m_stacks.GetDecayRate(20999), 0.0f);
}

}  // namespace

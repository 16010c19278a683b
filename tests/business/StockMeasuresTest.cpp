// Stock measures: the floorspace a stock takes and how much room its
// furniture makes a household want.
#include <gtest/gtest.h>

#include "tests/business/CatalogueFixture.h"

namespace {

class StockMeasuresTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    WriteCity("");
    WriteRecords("data/wares", "ware",
                 Record("ware", 20901, "", R"(floorspace="2" floorspaceDesireOffset="0.9")") +
                     Record("ware", 20902, "", R"(floorspace="0.5")") + Record("ware", 20903, ""));
    BuildCatalogue();
  }
};

TEST_F(StockMeasuresTest, FloorspaceAndTheWishForMoreRoom) {
  Stockpile empty;
  EXPECT_EQ(m_catalogue.GetFloorspaceUse(empty), 0.0f);
  EXPECT_EQ(m_catalogue.GetFloorspaceDesireOffset(empty), 1.0f);
  Stockpile stock;
  stock.m_assets = {{1, StockItem(1, 20901)}, {2, StockItem(2, 20901)}, {3, StockItem(3, 20903)}};
  stock.m_inventory = {{4, StockItem(4, 20902, 10)}};
  // Two chairs of 2 and ten boxes of 0.5; the ware without floorspace takes none.
  EXPECT_FLOAT_EQ(m_catalogue.GetFloorspaceUse(stock), 9.0f);
  EXPECT_FLOAT_EQ(m_catalogue.GetFloorspaceDesireOffset(stock), 0.81f);
  const std::vector<ObjInfo> listed = m_catalogue.GetStockStatValues(stock.m_assets, "floorspace", false);
  ASSERT_EQ(listed.size(), 2u);
  const std::vector<ObjInfo> merged = m_catalogue.GetStockStatValues(stock.m_assets, "floorspace", true);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].a_amount, 1);
  EXPECT_FLOAT_EQ(merged[0].a_probability, 4.0f);
}

}  // namespace

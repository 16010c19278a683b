// Prices: a base amount at today's level by industries, policies and wealth,
// and what is built on it (sale values, course fees, outsourcing, skilled
// pay, industry growth, interest).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "business/AssetStack.h"
#include "core/XMLInfo.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/finance/EconomyFixture.h"

namespace {

using namespace economy_test;
// Other firms' tests name an eel of their own.
using economy_test::kEel;

// One row of the price table: the record passed to Record(), the amount in cents before inflation
// (negative for a cost, positive for an income), the level given to 1531 and to kReed, the level
// given to kFishing, and the inflated amount expected.
struct PriceCase {
  const char* what;
  int record;
  long long baseCents;
  float baseLevel;
  float fishingLevel;
  long long expected;
};

// Worked rows: above the base, 1.25 + (1.5 / 1.25 - 1) = 1.45 and -10000 x 1.45 = -14500; below
// it, 1.0 + (0.8 / 1.0 - 1) = 0.8 gives -8000; the course takes 1.25 x 0.8 = 1.0 and stays at
// -10000; the eel at level 1.0 takes the 1.1 policy, -2000 x 1.1 = -2200.
TEST_F(EconomyTest, PricesFollowTheLevelsOfTheRecordsIndustriesAndItsPolicies) {
  const PriceCase cases[] = {
      {"no industries: the base level", kPlainFee, -10000, 1.25f, 1.25f, -12500},
      {"an income keeps its sign", kPlainFee, 10000, 1.25f, 1.25f, 12500},
      {"one industry above the base: 1.25 + (1.5 / 1.25 - 1)", kFishSupper, -10000, 1.25f, 1.5f, -14500},
      {"an industry at the base level adds nothing", kFishSupper, -10000, 1.25f, 1.25f, -12500},
      {"an industry below the base pulls the price down", kFishSupper, -10000, 1.0f, 0.8f, -8000},
      {"weights scale each industry's share (reed at the base)", kMixed, -10000, 1.0f, 1.5f, -15000},
      {"a course follows the school-fee policy 0.8", kCourse, -10000, 1.25f, 1.25f, -10000},
      {"a ware follows the shop-price policy 1.1", kEel, -2000, 1.0f, 1.0f, -2200},
      {"a missing policy leaves the price unchanged", kHealer, -10000, 1.25f, 1.25f, -12500},
      {"an industry without a level counts at the base level", kLostIndustry, -10000, 1.25f, 1.25f, -12500},
      {"weights that are not numbers are left out", kBadWeights, -10000, 1.25f, 3.0f, -12500},
  };
  // Every level is set again for each row, so no row inherits the levels of the one before; kReed
  // always sits at the base level, so in the weighted row only kFishing moves the price.
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetLevel(1531, c.baseLevel);
    SetLevel(kFishing, c.fishingLevel);
    SetLevel(kReed, c.baseLevel);
    EXPECT_EQ(m_economy.GetInflatedPrice(Record(c.record), c.baseCents), c.expected);
  }
  // Reading prices never adds an industry or a policy effect.
  EXPECT_EQ(m_economy.m_industryPriceLevels.count(kNotAnIndustry), 0u);
  EXPECT_EQ(m_data.m_policyEffects.count(5026), 0u);
}

// At level 2.0 both records price at the bare level, -100 x 2.0 = -200, whether the policy is
// missing (kHealer) or the industry has no level (kLostIndustry).
TEST_F(EconomyTest, AMissingPolicyOrIndustryIsReportedOnceAndLeavesPricesAlone) {
  SetLevel(1531, 2.0f);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(m_economy.GetInflatedPrice(Record(kHealer), -100), -200);
    EXPECT_EQ(m_economy.GetInflatedPrice(Record(kLostIndustry), -100), -200);
  }
  const std::vector<std::string> lines = TakeLines();
  // Six calls leave one line of each kind, so a repeated miss is not logged again.
  EXPECT_EQ(LinesStartingWith(lines, "WARNING: Prices that follow the policy effect are left unchanged").size(), 1u);
  EXPECT_EQ(LinesStartingWith(lines, "WARNING: Priced at the general level").size(), 1u);
  EXPECT_TRUE(HasLine(lines, "WARNING: Priced at the general level, the industry has no price level; industry: 1539"));

  // Before the fix a ware whose shop-price policy was missing cost nothing.
  m_data.m_policyEffects.erase(5016);
  // Cleared so the erased shop-price policy is seen; without it the eel costs the bare level,
  // -2000 x 2.0 = -4000, and reading that price must not put 5016 back.
  m_economy.ClearPriceCache();
  EXPECT_EQ(m_economy.GetInflatedPrice(Record(kEel), -2000), -4000);
  EXPECT_EQ(m_data.m_policyEffects.count(5016), 0u);
}

// A single price of kBadWeights must log exactly two lines with this text, each naming record
// 4006.
TEST_F(EconomyTest, WeightsThatAreNotNumbersAreReportedWithTheirRecord) {
  m_economy.GetInflatedPrice(Record(kBadWeights), -100);
  EXPECT_EQ(LinesStartingWith(TakeLines(), "ERROR: (\"tags\", \"industry\") weight is not a number, the entry is "
                                           "left out; record: 4006")
                .size(),
            2u);
}

// The expected values fit half of 2000 cents scaled by condition or quantity: 1000 at full
// condition, 500 at half, and three in stock 3 x 1000 = 3000.
TEST_F(EconomyTest, SaleValuesAreHalfTheShopPriceByConditionOrQuantity) {
  m_data.m_policyEffects[5016] = 1.0f;
  AssetStack asset;
  asset.a_objInfo = ObjInfo(kEel);
  asset.a_condition = 0.5f;
  EXPECT_EQ(m_economy.GetAssetSaleValue(asset), 500);
  asset.a_condition = 1.0f;
  EXPECT_EQ(m_economy.GetAssetSaleValue(asset), 1000);
  EXPECT_EQ(m_economy.GetInventorySaleValue(kEel, 3), 3000);
  // Raising level 1531 to 1.5 raises the stack's value by the same factor: 3000 x 1.5 = 4500.
  SetLevel(1531, 1.5f);
  EXPECT_EQ(m_economy.GetInventorySaleValue(kEel, 3), 4500);
}

TEST_F(EconomyTest, CourseFeesAndOutsourcingAreInflated) {
  SetLevel(1531, 1.25f);
  EXPECT_EQ(m_economy.GetStudyCost(Record(kCourse)), 15000);  // 15000 x 1.25 x 0.8
  // The base pay is by the hour, and so is the outsourcing: three times it.
  EXPECT_EQ(m_jobs.GetJobBasePay(kFishSeller), 1875);
  // Outsourcing the same job: 3 x 1875 = 5625 cents.
  EXPECT_EQ(m_economy.GetOutsourceCost(kFishSeller), 5625);
}

TEST_F(EconomyTest, SkilledMoneyIsVariedOnThePeopleStream) {
  // 4101 carries a moneyVariance of 0.1 and 4102 none; both start from -1000 with a moneySkill of
  // 0.5.
  WriteTags("skilled", Tag(4101, "Busking", "<action money=\"-1000\" moneySkill=\"0.5\" moneyVariance=\"0.1\"/>") +
                           Tag(4102, "Fixed", "<action money=\"-1000\" moneySkill=\"0.5\"/>"));
  Build();
  MakeWorld();
  // A fixed seed makes the 200 draws below the same on every run.
  UseRandomStreams(77);
  // Nobody to be skilled: the money as it is (the missing person is logged).
  EXPECT_EQ(m_economy.GetSkilledMoneyAmount(Record(4102), 99, "action", "money"), -1000);
  EXPECT_TRUE(HasLineStartingWith(TakeLines(), "ERROR"));
  // The call counts of the two streams show which one the variance draws from: the people stream
  // must advance and the economy stream must stay at 0.
  const int before = m_rand.GetStream(kRandPeople).calls;
  // low starts at 0 and high far below any amount in range, so the first draw sets both.
  long long low = 0;
  long long high = -100000;
  for (int n = 0; n < 200; ++n) {
    const long long amount = m_economy.GetSkilledMoneyAmount(Record(4101), 99, "action", "money");
    low = std::min(low, amount);
    high = std::max(high, amount);
  }
  EXPECT_GT(m_rand.GetStream(kRandPeople).calls, before);
  EXPECT_EQ(m_rand.GetStream(kRandEconomy).calls, 0);
  // Draws fall on both sides of -1000, so the variance moves the amount both ways.
  EXPECT_LT(low, -1000);
  EXPECT_GT(high, -1000);
  EXPECT_GT(low, -1600);  // six deviations of 100
  EXPECT_LT(high, -400);
}

// The expected modifier for one record, with the multiplier argument of 3.0 already applied.
struct ModifierCase {
  const char* what;
  int record;
  float expected;
};

TEST_F(EconomyTest, TheIndustryModifierWeighsTheRecordsIndustriesAndGivesTheRestToTheBase) {
  // Growth per industry: 1531 at 0.02, kFishing at 0.1 and kReed at -0.04; each row mixes these by
  // the weights of its record's industries.
  m_economy.m_industryGrowth = {{1531, 0.02f}, {kFishing, 0.1f}, {kReed, -0.04f}};
  const ModifierCase cases[] = {
      {"no industries: the base growth", kPlainFee, 0.02f * 3.0f},
      {"weights of 1.5: the weighted sum alone", kMixed, (0.1f - 0.02f) * 3.0f},
      {"weights of 0.6: the rest from the base", kPartly, (0.6f * 0.1f + 0.4f * 0.02f) * 3.0f},
      {"an industry without growth counts 0", kLostIndustry, 0.0f},
  };
  for (const ModifierCase& c : cases) {
    SCOPED_TRACE(c.what);
    // kPartly's row: weights of 0.6 leave 0.4 to 1531, so 0.6 x 0.1 + 0.4 x 0.02 = 0.068, then x
    // 3.0 = 0.204.
    EXPECT_FLOAT_EQ(m_economy.GetIndustryModifier(c.record, 3.0f), c.expected);
  }
}

// The multiplier is exactly 1.0 up to and at the reference, and only about 1.0 just past it, so
// there is no jump; ten times the reference gives about 3.69.
TEST(WealthPriceMultiplier, OneUpToTheReferenceThenGrowingByTheSquareRoot) {
  EXPECT_EQ(GetWealthPriceMultiplier(0, 1000), 1.0f);
  EXPECT_EQ(GetWealthPriceMultiplier(1000, 1000), 1.0f);
  EXPECT_NEAR(GetWealthPriceMultiplier(1001, 1000), 1.0f, 0.001f);
  EXPECT_NEAR(GetWealthPriceMultiplier(10000, 1000), 3.69f, 0.01f);
  // Without a reference nobody pays a surcharge (rather than an endless one).
  EXPECT_EQ(GetWealthPriceMultiplier(5000, 0), 1.0f);
  EXPECT_EQ(GetWealthPriceMultiplier(5000, -10), 1.0f);
}

// For this loan the numbers fit the reserve rate plus 0.01 spread over the periods: (0.05 + 0.01)
// / 12 = 0.005, over 1 period 0.06, and with 0.11, (0.11 + 0.01) / 12 = 0.01.
TEST_F(EconomyTest, InterestFollowsTheBankUnlessTheRateIsFixed) {
  const XMLInfo loan = Record(kBankRateLoan);
  m_economy.m_reserveInterestRate = 0.05f;
  EXPECT_FLOAT_EQ(m_economy.GetInterestRate(12.0f, loan), 0.005f);
  EXPECT_FLOAT_EQ(m_economy.GetInterestRate(1.0f, loan), 0.06f);
  // A nonzero fixed rate of 0.06 gives 0.06 / 12 = 0.005 whatever the reserve rate; a fixed rate
  // of 0.0 falls back to the bank's rate.
  EXPECT_FLOAT_EQ(m_economy.GetInstrumentInterestRate(12.0f, 0.06f, loan), 0.005f);
  m_economy.m_reserveInterestRate = 0.11f;
  EXPECT_FLOAT_EQ(m_economy.GetInstrumentInterestRate(12.0f, 0.06f, loan), 0.005f);
  EXPECT_FLOAT_EQ(m_economy.GetInstrumentInterestRate(12.0f, 0.0f, loan), 0.01f);
  // Zero periods yields exactly 0.
  EXPECT_EQ(m_economy.GetInterestRate(0.0f, loan), 0.0f);
}

}  // namespace

// Fenholt's property and money content, as the game loads it: every kind of
// property can be priced, leased and offered, every loan window has its
// activity and interest, the first home can be found, and every text the
// property and debt code asks for is there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "tests/core/DataStoreFixture.h"

namespace {

class PropertyContentTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    boost::filesystem::remove("data/options.xml");
    OptionsData options;
    options.a_languageFolder = "en";
    m_store.BuildWithMods(options, 0, nullptr);
  }
  const std::map<int, XMLInfo>& Restates() const { return m_store.GetKindIndex(kKindRestate); }
  // The kinds of property some site holds.
  std::set<int> KindsAtSites() const {
    std::set<int> kinds;
    for (const auto& [id, record] : m_store.GetKindIndex(kKindSite)) {
      for (const ObjInfo& entry : m_store.GetObjInfoListWithGroups(record, 0, "spawn", "restate", "restateGroup")) {
        EXPECT_GT(entry.a_probability, 0.0f) << id;
        EXPECT_LE(entry.a_probability, 1.0f) << id;
        kinds.insert(entry.a_objInfoID);
      }
    }
    return kinds;
  }

  XMLSheets m_store;
};

TEST_F(PropertyContentTest, EveryKindOfPropertyCanBePricedLeasedAndOffered) {
  ASSERT_GE(Restates().size(), 5u);
  const std::set<int> atSites = KindsAtSites();
  for (const auto& [id, record] : Restates()) {
    SCOPED_TRACE(id);
    EXPECT_GT(record.GetFloat("property", "buyK"), 0.0f);
    EXPECT_GT(record.GetFloat("property", "rentK"), 0.0f);
    // A year's rent is a small share of the price.
    EXPECT_LT(record.GetFloat("property", "rentK") * 12.0f, record.GetFloat("property", "buyK") * 0.2f);
    EXPECT_GT(record.GetFloat("property", "floorspace"), 0.0f);
    const float leaseMin = record.GetFloat("property", "leaseMin");
    EXPECT_GE(leaseMin, 1.0f);
    EXPECT_GE(record.GetFloat("property", "leaseMax"), 2.0f * leaseMin);
    for (const char* key : {"actionBuy", "actionRent"}) {
      const ObjInfo action = record.GetObjInfo("special", key);
      EXPECT_EQ(m_store.GetAvailableData(action).a_kind, "activity") << key;
    }
    EXPECT_EQ(atSites.count(id), 1u) << "no site holds it";
    EXPECT_FALSE(m_store.GetObjInfoListWithGroups(record, 0, "tags", "consumptionPassive").empty());
  }
  for (int kind : atSites) EXPECT_EQ(Restates().count(kind), 1u) << kind;
  // The kinds a new household may start in are let, and stand somewhere.
  for (const ObjInfo& home : m_store.GetGameplayConstantList("startConditions", "restate")) {
    EXPECT_GT(m_store.GetRestateInfo(true, home).GetObjInfo("special", "actionRent").a_objInfoID, 0);
    EXPECT_EQ(atSites.count(home.a_objInfoID), 1u);
  }
  // Buying may draw on a mortgage.
  const ObjInfo buy = Restates().begin()->second.GetObjInfo("special", "actionBuy");
  EXPECT_EQ(m_store.GetAvailableData(buy).GetText("action", "extra"), "mortgage");
}

TEST_F(PropertyContentTest, EveryLoanWindowHasAnActivityWithItsInterest) {
  std::map<int, int> byInstrument;  // instrument -> activity
  for (const auto& [id, record] : m_store.GetKindIndex(kKindActivity)) {
    const auto instrument = static_cast<int>(record.GetStat("instrument"));
    if (instrument == 0) continue;
    SCOPED_TRACE(id);
    EXPECT_TRUE(byInstrument.emplace(instrument, id).second) << "instrument " << instrument << " twice";
    const std::string ending = record.GetText("action", "ending");
    EXPECT_EQ(ending, instrument == 3 || instrument == 5 ? "Invest" : "Borrow");
    EXPECT_NE(record.GetText("action", "noAuto"), "");
    // At the bank's rates of 2 % to 10 % the yearly rate stays sensible.
    for (float bank : {0.02f, 0.10f}) {
      const float rate = bank * record.GetStat("interestXer") + record.GetStat("interestMod");
      EXPECT_GT(rate, 0.0f);
      EXPECT_LT(rate, 0.2f);
    }
  }
  EXPECT_EQ(byInstrument.size(), 5u);
  for (int instrument = 1; instrument <= 5; ++instrument) EXPECT_EQ(byInstrument.count(instrument), 1u) << instrument;
  // The starter loan has interest, so it is repaid month by month.
  for (const ObjInfo& loan : m_store.GetGameplayConstantList("startConditions", "loan")) {
    EXPECT_GT(m_store.GetAvailableData(loan).GetStat("interestMod"), 0.0f);
  }
}

TEST_F(PropertyContentTest, EveryTextThePropertyAndDebtCodeAsksForIsThere) {
  const std::vector<std::string> keys = {
      "movedIn", "propertyUnoccupied", "propertySaleOffer", "tenantApplication", "tenantLeaveLeaseExpired",
      "tenantLeaseExpired", "tenantRemoved", "rentalLandlordTaken", "rentalLandlordTakenTooltip",
      "rentalLeaseExpiring", "rentalLeaseRenewed", "leaseNotRenewed", "soldProperty", "rentedProperty",
      "propertyNotOwned", "removePlayerFromProperty", "removeBusinessFromProperty", "playerLivingHere",
      "playerBusinessHere", "propertyConstructed", "searchNoPropertyFound", "noObjectAvailable", "clickOpen",
      "clickView", "cannotAfford", "mortgageAdded", "debtImportantDue", "cannotAffordPenalty",
      "cannotAffordBankruptcy", "newLoanReturnDeposit", "noPropertyDepositRepaid"};
  for (const std::string& key : keys) EXPECT_FALSE(m_store.Translate(key).empty()) << key;
  EXPECT_EQ(m_store.Translate("propertySaleOffer", "HOUSEADDRESS", "12 Eel Row", "SALEPRICE", "$400.00"),
            "A buyer offers $400.00 for 12 Eel Row.");
}

}  // namespace

// What a search can find, the property kinds and trades of a record, what a
// kind of site or home offers, the icon items of the lists, and the usage
// icons of utilities and home services with their live tooltips.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "core/TextConv.h"
#include "finance/EconomyM.h"
#include "people/HomeService.h"
#include "people/PeopleM.h"
#include "platform/engine/Sprite.h"
#include "tests/ui/info/InfoBoxFixture.h"
#include "ui/framework/UIButton.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "finance/EconomyTypes.h"
#include "world/MapM.h"

namespace {

using namespace infobox;
using Names = std::vector<std::string>;

constexpr int kOilLampService = 4901;  // a shipped home service

// Fixture over InfoBoxTest. MaxFind pulls the value after the "maxFind" label in the trade tip,
// returning "?" when the label is missing.
class SitesUsageTest : public InfoBoxTest {
 protected:
  std::string MaxFind(const InfoIcons& icons) {
    const std::string tip = TipOf(icons, "UIIndustryType");
    const std::string label = T("maxFind");
    const std::size_t at = tip.find(label);
    if (at == std::string::npos) return "?";
    std::string value = tip.substr(at + label.size());
    // Removes the padding spaces between label and value.
    value.erase(0, value.find_first_not_of(' '));
    // Stops at the line's end, or takes the rest when no break follows.
    return value.substr(0, value.find('\n'));
  }
  std::string Money(long long cents) { return Bundle().a_gameData->FormatMoney(cents, true, false); }
};

TEST_F(SitesUsageTest, ASearchFindsAtMostTenAndNeverShowsLessThanNothing) {
  EconomyM& economy = *Bundle().a_economyM;
  const struct {
    float growth;
    const char* shown;
  } cases[] = {{0.02f, "4"}, {0.0f, "3"}, {0.35f, "10"}, {0.5f, "10"}, {-0.15f, "0"}, {-0.2f, "0"}, {-1.0f, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.growth);
    economy.m_industryGrowth[kBaseIndustry] = c.growth;
    EXPECT_EQ(MaxFind(Builder().GetOutcomeIndustriesIcons(Record(kNeedsWares))), c.shown);
  }
  // A record whose trades weigh 0.6 leaves 0.4 to the general prices.
  economy.m_industryGrowth[kBaseIndustry] = 0.25f;
  // The trade's own growth is zero, so only the general 0.25 counts, weighted 0.4: 0.1.
  economy.m_industryGrowth[kTestIndustry] = 0.0f;
  EXPECT_EQ(MaxFind(Builder().GetOutcomeIndustriesIcons(Record(kIndustriesOnly))), "5");  // 20 x 0.1 + 3
}

TEST_F(SitesUsageTest, ACityWithMoreSitesOfAKindThanItAllowsShowsNoneLeft) {
  MapSites& sites = Bundle().a_mapM->m_mapSites;
  sites.CreateSite(0, kBareSite);  // a kind the city does not spawn
  // One site more than the city spawns leaves a negative count, which the box shows as 0.
  ASSERT_LT(sites.GetNumSitesToSpawn(kBareSite), 0);
  EXPECT_EQ(MaxFind(Builder().GetSiteOutcomeIndustriesIcons(Record(kBareSite))), "0");
}

TEST_F(SitesUsageTest, PropertyKindsAndTradesOfARecord) {
  // A record with no kinds or trades gives no icon.
  EXPECT_EQ(IconNames(Builder().GetPropertyTypeIcons(Record(kSocialTea))), Names{});
  const InfoIcons icons = Builder().GetPropertyTypeIcons(Record(kIndustriesOnly));
  ASSERT_EQ(IconNames(icons), (Names{"UIIndustryType"}));
  // The trade is listed with its weight, 0.60.
  EXPECT_EQ(icons.front().a_tip, T("propertyRelatedIndustry") + "\n\n[" + T("industryRelatedTitle") + "]\n" +
                                     PadTextToWidth(" Test trade", "0.60") + "\n");
  // With no icon to add, the cursor stays where it was.
  engine::Vec2 cursor(7.0f, 0.0f);
  Builder().AddPropertyTypeInfo(Record(kSocialTea), m_parent, engine::Vec2(), cursor);
  EXPECT_EQ(cursor, engine::Vec2(7.0f, 0.0f));
}

TEST_F(SitesUsageTest, WhatASiteKindOffers) {
  const InfoIcons shop = Builder().GetSiteIcons(Record(kItemsOnlySite));
  // A site that only sells wares gets a single shopping icon listing them.
  ASSERT_EQ(IconNames(shop), (Names{"UIActionShopping"}));
  EXPECT_EQ(shop.front().a_tip, T("siteShoppingTip") + "\n\n[" + T("itemsTitle") + "]\n" +
                                    PadTextToWidth(" " + Record(kKnownWare).GetName(), "") + "\n");

  const InfoIcons bank = Builder().GetSiteIcons(Record(kBankSite));
  // The bank site lists a job with count 2, then a finance icon whose tip is only its text.
  ASSERT_EQ(IconNames(bank), (Names{"UIIconJob", "UISymbolCentralBank"}));
  EXPECT_NE(bank.front().a_tip.find(PadTextToWidth(" " + Record(kKnownJob).GetName(), "2")), std::string::npos);
  EXPECT_EQ(bank.back().a_tip, T("siteFinanceTip") + "\n\n");
  EXPECT_EQ(IconNames(Builder().GetSiteIcons(Record(kBareSite))), Names{});
}

TEST_F(SitesUsageTest, ASiteThatHoldsPropertiesListsTheirKinds) {
  constexpr int kWeaversHall = 21003;  // a shipped site whose "spawn" holds workshops
  constexpr int kWorkshop = 57201;
  // The hall's icons must include the property-search icon naming the workshop kind.
  const InfoIcons hall = Builder().GetSiteIcons(Record(kWeaversHall));
  const Names names = IconNames(hall);
  ASSERT_NE(std::find(names.begin(), names.end(), "UIIconRealEstateSearch"), names.end());
  EXPECT_NE(TipOf(hall, "UIIconRealEstateSearch").find(Record(kWorkshop).GetName()), std::string::npos);
}

TEST_F(SitesUsageTest, HomesShowTheirActivitiesAndTheirRoom) {
  const InfoIcons roomy = Builder().GetHomeActivitiesIcons(Record(kRoomyHome));
  // A home with room gets an activities icon and a floorspace icon with its minimum and maximum.
  ASSERT_EQ(IconNames(roomy), (Names{"UIIconRealEstateHome", "UIIconFloorspace"}));
  EXPECT_EQ(roomy.back().a_tip, T("floorspaceTip") + "\n\n" + PadTextToWidth(T("floorspaceMin"), "66.00") + "\n" +
                                    PadTextToWidth(T("floorspaceMax"), "125.00") + "\n");
  // A home without room, and a record that is no home, both give nothing.
  EXPECT_EQ(IconNames(Builder().GetHomeActivitiesIcons(Record(kNoRoomHome))), Names{});
  EXPECT_EQ(IconNames(Builder().GetHomeActivitiesIcons(Record(kIndustriesOnly))), Names{});
}

TEST_F(SitesUsageTest, IconItemsStandInAColumnLeftOfTheCursor) {
  const float s = m_options.a_uiScale;
  engine::Vec2 cursor(100.0f, 0.0f);
  std::vector<std::shared_ptr<UIButton>> items;
  // All three items are built at the same cursor; CreateIconItem moves it down each time.
  for (int k = 0; k < 3; ++k) items.push_back(Builder().CreateIconItem(Record(kBankSite), m_parent, cursor, ""));
  const engine::Node* first = items[0]->a_back;
  // The step is the item back's scaled height plus 5 %.
  const float step = first->getContentSize().height * first->getScaleY() * 1.05f;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Each item stands 32.5 scaled units left of the cursor's x, one step lower than the previous.
    EXPECT_NEAR(items[k]->a_back->getPositionX(), 100.0f - 32.5f * s, 0.01f);
    EXPECT_NEAR(items[k]->a_back->getPositionY(), -step * static_cast<float>(k), 0.01f);
  }
  EXPECT_EQ(items[0]->a_label->getString(), "Test bank");
  // A record the store does not hold still gets its item, blank.
  EXPECT_NE(Builder().CreateIconItem(XMLInfo(), m_parent, cursor, ""), nullptr);
}

TEST_F(SitesUsageTest, UsageIconsStandOneAnUtilityInIdOrder) {
  // Empty usage maps give empty rows.
  EXPECT_TRUE(Builder().CreateMeasurementRow(m_parent, engine::Vec2(), 0, 0, {}).empty());
  EXPECT_TRUE(Builder().CreateUtilityUsageRow(m_parent, engine::Vec2(), {}).empty());
  const auto icons =
      Builder().CreateMeasurementRow(m_parent, engine::Vec2(10.0f, 0.0f), 0, 0, {{6102, 1.0f}, {6101, 2.0f}});
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_LT(icons.at(6101)->a_back->getPositionX(), icons.at(6102)->a_back->getPositionX());
  EXPECT_EQ(icons.at(6101)->a_back->getPositionX(), 10.0f);
}

TEST_F(SitesUsageTest, AMeasurementTipReadsWhoseUsageItIsAndCostsAsANegativeAmount) {
  const std::shared_ptr<Person> person = Member();
  // The person has used 1.5 units and the household 4.0.
  person->m_stockpile.m_usage = {{kCheapUtility, 1.5f}};
  People().m_householdStock.m_usage = {{kCheapUtility, 4.0f}};
  const XMLInfo utility = Sheets().GetTagInfo(false, ObjInfo(kCheapUtility));
  const auto text = [&](int personID, int firmID, const std::string& unit) {
    return Builder().GetMeasurementTipText(kCheapUtility, personID, firmID, unit, "Cheap oil");
  };
  // Cost lines show the negated inflated price; 1.50 used corresponds to 15 base cents.
  const auto costLine = [&](long long base) {
    return PadTextToWidth(T("moneyTitle"), Money(-Bundle().a_economyM->GetInflatedPrice(utility, base)));
  };
  EXPECT_EQ(text(person->m_objectID, 0, ""),
            "Cheap oil\n\n" + PadTextToWidth(T("usageThisMonth"), "1.50") + "\n" + costLine(15));
  EXPECT_NE(text(person->m_objectID, 0, "gills").find(PadTextToWidth(T("usageThisMonth"), "1.50 gills")),
            std::string::npos);
  // Both ids 0, or a firm id with a person: the household's usage.
  EXPECT_NE(text(0, 0, "").find(PadTextToWidth(T("usageThisMonth"), "4.00")), std::string::npos);
  // A person with firm id 99 still shows the person's 1.50.
  EXPECT_NE(text(person->m_objectID, 99, "").find("1.50"), std::string::npos);
  // A firm that does not exist has used nothing: a cost of zero.
  EXPECT_EQ(text(0, 99, ""), "Cheap oil\n\n" + PadTextToWidth(T("usageThisMonth"), "0.00") + "\n" + costLine(0));
}

TEST_F(SitesUsageTest, AHomeServiceTipListsOnlyThisMonthsUses) {
  HomeService& services = People().m_homeService;
  // Subscribes the service so it has a stack to fill.
  services.SubscribeService(kOilLampService);
  const int month = Bundle().a_counter->GetTotalMonth();
  ServiceStack& service = services.m_services.at(kOilLampService);
  service.a_serviceUsedHours = 5;
  // Read in order, the list ends at the first entry of an earlier month. Social tea and Still hour
  // show; Lessons and the later Paid work do not.
  service.a_serviceUsage = {
      {kSocialTea, 3.0f, month}, {kStillHour, 2.0f, month}, {kLessons, 9.0f, month - 1}, {kPaidWork, 4.0f, month}};
  const std::string text = Builder().GetHomeServiceTipText(kOilLampService, "Lamp service");
  EXPECT_NE(text.find(PadTextToWidth("  Social tea", Sheets().FormatDuration(3, false))), std::string::npos) << text;
  EXPECT_NE(text.find("  Still hour"), std::string::npos);
  EXPECT_EQ(text.find("  Lessons"), std::string::npos);
  EXPECT_EQ(text.find("  Paid work"), std::string::npos);  // behind an earlier month
  // The cost is the inflated hourly rate times the 5 hours used.
  const long long rate = Bundle().a_economyM->GetInflatedValue(Sheets().GetTagInfo(false, ObjInfo(kOilLampService)),
                                                               "homeService", "money");
  EXPECT_NE(text.find(PadTextToWidth(" " + T("moneyTitle"), Money(rate * 5))), std::string::npos) << text;
  // The tip ends without a line break.
  EXPECT_NE(text.back(), '\n');
  // With a problem the icon carries a warning mark.
  services.SetServiceProblems(kOilLampService, {ActionProblem{"No oil in the house"}});
  const auto marked = Builder().CreateUtilityUsageRow(m_parent, engine::Vec2(), services.GetServices());
  EXPECT_EQ(marked.at(kOilLampService)->a_back->getChildrenCount(), 3u);  // icon, label and the mark
  // The problem opens the tip as a red line.
  EXPECT_EQ(Builder().GetHomeServiceTipText(kOilLampService, "Lamp service").rfind("@RED@No oil in the house@@\n", 0),
            0u);
}

TEST_F(SitesUsageTest, AServiceTheHouseholdNoLongerHasShowsNothingUsed) {
  // Without subscribing, the tip shows no problem, zero time used and zero money.
  const std::string text = Builder().GetHomeServiceTipText(kOilLampService, "Lamp service");
  EXPECT_EQ(text.find("@RED@"), std::string::npos);
  EXPECT_NE(text.find(PadTextToWidth(" " + T("usageThisMonth"), Sheets().FormatDuration(0, true))), std::string::npos);
  EXPECT_NE(text.find(PadTextToWidth(" " + T("moneyTitle"), Money(0))), std::string::npos) << text;
  // A default ServiceStack has no problems, so its icon gets no mark.
  std::map<int, ServiceStack> gone = {{kOilLampService, ServiceStack{}}};
  const auto icons = Builder().CreateUtilityUsageRow(m_parent, engine::Vec2(), gone);
  EXPECT_EQ(icons.at(kOilLampService)->a_back->getChildrenCount(), 2u);  // no mark
}

}  // namespace

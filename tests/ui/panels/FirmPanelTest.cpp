// The firm panel and its options window in a running game of Fenholt, built
// headless: the main page, the jobs and contracts column, staff hours,
// item sales, brand texts, fit-out and the base-job choice.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "business/BrandHist.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/FirmStack.h"
#include "core/MoneyText.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "finance/HouseStack.h"
#include "finance/RestateM.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "tests/business/FirmFixture.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIMoving.h"
#include "ui/popups/UIPopup.h"
#include "people/PeopleM.h"
#include "scene/InputM.h"
#include "world/MapM.h"

namespace firm_panel_test {

using namespace firm_test;

constexpr int kShop = 32004;          // a shop: shop assistant (160 hours) or fish seller (80 hours)
// Job ids of the shop's two jobs named above; the base-job test reads their scales from the
// business sheet instead of assuming the hours.
constexpr int kShopAssistant = 30014;
constexpr int kFishSeller = 30001;

// Tests that touch the live panel call StartFirms first. The ones that skip it use only static
// helpers of UIFirm and UIFirmJob, so they need no running game.
class FirmPanelTest : public FirmGameTest {
 protected:
  UI& Ui() { return *Bundle().a_ui; }
  UIFirm& Panel() { return *Ui().m_firm; }
  UIFirmJob& Options() { return *Ui().m_firmJob; }
  // Expected texts go through the loaded sheets, so the checks follow whatever translation is
  // loaded instead of fixed English.
  std::string T(const std::string& key) { return Sheets().Translate(key); }

  // A closed firm of the business in its own premises, no base job chosen.
  FirmStack& ClosedFirm(int business) {
    // Starts from a founded smokery and rewrites it in place. It is closed through the firm
    // manager, switched to the given business id, and left with no base job and an empty job map.
    // This is the starting state the base-job and no-jobs tests build on.
    FirmStack& firm = FoundSmokery(0);
    Firms().SetFirmOpenState(firm.a_firmID, 0);
    firm.a_businessObjInfoID = business;
    firm.m_defaultJob = 0;
    firm.m_jobs.clear();
    return firm;
  }
  // Counts only popups whose parent is visible, so a test compares the count before and after a
  // call instead of relying on how many popups the game already holds.
  int VisiblePopups() {
    int n = 0;
    for (const auto& [id, popup] : Ui().GetPopups()) n += popup->IsUIParentVisible() ? 1 : 0;
    return n;
  }
};

TEST_F(FirmPanelTest, AClosedFirmWithoutABaseJobGreysItsSignAndShakesItsJobsTitleAndMessage) {
  StartFirms();
  FirmStack& firm = ClosedFirm(kShop);
  Panel().OpenFirm(firm.a_firmID);
  ASSERT_TRUE(Panel().m_openSignButton);
  EXPECT_EQ(Panel().m_openSignButton->a_back->getOpacity(), UIFactory::kGreyedOpacity);
  // Exactly one problem blocks opening, the missing base job, so nothing else about the smokery
  // turned shop stands in the way.
  const std::list<ActionProblem> problems = Panel().GetOpenCloseProblems(firm.a_firmID);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front().a_problemString, T("firmBaseJobNotSet"));
  ASSERT_TRUE(Panel().m_messageRow && Panel().m_jobsTitle);
  EXPECT_EQ(Panel().m_messageRow->a_label->getString(), T("firmNoBaseJob"));
  // A running action on the message and on the jobs title is how the shake shows; with no action
  // attached the count would be zero.
  EXPECT_GT(Panel().m_messageRow->a_back->getNumberOfRunningActions(), 0u);
  EXPECT_GT(Panel().m_jobsTitle->a_back->getNumberOfRunningActions(), 0u);
  // Once it is open, the jobs title is grey and the sign answers.
  firm.m_defaultJob = kShopAssistant;
  // The base job and open state are set on the firm data; the panel only shows them after
  // RefreshFirm rebuilds it.
  Firms().SetFirmOpenState(firm.a_firmID, 1);
  Panel().RefreshFirm(firm.a_firmID);
  EXPECT_EQ(Panel().m_openSignButton->a_back->getOpacity(), 255);
  EXPECT_EQ(Panel().m_jobsTitle->a_back->getOpacity(), UIFactory::kGreyedOpacity);
}

TEST_F(FirmPanelTest, AFirmWithNoJobsSaysWhetherItOpenedThisMonthWithoutAWarning) {
  StartFirms();
  FirmStack& firm = ClosedFirm(kShop);
  firm.m_defaultJob = kShopAssistant;
  const struct {
    int lastOpen;
    std::string key;
  } cases[] = {{Clock().GetTotalMonth(), "firmNoJobsThisMonth"}, {Clock().GetTotalMonth() - 2, "firmNoJobs"}};
  for (const auto& c : cases) {
    firm.a_lastOpenMonth = c.lastOpen;
    // Drains earlier log lines so that only the lines written while the panel opens are checked
    // for warnings.
    TakeLines();
    Panel().OpenFirm(firm.a_firmID);
    ASSERT_TRUE(Panel().m_messageRow);
    EXPECT_EQ(Panel().m_messageRow->a_label->getString(), T(c.key)) << c.key;
    for (const std::string& line : TakeLines()) EXPECT_EQ(line.find("WARNING: "), std::string::npos) << line;
  }
}

TEST_F(FirmPanelTest, TheContractsTitleCountsAgainstTheLimitAndMarksNewOffers) {
  StartFirms();
  // With a limit of zero the title is bare; any positive limit adds the count over the limit, even
  // when the count is zero.
  EXPECT_EQ(Panel().ContractsTitle(0, 0), T("contractsTitle"));
  EXPECT_EQ(Panel().ContractsTitle(0, 5), T("contractsTitle") + " (0/5)");
  EXPECT_EQ(Panel().ContractsTitle(2, 5), T("contractsTitle") + " (2/5)");
  FirmStack& firm = FoundSmokery(0);
  firm.a_newContractsFlag = true;
  Panel().OpenFirm(firm.a_firmID);
  ASSERT_TRUE(Panel().m_contractsTitle);
  EXPECT_EQ(Panel().m_contractsTitle->a_label->getString(), T("contractsTitle") + " (0/2)");
  EXPECT_NE(Panel().m_contractsTitle->a_back->getChildByName("UIArrowExclamation"), nullptr);
  // Opening the offers clears the mark, even with no offers, at the next rebuild.
  Options().OpenContractsTab(People().m_selectedPerson, firm.a_siteID, firm.a_firmID);
  EXPECT_FALSE(Firms().GetFirm(firm.a_firmID).a_newContractsFlag);
  Panel().RefreshFirm(firm.a_firmID);
  EXPECT_EQ(Panel().m_contractsTitle->a_back->getChildByName("UIArrowExclamation"), nullptr);
}

TEST_F(FirmPanelTest, StaffHoursAreGreyWithoutHoursBlackWhenWorkableAndRedWhenNot) {
  StartFirms();
  FirmStack& firm = FoundSmokery(1);
  const int jobID = firm.GetJobByInfoID(kSmoker).a_jobID;
  ASSERT_GT(jobID, 0);
  const struct {
    int allowed;
    int worked;
    int doable;
    int job;
    engine::Color3B colour;
  } cases[] = {{100, 100, 1, jobID, {92, 92, 92}},
               {100, 40, 1, jobID, {0, 0, 0}},
               {100, 40, 0, jobID, {178, 82, 107}},
               {100, 40, 1, 999999, {92, 92, 92}}};  // a job the firm no longer has
  for (const auto& c : cases) {
    // Every case rewrites the same real job entry; overtime is zeroed so only allowed and worked
    // hours decide the colour.
    JobStack& job = firm.m_jobs[jobID];
    job.a_jobHoursAllowed = c.allowed;
    job.a_jobHoursWorked = c.worked;
    job.a_jobHoursOvertime = 0;
    job.a_jobDoable = c.doable;
    const engine::Color3B colour = Panel().StaffHoursColour(firm.a_firmID, c.job);
    EXPECT_EQ(colour, c.colour) << c.worked << " " << c.doable;
  }
}

TEST_F(FirmPanelTest, ARightClickSaleAsksFirstAndNotAgainWithinHalfAMinuteOfAConfirmedSale) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  Panel().OpenFirm(firm.a_firmID);
  AssetStack eel;
  // Finds the eel stack by object id among the inventory entries; the assert below fails if the
  // smokery holds none.
  for (const auto& [key, entry] : firm.m_stock.m_inventory) {
    if (entry.a_objInfo.a_objInfoID == kEel) eel = entry;
  }
  ASSERT_EQ(eel.a_objInfo.a_objInfoID, kEel);
  ASSERT_EQ(Panel().m_inventoryRows.count(kEel), 1u);
  // No confirmation yet: a popup asks and nothing is sold.
  Bundle().a_inputM->m_pendingConfirmations.clear();
  const int popups = VisiblePopups();
  Panel().SellItem(UIFirm::kSellInventory, eel);
  EXPECT_EQ(VisiblePopups(), popups + 1);
  EXPECT_GT(Firms().GetFirm(firm.a_firmID).m_stock.GetInventoryAmount(kEel), 0);
  // A sale confirmed within 30 s: sold at once.
  Bundle().a_inputM->AddPendingConfirmation(UIPopup::kSaleConfirmKey);
  const long long cash = Finance().m_cashAmtCents;
  Panel().SellItem(UIFirm::kSellInventory, eel);
  EXPECT_EQ(VisiblePopups(), popups + 1);
  // The whole eel stock is sold, so the amount drops to zero and the cash rises.
  EXPECT_EQ(Firms().GetFirm(firm.a_firmID).m_stock.GetInventoryAmount(kEel), 0);
  EXPECT_GT(Finance().m_cashAmtCents, cash);
}

TEST_F(FirmPanelTest, ChoosingABaseJobKeepsTheAwarenessWeightAndSkipsZeroScales) {
  // A second argument of 1 returns the first unchanged. A zero or negative first argument, or a
  // zero second, gives 1.
  EXPECT_FLOAT_EQ(UIFirmJob::AwarenessRescale(2.0f, 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(UIFirmJob::AwarenessRescale(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(UIFirmJob::AwarenessRescale(0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(UIFirmJob::AwarenessRescale(1.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(UIFirmJob::AwarenessRescale(-1.0f, 1.0f), 1.0f);
  StartFirms();
  FirmStack& firm = ClosedFirm(kShop);
  firm.m_brandAwareness = 0.4f;
  const int person = People().m_selectedPerson;
  // Another firm's automatic work stays whatever this one chooses.
  AutoStack other;
  other.a_autoActivityType = kAutoFirmJob;
  // The firm id is offset by 1000 so this automatic work can never belong to the firm under test.
  // Its stack id is checked at the end to show it survived.
  other.a_firmID = firm.a_firmID + 1000;
  other.a_actionObjInfoID = 30007;
  other.a_autoStackID = 99001;
  People().m_autoPlay->m_personToAutoStacks[person].push_back(other);
  // The first choice leaves the awareness as it is.
  Options().OpenActiveJobsTab(person, firm.a_siteID, firm.a_firmID);
  // An old base job of 0 means nothing to rescale from, so the awareness keeps its value.
  Options().SelectBaseJob(person, firm.a_siteID, firm.a_firmID, 0, kShopAssistant);
  EXPECT_FLOAT_EQ(Firms().GetFirm(firm.a_firmID).m_brandAwareness, 0.4f);
  EXPECT_EQ(Firms().GetFirm(firm.a_firmID).m_defaultJob, kShopAssistant);
  // A smaller base job: the awareness grows by the ratio of the scales.
  const XMLInfo business = Sheets().GetBusinessInfo(false, ObjInfo(kShop));
  const float oldScale = Firms().GetBusinessJobScale(business, kShopAssistant);
  const float newScale = Firms().GetBusinessJobScale(business, kFishSeller);
  ASSERT_GT(oldScale, 0.0f);
  ASSERT_GT(newScale, 0.0f);
  // Awareness is multiplied by old scale over new scale. If the old scale were twice the new one,
  // 0.4 would become 0.8.
  Options().SelectBaseJob(person, firm.a_siteID, firm.a_firmID, kShopAssistant, kFishSeller);
  EXPECT_NEAR(Firms().GetFirm(firm.a_firmID).m_brandAwareness, 0.4f * oldScale / newScale, 1e-4);
  EXPECT_EQ(Firms().GetFirm(firm.a_firmID).m_defaultJob, kFishSeller);
  // The same job again changes nothing.
  const float awareness = Firms().GetFirm(firm.a_firmID).m_brandAwareness;
  // Choosing the job already held leaves awareness untouched and must not remove the other firm's
  // automatic work.
  Options().SelectBaseJob(person, firm.a_siteID, firm.a_firmID, kFishSeller, kFishSeller);
  EXPECT_FLOAT_EQ(Firms().GetFirm(firm.a_firmID).m_brandAwareness, awareness);
  const std::vector<AutoStack>& kept = People().m_autoPlay->m_personToAutoStacks[person];
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const AutoStack& c) { return c.a_autoStackID == 99001; }), 1);
}

TEST_F(FirmPanelTest, TheAwarenessAndReputationTipsColourTheirImpactAndSignTheirHistory) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const struct {
    float awareness;
    float reputation;
    std::string hours;
    std::string income;
  } cases[] = {{1.0f, 0.75f, "@BLUE@", "@BLUE@"}, {0.99f, 0.74f, "@RED@", "@RED@"}};
  for (const auto& c : cases) {
    firm.m_brandAwareness = c.awareness;
    firm.m_brandReputation = c.reputation;
    const std::string awareness = Panel().GetAwarenessTip(firm.a_firmID);
    const std::string reputation = Panel().GetReputationTip(firm.a_firmID);
    EXPECT_NE(awareness.find(c.hours), std::string::npos) << awareness;
    EXPECT_NE(reputation.find(c.income), std::string::npos) << reputation;
  }
  firm.m_brandAwareness = 1.0f;
  EXPECT_NE(Panel().GetAwarenessTip(firm.a_firmID).find("x100%"), std::string::npos);
  // A change of 0.003 shows one sign; a loss of 0.2 shows the most, eight.
  std::list<BrandHist> history;
  // Each history entry carries an id, a change and a month. The second argument of SignSymbolsText
  // is the rendering each entry is expected to produce: 0.3 for the small gain and -8 for the
  // loss. The absence of a -9 rendering shows the count stops at eight.
  history.push_back(BrandHist{4056, 0.003f, Clock().GetTotalMonth()});
  history.push_back(BrandHist{4058, -0.2f, Clock().GetTotalMonth() - 1});
  std::string text;
  Panel().GetBrandChangesText(text, history);
  EXPECT_NE(text.find(SignSymbolsText(1, 0.3f)), std::string::npos) << text;
  EXPECT_NE(text.find(SignSymbolsText(1, -8.0f)), std::string::npos) << text;
  EXPECT_EQ(text.find(SignSymbolsText(1, -9.0f)), std::string::npos) << text;
}

TEST_F(FirmPanelTest, OutsourcingFollowsTheJobUnlessTheBusinessOverridesIt) {
  tinyxml2::XMLDocument jobs;
  jobs.Parse(
      "<jobs><job><id>1</id><business canOutsource=\"1\"/></job><job><id>2</id><business/></job></jobs>");
  tinyxml2::XMLDocument businesses;
  businesses.Parse(
      "<businesses><business><id>7</id></business>"
      "<business><id>8</id><jobExtras><outsourceOverride id=\"1\" prob=\"0.5\"/></jobExtras></business>"
      "<business><id>9</id><jobExtras><outsourceOverride id=\"2\" prob=\"1\"/></jobExtras></business></businesses>");
  const auto job = [&jobs](int id) { return XMLInfo{ObjInfo(id), &jobs, "job"}; };
  const auto business = [&businesses](int id) { return XMLInfo{ObjInfo(id), &businesses, "business"}; };
  const struct {
    int business;
    int job;
    bool allowed;
  } cases[] = {{7, 1, true}, {7, 2, false}, {8, 1, false}, {9, 2, true}, {9, 1, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(UIFirm::IsOutsourcingAllowed(business(c.business), job(c.job), c.job), c.allowed)
        << c.business << " " << c.job;
  }
}

TEST_F(FirmPanelTest, FitOutIsTheProductOfEveryTagsCoverage) {
  const struct {
    std::map<int, int> need;
    std::map<int, int> have;
    float level;
  } cases[] = {{{{1, 2}, {2, 4}}, {{1, 4}, {2, 2}}, 1.0f},
               {{{1, 2}}, {}, 0.0f},
               {{}, {{1, 3}}, 1.0f},
               {{{1, 1}}, {{1, 1000000}}, 100000.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UIFirm::FitoutLevel(c.need, c.have), c.level);
}

TEST_F(FirmPanelTest, HoursLabelsGlideSixtyPercentAndStripsKeepTheWidthOfSix) {
  const struct {
    int shown;
    int target;
    int next;
  } steps[] = {{0, 100, 60}, {0, 1, 1}, {0, 2, 1}, {10, 0, 4}, {5, 5, 5}, {0, -3, -1}};
  for (const auto& s : steps) EXPECT_EQ(UIFirm::NextShownHours(s.shown, s.target), s.next) << s.shown << s.target;
  // Up to six items the step is 65 times the scale. Beyond that the items share five steps' width,
  // so seven items step 65*5/6.
  EXPECT_FLOAT_EQ(UIFirm::ItemStep(6, 1.0f), 65.0f);
  EXPECT_FLOAT_EQ(UIFirm::ItemStep(7, 1.0f), 65.0f * 5.0f / 6.0f);
  EXPECT_FLOAT_EQ(UIFirm::ItemStep(10, 2.0f), 65.0f * 5.0f / 9.0f * 2.0f);
}

TEST_F(FirmPanelTest, ContractAwarenessShowsAsAWholePercent) {
  EXPECT_EQ(UIFirmJob::AwarenessPercentText(UIFirmJob::ContractAwarenessFactor(0.5f)), "60%");
  // A small awareness still shows as a whole percent with no decimals.
  EXPECT_EQ(UIFirmJob::AwarenessPercentText(UIFirmJob::ContractAwarenessFactor(0.01f)), "21%");
}

TEST_F(FirmPanelTest, QueuedRefreshesOfOneFirmRebuildItOnce) {
  StartFirms();
  // Clears whatever the start-up queued so that only these calls are checked. A repeated firm id
  // is dropped and the first-queued order is kept.
  Panel().m_refreshQueue.clear();
  Panel().QueueFirmRefresh(5);
  Panel().QueueFirmRefresh(5);
  Panel().QueueFirmRefresh(6);
  EXPECT_EQ(Panel().m_refreshQueue, (std::vector<int>{5, 6}));
}

TEST_F(FirmPanelTest, ABusinessWhosePictureIsNotAPlainNameOfTheArtShowsTheBlankHexagon) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  // As a mod's business might: a plain picture name the art folders lack.
  const XMLInfo business = Sheets().GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  // The record is edited through the sheet's index. ForgetValues drops cached values so GetImage
  // reads the new name, which the assert confirms.
  RecordIndex* index = RecordIndex::Of(business.a_xmlDoc);
  ASSERT_NE(index, nullptr);
  tinyxml2::XMLElement* record = index->Find("business", business.GetObjInfoID());
  ASSERT_TRUE(record && record->FirstChildElement("image"));
  record->FirstChildElement("image")->SetAttribute("icon", "BusinessNeverDrawn");
  index->ForgetValues();
  ASSERT_EQ(business.GetImage("icon"), "BusinessNeverDrawn");
  Panel().OpenFirm(firm.a_firmID);
  ASSERT_TRUE(Panel().m_titleRow && Panel().m_titleRow->a_icon);
  // A picture name the art lacks falls back to the blank hexagon.
  EXPECT_EQ(Panel().m_titleRow->a_icon->getName(), "HexagonBlank");
}

TEST_F(FirmPanelTest, PremisesWithoutFloorspaceShowNoInfiniteShareOrChance) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  // The figure grouped by thousands, as money is.
  const struct {
    float floorspace;
    const char* shown;
    bool red;
  } cases[] = {{20000.0f, "/20,000.00", false}, {0.0f, "/0.00", true}};
  for (const auto& c : cases) {
    // Only the owned premises housing this firm get the new floorspace.
    for (auto& [id, house] : Bundle().a_restateM->m_ownedRestates) {
      if (id == firm.a_houseStackID) house.a_houseFloorspace = c.floorspace;
    }
    Panel().OpenFirm(firm.a_firmID);
    ASSERT_TRUE(Panel().m_floorspaceButton);
    const std::string figure = Panel().m_floorspaceButton->a_label->getString();
    // The text after the slash is the total floorspace, grouped by thousands with two decimals.
    EXPECT_EQ(figure.substr(figure.find('/')), c.shown) << figure;
    // A red channel of 178 marks the red colour, the same red the staff hours use.
    EXPECT_EQ(Panel().m_floorspaceButton->a_label->getTextColor().r == 178, c.red) << figure;
    const std::string tip = Panel().GetFloorspaceTip(firm.a_firmID);
    // Zero floorspace must not be divided into an infinite or undefined share in the tip.
    EXPECT_EQ(tip.find("inf"), std::string::npos) << tip;
    EXPECT_EQ(tip.find("nan"), std::string::npos) << tip;
  }
}

TEST_F(FirmPanelTest, TheOptionsOfAFirmOnSaleShowOnlyItsTitle) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  const struct {
    int saleState;
    std::size_t buttons;
  } cases[] = {{0, 3}, {1, 0}};  // sell, close and rename; none while it is on the market
  for (const auto& c : cases) {
    firm.a_firmSaleState = c.saleState;
    Options().OpenFirmOptions(firm.a_firmID);
    std::size_t buttons = 0;
    // Buttons are the list children named UIItemBlank.
    for (engine::Node* child : Options().m_listLayout->getChildren()) buttons += child->getName() == "UIItemBlank";
    EXPECT_EQ(buttons, c.buttons) << c.saleState;
    EXPECT_EQ(Options().m_titleLayout->getChildrenCount(), 1u);
  }
}

TEST_F(FirmPanelTest, AStockCountKeepsToItsItemsWidth) {
  const struct {
    long long amount;
    const char* shown;
  } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "10K"}, {100000, "100K"}, {9999999, "9999K"}, {10000000, "10M"}};
  for (const auto& c : cases) EXPECT_EQ(UIFirm::StockCountText(c.amount), c.shown) << c.amount;
}

TEST_F(FirmPanelTest, TheFloorspaceTipCountsSquareMetresNotHours) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  Panel().OpenFirm(firm.a_firmID);
  const std::string tip = Panel().GetFloorspaceTip(firm.a_firmID);
  // The store of eel: its amount times an eel's floorspace, with two decimals.
  const XMLInfo eel = Sheets().GetWareInfo(false, ObjInfo(kEel));
  ASSERT_GT(eel.GetStat("floorspace"), 0.0f);
  // The expected figure takes the eel store as 100,000 units times one eel's floorspace. The
  // padded name line must match the tip's own padding.
  const std::string figure = FloatToString(100000.0f * eel.GetStat("floorspace"), 2);
  EXPECT_NE(tip.find(PadTextToWidth("  " + eel.GetName(), figure)), std::string::npos) << tip;
  // Both section headings end a line of the tip.
  EXPECT_NE(tip.find(" " + T("assetsSpace") + "\n"), std::string::npos) << tip;
  EXPECT_NE(tip.find(" " + T("inventorySpace") + "\n"), std::string::npos) << tip;
}

TEST_F(FirmPanelTest, ASwitchedOnBrandingActivityOffersWhatAMemberCanDoForTheFirm) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  // A member is selected so the panel has someone to offer activities to.
  Bundle().a_peopleM->m_selectedPerson = Bundle().a_peopleM->GetPersonIDs().front();
  Panel().OpenFirm(firm.a_firmID);
  // Nothing switched on: nothing to do.
  EXPECT_EQ(Panel().m_activitiesLayout->getChildrenCount(), 0u);
  // Each advert listed under the smokery's brand is switched on alone, checked, and switched off
  // again below so the next advert is seen without it.
  for (const ObjInfo& advert : ReadObjInfoList(Sheets().GetBusinessInfo(false, ObjInfo(kSmokery)), "brand", "advert")) {
    SCOPED_TRACE(advert.a_objInfoID);
    Firms().SetFirmActivity(firm.a_firmID, advert.a_objInfoID, 1);
    Panel().RefreshActivities(firm.a_firmID);
    const std::vector<ObjInfo> offered =
        ReadObjInfoList(Sheets().GetTagInfo(false, advert), "activities", "activity");
    ASSERT_FALSE(offered.empty());
    for (const ObjInfo& action : offered) {
      const XMLInfo record = Sheets().GetActionInfo(false, action);
      // Each is a row named by the action, with the member's automatic-play priority beside it.
      bool row = false;
      for (engine::Node* child : Panel().m_activitiesLayout->getChildren()) {
        // Rows are found as labels whose text is the action's name.
        const auto* label = dynamic_cast<engine::Label*>(child);
        row = row || (label && label->getString() == record.GetName());
      }
      EXPECT_TRUE(row) << record.GetName();
      // Each offered action gets one priority number, keyed by its action id.
      EXPECT_EQ(Panel().m_activityPriorityNumbers.count(action.a_objInfoID), 1u);
      // Done for the firm, it moves the brand.
      EXPECT_FALSE(ReadObjInfoList(record, "action", "brandAwareness").empty() &&
                   ReadObjInfoList(record, "action", "brandReputation").empty());
    }
    Firms().SetFirmActivity(firm.a_firmID, advert.a_objInfoID, 0);
  }
}

// ---- The premises window ----

TEST_F(FirmPanelTest, ThePremisesSearchListsEachKindTheCityBuildsForTheBusinessOnce) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  // A selected member is needed before the premises window lists anything.
  Bundle().a_peopleM->m_selectedPerson = Bundle().a_peopleM->GetPersonIDs().front();
  UIMoving& moving = *Ui().m_moving;
  moving.OpenForFirm(firm.a_firmID, UIMoving::kTabSearch);
  ASSERT_EQ(moving.m_currentTab, UIMoving::kTabSearch);
  const std::vector<int> shown(moving.m_shownIDs.begin(), moving.m_shownIDs.end());
  // The boardwalk workshop, built by the city's sites, is where a smokery can work.
  EXPECT_NE(std::find(shown.begin(), shown.end(), 57201), shown.end());
  // Sorted with no adjacent equals means each property type appears once.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
  const XMLInfo business = Sheets().GetBusinessInfo(false, ObjInfo(kSmokery));
  // Every listed type must be one the city catalogue finds suitable for a smokery.
  for (int type : shown) {
    EXPECT_TRUE(Bundle().a_cityCatalogue->IsPropertyTypeSuitable(Sheets().GetRestateInfo(false, ObjInfo(type)), business))
        << type;
  }
  EXPECT_GT(moving.m_contentLayout->getChildrenCount(), 0u);
}

TEST_F(FirmPanelTest, ThePremisesOnTheMarketStandInOneColumnWithTheirDetailsBesideThem) {
  StartFirms();
  FirmStack& firm = FoundSmokery(0);
  Bundle().a_peopleM->m_selectedPerson = Bundle().a_peopleM->GetPersonIDs().front();
  RestateM& restate = *Bundle().a_restateM;
  // Both markets are emptied so that only the three offers added below are shown.
  restate.m_restatesForSale.clear();
  restate.m_restatesForRent.clear();
  const int site = Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  for (int n = 0; n < 3; ++n) {
    HouseStack offer;
    offer.a_propertyID = 880001 + n;
    offer.a_objInfo = ObjInfo(57201);
    offer.a_siteID = site;
    offer.houseAddress = std::to_string(3 + n) + " Eel Quay";
    // The middle offer is for rent and the other two are for sale; all three are the same property
    // type on the first map site.
    offer.a_houseType = n == 1 ? kHouseTypeForRent : kHouseTypeForSale;
    offer.a_buyPriceCents = 480000;
    offer.m_currentRentPrice = 4000;
    (n == 1 ? restate.m_restatesForRent : restate.m_restatesForSale)[offer.a_propertyID] = offer;
  }
  UIMoving& moving = *Ui().m_moving;
  moving.OpenForFirm(firm.a_firmID, UIMoving::kTabMarket);
  ASSERT_EQ(moving.m_shownIDs.size(), 3u);
  // The buy and rent rows all start where the first does; nothing the rows
  // add reaches below the last of them.
  std::vector<const engine::Node*> actionRows;
  for (const engine::Node* child : moving.m_contentLayout->getChildren()) {
    // Rows named UIItemBlank are the buy and rent rows.
    if (child->getName() == "UIItemBlank") actionRows.push_back(child);
  }
  ASSERT_EQ(actionRows.size(), 3u);
  float lowest = actionRows.front()->getPosition().y;
  for (const engine::Node* row : actionRows) {
    EXPECT_FLOAT_EQ(row->getPosition().x, actionRows.front()->getPosition().x);
    lowest = std::min(lowest, row->getPosition().y);
  }
  // No child may sit more than one row height below the lowest action row, so nothing hangs below
  // the column.
  const float rowHeight = actionRows.front()->getBoundingBox().size.height;
  for (const engine::Node* child : moving.m_contentLayout->getChildren()) {
    EXPECT_GE(child->getPosition().y, lowest - rowHeight) << child->getName();
  }
}

}  // namespace firm_panel_test

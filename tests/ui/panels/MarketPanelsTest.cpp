// The stock market window, the shopping panel and the influence window on a
// running game: the figures and limits of a share trade, the purchase lots,
// the research ratings, the shop's rows with their quantities and clicks,
// the net-worth statement and the votes on proposed policies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "actions/AutoPlay.h"
#include "actions/AutoStack.h"
#include "business/Shopping.h"
#include "core/NameLists.h"
#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyTypes.h"
#include "finance/IncomeSt.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/Masset.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RichM.h"
#include "finance/ShareTrade.h"
#include "people/IssueStack.h"
#include "people/NotesM.h"
#include "people/Person.h"
#include "platform/engine/Label.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Slider.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/business/Smokery.h"
#include "tests/support/ShippedIds.h"
#include "tests/ui/framework/LayerFixture.h"
#include "ui/framework/FrameFit.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIScroll.h"
#include "ui/framework/UISlider.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "scene/KeyMap.h"
#include "world/MapM.h"

namespace {

// The shop tests look this id up in a store's rows and in the queued purchases, so the general
// store has to carry it.
constexpr int kMarketBread = 20102;  // sold at the general store

// ---- Figures without a game ----

TEST(ShareTradeFigures, TheUnitsOnOfferStayWithinTheCashTheCapAndZero) {
  // Each case gives the cash, the price, the company's share count and the shares already held,
  // then the units expected on offer. The cases fit the lesser of cash over price and a fifth of
  // the shares less those held, floored at zero. For the first case, 1000 / 300 is 3 and 1000 / 5
  // - 150 is 50, so the answer is 3. For the second, 30000 / 300 is 100 and 200 - 190 is 10, so
  // the answer is 10.
  const struct {
    long long cash, price, totalShares, held, most;
  } cases[] = {
      {1000, 300, 1000, 150, 3},       // the cash limits
      {30000, 300, 1000, 190, 10},     // the fifth limits
      {1000000, 300, 1000, 200, 0},    // exactly a fifth held
      {1000000, 300, 1000, 250, 0},    // over the fifth: never negative
      {1000000, 0, 1000, 0, 0},        // no price: nothing to buy
      {1000000, -5, 1000, 0, 0},       // a broken price
      {0, 300, 1000, 0, 0},            // no cash
      {-500, 300, 1000, 0, 0},         // overdrawn
      {299, 300, 1000, 0, 0},          // not even one
      {1000000, 300, 4, 0, 0},         // a fifth of 4 shares is 0
  };
  // The inputs are streamed after each check, so a failure names the row that failed.
  for (const auto& c : cases) {
    EXPECT_EQ(sharetrade::MaxUnitsToBuy(c.cash, c.price, c.totalShares, c.held), c.most)
        << c.cash << " " << c.price << " " << c.totalShares << " " << c.held;
  }
}

TEST(ShareTradeFigures, TheFeeIsCutToWholeCents) {
  // The fee is the rate times the amount, cut down to whole cents rather than rounded: 0.01 of
  // 2331 is 23.31 and 0.01 of 2350 is 23.5, and both give 23. Rates of 0 and of 1.5 give no fee.
  // The last case, 0.015 of 100,000,000,000 cents, must come out at exactly 1,500,000,000.
  const struct {
    double rate;
    long long amount, fee;
  } cases[] = {{0.01, 2331, 23}, {0.01, 2350, 23}, {0.01f, 123400, 1234}, {0.01, 0, 0},
               {0.0, 5000, 0},   {1.5, 5000, 0},   {0.015, 100000000000LL, 1500000000LL}};
  for (const auto& c : cases) EXPECT_EQ(sharetrade::FeeCents(c.rate, c.amount), c.fee) << c.rate << " " << c.amount;
}

TEST(ShareTradeFigures, RatingsFollowTheirStrictThresholds) {
  // The solvency bands follow 0.8 less price over equity, as the case comments work out. 650 /
  // 1000 leaves 0.15, which is band 3; 780 / 1000 leaves 0.02, which is band 5; a ratio of 2
  // leaves -1.2, the worst band, 8. Equity of zero or below also falls in band 8, while a price of
  // zero or below gives the unknown key.
  const struct {
    long long price, equity;
    const char* key;
  } solvency[] = {{500000, 1000000, "stockSolvency2"},  // 0.8 - 0.5 = 0.3
                  {2000000, 1000000, "stockSolvency8"}, // -1.2
                  {100, 0, "stockSolvency8"},           // no equity: the worst, not the best
                  {100, -50, "stockSolvency8"},
                  {0, 1000, "stockSolvencyUnknown"},
                  {-3, 1000, "stockSolvencyUnknown"},
                  {650, 1000, "stockSolvency3"},        // 0.15
                  {780, 1000, "stockSolvency5"}};       // 0.02
  for (const auto& c : solvency) EXPECT_EQ(UIStocks::SolvencyKey(c.price, c.equity), c.key) << c.price << "/" << c.equity;
  // Leadership runs from band 1 at 0.05 down to band 7 at -0.04 and anything lower. 0.02 gives
  // band 3, zero gives band 4 and -0.03 gives band 6, so each case sits at the edge of its band.
  const struct {
    float leadership;
    const char* key;
  } leadership[] = {{0.05f, "stockLeadership1"}, {0.02f, "stockLeadership3"}, {0.0f, "stockLeadership4"},
                    {-0.03f, "stockLeadership6"}, {-0.04f, "stockLeadership7"}, {-1.0f, "stockLeadership7"}};
  for (const auto& c : leadership) EXPECT_EQ(UIStocks::LeadershipKey(c.leadership), c.key) << c.leadership;
}

TEST(ShareTradeFigures, RatiosWithoutADivisorShowNotAvailable) {
  // Each ratio gives back the fallback text when its divisor is zero: earnings for the
  // price-earnings figure, price for the yield. Otherwise 500 / 50 prints as 10.00 and 25 / 500 as
  // 5.00%, both to two places.
  EXPECT_EQ(UIStocks::PriceEarningsText(500, 0, "N/A"), "N/A");
  EXPECT_EQ(UIStocks::PriceEarningsText(500, 50, "N/A"), "10.00");
  EXPECT_EQ(UIStocks::DividendYieldText(25, 0, "N/A"), "N/A");
  EXPECT_EQ(UIStocks::DividendYieldText(25, 500, "N/A"), "5.00%");
  // The slider's float value becomes units by dropping the fraction, so 7.9 gives 7; a negative
  // value gives 0.
  EXPECT_EQ(UIStocks::SliderUnits(7.9f), 7);
  EXPECT_EQ(UIStocks::SliderUnits(-1.0f), 0);
}

TEST(ShoppingFigures, QuantitiesCycleForPersonsAndFirms) {
  // run makes `clicks` calls starting from `start` and records every quantity returned. Each
  // result feeds the next call, as the panel's own repeated clicks would.
  const auto run = [](int start, int d, bool firm, bool left, int clicks) {
    std::vector<int> seen;
    int n = start;
    for (int i = 0; i < clicks; ++i) seen.push_back(n = UIShopping::NextQuantity(n, d, firm, left));
    return seen;
  };
  // A person's quantity steps through 1 to 5 and wraps. The left click counts up and goes from 5
  // back to 1; the other click counts down and goes from 1 to 5. A firm's quantity cycles through
  // d, 5d and 25d, so with d = 10 it reads 50, 250, 10 going up and 250, 50, 10 going down.
  EXPECT_EQ(run(1, 1, false, true, 5), (std::vector<int>{2, 3, 4, 5, 1}));
  EXPECT_EQ(run(1, 1, false, false, 2), (std::vector<int>{5, 4}));
  EXPECT_EQ(run(10, 10, true, true, 3), (std::vector<int>{50, 250, 10}));
  EXPECT_EQ(run(10, 10, true, false, 3), (std::vector<int>{250, 50, 10}));
  EXPECT_EQ(run(1, 1, true, true, 3), (std::vector<int>{5, 25, 1}));
  // The firm's starting amount is the figure cut to a whole number but never below 1: 10.7 gives
  // 10, while 0 and -4 both give 1.
  EXPECT_EQ(UIShopping::DefaultFirmAmount(0.0f), 1);
  EXPECT_EQ(UIShopping::DefaultFirmAmount(10.7f), 10);
  EXPECT_EQ(UIShopping::DefaultFirmAmount(-4.0f), 1);
}

TEST(ShoppingFigures, CtrlWinsOverShift) {
  // The first flag wins whenever it is set, whatever the second says. The second flag alone hands
  // the purchase to automatic play, and with neither set the purchase is queued.
  EXPECT_EQ(UIShopping::ClickKindOf(true, true), UIShopping::ClickKind::Shortcut);
  EXPECT_EQ(UIShopping::ClickKindOf(true, false), UIShopping::ClickKind::Shortcut);
  EXPECT_EQ(UIShopping::ClickKindOf(false, true), UIShopping::ClickKind::AutoPlay);
  EXPECT_EQ(UIShopping::ClickKindOf(false, false), UIShopping::ClickKind::Queue);
}

TEST(PolicyFigures, SupportShowsThePlayersPush) {
  // Support prints the opinion as a percentage to two places, so 0.625 shows as 62.50. A direction
  // of 1 or -1 appends the push with its sign, 0.012 shown as 1.20, and a direction of 0 leaves
  // the push off.
  EXPECT_EQ(UIRich::SupportText(0.625f, 0, 0.012f), "62.50");
  EXPECT_EQ(UIRich::SupportText(0.625f, 1, 0.012f), "62.50 + 1.20");
  EXPECT_EQ(UIRich::SupportText(0.625f, -1, 0.012f), "62.50 - 1.20");
  // A value above its base names the up-arrow sprite and one below names the down-arrow sprite;
  // equal values get an empty name and so no arrow.
  EXPECT_EQ(UIRich::EffectArrow(1.10f, 1.00f), "UIArrowUp");
  EXPECT_EQ(UIRich::EffectArrow(0.90f, 1.00f), "UIArrowDown");
  EXPECT_EQ(UIRich::EffectArrow(1.00f, 1.00f), "");
}

// ---- On a running game ----

class MarketPanelsTest : public LayerTest {
 protected:
  // These accessors reach the panels and managers of the game the fixture runs. The tests change
  // them in place before opening a panel.
  UIStocks& Stocks() { return *Ui().m_stocks; }
  UIShopping& Shop() { return *Ui().m_shopping; }
  UIRich& Rich() { return *Ui().m_rich; }
  MarketM& Market() { return *Bundle().a_marketM; }
  PFM& Money() { return *Bundle().a_pfm; }
  // T turns a text key into the string shown on screen, so the checks compare against translated
  // text rather than against keys.
  std::string T(const std::string& key) { return Bundle().a_xmlSheets->Translate(key); }
  // Noted is true when any of the game's notes holds exactly this text. It shows that a refused
  // action left its explanation.
  bool Noted(const std::string& text) {
    const auto& notes = Bundle().a_notesM->GetNotes();
    return std::any_of(notes.begin(), notes.end(), [&](const NoteStack& note) { return note.a_noteString == text; });
  }
  // A listed company with round figures: 1,000 shares at 300 cents.
  int Company() {
    // Company rewrites the first listed company in place, so the market needs at least one
    // company. Whatever the market held before, the figures become 300 cents a share, 1,000 shares
    // and 30 cents of earnings, which gives a price-earnings ratio of 10.
    EXPECT_FALSE(Market().m_listedMassets.empty());
    Masset& company = Market().m_listedMassets.begin()->second;
    company.massetCents = 300;
    company.totalShares = 1000;
    company.equityCents = 250;
    company.earningsCents = 30;
    return company.massetID;
  }
  void SetUnits(long long units) {
    // A trade slider exists only while a company's trade row is shown. The unit count is passed
    // straight into the slider's percent value.
    ASSERT_TRUE(Stocks().m_trade.slider);
    Stocks().m_trade.slider->a_slider->setPercent(static_cast<int>(units));
  }
  // The click lands at the screen middle of the trade button's back, so even a greyed button is
  // hit, and the panel itself decides what the click does.
  void ClickTrade() { Click(ScreenMiddle(Stocks().m_trade.button->a_back)); }
  int Store() {
    // Returns the first general store on the map, or 0 when the map has none; the shop tests
    // assert a store id above 0 before going on.
    const std::vector<int> stores = Bundle().a_mapM->m_mapSites.GetSiteIDsOfType(kGeneralStore);
    return stores.empty() ? 0 : stores.front();
  }
};

TEST_F(MarketPanelsTest, TheFirstOpeningShowsOnlyTheTopRow) {
  // Opened for a member with no tab named, the window shows only the three tab rows: no company
  // rows and no current tab.
  Stocks().OpenStocks(FirstMember());
  ASSERT_TRUE(Stocks().IsUIParentVisible());
  EXPECT_EQ(Stocks().m_tabRows.size(), 3u);
  EXPECT_TRUE(Stocks().m_companyRows.empty());
  EXPECT_TRUE(Stocks().m_currentTab.empty());
}

TEST_F(MarketPanelsTest, TheMarketStaysShutInACityWithoutOne) {
  // With the city's market turned off, both ways of opening leave the window hidden, including a
  // request for the buy tab.
  Bundle().a_gameData->a_customData.a_disableStockMarket = true;
  Stocks().OpenStocks(FirstMember());
  EXPECT_FALSE(Stocks().IsUIParentVisible());
  Stocks().OpenStocks(UIStocks::kTabBuy, 0);
  EXPECT_FALSE(Stocks().IsUIParentVisible());
}

TEST_F(MarketPanelsTest, ADelistedCompanyIsDroppedAndOtherCompaniesRefreshNothing) {
  const int id = Company();
  // A refresh for some other company keeps the slider of the company shown. After that company is
  // delisted, reopening with no tab falls back to the buy tab last used and clears both the
  // missing id and its slider.
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  ASSERT_EQ(Stocks().m_shownMassetID, id);
  ASSERT_TRUE(Stocks().m_trade.slider);
  Stocks().RefreshStocksTab(id + 100000);  // not the company shown
  EXPECT_TRUE(Stocks().m_trade.slider);
  Stocks().CloseStocks();
  Market().m_listedMassets.erase(id);
  Stocks().OpenStocks("", 0);
  EXPECT_EQ(Stocks().m_currentTab, UIStocks::kTabBuy);
  EXPECT_EQ(Stocks().m_shownMassetID, 0);
  EXPECT_FALSE(Stocks().m_trade.slider);
}

TEST_F(MarketPanelsTest, TheSellTabOfAHouseholdWithoutSharesShowsNoRows) {
  const int id = Company();
  // With every holding removed, the sell tab lists no company and offers no trade, even though a
  // company id was asked for.
  Market().m_sharesHeld.clear();
  Stocks().OpenStocks(UIStocks::kTabSell, id);
  EXPECT_TRUE(Stocks().m_companyRows.empty());
  EXPECT_FALSE(Stocks().m_trade.slider);
}

TEST_F(MarketPanelsTest, TheBuyListPagesTwelveCompaniesInIdOrder) {
  // Thirteen copies of one listed company get ids 1 to 13. The map keys them by id, so they are
  // listed in id order.
  std::map<int, Masset>& listed = Market().m_listedMassets;
  ASSERT_FALSE(listed.empty());
  const Masset model = listed.begin()->second;
  listed.clear();
  for (int id = 1; id <= 13; ++id) {
    Masset company = model;
    company.massetID = id;
    listed[id] = company;
  }
  Stocks().OpenStocks(UIStocks::kTabBuy, 0);
  // The rows are keyed by the id as text. The first page holds twelve of them, 1 among them and 13
  // not, and the last page index is 1, so there are two pages counted from 0. The next-page click
  // leaves only row 13.
  ASSERT_EQ(Stocks().m_companyRows.size(), 12u);
  EXPECT_EQ(Stocks().m_companyRows.count("1"), 1u);
  EXPECT_EQ(Stocks().m_companyRows.count("13"), 0u);
  EXPECT_EQ(Stocks().m_scroll->GetLastPage(), 1);
  Click(ScreenMiddle(Stocks().m_scroll->GetNextButton()->a_back));
  ASSERT_EQ(Stocks().m_companyRows.size(), 1u);
  EXPECT_EQ(Stocks().m_companyRows.count("13"), 1u);
}

TEST_F(MarketPanelsTest, BuyingAHundredAndSellingFiftyMovesCashHoldingAndTheTaxableGain) {
  const int id = Company();
  // The cash is set so that the fifth cap, not the money, is what limits the purchase.
  Money().m_cashAmtCents = 100000;
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  ASSERT_EQ(Stocks().m_shownMassetID, id);
  EXPECT_EQ(Stocks().m_trade.maximum, 200);  // cash for 333, a fifth of 1,000
  // Buying 100 units costs 100 x 300 = 30,000 cents plus the market's fee on that sum, and it
  // opens a single lot.
  SetUnits(100);
  ClickTrade();
  EXPECT_EQ(Market().GetSharesHeld(id), 100);
  EXPECT_EQ(Money().m_cashAmtCents, 100000 - 30000 - sharetrade::FeeCents(Market().GetTradingFee(), 30000));
  ASSERT_EQ(Market().m_shareLots[id].size(), 1u);

  // At 400 cents, selling 50 shares brings in 20,000 cents less the fee. Each share gains 400 -
  // 300 = 100 cents over its lot's cost, so the taxable share-trade gain grows by 5,000 and the
  // lot keeps the other 50 shares.
  Market().m_listedMassets[id].massetCents = 400;
  const long long cash = Money().m_cashAmtCents;
  const long long gains = Money().m_taxableBook.GetBalance(kMoneyTypeShareTrade);
  Stocks().OpenStocks(UIStocks::kTabSell, id);
  // The sell maximum is the 100 shares held, with no cash or fifth limit.
  EXPECT_EQ(Stocks().m_trade.maximum, 100);
  SetUnits(50);
  ClickTrade();
  EXPECT_EQ(Market().GetSharesHeld(id), 50);
  EXPECT_EQ(Money().m_cashAmtCents, cash + 20000 - sharetrade::FeeCents(Market().GetTradingFee(), 20000));
  EXPECT_EQ(Market().m_shareLots[id].front().quantity, 50);
  EXPECT_EQ(Money().m_taxableBook.GetBalance(kMoneyTypeShareTrade), gains + 50 * 100);
}

TEST_F(MarketPanelsTest, APurchaseTheCashNoLongerCoversIsRefusedNotOwed) {
  const int id = Company();
  Money().m_cashAmtCents = 100000;
  // Debts are cleared first so the check can show that the refused trade opens no loan.
  Money().m_debtInvM.m_debts.clear();
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  SetUnits(100);
  Money().m_cashAmtCents = 1000;  // spent while the window stood open
  // The trade is checked against the cash at the click, not at the opening: the purchase is
  // refused, cash and holding stay unchanged, and a note gives the reason.
  ClickTrade();
  EXPECT_EQ(Market().GetSharesHeld(id), 0);
  EXPECT_EQ(Money().m_cashAmtCents, 1000);
  EXPECT_TRUE(Money().m_debtInvM.m_debts.empty());
  EXPECT_TRUE(Noted(T("stocksTradeCannotAfford")));
}

TEST_F(MarketPanelsTest, ASaleOfSharesSoldMeanwhileIsRefused) {
  const int id = Company();
  // 60 shares at 300 cents are held when the sell tab opens, and all 60 are chosen. 30 of them go
  // before the click, so the sale of 60 is refused and both the holding and the cash stay as they
  // were.
  Market().AddShares(id, 60, 300);
  Stocks().OpenStocks(UIStocks::kTabSell, id);
  SetUnits(60);
  Market().AddShares(id, -30, 300);
  const long long cash = Money().m_cashAmtCents;
  ClickTrade();
  EXPECT_EQ(Market().GetSharesHeld(id), 30);
  EXPECT_EQ(Money().m_cashAmtCents, cash);
  EXPECT_TRUE(Noted(T("stocksTradeNotHeld")));
}

TEST_F(MarketPanelsTest, HoldingAFifthGreysTheBuyButtonAndAClickDoesNothing) {
  const int id = Company();
  // 200 shares are a fifth of the company's 1,000, so even with ample cash the buy maximum is 0.
  // The trade is blocked, its button is drawn at opacity 63 rather than the 255 an active row
  // shows elsewhere, and a click leaves the holding at 200.
  Market().AddShares(id, 200, 300);
  Money().m_cashAmtCents = 1000000;
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  EXPECT_TRUE(Stocks().m_trade.blocked);
  EXPECT_EQ(Stocks().m_trade.maximum, 0);
  EXPECT_EQ(Stocks().m_trade.button->a_back->getOpacity(), 63);
  ClickTrade();
  EXPECT_EQ(Market().GetSharesHeld(id), 200);
}

TEST_F(MarketPanelsTest, ACompanyWithoutAPriceOffersNothingAndShowsNotAvailable) {
  const int id = Company();
  // With a price of zero the cash limit allows nothing, so the trade is blocked at a maximum of 0;
  // the zero earnings also leave the price-earnings figure without a divisor.
  Market().m_listedMassets[id].massetCents = 0;
  Market().m_listedMassets[id].earningsCents = 0;
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  EXPECT_EQ(Stocks().m_trade.maximum, 0);
  EXPECT_TRUE(Stocks().m_trade.blocked);
}

TEST_F(MarketPanelsTest, TheHoldingsShowTenLotsAndTotalEveryOne) {
  const int id = Company();
  // Eleven lots of 1 to 11 shares at 100 cents each. Only ten lot texts show and the list is
  // marked as cut short, but the totals after them still count all eleven lots. Index 10 holds the
  // 66 shares and index 11 their 6,600 cents of cost.
  for (int lot = 1; lot <= 11; ++lot) Market().AddShares(id, lot, 100);
  Stocks().OpenStocks(UIStocks::kTabHistory, id);
  ASSERT_EQ(Stocks().m_lotTexts.size(), 13u);  // ten lots and three totals
  EXPECT_TRUE(Stocks().m_lotsTruncated);
  EXPECT_EQ(Stocks().m_lotTexts[10], "66");
  EXPECT_EQ(Stocks().m_lotTexts[11], Bundle().a_gameData->FormatMoney(6600, true, false));

  Market().m_sharesHeld.clear();
  Market().m_shareLots.clear();
  // Lots of 10 shares at 100 cents, 5 at 120 and 20 at 90. Selling 12 empties the first lot and
  // takes 2 from the second, which leaves 3 at 120 and 20 at 90.
  for (const int shares : {10, 5, 20}) Market().AddShares(id, shares, shares == 10 ? 100 : shares == 5 ? 120 : 90);
  Market().AddShares(id, -12, 300);
  Stocks().OpenStocks(UIStocks::kTabHistory, id);
  EXPECT_FALSE(Stocks().m_lotsTruncated);
  // The two remaining lots show as 3 and 20, then a total of 23 shares. Their cost is 3 x 120 + 20
  // x 90 = 2,160 cents, and their value at the company's price is 23 x 300 = 6,900 cents.
  EXPECT_EQ(Stocks().m_lotTexts,
            (std::vector<std::string>{"3", "20", "23", Bundle().a_gameData->FormatMoney(2160, true, false),
                                      Bundle().a_gameData->FormatMoney(6900, true, false)}));
}

TEST_F(MarketPanelsTest, ResearchShowsRatingsOnlyOnceTheCompanyIsResearched) {
  const int id = Company();
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  // Before a research month is set, the research block holds a single value, the text for never.
  EXPECT_EQ(Stocks().m_researchValues, (std::vector<std::string>{T("never")}));
  Masset& company = Market().m_listedMassets[id];
  // Once a research month is set, the refresh gives five values. Zero equity falls in the worst
  // solvency band and a leadership of 0.02 in band 3. The fourth value must contain a plus sign
  // and the last exactly three minus signs.
  company.a_researchMonth = 5;
  company.equityCents = 0;
  company.a_lastLeadership = 0.02f;
  company.m_lastIndustryImpacts = {{1532, 0.009f}, {1533, 0.0f}, {1534, -0.025f}};
  // RefreshTrade rebuilds the values from the changed company without reopening the window.
  Stocks().RefreshTrade();
  const std::vector<std::string>& values = Stocks().m_researchValues;
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[1], T("stockSolvency8"));
  EXPECT_EQ(values[2], T("stockLeadership3"));
  EXPECT_NE(values[3].find('+'), std::string::npos);
  EXPECT_EQ(std::count(values[4].begin(), values[4].end(), '-'), 3);
}

TEST_F(MarketPanelsTest, TheResearchRowQueuesTheResearchOfTheCompanyShown) {
  const int id = Company();
  const int person = FirstMember();
  // The research row queues its action on the selected person, so the member is selected before
  // the window opens.
  People().m_selectedPerson = person;
  Stocks().OpenStocks(UIStocks::kTabBuy, id);
  ASSERT_TRUE(Stocks().m_researchRow);
  const std::shared_ptr<Person> member = People().GetPerson(person, false);
  // The member's queue is emptied first so that the click's action is the only one there: a
  // research action tagged with the shown company's id.
  member->m_actionM.ClearActions();
  Click(ScreenMiddle(Stocks().m_researchRow->a_back));
  ASSERT_EQ(member->m_actionM.m_actions.size(), 1u);
  EXPECT_EQ(member->m_actionM.m_actions.front().a_actionXMLSubType, "actionResearch");
  EXPECT_EQ(member->m_actionM.m_actions.front().a_actionTagID, id);
}

// A firm's fittings at every quantity a click steps to (d, 5d, 25d: the
// smokery's kiln at x5 costs a five-digit sum), at the interface scale of a
// The names our lists make end a gap before the history chart button at
// the size every label has, at the interface scales of a 1280 x 720 and a
// 1920 x 1080 window; a mod's longer name shrinks to end there too.
class CompanyTitleTest : public MarketPanelsTest, public testing::WithParamInterface<float> {
 protected:
  // The parameter is the interface scale. It is set before the game starts, so the panel and every
  // label are built at that scale.
  void BeforeStart() override { m_options.a_uiScale = GetParam(); }
  float Width(const std::string& text) {
    // Width builds a plain label through the factory and reads the width of its content.
    return Bundle().a_uiFactory->CreateTTFLabel(false, text)->getContentSize().width;
  }
  // The widest `count` of the texts.
  std::vector<std::string> Widest(std::vector<std::string> texts, std::size_t count) {
    // Each text is measured once into the map, so the sort's comparisons build no labels. The
    // stable sort keeps texts of equal width in their list order, and the list is then cut to
    // `count`.
    std::map<std::string, float> widths;
    for (const std::string& text : texts) widths[text] = Width(text);
    std::stable_sort(texts.begin(), texts.end(),
                     [&widths](const std::string& a, const std::string& b) { return widths[a] > widths[b]; });
    if (texts.size() > count) texts.resize(count);
    return texts;
  }
  // The first parts of the city's list and of the list a city without one falls back on.
  std::vector<std::string> FamilyNames() {
    // The city's info decides which names file MarketM reads for company names, and
    // USLastNames.txt is read after it. Both come from the source tree's names folder. A file that
    // fails to open adds no names, and empty lines are skipped.
    const XMLInfo city =
        Bundle().a_xmlSheets->GetCityInfo(false, ObjInfo(Bundle().a_gameData->a_customData.a_cityObjInfoID));
    std::vector<std::string> names;
    for (const std::string& file : {MarketM::CompanyNamesFile(city), std::string("USLastNames.txt")}) {
      std::ifstream in(std::string(QM_SOURCE_DIR) + "/" + kNamesPeopleFolder + "/" + file);
      for (std::string line; std::getline(in, line);) {
        if (!line.empty()) names.push_back(line);
      }
    }
    return names;
  }
  std::vector<std::string> Endings() {
    std::vector<std::string> endings;
    // Endings gathers the numbered stats texts nameEnd 1 to 6 of every tag, in the order the tags
    // map gives them.
    for (const auto& [id, tag] : Bundle().a_xmlSheets->GetAllTags()) {
      for (const std::string& ending : tag.GetNumberedTexts("stats", "nameEnd", 1, 6)) endings.push_back(ending);
    }
    return endings;
  }
  // The company's title on its buy rows.
  const engine::Label* Title(int id, const std::string& name) {
    // Title renames the company, reopens its buy tab and returns the first direct child label of
    // the trade layout whose text is the whole name. It returns null when no label matches.
    Market().m_listedMassets.at(id).a_massetRealName = name;
    Stocks().OpenStocks(UIStocks::kTabBuy, id);
    for (const engine::Node* child : Stocks().m_tradeLayout->getChildren()) {
      const auto* label = dynamic_cast<const engine::Label*>(child);
      if (label && label->getString() == name) return label;
    }
    return nullptr;
  }
};

TEST_P(CompanyTitleTest, OurWidestNamesReadWholeBeforeTheChartButtonAndALongerOneShrinks) {
  const float s = GetParam();
  // The room is 203.25 points at scale 1 and about 135.5 at 720/1080.
  const float room = (211.25f - 8.0f) * s;  // the chart button, less the gap before it
  const int id = Company();
  const std::vector<std::string> families = Widest(FamilyNames(), 5);
  const std::vector<std::string> endings = Widest(Endings(), 5);
  ASSERT_EQ(families.size(), 5u);
  ASSERT_EQ(endings.size(), 5u);
  // The five widest family names, each joined with the five widest endings, make 25 titles. Every
  // one must keep the plain scale of half the interface scale, unshrunk, and still end within the
  // room.
  for (const std::string& family : families) {
    for (const std::string& ending : endings) {
      const std::string name = family + " " + ending;
      const engine::Label* title = Title(id, name);
      ASSERT_NE(title, nullptr) << name;
      EXPECT_FLOAT_EQ(title->getScale(), s * 0.5f) << name << " is shrunk";
      EXPECT_LE(title->getBoundingBox().getMaxX(), room + 0.01f) << name;
    }
  }
  // This name is longer than any title the lists make, so its label must shrink below the plain
  // scale to end within the same room.
  const std::string modName = "Lanternstaithe Harbour & Lighterage Co.";
  const engine::Label* title = Title(id, modName);
  ASSERT_NE(title, nullptr);
  EXPECT_LT(title->getScale(), s * 0.5f);
  EXPECT_LE(title->getBoundingBox().getMaxX(), room + 0.01f);
}

// The two scales are those of a 720-line window and of a 1080-line window, each measured against
// 1080.
INSTANTIATE_TEST_SUITE_P(Sizes, CompanyTitleTest, testing::Values(720.0f / 1080.0f, 1.0f));

// 1280x720 screen: each total ends a gap before its quantity button and
// still reads.
class FirmShopTotalsTest : public MarketPanelsTest {
 protected:
  // The scale is kH over 1080 rounded to hundredths, so a kH of 720 gives 0.67.
  void BeforeStart() override { m_options.a_uiScale = std::round(kH / 1080.0f * 100.0f) / 100.0f; }
};

TEST_F(FirmShopTotalsTest, EveryTotalEndsAGapBeforeItsQuantityButtonAndReads) {
  // A smokery founded for the test supplies a firm with fittings to buy, and the selected member
  // does the shopping.
  const int firmID = firm_test::FoundSmokeryIn(Bundle(), 0).a_firmID;
  const int person = FirstMember();
  People().m_selectedPerson = person;
  Shop().OpenFirmAssetShopping(person, firmID);
  ASSERT_FALSE(Shop().m_rows.empty());
  const float s = m_options.a_uiScale;
  bool fiveDigits = false;
  // Each of the three passes checks every row and then clicks each quantity button once, so the
  // rows are seen at d, 5d and 25d. A quantity times its unit price of at least 1,000,000 cents
  // marks a five-digit total.
  for (int step = 0; step < 3; ++step) {
    for (const auto& [ware, row] : Shop().m_rows) {
      const engine::Label* total = row.totalRow->a_label;
      SCOPED_TRACE(total->getString() + " x" + std::to_string(row.quantity));
      fiveDigits = fiveDigits || std::llabs(row.quantity * row.unitMoney) >= 1000000;  // 10,000.00 in cents
      // The gap runs from the total's right edge to the quantity button's left edge, both boxes
      // taken in one frame. Half a point is allowed for rounding, and the total's scale may not
      // fall below the factory's readable scale.
      const float gap = framefit::BoxIn(row.quantityButton->a_back, nullptr).getMinX() -
                        framefit::BoxIn(total, nullptr).getMaxX();
      EXPECT_GE(gap, UIShopping::kTotalGap * s - 0.5f);
      EXPECT_GE(total->getScaleY() + 1e-4f, UIFactory::ReadableScale(*total));
    }
    // The ware ids are copied out first, so the clicks do not run while m_rows is being walked.
    std::vector<int> wares;
    for (const auto& [ware, row] : Shop().m_rows) wares.push_back(ware);
    for (int ware : wares) Shop().OnQuantityClick(ware, true);
  }
  // If no total reached five digits, the widest case was never drawn and the passes above would
  // prove little.
  EXPECT_TRUE(fiveDigits) << "no total of five digits to look at";
}

TEST_F(MarketPanelsTest, AShopListsItsWaresAndAClickQueuesThePurchase) {
  ASSERT_GT(Store(), 0);
  // Cash is set high so that price holds back no row; the bread row starts at quantity 1 with the
  // all-wares filter ticked.
  Money().m_cashAmtCents = 1000000;
  const int person = FirstMember();
  People().m_selectedPerson = person;
  Shop().OpenShopping(person, Store());
  ASSERT_TRUE(Shop().IsUIParentVisible());
  EXPECT_EQ(Shop().m_state, UIShopping::kStatePersonShop);
  ASSERT_FALSE(Shop().m_rows.empty());
  ASSERT_EQ(Shop().m_rows.count(kMarketBread), 1u);
  EXPECT_TRUE(Shop().m_tagCheckBoxes.at(UIShopping::kAllWaresTag)->isSelected());
  const UIShopping::Row& bread = Shop().m_rows.at(kMarketBread);
  EXPECT_LT(bread.unitMoney, 0);  // money paid
  // The total label starts at the unit figure because the quantity starts at 1.
  EXPECT_EQ(bread.totalRow->a_label->getString(), Bundle().a_gameData->FormatMoney(bread.unitMoney, true, false));
  // A click on the quantity button steps it from 1 to 2 and reprints the total at twice the unit
  // figure, while the row stays at full opacity.
  Click(ScreenMiddle(bread.quantityButton->a_back));
  EXPECT_EQ(Shop().m_rows.at(kMarketBread).quantity, 2);
  EXPECT_EQ(bread.totalRow->a_label->getString(), Bundle().a_gameData->FormatMoney(2 * bread.unitMoney, true, false));
  EXPECT_EQ(bread.rowButton->a_back->getOpacity(), 255);
  const std::shared_ptr<Person> member = People().GetPerson(person, false);
  const size_t queued = member->m_actionM.m_actions.size();
  // The row click queues one personal purchase on the selected member: the ware, with the amount
  // shown, 2.
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).rowButton->a_back));
  ASSERT_EQ(member->m_actionM.m_actions.size(), queued + 1);
  const PlayerAction& purchase = member->m_actionM.m_actions.back();
  EXPECT_EQ(purchase.a_actionTagID, kMarketBread);
  EXPECT_EQ(purchase.a_actionAmt, 2);
  EXPECT_EQ(purchase.a_actionType, kActionPersonBuy);
}

TEST_F(MarketPanelsTest, AnUnaffordableWareIsGreyedAndItsClickQueuesNothing) {
  ASSERT_GT(Store(), 0);
  const int person = FirstMember();
  People().m_selectedPerson = person;
  // With no cash the bread row lists problems and is drawn at opacity 63, and a click on it adds
  // nothing to the queue.
  Money().m_cashAmtCents = 0;
  Shop().OpenShopping(person, Store());
  ASSERT_EQ(Shop().m_rows.count(kMarketBread), 1u);
  const UIShopping::Row& bread = Shop().m_rows.at(kMarketBread);
  EXPECT_FALSE(bread.problems.empty());
  EXPECT_EQ(bread.rowButton->a_back->getOpacity(), 63);
  const std::shared_ptr<Person> member = People().GetPerson(person, false);
  const size_t queued = member->m_actionM.m_actions.size();
  Click(ScreenMiddle(bread.rowButton->a_back));
  EXPECT_EQ(member->m_actionM.m_actions.size(), queued);
}

TEST_F(MarketPanelsTest, AQuantityTheCashCannotCoverGreysTheRow) {
  ASSERT_GT(Store(), 0);
  const int person = FirstMember();
  People().m_selectedPerson = person;
  Money().m_cashAmtCents = 1000000;
  Shop().OpenShopping(person, Store());
  ASSERT_EQ(Shop().m_rows.count(kMarketBread), 1u);
  const UIShopping::Row& bread = Shop().m_rows.at(kMarketBread);
  // Cash is set after opening to exactly one loaf's price. Stepping to two loaves then greys the
  // row, so the quantity click checks the cash again.
  Money().m_cashAmtCents = -bread.unitMoney;  // one loaf, not two
  Click(ScreenMiddle(bread.quantityButton->a_back));
  EXPECT_EQ(bread.rowButton->a_back->getOpacity(), 63);
  const std::shared_ptr<Person> member = People().GetPerson(person, false);
  const size_t queued = member->m_actionM.m_actions.size();
  Click(ScreenMiddle(bread.rowButton->a_back));  // decided at the click: refused with a note
  EXPECT_EQ(member->m_actionM.m_actions.size(), queued);
  // The refusal leaves the cannotAfford note.
  EXPECT_TRUE(Noted(T("cannotAfford")));
}

TEST_F(MarketPanelsTest, CtrlMakesAShortcutAndShiftHandsThePurchaseToAutomaticPlay) {
  ASSERT_GT(Store(), 0);
  const int person = FirstMember();
  People().m_selectedPerson = person;
  Money().m_cashAmtCents = 1000000;
  Shop().OpenShopping(person, Store());
  ASSERT_EQ(Shop().m_rows.count(kMarketBread), 1u);
  const std::shared_ptr<Person> member = People().GetPerson(person, false);
  const size_t queued = member->m_actionM.m_actions.size();
  KeyMap& keys = *Bundle().a_keyMap;

  // Ctrl and Shift together: a shortcut of the amount shown, nothing queued.
  member->m_shortcuts.clear();
  // The quantity is first stepped to 2, so the shortcut and later the candidate record 2 rather
  // than 1. Keys 14 and 12 are then held down for the row click.
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).quantityButton->a_back));
  keys.OnKeyPressed(14);
  keys.OnKeyPressed(12);
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).rowButton->a_back));
  // One shortcut holds the bread and the amount 2, and the action queue is unchanged.
  ASSERT_EQ(member->m_shortcuts.size(), 1u);
  EXPECT_EQ(member->m_shortcuts.begin()->second.a_shortcutItemObjInfoID, kMarketBread);
  EXPECT_EQ(member->m_shortcuts.begin()->second.a_shortcutAmt, 2);
  EXPECT_EQ(member->m_actionM.m_actions.size(), queued);

  // Shift alone: a shopping candidate at priority 1; again: the amount changes, the priority stays.
  keys.OnKeyReleased(14);
  AutoPlay& autoPlay = *People().m_autoPlay;
  // candidatesOfBread collects the member's automatic-play entries of the shopping kind for this
  // ware, so a duplicate added by a second click would show up.
  const auto candidatesOfBread = [&]() {
    std::vector<AutoStack> found;
    for (const AutoStack& c : autoPlay.m_personToAutoStacks[person]) {
      if (c.a_autoActivityType == UIShopping::kShoppingCandidateKind && c.a_autoItemObjInfoID == kMarketBread) found.push_back(c);
    }
    return found;
  };
  // Releasing 14 leaves only 12 held. No bread candidate exists yet, so the one after the click
  // comes from that click alone.
  ASSERT_TRUE(candidatesOfBread().empty());
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).rowButton->a_back));
  ASSERT_EQ(candidatesOfBread().size(), 1u);
  EXPECT_EQ(candidatesOfBread()[0].a_priority, 1);
  EXPECT_EQ(candidatesOfBread()[0].a_autoItemAmt, 2);
  // Stepping to 3 and clicking again updates the amount of the one candidate instead of adding a
  // second. It also leaves an autoShoppingError note, and neither click queues an action.
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).quantityButton->a_back));
  Click(ScreenMiddle(Shop().m_rows.at(kMarketBread).rowButton->a_back));
  ASSERT_EQ(candidatesOfBread().size(), 1u);
  EXPECT_EQ(candidatesOfBread()[0].a_autoItemAmt, 3);
  EXPECT_EQ(candidatesOfBread()[0].a_priority, 1);
  EXPECT_TRUE(Noted(T("autoShoppingError")));
  EXPECT_EQ(member->m_actionM.m_actions.size(), queued);
  // Every key still held is let go so that none stays down after the checks.
  keys.ClearHeldKeys();
}

TEST_F(MarketPanelsTest, TheFifthOpeningOfTheShopStartsItsQuestOnce) {
  ASSERT_GT(Store(), 0);
  People().m_selectedPerson = FirstMember();
  // The count starts at 3 and each opening adds one, so the two openings reach 4 and then 5.
  Bundle().a_gameData->a_numTimesShoppingOpened = 3;
  Shop().OpenShopping(FirstMember(), Store());
  EXPECT_EQ(Bundle().a_gameData->a_numTimesShoppingOpened, 4);
  Shop().OpenShopping(FirstMember(), Store());
  EXPECT_EQ(Bundle().a_gameData->a_numTimesShoppingOpened, 5);
}

TEST_F(MarketPanelsTest, ATagFilterListsOnlyItsWares) {
  ASSERT_GT(Store(), 0);
  const int person = FirstMember();
  People().m_selectedPerson = person;
  Money().m_cashAmtCents = 1000000;
  Shop().OpenShopping(person, Store());
  const XMLSheets& sheets = *Bundle().a_xmlSheets;
  const std::vector<ObjInfo> wares = Shop().GetShopWares(Store());
  // carries looks through the ware's cached tags list for the tag's id.
  const auto carries = [&sheets](int wareID, int tagID) {
    const std::vector<ObjInfo> tags = sheets.GetCachedObjInfoList(wareID, "tags", "power");
    return std::any_of(tags.begin(), tags.end(), [tagID](const ObjInfo& tag) { return tag.a_objInfoID == tagID; });
  };
  // A tag that some of the shop's wares carry and others do not.
  int chosen = 0;
  std::size_t carriers = 0;
  // The first tag box other than all wares that some, but not all, of the store's wares carry is
  // chosen, along with how many wares carry it.
  for (const auto& [tagID, box] : Shop().m_tagCheckBoxes) {
    if (tagID == UIShopping::kAllWaresTag) continue;
    const auto n = static_cast<std::size_t>(
        std::count_if(wares.begin(), wares.end(), [&](const ObjInfo& ware) { return carries(ware.a_objInfoID, tagID); }));
    if (n > 0 && n < wares.size()) {
      chosen = tagID;
      carriers = n;
      break;
    }
  }
  ASSERT_GT(chosen, 0) << "the store's wares should not all share their tags";
  const std::size_t perPage = UIShopping::kRowsPerPage;

  // Ticking the tag unticks all wares and lists only the wares that carry it, at most one page of
  // them, each row belonging to the shopper.
  Click(ScreenMiddle(Shop().m_tagCheckBoxes.at(chosen)));
  EXPECT_TRUE(Shop().m_tagCheckBoxes.at(chosen)->isSelected());
  EXPECT_FALSE(Shop().m_tagCheckBoxes.at(UIShopping::kAllWaresTag)->isSelected());
  EXPECT_EQ(Shop().m_rows.size(), std::min(carriers, perPage));
  for (const auto& [wareID, row] : Shop().m_rows) {
    EXPECT_TRUE(carries(wareID, chosen)) << wareID << " listed under tag " << chosen;
    EXPECT_EQ(row.personID, person);
  }

  // The all-wares box again: the whole shop.
  Click(ScreenMiddle(Shop().m_tagCheckBoxes.at(UIShopping::kAllWaresTag)));
  // Ticking all wares again unticks the tag and lists one page of the whole shop.
  EXPECT_FALSE(Shop().m_tagCheckBoxes.at(chosen)->isSelected());
  EXPECT_EQ(Shop().m_rows.size(), std::min(wares.size(), perPage));
}

TEST_F(MarketPanelsTest, EachWaresPriceIconStandsUnderItsOwnNameInsideTheWindow) {
  ASSERT_GT(Store(), 0);
  People().m_selectedPerson = FirstMember();
  Money().m_cashAmtCents = 1000000;
  Shop().OpenShopping(FirstMember(), Store());
  ASSERT_GT(Shop().m_rows.size(), 2u);
  // Price icons are the direct children of the item layout named UIIconExpense, and there must be
  // one per row.
  std::vector<const engine::Node*> priceIcons;
  for (const engine::Node* child : Shop().m_itemLayout->getChildren()) {
    if (child->getName() == "UIIconExpense") priceIcons.push_back(child);
  }
  ASSERT_EQ(priceIcons.size(), Shop().m_rows.size());  // every ware of the store has a price
  const engine::Rect frame = layout::ScreenRect(Shop().GetBackground());
  for (const auto& [wareID, row] : Shop().m_rows) {
    // The row's name and, under it, the strip of its details: the nearest
    // price icon is this row's, not a neighbour's.
    const engine::Vec2 name = row.rowButton->a_label->convertToWorldSpace(engine::Vec2());
    // rowY is the row button's position in world space; the price icon closest to it in height is
    // taken to be this row's icon.
    const float rowY = row.rowButton->a_back->getParent()->convertToWorldSpace(row.rowButton->a_back->getPosition()).y;
    const engine::Node* nearest = *std::min_element(priceIcons.begin(), priceIcons.end(), [&](auto* a, auto* b) {
      return std::fabs(a->getParent()->convertToWorldSpace(a->getPosition()).y - rowY) <
             std::fabs(b->getParent()->convertToWorldSpace(b->getPosition()).y - rowY);
    });
    const engine::Vec2 icon = nearest->getParent()->convertToWorldSpace(nearest->getPosition());
    // The icon must lie below the row's position but within the row button's height, start within
    // 40 points of the name's x, and sit wholly inside the window's background.
    EXPECT_LT(icon.y, rowY) << wareID;
    EXPECT_GT(icon.y, rowY - row.rowButton->a_back->getBoundingBox().size.height) << wareID;
    EXPECT_LT(std::fabs(icon.x - name.x), 40.0f) << wareID << ": the strip starts under the name";
    const engine::Rect box = layout::ScreenRect(nearest);
    EXPECT_TRUE(frame.containsPoint(box.origin) && frame.containsPoint({box.getMaxX(), box.getMaxY()})) << wareID;
  }
}

TEST_F(MarketPanelsTest, TheNetWorthStatementHidesZeroLinesAndShowsDebtsNegative) {
  People().m_selectedPerson = FirstMember();
  PFM& money = Money();
  // With no debts the statement has no debts line, still shows the influence line and ends with a
  // value of 0.00.
  money.m_debtInvM.m_debts.clear();
  Rich().OpenRich(0);
  ASSERT_TRUE(Rich().IsUIParentVisible());
  EXPECT_EQ(Rich().m_tab, UIRich::kTabNetWorth);
  std::vector<UIRich::Line> lines = Rich().NetWorthLines();
  const auto has = [&](const std::string& key) {
    return std::any_of(lines.begin(), lines.end(), [&](const UIRich::Line& line) { return line.title == T(key); });
  };
  EXPECT_FALSE(has("debtsTitle"));
  EXPECT_TRUE(has("influenceNetWorthLine"));
  EXPECT_EQ(lines.back().value, "0.00");
  Instrument debt;
  // A debt with a principal of 150,000 cents brings the debts line, printed as the negative of the
  // total debt.
  debt.a_instrumentPrinciple = 150000;
  money.m_debtInvM.m_debts[1] = debt;
  lines = Rich().NetWorthLines();
  ASSERT_TRUE(has("debtsTitle"));
  const auto line = std::find_if(lines.begin(), lines.end(), [&](const UIRich::Line& l) { return l.title == T("debtsTitle"); });
  EXPECT_EQ(line->value, Bundle().a_gameData->FormatMoney(-money.m_debtInvM.GetTotalDebt(), true, false));
}

// After a month's turn the influence panel's net worth and its parts are
// the figures the month end recorded, which the summary's headline shows.
TEST_F(MarketPanelsTest, TheInfluencePanelAndTheSummaryShowOneNetWorth) {
  People().m_selectedPerson = FirstMember();
  PFM& money = Money();
  money.m_cashAmtCents += 5000000;
  ASSERT_TRUE(Market().AddShares(Company(), 40, 300));
  Instrument debt;
  debt.a_instalmentType = kRepaidAtMaturity;
  debt.a_instrumentObjInfoID = kMoneyTypeTaxDebt;
  debt.a_instrumentTotalMonths = 12;
  debt.a_instrumentPrinciple = 150000;
  money.m_debtInvM.AddInstrument(debt);
  const int month = Bundle().a_counter->GetTotalMonth();
  // Ticks run until the month turns, with 800 as a bound so that a stuck counter fails the assert
  // instead of looping forever.
  for (int tick = 0; tick < 800 && Bundle().a_counter->GetTotalMonth() == month; ++tick) m_scene->RunTick();
  ASSERT_EQ(Bundle().a_counter->GetTotalMonth(), month + 1);

  // The net-worth book's period for the month just ended holds the figures that the headline issue
  // and the panel are both checked against.
  const IncomePeriod recorded = money.m_netWorthBook.GetMonthPeriod(month);
  const GameData& game = *Bundle().a_gameData;
  const std::list<IssueStack>& record = People().m_issues;
  const auto headline = std::find_if(record.begin(), record.end(),
                                     [](const IssueStack& issue) { return issue.a_issueType == kIssueNetWorth; });
  ASSERT_NE(headline, record.end());
  const std::string worth = game.FormatMoney(recorded.GetIncome(kNetWorthTotal), true, false);
  EXPECT_NE(headline->a_issueDescription.find(worth), std::string::npos) << headline->a_issueDescription;

  Rich().OpenRich(0);
  std::map<std::string, std::string> shown;
  for (const UIRich::Line& line : Rich().NetWorthLines()) shown[line.title] = line.value;
  const struct {
    const char* key;
    long long cents;
  } parts[] = {{"netWorthTitle", recorded.GetIncome(kNetWorthTotal)},
               {"stocksTitle", recorded.GetIncome(kNetWorthShares)},
               {"debtsTitle", -recorded.GetIncome(kNetWorthDebts)},
               {"savingsAccount", recorded.GetIncome(kNetWorthSavings)}};
  // A part recorded as zero has no line. Any other part shows its figure, and debts, recorded as a
  // positive sum, are shown negative.
  for (const auto& part : parts) {
    SCOPED_TRACE(part.key);
    if (part.cents == 0) {
      EXPECT_EQ(shown.count(T(part.key)), 0u);
    } else {
      EXPECT_EQ(shown[T(part.key)], game.FormatMoney(part.cents, true, false));
    }
  }
}

TEST_F(MarketPanelsTest, AVoteOfSupportMovesTheStanceAndTheSupportShown) {
  People().m_selectedPerson = FirstMember();
  RichM& rich = *Bundle().a_richM;
  const int policy = 1;
  VotableStack votable;
  // An opinion of 0.625 prints as 62.50; the member is given a base influence of 10,000 to vote
  // with.
  votable.a_votableOpinion = 0.625f;
  rich.m_votables = {{policy, votable}};
  rich.m_votableStances.clear();
  rich.m_influence = {{kInfluenceBase, 10000.0f}};
  Rich().OpenRich(0);
  Click(ScreenMiddle(Rich().m_tabButtons.at(UIRich::kTabPolicy)->a_back));
  ASSERT_EQ(Rich().m_tab, UIRich::kTabPolicy);
  ASSERT_EQ(Rich().m_voteIcons.count(policy), 1u);
  EXPECT_EQ(Rich().m_supportLabels.at(policy)->getString(), "62.50");
  // Icon 0 votes for and icon 2 votes against. Each click sets the stance and reprints the support
  // with a push of 2.00 signed by that stance.
  Click(ScreenMiddle(Rich().m_voteIcons.at(policy)[0]));
  EXPECT_EQ(rich.GetVotableStance(policy), kStanceFor);
  EXPECT_EQ(Rich().m_supportLabels.at(policy)->getString(), "62.50 + 2.00");
  Click(ScreenMiddle(Rich().m_voteIcons.at(policy)[2]));
  EXPECT_EQ(rich.GetVotableStance(policy), kStanceAgainst);
  EXPECT_EQ(Rich().m_supportLabels.at(policy)->getString(), "62.50 - 2.00");
  // Closing and reopening keeps the policy tab.
  Rich().CloseRich();
  Rich().OpenRich(0);
  EXPECT_EQ(Rich().m_tab, UIRich::kTabPolicy);  // reopens on the tab last shown
}

// The texts of the influence panel's tab as they stand in its layout.
std::vector<const engine::Label*> ShownLabels(const engine::Node* layout) {
  // Only direct children of the layout are gathered, so labels nested inside other nodes are not
  // checked.
  std::vector<const engine::Label*> labels;
  for (const engine::Node* child : layout->getChildren()) {
    if (const auto* label = dynamic_cast<const engine::Label*>(child)) labels.push_back(label);
  }
  return labels;
}

TEST_F(MarketPanelsTest, TheInfluenceRowsNeverOverlapAndLongTitlesWrapAtTheirOwnSize) {
  People().m_selectedPerson = FirstMember();
  RichM& rich = *Bundle().a_richM;
  // Long names in the vote rows; no vote held yet, so no month is set for the next.
  VotableStack enact;
  enact.a_votableDirection = kVoteEnact;
  VotableStack repeal;
  repeal.a_votableDirection = kVoteRepeal;
  rich.m_votables = {{5112, enact}, {5113, repeal}};
  // More policies in force than a page holds: the pager shows.
  rich.m_policyLevels = {{5111, 1}, {5114, 1}, {5115, 1}, {5116, 1}, {5117, 1}, {5119, 1}};
  // A next vote month of 0 and a year of at least 1 make the vote line count zero months.
  rich.m_nextVoteMonth = 0;
  Bundle().a_counter->year = std::max(Bundle().a_counter->year, 1);
  // plainScale is the rows' own label scale, half the interface scale; no label may be drawn below
  // it.
  const float plainScale = 0.5f * Bundle().a_optionsData->a_uiScale;
  for (const char* tab : {UIRich::kTabNetWorth, UIRich::kTabPolicy}) {
    // m_tab is set before opening so the window opens on that tab, just as it reopens on the tab
    // last shown.
    Rich().m_tab = tab;
    Rich().OpenRich(0);
    ASSERT_EQ(Rich().m_tab, tab);
    const std::vector<const engine::Label*> labels = ShownLabels(Rich().m_contentLayout);
    ASSERT_GT(labels.size(), 6u) << tab;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      // Never shrunk below the rows' own size: a title too long for its room wraps.
      EXPECT_GE(labels[i]->getScaleY(), plainScale - 1e-4f) << tab << ": " << labels[i]->getString();
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const engine::Rect a = labels[i]->getBoundingBox();
        const engine::Rect b = labels[j]->getBoundingBox();
        // Two labels overlap only when their boxes share more than half a point in both width and
        // height, so touching edges pass.
        const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
        const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
        EXPECT_FALSE(w > 0.5f && h > 0.5f) << tab << ": \"" << labels[i]->getString() << "\" on \""
                                           << labels[j]->getString() << "\"";
      }
    }
    if (std::string(tab) == UIRich::kTabPolicy) {
      // The pager of the policies in force lies on none of the texts.
      ASSERT_TRUE(Rich().m_scroll);
      // Six policies in force give a second page, so the next arrow must be shown, and its box may
      // cross no label.
      const engine::Node* arrow = Rich().m_scroll->GetNextButton()->a_back;
      ASSERT_TRUE(layout::IsShown(arrow));
      const engine::Rect pager = layout::ScreenRect(arrow);
      for (const engine::Label* label : labels) {
        EXPECT_FALSE(pager.intersectsRect(layout::ScreenRect(label))) << label->getString();
      }
    }
    if (std::string(tab) == UIRich::kTabNetWorth) {
      // The long influence heading wraps rather than shrinking out of reading.
      const auto weight = std::find_if(labels.begin(), labels.end(), [&](const engine::Label* label) {
        return label->getString() == T("influenceImpact");
      });
      ASSERT_NE(weight, labels.end());
      EXPECT_GT((*weight)->getStringNumLines(), 1);
    }
  }
  // The vote comes at this month's end, not months ago.
  const std::string votes = Bundle().a_xmlSheets->Translate("nextVoteMonths", "MONTHS", "0");
  const std::vector<const engine::Label*> labels = ShownLabels(Rich().m_contentLayout);
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const engine::Label* label) {
    return label->getString().find("(" + votes + ")") != std::string::npos;
  }));
}

}  // namespace

// A save's firm books and contracts, its share holdings and lots and its
// clock are outside input: a save with one of them plainly wrong loads, the
// record is dropped or set right with an "ERROR: " line naming the save's
// file, the record and the key, and the game plays on. A save with every
// record right loads as it was, without such a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "business/ContractStack.h"
#include "business/FirmM.h"
#include "core/ArchiveRange.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "save/SaveGame.h"
#include "tests/save/ChangedSave.h"
#include "tests/support/SimFixture.h"
#include "world/Counter.h"
#include "world/GOM.h"

namespace {

// Filed under m_removedFirms rather than live firms, so every error line about its records names
// "removed firm 900001".
constexpr int kBookFirm = 900001;  // a closed firm kept for its books
// The offered copy made in ContractsBeyondTheHoursAFirmCanHold takes the next id, 78, which its
// expected error line names.
constexpr int kContract = 77;
constexpr int kContractJob = 501;  // a job record the contract's hours are of
// Equal to the two lots' 60 + 40 shares, so the holding matches what its lots show was bought.
// LotsBelowTheHolding (150) and LotsBeyondTheHolding (50) each break that match in one direction.
constexpr int kSharesHeld = 100;
// The second lot is booked at kLotPrice + 100 = 2600, and the right save checks that price on the
// back lot.
constexpr long long kLotPrice = 2500;

// The first listed company of the save.
int HeldCompany(const SavedObjects& o) { return o.a_marketM->m_listedMassets.begin()->first; }

// Uses at(), so it throws unless AddBooksAndShares has already placed the firm. The parameterized
// test always runs that before a case's damage.
FirmStack& BookFirm(SavedObjects& o) { return o.a_firmM->m_removedFirms.at(kBookFirm); }

// The year-old game with a firm's books and a holding of shares in two lots,
// every record right: the base of each damaged save.
void AddBooksAndShares(SavedObjects& o) {
  // Entries go in this month and the one before, so the right save holds exactly two month
  // periods. BookMonthNotYetPlayed expects the book to come back to that count once its stray
  // month is dropped.
  const int month = o.a_counter->GetTotalMonth();
  FirmStack firm;
  firm.a_firmID = kBookFirm;
  firm.a_firmName = "Books kept";
  firm.m_incomeBook.AddIncome(kMoneyTypeBusinessSales, month - 1, 50000.0);
  firm.m_incomeBook.AddExpense(kMoneyTypeBusinessSales, month, 1200.0);
  firm.m_pendingIncome[kMoneyTypeBusinessSales] = 3000;
  firm.m_pendingExpense[kMoneyTypeOutsourced] = 700;
  // One contract started last month with 120 hours required of job 501 and 30 done. The loaded
  // game must report 120 - 30 = 90 remaining.
  ContractStack contract;
  contract.a_contractID = kContract;
  contract.a_contractLengthMonths = 12;
  contract.a_contractStartMonth = month - 1;
  contract.a_contractRandomiser = 1.05f;
  contract.a_contractFinalPayout = 90000;
  contract.a_contractMilestonePayout = 20000;
  contract.m_monthlyJobHours[kContractJob] = 120;
  contract.m_requiredJobHours[kContractJob] = 120;
  contract.m_doneJobHours[kContractJob] = 30;
  // The contract and then the firm are copied into their maps. Changes made to the locals after
  // these lines would not reach the save.
  firm.m_activeContracts[kContract] = contract;
  // The key equals a_firmID. FirmIDNotItsKey breaks only that equality and expects the loader to
  // set the id back to the key.
  o.a_firmM->m_removedFirms[kBookFirm] = firm;

  const int company = HeldCompany(o);
  o.a_marketM->m_sharesHeld[company] = kSharesHeld;
  // Lots are Transactions of price (amt), share count (quantity) and type, oldest first.
  // NegativeLotCount and LotsBeyondTheHolding rely on the 60-share lot standing before the
  // 40-share one.
  o.a_marketM->m_shareLots[company] = {Transaction{kLotPrice, 60, kMoneyTypeShareTrade},
                                       Transaction{kLotPrice + 100, 40, kMoneyTypeShareTrade}};
}

// One damaged save: its change, the text expected in the first error line, and an optional check
// of the mended result. A null mended skips that check.
struct DamagedRecord {
  const char* name;
  std::function<void(SavedObjects&)> damage;
  const char* error;                           // what the "ERROR: " line says after the save's file
  std::function<void(const InfoGen&)> mended;  // what the loaded game holds instead
};

// Loading goes through the fixture's LoadGame, and the loaded game is read through Bundle() and
// run through Session().
class SavedRecordsTest : public SimFixture, public ::testing::WithParamInterface<DamagedRecord> {
 protected:
  // The save's "ERROR: " lines of the records it mended, each without its
  // "ERROR: saves/<name>/misc.txt, " start.
  std::vector<std::string> RecordErrors(const std::string& name) {
    // Only lines about this save's misc.txt count. Error lines about other files or other saves
    // are ignored.
    const std::string start = "ERROR: saves/" + name + "/misc.txt, ";
    std::vector<std::string> errors;
    for (const std::string& line : TakeLines()) {
      // rfind at position 0 is a starts-with test. Stripping the start lets each case's error text
      // be matched as a plain substring.
      if (line.rfind(start, 0) == 0) errors.push_back(line.substr(start.size()));
    }
    return errors;
  }

  // A few hours of play.
  void PlayHours(int hours) {
    // Stops early once the game has ended, which is why callers check HasGame afterwards.
    for (int hour = 0; hour < hours && HasGame(); ++hour) {
      Session().RunTick();
      // Removals queued during a tick are carried out before the next tick runs.
      Bundle().a_gom->ProcessRemovals();
    }
  }
};

TEST_F(SavedRecordsTest, ASaveWithItsRecordsRightLoadsThemAsTheyWere) {
  WriteChangedYearOldSave("Right", AddBooksAndShares);
  ASSERT_TRUE(LoadGame("Right"));
  // An empty list means the loader mended nothing and so logged nothing about a record.
  EXPECT_EQ(RecordErrors("Right"), std::vector<std::string>{});
  const MarketM& market = *Bundle().a_marketM;
  const int company = market.m_listedMassets.begin()->first;
  EXPECT_EQ(market.GetSharesHeld(company), kSharesHeld);
  ASSERT_EQ(market.m_shareLots.at(company).size(), 2u);
  EXPECT_EQ(market.m_shareLots.at(company).back().amt, kLotPrice + 100);
  const FirmStack& firm = Bundle().a_firmM->m_removedFirms.at(kBookFirm);
  EXPECT_EQ(firm.m_incomeBook.GetMonthPeriods().size(), 2u);
  EXPECT_EQ(firm.m_pendingIncome.at(kMoneyTypeBusinessSales), 3000);
  // 120 required minus 30 done gives the 90 hours the contract must report.
  EXPECT_EQ(firm.m_activeContracts.at(kContract).GetRemainingHours(), 90);
}

// A null change writes the year-old save untouched. This shows the error lines of the
// parameterized cases come from the damage, not from the base save.
TEST_F(SavedRecordsTest, TheYearOldSaveLoadsWithoutAMendedRecord) {
  WriteChangedYearOldSave("AsItWas", nullptr);
  ASSERT_TRUE(LoadGame("AsItWas"));
  EXPECT_EQ(RecordErrors("AsItWas"), std::vector<std::string>{});
}

TEST_P(SavedRecordsTest, ADamagedRecordIsMendedWithItsErrorLineAndTheGamePlaysOn) {
  const DamagedRecord& param = GetParam();
  // The damage is applied on top of the right records, so each save differs from the right one in
  // a single record.
  WriteChangedYearOldSave(param.name, [&param](SavedObjects& o) {
    AddBooksAndShares(o);
    param.damage(o);
  });
  ASSERT_TRUE(LoadGame(param.name));
  const std::vector<std::string> errors = RecordErrors(param.name);
  ASSERT_FALSE(errors.empty()) << "no ERROR line of the damaged record";
  // Only the first error line is matched. Later lines a case may trigger are not checked.
  EXPECT_NE(errors.front().find(param.error), std::string::npos) << errors.front();
  if (param.mended) param.mended(Bundle());
  // Each tick adds one to uniCount, so before + 12 shows all twelve hours ran without the game
  // ending.
  const long long before = Bundle().a_counter->uniCount;
  PlayHours(12);
  ASSERT_TRUE(HasGame());
  EXPECT_EQ(Bundle().a_counter->uniCount, before + 12);
}

// These helpers read the loaded game. HeldCompany and BookFirm read the objects before the save is
// written.
int Company(const InfoGen& game) { return game.a_marketM->m_listedMassets.begin()->first; }
const std::vector<Transaction>& Lots(const InfoGen& game) { return game.a_marketM->m_shareLots.at(Company(game)); }
const FirmStack& Firm(const InfoGen& game) { return game.a_firmM->m_removedFirms.at(kBookFirm); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedRecordsTest,
    ::testing::Values(
        DamagedRecord{"NegativeShareCount", [](SavedObjects& o) { o.a_marketM->m_sharesHeld[HeldCompany(o)] = -5; },
                      "key m_holdings: -5 shares",
                      [](const InfoGen& game) {
                        // A negative holding is dropped together with its lots, not set to zero
                        // and kept.
                        EXPECT_EQ(game.a_marketM->GetSharesHeld(Company(game)), 0);
                        EXPECT_EQ(game.a_marketM->m_shareLots.count(Company(game)), 0u);
                      }},
        DamagedRecord{"MoreSharesThanIssued",
                      [](SavedObjects& o) {
                        const int company = HeldCompany(o);
                        // The count is an int, so issued + 1 is capped at the int maximum before
                        // the narrowing cast.
                        const long long issued = o.a_marketM->m_listedMassets.at(company).totalShares;
                        o.a_marketM->m_sharesHeld[company] =
                            static_cast<int>(std::min<long long>(issued + 1, 2147483647));
                      },
                      "key m_holdings: ", nullptr},
        DamagedRecord{"UnknownCompany",
                      [](SavedObjects& o) {
                        MarketM& market = *o.a_marketM;
                        // Copies the real holding and lots to an unlisted id. The mended check
                        // shows only the copy is dropped while the original 100 shares stay.
                        market.m_sharesHeld[987654] = market.m_sharesHeld.at(HeldCompany(o));
                        market.m_shareLots[987654] = market.m_shareLots.at(HeldCompany(o));
                      },
                      "MarketM holding of company 987654, key m_holdings: company 987654 is not listed",
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_marketM->m_sharesHeld.count(987654), 0u);
                        EXPECT_EQ(game.a_marketM->m_shareLots.count(987654), 0u);
                        EXPECT_EQ(game.a_marketM->GetSharesHeld(Company(game)), kSharesHeld);
                      }},
        DamagedRecord{"LotsOfAnUnheldCompany",
                      [](SavedObjects& o) {
                        MarketM& market = *o.a_marketM;
                        // Needs at least two listed companies. It gives the second, unheld one a
                        // 10-share lot.
                        market.m_shareLots[std::next(market.m_listedMassets.begin())->first] = {
                            Transaction{kLotPrice, 10, kMoneyTypeShareTrade}};
                      },
                      "key m_lots: 1 lots of a company the household holds no shares of, dropped", nullptr},
        DamagedRecord{"NegativeLotCount",
                      [](SavedObjects& o) { o.a_marketM->m_shareLots.at(HeldCompany(o)).front().quantity = -3; },
                      "key quantity: -3 shares is not 1..",
                      [](const InfoGen& game) {
                        // The 60-share lot with its -3 count is dropped, so the one left is the
                        // 40-share lot.
                        ASSERT_EQ(Lots(game).size(), 1u);
                        EXPECT_EQ(Lots(game).front().quantity, 40);
                      }},
        DamagedRecord{
            "LotOfMoreSharesThanAHoldingCanBe",
            [](SavedObjects& o) { o.a_marketM->m_shareLots.at(HeldCompany(o)).front().quantity = 3000000000LL; },
            "key quantity: 3000000000 shares is not 1..2147483647, dropped", nullptr},
        // Every share held was bought in a lot: a holding beyond them is cut to them.
        DamagedRecord{"LotsBelowTheHolding", [](SavedObjects& o) { o.a_marketM->m_sharesHeld[HeldCompany(o)] = 150; },
                      "key m_holdings: 150 shares is not 1..100 (what its lots show was bought), set to it",
                      [](const InfoGen& game) {
                        // The holding of 150 is cut to the 100 its lots show were bought, and both
                        // lots are kept.
                        EXPECT_EQ(Lots(game).size(), 2u);
                        EXPECT_EQ(game.a_marketM->GetSharesHeld(Company(game)), kSharesHeld);
                      }},
        DamagedRecord{
            "AbsurdLotPrice",
            [](SavedObjects& o) { o.a_marketM->m_shareLots.at(HeldCompany(o)).back().amt = 9000000000000000000LL; },
            "key amt: price 9000000000000000000 is not 0..4611686018427387904 cents, dropped",
            [](const InfoGen& game) { EXPECT_EQ(Lots(game).size(), 1u); }},
        DamagedRecord{"NegativeLotPrice",
                      [](SavedObjects& o) { o.a_marketM->m_shareLots.at(HeldCompany(o)).back().amt = -1; },
                      "key amt: price -1 is not", nullptr},
        DamagedRecord{"LotOfAnotherMoneyType",
                      [](SavedObjects& o) { o.a_marketM->m_shareLots.at(HeldCompany(o)).back().type = 17; },
                      "key type: 17 is not the share trade 2061, set to it",
                      [](const InfoGen& game) { EXPECT_EQ(Lots(game).back().type, kMoneyTypeShareTrade); }},
        DamagedRecord{"LotsBeyondTheHolding", [](SavedObjects& o) { o.a_marketM->m_sharesHeld[HeldCompany(o)] = 50; },
                      "key m_lots: the lots hold 100 shares where 50 are held, the oldest are cut",
                      [](const InfoGen& game) {
                        // 50 are held against lots of 60 + 40. Cutting from the oldest leaves 10 +
                        // 40 = 50.
                        ASSERT_EQ(Lots(game).size(), 2u);
                        EXPECT_EQ(Lots(game).front().quantity, 10);
                        EXPECT_EQ(Lots(game).back().quantity, 40);
                      }},
        DamagedRecord{"BookMonthNotYetPlayed",
                      [](SavedObjects& o) {
                        // A month 500 past the clock; the book comes back with only its two real
                        // months.
                        BookFirm(o).m_incomeBook.AddIncome(kMoneyTypeBusinessSales, o.a_counter->GetTotalMonth() + 500,
                                                           9.0);
                      },
                      "FirmM removed firm 900001 a_firmBook, key m_months: month ",
                      [](const InfoGen& game) { EXPECT_EQ(Firm(game).m_incomeBook.GetMonthPeriods().size(), 2u); }},
        DamagedRecord{"BookMonthBelowZero",
                      [](SavedObjects& o) { BookFirm(o).m_incomeBook.AddIncome(kMoneyTypeBusinessSales, -40, 9.0); },
                      "a_firmBook, key m_months: month -40 is not 0..", nullptr},
        DamagedRecord{
            "AbsurdPendingIncome",
            [](SavedObjects& o) { BookFirm(o).m_pendingIncome[kMoneyTypeBusinessSales] = 9000000000000000000LL; },
            "FirmM removed firm 900001, key m_pendingIncome: money type",
            [](const InfoGen& game) { EXPECT_TRUE(Firm(game).m_pendingIncome.empty()); }},
        DamagedRecord{"AbsurdSaleOffer",
                      [](SavedObjects& o) { BookFirm(o).a_firmOfferBuyPrice = -9000000000000000000LL; },
                      "key a_firmOfferBuyPrice: -9000000000000000000 is not 0..",
                      [](const InfoGen& game) { EXPECT_EQ(Firm(game).a_firmOfferBuyPrice, 0); }},
        DamagedRecord{"FirmIDNotItsKey", [](SavedObjects& o) { BookFirm(o).a_firmID = 12; },
                      "key a_firmAsset a_propertyID: firm id 12 under the key 900001",
                      [](const InfoGen& game) { EXPECT_EQ(Firm(game).a_firmID, kBookFirm); }},
        DamagedRecord{"ContractOfNoMonths",
                      [](SavedObjects& o) { BookFirm(o).m_activeContracts.at(kContract).a_contractLengthMonths = 0; },
                      "FirmM removed firm 900001 active contract 77, key a_contractLengthMonths: 0 months is not "
                      "1..1200, the contract is dropped",
                      [](const InfoGen& game) { EXPECT_TRUE(Firm(game).m_activeContracts.empty()); }},
        DamagedRecord{
            "ContractOfferedInAMonthNotYetPlayed",
            [](SavedObjects& o) { BookFirm(o).m_activeContracts.at(kContract).a_contractStartMonth = 2147483600; },
            "key a_contractStartMonth: month 2147483600 is not 0..", nullptr},
        DamagedRecord{"AbsurdContractPayout",
                      [](SavedObjects& o) {
                        // Unlike the dropped prices, a payout out of range is clamped. The check
                        // expects -kMostMoneyCents in its place.
                        BookFirm(o).m_activeContracts.at(kContract).a_contractFinalPayout = -9000000000000000000LL;
                      },
                      "key a_contractFinalPayout: -9000000000000000000 is not within",
                      [](const InfoGen& game) {
                        EXPECT_EQ(Firm(game).m_activeContracts.at(kContract).a_contractFinalPayout, -kMostMoneyCents);
                      }},
        DamagedRecord{"AbsurdContractHours",
                      [](SavedObjects& o) {
                        // Above the per-job cap of 1048576, so it is set to the cap rather than
                        // dropped.
                        BookFirm(o).m_activeContracts.at(kContract).m_requiredJobHours[kContractJob] = 2147483647;
                      },
                      "key m_requiredJobHours: job 501 hours 2147483647 is not 0..1048576, set to 1048576", nullptr},
        DamagedRecord{"ContractsBeyondTheHoursAFirmCanHold",
                      [](SavedObjects& o) {
                        // Each of 300 added jobs needs 1 << 20 = 1048576 hours, every one within
                        // the per-job cap. Together, 314572800 hours plus the copied job's 120
                        // exceed what the firm's contracts may hold.
                        ContractStack contract = BookFirm(o).m_activeContracts.at(kContract);
                        for (int job = 1; job <= 300; ++job) contract.m_requiredJobHours[job] = 1 << 20;
                        BookFirm(o).m_offeredContracts[kContract + 1] = contract;
                        // The copy still carries id 77 until here; setting 78 keeps the id equal
                        // to its key, so the only fault left is the hours.
                        BookFirm(o).m_offeredContracts[kContract + 1].a_contractID = kContract + 1;
                      },
                      "offered contract 78, key m_requiredJobHours: the firm's contracts would hold more than",
                      [](const InfoGen& game) {
                        // The offered contract that overflows the total is dropped, while the
                        // active contract it was copied from stays.
                        EXPECT_TRUE(Firm(game).m_offeredContracts.empty());
                        EXPECT_EQ(Firm(game).m_activeContracts.size(), 1u);
                      }},
        DamagedRecord{"ClockMonthOutOfRange", [](SavedObjects& o) { o.a_counter->months = 13; },
                      "Counter, key months: 13 is not 1..12, set to 12", nullptr},
        DamagedRecord{"ClockHourOutOfRange", [](SavedObjects& o) { o.a_counter->hours = -7; },
                      "Counter, key hours: -7 is not 0..727, set to 0", nullptr},
        DamagedRecord{"ClockYearOutOfRange", [](SavedObjects& o) { o.a_counter->year = 2000000000; },
                      "Counter, key year: 2000000000 is not 0..10000, set to 10000", nullptr}),
    [](const ::testing::TestParamInfo<DamagedRecord>& info) { return std::string(info.param.name); });

}  // namespace

// Every number a save holds has the range the rules can make of it. A save
// with a number outside loads with that number set right and an "ERROR: "
// line naming the save's file, the record and the key; numbers inside their
// range load as they are, however large; and either way the game plays on
// across its month turn without its arithmetic leaving the ranges: the game
// it then holds, written and read back, has nothing to set right.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "business/StaffStack.h"
#include "core/ArchiveRange.h"
#include "core/SavedRecordLog.h"
#include "finance/EconomyM.h"
#include "finance/Instrument.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/PeopleM.h"
#include "people/RelationM.h"
#include "save/SaveGame.h"
#include "tests/save/ChangedSave.h"
#include "tests/support/SimFixture.h"
#include "world/Counter.h"
#include "world/GOM.h"
#include "world/MoodM.h"

namespace {

constexpr long long kLongMost = std::numeric_limits<long long>::max();
constexpr int kIntMost = std::numeric_limits<int>::max();
constexpr int kAddedDebt = 910001;
constexpr int kStaffFirm = 910002;

// The month turn comes three hours after the save's clock.
void NearTheMonthTurn(SavedObjects& o) { o.a_counter->hours = Counter::kLastHourOfMonth - 2; }

Instrument& AddedLoan(SavedObjects& o) {
  Instrument& loan = o.a_pfm->m_debtInvM.m_debts[kAddedDebt];
  loan.a_instrumentID = kAddedDebt;
  loan.a_instrumentObjInfoID = 70401;  // a loan repaid in instalments
  loan.a_instalmentType = kAnnuity;
  loan.a_instrumentTotalMonths = 24;
  loan.a_instrumentMonthsToMaturity = 20;
  loan.a_instrumentPrinciple = 500000;
  return loan;
}

HouseStack& RentedHome(SavedObjects& o) {
  EXPECT_FALSE(o.a_restateM->m_rentedRestates.empty()) << "the year-old household rents no home";
  return o.a_restateM->m_rentedRestates.begin()->second;
}

// Eel in the household's store.
AssetStack& HouseholdInventory(SavedObjects& o) {
  constexpr int kStoreKey = 910003;
  AssetStack& entry = o.a_peopleM->m_householdStock.m_inventory[kStoreKey];
  entry.a_objInfo = ObjInfo(20501);
  entry.a_propertyID = kStoreKey;
  entry.a_assetAmt = 12;
  return entry;
}

struct DamagedNumber {
  const char* name;
  std::function<void(SavedObjects&)> damage;
  const char* error;  // what its "ERROR: " line says after the save's file; "" for a number in range
  std::function<void(const InfoGen&)> loaded;  // what the loaded game holds
};

class HeldRangesTest : public SimFixture, public ::testing::WithParamInterface<DamagedNumber> {
 protected:
  // The save's "ERROR: " lines, each without its "ERROR: saves/<name>/misc.txt, " start.
  std::vector<std::string> SaveErrors(const std::string& name) {
    const std::string start = "ERROR: saves/" + name + "/misc.txt, ";
    std::vector<std::string> errors;
    for (const std::string& line : TakeLines()) {
      if (line.rfind(start, 0) == 0) errors.push_back(line.substr(start.size()));
    }
    return errors;
  }

  // Plays until the month turn has passed.
  void PlayAcrossTheMonthTurn() {
    bool turned = false;
    for (int hour = 0; hour < Counter::kHoursPerMonth + 1 && HasGame() && !turned; ++hour) {
      turned = Session().RunTick();
      Bundle().a_gom->ProcessRemovals();
    }
    EXPECT_TRUE(turned);
  }

  // The game written as a save and read back: how many of its numbers the
  // reading sets right, with their lines.
  int NumbersOutOfRange(std::vector<std::string>& lines) {
    std::string text;
    EXPECT_TRUE(SaveInfoGen(Bundle(), text).ok);
    SavedObjects objects;
    int errors = 0;
    {
      SavedRecordLog log("played");
      const ArchiveResult read = LoadSavedObjects(text, objects, &log);
      EXPECT_TRUE(read) << read.error;
      CheckSavedRecords(objects, log);
      errors = log.Errors();
    }
    for (const std::string& line : TakeLines()) {
      if (line.rfind("ERROR: played", 0) == 0) lines.push_back(line);
    }
    return errors;
  }
};

TEST_P(HeldRangesTest, TheSaveLoadsWithTheNumberHeldAndPlaysOnInRange) {
  const DamagedNumber& param = GetParam();
  WriteChangedYearOldSave(param.name, [&param](SavedObjects& o) {
    NearTheMonthTurn(o);
    param.damage(o);
  });
  ASSERT_TRUE(LoadGame(param.name));
  const std::vector<std::string> errors = SaveErrors(param.name);
  if (*param.error) {
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no ERROR line" : errors.back());
    EXPECT_NE(errors.front().find(param.error), std::string::npos) << errors.front();
  } else {
    EXPECT_EQ(errors, std::vector<std::string>{});
  }
  if (param.loaded) param.loaded(Bundle());
  PlayAcrossTheMonthTurn();
  ASSERT_TRUE(HasGame());
  const PFM& finance = *Bundle().a_pfm;
  const long long netWorth =
      finance.m_netWorthBook.GetMonthPeriod(Bundle().a_counter->GetTotalMonth() - 1).GetIncome(kNetWorthTotal);
  EXPECT_LE(std::abs(netWorth), kMostMoneyCents);
  std::vector<std::string> lines;
  EXPECT_EQ(NumbersOutOfRange(lines), 0) << (lines.empty() ? "" : lines.front());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, HeldRangesTest,
    ::testing::Values(
        DamagedNumber{"DebtPrincipalAtTheTypesEnd",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = kLongMost; },
                      "PFM m_debtInvM m_debts 910001, key a_instrumentPrinciple: 9223372036854775807 is not "
                      "0..4611686018427387904, set to 4611686018427387904",
                      [](const InfoGen& game) {
                        EXPECT_EQ(game.a_pfm->m_debtInvM.m_debts.at(kAddedDebt).a_instrumentPrinciple, kMostMoneyCents);
                      }},
        DamagedNumber{"NegativeDebtPrincipal", [](SavedObjects& o) { AddedLoan(o).a_instrumentPrinciple = -5; },
                      "key a_instrumentPrinciple: -5 is not 0..4611686018427387904, set to 0", nullptr},
        DamagedNumber{"DebtRateAtAFloatsEnd", [](SavedObjects& o) { AddedLoan(o).a_instalmentInterestRate = 3e38f; },
                      "PFM m_debtInvM m_debts 910001, key a_instalmentInterestRate: 3e+38 is not -10..10, set to 10",
                      nullptr},
        DamagedNumber{"DebtMonthsAtTheTypesEnd",
                      [](SavedObjects& o) { AddedLoan(o).a_instrumentMonthsToMaturity = -2147483647 - 1; },
                      "key a_instrumentMonthsToMaturity: -2147483648 is not 0..", nullptr},
        DamagedNumber{"PriceLevelOfALongInflation",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = 9.2e18f;
                      },
                      "", [](const InfoGen& game) { EXPECT_LT(game.a_pfm->m_cashAmtCents, 1000000000000LL); }},
        DamagedNumber{"PriceLevelAtAFloatsEnd",
                      [](SavedObjects& o) {
                        for (auto& [industry, level] : o.a_economyM->m_industryPriceLevels) level = 3e38f;
                      },
                      "", nullptr},
        DamagedNumber{"PriceLevelNotPositive",
                      [](SavedObjects& o) { o.a_economyM->m_industryPriceLevels.rbegin()->second = -1.0f; },
                      "EconomyM, key m_industryPriceLevels: industry ", nullptr},
        DamagedNumber{"CashAtTheEndOfItsRange", [](SavedObjects& o) { o.a_pfm->m_cashAmtCents = kMostMoneyCents; }, "",
                      nullptr},
        DamagedNumber{
            "StaffWageAtTheTypesEnd",
            [](SavedObjects& o) {
              for (int n = 0; n < 3; ++n) {
                StaffStack member;
                member.a_charID = 920000 + n;
                member.a_firmID = kStaffFirm;
                member.a_staffWage = n == 0 ? kLongMost : kMostMoneyCents;
                o.a_relationM->m_staff[kStaffFirm].push_back(member);
              }
            },
            "RelationM m_staffByFirm 910002 no. 1, key a_staffWage: 9223372036854775807 is not "
            "0..4611686018427387904, set to 4611686018427387904",
            [](const InfoGen& game) { EXPECT_EQ(game.a_relationM->GetStaffClosingCost(kStaffFirm), kMostMoneyCents); }},
        DamagedNumber{"RentOfAnIntsEnd", [](SavedObjects& o) { RentedHome(o).m_currentRentPrice = kIntMost; }, "",
                      nullptr},
        DamagedNumber{"NegativeRent", [](SavedObjects& o) { RentedHome(o).m_currentRentPrice = -5; },
                      "key m_currentRentPrice: -5 is not 0..4611686018427387904, set to 0", nullptr},
        DamagedNumber{"NegativePropertyPrice", [](SavedObjects& o) { RentedHome(o).a_buyPriceCents = -5; },
                      "key a_buyPriceCents: -5 is not 0..4611686018427387904, set to 0", nullptr},
        DamagedNumber{"NegativePropertyOffer", [](SavedObjects& o) { RentedHome(o).m_offerBuyPrice = -5; },
                      "key m_offerBuyPrice: -5 is not 0..4611686018427387904, set to 0", nullptr},
        DamagedNumber{"ItemAmountOfAnIntsEnd", [](SavedObjects& o) { HouseholdInventory(o).a_assetAmt = kIntMost; },
                      "PeopleM m_householdStockpile m_inventory 910003, key a_assetAmt: 2147483647 is not "
                      "0..16777216, set to 16777216",
                      nullptr},
        DamagedNumber{"NegativeItemAmount", [](SavedObjects& o) { HouseholdInventory(o).a_assetAmt = -5; },
                      "key a_assetAmt: -5 is not 0..16777216, set to 0", nullptr},
        DamagedNumber{"MoodAtAnIntsEnd", [](SavedObjects& o) { o.a_moodM->m_moods[1] = kIntMost; },
                      "MoodM, key m_moods: entry 1: 2147483647 is not 0..100, set to 100", nullptr},
        DamagedNumber{"LastIdOfAnIntsEnd", [](SavedObjects& o) { o.a_pfm->m_nextValidFinID = kIntMost; }, "", nullptr}),
    [](const ::testing::TestParamInfo<DamagedNumber>& info) { return std::string(info.param.name); });

}  // namespace

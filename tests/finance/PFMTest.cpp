// The household's money: every transfer through AddTransaction into cash,
// books, the firm's book, the log and the coin note; payments beyond the cash
// become short debts; affordability; worth; the saved fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "business/FirmM.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/XMLSheets.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "tests/core/ArchiveRoundTrip.h"
#include "tests/people/HouseholdFixture.h"
#include "tests/save/OldPatchArchive.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "world/AchieveM.h"

namespace {

// Fixture that starts the household game and keeps the household's finances, its top-dash notes
// and the month current after Start(). Every test then reads the books of that month.
class PFMTest : public HouseholdTest {
 protected:
  // The pointers and the month are taken only after Start(). m_month is read once here, so each
  // test checks the period of that starting month.
  void SetUp() override {
    HouseholdTest::SetUp();
    Start();
    m_pfm = Bundle().a_pfm;
    m_notes = Bundle().a_ui->m_topDash;
    m_month = Clock().GetTotalMonth();
  }
  // The newest note, or an empty one.
  NoteStack NewestNote() const { return m_notes->GetNotes().empty() ? NoteStack{} : m_notes->GetNotes().front(); }
  // operator[] creates the firm entry under id, or reuses an existing one. The name is set through
  // SetFirmName, so the stored name is what SetFirmName keeps; TypedFirmNamesLoseTheirColourMarkup
  // shows it differs from the text given.
  FirmStack& AddFirm(int id, const std::string& name) {
    FirmStack& firm = Bundle().a_firmM->m_firms[id];
    firm.a_firmID = id;
    Bundle().a_firmM->SetFirmName(id, name);
    return firm;
  }

  // Borrowed from the bundle, not owned by the fixture; set in SetUp and used only within one
  // test.
  PFM* m_pfm = nullptr;
  UITopDash* m_notes = nullptr;
  int m_month = 0;
};

// A zero amount leaves everything as it was: cash, the notes, the log and the month's expenses.
TEST_F(PFMTest, NothingIsBookedForNothing) {
  const long long cash = m_pfm->m_cashAmtCents;
  const std::size_t notes = m_notes->GetNotes().size();
  const std::size_t logged = m_pfm->m_transactions.size();
  // Arguments as the tests use them: amount in cents, money type, whether it is taxable, firm id,
  // and an item the payment is secured on.
  m_pfm->AddTransaction(0, 2151, true, 0, 0);
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash);
  EXPECT_EQ(m_notes->GetNotes().size(), notes);
  EXPECT_EQ(m_pfm->m_transactions.size(), logged);
  EXPECT_TRUE(m_pfm->m_statementBook.GetMonthPeriod(m_month).m_expenses.empty());
}

// Cash of 500 cannot cover 800. Cash stays at 500, and the whole 800, not the 300 shortfall,
// becomes a new debt. The debt runs three months, has instalment type 2, records the money type,
// and its id equals m_nextValidFinID.
TEST_F(PFMTest, APaymentBeyondTheCashBecomesAThreeMonthDebt) {
  m_pfm->m_cashAmtCents = 500;
  const std::size_t debts = m_pfm->m_debtInvM.m_debts.size();
  const std::size_t logged = m_pfm->m_transactions.size();
  m_pfm->AddTransaction(-800, kMoneyTypeEducationFees, false, 0, 0);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 500);
  ASSERT_EQ(m_pfm->m_debtInvM.m_debts.size(), debts + 1);
  const Instrument& debt = m_pfm->m_debtInvM.m_debts.rbegin()->second;
  EXPECT_EQ(debt.a_instrumentPrinciple, 800);
  EXPECT_EQ(debt.a_instrumentMonthsToMaturity, 3);
  EXPECT_EQ(debt.a_instrumentTotalMonths, 3);
  EXPECT_EQ(debt.a_instalmentType, 2);
  EXPECT_EQ(debt.a_instrumentObjInfoID, kMoneyTypeEducationFees);
  EXPECT_EQ(debt.a_instrumentID, m_pfm->m_nextValidFinID);
  // The unpaid payment is neither logged nor booked as an expense for the month.
  EXPECT_EQ(m_pfm->m_transactions.size(), logged);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(m_month).GetExpense(kMoneyTypeEducationFees), 0);
  // The error note has priority 1 and an error sound. The 800 cents show as 8.00, followed by a
  // no-break space (UTF-8 C2 A0) and the currency.
  const NoteStack note = NewestNote();
  EXPECT_EQ(note.a_notePriority, 1);
  EXPECT_EQ(note.a_noteSound, "sfxError2");
  EXPECT_EQ(note.a_noteString,
            "Not enough cash to pay 8.00\xC2\xA0mk for Education fees: it was added to your debts, due in "
            "three months.");

  // A debt for a firm's payment, secured on an item, remembers both.
  AddFirm(7, "Reed & Daughters");
  // A taxable payment of 900 for firm 7, secured on item 4242, goes beyond the cash. The new debt
  // keeps the firm id and lists the item as its security.
  m_pfm->AddTransaction(-900, 2151, true, 7, 4242);
  const Instrument& secured = m_pfm->m_debtInvM.m_debts.rbegin()->second;
  EXPECT_EQ(secured.a_instrumentFirmID, 7);
  EXPECT_EQ(secured.m_securedOnIDs, std::vector<int>{4242});

  // Exactly the cash may be spent.
  m_pfm->m_cashAmtCents = 800;
  // Cash of exactly 800 pays 800 outright and leaves 0, so the check allows cash to reach zero.
  // This time the payment is logged.
  m_pfm->AddTransaction(-800, kMoneyTypeEducationFees, false, 0, 0);
  EXPECT_EQ(m_pfm->m_cashAmtCents, 0);
  EXPECT_EQ(m_pfm->m_transactions.back().amt, -800);
}

// Taxable income of 5000 for firm 7 enters both household books as business income, not as wages,
// while the firm's own book keeps it as wages. Cash, the dash's cash target and the pending
// business-earnings stat all rise by 5000, and the log entry has quantity 1.
TEST_F(PFMTest, AFirmsIncomeReachesEveryBookUnderItsOwnTypes) {
  AddFirm(7, "Reed & Daughters");
  const long long cash = m_pfm->m_cashAmtCents;
  const long long earnings = Bundle().a_achieveM->m_pendingStats["stat_business_earnings"];
  m_pfm->AddTransaction(5000, kMoneyTypeWages, true, 7, 0);
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash + 5000);
  EXPECT_EQ(m_notes->m_cashTarget, cash + 5000);
  for (const IncomeSt* book : {&m_pfm->m_statementBook, &m_pfm->m_taxableBook}) {
    const IncomePeriod month = book->GetMonthPeriod(m_month);
    EXPECT_EQ(month.GetIncome(kMoneyTypeBusinessIncome), 5000);
    EXPECT_EQ(month.GetIncome(kMoneyTypeWages), 0);
  }
  const IncomeSt& firmBook = Bundle().a_firmM->m_firms.at(7).m_incomeBook;
  EXPECT_EQ(firmBook.GetMonthPeriod(m_month).GetIncome(kMoneyTypeWages), 5000);
  EXPECT_EQ(m_pfm->m_transactions.back().type, kMoneyTypeWages);
  EXPECT_EQ(m_pfm->m_transactions.back().quantity, 1);
  EXPECT_EQ(Bundle().a_achieveM->m_pendingStats["stat_business_earnings"], earnings + 5000);
  const NoteStack note = NewestNote();
  EXPECT_EQ(note.a_noteString, "Reed & Daughters: Wages and pay 50.00\xC2\xA0mk");
  EXPECT_EQ(note.a_notePriority, 4);
  EXPECT_EQ(note.a_noteGroup, "sfxCoin");
  // rfind(..., 0) == 0 tests that the sound's name starts with sfxCoin, so any suffix is accepted.
  EXPECT_EQ(note.a_noteSound.rfind("sfxCoin", 0), 0u);

  // A firm's payment is a business expense; the earnings count only income.
  m_pfm->AddTransaction(-1200, 2151, false, 7, 0);
  // The untaxed 1200 appears as business expense in the statement but not in the taxable book. The
  // firm's book keeps it under 2151, and the earnings stat is unchanged because it counts only
  // income.
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(m_month).GetExpense(kMoneyTypeBusinessExpense), 1200);
  EXPECT_EQ(m_pfm->m_taxableBook.GetMonthPeriod(m_month).GetExpense(kMoneyTypeBusinessExpense), 0);
  EXPECT_EQ(firmBook.GetMonthPeriod(m_month).GetExpense(2151), 1200);
  EXPECT_EQ(Bundle().a_achieveM->m_pendingStats["stat_business_earnings"], earnings + 5000);
}

// What the household books as a firm's money the firm's own book holds too:
// an open firm's and a closed one's kept book alike; money naming a firm the
// game has no book of is the household's own. A payment the cash cannot make
// is in neither book until its debt is paid, then in both.
TEST_F(PFMTest, AFirmsMoneyIsInItsOwnBookAndTheHouseholdsOrInNeither) {
  FirmM& firms = *Bundle().a_firmM;
  AddFirm(7, "Reed & Daughters");
  AddFirm(8, "Eel Quay Smokers");
  firms.RemoveFirm(8);
  // Looks among open firms first, then among removed ones. Firm 8, removed just above, therefore
  // still has a book, and an unknown id gives nullptr.
  auto firmBook = [&](int id) -> const IncomeSt* {
    if (firms.m_firms.count(id) != 0) return &firms.m_firms.at(id).m_incomeBook;
    if (firms.m_removedFirms.count(id) != 0) return &firms.m_removedFirms.at(id).m_incomeBook;
    return nullptr;
  };
  const struct {
    const char* name;
    int firmID;
    bool firmBooks;
    const char* note;  // how the coin note begins
  } cases[] = {{"open firm", 7, true, "Reed & Daughters: "},
               {"closed firm", 8, true, "Eel Quay Smokers: "},
               {"no such firm", 99, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_pfm->m_cashAmtCents = 100000;
    const IncomePeriod before = m_pfm->m_statementBook.GetMonthPeriod(m_month);
    // With no firm book the before and after values are both 0, so the difference is 0.
    const long long firmBefore = firmBook(c.firmID) ? firmBook(c.firmID)->GetMonthPeriod(m_month).GetExpense(2151) : 0;
    m_pfm->AddTransaction(-700, 2151, true, c.firmID, 0);
    const IncomePeriod after = m_pfm->m_statementBook.GetMonthPeriod(m_month);
    const long long business =
        after.GetExpense(kMoneyTypeBusinessExpense) - before.GetExpense(kMoneyTypeBusinessExpense);
    const long long own = after.GetExpense(2151) - before.GetExpense(2151);
    const long long inFirmBook =
        firmBook(c.firmID) ? firmBook(c.firmID)->GetMonthPeriod(m_month).GetExpense(2151) - firmBefore : 0;
    // What the household books as business expense must equal what the firm's book gained. That is
    // 700 for firms 7 and 8, while firm 99's 700 stays under 2151 as the household's own expense.
    EXPECT_EQ(business, inFirmBook);
    EXPECT_EQ(business, c.firmBooks ? 700 : 0);
    EXPECT_EQ(own, c.firmBooks ? 0 : 700);
    const std::string money = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(2151)).GetName();
    // The note must start with the firm prefix followed by the money type's name; for firm 99 the
    // prefix is empty.
    EXPECT_EQ(NewestNote().a_noteString.rfind(std::string(c.note) + money, 0), 0u) << NewestNote().a_noteString;
  }

  // Beyond the cash: a debt of the firm, in neither book; paid at its
  // maturity, in both.
  m_pfm->m_cashAmtCents = 100;
  // Lifetime totals are used so that the later instalment payments are counted whatever month they
  // fall in.
  const long long businessBefore = m_pfm->m_statementBook.GetLifetime().GetExpense(kMoneyTypeBusinessExpense);
  const long long firmBefore = firmBook(7)->GetLifetime().GetExpense(2151);
  // Cash of 100 cannot pay 900, so firm 7 gets a debt and neither book changes yet.
  m_pfm->AddTransaction(-900, 2151, true, 7, 0);
  EXPECT_EQ(m_pfm->m_statementBook.GetLifetime().GetExpense(kMoneyTypeBusinessExpense), businessBefore);
  EXPECT_EQ(firmBook(7)->GetLifetime().GetExpense(2151), firmBefore);
  m_pfm->m_cashAmtCents = 100000;
  // Three monthly instalments, with cash now 100000, reach the debt's three-month maturity. Only
  // then do both books gain the 900.
  for (int month = 0; month < 3; ++month) m_pfm->m_debtInvM.MonthlyInstalments();
  EXPECT_EQ(m_pfm->m_statementBook.GetLifetime().GetExpense(kMoneyTypeBusinessExpense), businessBefore + 900);
  EXPECT_EQ(firmBook(7)->GetLifetime().GetExpense(2151), firmBefore + 900);
  // The 700 under 2151 in the household's lifetime expense comes from the no-firm case alone; the
  // firm debt's 900 went to business expense.
  EXPECT_EQ(m_pfm->m_statementBook.GetLifetime().GetExpense(2151), 700);  // the case of no firm only
}

// A name over 16 characters keeps its first 16 and gains "...". The 20-character name loses four,
// the 16-character one stays whole, and the multi-byte letters in the third name count once each.
// An empty name drops the colon too.
TEST_F(PFMTest, TheCoinNoteShortensLongFirmNames) {
  const struct {
    const char* name;
    const char* prefix;
  } cases[] = {
      {"Fenholt Eel Traders!", "Fenholt Eel Trad...: "},    // 20 characters: the first 16
      {"Sixteen letters!", "Sixteen letters!: "},           // 16: whole
      {"Ålesund Rökeri & Söner", "Ålesund Rökeri &...: "},  // counted in characters, not bytes
      {"", ""},                                              // no name, no colon before the money
  };
  int id = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddFirm(++id, c.name);
    // Type 2151's name opens the note, and 100 cents are shown as 1.00.
    m_pfm->AddTransaction(100, 2151, false, id, 0);
    EXPECT_EQ(NewestNote().a_noteString, std::string(c.prefix) + "Going out 1.00\xC2\xA0mk");
  }
  // The household's own money has no prefix.
  m_pfm->AddTransaction(-100, 2151, false, 0, 0);
  EXPECT_EQ(NewestNote().a_noteString, "Going out -1.00\xC2\xA0mk");
}

// The marked-up name is expected to be stored as "RedEel Co", and the coin note uses that stored
// form.
TEST_F(PFMTest, TypedFirmNamesLoseTheirColourMarkup) {
  AddFirm(9, "@RED@Red^Eel@@ #3#Co@");
  EXPECT_EQ(Bundle().a_firmM->m_firms.at(9).a_firmName, "RedEel Co");
  m_pfm->AddTransaction(100, 2151, false, 9, 0);
  EXPECT_EQ(NewestNote().a_noteString, "RedEel Co: Going out 1.00\xC2\xA0mk");
}

TEST_F(PFMTest, OnlyTaxableMoneyReachesTheTaxableBook) {
  // Taxable wages of 700 reach both books; the untaxed 300 expense below reaches only the
  // statement.
  m_pfm->AddTransaction(700, kMoneyTypeWages, true, 0, 0);
  m_pfm->AddTransaction(-300, 2151, false, 0, 0);
  const IncomePeriod statement = m_pfm->m_statementBook.GetMonthPeriod(m_month);
  EXPECT_EQ(statement.GetIncome(kMoneyTypeWages), 700);
  EXPECT_EQ(statement.GetExpense(2151), 300);
  const IncomePeriod taxable = m_pfm->m_taxableBook.GetMonthPeriod(m_month);
  EXPECT_EQ(taxable.GetIncome(kMoneyTypeWages), 700);
  EXPECT_EQ(taxable.GetExpense(2151), 0);

  // A gain or loss booked for tax alone moves no cash and no statement.
  const long long cash = m_pfm->m_cashAmtCents;
  // BookTaxableAmount books -300 as a property expense of 300 in the taxable book alone. The zero
  // amount on the next line adds no business-sale income entry.
  m_pfm->BookTaxableAmount(-300, kMoneyTypeProperty);
  m_pfm->BookTaxableAmount(0, kMoneyTypeBusinessSale);
  EXPECT_EQ(m_pfm->m_taxableBook.GetMonthPeriod(m_month).GetExpense(kMoneyTypeProperty), 300);
  EXPECT_EQ(m_pfm->m_taxableBook.GetMonthPeriod(m_month).m_incomes.count(kMoneyTypeBusinessSale), 0u);
  EXPECT_EQ(m_pfm->m_statementBook.GetMonthPeriod(m_month).GetExpense(kMoneyTypeProperty), 0);
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash);
}

TEST_F(PFMTest, AMissingMoneyTypeIsReportedAndBooked) {
  TakeLines();
  const long long cash = m_pfm->m_cashAmtCents;
  // Money type 0 writes a warning line that ends in the amount, and the 250 is still added to
  // cash.
  m_pfm->AddTransaction(250, 0, false, 0, 0);
  EXPECT_TRUE(HasLine(TakeLines(), "WARNING: Money Type not defined: 250"));
  EXPECT_EQ(m_pfm->m_cashAmtCents, cash + 250);
}

// In these cases a cost of zero or below passes even with negative cash. Otherwise cash plus the
// extra credit must reach the cost: 40 + 60 covers 100, but 40 + 50 does not. The single refusal
// begins with the given prefix.
TEST_F(PFMTest, AffordabilityCountsTheExtraCreditAndNamesWhoCannotPay) {
  const struct {
    long long cash, cost, extra;
    std::string prefix;
    bool affordable;
    std::string reason;
  } cases[] = {
      {-500, 0, 0, "", true, ""},    // nothing to pay
      {-500, -20, 0, "", true, ""},  // money coming in
      {40, 40, 0, "", true, ""},
      {40, 100, 60, "", true, ""},
      {40, 100, 50, "Reed & Daughters restocking: ", false, "Reed & Daughters restocking: Not enough money."},
      {40, 41, 0, "", false, "Not enough money."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    m_pfm->m_cashAmtCents = c.cash;
    std::list<ActionProblem> problems;
    EXPECT_EQ(m_pfm->CanAfford(c.cost, problems, c.extra, c.prefix), c.affordable);
    if (c.affordable) {
      EXPECT_TRUE(problems.empty());
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems.front().a_problemString, c.reason);
    }
  }
}

// All 5000 transfers stay in the log in order. The month's gifts income is at least 1 + 2 + … +
// 5000 = 12,502,500 cents.
TEST_F(PFMTest, TheLogKeepsEveryTransfer) {
  m_pfm->m_transactions.clear();
  const int total = 5000;
  for (int n = 1; n <= total; ++n) m_pfm->AddTransaction(n, kMoneyTypeGifts, false, 0, 0);
  ASSERT_EQ(m_pfm->m_transactions.size(), static_cast<std::size_t>(total));
  EXPECT_EQ(m_pfm->m_transactions.front().amt, 1);
  EXPECT_EQ(m_pfm->m_transactions.back().amt, total);
  // The books still hold every amount of the month.
  EXPECT_GE(m_pfm->m_statementBook.GetMonthPeriod(m_month).GetIncome(kMoneyTypeGifts),
            static_cast<long long>(total) * (total + 1) / 2);
}

// Net worth is cash plus possessions less debt principal, here 10000 + possessions - 2500.
TEST_F(PFMTest, NetWorthIsWhatIsOwnedLessWhatIsOwed) {
  m_pfm->m_debtInvM.m_debts.clear();
  const long long possessions = m_pfm->GetPossessionsValue();
  EXPECT_GT(possessions, 0);  // the starting items fetch something
  m_pfm->m_cashAmtCents = 10000;
  EXPECT_EQ(m_pfm->GetTotalAssets(false), 10000 + possessions);
  Instrument debt;
  debt.a_instrumentPrinciple = 2500;
  m_pfm->m_debtInvM.AddInstrument(debt);
  EXPECT_EQ(m_pfm->GetNetWorth(), 10000 + possessions - 2500);
}

// Totals stop at kMostMoneyCents. Cash at the limit plus positive possessions still gives the
// limit. Cash at minus the limit, less three debts each at the limit, gives minus the limit
// instead of overflowing.
TEST_F(PFMTest, NetWorthStopsAtTheEndsOfTheMoneyRange) {
  m_pfm->m_debtInvM.m_debts.clear();
  m_pfm->m_cashAmtCents = kMostMoneyCents;  // and the starting items besides
  EXPECT_EQ(m_pfm->GetTotalAssets(false), kMostMoneyCents);
  EXPECT_EQ(m_pfm->GetNetWorth(), kMostMoneyCents);
  m_pfm->m_cashAmtCents = -kMostMoneyCents;
  for (int n = 0; n < 3; ++n) {
    Instrument debt;
    debt.a_instrumentPrinciple = kMostMoneyCents;
    m_pfm->m_debtInvM.AddInstrument(debt);
  }
  EXPECT_EQ(m_pfm->GetNetWorth(), -kMostMoneyCents);
}

// GetNextValidFinID and AddInstrument draw from one counter, each taking the next number: first,
// then first + 1, then first + 2.
TEST_F(PFMTest, FinanceIdsAreSharedAndNeverRepeat) {
  const int first = m_pfm->GetNextValidFinID();
  Instrument debt;
  const int second = m_pfm->m_debtInvM.AddInstrument(debt);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(m_pfm->GetNextValidFinID(), first + 2);
}

TEST_F(PFMTest, SavedFinancesComeBackWhole) {
  AddFirm(7, "Reed & Daughters");
  m_pfm->AddTransaction(5000, kMoneyTypeWages, true, 7, 0);
  // Cash is cut to 100 after the income, so the 800 payment becomes a debt that the save must
  // carry.
  m_pfm->m_cashAmtCents = 100;
  m_pfm->AddTransaction(-800, kMoneyTypeEducationFees, false, 0, 0);
  m_pfm->m_monthlyWithholdingRate = 0.2f;
  m_pfm->m_isBankrupt = true;
  m_pfm->m_lastBankruptMonth = 12;
  m_pfm->m_currentTaxFreeThreshold = 99;
  m_pfm->m_debtInvM.m_pendingEducationLoan.a_instrumentObjInfoID = 70108;
  const std::string saved = SaveToText(*m_pfm);

  // A fresh PFM is loaded, so every value checked below must come from the saved text.
  PFM loaded;
  LoadFromText(saved, loaded);
  EXPECT_EQ(loaded.m_cashAmtCents, 100);
  EXPECT_EQ(loaded.m_transactions.size(), m_pfm->m_transactions.size());
  EXPECT_EQ(loaded.m_transactions.back().amt, 5000);
  EXPECT_EQ(loaded.m_debtInvM.m_debts.size(), m_pfm->m_debtInvM.m_debts.size());
  EXPECT_EQ(loaded.m_debtInvM.m_debts.rbegin()->second.a_instrumentPrinciple, 800);
  EXPECT_EQ(loaded.m_debtInvM.m_pendingEducationLoan.a_instrumentObjInfoID, 70108);
  EXPECT_EQ(loaded.m_statementBook.GetMonthPeriod(m_month).GetIncome(kMoneyTypeBusinessIncome), 5000);
  EXPECT_EQ(loaded.m_taxableBook.GetMonthPeriod(m_month).GetIncome(kMoneyTypeBusinessIncome), 5000);
  EXPECT_EQ(loaded.m_nextValidFinID, m_pfm->m_nextValidFinID);
  EXPECT_EQ(loaded.m_monthlyWithholdingRate, 0.2f);
  EXPECT_TRUE(loaded.m_isBankrupt);
  EXPECT_EQ(loaded.m_lastBankruptMonth, 12);
  EXPECT_EQ(loaded.m_currentTaxFreeThreshold, 99);
}

// The finances are reloaded at each patch up to PFM::kPatch. Each reload must give the same log,
// cash and month periods. Before kPatchLastBankruptcy, the last bankruptcy month loads as -1000
// instead of 30.
TEST_F(PFMTest, FinancesOfEveryPatchLoadWithTheirWholeLog) {
  m_pfm->m_transactions.clear();
  for (int n = 0; n < 3000; ++n) {
    // Even n add gifts of 12345 + n. Odd n pay education fees of 1 to 699 cents, since n % 700 is
    // never 0 for odd n. Every third transfer is taxable.
    m_pfm->AddTransaction(n % 2 == 0 ? 12345 + n : -(n % 700), n % 2 == 0 ? kMoneyTypeGifts : kMoneyTypeEducationFees,
                          n % 3 == 0, 0, 0);
  }
  // Appended directly, not through AddTransaction, so the saved log also carries an amount of
  // -2^62 and a negative third field.
  m_pfm->m_transactions.push_back(Transaction{-(1LL << 62), 40, -2});  // a share lot's record, far out
  m_pfm->m_lastBankruptMonth = 30;
  for (int patch = 0; patch <= PFM::kPatch; ++patch) {
    SCOPED_TRACE(patch);
    PFM loaded;
    ASSERT_TRUE(ReloadAtPatch(*m_pfm, patch, loaded));
    ASSERT_EQ(loaded.m_transactions.size(), m_pfm->m_transactions.size());
    EXPECT_TRUE(std::equal(loaded.m_transactions.begin(), loaded.m_transactions.end(), m_pfm->m_transactions.begin(),
                           [](const Transaction& a, const Transaction& b) {
                             // Each reloaded entry must match the original in amount, type and
                             // quantity, in the same order.
                             return a.amt == b.amt && a.type == b.type && a.quantity == b.quantity;
                           }));
    EXPECT_EQ(loaded.m_cashAmtCents, m_pfm->m_cashAmtCents);
    EXPECT_EQ(loaded.m_statementBook.GetMonthPeriods(), m_pfm->m_statementBook.GetMonthPeriods());
    EXPECT_EQ(loaded.m_lastBankruptMonth, patch >= PFM::kPatchLastBankruptcy ? 30 : -1000);
  }
  // The packed log is a fraction of the log written item by item.
  EXPECT_LT(SaveToText(*m_pfm).size() * 2, WriteAtPatch(*m_pfm, PFM::kPatchLastBankruptcy).size());
}

}  // namespace

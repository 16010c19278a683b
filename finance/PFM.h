#pragma once
// The household's personal finance: cash, the log of booked transfers, the
// debts and investments, four money books, the tax and bankruptcy state and
// the counter of unique ids that instruments, items, firms and share lots
// share. Every change of the household's money goes through AddTransaction.
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionProblem.h"
#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"
#include "finance/DebtInvM.h"
#include "finance/IncomeSt.h"
#include "finance/Transaction.h"
#include "world/InfoGen.h"

struct Stockpile;

class PFM {
 public:
  PFM() : m_debtInvM(this) {}
  PFM(const PFM&) = delete;
  PFM& operator=(const PFM&) = delete;

  void SetInfoGen(const SimContext& infoGen) {
    m_infoGen = infoGen;
    m_debtInvM.SetInfoGen(infoGen);
  }

  // Books one transfer: cash, the statement book, the taxable book when
  // taxable, the firm's book when a firm's (firmID above 0), the log and a
  // coin note. A payment beyond the cash is not made: it becomes a debt of
  // three months (secured on securedOnID when above 0) with a note.
  void AddTransaction(long long amount, int moneyType, bool taxable, int firmID, int securedOnID);
  // True when the cost is 0 or less or the cash with the extra credit covers
  // it; otherwise adds the translated "cannotAfford" after the prefix. The
  // cost is positive cents to pay: a record's price keeps the sheets' sign
  // (negative: paid), so callers pass minus the inflated price.
  bool CanAfford(long long cost, std::list<ActionProblem>& problems, long long extraCents,
                 const std::string& prefix) const;
  // Books a taxable gain (positive) or loss (negative) of this month in the
  // taxable book only.
  void BookTaxableAmount(long long amount, int moneyType);
  // Increments and returns the counter of unique ids.
  // Ids stop at int's end (only a damaged save gets there).
  int GetNextValidFinID() { return m_nextValidFinID = NextID(m_nextValidFinID); }

  // The household's and the members' items at what they would fetch.
  long long GetPossessionsValue() const;
  // Cash, investments, savings, possessions, property equity (less the debts
  // secured on it when asked), shares and firms.
  long long GetTotalAssets(bool lessSecuredDebts) const;
  // Total assets less total debt.
  long long GetNetWorth() const;

  // ---- Taxes ----
  // One financial year as the tax sheet shows it, read from the taxable
  // book's twelve months: so far while the year runs, whole once it is over.
  // The lines add up: tax - withheld + refunded - debt paid off = still to pay.
  struct TaxYear {
    IncomePeriod a_book;           // by money type; the withholding is among the expenses
    long long a_withheld = 0;      // tax withheld from wages: paid tax, no deduction
    long long a_taxableIncome = 0; // the income less the deductions other than the withholding
    long long a_tax = 0;
    bool a_settled = false;        // tax time of the year has run
    long long a_refunded = 0;      // the refund booked at tax time
    long long a_debtPaidOff = 0;   // of the tax debt tax time left
    // Settled: the tax debt left (what the early repayment pays). Running:
    // the tax so far less the withholding (negative: to be refunded).
    long long a_stillToPay = 0;
  };
  // The tax-free threshold at today's prices, and the rate of income tax.
  void UpdateTaxFreeThreshold();
  long long GetTaxFreeThreshold();
  float GetIncomeTaxRate() const;
  // Month end, before the wages are paid: the share of this month's wages
  // that is withheld, so that a year of them pays its tax.
  void UpdateWithholdingRate();
  // Financial year Y runs from month 7 of year Y - 1 to month 6 of year Y.
  long long CalculateIncomeTax(int year);
  long long GetTaxWithheld(int year) const;
  // The year's tax less its withholding, before tax time settles it.
  // Positive: to pay; negative: to be refunded.
  long long GetTaxOwed(int year);
  TaxYear GetTaxYear(int year);
  // The taxable income and the deductions (the expenses but the tax
  // withheld, which is paid tax) of the running financial year so far.
  std::pair<long long, long long> GetFinancialYearTotals() const;
  // The financial year the clock is in (it ends with the coming month 6).
  int GetRunningTaxYear() const;
  // The principal of every tax debt the household still has.
  long long GetTaxDebtLeft() const;
  // Tax time (the end of month 6): the year is settled with a tax debt or a
  // refund, a notice and the tax sheet.
  void PayTaxes();

  // ---- The month ----
  // Savings interest, investments that mature, the debts' instalments and
  // the low-funds note.
  void MonthlyUpdate();
  // Month end: the net-worth book, the mood its change makes and its notice.
  void RecordNetWorth();
  // Every tick; acts every 91 ticks while the tutorial is on.
  void CheckMoneyQuests();
  // New month: old periods leave the books, keeping every financial year
  // the tax sheet can show.
  void TrimBooks();
  // A net worth of one million at the prices of a new game, at today's prices.
  long long GetNetWorthBaseline() const;
  // The most the household may borrow with the factor of the loan kind.
  long long GetMaxBorrowing(float factor) const;

  // ---- Bankruptcy ----
  // Sells what the household has at forced prices until its debts are
  // paid, writes off what is left and clears the bankruptcy.
  void DeclareBankruptcy();

  // Oldest first, every transfer of the game: never trimmed. In one array: a
  // save walks it whole.
  std::vector<Transaction> m_transactions;
  DebtInvM m_debtInvM;
  long long m_cashAmtCents = 0;
  long long m_currentTaxFreeThreshold = 0;  // 0: not worked out for this year yet
  IncomeSt m_taxBook;                       // by the calendar year in whose June the financial year ends
  IncomeSt m_taxableBook;
  float m_monthlyWithholdingRate = 0.0f;
  IncomeSt m_statementBook;
  IncomeSt m_netWorthBook;
  int m_nextValidFinID = 0;  // the last id given out
  bool m_isBankrupt = false;
  int m_lastBankruptMonth = -1000;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    BindMoney(archive, "m_cashAmtCents", m_cashAmtCents);
    BindNextID(archive, "m_nextValidFinID", m_nextValidFinID);
    archive& make_nvp("m_isBankrupt", m_isBankrupt);
    if (patch >= kPatchPackedLog) {
      std::string packed;
      if constexpr (Archive::is_saving::value) packed = PackTransactions();
      archive& make_nvp("m_packedTransactions", packed);
      if constexpr (Archive::is_loading::value) UnpackTransactions(packed);
    } else {
      // The older layout, one archive item a transfer.
      std::list<Transaction> itemByItem(m_transactions.begin(), m_transactions.end());
      archive& make_nvp("m_transactions", itemByItem);
      if constexpr (Archive::is_loading::value) {
        for (const Transaction& transfer : itemByItem) CheckLoggedTransfer(transfer);
        m_transactions.assign(itemByItem.begin(), itemByItem.end());
      }
    }
    archive& make_nvp("m_longBook", m_netWorthBook);
    archive& make_nvp("m_statementBook", m_statementBook);
    archive& make_nvp("m_taxBook", m_taxBook);
    archive& make_nvp("m_taxableBook", m_taxableBook);
    archive& make_nvp("m_debtInvM", m_debtInvM);
    // The year's threshold is an inflated price, never below 0: a negative one
    // would tax more than the whole pay.
    BindInRange(archive, "m_currentTaxFreeThreshold", m_currentTaxFreeThreshold, 0LL, kMostMoneyCents);
    BindInRange(archive, "m_monthlyWithholdingRate", m_monthlyWithholdingRate, 0.0f,
                static_cast<float>(kMostEconomyFigure));
    if (patch >= kPatchLastBankruptcy) BindHeld(archive, "m_lastBankruptMonth", m_lastBankruptMonth, kMonthIndexRange);
  }

  static constexpr int kPatchLastBankruptcy = 1;  // m_lastBankruptMonth
  static constexpr int kPatchPackedLog = 2;       // the log of transfers as one packed block
  static constexpr int kPatch = kPatchPackedLog;

 private:
  int CurrentMonthIndex() const;
  // The log of transfers as one block, and back; reading throws on bytes
  // that cannot be such a block. The log is kept for the whole game, so it
  // is written compactly.
  std::string PackTransactions() const;
  void UnpackTransactions(const std::string& packed);
  // Throws ValueOutOfRange when a transfer of a saved log holds more money
  // than the game ever logs.
  static void CheckLoggedTransfer(const Transaction& transfer) {
    CheckLoadedRange("transfer amount", transfer.amt, -kMostMoneyCents, kMostMoneyCents);
  }
  // The steps of a bankruptcy; each returns true once no debt remains.
  bool SettleDebts();
  bool ForceSellShares();
  bool ForceSellFirms();
  bool ForceSellProperties();
  bool ForceSellInvestments();
  bool ForceSellStockpile(Stockpile& stock);
  void WriteOffRemainingDebts();
  void PushBankruptcyNote(const std::string& text) const;
  void PostTaxNotice(const std::string& description) const;
  // The taxable book's incomes and expenses of financial year Y by type.
  IncomePeriod TaxableYear(int year) const;
  bool IsTaxYearSettled(int year) const;
  // An income into the book, or an expense of its size for a payment.
  static void BookSigned(IncomeSt& book, int type, int monthIndex, long long amount);
  // The payment the cash cannot cover, as a debt repaid whole in three months.
  void AddUnaffordedPaymentDebt(long long amount, int moneyType, int firmID, int securedOnID);
  void BookFirmMoney(int firmID, int moneyType, long long amount);
  void AppendToLog(long long amount, int moneyType);
  void PushCoinNote(long long amount, int moneyType, int firmID);
  // The firm's name as the coin note begins: at most 16 characters, then
  // "..." when it was longer, then ":".
  std::string FirmNotePrefix(int firmID) const;
  std::string MoneyTypeName(int moneyType) const;
  std::string FormatMoney(long long cents) const;

  SimContext m_infoGen;
};

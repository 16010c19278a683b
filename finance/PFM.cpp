#include "finance/PFM.h"

#include <list>

#include "business/FirmM.h"
#include "business/Stockpile.h"
#include "core/CheckedMath.h"
#include "core/DebugLog.h"
#include "core/PackedNumbers.h"
#include "core/RandGen.h"
#include "core/SmallFunctions.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "finance/EconomyM.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GameData.h"

namespace {

constexpr int kUnaffordedDebtMonths = 3;
constexpr int kFirmNameNoteLength = 16;

}  // namespace

// ---- Booking ----

void PFM::AddTransaction(long long amount, int moneyType, bool taxable, int firmID, int securedOnID) {
  if (moneyType == 0) DebugLogLongLong("WARNING: Money Type not defined", amount);
  if (amount == 0) return;
  // A transfer and the cash it leaves stop at the most money a game holds,
  // so that whatever is booked, logged and saved reads back.
  amount = HeldWithin(amount, kMostMoneyCents);
  // A firm's money is booked in the household's books and the firm's alike;
  // money of a firm the game keeps no book of is the household's own.
  if (firmID > 0 && !(m_infoGen.a_firmM && m_infoGen.a_firmM->KeepsBookOf(firmID))) {
    DebugLogInt("WARNING: Money of a firm the game keeps no book of is booked as the household's, firm", firmID);
    firmID = 0;
  }
  if (amount < 0 && SaturatingAdd(m_cashAmtCents, amount) < 0) {
    AddUnaffordedPaymentDebt(amount, moneyType, firmID, securedOnID);
    return;
  }
  const int monthIndex = CurrentMonthIndex();
  // Past the most money the cash stops there: it never wraps into a debt.
  m_cashAmtCents = HeldWithin(SaturatingAdd(m_cashAmtCents, amount), kMostMoneyCents);
  m_infoGen.View().CashChanged(m_cashAmtCents);

  int bookType = moneyType;
  if (firmID > 0) {
    bookType = amount > 0 ? kMoneyTypeBusinessIncome : kMoneyTypeBusinessExpense;
    if (amount > 0 && m_infoGen.a_achieveM) m_infoGen.a_achieveM->AddStat(kStatBusinessEarnings, amount);
  }
  BookSigned(m_statementBook, bookType, monthIndex, amount);
  if (firmID > 0) BookFirmMoney(firmID, moneyType, amount);
  if (taxable) BookSigned(m_taxableBook, bookType, monthIndex, amount);
  AppendToLog(amount, moneyType);
  PushCoinNote(amount, moneyType, firmID);
}

void PFM::BookSigned(IncomeSt& book, int type, int monthIndex, long long amount) {
  if (amount > 0) {
    book.AddIncome(type, monthIndex, static_cast<double>(amount));
  } else if (amount < 0) {
    // Negated as a double: a total that stopped at the lowest long long has no negative.
    book.AddExpense(type, monthIndex, -static_cast<double>(amount));
  }
}

void PFM::AddUnaffordedPaymentDebt(long long amount, int moneyType, int firmID, int securedOnID) {
  Instrument debt;
  debt.a_instalmentType = kRepaidAtMaturity;
  debt.a_instrumentTotalMonths = kUnaffordedDebtMonths;
  debt.a_instrumentObjInfoID = moneyType;
  debt.a_instrumentPrinciple = -amount;
  debt.a_instrumentFirmID = firmID;
  if (securedOnID > 0) debt.m_securedOnIDs.push_back(securedOnID);
  m_debtInvM.AddInstrument(debt);
  if (!m_infoGen.a_xmlSheets || !m_infoGen.a_notesM) return;
  const std::string text = m_infoGen.a_xmlSheets->Translate("cannotAffordDebtAdded", "MONEY", FormatMoney(-amount),
                                                            "PRODUCT", MoneyTypeName(moneyType));
  m_infoGen.a_notesM->PushNote(1, text, "sfxError2", "");
}

void PFM::BookFirmMoney(int firmID, int moneyType, long long amount) {
  FirmM* firms = m_infoGen.a_firmM;
  if (!firms) return;
  if (amount > 0) {
    firms->AddFirmIncome(firmID, moneyType, amount);
  } else {
    firms->AddFirmExpense(firmID, moneyType, -amount);
  }
  m_infoGen.View().MarkDirty(ViewKind::FirmIncome, firmID);
}

void PFM::AppendToLog(long long amount, int moneyType) { m_transactions.push_back(Transaction{amount, 1, moneyType}); }

void PFM::PushCoinNote(long long amount, int moneyType, int firmID) {
  if (!m_infoGen.a_notesM) return;
  const std::string prefix = firmID > 0 ? FirmNotePrefix(firmID) : "";
  const std::string text = prefix + MoneyTypeName(moneyType) + " " + FormatMoney(amount);
  static const std::list<std::string> kCoinSounds = {"sfxCoin1", "sfxCoin2", "sfxCoin3"};
  const unsigned draw =
      m_infoGen.a_randGen ? static_cast<unsigned>(m_infoGen.a_randGen->GetStream(kRandPresentation).RandInt()) : 0;
  m_infoGen.a_notesM->PushNote(4, text, PickFromList(kCoinSounds, draw), "sfxCoin");
}

std::string PFM::FirmNotePrefix(int firmID) const {
  const std::string name = m_infoGen.a_firmM ? m_infoGen.a_firmM->GetKeptFirmName(firmID) : "";
  // The colon has its space after it: "Eelworks: Business supplies", never "Eelworks:Business supplies".
  if (name.empty()) return "";
  if (Utf8Length(name) <= kFirmNameNoteLength) return name + ": ";
  return Utf8Prefix(name, kFirmNameNoteLength) + "...: ";
}

void PFM::BookTaxableAmount(long long amount, int moneyType) {
  BookSigned(m_taxableBook, moneyType, CurrentMonthIndex(), amount);
}

bool PFM::CanAfford(long long cost, std::list<ActionProblem>& problems, long long extraCents,
                    const std::string& prefix) const {
  if (cost <= 0 || m_cashAmtCents + extraCents >= cost) return true;
  const std::string reason = m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->Translate("cannotAfford") : "";
  problems.push_back(ActionProblem{prefix + reason});
  return false;
}

// ---- Worth ----

long long PFM::GetPossessionsValue() const {
  const PeopleM* people = m_infoGen.a_peopleM;
  if (!people) return 0;
  const EconomyM* economy = m_infoGen.a_economyM;
  long long value = people->m_householdStock.GetTotalValue(economy);
  for (int id : people->GetPersonIDs()) {
    if (const auto person = people->GetPerson(id, false)) {
      value = SaturatingAdd(value, person->m_stockpile.GetTotalValue(economy));
    }
  }
  return value;
}

long long PFM::GetTotalAssets(bool lessSecuredDebts) const {
  // Each part is held to its range, but a save can fill several to the brim:
  // the sum stops at the end of the range rather than wrap into a debt.
  long long total = SaturatingAdd(m_cashAmtCents, m_debtInvM.GetTotalInvestments());
  total = SaturatingAdd(total, m_debtInvM.GetTotalSavings());
  total = SaturatingAdd(total, GetPossessionsValue());
  if (m_infoGen.a_restateM) total = SaturatingAdd(total, m_infoGen.a_restateM->GetPropertyEquity(lessSecuredDebts));
  if (m_infoGen.a_marketM) total = SaturatingAdd(total, m_infoGen.a_marketM->GetSharesValue());
  if (m_infoGen.a_firmM) total = SaturatingAdd(total, m_infoGen.a_firmM->GetTotalFirmsValue());
  return HeldMoney(total);
}

long long PFM::GetNetWorth() const { return SubMoney(GetTotalAssets(false), m_debtInvM.GetTotalDebt()); }

// ---- Helpers ----

// Each transfer: its amount, its money type and its quantity (1 in the log,
// so one byte).
std::string PFM::PackTransactions() const {
  PackedWriter out;
  out.Reserve(m_transactions.size() * 8);
  out.Count(m_transactions.size());
  for (const Transaction& transfer : m_transactions) {
    out.Signed(transfer.amt);
    out.Signed(transfer.type);
    out.Signed(transfer.quantity);
  }
  return out.Take();
}

void PFM::UnpackTransactions(const std::string& packed) {
  PackedReader in(packed, "log of transfers");
  m_transactions.clear();
  const std::size_t count = in.Count(3);
  for (std::size_t i = 0; i < count; ++i) {
    Transaction transfer;
    transfer.amt = in.Signed();
    transfer.type = in.Int();
    transfer.quantity = in.Signed();
    CheckLoggedTransfer(transfer);
    m_transactions.push_back(transfer);
  }
  in.ExpectEnd();
}

int PFM::CurrentMonthIndex() const { return m_infoGen.a_counter ? m_infoGen.a_counter->GetTotalMonth() : 0; }

std::string PFM::MoneyTypeName(int moneyType) const {
  return m_infoGen.a_xmlSheets ? m_infoGen.a_xmlSheets->GetAvailableData(ObjInfo(moneyType)).GetName() : "";
}

std::string PFM::FormatMoney(long long cents) const {
  return m_infoGen.a_gameData ? m_infoGen.a_gameData->FormatMoney(cents, true, false) : std::to_string(cents);
}

#pragma once
// The household's personal finance: cash, books, debts and the shared counter
// of unique ids.
//
// TODO(finance): books by money type, debts and loans, net worth, withholding,
// taxes and bankruptcy complete this manager; cash and the id counter work.
#include <list>
#include <map>
#include <string>

#include "finance/IncomeSt.h"
#include "finance/Instrument.h"
#include "world/InfoGen.h"

class PFM {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Adds a signed amount to the household cash under a money type.
  // TODO(finance): booking in the statement, taxable and firm books, and a
  // payment beyond the cash becoming a debt.
  void AddTransaction(long long amountCents, int moneyType, bool taxable, int firmID, int securedOnID);
  // Increments and returns the counter of unique ids (items, characters,
  // firms, debts, enrolments, birthday choices).
  int GetNextValidFinID() { return ++m_nextValidFinID; }

  // TODO(finance): the tutorial's cash quests every 91 ticks; nothing yet.
  void CheckMoneyQuests() {}
  // TODO(finance): settles a bankruptcy; nothing yet.
  void DeclareBankruptcy() {}
  // TODO(finance): assets minus debts; the cash alone so far.
  long long GetNetWorth() const { return m_cashAmtCents; }
  // TODO(finance): 100000000 cents inflated under the gameplay constants.
  long long GetNetWorthBaseline() const { return 100000000LL; }
  // Month-end steps. TODO(finance): each does nothing yet.
  void UpdateWithholdingRate() {}
  void MonthlyUpdate() {}
  void PayTaxes() {}
  void RecordNetWorth() {}

  long long m_cashAmtCents = 0;
  bool m_isBankrupt = false;
  int m_lastBankruptcyMonth = -1000;
  float m_monthlyWithholdingRate = 0.0f;
  int m_nextValidFinID = 0;
  IncomeSt m_taxBook;        // by financial year
  IncomeSt m_taxableBook;
  IncomeSt m_statementBook;
  IncomeSt m_longBook;
  std::map<int, Instrument> m_debts;  // the household's loans by id

 private:
  InfoGen m_infoGen;
};

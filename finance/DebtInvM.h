#pragma once
// The household's debts and investments inside personal finance, with the
// loan offers that wait for the action that uses them.
//
// TODO(finance): the debts themselves (kept in PFM's m_debts so far),
// investments, savings and their monthly settlement complete this class.
#include "finance/Instrument.h"

class PFM;

class DebtInvM {
 public:
  explicit DebtInvM(PFM* owner) : m_owner(owner) {}
  DebtInvM(const DebtInvM&) = delete;
  DebtInvM& operator=(const DebtInvM&) = delete;

  // Gives the instrument the next finance id and adds it to the debts.
  void AddInstrument(Instrument instrument);

  // The education-loan offer for the next enrolment; its record id is above
  // 0 while one is pending.
  Instrument m_pendingEducationLoan;

 private:
  PFM* m_owner;
};

#pragma once
// What the household owes and has put away, inside personal finance: debts,
// fixed-term investments, savings accounts, and the loan offers that wait for
// the action that uses them.
//
// TODO(finance): repaying, the loan and investment windows' operations, the
// action credit of the offers, and the monthly instalments and interest
// complete this class; the records, their ids and their totals work.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

#include "finance/Instrument.h"

class PFM;
struct XMLInfo;

class DebtInvM {
 public:
  explicit DebtInvM(PFM* owner) : m_owner(owner) {}
  DebtInvM(const DebtInvM&) = delete;
  DebtInvM& operator=(const DebtInvM&) = delete;

  // Gives the debt the next finance id and its whole term to maturity, and
  // keeps it under that id. Returns the id.
  int AddInstrument(Instrument debt);
  // What an action may spend beyond cash: by its ("action", "extra") text,
  // the pending mortgage's deposit and most it lends ("mortgage") or the
  // pending education loan's most ("educationLoan"); 0 otherwise.
  long long GetActionCredit(const XMLInfo& action) const;
  // Sums of the principals.
  long long GetTotalDebt() const { return SumPrinciples(m_debts); }
  long long GetTotalInvestments() const { return SumPrinciples(m_investments); }
  long long GetTotalSavings() const { return SumPrinciples(m_savingsAccounts); }

  int m_ownerID = 0;
  std::map<int, Instrument> m_debts;
  std::map<int, Instrument> m_investments;
  Instrument m_pendingMortgage;  // empty: none
  // The education-loan offer for the next enrolment; its record id is above
  // 0 while one is pending.
  Instrument m_pendingEducationLoan;
  std::map<int, Instrument> m_savingsAccounts;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    int patch = kPatch;
    archive& make_nvp("patch", patch);
    archive& make_nvp("m_ownerID", m_ownerID);
    archive& make_nvp("m_debts", m_debts);
    archive& make_nvp("m_investments", m_investments);
    archive& make_nvp("m_pendingMortgage", m_pendingMortgage);
    archive& make_nvp("m_pendingEducationLoan", m_pendingEducationLoan);
    archive& make_nvp("m_savingsAccounts", m_savingsAccounts);
  }

 private:
  static constexpr int kPatch = 0;

  static long long SumPrinciples(const std::map<int, Instrument>& instruments) {
    long long total = 0;
    for (const auto& [id, instrument] : instruments) total += instrument.a_instrumentPrinciple;
    return total;
  }

  PFM* m_owner;
};

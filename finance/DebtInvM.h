#pragma once
// What the household owes and has put away, inside personal finance: debts
// (loans, mortgages, education loans, tax and penalty debts, payments larger
// than the cash), fixed-term investments, savings accounts, and the two loan
// offers that wait for the action that uses them (a mortgage for a property
// purchase, an education loan for an enrolment). All its money goes through
// PFM::AddTransaction.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <functional>
#include <list>
#include <map>

#include "actions/ActionProblem.h"
#include "core/ArchivePatch.h"
#include "core/CheckedMath.h"
#include "finance/Instrument.h"
#include "world/InfoGen.h"

class PFM;
struct XMLInfo;

class DebtInvM {
 public:
  explicit DebtInvM(PFM* owner) : m_owner(owner) {}
  DebtInvM(const DebtInvM&) = delete;
  DebtInvM& operator=(const DebtInvM&) = delete;

  void SetInfoGen(const SimContext& infoGen) { m_infoGen = infoGen; }

  // ---- Debts ----
  // Gives the debt the next finance id and its whole term to maturity, and
  // keeps it under that id. Returns the id.
  int AddInstrument(Instrument debt);
  void RemoveDebt(int id) { m_debts.erase(id); }
  void RemoveInvestment(int id) { m_investments.erase(id); }
  // Takes the investment out now: its principal as it stands goes into the
  // cash (its record is the money type), without interest or penalty, and
  // the investment ends. False, with an error note, when it is gone already.
  bool PayOutInvestment(int id);
  // Pays the amount off the debt, without asking whether the cash covers it;
  // an amount of the whole principal or more ends the debt.
  void RepayDebt(int id, long long amount);
  // Repays when the cash covers it; otherwise the reasons go to the notes.
  // True when it was paid.
  bool RepayDebtIfAffordable(int id, std::list<ActionProblem>& problems, long long amount);
  // Pays the debts in id order from the cash until it runs out; the last one
  // reached may be paid in part.
  void RepayAllDebtsFromCash();
  // The same for the debts secured on the property or firm (after its sale).
  void RepayDebtsSecuredOn(int assetID);

  // ---- Offers ----
  // The yearly rate the bank fixes a mortgage at against the floating one.
  static double FixedMortgageRate(double floatingYearly) { return floatingYearly * 1.1 + 0.03; }
  // Takes the mortgage offer and pays its deposit; an earlier offer's deposit
  // comes back.
  void SetPendingMortgage(Instrument offer);
  Instrument GetPendingMortgage() const { return m_pendingMortgage; }
  void ClearPendingMortgage() { m_pendingMortgage = Instrument{}; }
  // What an action may spend beyond the cash: for an action whose
  // ("action", "extra") is "mortgage", the pending mortgage's deposit and
  // loan; for "educationLoan", the pending education loan; else 0.
  long long GetActionCredit(const XMLInfo& action) const;

  // ---- Investments and savings ----
  // A fixed-term investment of the record (its money type): the amount is
  // paid in now and comes back with its earnings after the months. Its id.
  int AddFixedInvestment(int recordID, long long amount, int months);
  // A new, empty savings account of the record. Its id.
  int OpenSavingsAccount(int recordID);
  // A copy of the account with the lowest id, an empty one when none.
  Instrument GetSavingsAccount() const;
  // Moves the account's balance by the signed amount; no money is booked.
  void AddToSavings(int id, long long amount);

  // ---- Sums ----
  long long GetTotalDebt() const { return SumPrinciples(m_debts); }
  long long GetTotalInvestments() const { return SumPrinciples(m_investments); }
  long long GetTotalSavings() const { return SumPrinciples(m_savingsAccounts); }

  // ---- Instalments and interest ----
  // The equal monthly payment that repays the principal with interest over
  // the months, at the record's rate (or the fixed yearly rate when not 0);
  // 0 without interest. The rate worked in double, the instalment a
  // single-precision product cut to the cent.
  long long CalculateAnnuityInstalment(int recordID, long long principal, int months, double fixedRate) const;
  // What the amount grows to in the months: yearly compounding, whole years only.
  long long GetInvestmentMaturityValue(int recordID, long long amount, int months) const;
  // The month's steps, run by personal finance's month end: savings
  // interest, investments that mature, then the debts' instalments.
  void PaySavingsInterest();
  void MatureInvestments();
  void MonthlyInstalments();
  // An unpaid payment becomes a debt due whole in three months, whose default
  // makes the household bankrupt.
  void AddPenaltyDebt(Instrument unpaid);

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
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_debts", m_debts);
    archive& make_nvp("m_investments", m_investments);
    archive& make_nvp("m_ownerID", m_ownerID);
    archive& make_nvp("m_pendingMortgage", m_pendingMortgage);
    archive& make_nvp("m_pendingEducationLoan", m_pendingEducationLoan);
    if (patch >= kPatchSavings) archive& make_nvp("m_savingsAccounts", m_savingsAccounts);
  }

  static constexpr int kPatchSavings = 1;  // m_savingsAccounts
  static constexpr int kPatch = kPatchSavings;

  // The most the bank lends on one debt at today's prices: no debt, offer or
  // borrowing limit goes beyond it.
  long long MostDebt() const;

 private:

  static long long SumPrinciples(const std::map<int, Instrument>& instruments) {
    long long total = 0;
    for (const auto& [id, instrument] : instruments) total = SaturatingAdd(total, instrument.a_instrumentPrinciple);
    return total;
  }
  void RepayFromCash(const std::function<bool(const Instrument&)>& chosen);
  // The instalment due this month by the debt's kind.
  long long GetInstalmentDue(const Instrument& debt, const XMLInfo& record) const;
  // Pays the amount of the debt when the cash covers it.
  bool TryToPay(long long amount, const Instrument& debt);
  // Gives a pending mortgage's deposit back when no purchase used the offer.
  void DropUnusedMortgageOffer();
  XMLInfo Record(int recordID) const;
  // A debt's or offer's sums stopped at the most the bank lends on one debt.
  void HoldToTheBanksLimit(Instrument& debt) const;
  double MonthlyRate(double fixedYearlyRate, const XMLInfo& record) const;
  void PushNote(const std::string& text) const;
  std::string Text(const std::string& key, const std::string& placeholder1 = "", const std::string& value1 = "",
                   const std::string& placeholder2 = "", const std::string& value2 = "") const;

  PFM* m_owner;
  SimContext m_infoGen;
};

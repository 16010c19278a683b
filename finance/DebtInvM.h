#pragma once
// The household's debts and investments inside personal finance, with the
// loan offers that wait for the action that uses them.
//
// TODO(finance): the debts themselves (kept in PFM's m_debts so far),
// investments, savings and their monthly settlement complete this class.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>

#include "finance/Instrument.h"
#include "save/ArchivePatch.h"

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

  // The debts are read from the owner's map (Owner is PFM, complete where a
  // save is written).
  // TODO(finance): the debts move into this class; the investments, owner id,
  // pending mortgage and savings accounts stand in with their defaults until
  // it keeps them.
  template <class Archive, class Owner = PFM>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("m_debts", static_cast<Owner*>(m_owner)->m_debts);
    BindUnkept(archive, "m_investments", std::map<int, Instrument>{});
    BindUnkept(archive, "m_ownerID", 0);
    BindUnkept(archive, "m_pendingMortgage", Instrument());
    archive& make_nvp("m_pendingEducationLoan", m_pendingEducationLoan);
    if (patch >= kPatchSavings) BindUnkept(archive, "m_savingsAccounts", std::map<int, Instrument>{});
  }

  static constexpr int kPatchSavings = 1;  // m_savingsAccounts
  static constexpr int kPatch = kPatchSavings;

 private:
  PFM* m_owner;
};

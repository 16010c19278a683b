#pragma once
// A loan, mortgage, deposit or investment of the household.
//
// TODO(finance): the instrument's remaining fields (months paid, balance) and
// its monthly settlement.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <vector>

#include "save/ArchivePatch.h"

struct Instrument {
  int a_instalmentType = 0;  // 1 annuity
  float a_instalmentInterestRate = 0.0f;
  int a_instrumentID = 0;
  int a_instrumentObjInfoID = 0;  // the loan's action record, or its money type record
  int a_instrumentMonthsToMaturity = 0;
  int a_instrumentTotalMonths = 0;
  long long a_instrumentPrinciple = 0;   // cents
  int a_instrumentDelayStartMonths = 0;  // months before repayment starts

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_instrumentID", a_instrumentID);
    archive& make_nvp("a_instrumentObjInfoID", a_instrumentObjInfoID);
    archive& make_nvp("a_instrumentMonthsToMaturity", a_instrumentMonthsToMaturity);
    archive& make_nvp("a_instrumentTotalMonths", a_instrumentTotalMonths);
    archive& make_nvp("a_instrumentPrinciple", a_instrumentPrinciple);
    // TODO(finance): the linked ids, deposit, borrowing limit, earnings,
    // bankruptcy and tax flags and the firm stand in with their defaults
    // until the instrument keeps them.
    BindUnkept(archive, "a_instrumentIDs", std::vector<int>{});
    BindUnkept(archive, "a_instrumentDepositCents", 0LL);
    BindUnkept(archive, "a_instrumentMaxBorrowCents", 0LL);
    BindUnkept(archive, "a_instrumentEarnings", 0LL);
    archive& make_nvp("a_instalmentType", a_instalmentType);
    BindUnkept(archive, "a_instrumentBankruptable", false);
    BindUnkept(archive, "a_instrumentTaxable", false);
    BindUnkept(archive, "a_instrumentFirmID", 0);
    archive& make_nvp("a_instrumentDelayStartMonths", a_instrumentDelayStartMonths);
    if (patch >= kPatchFixedRate) archive& make_nvp("a_instalmentInterestRate", a_instalmentInterestRate);
  }

  static constexpr int kPatchFixedRate = 1;  // a_instalmentInterestRate
  static constexpr int kPatch = kPatchFixedRate;
};

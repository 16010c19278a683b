#pragma once
// A debt, fixed-term investment, savings account or loan offer of the
// household (or of one of its firms). Its record is both the kind of
// instrument (with its interest settings) and the money type of its payments.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <vector>

#include "core/ArchivePatch.h"

// How an instrument is paid back (its a_instalmentType).
inline constexpr int kAnnuity = 1;           // equal monthly payments of principal and interest
inline constexpr int kRepaidAtMaturity = 2;  // interest monthly, the principal whole at maturity

struct Instrument {
  int a_instalmentType = 0;                // kAnnuity or kRepaidAtMaturity
  float a_instalmentInterestRate = 0.0f;   // fixed yearly rate; 0 floats with the central bank
  int a_instrumentID = 0;                  // from PFM::GetNextValidFinID, the map key
  int a_instrumentObjInfoID = 0;           // its record, also the money type of its payments
  int a_instrumentMonthsToMaturity = 0;
  int a_instrumentTotalMonths = 0;
  long long a_instrumentPrinciple = 0;     // cents outstanding, paid in or saved
  long long a_instrumentEarnings = 0;      // what a fixed investment pays on top at maturity
  bool a_instrumentBankruptable = false;   // an unpaid instalment means bankruptcy
  bool a_instrumentTaxable = true;
  int a_instrumentFirmID = 0;              // the firm whose debt it is, 0 the household
  int a_instrumentDelayStartMonths = 0;    // months before repayment starts
  std::vector<int> m_securedOnIDs;         // the properties or items it is secured on
  long long a_instrumentDepositCents = 0;  // paid when a mortgage offer is taken
  long long a_instrumentMaxBorrowCents = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    const int patch = BindPatch(archive, kPatch);
    archive& make_nvp("a_instrumentID", a_instrumentID);
    archive& make_nvp("a_instrumentObjInfoID", a_instrumentObjInfoID);
    archive& make_nvp("a_instrumentMonthsToMaturity", a_instrumentMonthsToMaturity);
    archive& make_nvp("a_instrumentTotalMonths", a_instrumentTotalMonths);
    archive& make_nvp("a_instrumentPrinciple", a_instrumentPrinciple);
    archive& make_nvp("a_instrumentIDs", m_securedOnIDs);
    archive& make_nvp("a_instrumentDepositCents", a_instrumentDepositCents);
    archive& make_nvp("a_instrumentMaxBorrowCents", a_instrumentMaxBorrowCents);
    archive& make_nvp("a_instrumentEarnings", a_instrumentEarnings);
    archive& make_nvp("a_instalmentType", a_instalmentType);
    archive& make_nvp("a_instrumentBankruptable", a_instrumentBankruptable);
    archive& make_nvp("a_instrumentTaxable", a_instrumentTaxable);
    archive& make_nvp("a_instrumentFirmID", a_instrumentFirmID);
    archive& make_nvp("a_instrumentDelayStartMonths", a_instrumentDelayStartMonths);
    if (patch >= kPatchFixedRate) archive& make_nvp("a_instalmentInterestRate", a_instalmentInterestRate);
  }

  static constexpr int kPatchFixedRate = 1;  // a_instalmentInterestRate
  static constexpr int kPatch = kPatchFixedRate;
};

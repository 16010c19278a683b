#pragma once
// A debt, fixed-term investment, savings account or loan offer of the
// household (or of one of its firms). Its record is both the kind of
// instrument (with its interest settings) and the money type of its payments.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>
#include <vector>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

// How an instrument is paid back (its a_instalmentType).
inline constexpr int kAnnuity = 1;           // equal monthly payments of principal and interest
inline constexpr int kRepaidAtMaturity = 2;  // interest monthly, the principal whole at maturity

struct Instrument {
  static constexpr SavedRange<int> kInstalmentTypeRange{0, kRepaidAtMaturity};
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
    BindHeld(archive, "a_instrumentMonthsToMaturity", a_instrumentMonthsToMaturity, kMonthCountRange);
    BindHeld(archive, "a_instrumentTotalMonths", a_instrumentTotalMonths, kMonthCountRange);
    BindHeld(archive, "a_instrumentPrinciple", a_instrumentPrinciple, kPriceRange);
    archive& make_nvp("a_instrumentIDs", m_securedOnIDs);
    // Below nothing too, as money: a mortgage offer's deposit is set right to
    // what the household paid for it once the books are read
    // (HoldMoneyToSavedPrices), a debt's to nothing.
    BindHeld(archive, "a_instrumentDepositCents", a_instrumentDepositCents, kMoneyRange);
    BindHeld(archive, "a_instrumentMaxBorrowCents", a_instrumentMaxBorrowCents, kPriceRange);
    BindHeld(archive, "a_instrumentEarnings", a_instrumentEarnings, kMoneyRange);
    BindHeld(archive, "a_instalmentType", a_instalmentType, kInstalmentTypeRange);
    archive& make_nvp("a_instrumentBankruptable", a_instrumentBankruptable);
    archive& make_nvp("a_instrumentTaxable", a_instrumentTaxable);
    archive& make_nvp("a_instrumentFirmID", a_instrumentFirmID);
    BindHeld(archive, "a_instrumentDelayStartMonths", a_instrumentDelayStartMonths, kMonthCountRange);
    if (patch >= kPatchFixedRate) BindHeld(archive, "a_instalmentInterestRate", a_instalmentInterestRate, kRateRange);
  }

  static constexpr int kPatchFixedRate = 1;  // a_instalmentInterestRate
  static constexpr int kPatch = kPatchFixedRate;
};

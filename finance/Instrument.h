#pragma once
// A loan, mortgage, deposit or investment of the household.
//
// TODO(finance): the instrument's remaining fields (months paid, balance) and
// its monthly settlement.
struct Instrument {
  int a_instalmentType = 0;  // 1 annuity
  float a_instalmentInterestRate = 0.0f;
  int a_instrumentID = 0;
  int a_instrumentObjInfoID = 0;  // the loan's action record, or its money type record
  int a_instrumentMonthsToMaturity = 0;
  int a_instrumentTotalMonths = 0;
  long long a_instrumentPrinciple = 0;   // cents
  int a_instrumentDelayStartMonths = 0;  // months before repayment starts
};

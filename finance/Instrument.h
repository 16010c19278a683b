#pragma once
// A loan, mortgage, deposit or investment of the household.
//
// TODO(finance): the instrument's remaining fields (rate, months paid,
// balance) and its monthly settlement.
struct Instrument {
  int a_instalmentType = 0;       // 1 annuity
  int a_instrumentObjInfoID = 0;  // its money type record
  int a_instrumentTotalMonths = 0;
  long long a_instrumentPrinciple = 0;  // cents
};

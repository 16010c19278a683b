#pragma once
// One booked transfer of the household's money; the stock market keeps its
// purchase lots in the same record (price and number of shares).
#include <boost/serialization/nvp.hpp>

#include "core/ArchivePatch.h"

struct Transaction {
  long long amt = 0;       // cents, income positive; a lot's price
  long long quantity = 1;  // 1 in the household's log; a lot's shares
  int type = 0;            // the money type the caller gave

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    archive& make_nvp("amt", amt);
    archive& make_nvp("type", type);
    archive& make_nvp("quantity", quantity);
  }

  static constexpr int kPatch = 0;
};

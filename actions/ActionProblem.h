#pragma once
// One reason why something cannot be done.
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <string>

struct ActionProblem {
  std::string a_problemString;  // translated, possibly with colour tags and line breaks

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    int patch = 0;
    archive& make_nvp("patch", patch);
    archive& make_nvp("a_problemString", a_problemString);
  }
};

#pragma once
// One reason why something cannot be done.
#include <string>

struct ActionProblem {
  std::string a_problemString;  // translated
};

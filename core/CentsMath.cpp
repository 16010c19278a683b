/*
 * Reproduces the game's single-precision money arithmetic in double. CentsTimes rounds a product
 * to float with SingleCents, then TruncateCents cuts it to the cent, forgiving only double's own
 * tiny errors.
 */
#include "core/CentsMath.h"

#include <algorithm>
#include <cmath>

#include "core/XmlValue.h"

namespace {

constexpr double kRepresentationTolerance = 1e-12;

}  // namespace

double SingleCents(double cents) {
  // The negated test also lets NaN through unchanged.
  if (!(std::fabs(cents) < kSingleExactCents)) return cents;
  return static_cast<double>(static_cast<float>(cents));
}

long long TruncateCents(double cents) {
  if (!std::isfinite(cents)) return TruncateToInt64(cents);
  const double nearest = std::round(cents);
  if (std::fabs(cents - nearest) <= kRepresentationTolerance * std::max(1.0, std::fabs(cents))) {
    return TruncateToInt64(nearest);
  }
  return TruncateToInt64(cents);
}

long long CentsTimes(long long cents, double factor) {
  return TruncateCents(SingleCents(static_cast<double>(cents) * factor));
}

#pragma once
// Money reckoned in whole cents the way the game always has: every amount is
// cut toward zero, never rounded to the nearest cent. The arithmetic is done
// in double; the helpers below keep it giving the game's own figures.

// Single precision holds every whole cent of an amount below 2^24 cents.
inline constexpr double kSingleExactCents = 16777216.0;

// An amount the game reckons in single precision (a float times a float),
// rounded as single precision rounds it: 100,000 x 1.05f is 104,999.99 there,
// so the raise is 104,999 cents, while 80,000 x 1.05f comes to 84,000. From
// 2^24 cents on, single precision would drop whole cents, so the double
// value stands. NaN and infinities pass through.
double SingleCents(double cents);

// Truncation toward zero to whole cents. A value within a relative 1e-12 of a
// whole cent is that cent: double arithmetic leaves 1.5 x 100 or 0.7 + 0.1 a
// hair below the exact figure, and that must not cost a cent. Gaps that come
// from the game's single-precision rates and factors are far wider (2,000 x
// (1 + 0.08f) is 2159.9999964) and are cut as the game cuts them. Values
// beyond the 64-bit range are clamped, NaN gives 0.
long long TruncateCents(double cents);

// An amount times a rate or a factor as the game reckons it: a
// single-precision product (SingleCents), cut to the cent (TruncateCents).
long long CentsTimes(long long cents, double factor);

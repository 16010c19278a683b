#include "save/ArchiveNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ios>
#include <limits>

namespace {

// Only the plain form the archive uses is written here; any other (a width,
// a base, a sign shown) is the stream's own.
bool PlainInteger(const std::ios_base& format) {
  const std::ios_base::fmtflags flags = format.flags();
  return format.width() == 0 && (flags & std::ios_base::basefield) == std::ios_base::dec &&
         !(flags & (std::ios_base::showpos | std::ios_base::showbase));
}

template <class Number>
std::num_put<char>::iter_type PutChars(std::num_put<char>::iter_type out, Number value) {
  char text[64];
  const std::to_chars_result made = std::to_chars(text, text + sizeof text, value);
  return std::copy(text, made.ptr, out);
}

}  // namespace

template <class Integer>
ArchiveNumberPut::iter_type ArchiveNumberPut::PutInteger(iter_type out, std::ios_base& format, char fill,
                                                         Integer value) const {
  if (!PlainInteger(format)) return std::num_put<char>::do_put(out, format, fill, value);
  return PutChars(out, value);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& format, char fill,
                                                     long value) const {
  return PutInteger(out, format, fill, value);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& format, char fill,
                                                     unsigned long value) const {
  return PutInteger(out, format, fill, value);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& format, char fill,
                                                     long long value) const {
  return PutInteger(out, format, fill, value);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& format, char fill,
                                                     unsigned long long value) const {
  return PutInteger(out, format, fill, value);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& format, char fill,
                                                     double value) const {
  // The archive writes a float or a double in scientific form with every
  // digit its type may need: 9 for a float (handed over as a double), 17
  // for a double. Anything else is the stream's own.
  constexpr auto kFloatDigits = std::numeric_limits<float>::max_digits10;
  constexpr auto kDoubleDigits = std::numeric_limits<double>::max_digits10;
  const bool scientific = (format.flags() & std::ios_base::floatfield) == std::ios_base::scientific;
  if (format.width() != 0 || !scientific || (format.flags() & std::ios_base::showpos)) {
    return std::num_put<char>::do_put(out, format, fill, value);
  }
  // Not a number or endless: written as the stream writes them.
  if (!std::isfinite(value)) return std::num_put<char>::do_put(out, format, fill, value);
  if (format.precision() == kFloatDigits) {
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) == value) return PutChars(out, single);
  }
  if (format.precision() == kDoubleDigits || format.precision() == kFloatDigits) return PutChars(out, value);
  return std::num_put<char>::do_put(out, format, fill, value);
}

const std::locale& ArchiveNumberLocale() {
  static const std::locale* const locale = new std::locale(std::locale::classic(), new ArchiveNumberPut);
  return *locale;
}

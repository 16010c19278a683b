/*
 * Checks that the locale from ArchiveNumberLocale, imbued on an output stream before a boost text
 * archive is built on it, writes numbers that a plain text_iarchive reads back bit for bit, in
 * less text than the library's default. Write puts each vector of a Numbers into the archive in a
 * fixed member order, and Read takes them back in that same order, so the two must list the
 * members alike. A second test checks that formatting a stream asks for outright is left unchanged
 * by the locale.
 */
#include "save/ArchiveNumbers.h"

#include <gtest/gtest.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the value's bytes into a zeroed 64-bit word, so a comparison sees every bit, including
// the sign of zero; a float fills four of the eight bytes and the rest stay zero.
template <class Number>
std::uint64_t Bits(Number value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

struct Numbers {
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<long long> wholes;
  std::vector<unsigned long long> counts;
  std::vector<int> ints;
  std::vector<bool> flags;
};

std::string Write(const Numbers& numbers, bool withFacet) {
  std::ostringstream out;
  if (withFacet) out.imbue(ArchiveNumberLocale());
  {
    boost::archive::text_oarchive archive(out);
    for (float value : numbers.floats) archive << value;
    for (double value : numbers.doubles) archive << value;
    for (long long value : numbers.wholes) archive << value;
    for (unsigned long long value : numbers.counts) archive << value;
    for (int value : numbers.ints) archive << value;
    for (bool value : numbers.flags) archive << value;
  }
  return out.str();
}

// Only the sizes of shape are used; each value is overwritten by what the archive holds.
Numbers Read(const std::string& text, const Numbers& shape) {
  std::istringstream in(text);
  boost::archive::text_iarchive archive(in);
  Numbers read = shape;
  for (float& value : read.floats) archive >> value;
  for (double& value : read.doubles) archive >> value;
  for (long long& value : read.wholes) archive >> value;
  for (unsigned long long& value : read.counts) archive >> value;
  for (int& value : read.ints) archive >> value;
  // Elements of std::vector<bool> are proxies, so each flag is read into a plain bool and then
  // stored.
  for (std::size_t i = 0; i < read.flags.size(); ++i) {
    bool value = false;
    archive >> value;
    read.flags[i] = value;
  }
  return read;
}

// Every number reads back to the very same bits, and the archive is no
// longer than the library's own.
TEST(ArchiveNumbersTest, EveryNumberReadsBackToItsOwnBits) {
  Numbers numbers;
  // Signed zeros, values that need every significant digit, extremes and denormals: the cases
  // where a short decimal form is easiest to get wrong.
  numbers.floats = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 123456790.0f, 16777217.0f, -2.5e-8f,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1e10f};
  // 0.1f here is a float widened to double, whose shortest decimal form differs from that of 0.1.
  numbers.doubles = {0.0, -0.0, 0.1, 1.0 / 3.0, 0.1f, 9007199254740993.0, -1e-300,
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 4.35e17};
  numbers.wholes = {0, -1, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), 1234567890123LL};
  numbers.counts = {0, std::numeric_limits<unsigned long long>::max()};
  numbers.ints = {0, -7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  numbers.flags = {true, false};

  const std::string library = Write(numbers, false);
  const std::string ours = Write(numbers, true);
  // Strictly shorter, so the facet must save text on at least one of these values.
  EXPECT_LT(ours.size(), library.size());
  for (const std::string& text : {library, ours}) {
    const Numbers read = Read(text, numbers);
    for (std::size_t i = 0; i < numbers.floats.size(); ++i) EXPECT_EQ(Bits(read.floats[i]), Bits(numbers.floats[i])) << i;
    for (std::size_t i = 0; i < numbers.doubles.size(); ++i) {
      EXPECT_EQ(Bits(read.doubles[i]), Bits(numbers.doubles[i])) << i;
    }
    EXPECT_EQ(read.wholes, numbers.wholes);
    EXPECT_EQ(read.counts, numbers.counts);
    EXPECT_EQ(read.ints, numbers.ints);
    EXPECT_EQ(read.flags, numbers.flags);
  }
  // The facet writes 0.1 in its shortest form, between the spaces the archive puts around each
  // value.
  EXPECT_NE(ours.find(" 0.1 "), std::string::npos) << ours;
}

// A stream asking for another form than the archive's gets the stream's own.
TEST(ArchiveNumbersTest, OtherFormsAreTheStreamsOwn) {
  std::ostringstream ours;
  std::ostringstream plain;
  ours.imbue(ArchiveNumberLocale());
  // The same manipulators go into both streams, so any difference comes from the locale alone.
  for (std::ostringstream* out : {&ours, &plain}) {
    *out << std::setw(6) << 42 << '|' << std::hex << 255 << std::dec << '|' << std::showpos << 5 << std::noshowpos
         << '|' << std::fixed << std::setprecision(2) << 1.005 << '|' << std::defaultfloat << 0.25 << '|'
         << std::scientific << std::setprecision(3) << 1234.5 << '|' << std::setprecision(9) << std::setw(12)
         << 0.5f;
  }
  EXPECT_EQ(ours.str(), plain.str());
}

}  // namespace

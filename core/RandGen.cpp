/*
 * Seeds the six saved random streams and the frame stream from one base seed, and makes one-off
 * draws from a scratch engine that is reseeded for each draw. The base seed is taken from
 * QUILLMARSH_SEED, or from the clock when that variable is not set to an integer. Each stream's
 * seed is the base plus its index times a fixed odd step, passed through Mix32.
 */
#include "core/RandGen.h"

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "core/DebugLog.h"

namespace {

// A bijection of 32-bit values that spreads neighbouring inputs far apart.
std::uint32_t Mix32(std::uint32_t h) {
  // Each xor with a right shift and each multiplication by an odd constant can be undone modulo
  // 2^32, so the whole function can be undone, which makes it a bijection.
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

}  // namespace

std::optional<std::uint32_t> RandGen::SeedFromEnvironment() {
  const char* text = std::getenv("QUILLMARSH_SEED");
  // An unset or empty variable means no fixed seed and logs nothing.
  if (text == nullptr || *text == '\0') return std::nullopt;
  // errno is cleared so that an ERANGE seen below comes from this strtoll call.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Trailing text is refused: for "12a", end stops at 'a'.
  if (errno == ERANGE || end == text || *end != '\0') {
    DebugLogText("WARNING: QUILLMARSH_SEED is not an integer, ignored", text);
    return std::nullopt;
  }
  // The conversion keeps the low 32 bits, so "-1" gives the seed 4294967295.
  return static_cast<std::uint32_t>(value);
}

int RandGen::StreamSeed(std::uint32_t baseSeed, int index) {
  // Distinct inputs (an odd step) through a bijection give distinct seeds.
  return static_cast<int>(Mix32(baseSeed + static_cast<std::uint32_t>(index) * 0x9E3779B9u));
}

RandGen::RandGen() {
  const std::optional<std::uint32_t> fixed = SeedFromEnvironment();
  const std::uint32_t base = fixed ? *fixed : static_cast<std::uint32_t>(std::time(nullptr));
  DebugLogLongLong(fixed ? "Random streams base seed (QUILLMARSH_SEED)" : "Random streams base seed", base);
  for (int i = 0; i < kStreamCount; ++i) m_streams[i].Reseed(StreamSeed(base, i));
  // The frame stream takes index 6, one past the saved streams, so its seed differs from all six
  // of theirs.
  m_frameStream.Reseed(StreamSeed(base, kStreamCount));
}

RandUnit& RandGen::GetStream(int index) {
  if (index < 0 || index >= kStreamCount) {
    DebugLogInt("BUG: no such random stream", index);
    index = 0;
  }
  return m_streams[index];
}

void RandGen::RestoreStreams() {
  // The frame stream is left alone, since it is not saved.
  for (RandUnit& stream : m_streams) stream.Restore();
}

double RandGen::StandardNormalFromSeed(int seed) {
  // Reseeding before each draw makes the result depend only on the seed; a negative seed wraps to
  // an unsigned value.
  m_scratch.seed(static_cast<std::uint32_t>(seed));
  boost::random::normal_distribution<double> draw(0.0, 1.0);
  return draw(m_scratch);
}

int RandGen::RandFromSeed(int seed) {
  m_scratch.seed(static_cast<std::uint32_t>(seed));
  boost::random::uniform_int_distribution<int> draw(1, kRandRange);
  return draw(m_scratch);
}

/*
 * Wraps an mt19937 together with its start seed and a count of the engine outputs used so far.
 * Every draw goes through CountingEngine, which updates calls before each output. Because of that
 * count, Restore can reseed from the seed and discard calls outputs, bringing a loaded stream back
 * to where it stood when saved.
 */
#include "core/RandUnit.h"

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <cstdint>
#include <ctime>

// The engine as the distributions see it: every output it hands out is
// counted in `calls`.
class RandUnit::CountingEngine {
 public:
  using result_type = boost::random::mt19937::result_type;
  explicit CountingEngine(RandUnit& unit) : m_unit(unit) {}
  // The mt19937 range is passed on so the distributions scale its outputs exactly as they would
  // the engine's own.
  static result_type min() { return (boost::random::mt19937::min)(); }
  static result_type max() { return (boost::random::mt19937::max)(); }
  // A single draw may take more than one output, so outputs are counted rather than draws; that is
  // what lets Restore replay them exactly.
  result_type operator()() {
    m_unit.calls = kCallsRange.OneOn(m_unit.calls);
    return m_unit.m_engine();
  }

 private:
  RandUnit& m_unit;
};

// With no seed given, the time in seconds is used as the seed.
RandUnit::RandUnit() : RandUnit(static_cast<int>(static_cast<std::uint32_t>(std::time(nullptr)))) {}

RandUnit::RandUnit(int startSeed) { Reseed(startSeed); }

int RandUnit::RandInt() {
  CountingEngine engine(*this);
  boost::random::uniform_int_distribution<int> draw(1, kRandRange);
  return draw(engine);
}

// The result lies from 1/kRandRange up to 1, never 0.
float RandUnit::RandFloat() { return static_cast<float>(RandInt()) / static_cast<float>(kRandRange); }

double RandUnit::RandNormal(double mean, double deviation) { return RandStandardNormal() * deviation + mean; }

double RandUnit::RandStandardNormal() {
  CountingEngine engine(*this);
  boost::random::normal_distribution<double> draw(0.0, 1.0);
  return draw(engine);
}

bool RandUnit::Chance(float probability) {
  // The test passes when probability exceeds the draw's fraction; a probability of 0 or below
  // never passes.
  return probability > static_cast<float>(RandInt()) / static_cast<float>(kRandRange);
}

bool RandUnit::ChanceTwoTries(float probability, float minimum) {
  // This early return draws nothing, so the stream does not move.
  if (minimum > probability) return false;
  // Both draws are always made, without short-circuiting, so the stream advances by exactly two
  // draws whatever the outcome.
  const bool first = Chance(probability);
  const bool second = Chance(probability);
  return first || second;
}

void RandUnit::Reseed(int newSeed) {
  seed = newSeed;
  // The count restarts with the seed, so a later Restore replays from this seed only.
  calls = 0;
  m_engine.seed(static_cast<std::uint32_t>(seed));
}

void RandUnit::Restore() {
  m_engine.seed(static_cast<std::uint32_t>(seed));
  // A count below 0 can only come from a damaged save: nothing to skip then.
  if (calls > 0) m_engine.discard(static_cast<std::uintmax_t>(calls));
}

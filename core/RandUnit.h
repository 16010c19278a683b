#pragma once
// One random stream: a Mersenne-Twister engine with the seed it was started
// from and the number of engine outputs taken since. A save keeps only `seed`
// and `calls`; Restore() reseeds and skips `calls` outputs, so a loaded stream
// continues exactly where the saved one stood. The engine skips a long run
// of outputs by jumping ahead rather than one by one, so even a stream of a
// game played for decades restores in a few milliseconds.
//
// Every draw is first an integer 1..120000; chances compare a probability with
// draw / 120000.
#include <boost/random/mersenne_twister.hpp>
#include <boost/serialization/nvp.hpp>
#include <cstdint>

#include "core/ArchivePatch.h"
#include "core/ArchiveRange.h"

inline constexpr int kRandRange = 120000;

class RandUnit {
  // Engine outputs a stream can have given: far beyond any game's life.
  static constexpr SavedRange<std::int64_t> kCallsRange{0, std::int64_t{1} << 62};

 public:
  // Seeded with the current time in whole seconds (low 32 bits).
  RandUnit();
  explicit RandUnit(int startSeed);

  // Uniform integer 1..120000.
  int RandInt();
  // RandInt() / 120000: in [1/120000, 1], never 0.
  float RandFloat();
  // A standard normal draw times `deviation` plus `mean`.
  double RandNormal(double mean, double deviation);
  // One standard normal draw.
  double RandStandardNormal();
  // True when p > r / 120000 for one draw r.
  bool Chance(float probability);
  // False without drawing when minimum > p; otherwise two draws, true when
  // either passes as in Chance.
  bool ChanceTwoTries(float probability, float minimum);

  // Starts the stream again from `newSeed` with no outputs taken.
  void Reseed(int newSeed);
  // Reseeds with `seed` and skips `calls` outputs (after loading).
  void Restore();

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("seed", seed);
    BindHeld(archive, "calls", calls, kCallsRange);
  }

  // The value the engine was last seeded with.
  int seed = 0;
  // Engine outputs consumed since seeding, so that normal draws and the rare
  // rejected integer draw restore exactly. 64 bits: a 32-bit count would wrap
  // after about 4.3 x 10^9 outputs and restore the stream at the wrong place.
  // Saves of 32-bit counts read into it unchanged.
  std::int64_t calls = 0;

  static constexpr int kPatch = 0;

 private:
  class CountingEngine;
  boost::random::mt19937 m_engine;
};

#pragma once
// The six random streams of a game, saved with it, the frame's own stream and
// a scratch engine for seeded one-off draws. Every caller draws from the
// stream of its area.
#include <array>
#include <boost/random/mersenne_twister.hpp>
#include <boost/serialization/nvp.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ArchivePatch.h"
#include "core/RandUnit.h"

enum RandStreamId : int {
  kRandPresentation = 0,  // what the game keeps of its show: notes' sounds, names, popups, set-up choices
  kRandMapObjects = 1,    // placing a person's map object
  kRandPeople = 2,        // persons and their doings, firms' staff, jobs, quests
  kRandEconomy = 3,       // economy, market, sites, property, month end
  kRandSpare4 = 4,        // kept and saved, not drawn from
  kRandSpare5 = 5,
};

class RandGen {
 public:
  static constexpr int kStreamCount = 6;

  // Six streams with distinct seeds derived from one base seed: the variable
  // QUILLMARSH_SEED when it holds an integer, else the time in seconds.
  RandGen();

  // Stream 0..5; any other index is a bug, logged, and answered with stream 0.
  RandUnit& GetStream(int index);
  RandUnit& operator[](int index) { return GetStream(index); }
  // The stream of what only shows or sounds and runs on the frame's clock
  // rather than the game's (the map's dressing, the music, click sounds, the
  // charts' colours, the idle ticker's pick). It is not saved: how long a
  // game was watched, or when it was loaded, never moves the saved streams,
  // so a loaded game's saves are those of the game never saved.
  RandUnit& FrameStream() { return m_frameStream; }

  // After a load: every stream continues where it stood when saved.
  void RestoreStreams();
  // One draw 1..120000 of the scratch engine reseeded with `seed`; the same
  // seed always gives the same value and no stream moves.
  int RandFromSeed(int seed);
  // One standard normal draw of the scratch engine reseeded with `seed`.
  double StandardNormalFromSeed(int seed);

  // The base seed of new games: QUILLMARSH_SEED when set to an integer
  // (a text that is not one is logged and ignored), otherwise none.
  static std::optional<std::uint32_t> SeedFromEnvironment();
  // The seed of stream `index` for a base seed; distinct for the six streams.
  static int StreamSeed(std::uint32_t baseSeed, int index);

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    using boost::serialization::make_nvp;
    BindPatch(archive, kPatch);
    // The save order of the streams: 0, 2, 1, 3, 4, 5.
    archive& make_nvp("randUnit0", m_streams[0]);
    archive& make_nvp("randUnit2", m_streams[2]);
    archive& make_nvp("randUnit1", m_streams[1]);
    archive& make_nvp("randUnit3", m_streams[3]);
    archive& make_nvp("randUnit4", m_streams[4]);
    archive& make_nvp("randUnit5", m_streams[5]);
  }

  static constexpr int kPatch = 0;

 private:
  std::array<RandUnit, kStreamCount> m_streams;
  RandUnit m_frameStream;
  boost::random::mt19937 m_scratch;  // default seed 5489
};

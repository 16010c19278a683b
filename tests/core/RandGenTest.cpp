/*
 * Tests the random streams. RandUnit holds a seed and a calls count of every engine output
 * consumed, so Restore can reseed and skip forward to the same point. RandGen owns kStreamCount
 * such streams plus a separate frame stream, each seeded from one base through StreamSeed. The
 * tests compare twins built from the same seed, check draw ranges and the exact rule Chance
 * applies, and round-trip saves through text. They also confirm that restored streams continue
 * with identical draws, even past a 32-bit count.
 */
#include "core/RandGen.h"

#include <gtest/gtest.h>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/core/ArchiveRoundTrip.h"
#include "tests/core/LogCapture.h"

namespace {

class RandGenTest : public LogCaptureTest {
 protected:
  // Clears the seed variable after each test so a fixed seed does not reach RandGen objects built
  // by later tests.
  void TearDown() override {
    unsetenv("QUILLMARSH_SEED");
    LogCaptureTest::TearDown();
  }
};

// A mix of every kind of draw; returns what was drawn so twins can be compared.
std::vector<double> MixedDraws(RandUnit& unit, int rounds) {
  // Six values per round, booleans stored as 1 or 0; two units give equal vectors only if their
  // engines stayed in step through every kind of draw.
  std::vector<double> out;
  for (int i = 0; i < rounds; ++i) {
    out.push_back(unit.RandInt());
    out.push_back(unit.RandFloat());
    out.push_back(unit.RandNormal(10.0, 3.0));
    out.push_back(unit.RandStandardNormal());
    out.push_back(unit.Chance(0.4f) ? 1 : 0);
    out.push_back(unit.ChanceTwoTries(0.3f, 0.1f) ? 1 : 0);
  }
  return out;
}

TEST(RandUnit, DrawsStayInRange) {
  RandUnit unit(77);
  for (int i = 0; i < 20000; ++i) {
    const int r = unit.RandInt();
    ASSERT_GE(r, 1);
    ASSERT_LE(r, kRandRange);
    // RandFloat never returns 0 but may return 1.
    const float f = unit.RandFloat();
    ASSERT_GT(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

// Chance(p) is exactly "p > r / 120000" of the draw the stream would give.
TEST(RandUnit, ChanceComparesProbabilityWithTheDraw) {
  // Out-of-range probabilities are included; 0 and -0.2 can never pass, because the draw is at
  // least 1 and so the ratio is positive.
  for (float p : {0.0f, 0.3f, 1.0f, 1.5f, -0.2f}) {
    // The twin consumes the same outputs, so its RandInt is exactly the draw Chance compares with.
    RandUnit unit(1234);
    RandUnit twin(1234);
    for (int i = 0; i < 2000; ++i) {
      const int r = twin.RandInt();
      ASSERT_EQ(unit.Chance(p), p > static_cast<float>(r) / 120000.0f) << "p " << p << " r " << r;
    }
  }
}

TEST(RandUnit, ChanceTwoTriesDrawsTwiceOrNotAtAll) {
  RandUnit unit(99);
  EXPECT_FALSE(unit.ChanceTwoTries(0.3f, 0.5f));
  // calls counts engine outputs, so 0 shows no draw was taken at all for this pair.
  EXPECT_EQ(unit.calls, 0);
  unit.ChanceTwoTries(0.5f, 0.5f);
  EXPECT_EQ(unit.calls, 2);

  // Both draws are taken even when the first passes.
  RandUnit twin(99);
  twin.ChanceTwoTries(1.5f, 0.0f);
  EXPECT_EQ(twin.calls, 2);
}

TEST(RandUnit, SavedAfterIntegerDrawsContinuesWithTheSameDraw) {
  RandUnit original(4242);
  RandUnit neverSaved(4242);
  for (int i = 0; i < 1000; ++i) {
    original.RandInt();
    neverSaved.RandInt();
  }
  RandUnit loaded(1);
  // Loading into a unit of another seed and then calling Restore reseeds with the saved seed and
  // skips the saved count, so the next draw matches the never-saved twin.
  LoadFromText(SaveToText(original), loaded);
  loaded.Restore();
  EXPECT_EQ(loaded.seed, 4242);
  EXPECT_EQ(loaded.calls, original.calls);
  EXPECT_EQ(loaded.RandInt(), neverSaved.RandInt());
}

// Normal draws take several engine outputs and an integer draw is now and
// then rejected and redrawn: the count covers every output, so a restored
// twin still continues exactly.
TEST(RandUnit, RestoreContinuesExactlyAfterNormalAndRejectedDraws) {
  RandUnit original(20240611);
  MixedDraws(original, 500);
  // calls counts engine outputs, not draw calls, which is why it grows faster than the number of
  // draws.
  EXPECT_GT(original.calls, 500 * 7) << "the normal draws took more than one output";
  const long long before = original.calls;
  for (int i = 0; i < 300000; ++i) original.RandInt();
  // Growth beyond 300000 shows rejection happened, so the restore below is tested across rejected
  // draws.
  EXPECT_GT(original.calls - before, 300000) << "some integer draw was rejected and redrawn";
  MixedDraws(original, 10);

  const std::string saved = SaveToText(original);
  RandUnit twin(7);
  LoadFromText(saved, twin);
  twin.Restore();
  EXPECT_EQ(twin.seed, original.seed);
  EXPECT_EQ(twin.calls, original.calls);
  // Both sides draw 200 further rounds; any drift in the restored count would make the vectors
  // differ.
  EXPECT_EQ(MixedDraws(twin, 200), MixedDraws(original, 200));
}

// A count of outputs past 2^32 is kept whole: the stream restores where it
// stood, not where the count wrapped.
TEST(RandUnit, ACountOfOutputsPastFourBillionRestoresWithoutWrapping) {
  constexpr std::int64_t kCalls = 5000000123LL;
  RandUnit saved(123);
  // 5000000123 exceeds 2^32 (4294967296) by 705032827, so a count cut to 32 bits would land
  // elsewhere; the text must hold the full number.
  saved.calls = kCalls;
  const std::string text = SaveToText(saved);
  EXPECT_NE(text.find(" 5000000123"), std::string::npos);
  RandUnit loaded(1);
  LoadFromText(text, loaded);
  EXPECT_EQ(loaded.calls, kCalls);
  loaded.Restore();

  // One reference is skipped by the full count, the other by the count cut to 32 bits, that is
  // 705032827 outputs.
  boost::random::mt19937 reference(123u);
  reference.discard(static_cast<std::uintmax_t>(kCalls));
  boost::random::mt19937 wrapped(123u);
  wrapped.discard(static_cast<std::uint32_t>(kCalls));
  // The same engine state as the reference: the same draws follow.
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(loaded.RandInt());
  boost::random::uniform_int_distribution<int> range(1, kRandRange);
  std::vector<int> expected;
  std::vector<int> ofWrapped;
  for (int i = 0; i < 5; ++i) {
    expected.push_back(range(reference));
    ofWrapped.push_back(range(wrapped));
  }
  EXPECT_EQ(draws, expected);
  // Differing from the wrapped reference shows the restore did not truncate the count.
  EXPECT_NE(draws, ofWrapped);
}

TEST(RandUnit, SomeIntegerDrawsConsumeMoreThanOneOutput) {
  RandUnit unit(5);
  for (int i = 0; i < 400000; ++i) unit.RandInt();
  // More outputs than draws means some raw outputs were rejected and drawn again.
  EXPECT_GT(unit.calls, 400000);
}

TEST_F(RandGenTest, FreshStreamsHaveNoCallsAndDistinctSeedsAndSequences) {
  RandGen gen;
  std::set<int> seeds;
  std::set<int> firstDraws;
  for (int i = 0; i < RandGen::kStreamCount; ++i) {
    EXPECT_EQ(gen.GetStream(i).calls, 0);
    seeds.insert(gen.GetStream(i).seed);
    // Drawing from a copy leaves the stream itself unmoved; two draws combined tell the sequences
    // apart.
    RandUnit copy = gen.GetStream(i);
    firstDraws.insert(copy.RandInt() * 1000 + copy.RandInt() % 1000);
  }
  EXPECT_EQ(seeds.size(), 6u);
  EXPECT_EQ(firstDraws.size(), 6u);
}

TEST_F(RandGenTest, EnvironmentSeedFixesEveryStream) {
  setenv("QUILLMARSH_SEED", "31337", 1);
  RandGen first;
  RandGen second;
  for (int i = 0; i < RandGen::kStreamCount; ++i) {
    // Stream i's seed is StreamSeed(base, i), so generators built under the same variable draw
    // identically.
    EXPECT_EQ(first[i].seed, RandGen::StreamSeed(31337, i));
    EXPECT_EQ(first[i].RandInt(), second[i].RandInt()) << i;
  }
  setenv("QUILLMARSH_SEED", "31338", 1);
  RandGen other;
  EXPECT_NE(other[0].seed, first[0].seed);

  setenv("QUILLMARSH_SEED", "12ab", 1);
  // Text not wholly an integer gives no seed and a warning; other lines may be logged too, so the
  // loop looks for this one only.
  EXPECT_FALSE(RandGen::SeedFromEnvironment().has_value());
  bool warned = false;
  for (const std::string& line : TakeLines()) {
    warned = warned || line == "WARNING: QUILLMARSH_SEED is not an integer, ignored: 12ab";
  }
  EXPECT_TRUE(warned);
}

TEST_F(RandGenTest, StreamSeedsAreDistinctForManyBases) {
  // Includes 0 and the largest 32-bit base, to check StreamSeed still gives distinct seeds at the
  // edges.
  for (std::uint32_t base : {0u, 1u, 2u, 0xFFFFFFFFu, 1700000000u}) {
    std::set<int> seeds;
    for (int i = 0; i < RandGen::kStreamCount; ++i) seeds.insert(RandGen::StreamSeed(base, i));
    EXPECT_EQ(seeds.size(), 6u) << base;
  }
}

TEST_F(RandGenTest, RandFromSeedRepeatsAndMovesNoStream) {
  RandGen gen;
  const int a = gen.RandFromSeed(555);
  gen.RandFromSeed(556);
  EXPECT_EQ(gen.RandFromSeed(555), a);
  EXPECT_GE(a, 1);
  EXPECT_LE(a, kRandRange);
  // RandFromSeed repeats for a seed and draws from no stream, so every stream's calls stays 0.
  for (int i = 0; i < RandGen::kStreamCount; ++i) EXPECT_EQ(gen[i].calls, 0);
}

// The frame's stream is a seventh of its own, fixed by the base seed like the
// others; drawing from it moves no saved stream and changes nothing a save holds.
TEST_F(RandGenTest, TheFramesStreamIsItsOwnAndNeverSaved) {
  setenv("QUILLMARSH_SEED", "4242", 1);
  RandGen gen;
  RandGen twin;
  // The frame stream takes index kStreamCount, one past the last saved stream.
  EXPECT_EQ(gen.FrameStream().seed, RandGen::StreamSeed(4242, RandGen::kStreamCount));
  for (int i = 0; i < RandGen::kStreamCount; ++i) EXPECT_NE(gen.FrameStream().seed, gen[i].seed) << i;
  const std::string before = SaveToText(gen);
  EXPECT_EQ(MixedDraws(gen.FrameStream(), 30), MixedDraws(twin.FrameStream(), 30));
  // The save text is unchanged after 30 rounds on the frame stream, so its state is not part of a
  // save.
  EXPECT_EQ(SaveToText(gen), before);
  for (int i = 0; i < RandGen::kStreamCount; ++i) EXPECT_EQ(gen[i].calls, 0);
}

TEST_F(RandGenTest, BadStreamIndexIsLoggedAndAnsweredWithTheFirst) {
  RandGen gen;
  // Drops construction lines so only the bad index's line is checked.
  TakeLines();
  // An index past the last stream logs a bug line and returns the same object as stream 0.
  EXPECT_EQ(&gen.GetStream(6), &gen.GetStream(0));
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"BUG: no such random stream: 6"}));
}

TEST_F(RandGenTest, SaveStoresStreamsInOrderZeroTwoOneAndRestoresEachToItsOwn) {
  RandGen gen;
  const int seeds[] = {111111, 222222, 333333, 444444, 555555, 666666};
  for (int i = 0; i < RandGen::kStreamCount; ++i) {
    // Distinct seeds and different counts of normal draws per stream (1, 11, up to 51) make a
    // stream restored into the wrong slot show.
    gen[i].Reseed(seeds[i]);
    for (int k = 0; k <= i * 10; ++k) gen[i].RandNormal(0.0, 1.0);
  }
  const std::string text = SaveToText(gen);
  // Spaces around the seed keep one number from matching inside another.
  const auto at = [&text](int seed) { return text.find(" " + std::to_string(seed) + " "); };
  // Saved order is 0, 2, 1, then 3, 4 and 5; loading must put each back in its own slot.
  EXPECT_LT(at(seeds[0]), at(seeds[2]));
  EXPECT_LT(at(seeds[2]), at(seeds[1]));
  EXPECT_LT(at(seeds[1]), at(seeds[3]));
  EXPECT_LT(at(seeds[3]), at(seeds[4]));
  EXPECT_LT(at(seeds[4]), at(seeds[5]));

  RandGen loaded;
  LoadFromText(text, loaded);
  // RestoreStreams puts each loaded stream at its saved count before any draw.
  loaded.RestoreStreams();
  for (int i = 0; i < RandGen::kStreamCount; ++i) {
    EXPECT_EQ(loaded[i].seed, seeds[i]);
    EXPECT_EQ(loaded[i].calls, gen[i].calls);
    EXPECT_EQ(MixedDraws(loaded[i], 20), MixedDraws(gen[i], 20)) << "stream " << i;
  }
}

}  // namespace

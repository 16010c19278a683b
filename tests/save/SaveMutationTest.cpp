// A real save, mutated thousands of times with a fixed seed (bytes flipped,
// numbers changed, tokens cut, inserted, repeated and dropped): every mutant
// loads or is refused, and under the sanitizers none crashes, reads out of
// bounds, frees twice or leaks.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "world/GameData.h"
#include "save/SaveGame.h"
#include "tests/support/TempDir.h"
#include "world/Counter.h"
#include "world/PathM.h"

namespace {

// Mutants of one archive text, drawn from a fixed seed.
class ArchiveMutator {
 public:
  ArchiveMutator(const std::string& text, unsigned seed) : m_text(text), m_random(seed) {
    for (std::size_t at = 0; at < text.size();) {
      while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
      const std::size_t start = at;
      while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
      if (at > start) m_tokens.push_back({start, at - start});
    }
  }

  std::string Next() {
    std::string mutant = m_text;
    switch (Draw(6)) {
      case 0: {  // a byte flipped
        const std::size_t at = Draw(mutant.size());
        mutant[at] = static_cast<char>(mutant[at] ^ (1 << Draw(8)));
        break;
      }
      case 1: {  // a number changed
        const Token token = PickToken();
        mutant.replace(token.start, token.length, OtherNumber(mutant.substr(token.start, token.length)));
        break;
      }
      case 2:  // cut short at a token
        mutant.resize(PickToken().start);
        break;
      case 3: {  // a token inserted: a number or a copy of another token
        const Token copied = PickToken();
        const std::string inserted = Draw(2) == 0 ? OtherNumber("1") : m_text.substr(copied.start, copied.length);
        mutant.insert(PickToken().start, inserted + " ");
        break;
      }
      case 4: {  // a run of tokens repeated in place
        const std::size_t first = PickTokenIndex();
        const std::size_t last = std::min(m_tokens.size() - 1, first + Draw(30));
        const std::size_t end = m_tokens[last].start + m_tokens[last].length;
        mutant.insert(end, " " + m_text.substr(m_tokens[first].start, end - m_tokens[first].start));
        break;
      }
      default: {  // a run of tokens dropped
        const std::size_t first = PickTokenIndex();
        const std::size_t last = std::min(m_tokens.size() - 1, first + Draw(5));
        mutant.erase(m_tokens[first].start, m_tokens[last].start + m_tokens[last].length - m_tokens[first].start);
        break;
      }
    }
    return mutant;
  }

 private:
  struct Token {
    std::size_t start;
    std::size_t length;
  };

  std::size_t Draw(std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(m_random); }

  // Every fourth token among the first few hundred (the header, the first
  // objects' preambles and counts), the others anywhere.
  std::size_t PickTokenIndex() {
    return Draw(4) == 0 ? Draw(std::min<std::size_t>(m_tokens.size(), 300)) : Draw(m_tokens.size());
  }
  Token PickToken() { return m_tokens[PickTokenIndex()]; }

  // A number of the kinds that break readers: bounds, signs, neighbours.
  std::string OtherNumber(const std::string& old) {
    static const char* const kNumbers[] = {"0",          "-1",         "1",           "2",
                                           "-2",         "2147483647", "-2147483648", "4294967295",
                                           "4294967296", "65535",      "32767",       "99999999999999999999",
                                           "1e38",       "-1e38",      "nan",         "0.5"};
    long long value = 0;
    try {
      value = std::stoll(old);
    } catch (const std::exception&) {
      value = 0;
    }
    switch (Draw(4)) {
      case 0:
        return std::to_string(value + 1);
      case 1:
        return std::to_string(value - 1);
      default:
        return kNumbers[Draw(std::size(kNumbers))];
    }
  }

  std::string m_text;
  std::vector<Token> m_tokens;
  std::mt19937 m_random;
};

// The save of the first game after its first year, made by the real game
// (scripts/gen-year-save.sh): read from the source tree, so that the test
// spends its time on the mutants and not on playing the year.
std::string YearOldSaveFile(const char* file) {
  return ReadWholeFile(std::string(QM_SOURCE_DIR) + "/tests/fixtures/saves/YearOld/" + file);
}

TEST(SaveMutation, AYearOldSaveMutatedThousandsOfTimesLoadsOrIsRefused) {
  constexpr int kMiscMutants = 2000;
  constexpr int kPathMutants = 200;
  const std::string misc = YearOldSaveFile("misc.txt");
  const std::string paths = YearOldSaveFile("pathM.txt");
  v2i mapSize;
  {
    SavedObjects objects;
    const ArchiveResult result = LoadSavedObjects(misc, objects);
    ASSERT_TRUE(result) << result.error << " (make the save again with scripts/gen-year-save.sh)";
    ASSERT_GE(objects.a_counter->uniCount, Counter::kMonthsPerYear * Counter::kHoursPerMonth);  // a year played
    mapSize = objects.a_gameData->a_mapSize;
    PathM graph;
    std::string error;
    ASSERT_TRUE(graph.LoadFromText(paths, mapSize, error)) << error;
  }

  int loaded = 0;
  ArchiveMutator miscMutants(misc, 20240613);
  for (int i = 0; i < kMiscMutants; ++i) {
    SavedObjects objects;
    const ArchiveResult result = LoadSavedObjects(miscMutants.Next(), objects);
    if (result) ++loaded;
    EXPECT_EQ(result.ok, result.error.empty()) << i;
    EXPECT_EQ(result.ok, objects.a_gameData != nullptr && objects.a_achieveM != nullptr) << i;
  }
  // The mutants do both: some are harmless, most break the archive.
  EXPECT_GT(loaded, 0);
  EXPECT_LT(loaded, kMiscMutants / 2);

  int graphs = 0;
  ArchiveMutator pathMutants(paths, 7);
  for (int i = 0; i < kPathMutants; ++i) {
    PathM graph;
    std::string error;
    if (graph.LoadFromText(pathMutants.Next(), mapSize, error)) ++graphs;
  }
  EXPECT_GT(graphs, 0);
  EXPECT_LT(graphs, kPathMutants);
}

}  // namespace

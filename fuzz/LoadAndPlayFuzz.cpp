// Fuzzes a loaded game at play: a save folder of any bytes that loads is set
// up as a game without a screen and played hour by hour until a month turn
// has passed (at most a month and a day), so that every value a save can
// give meets the rules that use it: nothing may crash, leak, overflow or
// take the game out of its ranges.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzGame.h"
#include "fuzz/FuzzSaveFolder.h"
#include "world/GameData.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  EnterFuzzWorkFolder(true);
  FuzzDataStore();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzSaveFolder("Fuzzed", data, size);
  PlayFuzzGame("Fuzzed", CustomData(), 1, nullptr, nullptr);
  return 0;
}

// Fuzzes the loading of whole save folders: any bytes of a save's five files
// load or are refused, never crash, leak, read out of bounds or take memory
// or time out of proportion to their size.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzSaveFolder.h"
#include "save/SaveGame.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  EnterFuzzWorkFolder(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzSaveFolder("Fuzzed", data, size);
  std::unique_ptr<LoadedSave> loaded;
  LoadGameFolder("Fuzzed", loaded);
  return 0;
}

#pragma once
// What the save fuzz targets share: a work folder of their own to run in, and
// the form of a fuzz input, a whole save folder in one text:
//
//   === misc.txt
//   <the file's bytes>
//   === pathM.txt
//   <the file's bytes>
//   ...
//
// Each "=== " line at the start of a line opens a file of that name (a plain
// name of a save's file; others are dropped); a file ends where the next
// "=== " line begins, without the line end before it.
#include <cstddef>
#include <cstdint>
#include <string>

// Makes a fresh folder "quillmarsh-fuzz-XXXXXX" under the system's temporary
// folder, with what a load reads beside the saves ("data/version.txt"; with
// the content, copies of the shipped "data", "modsLanguages" and
// "extraData", for a game to play), makes it the working folder, and sends
// the debug log and the console nowhere (unless QUILLMARSH_FUZZ_LOG is set).
// Once, before the first input. The folder is removed when the process
// ends, however it ends (a timeout, a crash or a kill included: a watcher
// process removes it then); the folders a process left that the watcher did
// not remove are removed here, at the next start.
void EnterFuzzWorkFolder(bool withContent);

// Writes the input as the save folder "saves/<name>", replacing the last one.
void WriteFuzzSaveFolder(const std::string& name, const std::uint8_t* data, std::size_t size);


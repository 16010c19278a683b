#pragma once
// The engine's console: one line per call on standard output, plus an optional
// sink that tests can install to see every line.
#include <functional>
#include <string>

namespace engine {

// printf-style. Game code always passes "%s" and a finished line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the receiver of console lines (nullptr restores standard output).
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine

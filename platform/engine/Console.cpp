/*
 * Formats printf-style arguments into one string, first measuring the length and then writing. The
 * line goes to the installed sink if there is one, or otherwise to stdout with a newline. The sink
 * is a function-local static shared by every call.
 */
#include "platform/engine/Console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // A va_list consumed by the measuring vsnprintf cannot be reused, so that call works on a copy.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  // A format error (negative) or empty output leaves the line empty, and it is still passed on.
  if (needed > 0) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<size_t>(needed));
  }
  va_end(args);
  if (Sink()) {
    Sink()(line);
  } else {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed so that each line appears at once, even when stdout is buffered.
    std::fflush(stdout);
  }
}

void setLogSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace engine

/*
 * Writes one text line per frame to a file named by QUILLMARSH_FRAMELOG or by the caller.
 * beginFrame samples three clocks and the process's minor page fault count. mark collects
 * comma-separated notes. endFrame subtracts the samples and adds the renderer's counters. Without
 * an open file, each call returns at once, except that beginFrame still clears the notes.
 */
#include "platform/engine/FrameLog.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/engine/Renderer.h"

namespace engine {
namespace {

std::int64_t NowMicros(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  // Whole microseconds, with the nanoseconds cut: 2 s and 500999 ns give 2000500.
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The pages the process has found afresh so far (every thread's).
std::int64_t MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

}  // namespace

FrameLog& FrameLog::getInstance() {
  static FrameLog log;
  return log;
}

FrameLog::~FrameLog() { close(); }

bool FrameLog::openFromEnvironment() {
  const char* path = std::getenv("QUILLMARSH_FRAMELOG");
  // An empty value counts as unset, so no file named "" is ever tried.
  if (!path || !*path) return false;
  return open(path);
}

bool FrameLog::open(const std::string& path) {
  // Closing first lets a second open replace the file rather than keep the old handle open.
  close();
  m_file = std::fopen(path.c_str(), "w");
  if (!m_file) {
    std::fprintf(stderr, "ERROR: frame log %s cannot be written\n", path.c_str());
    return false;
  }
  std::fputs("frame wall_ms cpu_ms main_ms redrawn quads marks boxes at_ms fresh_kb draws\n", m_file);
  m_frame = 0;
  // The at_ms column counts from here, so each line's time is relative to the log's opening.
  m_openedAt = NowMicros(CLOCK_MONOTONIC);
  return true;
}

void FrameLog::close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

void FrameLog::beginFrame() {
  m_marks.clear();
  if (!m_file) return;
  m_wallStart = NowMicros(CLOCK_MONOTONIC);
  m_cpuStart = NowMicros(CLOCK_PROCESS_CPUTIME_ID);
  m_threadStart = NowMicros(CLOCK_THREAD_CPUTIME_ID);
  m_faultsStart = MinorFaults();
}

void FrameLog::endFrame(const Renderer& renderer, bool drawn) {
  if (!m_file) return;
  const double wall = static_cast<double>(NowMicros(CLOCK_MONOTONIC) - m_wallStart) / 1000.0;
  const double cpu = static_cast<double>(NowMicros(CLOCK_PROCESS_CPUTIME_ID) - m_cpuStart) / 1000.0;
  const double main = static_cast<double>(NowMicros(CLOCK_THREAD_CPUTIME_ID) - m_threadStart) / 1000.0;
  const double at = static_cast<double>(m_wallStart - m_openedAt) / 1000.0;
  // Converts pages to kilobytes with integer division: 300 faults at a 4096-byte page give 300 * 4
  // = 1200 KB.
  const long long freshKb = (MinorFaults() - m_faultsStart) * (sysconf(_SC_PAGESIZE) / 1024);
  // The post-increment numbers the lines from 0. When nothing was drawn, the renderer's columns
  // print 0 or "-" instead of asking the renderer.
  std::fprintf(m_file, "%lld %.3f %.3f %.3f %.3f %d %s %s %.3f %lld %d\n", m_frame++, wall, cpu, main,
               drawn ? renderer.getRedrawnShare() : 0.0, drawn ? renderer.getQuadCount() : 0,
               m_marks.empty() ? "-" : m_marks.c_str(), drawn ? renderer.describeRedrawnBoxes().c_str() : "-", at,
               freshKb, drawn ? renderer.getDrawCallCount() : 0);
}

void FrameLog::mark(const char* what) {
  if (!m_file) return;
  // Notes join as "month,held"; the first one gets no leading comma.
  if (!m_marks.empty()) m_marks += ',';
  m_marks += what;
}

}  // namespace engine

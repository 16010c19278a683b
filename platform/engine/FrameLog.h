#pragma once
// A developer's record of what every frame costs, for finding slow frames in
// the real program: QUILLMARSH_FRAMELOG=FILE writes one line a frame,
//
//   frame wall_ms cpu_ms main_ms redrawn quads marks boxes at_ms fresh_kb draws
//
// wall_ms the frame's work (input to swap, not the wait for the next frame),
// cpu_ms the CPU the whole process spent in it (the renderer's threads
// included), main_ms the main thread's share, redrawn the share of the window
// drawn again (0 when the frame on screen was kept), quads those drawn, and
// marks what the game noted about the frame ("month" at a month's turn,
// "held" while the next scene gets its first view ready and the frame on the
// screen stays) and boxes the framebuffer boxes drawn again ("all" for the
// whole window), each "-" when there is none; at_ms when the frame began,
// in milliseconds since the log was opened (what a player waits across
// frames), and fresh_kb the memory the process found afresh in the frame
// (its minor page faults, every thread's): on a virtual machine each fresh
// megabyte costs milliseconds. draws is the frame's draw calls: each switches
// the picture or the shader, and Mesa's software rasterizer copies its whole
// sampler state (some 33 KB) for each switch.
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class Renderer;

class FrameLog {
 public:
  static FrameLog& getInstance();
  // Opens FILE of QUILLMARSH_FRAMELOG, when set; false when it cannot be written.
  bool openFromEnvironment();
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return m_file != nullptr; }

  void beginFrame();
  void endFrame(const Renderer& renderer, bool drawn);
  // Notes something about the frame running ("month"); kept without a log too, cheaply.
  void mark(const char* what);

 private:
  FrameLog() = default;
  ~FrameLog();
  std::FILE* m_file = nullptr;
  long long m_frame = 0;
  std::int64_t m_wallStart = 0, m_cpuStart = 0, m_threadStart = 0, m_faultsStart = 0;
  std::int64_t m_openedAt = 0;
  std::string m_marks;
};

}  // namespace engine

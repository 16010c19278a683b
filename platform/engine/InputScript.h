#pragma once
// Scripted input for end-to-end runs of the real program: QUILLMARSH_SCRIPT
// names a text file of steps, read at start and played through the input
// injection path, one batch of steps at the start of each frame.
//
//   wait N               let N frames pass
//   move X Y             pointer to (X, Y), design pixels from the bottom-left
//   down X Y [button]    press (left, right or middle; left by default)
//   up X Y [button]      release
//   click X Y [button]   press, and release one frame later
//   hold X Y N [button]  press, and release N frames later
//   wheel DY             scroll; DY < 0 turns the wheel away from the user
//   key NAME             press, and release one frame later
//   keydown NAME         press
//   keyup NAME           release
//   text STRING          typed characters (the rest of the line, UTF-8)
//   settle N             let frames pass until the running scene's view is whole
//                        (no picture in it still being decoded), at most N
//   screenshot PATH      saves the frame drawn this frame as PNG (GL only)
//   quit                 ends the program at the end of the frame
//
// NAME is a key's table name ("BACK", "A", "F10", "LEFT_ARROW"; "_" may stand
// for a blank), ESCAPE, or a code 1..165. Blank lines and "#" comments are skipped.
#include <string>
#include <vector>

namespace engine {

class Image;

class InputScript {
 public:
  static InputScript& getInstance();
  // Reads a script; false (logged) when the file is missing. Bad lines are logged and skipped.
  bool loadFile(const std::string& path);
  bool loadText(const std::string& text);
  void clear();
  bool isActive() const { return m_next < m_steps.size() || m_waitFrames > 0 || m_settling; }

  // Called by the director.
  void beforeInput();
  bool wantsScreenshot() const { return !m_screenshotPath.empty(); }
  void saveScreenshot(Image* frame);

 private:
  // True while a settle step waits for a frame more.
  bool isSettling();

  struct Step {
    enum class Kind { WAIT, SETTLE, MOVE, DOWN, UP, WHEEL, KEYDOWN, KEYUP, TEXT, SCREENSHOT, QUIT } kind;
    float x = 0, y = 0;
    int button = 0;
    int count = 0;
    std::string text;
  };
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_waitFrames = 0;
  bool m_settling = false;  // a settle step waits for the view
  int m_settleFrames = 0;   // the frames it may still wait
  std::string m_screenshotPath;
};

}  // namespace engine

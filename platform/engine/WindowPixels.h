#pragma once
// What a window shows on the screen, read from the window system: the pixels
// that reached it, not the frame the renderer keeps. Its own file, so Xlib's
// macros stay out of the rest of the engine.
#include <vector>

struct GLFWwindow;

namespace engine {

// RGBA8 of the window's area on the screen, top row first; empty when the
// window is not shown on an X display or the read fails.
std::vector<unsigned char> ReadWindowPixels(GLFWwindow* window, int width, int height);

}  // namespace engine

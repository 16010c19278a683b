#include "platform/engine/WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

// GLFW's X11 handles, as glfw3native.h declares them (that header also wants
// the RandR extension's).
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
}

#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}
}  // namespace

std::vector<unsigned char> ReadWindowPixels(GLFWwindow* window, int width, int height) {
  std::vector<unsigned char> pixels;
  if (!window || width <= 0 || height <= 0) return pixels;
  Display* display = glfwGetX11Display();
  const Window drawable = glfwGetX11Window(window);
  if (!display || drawable == 0) return pixels;
  // A read of pixels off the screen is an X error, which ends the program:
  // only a window shown whole on the screen is read.
  XWindowAttributes attributes{}, screen{};
  if (!XGetWindowAttributes(display, drawable, &attributes) || attributes.map_state != IsViewable) return pixels;
  if (!XGetWindowAttributes(display, attributes.root, &screen)) return pixels;
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display, drawable, attributes.root, 0, 0, &left, &top, &child);
  if (left < 0 || top < 0 || width > attributes.width || height > attributes.height || left + width > screen.width ||
      top + height > screen.height) {
    return pixels;
  }
  // What was sent to the window is on the screen once the server has handled it.
  XSync(display, False);
  XImage* image = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return pixels;
  const int redShift = ShiftOf(image->red_mask), greenShift = ShiftOf(image->green_mask),
            blueShift = ShiftOf(image->blue_mask);
  pixels.resize(static_cast<std::size_t>(width) * height * 4);
  // Four bytes a pixel in the machine's order (Xvfb's depth 24) are read
  // straight; any other layout pixel by pixel.
  const bool direct =
      image->bits_per_pixel == 32 && image->byte_order == LSBFirst && std::endian::native == std::endian::little;
  for (int y = 0; y < height; ++y) {
    const char* line = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
    const auto* row = reinterpret_cast<const std::uint32_t*>(line);
    for (int x = 0; x < width; ++x) {
      const unsigned long value = direct ? row[x] : XGetPixel(image, x, y);
      unsigned char* out = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      out[0] = static_cast<unsigned char>((value & image->red_mask) >> redShift);
      out[1] = static_cast<unsigned char>((value & image->green_mask) >> greenShift);
      out[2] = static_cast<unsigned char>((value & image->blue_mask) >> blueShift);
      out[3] = 255;
    }
  }
  XDestroyImage(image);
  return pixels;
}

}  // namespace engine

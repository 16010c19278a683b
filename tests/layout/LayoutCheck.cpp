#include "tests/layout/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"

namespace layout {

namespace {

// What a player clicks: a button or row back, a check box, a slider, a text field.
enum class Control { kNone, kButton, kCheckBox, kSlider, kField };

struct Shown {
  const engine::Node* node;
  engine::Rect rect;
  std::string text;  // labels and rich texts; empty for pictures
  bool isText;
  std::size_t frame;  // which of the window's frames holds it (0: the window's own)
  float globalZ;      // drawn in the order of global z, then of the walk
  std::size_t drawn;
  unsigned opacity = 255;  // as displayed, its holders' fading included
  engine::Rect ink = engine::Rect();  // a text's ink (a rich text's line boxes); a picture's box
  Control control = Control::kNone;
  engine::Rect reach = engine::Rect();  // where a control is drawn: a slider's knob anywhere on its travel
  engine::Rect painted = engine::Rect();  // a picture's opaque part; a control's reach, a text's ink
  engine::Rect box = engine::Rect();      // a text field's box, drawn beside it
  bool cut = false;        // a label drawn cut short with an ellipsis
  bool richText = false;
};

// A frame of the window: its backdrop (null or hidden: the screen bounds what it holds).
struct Frame {
  const engine::Node* backdrop;
  bool framed;
  engine::Rect rect;
  engine::Rect inner;  // inside the line drawn along its edges (the rect when it draws none)
};

// What the walk through the window knows: its frames by the node whose
// content each holds, and the backdrops, which are frames, not content.
struct Walk {
  const CheckSettings& settings;
  std::set<const engine::Node*> clickable;
  std::vector<Frame> frames;
  std::vector<std::pair<const engine::Node*, std::size_t>> pieceFrames;
  std::vector<const engine::Node*> backdrops;
  std::vector<Shown> shown;
  std::vector<Fault> faults;
  std::size_t drawn = 0;
};

std::string Name(const Shown& shown) {
  std::string kind = shown.isText ? "label" : "picture";
  if (shown.control == Control::kSlider) kind = "slider";
  if (shown.control == Control::kCheckBox) kind = "check box";
  if (shown.control == Control::kField) kind = "text field";
  std::string name = shown.node->getName().empty() ? kind : shown.node->getName();
  if (!shown.text.empty()) {
    std::string text = shown.text.substr(0, 60);
    std::replace(text.begin(), text.end(), '\n', ' ');
    name += " \"" + text + "\"";
  }
  return name;
}

std::string RectText(const engine::Rect& r) {
  std::ostringstream out;
  out << "at " << std::lround(r.origin.x) << "," << std::lround(r.origin.y) << " size " << std::lround(r.size.width)
      << "x" << std::lround(r.size.height);
  return out.str();
}

bool IsBlankText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// How far the rect reaches out of the frame on its worst side.
float Overhang(const engine::Rect& inner, const engine::Rect& frame) {
  return std::max({frame.getMinX() - inner.getMinX(), inner.getMaxX() - frame.getMaxX(),
                   frame.getMinY() - inner.getMinY(), inner.getMaxY() - frame.getMaxY(), 0.0f});
}

float WorldScaleY(const engine::Node* node) {
  float scale = 1.0f;
  for (const engine::Node* at = node; at; at = at->getParent()) scale *= std::fabs(at->getScaleY());
  return scale;
}

// The cap height a label is drawn at: a one-line label shrunk below its
// unshrunk scale is held by the engine at a readable floor (9 pixels, or its
// unshrunk size when that is smaller) and cut short to its width.
float DrawnCapHeight(const engine::Label& label, float cap) {
  const float own = std::fabs(label.getScaleY());
  const float unshrunk = label.getUnshrunkScale();
  if (unshrunk <= 0.0f || own <= 0.0f || own >= unshrunk || label.getStringNumLines() != 1) return cap;
  return std::max(cap, std::min(engine::Label::kReadableCapPixels, cap * unshrunk / own));
}

bool IsBlankStandIn(const std::string& name, const CheckSettings& settings) {
  return std::find(settings.blankPictures.begin(), settings.blankPictures.end(), name) != settings.blankPictures.end();
}

// The registry gives a sprite asking for a name without a file the
// placeholder's texture and the sprite keeps the name it asked for, so the
// blank is told by the file the texture was read from, not by the name.
bool ShowsBlankStandIn(const engine::Sprite& sprite, const CheckSettings& settings) {
  if (IsBlankStandIn(sprite.getName(), settings)) return true;
  const std::string& path = sprite.getTexture()->getPath();
  const std::size_t slash = path.find_last_of('/');
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = file.rfind(".png");
  return dot != std::string::npos && dot + 4 == file.size() && IsBlankStandIn(file.substr(0, dot), settings);
}

// The screen box of a box in the node's own space.
engine::Rect ScreenRectOf(const engine::Node* node, const engine::Rect& box) {
  return node->getNodeToWorldTransform().applyToRect(box);
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  if (a.size.width <= 0.0f && a.size.height <= 0.0f) return b;
  const float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
  return engine::Rect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX, std::max(a.getMaxY(), b.getMaxY()) - minY);
}

// The lines of a rich text as laid out, on the screen.
engine::Rect RichInk(const engine::ui::RichText& rich) {
  engine::Rect box;
  for (const auto& fragment : rich.getFragments()) {
    if (!IsBlankText(fragment.text)) box = Union(box, engine::Rect(fragment.origin, fragment.size));
  }
  return ScreenRectOf(&rich, box);
}

// A slider's knob may stand anywhere on the bar: the bar widened by half the
// knob on each end and raised to the knob's height.
engine::Rect KnobTravel(const engine::ui::Slider& slider) {
  const engine::Size bar = slider.getContentSize();
  engine::Size knob;
  if (const engine::Sprite* ball = slider.getShownBall()) {
    knob = ball->getContentSize();
    knob.width *= std::fabs(ball->getScaleX());
    knob.height *= std::fabs(ball->getScaleY());
  }
  const float centre = slider.getBallPosition().y;
  const float height = std::max(knob.height, bar.height);
  return ScreenRectOf(&slider, engine::Rect(-knob.width * 0.5f, centre - height * 0.5f, bar.width + knob.width, height));
}

// The part of a picture that is drawn opaque (a record icon's disc inside its
// square, a button without its shadow), in the sprite's own units; the whole
// box for a nine-slice (drawn to its edges) or a picture that cannot be read.
engine::Rect OpaquePart(const engine::Sprite& sprite) {
  const engine::Size size = sprite.getContentSize();
  const engine::Rect whole(0.0f, 0.0f, size.width, size.height);
  const engine::Texture2D* texture = sprite.getTexture();
  const engine::Rect& part = sprite.getTextureRect();
  if (sprite.isNineSlice() || !texture || texture->getPath().empty() || part.size.width <= 0.0f ||
      part.size.height <= 0.0f) {
    return whole;
  }
  // In texture pixels from the part's top left; kept for each picture and part.
  static std::map<std::string, engine::Rect> known;
  std::ostringstream key;
  key << texture->getPath() << ' ' << part.origin.x << ' ' << part.origin.y << ' ' << part.size.width << ' '
      << part.size.height;
  auto found = known.find(key.str());
  if (found == known.end()) {
    engine::Rect opaque(0.0f, 0.0f, part.size.width, part.size.height);
    auto image = std::make_unique<engine::Image>();
    if (image->initWithImageFile(texture->getPath())) {
      constexpr int kOpaqueAlpha = 64;
      const int x0 = static_cast<int>(part.origin.x), y0 = static_cast<int>(part.origin.y);
      const int w = static_cast<int>(part.size.width), h = static_cast<int>(part.size.height);
      int minX = w, minY = h, maxX = -1, maxY = -1;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          if (image->getPixel(x0 + x, y0 + y).a < kOpaqueAlpha) continue;
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
      }
      if (maxX >= 0) {
        opaque = engine::Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                              static_cast<float>(maxY - minY + 1));
      }
    }
    found = known.emplace(key.str(), opaque).first;
  }
  const engine::Rect& opaque = found->second;
  float left = opaque.getMinX(), right = opaque.getMaxX();
  if (sprite.isFlippedX()) std::tie(left, right) = std::pair(part.size.width - right, part.size.width - left);
  // Texture rows run down from the top; the sprite's units run up from the bottom.
  float low = part.size.height - opaque.getMaxY(), high = part.size.height - opaque.getMinY();
  if (sprite.isFlippedY()) std::tie(low, high) = std::pair(part.size.height - high, part.size.height - low);
  const float sx = size.width / part.size.width, sy = size.height / part.size.height;
  return engine::Rect(left * sx, low * sy, (right - left) * sx, (high - low) * sy);
}

void ShowText(const engine::Node* node, const std::string& text, const engine::Rect& ink, bool cut, bool rich,
              std::size_t frame, float globalZ, Walk& walk) {
  Shown shown{node, ScreenRect(node), text, true, frame, globalZ, walk.drawn++};
  shown.ink = ink;
  shown.painted = ink;
  shown.cut = cut;
  shown.richText = rich;
  walk.shown.push_back(shown);
}

void ShowControl(const engine::Node* node, Control control, const engine::Rect& reach, std::size_t frame,
                 float globalZ, Walk& walk) {
  Shown shown{node, ScreenRect(node), "", false, frame, globalZ, walk.drawn++, node->getDisplayedOpacity()};
  shown.ink = shown.rect;
  shown.control = control;
  shown.reach = reach;
  shown.painted = reach;
  walk.shown.push_back(shown);
}

void Show(const engine::Node* node, std::size_t frame, float globalZ, Walk& walk) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (!IsBlankText(label->getString())) {
      const std::string shown = label->getShownString();
      ShowText(node, label->getString(), ScreenRectOf(node, label->getInkBox()), shown != label->getString(), false,
               frame, globalZ, walk);
    }
  } else if (const auto* rich = dynamic_cast<const engine::ui::RichText*>(node)) {
    std::string text;
    int line = 0;
    for (const auto& fragment : rich->getFragments()) {
      if (fragment.line != line && !text.empty()) text += "\n";
      line = fragment.line;
      text += fragment.text;
    }
    if (!IsBlankText(text)) ShowText(node, text, RichInk(*rich), false, true, frame, globalZ, walk);
  } else if (const auto* slider = dynamic_cast<const engine::ui::Slider*>(node)) {
    ShowControl(node, Control::kSlider, KnobTravel(*slider), frame, globalZ, walk);
  } else if (dynamic_cast<const engine::ui::CheckBox*>(node)) {
    ShowControl(node, Control::kCheckBox, ScreenRect(node), frame, globalZ, walk);
  } else if (dynamic_cast<const engine::ui::TextField*>(node)) {
    ShowControl(node, Control::kField, ScreenRect(node), frame, globalZ, walk);
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
             sprite && std::find(walk.backdrops.begin(), walk.backdrops.end(), node) == walk.backdrops.end()) {
    if (!sprite->getTexture()) {
      if (!sprite->getName().empty()) walk.faults.push_back({"blank picture", sprite->getName(), "no picture of that name"});
    } else if (ShowsBlankStandIn(*sprite, walk.settings)) {
      const engine::Node* holder = node->getParent();
      const bool asked = !sprite->getName().empty() && !IsBlankStandIn(sprite->getName(), walk.settings);
      walk.faults.push_back({"blank picture", sprite->getName(),
                             std::string(asked ? "the placeholder stands in for a picture without a file, "
                                               : "stands in for a picture the data does not name, ") +
                                 RectText(ScreenRect(node)) +
                                 (holder && !holder->getName().empty() ? " on " + holder->getName() : "")});
    } else {
      Shown shown{node, ScreenRect(node), "", false, frame, globalZ, walk.drawn++, node->getDisplayedOpacity()};
      shown.ink = shown.rect;
      shown.painted = ScreenRectOf(node, OpaquePart(*sprite));
      const bool clicks = walk.settings.takesClicks ? walk.settings.takesClicks(*node) : walk.clickable.count(node) != 0;
      if (clicks) {
        shown.control = Control::kButton;
        shown.reach = shown.rect;
      }
      walk.shown.push_back(shown);
    }
  }
}

// The labels and pictures shown under the node, in the order the renderer
// draws them (children below zero first, then the node, then the rest); a
// rich text is one text (its pieces are not children). A piece's node and
// all it holds belong to the piece's frame.
void Collect(const engine::Node* node, std::size_t frame, float parentZ, Walk& walk) {
  if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
  if (walk.settings.passBy && walk.settings.passBy(*node)) return;
  for (const auto& [pieceNode, pieceFrame] : walk.pieceFrames) {
    if (pieceNode == node) frame = pieceFrame;
  }
  const float globalZ = node->getGlobalZOrder() != 0.0f ? node->getGlobalZOrder() : parentZ;
  const bool rich = dynamic_cast<const engine::ui::RichText*>(node) != nullptr;
  const std::vector<engine::Node*> children = rich ? std::vector<engine::Node*>{} : node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) Collect(children[i], frame, globalZ, walk);
  Show(node, frame, globalZ, walk);
  for (; i < children.size(); ++i) Collect(children[i], frame, globalZ, walk);
}

float InheritedGlobalZ(const engine::Node* node) {
  for (const engine::Node* at = node; at; at = at->getParent()) {
    if (at->getGlobalZOrder() != 0.0f) return at->getGlobalZOrder();
  }
  return 0.0f;
}

bool DrawnAbove(const Shown& upper, const Shown& lower) {
  if (upper.globalZ != lower.globalZ) return upper.globalZ > lower.globalZ;
  return upper.drawn > lower.drawn;
}

// Two signs on one button (its icon and a badge) belong together.
bool OnOnePicture(const engine::Node* a, const engine::Node* b) {
  return a->getParent() == b->getParent() && dynamic_cast<const engine::Sprite*>(a->getParent()) != nullptr;
}

bool HoldsOrIsHeld(const engine::Node* a, const engine::Node* b) {
  for (const engine::Node* at = a->getParent(); at; at = at->getParent()) {
    if (at == b) return true;
  }
  for (const engine::Node* at = b->getParent(); at; at = at->getParent()) {
    if (at == a) return true;
  }
  return false;
}

// The width and height two boxes share (negative: the gap between them).
engine::Size Shared(const engine::Rect& a, const engine::Rect& b) {
  return {std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()),
          std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY())};
}

float Area(const engine::Rect& r) { return r.size.width * r.size.height; }

// A panel's watermark (a large picture drawn faint before what stands on it)
// is meant to lie behind the rows; faint but drawn over them, or drawn whole,
// it is a picture like any other.
bool IsWatermarkUnder(const Shown& watermark, const Shown& over, const CheckSettings& settings) {
  return watermark.opacity <= settings.watermarkOpacity && Area(watermark.rect) > Area(over.rect) &&
         DrawnAbove(over, watermark);
}

// Check boxes, sliders and text fields are looked at as controls only.
bool IsWidget(const Shown& shown) {
  return shown.control == Control::kCheckBox || shown.control == Control::kSlider || shown.control == Control::kField;
}

// A small picture (an icon, a detail strip's sign) reaching into a larger one
// that does not hold it (a button, a row's back) is a row running into the
// next. Pictures of a size (tabs and their glow, a row of check boxes) are
// laid side by side on purpose and left alone.
void AddCrossingPictures(Walk& walk) {
  const float tolerance = walk.settings.pictureTolerance;
  const std::vector<Shown>& shown = walk.shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].isText || IsWidget(shown[i])) continue;
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (b.isText || IsWidget(b) || HoldsOrIsHeld(a.node, b.node) || OnOnePicture(a.node, b.node)) continue;
      if (IsWatermarkUnder(a, b, walk.settings) || IsWatermarkUnder(b, a, walk.settings)) continue;
      if (std::min(Area(a.rect), Area(b.rect)) * 2.0f > std::max(Area(a.rect), Area(b.rect))) continue;
      const engine::Size shared = Shared(a.rect, b.rect);
      if (shared.width <= tolerance || shared.height <= tolerance) continue;
      if (Overhang(a.rect, b.rect) <= walk.settings.edgeTolerance ||
          Overhang(b.rect, a.rect) <= walk.settings.edgeTolerance) {
        continue;
      }
      walk.faults.push_back({"crossing", Name(a), "reaches into " + Name(b) + " by " +
                                                      std::to_string(std::lround(std::min(shared.width, shared.height))) +
                                                      " px " + RectText(a.rect) + " / " + RectText(b.rect),
                             a.rect, b.rect});
    }
  }
}

// What one frame holds stays off the others: a piece hung beside the window
// never lies over the window's frame, nor the window's texts over a piece's.
void AddCrossedFrames(Walk& walk) {
  for (const Shown& item : walk.shown) {
    for (std::size_t f = 0; f < walk.frames.size(); ++f) {
      const Frame& other = walk.frames[f];
      if (f == item.frame || !other.framed) continue;
      const engine::Size shared = Shared(item.rect, other.rect);
      if (shared.width > walk.settings.edgeTolerance && shared.height > walk.settings.edgeTolerance) {
        walk.faults.push_back({"over another frame", Name(item),
                               RectText(item.rect) + ", frame " + other.backdrop->getName() + " " + RectText(other.rect)});
      }
    }
  }
}

// How far in from each side of a picture's box its border line is drawn.
struct Inset {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};

bool DiffersFrom(const engine::Color4B& a, const engine::Color4B& b) {
  constexpr int kLineContrast = 24;
  return std::abs(a.r - b.r) > kLineContrast || std::abs(a.g - b.g) > kLineContrast ||
         std::abs(a.b - b.b) > kLineContrast || std::abs(a.a - b.a) > kLineContrast;
}

// Walking from the edge (at `edge`) a slice deep along one line of the
// picture, the depth of the lines drawn along the edge: they end where the
// first long run of one colour begins (the frame's fill, or a chart's plot
// area, which is no line of its frame).
int LineDepth(const engine::Image& image, int edge, int step, int slice, bool alongX, int across) {
  constexpr int kFillRun = 8;  // texture pixels of one colour that are the fill inside the lines
  const auto pixel = [&](int at) { return alongX ? image.getPixel(at, across) : image.getPixel(across, at); };
  int runStart = 0;
  for (int i = 1; i < slice; ++i) {
    if (DiffersFrom(pixel(edge + step * i), pixel(edge + step * runStart))) runStart = i;
    if (i - runStart + 1 >= kFillRun) break;
  }
  return runStart;
}

// A nine-slice frame keeps its border slices as drawn: the line along each
// side lies where its picture draws it, read from the picture (in texture
// pixels, which are the sprite's own units). None for another picture.
Inset DrawnLineInset(const engine::Sprite& sprite) {
  const engine::Texture2D* texture = sprite.getTexture();
  if (!sprite.isNineSlice() || !texture || texture->getPath().empty()) return {};
  const engine::Rect& part = sprite.getTextureRect();
  const engine::Rect& centre = sprite.getCenterRectNormalized();
  static std::map<std::string, Inset> known;
  std::ostringstream key;
  key << texture->getPath() << ' ' << part.origin.x << ' ' << part.origin.y << ' ' << part.size.width << ' '
      << part.size.height << ' ' << centre.origin.x << ' ' << centre.origin.y << ' ' << centre.size.width;
  if (const auto found = known.find(key.str()); found != known.end()) return found->second;
  Inset inset;
  auto image = std::make_unique<engine::Image>();
  if (image->initWithImageFile(texture->getPath())) {
    const int x0 = static_cast<int>(part.origin.x), y0 = static_cast<int>(part.origin.y);
    const int w = static_cast<int>(part.size.width), h = static_cast<int>(part.size.height);
    const int left = static_cast<int>(centre.origin.x * w), top = static_cast<int>(centre.origin.y * h);
    const int right = static_cast<int>((1.0f - centre.origin.x - centre.size.width) * w);
    const int bottom = static_cast<int>((1.0f - centre.origin.y - centre.size.height) * h);
    const int midX = x0 + w / 2, midY = y0 + h / 2;
    if (w > 0 && h > 0) {
      inset.left = static_cast<float>(LineDepth(*image, x0, 1, left, true, midY));
      inset.right = static_cast<float>(LineDepth(*image, x0 + w - 1, -1, right, true, midY));
      inset.top = static_cast<float>(LineDepth(*image, y0, 1, top, false, midX));
      inset.bottom = static_cast<float>(LineDepth(*image, y0 + h - 1, -1, bottom, false, midX));
    }
  }
  known.emplace(key.str(), inset);
  return inset;
}

// The frame's box inside its drawn line, on the screen. The border slices
// keep their size unless the frame is too small to hold two of them.
engine::Rect InsideLine(const engine::Node* backdrop) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(backdrop);
  const engine::Size size = backdrop->getContentSize();
  if (!sprite) return ScreenRect(backdrop);
  const Inset in = DrawnLineInset(*sprite);
  const float left = std::min(in.left, size.width * 0.5f), right = std::min(in.right, size.width * 0.5f);
  const float bottom = std::min(in.bottom, size.height * 0.5f), top = std::min(in.top, size.height * 0.5f);
  return ScreenRectOf(backdrop, engine::Rect(left, bottom, std::max(0.0f, size.width - left - right),
                                             std::max(0.0f, size.height - bottom - top)));
}

Frame FrameOf(const engine::Node* backdrop, const engine::Rect& screen) {
  const bool framed = backdrop && IsShown(backdrop);
  if (!framed) return {backdrop, false, screen, screen};
  return {backdrop, true, ScreenRect(backdrop), InsideLine(backdrop)};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
  return Overhang(inner, outer) <= tolerance;
}

bool Shares(const engine::Rect& a, const engine::Rect& b, float tolerance) {
  const engine::Size shared = Shared(a, b);
  return shared.width > tolerance && shared.height > tolerance;
}

bool IsBelow(const engine::Node* node, const engine::Node* holder) {
  for (const engine::Node* at = node->getParent(); at; at = at->getParent()) {
    if (at == holder) return true;
  }
  return false;
}

// The pictures whose own mouse listener acts on a release: buttons and the backs of rows.
std::set<const engine::Node*> ClickableNodes() {
  std::set<const engine::Node*> nodes;
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    if (mouse && mouse->getSceneGraphNode() && mouse->onMouseUp) nodes.insert(mouse->getSceneGraphNode());
  }
  return nodes;
}

// Each frame's size against the screen, and what each holds against its frame and the screen.
void AddOutsideFaults(Walk& walk, const engine::Rect& screen) {
  const CheckSettings& settings = walk.settings;
  for (const Frame& frame : walk.frames) {
    if (!frame.framed) continue;
    if (frame.rect.size.width > screen.size.width + settings.edgeTolerance ||
        frame.rect.size.height > screen.size.height + settings.edgeTolerance) {
      walk.faults.push_back({"larger than screen", "backdrop " + frame.backdrop->getName(),
                             RectText(frame.rect) + ", screen " + RectText(screen)});
    } else if (Overhang(frame.rect, screen) > settings.edgeTolerance) {
      walk.faults.push_back({"outside screen", "backdrop " + frame.backdrop->getName(), RectText(frame.rect)});
    }
  }
  for (const Shown& item : walk.shown) {
    const engine::Rect& box = item.isText ? item.ink : item.rect;
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
    const Frame& frame = walk.frames[item.frame];
    if (frame.framed && Overhang(box, frame.rect) > settings.edgeTolerance) {
      const bool across = Shares(box, frame.rect, settings.edgeTolerance);
      const std::string kind = item.control == Control::kField ? "field outside frame"
                               : item.control != Control::kNone && across ? "straddles frame"
                                                                          : "outside window";
      walk.faults.push_back({kind, Name(item), RectText(box) + ", window " + RectText(frame.rect)});
    } else if (frame.framed && Overhang(item.painted, frame.inner) > settings.lineTolerance) {
      walk.faults.push_back({"on frame line", Name(item),
                             RectText(item.painted) + ", inside the line " + RectText(frame.inner) + " of " +
                                 frame.backdrop->getName()});
    } else if (Overhang(box, screen) > settings.edgeTolerance) {
      walk.faults.push_back({"outside screen", Name(item), RectText(box)});
    }
  }
}

// A frame standing far beyond what it holds: on any side more empty room
// than its padding and a row.
void AddEmptyMargins(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  if (settings.rowHeight <= 0.0f || walk.frames.empty() || !walk.frames[0].framed) return;
  engine::Rect content;
  for (const Shown& item : walk.shown) {
    if (item.frame != 0 || item.opacity <= settings.watermarkOpacity) continue;
    const engine::Rect& box = item.isText ? item.ink : item.rect;
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
    content = Union(content, box);
  }
  if (content.size.width <= 0.0f || content.size.height <= 0.0f) return;
  const engine::Rect& frame = walk.frames[0].rect;
  const float allowed = settings.contentMargin + settings.rowHeight;
  const std::pair<const char*, float> sides[] = {{"left", content.getMinX() - frame.getMinX()},
                                                 {"right", frame.getMaxX() - content.getMaxX()},
                                                 {"bottom", content.getMinY() - frame.getMinY()},
                                                 {"top", frame.getMaxY() - content.getMaxY()}};
  for (const auto& [side, margin] : sides) {
    if (margin <= allowed) continue;
    walk.faults.push_back({"empty margin", "backdrop " + walk.frames[0].backdrop->getName(),
                           std::string(side) + " " + std::to_string(std::lround(margin)) + " px empty (at most " +
                               std::to_string(std::lround(allowed)) + "), content " + RectText(content) +
                               ", window " + RectText(frame)});
  }
}

// The largest box inside the area that none of the boxes reaches into.
engine::Rect LargestEmptyBox(const engine::Rect& area, const std::vector<engine::Rect>& boxes) {
  std::vector<float> xs{area.getMinX(), area.getMaxX()};
  for (const engine::Rect& box : boxes) {
    xs.push_back(std::clamp(box.getMinX(), area.getMinX(), area.getMaxX()));
    xs.push_back(std::clamp(box.getMaxX(), area.getMinX(), area.getMaxX()));
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  engine::Rect best;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    for (std::size_t j = i + 1; j < xs.size(); ++j) {
      const float left = xs[i], right = xs[j];
      // The boxes across this column, by their bottom edge; the room is the tallest gap between them.
      std::vector<std::pair<float, float>> spans;
      for (const engine::Rect& box : boxes) {
        if (box.getMaxX() > left && box.getMinX() < right) spans.emplace_back(box.getMinY(), box.getMaxY());
      }
      std::sort(spans.begin(), spans.end());
      float floor = area.getMinY();
      const auto consider = [&](float top) {
        const engine::Rect room(left, floor, right - left, top - floor);
        if (top > floor && Area(room) > Area(best)) best = room;
      };
      for (const auto& [bottom, top] : spans) {
        consider(std::min(bottom, area.getMaxY()));
        floor = std::max(floor, top);
        if (floor >= area.getMaxY()) break;
      }
      consider(area.getMaxY());
    }
  }
  return best;
}

// The window's own content: its texts, controls and pictures, but for the
// faint watermark behind them.
std::vector<engine::Rect> ContentBoxes(const Walk& walk) {
  std::vector<engine::Rect> boxes;
  for (const Shown& item : walk.shown) {
    if (item.frame != 0 || (!item.isText && item.control == Control::kNone &&
                            item.opacity <= walk.settings.watermarkOpacity)) {
      continue;
    }
    const engine::Rect& box = item.isText ? item.ink : item.control != Control::kNone ? item.reach : item.rect;
    if (box.size.width > 0.0f && box.size.height > 0.0f) boxes.push_back(box);
  }
  return boxes;
}

// An empty room inside the frame, within its padding, that could hold a
// block of rows and takes much of the window: the frame was sized for more
// than it shows (a faint backdrop, a fixed size), or what it shows huddles
// in a corner of it. Judged by the rows, texts and controls, never by the
// watermark behind them.
void AddEmptyRoom(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  if (settings.rowHeight <= 0.0f || walk.frames.empty() || !walk.frames[0].framed) return;
  const engine::Rect& frame = walk.frames[0].inner;
  const std::vector<engine::Rect> boxes = ContentBoxes(walk);
  // Within what the content spans: room beyond it on a side is a margin.
  engine::Rect spanned;
  for (const engine::Rect& box : boxes) spanned = Union(spanned, box);
  const float pad = settings.contentMargin;
  const float left = std::max(frame.getMinX() + pad, spanned.getMinX());
  const float right = std::min(frame.getMaxX() - pad, spanned.getMaxX());
  const float bottom = std::max(frame.getMinY() + pad, spanned.getMinY());
  const float top = std::min(frame.getMaxY() - pad, spanned.getMaxY());
  if (right <= left || top <= bottom) return;
  const engine::Rect room = LargestEmptyBox(engine::Rect(left, bottom, right - left, top - bottom), boxes);
  const float rows = settings.emptyRoomRows * settings.rowHeight;
  if (room.size.width < rows || room.size.height < rows || Area(room) < settings.emptyRoomShare * Area(frame)) return;
  std::ostringstream detail;
  detail << std::lround(room.size.width / settings.rowHeight) << " x " << std::lround(room.size.height / settings.rowHeight)
         << " rows empty " << RectText(room) << ", " << std::lround(100.0f * Area(room) / Area(frame))
         << "% of the window " << RectText(frame);
  walk.faults.push_back({"empty room", "backdrop " + walk.frames[0].backdrop->getName(), detail.str(), room, frame});
}

// A control on a text: a check box, a text field or a slider's knob anywhere
// on its travel touching any text (a slider's own title and figure too); a
// text drawn over a button or a row's back that is not its caption (the
// caption is held by the back, or lies wholly on it).
void AddControlsOverTexts(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& control : walk.shown) {
    if (control.control == Control::kNone) continue;
    for (const Shown& text : walk.shown) {
      // A rich text is measured by its line boxes, which hold the line spacing.
      const float tolerance = text.richText ? settings.overlapTolerance : settings.inkTolerance;
      if (!text.isText) continue;
      // A field's box is measured as a picture is: its soft edge may touch a label beside it.
      const bool underBox =
          control.control == Control::kField && Shares(control.box, text.ink, settings.overlapTolerance);
      if (!underBox && !Shares(control.reach, text.ink, tolerance)) continue;
      if (control.control == Control::kButton) {
        if (IsBelow(text.node, control.node) || DrawnAbove(control, text)) continue;  // its caption, or a picture over it
        if (Inside(text.ink, control.reach, tolerance)) continue;
      }
      walk.faults.push_back({"control over text", Name(control),
                             "on " + Name(text) + " " + RectText(underBox ? control.box : control.reach) + " / " +
                                 RectText(text.ink),
                             underBox ? control.box : control.reach, text.ink});
    }
  }
}

// What of a control a player sees and clicks: a text field is the box it
// is typed in, which reaches well beyond the field's own short text.
engine::Rect Footprint(const Shown& control) {
  if (control.control != Control::kField || control.box.size.width <= 0.0f) return control.painted;
  return Union(control.painted, control.box);
}

// Two controls of the window on each other: a click meant for one lands on
// the other, and the one below is partly hidden. A control holding another
// (a row with its quantity button) is one piece.
void AddControlsOnControls(Walk& walk) {
  const std::vector<Shown>& shown = walk.shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].control == Control::kNone) continue;
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (b.control == Control::kNone || HoldsOrIsHeld(a.node, b.node)) continue;
      const engine::Rect first = Footprint(a), second = Footprint(b);
      if (!Shares(first, second, walk.settings.pictureTolerance)) continue;
      walk.faults.push_back(
          {"control on control", Name(a), "on " + Name(b) + " " + RectText(first) + " / " + RectText(second), first,
           second});
    }
  }
}

// What the texts say: words cut short, keys and placeholders.
void AddTextFaults(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& item : walk.shown) {
    if (!item.isText) continue;
    if (settings.translations && settings.translations->count(item.text) != 0 &&
        settings.translations->at(item.text) != item.text) {
      walk.faults.push_back({"key shown", Name(item), "its text is \"" + settings.translations->at(item.text) + "\""});
    } else if (LooksLikeKey(item.text) || HoldsKey(item.text)) {
      walk.faults.push_back({"key shown", Name(item), "a key with no text"});
    }
    if (HoldsPlaceholder(item.text)) walk.faults.push_back({"placeholder shown", Name(item), "left unfilled"});
    if (item.cut && !(settings.playersOwn && settings.playersOwn(item.text))) {
      const auto* label = dynamic_cast<const engine::Label*>(item.node);
      walk.faults.push_back(
          {"cut", Name(item), "drawn as \"" + (label ? label->getShownString() : "") + "\"", item.ink, item.rect});
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(item.node); label && settings.capHeight) {
      const float cap = DrawnCapHeight(*label, settings.capHeight(*label) * WorldScaleY(label));
      if (cap > 0.0f && cap + 0.05f < settings.minCapHeight) {
        std::ostringstream detail;
        detail << "cap height " << std::round(cap * 10.0f) / 10.0f << " px";
        walk.faults.push_back({"small text", Name(item), detail.str()});
      }
    }
  }
}

// A picture under a text that is not the text's ground: the text lies on its
// bar or row back whole, or on a faint watermark; a sign reaching under part
// of a figure (a chevron on its last digit), or a text running off the edge
// of a back it does not hang from, is a picture on the text.
bool IsPictureOnText(const Shown& picture, const Shown& text, bool grounded, const CheckSettings& settings) {
  // A button on a text is a control over it; a caption is its own back's.
  if (picture.control != Control::kNone || IsBelow(text.node, picture.node)) return false;
  if (picture.opacity <= settings.watermarkOpacity) return false;
  // A text on its bar reads over the bar's fill, whatever its length.
  if (grounded || Inside(text.ink, picture.rect, settings.overlapTolerance)) return false;
  const engine::Size shared = Shared(picture.painted, text.ink);
  return shared.width > settings.overlapTolerance && shared.height > settings.overlapTolerance;
}

// Whether the text lies whole on a picture drawn before it (its bar or row
// back), not a faint watermark: its ground.
bool HasGround(const Shown& text, const Walk& walk) {
  return std::any_of(walk.shown.begin(), walk.shown.end(), [&](const Shown& picture) {
    return !picture.isText && !IsWidget(picture) && picture.opacity > walk.settings.watermarkOpacity &&
           DrawnAbove(text, picture) && Inside(text.ink, picture.rect, walk.settings.overlapTolerance);
  });
}

// Two texts' ink on each other, and pictures drawn over a text.
void AddOverlaps(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  const std::vector<Shown>& shown = walk.shown;
  std::vector<char> grounded(shown.size(), 0);
  for (std::size_t i = 0; i < shown.size(); ++i) grounded[i] = shown[i].isText && HasGround(shown[i], walk);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (!a.isText && !b.isText) continue;
      if (a.isText && b.isText) {
        const float tolerance = a.richText || b.richText ? settings.overlapTolerance : settings.inkTolerance;
        if (!Shares(a.ink, b.ink, tolerance)) continue;
        walk.faults.push_back(
            {"overlap", Name(a), "with " + Name(b) + " " + RectText(a.ink) + " / " + RectText(b.ink), a.ink, b.ink});
        continue;
      }
      // A text on its button or bar is drawn over the picture; a picture drawn over a text hides it.
      const Shown& picture = a.isText ? b : a;
      const Shown& text = a.isText ? a : b;
      const bool textGrounded = grounded[a.isText ? i : j] != 0;
      if (IsWidget(picture) || !Shares(picture.rect, text.ink, settings.overlapTolerance)) continue;
      if (DrawnAbove(picture, text)) {
        walk.faults.push_back({"overlap", Name(picture),
                               "drawn over " + Name(text) + " " + RectText(picture.rect) + " / " + RectText(text.ink),
                               picture.rect, text.ink});
      } else if (IsPictureOnText(picture, text, textGrounded, settings)) {
        walk.faults.push_back({"picture on text", Name(picture), "under part of " + Name(text) + " " +
                                                                      RectText(picture.painted) + " / " +
                                                                      RectText(text.ink),
                               picture.painted, text.ink});
      }
    }
  }
}

// ---- The form ----

// Two sprites showing the same picture: rows of one list, laid so on purpose.
bool SamePicture(const engine::Node* a, const engine::Node* b) {
  const auto* first = dynamic_cast<const engine::Sprite*>(a);
  const auto* second = dynamic_cast<const engine::Sprite*>(b);
  return first && second && first->getTexture() == second->getTexture() &&
         first->getTextureRect() == second->getTextureRect();
}

// The picture is, or is a part of (a bar, an icon), a button like the control: one of its list.
bool PartOfALikeButton(const engine::Node* picture, const engine::Node* control) {
  for (const engine::Node* at = picture; at; at = at->getParent()) {
    if (SamePicture(at, control)) return true;
  }
  return false;
}

// A button right under a picture of another kind (a place's picture above a
// popup's answer): the two read as one piece, and a click aimed at the
// edge of one lands on the other.
void AddControlsTouchingPictures(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& control : walk.shown) {
    // A button with its caption: a list's row or a sign of its own is laid in its list.
    const bool captioned = std::any_of(walk.shown.begin(), walk.shown.end(), [&](const Shown& text) {
      return text.isText && IsBelow(text.node, control.node);
    });
    if (control.control != Control::kButton || !captioned) continue;
    for (const Shown& picture : walk.shown) {
      if (&picture == &control || picture.isText || IsWidget(picture) || picture.frame != control.frame) continue;
      if (picture.opacity <= settings.watermarkOpacity || HoldsOrIsHeld(picture.node, control.node) ||
          OnOnePicture(picture.node, control.node) || PartOfALikeButton(picture.node, control.node)) {
        continue;
      }
      // Above it: the picture's bottom over the control's middle.
      if (picture.painted.getMinY() < control.painted.getMidY()) continue;
      const engine::Size shared = Shared(picture.painted, control.painted);
      if (shared.width <= settings.pictureTolerance || -shared.height >= settings.controlGap) continue;
      std::ostringstream detail;
      detail << "under " << Name(picture) << " with " << std::lround(-shared.height) << " px between, "
             << RectText(control.painted) << " / " << RectText(picture.painted);
      walk.faults.push_back({"touches picture", Name(control), detail.str(), control.painted, picture.painted});
    }
  }
}

// How deep a hollow picture's rim (a glow round a chosen row) is drawn on
// each side, read along its middle lines; false for a picture filled at its
// middle, which has no line of its own to run through anything.
bool HollowRim(const engine::Sprite& sprite, Inset& rim) {
  const engine::Texture2D* texture = sprite.getTexture();
  const engine::Rect& part = sprite.getTextureRect();
  if (sprite.isNineSlice() || !texture || texture->getPath().empty() || part.size.width < 3.0f ||
      part.size.height < 3.0f) {
    return false;
  }
  static std::map<std::string, std::pair<bool, Inset>> known;
  std::ostringstream key;
  key << texture->getPath() << ' ' << part.origin.x << ' ' << part.origin.y << ' ' << part.size.width << ' '
      << part.size.height;
  auto found = known.find(key.str());
  if (found == known.end()) {
    std::pair<bool, Inset> read{false, {}};
    auto image = std::make_unique<engine::Image>();
    if (image->initWithImageFile(texture->getPath())) {
      constexpr int kOpaqueAlpha = 64;
      const int x0 = static_cast<int>(part.origin.x), y0 = static_cast<int>(part.origin.y);
      const int w = static_cast<int>(part.size.width), h = static_cast<int>(part.size.height);
      const int midX = x0 + w / 2, midY = y0 + h / 2;
      const auto opaque = [&](int x, int y) { return image->getPixel(x, y).a >= kOpaqueAlpha; };
      // From the edge in: past the transparent margin, then through the rim.
      const auto depth = [&](int from, int step, int count, bool alongX) {
        int i = 0;
        const auto at = [&](int k) { return alongX ? opaque(from + step * k, midY) : opaque(midX, from + step * k); };
        while (i < count && !at(i)) ++i;
        while (i < count && at(i)) ++i;
        return static_cast<float>(i);
      };
      if (!opaque(midX, midY)) {
        read.first = true;
        read.second.left = depth(x0, 1, w / 2, true);
        read.second.right = depth(x0 + w - 1, -1, w / 2, true);
        read.second.top = depth(y0, 1, h / 2, false);
        read.second.bottom = depth(y0 + h - 1, -1, h / 2, false);
      }
    }
    found = known.emplace(key.str(), read).first;
  }
  if (!found->second.first) return false;
  // Texture pixels to the sprite's own units; rows of the texture run down.
  const engine::Size size = sprite.getContentSize();
  const float sx = size.width / part.size.width, sy = size.height / part.size.height;
  const Inset& in = found->second.second;
  rim = {in.left * sx, in.right * sx, in.bottom * sy, in.top * sy};
  if (sprite.isFlippedX()) std::swap(rim.left, rim.right);
  if (sprite.isFlippedY()) std::swap(rim.top, rim.bottom);
  return true;
}

// The screen box inside the line a picture draws round its edges: a
// nine-slice frame's line, a hollow picture's rim. False for a picture
// that draws no such line.
bool InsideItsLine(const Shown& picture, engine::Rect& inside) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(picture.node);
  if (!sprite) return false;
  if (sprite->isNineSlice()) {
    const Inset in = DrawnLineInset(*sprite);
    if (in.left <= 0.0f && in.right <= 0.0f && in.top <= 0.0f && in.bottom <= 0.0f) return false;
    inside = InsideLine(sprite);
    return true;
  }
  Inset rim;
  if (!HollowRim(*sprite, rim)) return false;
  const engine::Size size = sprite->getContentSize();
  inside = ScreenRectOf(sprite, engine::Rect(rim.left, rim.bottom, std::max(0.0f, size.width - rim.left - rim.right),
                                             std::max(0.0f, size.height - rim.bottom - rim.top)));
  return true;
}

// The line a frame or a glow draws round its edges running through a text:
// the text is neither inside the line nor clear of it.
void AddLinesThroughTexts(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& picture : walk.shown) {
    if (picture.isText || IsWidget(picture) || picture.opacity <= settings.watermarkOpacity) continue;
    engine::Rect inside;
    if (!InsideItsLine(picture, inside)) continue;
    for (const Shown& text : walk.shown) {
      if (!text.isText) continue;
      const float tolerance = text.richText ? settings.overlapTolerance : settings.inkTolerance;
      if (!Shares(picture.painted, text.ink, tolerance) || Inside(text.ink, inside, settings.lineTolerance)) continue;
      walk.faults.push_back({"line through text", Name(picture),
                             "its line crosses " + Name(text) + " " + RectText(picture.painted) + " inside " +
                                 RectText(inside) + " / " + RectText(text.ink),
                             picture.painted, text.ink});
    }
  }
}

// Two labels on one line whose ink comes closer than a gap: read as one
// ("bread-3.20 mk"). Ink on ink is an overlap, reported as such.
void AddTextsWithoutGap(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  const std::vector<Shown>& shown = walk.shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Shown& a = shown[i];
    if (!a.isText || a.richText || a.ink.size.width <= 0.0f) continue;
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& b = shown[j];
      if (!b.isText || b.richText || b.ink.size.width <= 0.0f) continue;
      const engine::Size shared = Shared(a.ink, b.ink);
      // On one line: they share half the lower one's height.
      if (shared.height < 0.5f * std::min(a.ink.size.height, b.ink.size.height)) continue;
      const float gap = -shared.width;
      const float least = settings.textGap * std::min(a.ink.size.height, b.ink.size.height);
      if (gap <= -settings.inkTolerance || gap >= least) continue;
      std::ostringstream detail;
      detail << "runs into " << Name(b) << " with " << std::round(gap * 10.0f) / 10.0f << " px between, "
             << RectText(a.ink) << " / " << RectText(b.ink);
      walk.faults.push_back({"no gap", Name(a), detail.str()});
    }
  }
}

// The line drawn round a plain picture's edges (a field's box), read along
// its middle lines as a frame's is; in the sprite's own units.
Inset PlainLineInset(const engine::Sprite& sprite) {
  const engine::Texture2D* texture = sprite.getTexture();
  const engine::Rect& part = sprite.getTextureRect();
  if (sprite.isNineSlice() || !texture || texture->getPath().empty() || part.size.width < 2.0f ||
      part.size.height < 2.0f) {
    return {};
  }
  static std::map<std::string, Inset> known;
  std::ostringstream key;
  key << texture->getPath() << ' ' << part.origin.x << ' ' << part.origin.y << ' ' << part.size.width << ' '
      << part.size.height;
  auto found = known.find(key.str());
  if (found == known.end()) {
    Inset inset;
    auto image = std::make_unique<engine::Image>();
    if (image->initWithImageFile(texture->getPath())) {
      const int x0 = static_cast<int>(part.origin.x), y0 = static_cast<int>(part.origin.y);
      const int w = static_cast<int>(part.size.width), h = static_cast<int>(part.size.height);
      const int midX = x0 + w / 2, midY = y0 + h / 2;
      inset.left = static_cast<float>(LineDepth(*image, x0, 1, w / 2, true, midY));
      inset.right = static_cast<float>(LineDepth(*image, x0 + w - 1, -1, w / 2, true, midY));
      inset.top = static_cast<float>(LineDepth(*image, y0, 1, h / 2, false, midX));
      inset.bottom = static_cast<float>(LineDepth(*image, y0 + h - 1, -1, h / 2, false, midX));
    }
    found = known.emplace(key.str(), inset).first;
  }
  const engine::Size size = sprite.getContentSize();
  const float sx = size.width / part.size.width, sy = size.height / part.size.height;
  const Inset& in = found->second;
  return {in.left * sx, in.right * sx, in.bottom * sy, in.top * sy};
}

// Where a field's text may stand in its box: inside the line the box draws
// (its frame's, or a plain picture's border), a padding in from it.
engine::Rect FieldRoom(const Shown& box, float padding) {
  engine::Rect inside = box.painted;
  if (!InsideItsLine(box, inside)) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(box.node)) {
      const Inset in = PlainLineInset(*sprite);
      const engine::Size size = sprite->getContentSize();
      inside = ScreenRectOf(sprite, engine::Rect(in.left, in.bottom, std::max(0.0f, size.width - in.left - in.right),
                                                 std::max(0.0f, size.height - in.bottom - in.top)));
    }
  }
  return engine::Rect(inside.getMinX() + padding, inside.getMinY(), std::max(0.0f, inside.size.width - 2.0f * padding),
                      inside.size.height);
}

// A field's box: the smallest picture drawn before it that holds its middle
// (one laid beside it on the same holder, when `besideOnly`), inside its frame.
const Shown* FieldBox(const Shown& field, const Walk& walk, bool besideOnly) {
  const Shown* box = nullptr;
  for (const Shown& picture : walk.shown) {
    if (picture.isText || IsWidget(picture) || picture.frame != field.frame || !DrawnAbove(field, picture)) continue;
    if (besideOnly && picture.node->getParent() != field.node->getParent()) continue;
    if (!picture.rect.containsPoint(engine::Vec2(field.rect.getMidX(), field.rect.getMidY()))) continue;
    if (picture.opacity <= walk.settings.watermarkOpacity ||
        !Inside(picture.rect, walk.frames[field.frame].rect, 0.0f) || (box && Area(box->rect) <= Area(picture.rect))) {
      continue;
    }
    box = &picture;
  }
  return box;
}

// A text field is its box to the player: a text lying under the box is
// hidden by it, and a click on the text lands in the field.
void FindFieldBoxes(Walk& walk) {
  std::vector<std::pair<std::size_t, engine::Rect>> boxes;
  for (std::size_t i = 0; i < walk.shown.size(); ++i) {
    const Shown& field = walk.shown[i];
    if (field.control != Control::kField) continue;
    if (const Shown* box = FieldBox(field, walk, true)) boxes.emplace_back(i, box->painted);
  }
  for (const auto& [i, box] : boxes) walk.shown[i].box = box;
}

// A text field's text reaching past the line of the box it is typed in, or
// cut short: its end is lost.
void AddCutFields(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& field : walk.shown) {
    const auto* entry = dynamic_cast<const engine::ui::TextField*>(field.node);
    if (field.control != Control::kField || !entry || !entry->getRenderLabel()) continue;
    const engine::Label& label = *entry->getRenderLabel();
    if (IsBlankText(label.getString())) continue;
    // The field draws its text as a part of its own, not a child.
    const engine::Rect ink =
        (entry->getNodeToWorldTransform() * label.getNodeToParentTransform()).applyToRect(label.getInkBox());
    const Shown* box = FieldBox(field, walk, false);
    const bool cut = label.getShownString() != label.getString();
    const engine::Rect inside = box ? FieldRoom(*box, settings.fieldPadding) : engine::Rect();
    if (!cut && (!box || Overhang(ink, inside) <= 0.0f)) continue;
    walk.faults.push_back({"field cut", Name(field) + " \"" + label.getString().substr(0, 60) + "\"",
                           cut ? "drawn as \"" + label.getShownString() + "\""
                               : "its text " + RectText(ink) + " reaches past its box " + RectText(inside)});
  }
}

// The lines a text is drawn on: a label's as the engine set them (wrapped
// ones too), a rich text's as its fragments lie.
std::vector<std::string> DrawnLines(const Shown& item) {
  std::vector<std::string> lines;
  const auto* label = dynamic_cast<const engine::Label*>(item.node);
  if (!label) {
    std::istringstream in(item.text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  const std::string& text = label->getString();
  float lineY = 0.0f;
  bool open = false;
  int index = 0;
  for (std::size_t at = 0; at < text.size(); ++index) {
    std::size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    const engine::Vec2 pen = label->getCharPosition(index);
    if (pen.x < 0.0f && pen.y < 0.0f) {
      open = false;  // a line end
    } else {
      if (!open || pen.y != lineY) lines.emplace_back();
      open = true;
      lineY = pen.y;
      lines.back() += text.substr(at, next - at);
    }
    at = next;
  }
  return lines;
}

// The first word of the line, without the punctuation around it.
std::string FirstWord(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
  while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.erase(word.begin());
  return word;
}

// A unit that begins a line has been carried away from its figure.
void AddUnitsAlone(Walk& walk) {
  const CheckSettings& settings = walk.settings;
  for (const Shown& item : walk.shown) {
    if (!item.isText || settings.units.empty()) continue;
    const std::vector<std::string> lines = DrawnLines(item);
    for (std::size_t l = 1; l < lines.size(); ++l) {
      const std::string word = FirstWord(lines[l]);
      if (std::find(settings.units.begin(), settings.units.end(), word) == settings.units.end()) continue;
      walk.faults.push_back({"unit alone", Name(item),
                             "\"" + word + "\" begins a line, away from \"" + lines[l - 1] + "\""});
    }
  }
}

Walk WalkWindow(const engine::Node* root, const engine::Node* backdrop, const CheckSettings& settings,
                const std::vector<Piece>& pieces) {
  const engine::Rect screen(0.0f, 0.0f, settings.screen.width, settings.screen.height);
  Walk walk{settings, settings.takesClicks ? std::set<const engine::Node*>{} : ClickableNodes(),
            {FrameOf(backdrop, screen)}, {}, {backdrop}, {}, {}};
  for (const Piece& piece : pieces) {
    if (!piece.node) continue;
    walk.pieceFrames.emplace_back(piece.node, walk.frames.size());
    walk.frames.push_back(FrameOf(piece.backdrop, screen));
    if (piece.backdrop) walk.backdrops.push_back(piece.backdrop);
  }
  Collect(root, 0, InheritedGlobalZ(root->getParent()), walk);
  return walk;
}

}  // namespace

engine::Rect ScreenRect(const engine::Node* node) {
  return ScreenRectOf(node, engine::Rect(engine::Vec2(), node->getContentSize()));
}

bool IsShown(const engine::Node* node) {
  for (const engine::Node* at = node; at; at = at->getParent()) {
    if (!at->isVisible()) return false;
  }
  return node->getDisplayedOpacity() > 0;
}

bool LooksLikeKey(const std::string& text) {
  if (text.size() < 4 || !std::islower(static_cast<unsigned char>(text[0]))) return false;
  bool upper = false;
  for (const unsigned char c : text) {
    if (!std::isalnum(c)) return false;
    upper = upper || std::isupper(c);
  }
  return upper;
}

std::vector<Fault> CheckWindow(const engine::Node* root, const engine::Node* backdrop, const CheckSettings& settings,
                               const std::vector<Piece>& pieces) {
  if (!root || !IsShown(root)) return {};
  const engine::Rect screen(0.0f, 0.0f, settings.screen.width, settings.screen.height);
  Walk walk = WalkWindow(root, backdrop, settings, pieces);
  FindFieldBoxes(walk);
  AddOutsideFaults(walk, screen);
  AddTextFaults(walk);
  AddOverlaps(walk);
  AddControlsOverTexts(walk);
  AddCrossingPictures(walk);
  AddCrossedFrames(walk);
  AddControlsOnControls(walk);
  AddEmptyMargins(walk);
  AddEmptyRoom(walk);
  AddControlsTouchingPictures(walk);
  AddLinesThroughTexts(walk);
  AddTextsWithoutGap(walk);
  AddCutFields(walk);
  AddUnitsAlone(walk);
  return walk.faults;
}

std::vector<Fault> CheckTooltip(const engine::Node* root, const engine::Node* backdrop, const engine::Node* owner,
                                const engine::Vec2& pointer, const CheckSettings& settings) {
  std::vector<Fault> faults = CheckWindow(root, backdrop, settings);
  // A tip's text out of its frame is a tip cut short.
  for (Fault& fault : faults) {
    if (fault.kind == "outside window") fault.kind = "tip cut";
  }
  // A tip still growing or fading in is not what the player reads.
  if (root && IsShown(root) && (root->getNumberOfRunningActions() != 0 || root->getDisplayedOpacity() < 255)) {
    std::ostringstream detail;
    detail << "still opening: opacity " << static_cast<int>(root->getDisplayedOpacity()) << ", scale "
           << root->getScaleX();
    faults.push_back({"tip not whole", "tooltip", detail.str()});
  }
  if (!root || !IsShown(root) || !backdrop || !owner || !IsShown(owner)) return faults;
  const engine::Rect frame = ScreenRect(backdrop);
  const Walk window = WalkWindow(owner, nullptr, settings, {});
  for (const Shown& control : window.shown) {
    if (control.control == Control::kNone || control.reach.containsPoint(pointer)) continue;
    if (Shares(control.reach, frame, settings.edgeTolerance)) {
      faults.push_back({"tip over control", "tooltip", "covers " + Name(control) + " " + RectText(control.reach)});
    }
  }
  return faults;
}

bool HoldsPlaceholder(const std::string& text) {
  const std::size_t open = text.find('{');
  if (open != std::string::npos && text.find('}', open) != std::string::npos) return true;
  // Words of the texts written in capitals on purpose.
  static const std::set<std::string> words = {"ERROR", "WARNING", "UNSTABLE"};
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && !std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
    std::size_t end = at;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    const std::string word = text.substr(at, end - at);
    at = end;
    const auto letters = std::count_if(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); });
    const bool capitals = std::none_of(word.begin(), word.end(), [](unsigned char c) { return std::islower(c); });
    if (letters >= 4 && capitals && words.count(word) == 0) return true;
  }
  return false;
}

bool HoldsKey(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())) && word.back() != '_') word.pop_back();
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front())) && word.front() != '_') {
      word.erase(word.begin());
    }
    if (LooksLikeKey(word)) return true;
    const bool codeName = word.find('_') != std::string::npos &&
                          std::all_of(word.begin(), word.end(), [](unsigned char c) {
                            return std::isupper(c) || std::isdigit(c) || c == '_';
                          }) &&
                          std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isupper(c); });
    if (codeName) return true;
  }
  return false;
}

std::string Describe(const std::vector<Fault>& faults) {
  std::string text;
  for (const Fault& fault : faults) text += "  " + fault.kind + ": " + fault.node + " (" + fault.detail + ")\n";
  return text;
}

}  // namespace layout

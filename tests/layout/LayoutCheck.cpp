#include "tests/layout/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/RichText.h"

namespace layout {

namespace {

struct Shown {
  const engine::Node* node;
  engine::Rect rect;
  std::string text;  // labels and rich texts; empty for pictures
  bool isText;
  std::size_t frame;  // which of the window's frames holds it (0: the window's own)
  float globalZ;      // drawn in the order of global z, then of the walk
  std::size_t drawn;
  unsigned opacity = 255;  // as displayed, its holders' fading included
};

// A frame of the window: its backdrop (null or hidden: the screen bounds what it holds).
struct Frame {
  const engine::Node* backdrop;
  bool framed;
  engine::Rect rect;
};

// What the walk through the window knows: its frames by the node whose
// content each holds, and the backdrops, which are frames, not content.
struct Walk {
  const CheckSettings& settings;
  std::vector<Frame> frames;
  std::vector<std::pair<const engine::Node*, std::size_t>> pieceFrames;
  std::vector<const engine::Node*> backdrops;
  std::vector<Shown> shown;
  std::vector<Fault> faults;
  std::size_t drawn = 0;
};

std::string Name(const Shown& shown) {
  std::string name = shown.node->getName().empty() ? std::string(shown.isText ? "label" : "picture")
                                                   : shown.node->getName();
  if (!shown.text.empty()) name += " \"" + shown.text.substr(0, 60) + "\"";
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

void Show(const engine::Node* node, std::size_t frame, float globalZ, Walk& walk) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    if (!IsBlankText(label->getString())) {
      walk.shown.push_back({node, ScreenRect(node), label->getString(), true, frame, globalZ, walk.drawn++});
    }
  } else if (const auto* rich = dynamic_cast<const engine::ui::RichText*>(node)) {
    std::string text;
    for (const auto& fragment : rich->getFragments()) text += fragment.text;
    if (!IsBlankText(text)) walk.shown.push_back({node, ScreenRect(node), text, true, frame, globalZ, walk.drawn++});
  } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
             sprite && std::find(walk.backdrops.begin(), walk.backdrops.end(), node) == walk.backdrops.end()) {
    if (!sprite->getTexture()) {
      if (!sprite->getName().empty()) walk.faults.push_back({"blank picture", sprite->getName(), "no picture of that name"});
    } else if (IsBlankStandIn(sprite->getName(), walk.settings)) {
      const engine::Node* holder = node->getParent();
      walk.faults.push_back({"blank picture", sprite->getName(),
                             "stands in for a picture the data does not name, " + RectText(ScreenRect(node)) +
                                 (holder && !holder->getName().empty() ? " on " + holder->getName() : "")});
    } else {
      walk.shown.push_back({node, ScreenRect(node), "", false, frame, globalZ, walk.drawn++, node->getDisplayedOpacity()});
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

// A small picture (an icon, a detail strip's sign) reaching into a larger one
// that does not hold it (a button, a row's back) is a row running into the
// next. Pictures of a size (tabs and their glow, a row of check boxes) are
// laid side by side on purpose and left alone.
void AddCrossingPictures(Walk& walk) {
  const float tolerance = walk.settings.pictureTolerance;
  const std::vector<Shown>& shown = walk.shown;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].isText) continue;
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (b.isText || HoldsOrIsHeld(a.node, b.node) || OnOnePicture(a.node, b.node)) continue;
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
                                                      " px " + RectText(a.rect) + " / " + RectText(b.rect)});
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

Frame FrameOf(const engine::Node* backdrop, const engine::Rect& screen) {
  const bool framed = backdrop && IsShown(backdrop);
  return {backdrop, framed, framed ? ScreenRect(backdrop) : screen};
}

}  // namespace

engine::Rect ScreenRect(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::AffineTransform t = node->getNodeToWorldTransform();
  const engine::Vec2 corners[] = {t.apply({0.0f, 0.0f}), t.apply({size.width, 0.0f}), t.apply({0.0f, size.height}),
                                  t.apply({size.width, size.height})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const engine::Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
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
  Walk walk{settings, {FrameOf(backdrop, screen)}, {}, {backdrop}, {}, {}};
  for (const Piece& piece : pieces) {
    if (!piece.node) continue;
    walk.pieceFrames.emplace_back(piece.node, walk.frames.size());
    walk.frames.push_back(FrameOf(piece.backdrop, screen));
    if (piece.backdrop) walk.backdrops.push_back(piece.backdrop);
  }
  Collect(root, 0, InheritedGlobalZ(root->getParent()), walk);
  std::vector<Fault>& faults = walk.faults;
  for (const Frame& frame : walk.frames) {
    if (frame.framed && Overhang(frame.rect, screen) > settings.edgeTolerance) {
      faults.push_back({"outside screen", "backdrop " + frame.backdrop->getName(), RectText(frame.rect)});
    }
  }
  const std::vector<Shown>& shown = walk.shown;
  for (const Shown& item : shown) {
    if (item.rect.size.width <= 0.0f || item.rect.size.height <= 0.0f) continue;
    const Frame& frame = walk.frames[item.frame];
    if (frame.framed && Overhang(item.rect, frame.rect) > settings.edgeTolerance) {
      faults.push_back({"outside window", Name(item), RectText(item.rect) + ", window " + RectText(frame.rect)});
    } else if (Overhang(item.rect, screen) > settings.edgeTolerance) {
      faults.push_back({"outside screen", Name(item), RectText(item.rect)});
    }
    if (!item.isText) continue;
    if (settings.translations && settings.translations->count(item.text) != 0 &&
        settings.translations->at(item.text) != item.text) {
      faults.push_back({"key shown", Name(item), "its text is \"" + settings.translations->at(item.text) + "\""});
    } else if (LooksLikeKey(item.text)) {
      faults.push_back({"key shown", Name(item), "a key with no text"});
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(item.node); label && settings.capHeight) {
      const float cap = DrawnCapHeight(*label, settings.capHeight(*label) * WorldScaleY(label));
      if (cap > 0.0f && cap + 0.05f < settings.minCapHeight) {
        std::ostringstream detail;
        detail << "cap height " << std::round(cap * 10.0f) / 10.0f << " px";
        faults.push_back({"small text", Name(item), detail.str()});
      }
    }
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if (!a.isText && !b.isText) continue;
      const engine::Size shared = Shared(a.rect, b.rect);
      if (shared.width <= settings.overlapTolerance || shared.height <= settings.overlapTolerance) continue;
      if (a.isText && b.isText) {
        faults.push_back({"overlap", Name(a), "with " + Name(b) + " " + RectText(a.rect) + " / " + RectText(b.rect)});
        continue;
      }
      // A text on its button or bar is drawn over the picture; a picture drawn over a text hides it.
      const Shown& picture = a.isText ? b : a;
      const Shown& text = a.isText ? a : b;
      if (DrawnAbove(picture, text)) {
        faults.push_back({"overlap", Name(picture), "drawn over " + Name(text) + " " + RectText(picture.rect) + " / " +
                                                        RectText(text.rect)});
      }
    }
  }
  AddCrossingPictures(walk);
  AddCrossedFrames(walk);
  return faults;
}

std::string Describe(const std::vector<Fault>& faults) {
  std::string text;
  for (const Fault& fault : faults) text += "  " + fault.kind + ": " + fault.node + " (" + fault.detail + ")\n";
  return text;
}

}  // namespace layout

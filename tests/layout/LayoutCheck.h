#pragma once
// The layout check: walks one window's visible nodes as they stand on the
// screen and names what a player would see as broken: a label or picture
// outside the window's backdrop or outside the screen, two labels of the
// window on top of each other, a picture drawn over a text, two pictures
// running into each other, a piece of the window lying over another frame
// of it, text too small to read, a translation key shown in place of its
// text, a picture that fell back to nothing or to the blank stand-in.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace layout {

struct Fault {
  // "outside window", "outside screen", "overlap", "crossing", "over another frame", "small text", "key shown",
  // "blank picture"
  std::string kind;
  std::string node;  // the node's name and text
  std::string detail;
};

// A node's box on the screen (window pixels from the bottom left).
engine::Rect ScreenRect(const engine::Node* node);
// True when the node and every ancestor are visible and it is not fully transparent.
bool IsShown(const engine::Node* node);

struct CheckSettings {
  engine::Size screen;
  // Two labels may share this many pixels of height and of width (descenders
  // of one line reach into the next).
  float overlapTolerance = 3.0f;
  // Two pictures neither of which holds the other may share this many
  // pixels (anti-aliased edges); more is one running into the other.
  float pictureTolerance = 1.0f;
  // A larger picture drawn this faint or fainter, before the pictures it
  // lies under, is a watermark behind them, not a picture they run into.
  unsigned watermarkOpacity = 32;
  // A label or picture may stand out of the backdrop by this many pixels
  // (the frames' own shadows and rounded corners).
  float edgeTolerance = 4.0f;
  // The smallest cap height on the screen a player can read, in pixels.
  float minCapHeight = 9.0f;
  // The cap height of a label's font at its own size (unscaled), in pixels.
  std::function<float(const engine::Label&)> capHeight;
  // The translations: a label whose text is one of their keys shows a key.
  const std::map<std::string, std::string>* translations = nullptr;
  // Nodes the check passes by with all they hold: a screen's decoration
  // (pictures behind it, falling sprites, the pointer). Null: none.
  std::function<bool(const engine::Node&)> passBy;
  // The pictures that stand in for one the data lacks: shown, they are blanks.
  std::vector<std::string> blankPictures{"HexagonBlank", "HexagonBlankSquare"};
};

// A part of a window that stands apart from the window's frame: what hangs
// under the node (the node included) is held by the piece's own backdrop
// (null: only the screen bounds it). The top bar's ticker in the drawer that
// slides out under the bar, or the row of shortcuts a panel hangs under its
// frame. A piece's backdrop is held by the screen alone.
struct Piece {
  const engine::Node* node = nullptr;
  const engine::Node* backdrop = nullptr;
};

// Every fault of the window whose nodes hang under the root; the backdrop is
// the window's frame (null: only the screen bounds what it shows), and the
// pieces are the parts that stand apart from it. Overlaps are looked for
// among all the window's texts, pieces included.
std::vector<Fault> CheckWindow(const engine::Node* root, const engine::Node* backdrop, const CheckSettings& settings,
                               const std::vector<Piece>& pieces = {});

// "kind: node (detail)", one line each.
std::string Describe(const std::vector<Fault>& faults);

// True when the text looks like a translation key a player should never see:
// one word in lower camel case ("keyOpenSheet", "TabRelationFriends" style
// keys are caught by the translations instead).
bool LooksLikeKey(const std::string& text);

}  // namespace layout

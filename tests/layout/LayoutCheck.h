#pragma once
// The layout check: walks one window's visible nodes as they stand on the
// screen and names what a player would see as broken: a label, picture or
// control outside the window's backdrop or outside the screen, straddling
// its border, or standing on the line its frame draws along its edges; a
// window larger than the screen, far larger than what it holds, or with an
// empty room inside it (judged by its rows, texts and controls, never by
// the faint picture behind them); the ink of two texts of the window on top
// of each other, whatever rows or boxes hold them; a picture drawn over a
// text, or a sign under part of one; a control (a button, a check box, a
// slider's knob anywhere on its travel, a text field and the box it is
// typed in) on a text, or on another control; two pictures running into
// each other; a piece of the window lying over another frame of it; text
// too small to read, or cut short with an ellipsis; a translation key or a
// placeholder shown in place of its text; a picture that fell back to
// nothing or to the blank stand-in; a tooltip not yet whole, whose text
// runs out of its frame or that covers a control of the window it tells
// about. And the form: a control touching a picture above it, the line of a
// frame or glow running through a text, two texts of a line with no gap
// between them, a field's text cut at its end, a unit carried to a line
// away from its figure. A long name shrunk to fit its row is no fault
// while it reads (the factory fits names so); text too small to read, or
// cut, is. Pictures are measured by what they draw opaque, frames' lines
// where their pictures draw them.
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
  // "outside window", "outside screen", "straddles frame", "on frame line", "field outside frame", "larger than screen",
  // "empty margin", "empty room", "overlap", "picture on text", "control over text", "control on control",
  // "crossing", "over another frame", "small text", "cut", "tip not whole",
  // "key shown", "placeholder shown", "blank picture", "tip cut", "tip over control",
  // "touches picture", "line through text", "no gap", "field cut", "unit alone"
  std::string kind;
  std::string node;  // the node's name and text
  std::string detail;
  // Where on the screen: the node's box and, for a fault between two, the
  // other's (for a room, the room and its window). Empty where not told.
  engine::Rect at = engine::Rect();
  engine::Rect other = engine::Rect();
};

// A node's box on the screen (window pixels from the bottom left).
engine::Rect ScreenRect(const engine::Node* node);
// True when the node and every ancestor are visible and it is not fully transparent.
bool IsShown(const engine::Node* node);

struct CheckSettings {
  engine::Size screen;
  // Two texts may share this many pixels of height and of width. Labels are
  // measured by their ink (the glyphs as drawn); a rich text by the boxes
  // of its lines, which hold the line spacing too.
  float overlapTolerance = 3.0f;
  float inkTolerance = 1.0f;
  // Two pictures neither of which holds the other may share this many
  // pixels (anti-aliased edges); more is one running into the other.
  float pictureTolerance = 1.0f;
  // A larger picture drawn this faint or fainter, before the pictures it
  // lies under, is a watermark behind them, not a picture they run into.
  unsigned watermarkOpacity = 32;
  // A label or picture may stand out of the backdrop by this many pixels
  // (the frames' own shadows and rounded corners).
  float edgeTolerance = 4.0f;
  // Inside it, a part may reach this far onto the line a frame draws along
  // its edges (read from the frame's picture); more stands on the line.
  float lineTolerance = 1.0f;
  // The smallest cap height on the screen a player can read, in pixels.
  float minCapHeight = 9.0f;
  // A frame may stand this far beyond what it holds on each side (its
  // padding), plus one row: more is a frame far larger than its content.
  // 0: the margins are not looked at.
  float contentMargin = 0.0f;
  float rowHeight = 0.0f;
  // Inside the padding, an empty box this many rows wide and high that
  // takes this share of the window or more is room the window does not use.
  float emptyRoomRows = 6.0f;
  float emptyRoomShare = 0.4f;
  // A label cut short with an ellipsis hides words the player needs; a name
  // the player gives (a person's, a firm's, a save's) may be cut, as it has
  // no words of the game's to lose. Null: no text may be cut.
  std::function<bool(const std::string&)> playersOwn;
  // What takes a click on a picture: a button's back, a row's back. Null:
  // the pictures with a mouse listener of their own that acts on a release.
  std::function<bool(const engine::Node&)> takesClicks;
  // The cap height of a label's font at its own size (unscaled), in pixels.
  std::function<float(const engine::Label&)> capHeight;
  // The translations: a label whose text is one of their keys shows a key.
  const std::map<std::string, std::string>* translations = nullptr;
  // Nodes the check passes by with all they hold: a screen's decoration
  // (pictures behind it, falling sprites, the pointer). Null: none.
  std::function<bool(const engine::Node&)> passBy;
  // The pictures that stand in for one the data lacks: shown, they are blanks.
  std::vector<std::string> blankPictures{"HexagonBlank", "HexagonBlankSquare"};
  // Two texts side by side on one line keep at least this share of the
  // lower one's ink height between their ink (about two word spaces);
  // closer, they read as one ("bread-3.20 mk").
  float textGap = 0.75f;
  // A button with a caption keeps at least this many pixels from a picture
  // above it of another kind (a place's picture over an answer button);
  // rows of one picture laid one under the other are a list, left alone.
  float controlGap = 3.0f;
  // A field's text keeps this many pixels inside the line of its box, at
  // either end: touching the line, its last letter reads cut.
  float fieldPadding = 2.0f;
  // The words of units that never begin a line: carried away from their
  // figure they read as a line of their own ("0.00 /" then "mk"). The
  // currency's symbol, as the game shows it; none: not looked at.
  std::vector<std::string> units;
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

// The faults of the tooltip (its root and frame), its own and the tooltip's:
// its text running out of the frame, the frame covering a control of the
// window that asked for it (owner, null: none) other than the one under the
// pointer.
std::vector<Fault> CheckTooltip(const engine::Node* root, const engine::Node* backdrop, const engine::Node* owner,
                                const engine::Vec2& pointer, const CheckSettings& settings);

// "kind: node (detail)", one line each.
std::string Describe(const std::vector<Fault>& faults);

// True when the text looks like a translation key a player should never see:
// one word in lower camel case ("keyOpenSheet", "TabRelationFriends" style
// keys are caught by the translations instead).
bool LooksLikeKey(const std::string& text);
// True when a word of the text is a placeholder the text's translation
// should have filled: an upper-case word ("PERSONNAME", "MONEY") or a brace
// form ("{50%}").
bool HoldsPlaceholder(const std::string& text);
// True when a word of the text is a key: a lower camel case word, or an
// upper-case key code name ("PG_UP").
bool HoldsKey(const std::string& text);

}  // namespace layout

#pragma once
// The layout check as it judges the game's own windows: the settings of a
// screen size (the padding and row height of the panels, the names a player
// gives, the currency's word, the fonts' cap heights), the parts a window
// hangs apart from its frame, and the check of one window shown. The layout
// check's looks and the layout walk judge by these alike.
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Types.h"
#include "tests/layout/LayoutCheck.h"
#include "world/InfoGen.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class UI;
class UIParent;

namespace layout {

// The window's class, as the walk and the lists of known findings name it ("UIStocks").
std::string WindowName(const UIParent& window);

// The cap height of the label's font at its own size: the height of the
// capital H as the font draws it.
float CapHeight(const engine::Label& label);

// The check's settings for the game's windows on a screen of that size at
// the interface scale. Only a name the player typed (typedNames: a member's
// or a firm's, as the player wrote it) may be cut short, and only where its
// window gives it no room to shrink into: every name the game makes reads
// whole, whoever carries it.
CheckSettings GameSettings(const InfoGen& game, const engine::Size& screen, float uiScale,
                           const std::set<std::string>& typedNames = {});

// The parts of a window that stand apart from its frame by design: the top
// bar's ticker in the drawer that slides out under the bar, a member's quick
// sites and shortcuts hung under the action panel's frame, and the notes a
// window pops out beside its frame.
std::vector<Piece> PiecesOf(const UI& ui, const UIParent& window);

// True when nothing under the node (the node included) runs an action:
// the window rests.
bool IsStillUnder(const engine::Node* node);

// The faults of one window shown; the tooltip is judged as a tip of the
// window that asked for it (tipOwner, null: none) with the pointer there.
std::vector<Fault> CheckGameWindow(const UI& ui, const UIParent& window, const CheckSettings& settings,
                                   const engine::Node* tipOwner = nullptr, const engine::Vec2& pointer = {});

// A text or control of one window covered by another window drawn over it.
struct Covering {
  const UIParent* covered = nullptr;
  const UIParent* over = nullptr;
  Fault fault;  // the covered window's
};

// The windows shown as they lie on one another. A window covers those drawn
// before it by its frame, and outside its frame by the texts and pictures it
// shows there. The tooltip is judged on its own, as the tip of its window.
class Layering {
 public:
  Layering(const UI& ui, const std::vector<const UIParent*>& shown, const CheckSettings& settings);
  // What each window covers of the texts and controls of those under it.
  std::vector<Covering> Coverings() const;
  // The window drawn over the node at the point, which a click there meets
  // first (null: none; the node's own window never counts).
  const UIParent* WindowOver(const engine::Node* node, const engine::Vec2& point) const;

 private:
  struct Part {
    const engine::Node* node = nullptr;
    engine::Rect box;
    std::size_t order = 0;
    std::string name;
  };
  std::size_t OrderOf(const engine::Node* node) const;
  const Part* CoverOver(std::size_t window, const engine::Rect& box, std::size_t order) const;

  CheckSettings m_settings;
  std::vector<const UIParent*> m_windows;
  std::vector<std::vector<const engine::Node*>> m_nodes;
  std::unordered_map<const engine::Node*, std::size_t> m_order;
  std::vector<std::vector<Part>> m_covered, m_covering;
};

}  // namespace layout

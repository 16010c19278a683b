/*
 * Judges the game's own windows for the layout check. GameSettings turns a screen size, interface
 * scale, typed names and the game's currency into CheckSettings. CheckGameWindow sends the tooltip
 * to CheckTooltip and every other window to CheckWindow, along with the pieces PiecesOf names.
 * Layering collects each shown window's nodes and takes their draw order from the running scene.
 * It splits them into parts that can be covered (texts and controls that hear a release) and parts
 * that cover (the frame, and drawn nodes reaching past it), and Coverings and WindowOver compare
 * those parts across windows.
 */
#include "tests/layout/GameWindows.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Font.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UITopDash.h"
#include "ui/panels/UIPaction.h"
#include "world/GameData.h"

namespace layout {

float CapHeight(const engine::Label& label) {
  const engine::TTFConfig& config = label.getTTFConfig();
  // A null font from the cache (an unloadable path or size) gives a cap height of 0.
  engine::FontFreeType* font = engine::FontFreeType::get(config.fontFilePath, config.fontSize);
  if (!font) return 0.0f;
  return static_cast<float>(font->atlasGlyph(font->glyph(U'H').index).height);
}

CheckSettings GameSettings(const InfoGen& game, const engine::Size& screen, float uiScale,
                           const std::set<std::string>& typedNames) {
  CheckSettings settings;
  settings.screen = screen;
  settings.capHeight = CapHeight;
  settings.translations = &game.a_xmlSheets->GetTranslations();
  // The panels' padding and their rows' height, a button's.
  settings.contentMargin = 32.5f * uiScale;
  settings.rowHeight = 36.0f * uiScale;
  // A member's name with the age after it ("Ymkien Vlieting, 26") is as the player typed it.
  if (!typedNames.empty()) {
    // The set is captured by copy, so the check outlives the caller's set. For "Ymkien Vlieting,
    // 26", the rfind cut gives "Ymkien Vlieting". A text with no ", " gets npos, which keeps the
    // whole text.
    settings.playersOwn = [typedNames](const std::string& text) {
      return typedNames.count(text) != 0 || typedNames.count(text.substr(0, text.rfind(", "))) != 0;
    };
  }
  // The currency's symbol as a word: without the blanks that set it apart from its figure.
  settings.units = {TrimBlanks(game.a_gameData->m_currencySymbol)};
  return settings;
}

std::vector<Piece> PiecesOf(const UI& ui, const UIParent& window) {
  // The top dash is tested before the cast, so its ticker is paired with the slide-out it sits in.
  if (&window == ui.m_topDash) return {{ui.m_topDash->GetTickerLabel(), ui.m_topDash->GetSlideOut()}};
  if (const auto* paction = dynamic_cast<const UIPaction*>(&window)) return {{paction->GetShortcutLayout(), nullptr}};
  // What a window keeps apart from its frame (the tutorial's warning) is bounded by the screen.
  std::vector<Piece> pieces;
  for (const engine::RefPtr<engine::Node>& part : window.GetApartParts()) pieces.push_back({part.get(), nullptr});
  return pieces;
}

std::string WindowName(const UIParent& window) {
  int status = 0;
  // The demangler allocates with malloc. On failure (nonzero status) the raw mangled name is used,
  // and freeing a null name does nothing.
  char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(window).name();
  std::free(name);
  return text;
}

bool IsStillUnder(const engine::Node* node) {
  // Any running action anywhere in the subtree makes the whole window count as moving.
  if (node->getNumberOfRunningActions() != 0) return false;
  for (const engine::Node* child : node->getChildren()) {
    if (!IsStillUnder(child)) return false;
  }
  return true;
}

std::vector<Fault> CheckGameWindow(const UI& ui, const UIParent& window, const CheckSettings& settings,
                                   const engine::Node* tipOwner, const engine::Vec2& pointer) {
  if (&window == ui.m_tooltip) {
    return CheckTooltip(window.GetRoot(), window.GetBackground(), tipOwner, pointer, settings);
  }
  return CheckWindow(window.GetRoot(), window.GetBackground(), settings, PiecesOf(ui, window));
}

namespace {

// Preorder: the node itself comes first, then each child's subtree in child order.
void CollectUnder(const engine::Node* node, std::vector<const engine::Node*>& out) {
  out.push_back(node);
  for (const engine::Node* child : node->getChildren()) CollectUnder(child, out);
}

std::string LayerName(const engine::Node* node) {
  std::string name = node->getName();
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
    // Labels are cut to 60 characters with newlines flattened, so a finding names its text on one
    // line; unnamed non-labels are called "picture".
    std::string text = label->getString().substr(0, 60);
    std::replace(text.begin(), text.end(), '\n', ' ');
    name = (name.empty() ? std::string("label") : name) + " \"" + text + "\"";
  }
  return name.empty() ? std::string("picture") : name;
}

bool IsText(const engine::Node* node) {
  const auto* label = dynamic_cast<const engine::Label*>(node);
  // A label holding only blanks shows nothing, so it is not counted as text.
  return label && !TrimBlanks(label->getString()).empty();
}

// The smallest part that counts: a speck, a line of a frame, is passed by.
constexpr float kSmallestPart = 4.0f;

engine::Size Shared(const engine::Rect& a, const engine::Rect& b) {
  // Each side is the overlap of the two spans, clamped at zero. For example, x spans 0..10 and
  // 8..20 share a width of 2.
  const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
  const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
  return engine::Size(std::max(0.0f, width), std::max(0.0f, height));
}


bool Sizable(const engine::Rect& box) { return box.size.width >= kSmallestPart && box.size.height >= kSmallestPart; }

}  // namespace

Layering::Layering(const UI& ui, const std::vector<const UIParent*>& shown, const CheckSettings& settings)
    : m_settings(settings) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  // With no running scene every list stays empty: Coverings finds nothing and WindowOver returns
  // null.
  if (!scene) return;
  std::unordered_set<const engine::Node*> wanted;
  for (const UIParent* window : shown) {
    // The tooltip is skipped here because CheckGameWindow judges it against its owner instead.
    if (!window || window == ui.m_tooltip || !window->GetRoot() || !IsShown(window->GetRoot())) continue;
    m_windows.push_back(window);
    m_nodes.emplace_back();
    CollectUnder(window->GetRoot(), m_nodes.back());
    wanted.insert(m_nodes.back().begin(), m_nodes.back().end());
  }
  // Only the collected nodes get an order. Elsewhere in this file a larger order is treated as
  // drawn over a smaller one.
  scene->computeEventOrder(m_order, &wanted);
  // What takes a click: the nodes whose listener hears a release.
  std::unordered_set<const engine::Node*> controls;
  const engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  for (const engine::EventListener* listener : dispatcher->listenersInOrder(engine::Event::Type::MOUSE)) {
    const auto* mouse = dynamic_cast<const engine::EventListenerMouse*>(listener);
    // A node counts as a control only if a mouse listener with a release handler is bound to it.
    if (mouse && mouse->onMouseUp && mouse->getSceneGraphNode()) controls.insert(mouse->getSceneGraphNode());
  }
  // Each window's texts and controls, and what of it covers the windows drawn before it.
  m_covered.resize(m_windows.size());
  m_covering.resize(m_windows.size());
  for (std::size_t w = 0; w < m_windows.size(); ++w) {
    const engine::Node* frame = m_windows[w]->GetBackground();
    const bool framed = frame && IsShown(frame);
    const engine::Rect frameBox = framed ? ScreenRect(frame) : engine::Rect();
    // The frame is pushed first, so CoverOver meets it before any part drawn outside it.
    if (framed) m_covering[w].push_back({frame, frameBox, OrderOf(frame), "its frame"});
    for (const engine::Node* node : m_nodes[w]) {
      // A node that the event order does not list has no place in the stacking, so it is passed
      // by.
      if (node == frame || !IsShown(node) || m_order.count(node) == 0) continue;
      const engine::Rect box = ScreenRect(node);
      if (!Sizable(box)) continue;
      const bool text = IsText(node);
      const bool control = controls.count(node) != 0;
      if (text || control) m_covered[w].push_back({node, box, OrderOf(node), LayerName(node)});
      // Within its frame a window covers by its frame; outside it, by what it draws there.
      const bool drawn = text || dynamic_cast<const engine::Sprite*>(node) != nullptr;
      // A box counts as outside when its overlap with the frame falls short of its own size by
      // more than edgeTolerance on either axis. For example, a width of 100 sharing 90 with
      // tolerance 2 is outside. In an unframed window every drawn node covers.
      const bool outside = !framed || Shared(box, frameBox).width < box.size.width - settings.edgeTolerance ||
                           Shared(box, frameBox).height < box.size.height - settings.edgeTolerance;
      if (drawn && outside) m_covering[w].push_back({node, box, OrderOf(node), LayerName(node)});
    }
  }
}

std::size_t Layering::OrderOf(const engine::Node* node) const {
  const auto at = m_order.find(node);
  // An unlisted node gets order 0, so any listed cover counts as drawn after it.
  return at == m_order.end() ? std::size_t{0} : at->second;
}

// The first part of the window drawn after `order` that shares more than a
// sliver with the box.
const Layering::Part* Layering::CoverOver(std::size_t window, const engine::Rect& box, std::size_t order) const {
  for (const Part& cover : m_covering[window]) {
    if (cover.order <= order) continue;
    const engine::Size shared = Shared(box, cover.box);
    // Both axes must exceed overlapTolerance, so a part merely touching an edge does not count as
    // covering.
    if (shared.width > m_settings.overlapTolerance && shared.height > m_settings.overlapTolerance) return &cover;
  }
  return nullptr;
}

std::vector<Covering> Layering::Coverings() const {
  std::vector<Covering> coverings;
  for (std::size_t low = 0; low < m_windows.size(); ++low) {
    for (const Part& part : m_covered[low]) {
      for (std::size_t high = 0; high < m_windows.size(); ++high) {
        if (high == low) continue;
        // Every other window is tried, whatever its place in the list; the draw order alone
        // decides who is in front.
        const Part* over = CoverOver(high, part.box, part.order);
        if (!over) continue;
        const std::string detail =
            "under " + over->name + " of another window (" + WindowName(*m_windows[high]) + ")";
        coverings.push_back({m_windows[low], m_windows[high], Fault{"covered", part.name, detail, part.box, over->box}});
        // Only the first window found is reported, so each covered part gives at most one fault.
        break;
      }
    }
  }
  return coverings;
}

const UIParent* Layering::WindowOver(const engine::Node* node, const engine::Vec2& point) const {
  const UIParent* front = nullptr;
  // Starting from the node's own order and raising it at each hit leaves the topmost cover that
  // holds the point.
  std::size_t frontOrder = OrderOf(node);
  for (std::size_t w = 0; w < m_windows.size(); ++w) {
    // The window that owns the node is skipped, so a window never counts as covering itself.
    if (std::find(m_nodes[w].begin(), m_nodes[w].end(), node) != m_nodes[w].end()) continue;
    for (const Part& cover : m_covering[w]) {
      if (cover.order <= frontOrder || !cover.box.containsPoint(point)) continue;
      front = m_windows[w];
      frontOrder = cover.order;
    }
  }
  return front;
}

}  // namespace layout

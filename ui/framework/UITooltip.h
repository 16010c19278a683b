#pragma once
// The single tooltip of the game. A widget asks for it from its mouse-move
// handler while the mouse is over it (AttachTooltip); the tooltip counts the
// delay down in UI updates, then shows the text as rich text in a frame next
// to the mouse, kept inside the window. Its own listener hears every mouse
// event first: a move while nothing is shown clears the request (so the
// delay restarts on every move and the tooltip shows once the mouse rests), a
// move of more than 10 units away from where it opened and any release hide it.
// A widget that a window drawn over its own hides at the pointer gets no tip.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class Node;
namespace ui {
class Layout;
}
}  // namespace engine

// The text's line offset and the frame's margin.
inline const engine::Size kTooltipMargin(20.0f, 20.0f);

class UITooltip : public UIParent {
 public:
  static constexpr float kHideDistance = 10.0f;
  static constexpr float kGlobalZ = 20.0f;  // above every panel

  void CreateLayout() override;
  // The base's step, then the countdown.
  void Update() override;
  // The pop-open animation; the tooltip takes no panel order (its global z
  // already puts it above every panel).
  void Open() override;
  // Only HideTooltip hides the tooltip.
  void CloseUIParent(int /*unused*/ = 0) override {}

  // Requests the text after the delay in UI updates (-1: the options' delay;
  // 0 never shows), wrapped at wrapWidth characters; the offset places the
  // frame relative to the mouse in units of its half size plus 32 x the UI scale.
  // The hovered widget, when given, tells which window asks: a widget that
  // another window covers at the pointer asks in vain.
  void AttachTooltip(const std::string& text, float offsetX, float offsetY, int delay, int wrapWidth,
                     engine::Node* hovered = nullptr);
  void HideTooltip();
  void BuildTooltip(const std::string& text);
  // The frame of that size (in background units) next to the mouse, inside the window.
  void PlaceTooltip(const engine::Size& frameSize);
  // True when a shown window drawn over the one that holds the node has its
  // frame at the point.
  bool IsCoveredAt(const engine::Node* node, const engine::Vec2& point) const;

  // How a tip's text reads in its frame: the builders' section titles
  // ("[" + title + "]") stand as headings without their brackets, a share
  // after a name (" {25%}") in round brackets, and a separator line of
  // dashes as an empty line between the entries it parts. The words are the
  // builders' own; only their marks change.
  static std::string TipFace(const std::string& text);

  const std::string& GetText() const { return m_text; }
  int GetDelayCount() const { return m_delayCount; }
  engine::Node* GetRichText() const { return m_richText; }

 private:
  void OnMouseMove(const engine::Vec2& mouse);
  // The front-most shown window whose frame holds the point (null: the map's).
  const UIParent* WindowUnder(const engine::Vec2& point) const;
  engine::Vec2 MouseOnScreen() const;
  // The shown windows but the tooltip, in the order they are drawn (the
  // in-game layer's children), first drawn first.
  std::vector<const UIParent*> WindowsInDrawOrder() const;
  // The shown window whose root holds the node (null: none).
  const UIParent* WindowHolding(const engine::Node* node) const;

  int m_delayCount = 0;
  engine::ui::Layout* m_content = nullptr;
  engine::Node* m_richText = nullptr;
  int m_wrapChars = 0;
  std::string m_text;
  engine::Vec2 m_offset;
  engine::Vec2 m_shownAt{-999.0f, -999.0f};
  // The widget whose hover asked for the pending or shown tip; held, so its
  // address is not reused while it is looked up.
  engine::RefPtr<engine::Node> m_hovered;
  // Where the mouse last moved, heard before any widget's hover.
  engine::Vec2 m_pointer{-999.0f, -999.0f};
};

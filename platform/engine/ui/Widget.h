#pragma once
// Base of the interface widgets that take the mouse (check boxes, sliders,
// text fields) and of rich text. Touch handling: only the left button drives
// widgets. A press goes to the front-most widget (in the event order of the
// running scene) that is touch-enabled and enabled, visible together with all
// its ancestors, running in the running scene, and hit at the point (by
// default its content box in world space). Moves and the release go to the
// widget that took the press. Widgets swallow presses among themselves only:
// all of this runs before the mouse listeners of the same event, which still
// hear every event.
//
// A widget draws its image parts (sprites, labels) itself, in its own slot of
// the draw order; they are not children, so the game's children of a widget
// (labels on a slider) are left alone. A program state set on the widget
// applies to its image parts.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {
class EventMouse;
class Sprite;
}

namespace engine::ui {

class Widget : public Node {
 public:
  enum class TextureResType { LOCAL = 0, PLIST = 1 };
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;

  ~Widget() override;
  bool init() override;

  // Either off stops every reaction to the mouse.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  // Pressed, with the pointer still over the widget.
  bool isHighlighted() const { return m_highlighted; }
  void addTouchEventListener(ccWidgetTouchCallback callback) { m_touchCallback = std::move(callback); }

  // With adaptation on (the default) the content size follows the widget's
  // images or text and setContentSize only asks for that size again; with it
  // off, the size set is kept and the images stretch to it.
  virtual void ignoreContentAdaptWithSize(bool ignore);
  bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
  void setContentSize(const Size& size) override;
  // The natural size of the widget's images or text.
  virtual Size getVirtualRendererSize() const { return m_contentSize; }

  // A world-space point (scene pixels) on the widget.
  virtual bool hitTest(const Vec2& worldPoint) const;
  // True when this widget may take a press now (enabled, visible up the tree,
  // running in the running scene).
  bool isTouchCandidate() const;
  Vec2 getTouchBeganPosition() const { return m_touchBegan; }
  Vec2 getTouchMovePosition() const { return m_touchMoved; }
  Vec2 getTouchEndPosition() const { return m_touchEnded; }

  void setGLProgramState(GLProgramState* state) override;

  // The widget that took the current press, if any.
  static Widget* getTouchedWidget();
  // The touch handling itself, installed into the input queue by the first
  // widget made. Exposed for the engine's input path.
  static void handleMouse(EventMouse& event);

 protected:
  friend class TouchRouter;
  Widget() = default;
  // The touch flow; points are world-space. onTouchBegan returning false
  // refuses the press.
  virtual bool onTouchBegan(const Vec2& worldPoint);
  virtual void onTouchMoved(const Vec2& worldPoint);
  virtual void onTouchEnded(const Vec2& worldPoint);
  virtual void onTouchCancelled(const Vec2& worldPoint);
  // Called when the pressed look changes.
  virtual void onPressStateChanged() {}

  // Image parts.
  void addPart(Node* part);
  // Shows a local picture whole on an image part ("" leaves it empty), then
  // sizes and lays out the widget again.
  void loadPartTexture(Sprite* part, const std::string& file);
  void drawPart(Renderer& renderer, Node* part);
  // Puts the content size back to the natural size when adapting.
  void updateContentSizeFromRenderer();
  void onContentSizeChanged() override { layoutParts(); }
  // Places the image parts in the content box.
  virtual void layoutParts() {}
  // Natural size → content size factors for stretched images (adaptation off).
  Vec2 partScale() const;

  bool m_enabled = true;
  bool m_touchEnabled = true;
  bool m_highlighted = false;
  bool m_ignoreSize = true;
  Vec2 m_touchBegan, m_touchMoved, m_touchEnded;
  ccWidgetTouchCallback m_touchCallback;
  std::vector<RefPtr<Node>> m_parts;
  std::vector<DrawItem> m_partItems;
};

using TextureResType = Widget::TextureResType;

}  // namespace engine::ui

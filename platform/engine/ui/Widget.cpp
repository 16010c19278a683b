/*
 * Base widget behaviour, plus the mouse routing shared by all widgets. Every widget registers
 * itself in init and leaves the registry when destroyed; the first init also installs the input
 * hooks. TouchRouter turns left-button mouse events into onTouchBegan, Moved, Ended and Cancelled
 * calls. It keeps the widget that took the press in g_touched until release or cancel. The rest
 * covers size adaptation (content size versus the natural size of the image parts), part scaling,
 * and drawing image parts with the widget's own transform.
 */
#include "platform/engine/ui/Widget.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/ui/TextField.h"

namespace engine::ui {
namespace {
// Every live widget; presses are rare, so a search over all of them is cheap.
// Never destroyed: widgets may die during static destruction at exit.
std::vector<Widget*>& Registry() {
  static auto* widgets = new std::vector<Widget*>();
  return *widgets;
}

// The widget that took the current left press, or null; moves and the release go only to it.
Widget* g_touched = nullptr;

void InstallInputHooks() {
  Input& input = Input::getInstance();
  // An existing touch handler means the hooks are already installed, so only the first widget's
  // init installs them.
  if (input.hasTouchHandler()) return;
  input.setTouchHandler(&Widget::handleMouse);
  // Text and key input go straight to the TextField statics, which act on the focused field.
  input.setTextHandler(&TextField::handleTypedChar);
  input.setKeyPressHandler(&TextField::handleKey);
  input.setKeyRepeatHandler(&TextField::handleKey);
}
}  // namespace

// The press routing, kept apart from the widgets' own behaviour.
class TouchRouter {
 public:
  static Widget* findTarget(const Vec2& point) {
    std::vector<Widget*> hits;
    for (Widget* widget : Registry()) {
      // A linear scan of every live widget; each hit must be a touch candidate and contain the
      // point.
      if (widget->isTouchCandidate() && widget->hitTest(point)) hits.push_back(widget);
    }
    if (hits.empty()) return nullptr;
    // A single hit needs no ordering, so the scene's event order is computed only when hits
    // overlap.
    if (hits.size() == 1) return hits.front();
    // Front-most: the latest in the running scene's event order.
    std::unordered_set<const Node*> wanted(hits.begin(), hits.end());
    std::unordered_map<const Node*, std::size_t> order;
    Director::getInstance()->getRunningScene()->computeEventOrder(order, &wanted);
    Widget* best = nullptr;
    std::size_t bestOrder = 0;
    for (Widget* widget : hits) {
      auto it = order.find(widget);
      // Each found widget scores its position plus one, so a widget missing from the order scores
      // 0 and loses to any found one. Example: order value 3 and an absent widget score 4 and 0.
      // The strict comparison keeps the earlier registry entry on ties.
      const std::size_t o = it == order.end() ? 0 : it->second + 1;
      if (!best || o > bestOrder) {
        best = widget;
        bestOrder = o;
      }
    }
    return best;
  }

  static void cancel(Widget* widget, const Vec2& point) { widget->onTouchCancelled(point); }

  static void handle(EventMouse& event) {
    DeferredDeleteGuard guard;  // a handler may release the widget it runs on
    const Vec2 point = event.getLocation();
    const bool left = event.getMouseButton() == EventMouse::MouseButton::BUTTON_LEFT;
    switch (event.getMouseEventType()) {
      case EventMouse::MouseEventType::MOUSE_DOWN: {
        if (!left) return;
        // A press still held from before (no release seen) is cancelled before the new one starts.
        if (Widget* stale = std::exchange(g_touched, nullptr)) stale->onTouchCancelled(point);
        Widget* target = findTarget(point);
        // Focus is settled before the target's onTouchBegan, so a pressed text field attaches
        // after any other field has detached.
        TextField::detachFocusedUnless(target);
        // Checked again because the cancel and detach callbacks above can run listener code that
        // disables or hides the target. If onTouchBegan refuses, g_touched stays null and the
        // press gets no moves or release.
        if (target && target->isTouchCandidate() && target->onTouchBegan(point)) g_touched = target;
        return;
      }
      case EventMouse::MouseEventType::MOUSE_MOVE: {
        if (!g_touched || !left) return;
        // A widget that stopped running mid-drag is cancelled and dropped instead of moved.
        if (!g_touched->isRunning()) {
          std::exchange(g_touched, nullptr)->onTouchCancelled(point);
          return;
        }
        g_touched->onTouchMoved(point);
        return;
      }
      case EventMouse::MouseEventType::MOUSE_UP: {
        if (!left || !g_touched) return;
        // g_touched is cleared before the handler runs, so getTouchedWidget already returns null
        // inside it.
        Widget* widget = std::exchange(g_touched, nullptr);
        if (widget->isRunning()) {
          widget->onTouchEnded(point);
        } else {
          widget->onTouchCancelled(point);
        }
        return;
      }
      default:
        return;
    }
  }
};

Widget::~Widget() {
  // Leaving the registry and the press slot keeps the router from calling into a destroyed widget.
  std::erase(Registry(), this);
  if (g_touched == this) g_touched = nullptr;
}

bool Widget::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  // Registration is what makes the widget findable by findTarget; a widget whose init never ran
  // can never take a press.
  Registry().push_back(this);
  InstallInputHooks();
  return true;
}

Widget* Widget::getTouchedWidget() { return g_touched; }

void Widget::handleMouse(EventMouse& event) { TouchRouter::handle(event); }

void Widget::setEnabled(bool enabled) {
  // Setting the same value returns before onPressStateChanged. Disabling also drops the highlight,
  // so a disabled widget is never shown pressed.
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  if (!enabled) m_highlighted = false;
  onPressStateChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
  m_ignoreSize = ignore;
  updateContentSizeFromRenderer();
  layoutParts();
}

void Widget::setContentSize(const Size& size) {
  // A change reaches layoutParts through onContentSizeChanged.
  Node::setContentSize(m_ignoreSize ? getVirtualRendererSize() : size);
}

void Widget::updateContentSizeFromRenderer() {
  // With adaptation off this does nothing, keeping the size the game set.
  if (m_ignoreSize) Node::setContentSize(getVirtualRendererSize());
}

Vec2 Widget::partScale() const {
  // An adapting widget already has its natural size, so its parts draw unscaled.
  if (m_ignoreSize) return Vec2(1.0f, 1.0f);
  const Size natural = getVirtualRendererSize();
  // Example: natural 100×20 stretched to 300×20 gives (3, 1); a zero natural dimension gives 1 on
  // that axis.
  return Vec2(natural.width > 0.0f ? m_contentSize.width / natural.width : 1.0f,
              natural.height > 0.0f ? m_contentSize.height / natural.height : 1.0f);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  return Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

bool Widget::isTouchCandidate() const {
  // The cheap flag checks come before the scene check and the ancestor walk.
  if (!m_touchEnabled || !m_enabled || !isRunning()) return false;
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running || getScene() != running) return false;
  // Walks up to the root; any hidden ancestor excludes the widget from presses.
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void Widget::setGLProgramState(GLProgramState* state) {
  Node::setGLProgramState(state);
  // addPart gives later parts the current state, so the order of setting and adding does not
  // matter.
  for (const auto& part : m_parts) part->setGLProgramState(state);
}

bool Widget::onTouchBegan(const Vec2& worldPoint) {
  m_touchBegan = worldPoint;
  m_highlighted = true;
  onPressStateChanged();
  if (m_touchCallback) m_touchCallback(this, TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint) {
  m_touchMoved = worldPoint;
  // The highlight follows the pointer: leaving the hit area unhighlights and coming back
  // highlights again, with each change reported once through onPressStateChanged.
  const bool over = hitTest(worldPoint);
  if (over != m_highlighted) {
    m_highlighted = over;
    onPressStateChanged();
  }
  if (m_touchCallback) m_touchCallback(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
  m_touchEnded = worldPoint;
  m_highlighted = false;
  onPressStateChanged();
  if (m_touchCallback) m_touchCallback(this, TouchEventType::ENDED);
}

void Widget::onTouchCancelled(const Vec2& worldPoint) {
  // A cancel records its point in the same slot as a normal end.
  m_touchEnded = worldPoint;
  m_highlighted = false;
  onPressStateChanged();
  if (m_touchCallback) m_touchCallback(this, TouchEventType::CANCELED);
}

void Widget::addPart(Node* part) {
  if (m_glProgramState) part->setGLProgramState(m_glProgramState.get());
  m_parts.emplace_back(part);
}

void Widget::loadPartTexture(Sprite* part, const std::string& file) {
  // Always an empty rect first, so a new picture is shown whole.
  part->setTexture(nullptr);
  part->setTextureRect(Rect::ZERO);
  // An empty name leaves the part without a texture.
  if (!file.empty()) part->setTexture(Director::getInstance()->getTextureCache()->addImage(file));
  // Resizing before layout lets layoutParts work from the new natural size.
  updateContentSizeFromRenderer();
  layoutParts();
}

void Widget::drawPart(Renderer& renderer, Node* part) {
  // Null parts are skipped, so callers may pass a picture that is absent, such as a missing ball.
  if (!part) return;
  // The buffer is reused across calls and cleared each time, so only this part's items are drawn.
  m_partItems.clear();
  // The parts take the widget's displayed colour and opacity.
  part->collectDraw(m_partItems, m_drawTransform, m_drawOpacity, m_drawColor, 0.0f, 0);
  for (const DrawItem& item : m_partItems) item.node->draw(renderer);
}

}  // namespace engine::ui

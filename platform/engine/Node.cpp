/*
 * A scene-graph node that holds retained children, sorted lazily by local z and then by arrival,
 * and caches its local transform behind a dirty flag. collectDraw walks the tree each frame: it
 * stores the draw transform, opacity and colours that subclasses read in draw, and emits the node
 * between its negative-z children and the rest. onEnter and onExit propagate the running state
 * over copies of the child list, since handlers may change it. Scheduling and actions are
 * forwarded to the Director's scheduler and action manager, keyed by the node; cleanup and the
 * destructor remove them. A node must be detached from its parent before it is destroyed.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Action.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace engine {
namespace {
// Stamped on each add and z change, so among children of equal z the most recent arrival sorts
// last.
std::uint64_t g_arrivalCounter = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// e.g. 200 × 128 / 255 = 100.
GLubyte MulByte(GLubyte a, GLubyte b) { return static_cast<GLubyte>(static_cast<unsigned>(a) * b / 255u); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
  Node* node = new Node();
  node->init();
  node->autorelease();
  return node;
}

Node::~Node() {
  // Children are detached and released here without onExit or cleanup.
  assert(m_parent == nullptr && "a node with a parent is being destroyed");
  Director* director = Director::getInstance();
  director->getScheduler()->removeAllForTarget(this);
  director->getActionManager()->removeAllActionsFromTarget(this);
  // Listeners are only removed when any were registered.
  if (!m_sceneGraphListeners.empty()) director->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
}

bool Node::init() { return true; }

Scene* Node::getScene() const {
  const Node* node = this;
  while (node->m_parent) node = node->m_parent;
  // A tree whose root is not a scene, such as a detached subtree, has no scene.
  return node->m_isScene ? static_cast<Scene*>(const_cast<Node*>(node)) : nullptr;
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, 0); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  addChild(child, localZOrder);
  // The name is set only when the add was accepted.
  if (child && child->m_parent == this) child->setName(name);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  addChild(child, localZOrder);
  if (child && child->m_parent == this) child->setTag(tag);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  // A child that already has a parent, or the node itself, is refused with a log line.
  if (child->m_parent || child == this) {
    log("%s", "engine: addChild of a node that already has a parent, ignored");
    return;
  }
  child->retain();
  child->m_parent = this;
  child->m_localZOrder = localZOrder;
  // The arrival stamp is set before any sort so the comparator sees it.
  child->m_orderOfArrival = ++g_arrivalCounter;
  // Most children arrive in order: append, and sort only when needed.
  m_children.push_back(child);
  // The list is re-sorted only when the new child's z is below the previous last child's;
  // otherwise appending keeps the order.
  if (m_children.size() > 1) {
    const Node* prev = m_children[m_children.size() - 2];
    if (prev->m_localZOrder > localZOrder) sortChildren();
  }
  if (child->m_isCamera && m_isScene) static_cast<Scene*>(this)->addCamera(static_cast<Camera*>(child));
  // A normalised position depends on the new parent's size, so the transform is rebuilt.
  if (child->m_usingNormalizedPosition) child->markTransformDirty();
  // A running parent enters the child at once; otherwise the parent's own onEnter does it later.
  if (m_running) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
  if (!child || child->m_parent != this) return;
  // Handlers run by onExit (a text field's detach) may remove the child
  // themselves; it stays alive until this call is done with it.
  const RefPtr<Node> keep(child);
  if (child->m_running) child->onExit();
  // An onExit handler may already have removed the child; nothing more is done then.
  if (child->m_parent != this) return;  // already removed meanwhile
  if (doCleanup) child->cleanup();
  if (child->m_isCamera && m_isScene) static_cast<Scene*>(this)->removeCamera(static_cast<Camera*>(child));
  // The parent link is cleared before the release, because the destructor asserts a node has no
  // parent.
  std::erase(m_children, child);
  child->m_parent = nullptr;
  child->release();
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, doCleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
  while (!m_children.empty()) removeChild(m_children.back(), doCleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool doCleanup) {
  if (m_parent) m_parent->removeChild(this, doCleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  // Searches in sorted order, so with duplicate names the lowest-z, earliest child wins;
  // getChildByTag does the same.
  for (Node* child : sortedChildren()) {
    if (child->m_name == name) return child;
  }
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : sortedChildren()) {
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == m_localZOrder) return;
  m_localZOrder = z;
  // A z change gives a fresh stamp, so the node goes last among equal z.
  m_orderOfArrival = ++g_arrivalCounter;
  if (m_parent) m_parent->sortChildren();
}

const std::vector<Node*>& Node::sortedChildren() const {
  // The sort is lazy and mutates the children through const_cast; a stable sort by z, then
  // arrival.
  if (m_childrenUnsorted) {
    m_childrenUnsorted = false;
    auto& children = const_cast<std::vector<Node*>&>(m_children);
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
      if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
      return a->m_orderOfArrival < b->m_orderOfArrival;
    });
  }
  return m_children;
}

// ---- geometry ----

void Node::setPosition(const Vec2& position) {
  // An explicit position turns off the normalised one.
  m_usingNormalizedPosition = false;
  m_position = position;
  m_transformDirty = true;
}

const Vec2& Node::getPosition() const {
  // Recomputed from the parent's size on each read: (0.5, 0.5) in a 200×100 parent gives (100,
  // 50); without a parent the last value stays.
  if (m_usingNormalizedPosition && m_parent) {
    const Size& ps = m_parent->m_contentSize;
    const Vec2 p(m_normalizedPosition.x * ps.width, m_normalizedPosition.y * ps.height);
    if (!(p == m_position)) {
      m_position = p;
      m_transformDirty = true;
    }
  }
  return m_position;
}

void Node::setNormalizedPosition(const Vec2& normalized) {
  m_usingNormalizedPosition = true;
  m_normalizedPosition = normalized;
  m_transformDirty = true;
  // Applies the normalised position now when there is a parent.
  getPosition();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  m_anchorPoint = anchor;
  m_transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setContentSize(const Size& size) {
  // An equal size changes nothing and does not call onContentSizeChanged.
  if (size == m_contentSize) return;
  m_contentSize = size;
  m_transformDirty = true;
  onContentSizeChanged();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  m_scaleX = scaleX;
  m_scaleY = scaleY;
  m_transformDirty = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
  m_rotation = degrees;
  m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  m_ignoreAnchor = ignore;
  m_transformDirty = true;
}

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2& p = getPosition();  // refreshes a normalised position
  // getPosition above may set the dirty flag, so it runs before this check.
  if (m_transformDirty) {
    float cosR = 1.0f, sinR = 0.0f;
    if (m_rotation != 0.0f) {
      const float r = m_rotation * kDegToRad;
      cosR = std::cos(r);
      sinR = std::sin(r);
    }
    AffineTransform t;
    t.a = cosR * m_scaleX;
    t.b = -sinR * m_scaleX;
    t.c = sinR * m_scaleY;
    t.d = cosR * m_scaleY;
    const Vec2 anchor = m_ignoreAnchor ? Vec2::ZERO : getAnchorPointInPoints();
    // The anchor point lands on the position: with scale 1, anchor (50, 50) and position (100,
    // 100), tx = 100 - 50 = 50.
    t.tx = p.x - t.a * anchor.x - t.c * anchor.y;
    t.ty = p.y - t.b * anchor.x - t.d * anchor.y;
    m_localTransform = t;
    m_transformDirty = false;
  }
  return m_localTransform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Ancestors' transforms are composed outward, each parent's on the left.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
  // The box of the transformed content rectangle, in parent space.
  return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  // The AR variants measure node points from the anchor point instead of the origin.
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// ---- look ----

GLubyte Node::getDisplayedOpacity() const {
  // The cascade recurses only while each parent cascades; 128 under a parent at 128 shows as 64.
  if (m_parent && m_parent->m_cascadeOpacity) return MulByte(m_opacity, m_parent->getDisplayedOpacity());
  return m_opacity;
}

Color3B Node::getDisplayedColor() const {
  if (m_parent && m_parent->m_cascadeColor) {
    const Color3B p = m_parent->getDisplayedColor();
    return Color3B(MulByte(m_color.r, p.r), MulByte(m_color.g, p.g), MulByte(m_color.b, p.b));
  }
  return m_color;
}

void Node::setCameraMask(unsigned short mask, bool applyChildren) {
  m_cameraMask = mask;
  if (applyChildren) {
    // With applyChildren, the mask is set down the whole subtree.
    for (Node* child : m_children) child->setCameraMask(mask, true);
  }
}

void Node::setGLProgram(GLProgram* program) {
  // A null program leaves the current state in place.
  if (!program) return;
  setGLProgramState(GLProgramState::create(program));
}

GLProgram* Node::getGLProgram() const { return m_glProgramState ? m_glProgramState->getGLProgram() : nullptr; }

void Node::setGLProgramState(GLProgramState* state) { m_glProgramState = state; }

// ---- drawing ----

void Node::draw(Renderer&) {}

void Node::collectDraw(std::vector<DrawItem>& out, const AffineTransform& parentTransform, GLubyte parentOpacity,
                       const Color3B& parentColor, float parentGlobalZ, unsigned short cameraFlag) {
  if (!m_visible) return;
  // Built from the transform passed in, so it matches the frame's walk without recomputing
  // ancestors.
  m_drawTransform = parentTransform * getNodeToParentTransform();
  m_drawOpacity = MulByte(m_opacity, parentOpacity);
  m_inheritedColor = parentColor;
  m_drawColor = Color3B(MulByte(m_color.r, parentColor.r), MulByte(m_color.g, parentColor.g),
                        MulByte(m_color.b, parentColor.b));
  // A global z of 0 inherits the parent's.
  const float globalZ = m_globalZOrder != 0.0f ? m_globalZOrder : parentGlobalZ;
  // A non-cascading node passes full opacity and white, so its children show their own values.
  const GLubyte childOpacity = m_cascadeOpacity ? m_drawOpacity : 255;
  const Color3B childColor = m_cascadeColor ? m_drawColor : Color3B::WHITE;
  sortedChildren();
  std::size_t i = 0;
  const std::size_t n = m_children.size();
  // Relies on the sort above: negative-z children draw before this node, the rest after it.
  for (; i < n && m_children[i]->m_localZOrder < 0; ++i) {
    m_children[i]->collectDraw(out, m_drawTransform, childOpacity, childColor, globalZ, cameraFlag);
  }
  // A camera flag of 0 takes every node; otherwise the mask must share a bit with it.
  if (cameraFlag == 0 || (m_cameraMask & cameraFlag) != 0) out.push_back(DrawItem{this, globalZ});
  for (; i < n; ++i) {
    m_children[i]->collectDraw(out, m_drawTransform, childOpacity, childColor, globalZ, cameraFlag);
  }
}

void Node::visit() {
  Renderer* renderer = Director::getInstance()->getRenderer();
  // Only draws while a render texture is active.
  if (!renderer->isRenderTextureActive()) return;
  DeferredDeleteGuard guard;
  renderer->visitIntoRenderTexture(this);
}

// ---- life ----

void Node::onEnter() {
  m_running = true;
  // Copy: a child's onEnter may change the list; the guard keeps the nodes
  // of the copy alive meanwhile.
  DeferredDeleteGuard guard;
  // The node is marked running first; each child is entered only if still attached here and not
  // yet running.
  const std::vector<Node*> children = sortedChildren();
  for (Node* child : children) {
    if (!child->m_running && child->m_parent == this) child->onEnter();
  }
}

void Node::onExit() {
  // A child's onExit (a text field's detach handler) may remove siblings.
  DeferredDeleteGuard guard;
  const std::vector<Node*> children = sortedChildren();
  for (Node* child : children) {
    if (child->m_running && child->m_parent == this) child->onExit();
  }
  // The node stops running only after its children have exited.
  m_running = false;
}

void Node::cleanup() {
  Director* director = Director::getInstance();
  director->getScheduler()->removeAllForTarget(this);
  director->getActionManager()->removeAllActionsFromTarget(this);
  // Children are cleaned recursively but stay attached.
  for (Node* child : m_children) child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  Director::getInstance()->getActionManager()->addAction(action, this);
  return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this, false); }

void Node::stopAllActionsByTag(int tag) {
  Director::getInstance()->getActionManager()->removeActionByTag(tag, this, true);
}

Action* Node::getActionByTag(int tag) const {
  for (const auto& action : m_actions) {
    // Stopped actions are ignored, so a stopped action with the tag is not returned or counted.
    if (action && !action->isStopped() && action->getTag() == tag) return action.get();
  }
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  std::size_t count = 0;
  for (const auto& action : m_actions) {
    if (action && !action->isStopped()) ++count;
  }
  return count;
}

// ---- scheduling ----

void Node::update(float) {}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
  Director::getInstance()->getScheduler()->schedule(selector, this, interval);
}

// An interval of 0 is passed straight to the scheduler.
void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void Node::unschedule(SEL_SCHEDULE selector) { Director::getInstance()->getScheduler()->unschedule(selector, this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->removeAllForTarget(this); }

}  // namespace engine

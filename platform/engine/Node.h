#pragma once
// The scene graph's node: children ordered by local z and arrival, transforms
// (position, anchor, scale, rotation), visibility, opacity and colour with
// cascading, camera masks, names and tags, actions, program state, per-frame
// updates and interval callbacks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Action;
class Camera;
class EventListener;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Node;

using SEL_SCHEDULE = void (Ref::*)(float);
#define ENGINE_SCHEDULE_SELECTOR(_SELECTOR) static_cast<engine::SEL_SCHEDULE>(&_SELECTOR)

// One entry of a camera pass: a node and its effective global z.
struct DrawItem {
  Node* node;
  float globalZ;
};

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  ~Node() override;
  virtual bool init();

  // Children. A child of a running parent enters at once.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  // In draw order: ascending local z, equal z in arrival order.
  const std::vector<Node*>& getChildren() const { return sortedChildren(); }
  std::size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  // Direct children only, first match.
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  // The scene this node belongs to, or null.
  Scene* getScene() const;

  // Z order.
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZOrder; }
  virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
  float getGlobalZOrder() const { return m_globalZOrder; }

  // Geometry, in the parent's space.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const;
  float getPositionX() const { return getPosition().x; }
  float getPositionY() const { return getPosition().y; }
  void setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
  void setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
  // Position = n × the parent's content size, following later size changes.
  void setNormalizedPosition(const Vec2& normalized);
  const Vec2& getNormalizedPosition() const { return m_normalizedPosition; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // Degrees, positive is clockwise on screen.
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }
  // Scene and Layer place their content at their origin whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

  // Box of (0,0,w,h) under anchor, scale and rotation, in the parent's space.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  // "World" is the space of the topmost ancestor.
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

  // Look.
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }
  virtual void setOpacity(GLubyte opacity) { m_opacity = opacity; }
  GLubyte getOpacity() const { return m_opacity; }
  GLubyte getDisplayedOpacity() const;
  virtual void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  virtual void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }
  Color3B getDisplayedColor() const;
  virtual void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  // A camera draws this node when mask & its flag is not 0.
  virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
  unsigned short getCameraMask() const { return m_cameraMask; }

  // Shaders.
  void setGLProgram(GLProgram* program);
  GLProgram* getGLProgram() const;
  virtual void setGLProgramState(GLProgramState* state);
  GLProgramState* getGLProgramState() const { return m_glProgramState.get(); }

  // Draws this node and its visible subtree into the active render texture at
  // once, with the node's own transform as the root. Outside a render
  // texture's begin/end it does nothing.
  void visit();

  // Life in the running scene.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return m_running; }
  // Stops this subtree's actions and scheduled callbacks.
  virtual void cleanup();

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  void stopActionsByTag(int tag) { stopAllActionsByTag(tag); }
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // Per-frame work.
  virtual void update(float dt);
  void scheduleUpdate();
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector, float interval);
  void schedule(SEL_SCHEDULE selector);
  void unschedule(SEL_SCHEDULE selector);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, const std::string& key) { schedule(std::move(callback), 0.0f, key); }
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();

  // Drawing, called by the renderer for each camera pass (or render-texture
  // visit) with the values computed during the traversal.
  virtual void draw(Renderer& renderer);
  const AffineTransform& getDrawTransform() const { return m_drawTransform; }
  Color4B getDrawColor() const { return Color4B(m_drawColor, m_drawOpacity); }
  // Adds this subtree's visible nodes to a pass. cameraFlag 0 ignores masks.
  void collectDraw(std::vector<DrawItem>& out, const AffineTransform& parentTransform, GLubyte parentOpacity,
                   const Color3B& parentColor, float parentGlobalZ, unsigned short cameraFlag);

 protected:
  friend class ActionManager;
  friend class EventDispatcher;
  friend class Scene;
  Node();
  // Children added or reordered out of order are sorted once, when next read
  // (drawn, hit-tested or listed), not at every change: a burst of additions
  // such as a route's arrows costs one sort.
  void sortChildren() { m_childrenUnsorted = true; }
  const std::vector<Node*>& sortedChildren() const;
  void markTransformDirty() { m_transformDirty = true; }
  // Hooks for subclasses keeping derived state.
  virtual void onContentSizeChanged() {}

  std::vector<Node*> m_children;
  mutable bool m_childrenUnsorted = false;
  Node* m_parent = nullptr;
  std::string m_name;
  int m_tag = INVALID_TAG;
  int m_localZOrder = 0;
  float m_globalZOrder = 0.0f;
  std::uint64_t m_orderOfArrival = 0;
  mutable Vec2 m_position;
  Vec2 m_normalizedPosition;
  bool m_usingNormalizedPosition = false;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1.0f, m_scaleY = 1.0f;
  float m_rotation = 0.0f;
  bool m_ignoreAnchor = false;
  mutable bool m_transformDirty = true;
  mutable AffineTransform m_localTransform;
  bool m_visible = true;
  bool m_running = false;
  bool m_isCamera = false;
  bool m_isScene = false;
  GLubyte m_opacity = 255;
  Color3B m_color = Color3B::WHITE;
  bool m_cascadeOpacity = false;
  bool m_cascadeColor = false;
  unsigned short m_cameraMask = 1;
  RefPtr<GLProgramState> m_glProgramState;
  // Values of the latest traversal, read by draw().
  AffineTransform m_drawTransform;
  GLubyte m_drawOpacity = 255;
  Color3B m_drawColor = Color3B::WHITE;
  Color3B m_inheritedColor = Color3B::WHITE;  // what the parent passed down (white unless it cascades)
  // Actions, in the order they were started; stopped ones are null until compacted.
  std::vector<RefPtr<Action>> m_actions;
  bool m_inActionManager = false;
  std::vector<EventListener*> m_sceneGraphListeners;  // listeners bound to this node
  mutable bool m_eventMark = false;  // wanted by the event-order walk in progress
};

}  // namespace engine

#pragma once
// The scene graph's node: children ordered by local z and arrival, enter/exit
// propagation, per-frame update and interval callbacks.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Scene;

class Node : public Ref {
 public:
  static Node* create();
  ~Node() override;
  virtual bool init();

  // Children. A child of a running parent enters at once.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  // In draw order: ascending local z, equal z in arrival order.
  const std::vector<Node*>& getChildren() const { return m_children; }
  std::size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  Node* getChildByName(const std::string& name) const;
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return m_localZOrder; }

  // Geometry and look.
  virtual void setPosition(const Vec2& position) { m_position = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  virtual void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  virtual void setContentSize(const Size& size) { m_contentSize = size; }
  const Size& getContentSize() const { return m_contentSize; }
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  // Life in the running scene.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return m_running; }
  // Stops this subtree's scheduled callbacks (and later its actions).
  virtual void cleanup();

  // Per-frame work.
  virtual void update(float dt);
  void scheduleUpdate();
  void unscheduleUpdate();
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();

 protected:
  Node() = default;
  void sortChildren();

  std::vector<Node*> m_children;
  Node* m_parent = nullptr;
  std::string m_name;
  int m_localZOrder = 0;
  unsigned long long m_orderOfArrival = 0;
  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  bool m_visible = true;
  bool m_running = false;
};

}  // namespace engine

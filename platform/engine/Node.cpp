#include "platform/engine/Node.h"

#include <algorithm>

#include "platform/engine/Console.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace engine {
namespace {
unsigned long long g_arrivalCounter = 0;
}

Node* Node::create() {
  Node* node = new Node();
  node->init();
  node->autorelease();
  return node;
}

Node::~Node() {
  Director::getInstance()->getScheduler()->removeAllForTarget(this);
  Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, 0); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  addChild(child, localZOrder);
  if (child) child->setName(name);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  if (child->m_parent) {
    log("%s", "engine: addChild of a node that already has a parent, ignored");
    return;
  }
  child->retain();
  child->m_parent = this;
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = ++g_arrivalCounter;
  m_children.push_back(child);
  sortChildren();
  if (m_running) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  if (child->m_running) child->onExit();
  if (doCleanup) child->cleanup();
  m_children.erase(it);
  child->m_parent = nullptr;
  child->release();
}

void Node::removeChildByName(const std::string& name, bool doCleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, doCleanup);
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
  for (Node* child : m_children) {
    if (child->m_name == name) return child;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (z == m_localZOrder) return;
  m_localZOrder = z;
  m_orderOfArrival = ++g_arrivalCounter;
  if (m_parent) m_parent->sortChildren();
}

void Node::sortChildren() {
  std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  });
}

void Node::onEnter() {
  m_running = true;
  // Copy: a child's onEnter may change the list.
  const std::vector<Node*> children = m_children;
  for (Node* child : children) {
    if (!child->m_running) child->onEnter();
  }
}

void Node::onExit() {
  const std::vector<Node*> children = m_children;
  for (Node* child : children) {
    if (child->m_running) child->onExit();
  }
  m_running = false;
}

void Node::cleanup() {
  Director::getInstance()->getScheduler()->removeAllForTarget(this);
  for (Node* child : m_children) child->cleanup();
}

void Node::update(float) {}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key);
}

void Node::unschedule(const std::string& key) {
  Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->removeAllForTarget(this); }

}  // namespace engine

/*
 * Layer sets its ignore-anchor flag in the constructor, so its origin stays at its position, and
 * create() sizes it to the window, deleting it and returning null if init fails.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

Layer::Layer() { m_ignoreAnchor = true; }

Layer* Layer::create() {
  auto* layer = new Layer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine

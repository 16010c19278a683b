#include "ui/framework/UIFactory.h"

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"

UIFactory::~UIFactory() { RemoveAllListeners(); }

void UIFactory::AddFixedPriorityListener(engine::EventListener* listener, int priority) {
  if (!listener) return;
  listener->retain();
  m_listeners.push_back(listener);
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
}

void UIFactory::RemoveAllListeners() {
  for (engine::EventListener* listener : m_listeners) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
  }
  m_listeners.clear();
}

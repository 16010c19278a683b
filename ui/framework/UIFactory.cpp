#include "ui/framework/UIFactory.h"

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sprite.h"
#include "world/TextureM.h"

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

engine::Sprite* UIFactory::CreateSprite(engine::Node* parent, bool flag, int drawOrder, const std::string& name,
                                        engine::Vec2 position) {
  engine::Sprite* sprite = engine::Sprite::create();
  if (m_textureM) m_textureM->SetSpriteTexture(sprite, flag, name);
  sprite->setName(name);
  sprite->setPosition(position);
  if (parent) {
    parent->addChild(sprite, drawOrder);
    sprite->setCameraMask(parent->getCameraMask());
  } else {
    sprite->setLocalZOrder(drawOrder);
  }
  return sprite;
}

#include "ui/framework/AnimM.h"

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "world/TextureM.h"
#include "world/TileEngine.h"

void AnimM::AddTimedNode(engine::Node* node, int frames) {
  if (node) m_timedNodes.push_back({node, frames});
}

void AnimM::UpdateTimedNodes() {
  for (auto it = m_timedNodes.begin(); it != m_timedNodes.end();) {
    if (--it->framesLeft <= 0) {
      it->node->removeFromParentAndCleanup(true);
      it = m_timedNodes.erase(it);
    } else {
      ++it;
    }
  }
}

void AnimM::ShowHighlightCircle(float x, float y) {
  if (!m_infoGen.a_tileEngine) return;
  engine::Sprite* circle = engine::Sprite::create();
  if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(circle, false, "OutlineCircle");
  circle->setPosition(x, y);
  circle->setCameraMask(2, true);
  m_infoGen.a_tileEngine->addChild(circle, 1000);
  circle->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeOut::create(0.5f), nullptr));
  AddTimedNode(circle, 120);
}

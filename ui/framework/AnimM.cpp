/*
 * Builds short-lived visual effects on the tile engine: icons that grow, fly and shrink, wage
 * bursts over the map, icons flown into a person's action queue, and a fading highlight circle.
 * Each sprite is added under an automatic key in the named timers, and UpdateNamedTimers counts
 * one frame per call and removes the sprite once its frames are used up. The effects are skipped
 * when there is no tile engine or the director reports the frame as unseen. Two free helpers build
 * bounce and shake actions for callers to run.
 */
#include "ui/framework/AnimM.h"

#include "core/DebugLog.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIFactory.h"
#include "ui/hud/UIDash.h"
#include "ui/panels/UIPaction.h"
#include "scene/AudioM.h"
#include "scene/MyCam.h"
#include "scene/TextureM.h"
#include "scene/TileEngine.h"

namespace {

// The slack lets the timer remove a sprite only after its actions have surely finished.
constexpr float kTimerSlackSeconds = 2.0f;  // a flying sprite waits this long after its flight
// The least offset of a wage icon from its start on each axis, before the random part and the zoom
// are applied.
constexpr float kWagePush = 40.0f;
constexpr float kQueueFlightSeconds = 1.0f;
// 196 out of 255, so flying icons are partly see-through.
constexpr engine::GLubyte kFlightOpacity = 196;

}  // namespace

// Moves by offset over half the duration with a back-ease, then plays that move reversed, so the
// node ends where it started.
engine::ActionInterval* CreateBounceAction(float duration, const engine::Vec2& offset) {
  engine::ActionInterval* out = engine::EaseBackOut::create(engine::MoveBy::create(duration * 0.5f, offset));
  return engine::Sequence::create(out, out->reverse(), nullptr);
}

// With a distance of 10 the steps are -10, +20 and -10, so the node ends where it started; the
// quarter, half and quarter of the duration add up to the whole.
engine::ActionInterval* CreateShakeAction(float delay, float duration, float distance) {
  return engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::EaseOut::create(engine::MoveBy::create(duration * 0.25f, engine::Vec2(-distance, 0.0f)), 3.0f),
      engine::MoveBy::create(duration * 0.5f, engine::Vec2(2.0f * distance, 0.0f)),
      engine::EaseOut::create(engine::MoveBy::create(duration * 0.25f, engine::Vec2(-distance, 0.0f)), 3.0f),
      nullptr);
}

// ---- Named timers ----

void AnimM::SetNamedTimer(engine::Node* node, const std::string& name, float seconds) {
  std::string key = name;
  // An empty name gets a fresh counter key, so unnamed timers never collide, while a reused name
  // replaces its timer.
  if (key.empty()) key = IntToString(++m_timerCounter);
  NamedTimer& timer = m_namedTimers[key];
  // The node of a replaced timer would otherwise stay in the scene for good.
  if (timer.a_node && timer.a_node != node) timer.a_node->removeFromParentAndCleanup(true);
  timer.a_node = node;
  // The frame count is truncated toward zero, so any fraction of a frame is dropped.
  timer.a_frames = static_cast<int>(seconds * kFramesPerSecond);
}

void AnimM::UpdateNamedTimers() {
  // erase returns the next element, so entries can be removed while the loop runs.
  for (auto it = m_namedTimers.begin(); it != m_namedTimers.end();) {
    // The count drops before the test: a timer holding 1 frame is removed on the next call, and
    // one set to 0 is removed on the first call.
    if (--it->second.a_frames <= 0) {
      if (it->second.a_node) it->second.a_node->removeFromParentAndCleanup(true);
      it = m_namedTimers.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Flying icons ----

bool AnimM::IsSeen() { return engine::Director::getInstance()->isFrameSeen(); }

engine::Sprite* AnimM::CreateFlyingIcon(int z, bool userCamera, const engine::Vec2& start, const engine::Vec2& target,
                                        const std::string& image, float duration, float scaleFactor) {
  UIFactory* factory = m_infoGen.a_uiFactory;
  // Returns null when the factory or tile engine is missing or the frame is unseen, so callers
  // must check the result.
  if (!factory || !m_infoGen.a_tileEngine || !IsSeen()) return nullptr;
  const float u = factory->GetUIScale();
  engine::Sprite* sprite = factory->CreateSpriteFromFrame(userCamera, image, engine::Vec2());
  sprite->setPosition(start);
  // The sprite starts at scale 0, grows to the UI scale times scaleFactor over the first half, and
  // shrinks back to 0 over the second half, while it moves to the target over the whole duration.
  sprite->setScale(0.0f);
  sprite->runAction(engine::Sequence::create(
      engine::EaseOut::create(engine::ScaleTo::create(duration * 0.5f, u * scaleFactor), 5.0f),
      engine::EaseIn::create(engine::ScaleTo::create(duration * 0.5f, 0.0f), 5.0f), nullptr));
  sprite->runAction(engine::MoveTo::create(duration, target));
  m_infoGen.a_tileEngine->addChild(sprite, z);
  SetNamedTimer(sprite, "", duration + kTimerSlackSeconds);
  return sprite;
}

void AnimM::ShowWagePopup(const XMLInfo& record, const engine::Vec2& mapPosition) {
  const float zoom = m_infoGen.a_myCam ? m_infoGen.a_myCam->GetTargetZoom() : 1.0f;
  const auto burst = [this, &mapPosition, zoom](const std::string& image) {
    RandUnit* stream = m_infoGen.a_randGen ? &m_infoGen.a_randGen->GetStream(kRandPresentation) : nullptr;
    // With r2 = 3, a = 7 and the x offset is (40 + 7) * zoom = 47 * zoom; with r2 = 15, a = -5 and
    // it is -45 * zoom. When a is 0 the push is -40.
    const int r1 = stream ? stream->RandInt() : 1;
    const int r2 = stream ? stream->RandInt() : 1;
    const float a = static_cast<float>(10 - r2 % 20);
    const float b = static_cast<float>(10 - r1 % 20);
    const engine::Vec2 push(a > 0.0f ? kWagePush : -kWagePush, b > 0.0f ? kWagePush : -kWagePush);
    const engine::Vec2 target = mapPosition + engine::Vec2((push.x + a) * zoom, (push.y + b) * zoom);
    CreateFlyingIcon(300, true, mapPosition, target, image, 2.0f, zoom);
  };
  burst(record.GetImage("icon"));
  // The wage icon is added only when the employment money is above 0, giving a second burst.
  if (record.GetFloat("employment", "money") > 0.0f) burst("UIIconWage");
}

void AnimM::FlyIconTo(const engine::Vec2& start, const engine::Vec2& target, const std::string& image,
                      const engine::Vec2& anchor, float duration) {
  if (!m_infoGen.a_tileEngine || !IsSeen()) return;
  engine::Sprite* sprite = engine::Sprite::create();
  // With an empty image, or no texture manager, the sprite is left without a texture.
  if (!image.empty() && m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(sprite, false, image);
  sprite->setPosition(start);
  sprite->setOpacity(kFlightOpacity);
  sprite->setAnchorPoint(anchor);
  m_infoGen.a_tileEngine->addChild(sprite, 0);
  SetNamedTimer(sprite, "", duration + kTimerSlackSeconds);
  const engine::Vec2 distance = target - start;
  // An ease-in move to the target, then a 0.1 s fade.
  sprite->runAction(engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(duration, target), 2.0f),
                                             engine::FadeOut::create(0.1f), nullptr));
  // A sideways swing of 5 % of the distance: the icon flies on a curve.
  engine::ActionInterval* swing = engine::EaseBackOut::create(
      engine::MoveBy::create(duration * 0.5f, engine::Vec2(distance.y * 0.05f, -distance.x * 0.05f)));
  // For a distance of (100, 0) the swing goes to (0, -5) and back. The two moves add up, so the
  // sprite still ends exactly at the target.
  sprite->runAction(engine::Sequence::create(swing, swing->reverse(), nullptr));
}

// Looks up the person's action panel. It returns false without touching target when there is no
// panel (logged as an error) or no queue node (not logged). nextSlot chooses the next slot's
// position instead of the queue node's anchor in world space.
bool AnimM::GetQueueTarget(int personID, bool nextSlot, engine::Vec2& target) const {
  UIDash* dash = m_infoGen.a_ui ? m_infoGen.a_ui->m_dash : nullptr;
  UIPaction* paction = dash ? dash->FindPaction(personID) : nullptr;
  if (!paction) {
    DebugLogInt("ERROR: Trying to get nonexistent UIPaction", personID);
    return false;
  }
  if (!paction->GetQueueNode()) return false;
  target = nextSlot ? paction->GetNextActionSlotPos()
                    : paction->GetQueueNode()->convertToWorldSpace(paction->GetQueueNode()->getAnchorPointInPoints());
  return true;
}

void AnimM::PlayClick() const {
  if (m_infoGen.a_audioM) m_infoGen.a_audioM->PlayUISound("sfxClick");
}

void AnimM::FlyActionToQueue(engine::Node* node, int personID, const std::string& image, const engine::Vec2& anchor) {
  engine::Vec2 target;
  // A person without an action panel has no queue to fly to: only the click sounds.
  if (node && GetQueueTarget(personID, true, target)) {
    // The flight starts at the node's anchor in world space and goes to the next free slot.
    FlyIconTo(node->convertToWorldSpace(node->getAnchorPointInPoints()), target, image, anchor, kQueueFlightSeconds);
  }
  PlayClick();
}

void AnimM::FlySiteToQueue(const engine::Vec2& start, int personID, const std::string& image,
                           const engine::Vec2& anchor) {
  engine::Vec2 target;
  // A site flies to the queue node itself, not to the next slot.
  if (GetQueueTarget(personID, false, target)) FlyIconTo(start, target, image, anchor, kQueueFlightSeconds);
  PlayClick();
}

// ---- The highlight circle ----

void AnimM::ShowHighlightCircle(const engine::Vec2& position) {
  if (!m_infoGen.a_tileEngine || !IsSeen()) return;
  engine::Sprite* circle = engine::Sprite::create();
  if (m_infoGen.a_textureM) m_infoGen.a_textureM->SetSpriteTexture(circle, false, "OutlineCircle");
  circle->setCameraMask(kMapCameraMask, true);
  circle->setPosition(position);
  // Uses the camera's current zoom, where ShowWagePopup uses the target zoom.
  circle->setScale(m_infoGen.a_myCam ? m_infoGen.a_myCam->GetZoom() : 1.0f);
  circle->setOpacity(127);
  m_infoGen.a_tileEngine->addChild(circle, 0);
  // Five seconds covers the 3 s delay and the 1 s fade, with a further second to spare.
  SetNamedTimer(circle, "", 5.0f);
  circle->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::FadeOut::create(1.0f), nullptr));
}

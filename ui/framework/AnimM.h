#pragma once
// Feedback animations: icons that fly into a person's action queue, money and
// wage icons that pop out of a working person, a highlight circle on the map,
// and two reusable actions (a bounce and a horizontal shake). Every sprite
// AnimM adds to the game scene waits under a named timer and is removed from
// the scene when its frames run out, so no finished animation stays behind.
#include <map>
#include <string>

#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class ActionInterval;
class Node;
class Sprite;
}  // namespace engine

class XMLInfo;

// A move by the offset with a back-out ease, then back to the start.
engine::ActionInterval* CreateBounceAction(float duration, const engine::Vec2& offset);
// After the delay: the distance to the left, twice to the right and back, so
// the node ends where it started.
engine::ActionInterval* CreateShakeAction(float delay, float duration, float distance);

class AnimM {
 public:
  static constexpr int kFramesPerSecond = 60;

  struct NamedTimer {
    engine::Node* a_node = nullptr;
    int a_frames = 0;
  };

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // Removes the node from the game scene after int(seconds x 60) frames. An
  // empty name takes the next number; a timer of a name already waiting
  // replaces it, and the node it had leaves the scene at once.
  void SetNamedTimer(engine::Node* node, const std::string& name, float seconds);
  // One frame: every timer loses a frame; the nodes of those at 0 leave the scene.
  void UpdateNamedTimers();

  // The effects below make sprites only while frames are seen (a window, or
  // a test's draw record): played without a window they would only pile up.
  // Their random draws are made all the same, so a game plays alike either way.
  // A sprite that grows, shrinks and moves from start to target at once; null unseen.
  engine::Sprite* CreateFlyingIcon(int z, bool userCamera, const engine::Vec2& start, const engine::Vec2& target,
                                   const std::string& image, float duration, float scaleFactor);
  // The work's icon (and, when it pays wages, the wage icon) bursting from a
  // map position in a random diagonal.
  void ShowWagePopup(const XMLInfo& record, const engine::Vec2& mapPosition);
  // An icon on a curved flight from start to target.
  void FlyIconTo(const engine::Vec2& start, const engine::Vec2& target, const std::string& image,
                 const engine::Vec2& anchor, float duration);
  // Click feedback: the icon flies from the node (or a screen point) into
  // the person's action queue, with the click sound.
  void FlyActionToQueue(engine::Node* node, int personID, const std::string& image, const engine::Vec2& anchor);
  void FlySiteToQueue(const engine::Vec2& start, int personID, const std::string& image, const engine::Vec2& anchor);
  // A fading circle at a map position.
  void ShowHighlightCircle(const engine::Vec2& position);

  const std::map<std::string, NamedTimer>& GetNamedTimers() const { return m_namedTimers; }

 private:
  static bool IsSeen();
  // The person's action panel's queue, or none (the flight is skipped).
  bool GetQueueTarget(int personID, bool nextSlot, engine::Vec2& target) const;
  void PlayClick() const;

  std::map<std::string, NamedTimer> m_namedTimers;
  int m_timerCounter = 0;
  InfoGen m_infoGen;
};

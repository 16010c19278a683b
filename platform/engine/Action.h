#pragma once
// Actions: timed changes of a node (moves, fades, scales, rotations, curves),
// their combinations (sequence, spawn, repeat) and easing. A node's actions
// step once a frame after the updates, while the node runs.
#include <initializer_list>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;
  // Called when the action starts on a target; captures start values.
  virtual void startWithTarget(Node* target);
  virtual void stop();
  // One frame. The first step after a start uses elapsed 0.
  virtual void step(float dt) = 0;
  // t in 0..1 (eased actions may go beyond).
  virtual void update(float t);
  virtual bool isDone() const = 0;
  // Only some actions have a reverse; the rest log and return null.
  virtual Action* reverse() const;

  Node* getTarget() const { return m_target; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  // Stopped or finished on its node.
  bool isStopped() const { return m_stopped; }

 protected:
  friend class ActionManager;
  Action() = default;
  Node* m_target = nullptr;
  int m_tag = INVALID_TAG;
  bool m_stopped = false;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  FiniteTimeAction* reverse() const override;
  // A fresh copy that can run on another node.
  virtual FiniteTimeAction* clone() const = 0;

 protected:
  float m_duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return m_elapsed; }
  ActionInterval* reverse() const override;
  ActionInterval* clone() const override = 0;

 protected:
  void initWithDuration(float d);
  float m_elapsed = 0.0f;
  bool m_firstTick = true;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float d);
  void update(float t) override;
  DelayTime* clone() const override { return create(m_duration); }
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float d, GLubyte opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  FadeTo* clone() const override { return create(m_duration, m_to); }

 protected:
  GLubyte m_from = 0, m_to = 0;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float d);
  FadeIn* clone() const override { return create(m_duration); }
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float d);
  FadeOut* clone() const override { return create(m_duration); }
};

// Moves are stackable: each keeps its start S and previous output P, and every
// step adds what others moved the node since (current - P) to S.
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float d, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* reverse() const override;
  MoveBy* clone() const override { return create(m_duration, m_delta); }

 protected:
  virtual Vec2 offsetAt(float t) const;
  Vec2 m_delta;
  Vec2 m_start, m_previous;
  Vec2 m_originalStart;
  bool m_exactEnd = false;  // "to" moves land exactly on their target
  Vec2 m_target2;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float d, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override { return create(m_duration, m_end); }
  MoveTo* reverse() const override;

 private:
  Vec2 m_end;
};

class BezierTo : public MoveBy {
 public:
  static BezierTo* create(float d, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  BezierTo* clone() const override { return create(m_duration, m_config); }
  BezierTo* reverse() const override;

 protected:
  Vec2 offsetAt(float t) const override;

 private:
  BezierConfig m_config;
  Vec2 m_c1, m_c2;  // relative to the start
};

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float d, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override { return create(m_duration, m_to); }

 private:
  float m_to = 0.0f, m_from = 0.0f, m_diff = 0.0f;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float d, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* reverse() const override { return create(m_duration, -m_delta); }
  RotateBy* clone() const override { return create(m_duration, m_delta); }

 private:
  float m_delta = 0.0f, m_from = 0.0f;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float d, float scale);
  static ScaleTo* create(float d, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override { return create(m_duration, m_endX, m_endY); }

 private:
  float m_endX = 1.0f, m_endY = 1.0f, m_startX = 1.0f, m_startY = 1.0f;
};

class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float d, float scale);
  static ScaleBy* create(float d, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleBy* clone() const override { return create(m_duration, m_byX, m_byY); }

 private:
  float m_byX = 1.0f, m_byY = 1.0f, m_startX = 1.0f, m_startY = 1.0f;
};

// Runs its children one after another; time left over when one ends flows
// into the next in the same step. Each child starts when its turn comes.
class Sequence : public ActionInterval {
 public:
  // The list ends with nullptr.
  static Sequence* create(FiniteTimeAction* first, ...);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Sequence* reverse() const override;
  Sequence* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<float> m_ends;  // cumulative end times
  int m_current = -1;         // the child started last
};

// Runs its children together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(FiniteTimeAction* first, ...);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Spawn* clone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Repeat* clone() const override { return create(m_inner->clone(), m_times); }

 private:
  RefPtr<FiniteTimeAction> m_inner;
  unsigned int m_times = 1;
  unsigned int m_completed = 0;
};

class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  RepeatForever* clone() const override { return create(m_inner->clone()); }

 private:
  RefPtr<ActionInterval> m_inner;
};

// Easing: the inner action sees an eased time.
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return m_inner.get(); }

 protected:
  bool initWithAction(ActionInterval* inner);
  virtual float ease(float t) const = 0;
  RefPtr<ActionInterval> m_inner;
};

class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* inner, float rate);
  EaseIn* clone() const override { return create(m_inner->clone(), m_rate); }
  ActionInterval* reverse() const override;

 protected:
  float ease(float t) const override;
  float m_rate = 1.0f;
};

class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* inner, float rate);
  EaseOut* clone() const override { return create(m_inner->clone(), m_rate); }
  ActionInterval* reverse() const override;

 protected:
  float ease(float t) const override;
  float m_rate = 1.0f;
};

class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* inner, float rate);
  EaseInOut* clone() const override { return create(m_inner->clone(), m_rate); }
  ActionInterval* reverse() const override;

 protected:
  float ease(float t) const override;
  float m_rate = 1.0f;
};

class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* inner);
  EaseBackIn* clone() const override { return create(m_inner->clone()); }
  ActionInterval* reverse() const override;

 protected:
  float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner);
  EaseBackOut* clone() const override { return create(m_inner->clone()); }
  // = EaseBackIn(inner.reverse()).
  ActionInterval* reverse() const override;

 protected:
  float ease(float t) const override;
};

// Steps every running node's actions once a frame.
class ActionManager {
 public:
  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target, bool all);
  void removeAllActionsFromTarget(Node* target);
  void update(float dt);
  void clear();
  // Actions that have not finished or been stopped, over every node.
  std::size_t getRunningActionCount() const;

 private:
  void compactTarget(Node* target, bool eraseNow);
  std::vector<Node*> m_targets;  // nodes with actions; null = removed
  bool m_updating = false;
};

}  // namespace engine

/*
 * Runs timed animations on nodes. ActionManager keeps a list of actions per node and, each frame,
 * steps every action of each running node. ActionInterval::step turns elapsed time into a fraction
 * t from 0 to 1 and calls update(t), which the fade, move, rotate and scale classes map onto node
 * properties. Sequence, Spawn, Repeat, RepeatForever and the easing wrappers drive their inner
 * actions through startWithTarget, update and stop, in that order. Stopping only marks an action;
 * the manager removes stopped actions afterwards, and defers that removal while its own update
 * loop is running.
 */
#include "platform/engine/Action.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "platform/engine/Console.h"

namespace engine {
namespace {
// Reads action pointers until the first null, so every variadic create call must end its list with
// nullptr.
std::vector<FiniteTimeAction*> CollectVarArgs(FiniteTimeAction* first, va_list args) {
  std::vector<FiniteTimeAction*> list;
  for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.push_back(a);
  return list;
}

// Done when elapsed reaches the duration, allowing for float sums of frame times.
bool ReachedEnd(float elapsed, float duration) { return elapsed + duration * 1e-5f + 1e-6f >= duration; }
}  // namespace

// ---- Action ----

void Action::startWithTarget(Node* target) {
  // Clearing m_stopped lets a finished action be started again. ActionManager::addAction refuses
  // any action that has a target and is not stopped.
  m_target = target;
  m_stopped = false;
}

void Action::stop() { m_stopped = true; }

void Action::update(float) {}

// A null result makes Sequence::reverse and the easing reverses return null as well.
Action* Action::reverse() const {
  log("%s", "engine: this action has no reverse");
  return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
  log("%s", "engine: this action has no reverse");
  return nullptr;
}

// ---- ActionInterval ----

void ActionInterval::initWithDuration(float d) { m_duration = std::max(0.0f, d); }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0.0f;
  m_firstTick = true;
}

// The first tick ignores dt and shows the start state at t = 0. Later ticks add dt to the elapsed
// time.
void ActionInterval::step(float dt) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0.0f;
  } else {
    m_elapsed += dt;
  }
  float t = 1.0f;
  // A zero duration, or reaching the end, gives exactly t = 1, which the "to" actions treat as
  // their exact target. Example: duration 2 and elapsed 0.5 give t = 0.25.
  if (m_duration > 0.0f && !ReachedEnd(m_elapsed, m_duration)) t = std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
  update(t);
}

// No action is done before its first tick, so even a zero-duration action gets update(1) once
// before the manager stops it.
bool ActionInterval::isDone() const { return !m_firstTick && ReachedEnd(m_elapsed, m_duration); }

ActionInterval* ActionInterval::reverse() const {
  log("%s", "engine: this action has no reverse");
  return nullptr;
}

// ---- simple intervals ----

DelayTime* DelayTime::create(float d) {
  auto* a = new DelayTime();
  a->initWithDuration(d);
  return Autoreleased(a);
}

void DelayTime::update(float) {}

FadeTo* FadeTo::create(float d, GLubyte opacity) {
  auto* a = new FadeTo();
  a->initWithDuration(d);
  a->m_to = opacity;
  return Autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The start opacity is read when the action starts, so a reused FadeTo fades from whatever
  // opacity the node has at that moment.
  m_from = target->getOpacity();
}

// "To" actions assign their exact target at t == 1; eased times beyond 1
// (back easing) overshoot like any other value.
void FadeTo::update(float t) {
  if (t == 1.0f) {
    m_target->setOpacity(m_to);
    return;
  }
  // Example: fading from 0 to 255 at t = 0.5 gives 127.5, stored as 127. The clamp keeps
  // overshooting eased times within 0..255.
  const float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
  m_target->setOpacity(static_cast<GLubyte>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float d) {
  auto* a = new FadeIn();
  a->initWithDuration(d);
  a->m_to = 255;
  return Autoreleased(a);
}

FadeOut* FadeOut::create(float d) {
  auto* a = new FadeOut();
  a->initWithDuration(d);
  a->m_to = 0;
  return Autoreleased(a);
}

// ---- moves ----

MoveBy* MoveBy::create(float d, const Vec2& delta) {
  auto* a = new MoveBy();
  a->initWithDuration(d);
  a->m_delta = delta;
  return Autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // m_start moves along with outside movement, m_previous is the last position this action set,
  // and m_originalStart is kept to detect drift.
  m_start = m_previous = m_originalStart = target->getPosition();
}

// At t = 1 the exact delta is returned instead of delta * t, avoiding rounding at the end.
Vec2 MoveBy::offsetAt(float t) const { return t == 1.0f ? m_delta : m_delta * t; }

void MoveBy::update(float t) {
  const Vec2 current = m_target->getPosition();
  // Movement made by other actions since the last frame is folded into the start. Example: this
  // action last set x = 10, another move pushed the node to x = 12, so the start shifts by 2 and
  // both moves add up.
  m_start += current - m_previous;
  Vec2 position = m_start + offsetAt(t);
  // A "to" move lands exactly on its target unless other moves shifted it.
  if (m_exactEnd && t == 1.0f && (m_start - m_originalStart).length() < 1e-3f) position = m_target2;
  m_target->setPosition(position);
  m_previous = position;
}

// The reverse is a fresh MoveBy with the same duration and the opposite delta.
MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

MoveTo* MoveTo::create(float d, const Vec2& position) {
  auto* a = new MoveTo();
  a->initWithDuration(d);
  a->m_end = position;
  return Autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The delta is measured from the node's position at start, so the move reaches m_end from
  // wherever the node happens to be.
  m_delta = m_end - m_start;
  m_exactEnd = true;
  m_target2 = m_end;
}

MoveTo* MoveTo::reverse() const {
  log("%s", "engine: MoveTo has no reverse");
  return nullptr;
}

BezierTo* BezierTo::create(float d, const BezierConfig& config) {
  auto* a = new BezierTo();
  a->initWithDuration(d);
  a->m_config = config;
  return Autoreleased(a);
}

void BezierTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  m_delta = m_config.endPosition - m_start;
  m_c1 = m_config.controlPoint_1 - m_start;
  m_c2 = m_config.controlPoint_2 - m_start;
  m_exactEnd = true;
  m_target2 = m_config.endPosition;
}

// This is a cubic Bezier in offsets from the start point, whose own term is zero. Example: at t =
// 0.5 the weights are b1 = 0.375, b2 = 0.375 and b3 = 0.125.
Vec2 BezierTo::offsetAt(float t) const {
  if (t == 1.0f) return m_delta;
  const float u = 1.0f - t;
  const float b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
  return m_c1 * b1 + m_c2 * b2 + m_delta * b3;
}

BezierTo* BezierTo::reverse() const {
  log("%s", "engine: BezierTo has no reverse");
  return nullptr;
}

// ---- rotation and scale ----

RotateTo* RotateTo::create(float d, float degrees) {
  auto* a = new RotateTo();
  a->initWithDuration(d);
  a->m_to = degrees;
  return Autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getRotation();
  // The shortest way: the difference normalised to (-180, 180].
  float diff = std::fmod(m_to - m_from, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff <= -180.0f) diff += 360.0f;
  m_diff = diff;
}

void RotateTo::update(float t) {
  if (t == 1.0f) {
    const float end = m_from + m_diff;
    // The end snaps to m_to only when it is within 1e-3. Example: from 350 by +20 the end is 370,
    // which is set as 370 and not 10.
    m_target->setRotation(std::fabs(end - m_to) < 1e-3f ? m_to : end);
    return;
  }
  m_target->setRotation(m_from + m_diff * t);
}

RotateBy* RotateBy::create(float d, float degrees) {
  auto* a = new RotateBy();
  a->initWithDuration(d);
  a->m_delta = degrees;
  return Autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getRotation();
}

void RotateBy::update(float t) { m_target->setRotation(m_from + m_delta * t); }

ScaleTo* ScaleTo::create(float d, float scale) { return create(d, scale, scale); }

ScaleTo* ScaleTo::create(float d, float scaleX, float scaleY) {
  auto* a = new ScaleTo();
  a->initWithDuration(d);
  a->m_endX = scaleX;
  a->m_endY = scaleY;
  return Autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (t == 1.0f) {
    m_target->setScale(m_endX, m_endY);
    return;
  }
  m_target->setScale(m_startX + (m_endX - m_startX) * t, m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float d, float scale) { return create(d, scale, scale); }

ScaleBy* ScaleBy::create(float d, float scaleX, float scaleY) {
  auto* a = new ScaleBy();
  a->initWithDuration(d);
  a->m_byX = scaleX;
  a->m_byY = scaleY;
  return Autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_startX = target->getScaleX();
  m_startY = target->getScaleY();
}

void ScaleBy::update(float t) {
  // The target scale is the start scale times the factor. Example: a start of 2 and a factor of
  // 1.5 end at 3.
  const float ex = m_startX * m_byX, ey = m_startY * m_byY;
  if (t == 1.0f) {
    m_target->setScale(ex, ey);
    return;
  }
  m_target->setScale(m_startX + (ex - m_startX) * t, m_startY + (ey - m_startY) * t);
}

// ---- Sequence ----

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> list = CollectVarArgs(first, args);
  va_end(args);
  return create(list);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Sequence();
  float total = 0.0f;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->m_actions.emplace_back(a);
    total += a->getDuration();
    s->m_ends.push_back(total);
  }
  s->initWithDuration(total);
  return Autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // -1 means no child has started yet; the first update starts child 0.
  m_current = -1;
}

void Sequence::stop() {
  if (m_current >= 0 && m_current < static_cast<int>(m_actions.size())) m_actions[m_current]->stop();
  ActionInterval::stop();
}

void Sequence::update(float t) {
  const int count = static_cast<int>(m_actions.size());
  if (count == 0) return;
  const float total = m_duration;
  // Example with ends 1, 3 and 3.5 and now = 3.2: children 0 and 1 each get update(1) and stop,
  // then child 2 gets (3.2 - 3) / 0.5 = 0.4. A large step therefore still gives every skipped
  // child its final state.
  const float now = t >= 1.0f ? total : t * total;
  for (;;) {
    if (m_current < 0) {
      m_current = 0;
      m_actions[0]->startWithTarget(m_target);
    }
    FiniteTimeAction* child = m_actions[m_current].get();
    const float begin = m_current == 0 ? 0.0f : m_ends[m_current - 1];
    const bool last = m_current + 1 >= count;
    if (!last && (now >= m_ends[m_current] || t >= 1.0f)) {
      // This child ends within the step: finish it and pass the rest on.
      child->update(1.0f);
      child->stop();
      ++m_current;
      m_actions[m_current]->startWithTarget(m_target);
      continue;
    }
    const float d = child->getDuration();
    // Zero-duration children, and any child when t reaches 1, get a local time of exactly 1.
    const float local = (d > 0.0f && t < 1.0f) ? std::clamp((now - begin) / d, 0.0f, 1.0f) : 1.0f;
    child->update(local);
    break;
  }
}

// Children are reversed in the opposite order. If any child has no reverse, the whole result is
// null.
Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : m_actions) copies.push_back(a->clone());
  return create(copies);
}

// ---- Spawn ----

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
  va_list args;
  va_start(args, first);
  std::vector<FiniteTimeAction*> list = CollectVarArgs(first, args);
  va_end(args);
  return create(list);
}

// The Spawn lasts as long as its longest child, and all its children start together.
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = new Spawn();
  float longest = 0.0f;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    s->m_actions.emplace_back(a);
    longest = std::max(longest, a->getDuration());
  }
  s->initWithDuration(longest);
  return Autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_finished.assign(m_actions.size(), false);
  for (auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (!m_finished[i]) m_actions[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const float now = t >= 1.0f ? m_duration : t * m_duration;
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    if (m_finished[i]) continue;
    const float d = m_actions[i]->getDuration();
    // Example with durations 1 and 4 at t = 0.5: now = 2, so the first child finishes and stops,
    // and the second is at 0.5. Finished children are not updated again.
    const float local = (d > 0.0f && t < 1.0f) ? std::min(1.0f, now / d) : 1.0f;
    m_actions[i]->update(local);
    if (local >= 1.0f) {
      m_actions[i]->stop();
      m_finished[i] = true;
    }
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : m_actions) copies.push_back(a->clone());
  return create(copies);
}

// ---- repeats ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (!action) return nullptr;
  auto* r = new Repeat();
  r->m_inner = action;
  // A repeat count of 0 is treated as 1, and the duration is the inner duration times the count.
  r->m_times = std::max(1u, times);
  r->initWithDuration(action->getDuration() * static_cast<float>(r->m_times));
  return Autoreleased(r);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  m_inner->startWithTarget(target);
}

void Repeat::stop() {
  if (m_completed < m_times) m_inner->stop();
  ActionInterval::stop();
}

void Repeat::update(float t) {
  // Example with 3 repeats at t = 0.5: cycles = 1.5. The first cycle is completed, stopped and
  // restarted, and then the inner action gets 0.5.
  const float cycles = t >= 1.0f ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
  while (m_completed < m_times && cycles >= static_cast<float>(m_completed + 1)) {
    m_inner->update(1.0f);
    m_inner->stop();
    ++m_completed;
    // The last cycle is not restarted, so stop() leaves it alone once every cycle has completed.
    if (m_completed < m_times) m_inner->startWithTarget(m_target);
  }
  if (m_completed < m_times) m_inner->update(cycles - static_cast<float>(m_completed));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* r = new RepeatForever();
  r->m_inner = action;
  r->initWithDuration(action->getDuration());
  return Autoreleased(r);
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// This replaces ActionInterval::step and drives the inner action through its own step. When the
// inner action finishes, the time beyond its end carries into the next cycle. Example: duration 1
// and elapsed 1.3 restart the cycle at 0.3, while an overshoot of 2.5 reduces by fmod to 0.5.
void RepeatForever::step(float dt) {
  m_inner->step(dt);
  if (m_inner->isDone()) {
    const float d = m_inner->getDuration();
    float over = m_inner->getElapsed() - d;
    if (d > 0.0f && over > d) over = std::fmod(over, d);
    if (over < 0.0f) over = 0.0f;
    m_inner->startWithTarget(m_target);
    // step(0) uses up the inner action's first tick so that step(over) really advances it.
    m_inner->step(0.0f);
    if (over > 0.0f) m_inner->step(over);
  }
}

// ---- easing ----

bool ActionEase::initWithAction(ActionInterval* inner) {
  if (!inner) return false;
  m_inner = inner;
  initWithDuration(inner->getDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// Times at or outside 0 and 1 bypass ease(). Eased values above 1 or below 0 are passed straight
// to the inner action.
void ActionEase::update(float t) {
  if (t >= 1.0f) {
    m_inner->update(1.0f);
  } else if (t <= 0.0f) {
    m_inner->update(0.0f);
  } else {
    m_inner->update(ease(t));
  }
}

// This is the body of every easing create: it needs a parameter named inner, deletes the object
// when initWithAction rejects a null inner, and then applies the extra assignment.
#define ENGINE_EASE_CREATE(Class, ...)        \
  auto* e = new Class();                      \
  if (!e->initWithAction(inner)) {            \
    delete e;                                 \
    return nullptr;                           \
  }                                           \
  __VA_ARGS__;                                \
  return Autoreleased(e)

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { ENGINE_EASE_CREATE(EaseIn, e->m_rate = rate); }
// Example with rate 2 at t = 0.5: EaseIn gives 0.25, and EaseOut below gives about 0.707.
float EaseIn::ease(float t) const { return std::pow(t, m_rate); }
ActionInterval* EaseIn::reverse() const {
  ActionInterval* r = m_inner->reverse();
  return r ? EaseIn::create(r, 1.0f / m_rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { ENGINE_EASE_CREATE(EaseOut, e->m_rate = rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / m_rate); }
ActionInterval* EaseOut::reverse() const {
  ActionInterval* r = m_inner->reverse();
  return r ? EaseOut::create(r, 1.0f / m_rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { ENGINE_EASE_CREATE(EaseInOut, e->m_rate = rate); }
// Example with rate 2: t = 0.25 gives 0.125, and t = 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
  const float t2 = t * 2.0f;
  if (t2 < 1.0f) return 0.5f * std::pow(t2, m_rate);
  return 1.0f - 0.5f * std::pow(2.0f - t2, m_rate);
}
ActionInterval* EaseInOut::reverse() const {
  ActionInterval* r = m_inner->reverse();
  return r ? EaseInOut::create(r, m_rate) : nullptr;
}

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { ENGINE_EASE_CREATE(EaseBackIn, (void)0); }
// Dips below 0 early on. Example: t = 0.2 gives about -0.046.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
ActionInterval* EaseBackIn::reverse() const {
  ActionInterval* r = m_inner->reverse();
  // Reversing a back-in easing yields a back-out, and the reverse of back-out below yields
  // back-in.
  return r ? EaseBackOut::create(r) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { ENGINE_EASE_CREATE(EaseBackOut, (void)0); }
float EaseBackOut::ease(float t) const {
  const float u = t - 1.0f;
  return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}
ActionInterval* EaseBackOut::reverse() const {
  ActionInterval* r = m_inner->reverse();
  return r ? EaseBackIn::create(r) : nullptr;
}

#undef ENGINE_EASE_CREATE

// ---- ActionManager ----

void ActionManager::addAction(Action* action, Node* target) {
  // An action that is already running on a node is refused. Each target is added to m_targets only
  // once, which m_inActionManager tracks, and the action starts last.
  if (!action || !target) return;
  if (action->m_target && !action->m_stopped) {
    log("%s", "engine: runAction with an action that already runs, ignored");
    return;
  }
  target->m_actions.emplace_back(action);
  if (!target->m_inActionManager) {
    target->m_inActionManager = true;
    m_targets.push_back(target);
  }
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->m_target || action->m_stopped) return;
  Node* target = action->m_target;
  action->stop();
  // During ActionManager::update the action is only marked stopped, because that loop walks the
  // vectors by index; update compacts afterwards.
  if (!m_updating) compactTarget(target, true);
}

void ActionManager::removeActionByTag(int tag, Node* target, bool all) {
  if (!target) return;
  for (std::size_t i = 0; i < target->m_actions.size(); ++i) {
    Action* a = target->m_actions[i].get();
    if (a && !a->m_stopped && a->getTag() == tag) {
      a->stop();
      // With all false, only the first running action with the tag is stopped.
      if (!all) break;
    }
  }
  if (!m_updating) compactTarget(target, true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target || !target->m_inActionManager) return;
  for (std::size_t i = 0; i < target->m_actions.size(); ++i) {
    Action* a = target->m_actions[i].get();
    if (a && !a->m_stopped) a->stop();
  }
  if (!m_updating) compactTarget(target, true);
}

void ActionManager::compactTarget(Node* target, bool eraseNow) {
  // Stopped and null actions are dropped. An emptied target's slot is set to null instead of
  // erased unless eraseNow is set, so indices stay stable for a loop in progress.
  std::erase_if(target->m_actions, [](const RefPtr<Action>& a) { return !a || a->m_stopped; });
  if (target->m_actions.empty() && target->m_inActionManager) {
    target->m_inActionManager = false;
    auto it = std::find(m_targets.begin(), m_targets.end(), target);
    if (it != m_targets.end()) *it = nullptr;
    if (eraseNow) std::erase(m_targets, nullptr);
  }
}

void ActionManager::update(float dt) {
  DeferredDeleteGuard guard;  // nodes released by an action die after the step
  m_updating = true;
  // Index loops re-read the sizes, so targets and actions added during a step are stepped in the
  // same frame. Nodes that are not running keep their actions without stepping them.
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    Node* target = m_targets[i];
    if (!target || !target->m_running) continue;
    for (std::size_t j = 0; j < target->m_actions.size(); ++j) {
      Action* a = target->m_actions[j].get();
      if (!a || a->m_stopped) continue;
      a->step(dt);
      // An action that finishes in this step is stopped here and removed in the compaction below.
      if (!a->m_stopped && a->isDone()) a->stop();
    }
  }
  m_updating = false;
  for (std::size_t i = 0; i < m_targets.size(); ++i) {
    if (m_targets[i]) compactTarget(m_targets[i], false);
  }
  std::erase(m_targets, nullptr);
}

void ActionManager::clear() {
  for (Node* target : m_targets) {
    if (!target) continue;
    // Clearing drops every action without calling stop on any of them.
    target->m_actions.clear();
    target->m_inActionManager = false;
  }
  m_targets.clear();
}

std::size_t ActionManager::getRunningActionCount() const {
  std::size_t count = 0;
  for (Node* target : m_targets) {
    if (target) count += target->getNumberOfRunningActions();
  }
  return count;
}

}  // namespace engine

// The tutorial's lessons (quest stage popups) take the screen one at a time.
#include <algorithm>
#include <utility>
#include <vector>

#include "people/NotesM.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

long long UIPopup::GameHour() const { return m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0; }

namespace {
// The order lessons came to the front in, over every popup.
long long g_lessonsInFront = 0;
}  // namespace

void UIPopup::BeginTurn() {
  m_turnStartedAt = GameHour();
  m_stillSinceMs = -1;
  m_inFrontOrder = ++g_lessonsInFront;
  // Kept with the game, so that a load brings the lessons back in this order.
  if (m_infoGen.a_notesM) m_infoGen.a_notesM->LessonCameToFront(m_questID);
}

bool UIPopup::ReadOnTheScreen(const UI& ui) {
  if (GameHour() - m_turnStartedAt >= kLessonTurnHours) return true;
  // A lesson the clock stood still for could be read, once it had the
  // seconds for it: one that came with the month's summary as the player set
  // the clock running again flashed by unread.
  const bool clockStands = !m_infoGen.a_counter || m_infoGen.a_counter->m_isPaused || ui.IsModalWindowOpen();
  if (!clockStands) {
    m_stillSinceMs = -1;
    return false;
  }
  const long long now = engine::utils::getTimeInMilliseconds();
  if (m_stillSinceMs < 0) m_stillSinceMs = now;
  return now - m_stillSinceMs >= kLessonReadMs;
}

void UIPopup::SetShownLessonsAside() {
  if (!m_infoGen.a_ui) return;
  for (const auto& [key, other] : m_infoGen.a_ui->GetPopups()) {
    if (other.get() == this || other->m_questID == 0 || !other->IsShowing()) continue;
    other->m_waiting = true;
    if (other->m_root) other->m_root->setVisible(false);
  }
}

UIPopup* UIPopup::ShownLesson(UI& ui) {
  for (const auto& [key, popup] : ui.GetPopups()) {
    if (popup->m_questID != 0 && popup->IsShowing()) return popup.get();
  }
  return nullptr;
}

UIPopup* UIPopup::NextWaitingLesson(UI& ui) {
  // A lesson never read comes before one set aside after it was read; of
  // those never read, the one earned (or asked for) last; of those read, the
  // one that was in front last, so that a lesson that made way for a
  // question or a newer lesson comes back, not another left open.
  UIPopup* next = nullptr;
  const auto before = [](const UIPopup& a, const UIPopup& b) {
    if (a.m_lessonSeen != b.m_lessonSeen) return !a.m_lessonSeen;
    if (a.m_lessonSeen) return a.m_inFrontOrder > b.m_inFrontOrder;
    return a.m_openedAt > b.m_openedAt;
  };
  for (const auto& [key, popup] : ui.GetPopups()) {
    if (popup->m_questID == 0 || !popup->IsWaiting() || popup->HeldBySummary()) continue;
    if (!next || before(*popup, *next)) next = popup.get();
  }
  return next;
}

void UIPopup::PassTheLessonsTurn(UI& ui) {
  UIPopup* shown = ShownLesson(ui);
  if (!shown || shown->GameHour() - shown->m_turnStartedAt < kLessonTurnHours) return;
  // It has had its turn: set aside now, it counts as read and so never takes
  // the screen back by itself. Unread, it would take it from the one it
  // gives way to half a day later, and the two would swap for good.
  shown->m_lessonSeen = true;
  UIPopup* next = NextWaitingLesson(ui);
  // Only one that has never been read takes the turn: read ones wait until the screen is free.
  if (!next || next->m_lessonSeen) return;
  next->StandApartOrWait();
}

void UIPopup::BringBackLessons(UI& ui, const std::vector<std::pair<int, int>>& stages) {
  NotesM* notes = ui.GetInfoGen().a_notesM;
  // Taken before the lessons open: each that shows as it opens counts as in front.
  const std::vector<int> inFrontAtTheSave = notes ? notes->GetLessonsInFront() : std::vector<int>{};
  std::vector<UIPopup*> lessons;
  for (const auto& [record, questID] : stages) {
    UIPopup* popup = ui.GetFreePopup();
    if (!popup) continue;
    popup->QuestStagePopup(record, questID);
    if (popup->IsUIParentVisible() && popup->m_questID == questID) lessons.push_back(popup);
  }
  // Every lesson comes back read: none takes the screen by itself. Those
  // that were in front come back in that order, the last of them in front,
  // unless one earned after them was never in front yet (it waited for its
  // turn, or for the month's summary it came with, and would have taken the
  // screen in play): the one of those earned last stands in front then. A
  // save that kept no order has only those, so the newest stands in front.
  const auto place = [&inFrontAtTheSave](const UIPopup* lesson) {
    return std::find(inFrontAtTheSave.begin(), inFrontAtTheSave.end(), lesson->m_questID);
  };
  const auto rank = [&](const UIPopup* lesson) {
    const auto at = place(lesson);
    if (at == inFrontAtTheSave.end()) return std::make_pair(1, static_cast<long long>(lesson->m_questID));
    return std::make_pair(0, static_cast<long long>(at - inFrontAtTheSave.begin()));
  };
  std::stable_sort(lessons.begin(), lessons.end(),
                   [&rank](const UIPopup* a, const UIPopup* b) { return rank(a) < rank(b); });
  for (UIPopup* lesson : lessons) {
    lesson->m_lessonSeen = true;
    lesson->m_inFrontOrder = ++g_lessonsInFront;
    lesson->m_waiting = true;
    if (lesson->m_root) lesson->m_root->setVisible(false);
  }
  // The order as it was saved; the lesson in front now comes to the front of it.
  if (notes) notes->SetLessonsInFront(inFrontAtTheSave);
  if (!lessons.empty()) lessons.back()->StandApartOrWait();
}

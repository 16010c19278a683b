// The tutorial's lessons (quest stage popups) take the screen one at a time.
#include <algorithm>

#include "platform/engine/ui/Layout.h"
#include "ui/framework/UI.h"
#include "ui/popups/UIPopup.h"
#include "world/Counter.h"

long long UIPopup::GameHour() const { return m_infoGen.a_counter ? m_infoGen.a_counter->uniCount : 0; }

void UIPopup::BeginTurn() { m_turnStartedAt = GameHour(); }

bool UIPopup::ReadOnTheScreen(const UI& ui) const {
  // A lesson on the screen while the clock stands could be read; one that
  // flashed by while the hours ran could not, until it has had its turn.
  const bool clockStands = !m_infoGen.a_counter || m_infoGen.a_counter->m_isPaused || ui.IsModalWindowOpen();
  return clockStands || GameHour() - m_turnStartedAt >= kLessonTurnHours;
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
  // each, the one earned (or asked for) last.
  UIPopup* next = nullptr;
  const auto before = [](const UIPopup& a, const UIPopup& b) {
    if (a.m_lessonSeen != b.m_lessonSeen) return !a.m_lessonSeen;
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
  UIPopup* next = NextWaitingLesson(ui);
  // Only one that has never been read takes the turn: read ones wait until the screen is free.
  if (!next || next->m_lessonSeen) return;
  next->StandApartOrWait();
}

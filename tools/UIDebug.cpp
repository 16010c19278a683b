/*
 * Times named stretches of the frame and shows a hidden text field. StartProfile and
 * AddProfileTime each take a microsecond lap under the same name, so a section is started before
 * it is ended. The second lap's reading grows that name's time, its count and the shared total.
 * PrintAndClearProfile logs all three tallies and empties them. The text field hangs on the tile
 * engine, apart from the panel's root, so closing and deleting handle it themselves.
 */
#include "tools/UIDebug.h"

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/TextField.h"
#include "scene/TileEngine.h"

namespace {

constexpr int kTextFieldZ = 99;
constexpr float kTextFieldScale = 2.0f;
constexpr int kTextFieldFontSize = 24;

}  // namespace

void UIDebug::CreateLayout() {
  // Dropping the old field first keeps a second build from leaving one behind on the tile engine.
  DeleteUIParent();
  UIParent::CreateLayout();
  m_textField = engine::ui::TextField::create("Debug", "fonts/sofiapro-light.otf", kTextFieldFontSize);
  m_textField->setScale(kTextFieldScale);
  m_textField->setCursorChar('|');
  m_textField->setCursorEnabled(true);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_textField->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  m_textField->setVisible(false);
  if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->addChild(m_textField, kTextFieldZ);
}

void UIDebug::CloseUIParent(int unused) {
  UIParent::CloseUIParent(unused);
  if (m_textField) m_textField->setVisible(false);
}

void UIDebug::DeleteUIParent() {
  // A field that never found a parent dies with the frame's autorelease.
  if (m_textField && m_textField->getParent()) m_textField->removeFromParent();
  m_textField = nullptr;
  UIParent::DeleteUIParent();
}

void UIDebug::StartProfile(const std::string& name) {
  if (m_infoGen.a_timerM) m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name);
}

void UIDebug::AddProfileTime(bool skip, const std::string& name) {
  // The lap is taken even when skipped, so the stopwatch restarts. Without a stopwatch the section
  // adds 0 microseconds but still counts once.
  const int elapsed = m_infoGen.a_timerM ? m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name) : 0;
  if (skip) return;
  m_times[name] += static_cast<float>(elapsed);
  m_total += static_cast<float>(elapsed);
  ++m_counts[name];
}

void UIDebug::PrintProfile(const std::string& name) {
  const float time = m_times[name];
  // For example, 12000 microseconds print as 0.012 and, of a 48000 total, as a 25% share.
  const std::string seconds = FloatToString(time / 1000000.0, 3);
  // A profile of nothing but zero-length sections has no shares.
  const std::string share = FloatToString(m_total > 0.0f ? time * 100.0 / m_total : 0.0, 0);
  DebugLog(PadTextToWidth(name, seconds) + " " + " (" + share + "%)" + " " + " " + IntToString(m_counts[name]));
}

void UIDebug::PrintAndClearProfile() {
  DebugLog("=============================");
  // Sections come out in name order. PrintProfile reads only names already in the map, so the loop
  // adds none.
  for (const auto& [name, time] : m_times) PrintProfile(name);
  m_times.clear();
  m_counts.clear();
  // The total is reset with the sections, so the next profile's shares start from nothing.
  m_total = 0.0f;
}

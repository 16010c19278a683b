/*
 * Builds the debug panel's hidden nodes and keeps a frame profiler. StartProfile laps a named
 * stopwatch. A later AddProfileTime with the same name laps it again and adds the elapsed
 * microseconds to that name's time, to the grand total and to its count. PrintAndClearProfile logs
 * every name and starts the profile afresh.
 */
#include "world/UIDebug.h"

#include "core/DebugLog.h"
#include "core/TextConv.h"
#include "core/TimerM.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/TextField.h"
#include "ui/framework/UI.h"
#include "world/TileEngine.h"

namespace {

constexpr int kTextFieldZ = 99;
constexpr float kTextFieldScale = 2.0f;
constexpr int kTextFieldFontSize = 24;

}  // namespace

void UIDebug::CreateLayout() {
  // Any earlier nodes are detached first, so a repeated call does not leave a second panel
  // attached.
  DeleteUIParent();
  m_rootLayout = engine::ui::Layout::create();
  m_rootLayout->setVisible(false);
  m_rootLayout->setCascadeOpacityEnabled(true);
  if (m_infoGen.a_ui) m_infoGen.a_ui->addChild(m_rootLayout);

  m_textField = engine::ui::TextField::create("Debug", "fonts/sofiapro-light.otf", kTextFieldFontSize);
  m_textField->setScale(kTextFieldScale);
  m_textField->setCursorChar('|');
  m_textField->setCursorEnabled(true);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Placed at the centre of the window.
  m_textField->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  m_textField->setVisible(false);
  if (m_infoGen.a_tileEngine) m_infoGen.a_tileEngine->addChild(m_textField, kTextFieldZ);
  SetVisible(false);
}

void UIDebug::CloseUIParent() {
  // TODO(ui/framework): with the panel protocol's close taking the clicked
  // node, a click over that node is marked as taken by the input manager.
  SetVisible(false);
  if (m_rootLayout) m_rootLayout->setVisible(false);
  if (m_textField) m_textField->setVisible(false);
  ClearUIParent();
}

void UIDebug::DeleteUIParent() {
  // Nodes that never found a parent die with the frame's autorelease.
  if (m_rootLayout && m_rootLayout->getParent()) m_rootLayout->removeFromParent();
  if (m_textField && m_textField->getParent()) m_textField->removeFromParent();
  m_rootLayout = nullptr;
  m_textField = nullptr;
}

void UIDebug::StartProfile(const std::string& name) {
  if (m_infoGen.a_timerM) m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name);
}

void UIDebug::AddProfileTime(bool skip, const std::string& name) {
  // The lap runs even when skipped, so the stopwatch restarts. Without a timer the section still
  // counts, with 0 microseconds.
  const int elapsed = m_infoGen.a_timerM ? m_infoGen.a_timerM->Lap(TimerM::kMicroseconds, name) : 0;
  if (skip) return;
  m_times[name] += static_cast<float>(elapsed);
  m_total += static_cast<float>(elapsed);
  ++m_counts[name];
}

void UIDebug::PrintProfile(const std::string& name) {
  // operator[] adds zero entries for a name never timed, so that name then appears in later
  // printouts.
  const float time = m_times[name];
  // 1500000 microseconds give 1.5 seconds.
  const std::string seconds = FloatToString(time / 1000000.0, 3);
  // A profile of nothing but zero-length sections has no shares.
  const std::string share = FloatToString(m_total > 0.0f ? time * 100.0 / m_total : 0.0, 0);
  DebugLog(PadTextToWidth(name, seconds) + " " + " (" + share + "%)" + " " + " " + IntToString(m_counts[name]));
}

void UIDebug::PrintAndClearProfile() {
  DebugLog("=============================");
  // Every name printed is already in both maps, so PrintProfile's lookups add no entries while
  // this loop runs.
  for (const auto& [name, time] : m_times) PrintProfile(name);
  m_times.clear();
  m_counts.clear();
  m_total = 0.0f;
}

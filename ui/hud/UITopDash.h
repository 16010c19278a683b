#pragma once
// The top bar: the date, the hours left in the month and the household's
// cash, the five speed buttons that run and stop the clock, the notes ticker
// below it and the six launchers of the household's main windows. The notes
// are the game's (NotesM): the bar types them out and marks those it took.
//
// Every hover handler of the bar tests its node without taking the frame's
// latch, marks the mouse as over the interface and asks for the tooltip;
// every click handler takes the frame's left click (UIFactory::IsLeftClick).
#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTime.h"
#include "people/NoteStack.h"
#include "people/NotesM.h"
#include "platform/engine/Types.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Label;
class Node;
class Sprite;
}  // namespace engine

struct UIButton;

class UITopDash : public UIParent {
 public:
  static constexpr std::size_t kMaxNotes = NotesM::kMaxNotes;
  static constexpr int kLauncherCount = 6;

  // The launchers, in their order on the bar.
  enum Launcher { kSearch = 1, kAssets, kStocks, kSummary, kFinance, kInfluence };

  ~UITopDash() override;

  // ---- The bar ----
  // The bar hangs from (0.62, 0.98) of the window: its background, the
  // ticker's slide-out, the date, hours-left and cash labels, the speed
  // buttons, the ticker line and the launchers. Shown at once.
  void CreateLayout() override;
  // Every 96 ms: one cash step; every 150 ms the hours-left label pulses with
  // the clock and a requested recent-notes tooltip is shown.
  void Update() override;
  // The bar keeps its nodes for the whole game.
  void DeleteUIParent() override {}

  // The month's name and year, and the hours left in the month.
  void UpdateDateLabels();
  // The hours left swell while the clock runs and shrink back when it stops, never past their tray.
  void PulseTimeLeftLabel();
  // The amount the cash label counts toward; at once shows it exactly.
  void UpdateCashLabel(long long cents, bool immediate);
  // The label closes 60 % of the way to its target, at least a cent.
  void StepCashLabel();
  // 0 pauses (the cash shows exactly); another speed runs the clock at it.
  void SetGameSpeed(int speed);
  // The button of the speed is lit, the others dimmed.
  void HighlightSpeedButton(int speed);
  // A speed button at the position; the position moves 40 to the right.
  std::shared_ptr<UIButton> CreateSpeedButton(engine::Node* parent, const std::string& spriteName, int speed,
                                              engine::Vec2& position);

  // ---- Economy indicators ----
  // Growth, the share index, the central bank's rate and inflation, left of the cash.
  void CreateEconomyIndicators();
  // Each label shows its figure as a percentage with two decimals; at set-up
  // and at every new month.
  void UpdateEconomyIndicators();
  void OpenEconomyChart();
  void OpenStockMarketChart();
  // Developers with Shift held see the price levels; everyone else the economy chart.
  void OpenInflationChart();
  std::string StockMarketTipText() const;
  std::string InflationTipText() const;
  engine::Label* GetGrowthLabel() const { return m_growthLabel; }
  engine::Label* GetCentralBankLabel() const { return m_centralBankLabel; }
  engine::Label* GetInflationLabel() const { return m_inflationLabel; }
  engine::Label* GetStockIndexLabel() const { return m_stockIndexLabel; }
  // The indicator's icon by its sprite name.
  std::shared_ptr<UIButton> GetIndicatorIcon(const std::string& sprite) const {
    const auto found = m_indicatorIcons.find(sprite);
    return found == m_indicatorIcons.end() ? nullptr : found->second;
  }

  // ---- Notes (the game's notes, see NotesM) ----
  void PushNote(int priority, const std::string& text, const std::string& sound, const std::string& group);
  void PushErrorNote(const std::string& text);
  void PushErrorNotes(const std::vector<std::string>& texts);
  void QueueNote(const std::string& text, int coolDownMonths);
  // One queued note, picked by a draw of the first random stream (drawn even
  // when the queue is empty), becomes a normal note; its copies leave the queue.
  void ShowQueuedNote();
  // One step of the ticker (every 48 ms): takes the most urgent unshown
  // note (a backlog drops its oldest normal notes), types it out two bytes a
  // step, holds it and fades it.
  void UpdateNoteDisplay();
  // The month end: every cooling-down text loses a month; those at 0 go.
  void AgeNotes();
  void SlideOutNotes();
  void SlideInNotes();
  void HideTuckedSlideOut();
  // "[recentNotes]" and the 20 newest notes; the bare title when there are none.
  std::string RecentNotesText() const;

  // ---- Launchers ----
  void CreateWindowLaunchers();
  // A launcher sits lower while its window is open.
  void UpdateWindowButtons();
  // Closes the search, assets, stocks, summary, influence and household statement windows.
  void CloseAllWindows();
  // The influence launcher is greyed until influence is unlocked.
  void UpdateInfluenceLauncher();
  // What a click on the launcher does (its window opens, or closes when open).
  void ClickLauncher(int launcher, bool rightButton);
  bool IsLauncherWindowOpen(int launcher) const;
  std::string InfluenceLauncherTip() const;

  // ---- The system buttons ----
  // Above the speed buttons: music, main menu, difficulty and the map editor.
  void CreateSystemButtons();
  // The music button shows whether the music is muted (and a mute stops it).
  void UpdateMusicIcon();
  // Mutes or unmutes; with Shift held bans the songs that play.
  void OnClickMusic();
  // Appends every playing song to the ban list, except the last song left
  // to its mood; the number banned.
  int BanPlayingSongs();
  std::string MusicTipText() const;
  void OnClickMainMenu();
  void OnClickDifficulty();
  std::shared_ptr<UIButton> GetMusicButton() const { return m_musicButton; }
  std::shared_ptr<UIButton> GetMenuButton() const { return m_menuButton; }
  std::shared_ptr<UIButton> GetDifficultyButton() const { return m_difficultyButton; }
  // Shown only in developer mode.
  void CreateEditorButton();
  // Shows the map editor's button exactly when developer mode is on.
  void ShowDevButtons();
  // Opens the map editor (closing the windows and action panels) or, when it
  // is open, closes it and shows the selected person's action panel again.
  void OnClickMapEditor();
  std::shared_ptr<UIButton> GetEditorButton() const { return m_editorButton; }

  // ---- Tooltip texts ----
  // "[recentTransactions]" and the 12 newest transfers, two columns.
  std::string RecentTransactionsText() const;

  // ---- Access ----
  const std::list<NoteStack>& GetNotes() const;
  const std::list<NoteStack>& GetQueuedNotes() const;
  const std::list<NoteStack>& GetCoolDownNotes() const;
  const NoteStack& GetCurrentNote() const { return m_currentNote; }
  long long GetNoteDisplayMs() const { return m_noteDisplayMs; }
  const std::map<std::string, float>& GetGroupSoundAges() const { return m_groupSoundAges; }
  long long GetCashShown() const { return m_cashShown; }
  float GetCashScale() const { return m_cashScale; }
  engine::Label* GetCashLabel() const { return m_cashLabel; }
  engine::Label* GetDateLabel() const { return m_dateLabel; }
  engine::Label* GetTimeLeftLabel() const { return m_timeLeftLabel; }
  engine::Label* GetTickerLabel() const { return m_tickerLabel; }
  // The note the ticker types or shows ("" while it is free).
  const std::string& GetTickerNote() const { return m_currentNote.a_noteString; }
  engine::Sprite* GetSlideOut() const { return m_slideOut; }
  int GetSlideOutOpenY() const { return m_slideOutOpenY; }
  const std::map<int, std::shared_ptr<UIButton>>& GetSpeedButtons() const { return m_speedButtons; }
  // A frame round the speed buttons, drawn by nothing: what a lesson on the
  // clock points at.
  engine::Node* GetSpeedBar() const { return m_speedBar; }
  std::shared_ptr<UIButton> GetLauncher(int launcher) const;
  engine::Vec2 GetLauncherHome(int launcher) const;

  long long m_cashTarget = 0;  // cents; every booked transfer writes it

 private:
  // Hover rule: over the node (no latch), the map leaves the mouse and the
  // tooltip is asked for.
  bool HoverTooltip(engine::EventMouse* event, engine::Node* node, const std::string& text, int wrap);
  void AddHoverText(engine::Node* node, std::function<std::string()> text, int wrap);
  void AddLabels(float h);
  void AddSpeedButtons();
  void AddSlideOut(float h);
  float CashSizeFactor(bool counting) const;
  // The ticker's parts: the idle queue, taking a note, typing and fading.
  void AgeGroupSounds(long long elapsedMs);
  bool TakeNextNote();
  void ShowNote(NoteStack& note, float factor);
  void TypeOrFadeNote();
  void ShowRecentNotesTipIfRested();
  void OnHoverSlideOut(engine::EventMouse* event);
  std::string LauncherTip(int launcher) const;
  void OpenLauncherWindow(int launcher, bool rightButton);
  void CloseLauncherWindow(int launcher, bool rightButton);
  bool HasStockMarket() const;
  bool IsShiftHeld() const;
  int CurrentMonthIndex() const;
  engine::Label* CreateIndicator(const std::string& sprite, const engine::Vec2& at, std::function<void()> onClick,
                                 std::function<std::string()> tip);
  std::shared_ptr<UIButton> CreateSystemButton(const std::string& sprite, float x, std::function<void()> onClick,
                                               std::function<std::string()> tip, int wrap);

  engine::Label* m_timeLeftLabel = nullptr;
  engine::Label* m_dateLabel = nullptr;
  engine::Label* m_cashLabel = nullptr;
  long long m_cashShown = 0;
  float m_cashScale = 1.0f;
  std::map<int, std::shared_ptr<UIButton>> m_speedButtons;  // by speed: 0, 2, 6, 24, 72
  engine::Node* m_speedBar = nullptr;
  engine::Label* m_tickerLabel = nullptr;
  long long m_tickerIdleMs = 0;
  long long m_noteDisplayMs = 0;
  NoteStack m_currentNote;                    // an empty text: the ticker is free
  std::map<std::string, float> m_groupSoundAges;  // ms since a group last sounded
  engine::Sprite* m_slideOut = nullptr;
  engine::Sprite* m_slideOutArea = nullptr;
  int m_slideOutOpenY = 0;
  bool m_notesTipRequested = false;
  float m_backgroundHeight = 0.0f;
  float m_slideOutHeight = 0.0f;
  std::array<std::shared_ptr<UIButton>, kLauncherCount> m_launchers;
  std::map<int, engine::Vec2> m_launcherHomes;  // by launcher number 1..6
  std::shared_ptr<UIButton> m_editorButton;
  std::shared_ptr<UIButton> m_musicButton;
  std::shared_ptr<UIButton> m_menuButton;
  std::shared_ptr<UIButton> m_difficultyButton;
  engine::Label* m_growthLabel = nullptr;
  engine::Label* m_centralBankLabel = nullptr;
  engine::Label* m_inflationLabel = nullptr;
  engine::Label* m_stockIndexLabel = nullptr;
  std::map<std::string, std::shared_ptr<UIButton>> m_indicatorIcons;
};

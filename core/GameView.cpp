/*
 * Provides the do-nothing GameView that a game without a screen talks to.
 */
#include "core/GameView.h"

namespace {

// Overrides every pure virtual of GameView with an empty body, so each call from the rules is
// accepted and dropped; being final, it cannot be extended.
class SilentView final : public GameView {
 public:
  void OpenPopup(PopupKind, int, int) override {}
  void OpenCharacterPopup(CharacterPopupKind, const CharStack&, int, int, int) override {}
  void OpenWageRequestPopup(const StaffStack&) override {}
  void OpenFoundJobsPopup(const std::vector<JobStack>&, const std::string&, const std::string&) override {}
  void OpenFoundSitesPopup(const std::vector<Site>&, const std::string&) override {}
  void OpenFoundPropertiesPopup(const std::vector<HouseStack>&, const std::string&, const std::string&) override {}
  void ShowAlertOnce(const std::string&, const std::string&, const std::string&) override {}
  void CloseQuestPopups(int) override {}
  void BringBackStagePopups(const std::vector<std::pair<int, int>>&) override {}
  void OpenWindow(WindowKind, int, int) override {}
  void CloseWindow(WindowKind, int) override {}
  void CloseAllWindows() override {}
  void MarkDirty(ViewKind, int, int, int) override {}
  void FocusAction(int, const PlayerAction&) override {}
  void CashChanged(long long) override {}
  void ShowActionProgress(const XMLInfo&, const engine::Vec2&, engine::Node*, bool) override {}
  void FlashNeed(int, int, bool) override {}
  void ShowPointsChange(int, float, bool) override {}
  void HighlightQuestStage(int, int) override {}
  void PlaySound(const std::string&) override {}
  void DrawCharacter(CharStack&, engine::Node*) override {}
  // The only member returning a value: null, as callers are told to expect without a screen, so
  // the rules keep the object but no figure.
  engine::Sprite* CreateFigure(int, const engine::Vec2&) override { return nullptr; }
  void SiteOpened(const Site&) override {}
  void SiteClosed(const Site&) override {}
  void ShowRoute(int, const std::list<int>&) override {}
  void ClearRoute(int) override {}
  void PassRouteTile(int, float) override {}
  void PausedForIdlePerson(int) override {}
  void StartProfile(const std::string&) override {}
  void StopProfile(const std::string&) override {}
};

}  // namespace

GameView& SilentGameView() {
  // A function-local static is built on the first call, once even with several threads, and lives
  // to the end of the program; every caller shares this instance.
  static SilentView view;
  return view;
}

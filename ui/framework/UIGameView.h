#pragma once
// The game's view on the screen: what the rules ask of the in-game layer,
// carried out by its panels, popups, top bar and dashboard in the way each
// has always done it (a panel that refreshes at once still does; one that
// waits for its next update still waits). The layer owns it.
#include <list>
#include <string>
#include <vector>

#include "core/GameView.h"

class UI;
class UIPaction;

class UIGameView final : public GameView {
 public:
  explicit UIGameView(UI& ui) : m_ui(ui) {}

  void OpenPopup(PopupKind kind, int id, int second) override;
  void OpenCharacterPopup(CharacterPopupKind kind, const CharStack& character, int presetID, int actionRecordID,
                          int personID) override;
  void OpenWageRequestPopup(const StaffStack& staff) override;
  void OpenFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title, const std::string& tab) override;
  void OpenFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) override;
  void OpenFoundPropertiesPopup(const std::vector<HouseStack>& properties, const std::string& title,
                                const std::string& tab) override;
  void ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string& image) override;
  void CloseQuestPopups(int questID) override;
  void BringBackStagePopups(const std::vector<std::pair<int, int>>& stages) override;

  void OpenWindow(WindowKind kind, int id, int second) override;
  void CloseWindow(WindowKind kind, int id) override;
  void CloseAllWindows() override;

  void MarkDirty(ViewKind kind, int id, int second, int third) override;
  void FocusAction(int personID, const PlayerAction& action) override;
  void CashChanged(long long cents) override;

  void ShowActionProgress(const XMLInfo& record, const engine::Vec2& mapPosition, engine::Node* figure,
                          bool bounce) override;
  void FlashNeed(int personID, int needID, bool rising) override;
  void ShowPointsChange(int personID, float amount, bool health) override;
  void HighlightQuestStage(int stageRecordID, int questID) override;
  void PlaySound(const std::string& sound) override;
  void DrawCharacter(CharStack& character, engine::Node* figure) override;

  engine::Sprite* CreateFigure(int drawPriority, const engine::Vec2& mapPosition) override;
  void SiteOpened(const Site& site) override;
  void SiteClosed(const Site& site) override;

  void ShowRoute(int personID, const std::list<int>& tiles) override;
  void ClearRoute(int personID) override;
  void PassRouteTile(int personID, float secondsFromNow) override;
  void PausedForIdlePerson(int personID) override;

  void StartProfile(const std::string& label) override;
  void StopProfile(const std::string& label) override;

 private:
  // The person's action panel, when the dashboard has one.
  UIPaction* Paction(int personID) const;
  void MarkPersonDirty(ViewKind kind, int personID, int second);
  void MarkPassionsDirty(ViewKind kind);
  void MarkFirmDirty(ViewKind kind, int firmID, int second, int third);
  void MarkAssetsDirty(ViewKind kind, int id);
  // The passions panel's chances of its passion's outcomes, when it shows.
  void ShowOutcomeChances();
  // The worn item's life bar and broken look on the person's shown action panel.
  void ShowItemWorn(int personID, int assetID);

  UI& m_ui;
};

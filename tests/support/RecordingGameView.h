/*
 * Implements every GameView callback except profiling by appending a text line to m_calls instead
 * of drawing. Each line is a fixed verb followed by values that Ints joins with spaces. Popup and
 * character-popup kinds are written as names from fixed tables; window, view and other kinds are
 * written as their numeric value. Dirty builds the same line MarkDirty writes, so a test can look
 * for an exact match in Calls or filter with CallsStartingWith. CreateFigure makes no sprite.
 */
#pragma once
// A game view that draws nothing and writes down what the rules asked of it,
// one line a call ("popup NameChange 4", "dirty Firm 2 0 0"), so a test of the
// rules can check what the player would have been shown without any window.
#include <initializer_list>
#include <list>
#include <string>
#include <vector>

#include "actions/PlayerAction.h"
#include "business/JobStack.h"
#include "core/GameView.h"
#include "core/XMLInfo.h"
#include "finance/HouseStack.h"
#include "people/CharStack.h"
#include "world/MapM.h"

class RecordingGameView final : public GameView {
 public:
  void OpenPopup(PopupKind kind, int id, int second) override {
    // For example, OpenPopup(PopupKind::NameChange, 4, 0) records "popup NameChange 4 0".
    Record("popup " + PopupName(kind) + " " + Ints({id, second}));
  }
  void OpenCharacterPopup(CharacterPopupKind kind, const CharStack& character, int presetID, int actionRecordID,
                          int personID) override {
    // Indexed by the enum's numeric value, so the order must follow CharacterPopupKind's
    // declaration, and a new kind needs a name here.
    static const char* const kNames[] = {"Puberty", "GrownUp", "MeetStranger"};
    // The " by <id>" suffix is added only when personID is nonzero.
    Record(std::string("character popup ") + kNames[static_cast<int>(kind)] + " " + character.GetFullName() + " " +
           Ints({presetID, actionRecordID}) + (personID != 0 ? " by " + std::to_string(personID) : ""));
  }
  void OpenWageRequestPopup(const StaffStack&) override { Record("popup WageRequest"); }
  void OpenFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title,
                          const std::string& tab) override {
    Record("found jobs " + std::to_string(jobs.size()) + " " + title + " " + tab);
  }
  void OpenFoundSitesPopup(const std::vector<Site>& sites, const std::string& title) override {
    Record("found sites " + std::to_string(sites.size()) + " " + title);
  }
  void OpenFoundPropertiesPopup(const std::vector<HouseStack>& properties, const std::string& title,
                                const std::string& tab) override {
    Record("found properties " + std::to_string(properties.size()) + " " + title + " " + tab);
  }
  // The third text is not recorded.
  void ShowAlertOnce(const std::string& key, const std::string& textKey, const std::string&) override {
    Record("alert " + key + " " + textKey);
  }
  void CloseQuestPopups(int questID) override { Record("close quest " + std::to_string(questID)); }
  void BringBackStagePopups(const std::vector<std::pair<int, int>>& stages) override {
    // Each pair is replayed through OpenPopup in vector order, giving one "popup QuestStage record
    // questID" line per stage; an empty vector records nothing.
    for (const auto& [record, questID] : stages) OpenPopup(PopupKind::QuestStage, record, questID);
  }
  void OpenWindow(WindowKind kind, int id, int second) override {
    Record("window " + std::to_string(static_cast<int>(kind)) + " " + Ints({id, second}));
  }
  void CloseWindow(WindowKind kind, int id) override {
    Record("close window " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(id));
  }
  void CloseAllWindows() override { Record("close all"); }
  void MarkDirty(ViewKind kind, int id, int second, int third) override {
    // The kind is written as a number. For example, a kind of value 3 with id 7 records "dirty 3 7
    // 0 0".
    Record("dirty " + std::to_string(static_cast<int>(kind)) + " " + Ints({id, second, third}));
  }
  void FocusAction(int personID, const PlayerAction& action) override {
    Record("focus " + Ints({personID, action.a_actionID}));
  }
  void CashChanged(long long cents) override { Record("cash " + std::to_string(cents)); }
  void ShowActionProgress(const XMLInfo& record, const engine::Vec2&, engine::Node*, bool bounce) override {
    // Position and node are ignored; bounce is written as 1 or 0.
    Record("progress " + Ints({record.GetObjInfoID(), bounce ? 1 : 0}));
  }
  void FlashNeed(int personID, int needID, bool rising) override {
    Record("flash " + Ints({personID, needID, rising ? 1 : 0}));
  }
  void ShowPointsChange(int personID, float, bool health) override {
    // The amount is not recorded, only the person and the health flag.
    Record("points " + Ints({personID, health ? 1 : 0}));
  }
  void HighlightQuestStage(int stageRecordID, int questID) override {
    Record("highlight " + Ints({stageRecordID, questID}));
  }
  void PlaySound(const std::string& sound) override { Record("sound " + sound); }
  void DrawCharacter(CharStack& character, engine::Node*) override { Record("draw " + character.GetFullName()); }
  engine::Sprite* CreateFigure(int drawPriority, const engine::Vec2&) override {
    Record("figure " + std::to_string(drawPriority));
    // No sprite is made; the caller gets null.
    return nullptr;
  }
  void SiteOpened(const Site& site) override { Record("site opened " + std::to_string(site.a_siteID)); }
  void SiteClosed(const Site& site) override { Record("site closed " + std::to_string(site.a_siteID)); }
  void ShowRoute(int personID, const std::list<int>& tiles) override {
    Record("route " + Ints({personID, static_cast<int>(tiles.size())}));
  }
  void ClearRoute(int personID) override { Record("clear route " + std::to_string(personID)); }
  void PassRouteTile(int personID, float secondsFromNow) override {
    // std::to_string writes the float with six decimals, so 0.5 becomes "0.500000" and a test
    // matching this line must use that form.
    Record("pass tile " + std::to_string(personID) + " " + std::to_string(secondsFromNow));
  }
  void PausedForIdlePerson(int personID) override { Record("idle " + std::to_string(personID)); }
  // Profiling leaves no line.
  void StartProfile(const std::string&) override {}
  void StopProfile(const std::string&) override {}

  // Every call so far, oldest first.
  const std::vector<std::string>& Calls() const { return m_calls; }
  // The calls that begin with the prefix.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : m_calls) {
      // rfind at position 0 matches only a prefix. For example, "close" matches "close quest 3",
      // "close window 1 2" and "close all"; an empty prefix matches every line.
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }
  // The line MarkDirty writes for the kind and ids.
  static std::string Dirty(ViewKind kind, int id = 0, int second = 0, int third = 0) {
    // The ids default to 0, so Dirty(kind, 5) equals the line of MarkDirty(kind, 5, 0, 0).
    return "dirty " + std::to_string(static_cast<int>(kind)) + " " + Ints({id, second, third});
  }
  static std::string PopupName(PopupKind kind) {
    static const char* const kNames[] = {"QuestStage",         "AdoptChild",           "NameChange",
                                         "RenameFirm",         "FirmCloseConfirm",     "FirmAcceptSale",
                                         "PropertyAcceptSale", "PropertyAcceptTenant", "PropertyRenewTenant",
                                         "RenewLease",         "ExpiredItem",          "PerformanceReview"};
    // Indexed by the enum's numeric value, so this table must list names in PopupKind's
    // declaration order.
    return kNames[static_cast<int>(kind)];
  }

 private:
  static std::string Ints(std::initializer_list<int> values) {
    std::string text;
    // A space goes only between values, so {4, 0} gives "4 0" and an empty list gives "".
    for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
  }
  void Record(const std::string& call) { m_calls.push_back(call); }

  // Never cleared; it holds every call for the object's whole life.
  std::vector<std::string> m_calls;
};

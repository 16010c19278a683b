#pragma once
// A popup window of the in-game layer's pool: every decision or notice the
// simulation raises is built into one. A popup is free exactly when it is
// hidden; the pool hands the first free one out and never shrinks, and the
// simulation never keeps a popup beyond the call that fills it.
//
// The building kit, in the order every builder uses it:
//   UI::GetFreePopup()->Create...(...), which calls
//   OpenPopup(sound, id, offset)   empty, in front, at its place of the cascade
//   m_isModal / m_closeAtMonthEnd  after OpenPopup, which clears them
//   AddPopupText(cursor, ...)      the text, hanging from the top; the cursor below it
//   rows, pictures, entry fields   below the cursor
//   FitBackdrop(cursor)            the backdrop ends under the last row
//   AddPopupButton / AddPopupCloseButton, placed on the fitted backdrop
//
// An answer handler passes the common gate (OnAnswer: the frame's left click
// over its own button), calls the model, then ClosePopup().
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionProblem.h"
#include "world/InfoGen.h"
#include "business/StaffStack.h"
#include "people/CharStack.h"
#include "platform/engine/Types.h"
#include "ui/popups/PopupMaker.h"
#include "ui/framework/UIParent.h"

namespace engine {
class EventMouse;
class Node;
class Label;
namespace ui {
class Layout;
class TextField;
}  // namespace ui
}  // namespace engine

class MapClass;
struct HouseStack;
struct PerformanceReview;
struct JobStack;
struct Site;
struct XMLInfo;

class UIPopup : public UIParent {
 public:
  static constexpr int kCascadeSteps = 10;  // the eleventh popup opens where the first did
  static constexpr int kEntryMaxLength = 40;

  // The root at the window's centre, the "UIBackPopup" backdrop hanging from
  // it (draggable), and the content, extra and button layouts.
  void CreateLayout() override;
  // Hides, clears and forgets a drag; when the mouse is over the node, the
  // click counts as taken by the interface.
  void CloseUIParent(int unused = 0) override;
  // Hiding a popup that showed frees its place: popups waiting for one show.
  void SetVisible(bool visible) override;
  // Every 96 ms: a lesson keeps clear of what opened or moved since it was
  // placed, and one that waited shows once its turn and a place have come.
  void Update() override;
  // A lesson goes beside what its step points at, once that is known (the
  // highlight is made after the popup).
  void StandBesideTarget();
  // Every frame, once the frames are fitted: a popup placed while it was
  // being built looks again at its real size.
  void AfterFrameFitted();
  // The lesson the player asked for (a click on its checklist row) shows,
  // in front; another lesson that showed waits for it, and comes back after.
  void ShowLessonFirst();
  // A question the rules raise in play stops the clock until it is
  // answered; in a run without month-end pauses (nobody at the controls)
  // the clock runs on and the month end takes the question away unanswered.
  void AwaitAnswer();
  // How far above the window's bottom edge the popup's bottom stays.
  float BottomMargin() const { return m_bottomMargin; }
  // Open and drawn; a popup that waits for a free place is open but not drawn.
  bool IsShowing() const { return IsUIParentVisible() && !m_waiting; }
  bool IsWaiting() const { return IsUIParentVisible() && m_waiting; }
  // In front of every panel opened so far (a window that opens over the
  // month's questions leaves them on top).
  void BringToFront();
  // The window opened where the popup stands: one the player has not moved
  // goes to a free place clear of it, when there is one.
  void StepAsideFrom(const UIParent& window);
  // The popups that wait show, in the order they opened, where they now
  // find a free place (a lesson only as the one due next, and one already
  // read only when no other shows).
  static void ShowWaitingPopups(UI& ui);
  // Every game hour: a lesson that has had its turn gives way to one that
  // waits without having been read.
  static void PassTheLessonsTurn(UI& ui);
  // A loaded game's lessons (stage record, quest stage id, in the order they
  // were earned) open again as they stood, every one of them read: the one
  // in front when the game was saved stands in front, and the others come
  // back, when it is done, in the order they were in front. A save that
  // kept no order puts the one earned last in front.
  static void BringBackLessons(UI& ui, const std::vector<std::pair<int, int>>& stages);

  // ---- The kit ----
  // Opens the popup empty, in front, at its place of the cascade (moved by
  // the offset, a fraction of the window) and inside the window; an earlier
  // popup of the same non-empty id closes.
  void OpenPopup(const std::string& sound, const std::string& popupID, const engine::Vec2& offset);
  // OpenPopup for a decision about money or property: modal, and closed by
  // the month end, whose settling would change what it asks about.
  void OpenDecision(const std::string& sound, const std::string& popupID);
  // Back to the free state: hidden, no id, no content, not modal.
  void ClosePopup();
  // The text (wrapped at 36 characters unless kept as is) hanging from the
  // top of the content; the cursor moves below it.
  engine::Label* AddPopupText(engine::Vec2& cursor, bool keepAsIs, const std::string& text);
  // An answer button at (fx, fy) of the popup's drawn size; the builder
  // gives it its handler (OnAnswer).
  std::shared_ptr<UIButton> AddPopupButton(const std::string& title, const engine::Vec2& relativePosition);
  // The places of a popup's two answer buttons.
  static inline const engine::Vec2 kRight{0.3f, 1.0f};
  static inline const engine::Vec2 kLeft{-0.3f, 1.0f};
  // A button at (fx, fy) of the popup's drawn size; one on the bottom edge
  // (fy 1) goes down until it stands clear under the popup's content.
  void PlaceOnFrame(engine::Node* back, const engine::Vec2& relativePosition);
  // A button that only closes the popup.
  std::shared_ptr<UIButton> AddPopupCloseButton(const std::string& title, const engine::Vec2& relativePosition);
  // An entry field of at most 40 characters; a double click clears it. The
  // first is kept in m_textField, a second in m_textField2.
  engine::ui::TextField* AddPopupTextField(const engine::Vec2& position, const std::string& placeholder);
  // The answer's mouse-up handler on the button: the frame's left click over
  // the button, then the answer (which closes the popup when it is done).
  void OnAnswer(const std::shared_ptr<UIButton>& button, std::function<void()> answer);
  // The backdrop ends 32.5 below the cursor; the popup stays inside the window.
  void FitBackdrop(engine::Vec2& cursor);
  // What the player typed, trimmed and without colour markup.
  static std::string EntryText(const engine::ui::TextField* field);
  // A popup the player's own click asked for shows at once in front of every
  // window, where it found a free place or, without one, over the others:
  // it never waits behind questions (the tutorial's) already standing.
  void ShowInFront();

  // ---- Builders ----
  // A translated tip, with a picture when one is named, once per game through UI::ShowAlertOnce.
  void CreateAlertPopup(int objectID, bool isModal, const std::string& popupName, const std::string& textKey,
                        const std::string& image);
  // A text with a close button; its id is the name followed by the number,
  // so that popups of one name with different numbers stand side by side.
  // The text is wrapped at 36 characters unless kept as is.
  void CreateMessagePopup(const std::string& popupName, int number, bool keepAsIs, const std::string& text);
  // The popup of a quest stage: the stage's tip and picture, "next" and
  // "previous" when its objectives wait for those clicks, and the end button.
  void QuestStagePopup(int stageRecordID, int questID);
  // A baby of the household has grown into a child (modal).
  void CreateBabyToGrownupPopup(const CharStack& character);
  // A child has reached puberty (modal).
  void CreatePubertyPopup(const CharStack& character);
  // A long-lived item of a person (or, for 0, of the household) wore out.
  void CreateExpiredAssetPopup(int personID, int wareRecordID);
  // A new first and last name for a person (modal); an empty field keeps the old name.
  void CreateNameChangePopup(int personID);
  // A name for a firm; an empty field keeps the old name.
  void CreateRenameFirmPopup(int firmID);
  // A staff member asks for more pay (modal, closed at the month end).
  void CreateStaffWageRequestPopup(const StaffStack& staff);
  // A stranger met by the person during the action (modal): keeping it
  // makes it known to the household, "no" lets it go. Nothing opens when
  // the person is gone.
  void CreateMeetPersonPopup(int personID, const CharStack& stranger, int presetID, const XMLInfo& action);

  // ---- Decisions about property (modal, closed at the month end) ----
  // Every answer looks at the property again when clicked: the popup shows
  // the state it was built on, the rules decide on the state of the click.
  // A buyer's offer and a tenant's application for an owned property.
  void CreateRestateAcceptSalePopup(int propertyID);
  void CreateRestateAcceptTenantPopup(int propertyID);
  // A tenant's lease ran out: the player haggles the rent in 5 % steps and
  // puts it to the tenant.
  void CreateRestateRenewTenantPopup(int propertyID);
  void AddRentHaggleRows(engine::Vec2& cursor, const HouseStack& property);
  // One step of the rent asked; either label may be null.
  void ChangeTenantRent(int propertyID, engine::Label* renewalLabel, engine::Label* chanceLabel, double factor);
  // Puts the rent to the tenant; the answer replaces the renewal text and
  // the buttons grey for good. Refused by the rules: nothing changes.
  void AnswerTenantRenewal(int propertyID, engine::Label* renewalLabel, const std::vector<engine::Node*>& buttons);
  // The acceptance label's text for the rent the property asks now.
  std::string AcceptChanceText(const HouseStack& property) const;
  // The rent buttons grey where a step would leave the rent as it is (the
  // bounds haggling keeps), and the note a greyed one shows.
  void ShowRentBounds(const HouseStack& property);
  std::string RentBoundText(const HouseStack& property, bool highest) const;
  // The raise and the lower button's backs while the haggling rows stand.
  const std::pair<engine::Node*, engine::Node*>& GetRentButtons() const { return m_rentButtons; }
  // The lease of the household's rented home runs out.
  void RenewLeasePopup(int propertyID);

  // ---- Decisions about money (modal, closed at the month end) ----
  // Repaying a debt in full or in part (a slider from 0 to 100 %, or to 5 %
  // in fine steps); taking an investment out now.
  void CreateRepayDebtPopup(int debtID);
  void CreateRetrieveInvestmentPopup(int investmentID);
  // What the partial answer repays: whole cents per percent of the debt
  // (at least one), a twentieth of it in fine steps, never above the debt.
  static long long PartialRepayment(long long principal, int percent, bool fineSteps);
  static long long RepaymentStep(long long principal);

  // ---- Decisions about firms ----
  // A buyer's offer for a firm on the market; closing a firm for good; the
  // warning before closing a firm that still owes work this month.
  void CreateFirmAcceptSalePopup(int firmID);
  void CreateFirmCloseConfirmPopup(int firmID);
  void CreateFirmWarningReputationHit(int firmID);

  // ---- Selling an item (modal) ----
  // One confirmation, under one key for every kind of item, spares the
  // question for the next 30 seconds; only a sale that happened opens it.
  static constexpr int kSaleConfirmKey = 77777;
  void CreateSellAssetStackPersonPopup(int personID, int assetID, long long priceCents);
  void CreateSellAssetStackHouseholdPopup(int assetID, long long priceCents);
  void CreateSellAssetStackFirmAssetPopup(int firmID, int assetKey);
  void CreateSellAssetStackFirmInventoryPopup(int firmID, int wareID);
  // The openers of the item buttons: sell at once inside the window of a
  // confirmation, else ask.
  static void SellPersonAssetOrAsk(const InfoGen& bundle, int personID, int assetID, long long priceCents);
  static void SellHouseholdAssetOrAsk(const InfoGen& bundle, int assetID, long long priceCents);
  static void SellFirmAssetOrAsk(const InfoGen& bundle, int firmID, int assetKey);
  static void SellFirmInventoryOrAsk(const InfoGen& bundle, int firmID, int wareID);

  // ---- Search results ----
  // What a finished search found: an icon a find; a click opens the actions
  // panel there for the selected person on the tab, hovering points the
  // map at it. Looking changes nothing; each search opens its own popup.
  void CreateFoundJobsPopup(const std::vector<JobStack>& jobs, const std::string& title, const std::string& tab);
  void CreateFoundSitesPopup(const std::vector<Site>& sites, const std::string& title);
  void CreateFoundPropertiesPopup(const std::vector<HouseStack>& offers, const std::string& title,
                                  const std::string& tab);
  // Who moves into the property the person picked: a member (a home) or a
  // closed firm whose business fits it (premises).
  void CreateMoveInPopup(int personID, const HouseStack& house);

  // ---- Rows the decision popups share ----
  // Site buttons in a grid of six columns below the cursor, kept in out by
  // site id; with handlers a click opens the site's actions panel on the tab
  // and hovering points the map at it. The cursor moves below the grid.
  void AddSiteButtons(std::map<int, std::shared_ptr<UIButton>>& out, const std::vector<int>& siteIDs,
                      engine::Vec2& cursor, bool withHandlers, const std::string& tabName);
  // The firm's button (the cursor does not move); a click opens the firm panel.
  void AddFirmButton(int firmID, const engine::Vec2& position);
  // "remove" between the answer and the close button: takes the property
  // off the rental (kind 0) or sale (kind 1) market, or the firm off it.
  void AddRemoveFromMarketButton(int kind, const HouseStack& property);
  void AddRemoveFirmFromMarketButton(int firmID);
  // Selection and hover of a choice button kept under the key: an enabled
  // choice takes the blue glow, a greyed one explains itself.
  void AttachChoiceListeners(const std::string& choiceKey, const std::list<ActionProblem>& problems);

  // ---- Life and work (modal, unless said otherwise) ----
  // The yearly review of the person's job (a copy): compliment the boss,
  // take a bonus or ask for a raise; cancel leaves it to be answered later.
  void CreatePerformanceReviewPopup(int personID, const JobStack& job);
  // A random child the person's passion may adopt into the household.
  void CreateAdoptChildPopup(int personID);
  // The relations panel's questions: a known person joins the household, a
  // member leaves it, a known person is forgotten.
  void CreateInvitePersonPopup(const CharStack& character);
  void CreateKickOutPersonPopup(int personID);
  void CreateDeleteStrangerPopup(const CharStack& character);
  // A household firm walks away from its active contract, at the reputation
  // change shown.
  void CreateCancelContractPopup(int firmID, int contractID);
  // The site of a passion's goal among the city's sites that fit it; when
  // none does, a shortcut to the search for potential sites (not modal).
  void CreateChooseGoalSitePopup(int passionID, int goalNumber);

  // ---- The developer popups of the map editor ----
  // Cleaning one country's people's name lists ("extraData/namesPeople",
  // code + "FirstNamesF", "FirstNamesM", "LastNames"), the field starting
  // with the text given; every country's; one road-name file of
  // "data/cities"; printing random names of a list (the popup stays open).
  void CreateCleanPeopleNamesPopup(const std::string& initialCode);
  void CreateCleanAllPeopleNamesPopup();
  void CreateCleanRoadNamesPopup();
  void CreateRandomNameCheckPopup();
  // Cleans the three lists of the country code, one note a list.
  void CleanNameLists(const std::string& code);
  void OnClickCleanAllPeopleNames();
  // False (the popup stays open) when the typed file was not found.
  bool OnClickCleanRoadNames();
  // Writing a copy of the layer, as it is now, as a city file under a typed
  // name in "data/cities"; an existing file is replaced only on a second
  // "Save" of the same name.
  void CreateSerialiseMapClassPopup(const MapClass& layer);
  // True when the file was written (the popup closes).
  bool OnClickSerialiseMapClass(const MapClass& layer, std::string& confirmedPath);

  engine::ui::Layout* GetContentLayout() const { return m_contentLayout; }
  engine::ui::Layout* GetButtonLayout() const { return m_buttonLayout; }
  engine::ui::Layout* GetExtraLayout() const { return m_extraLayout; }

  int m_popupIndex = 0;        // the popup's key in the pool; fixes its place in the cascade
  std::string m_popupID;       // the builder's name and its object's id; empty while free
  int m_isModal = 0;           // while visible and not 0, no game hour passes
  int m_closeAtMonthEnd = 0;   // the month end closes it
  engine::ui::TextField* m_textField = nullptr;
  engine::ui::TextField* m_textField2 = nullptr;
  std::map<std::string, std::shared_ptr<UIButton>> m_choiceButtons;  // choice rows by key
  std::string m_selectedChoice;
  int m_questID = 0;           // the quest whose stage it shows; 0 for others
  long long m_openedAt = 0;    // the order popups opened in: waiting ones show in it
  bool m_waitsForSummary = false;  // opened by the month's steps: comes with the month's summary
  bool m_warningShown = false; // the stage's end-early warning was shown

 private:
  std::pair<engine::Node*, engine::Node*> m_rentButtons{nullptr, nullptr};
  // The popup's top centre, as a fraction of the window, for its place in the cascade.
  engine::Vec2 CascadeFraction(const engine::Vec2& offset) const;
  // Keeps the backdrop of the given height inside the window.
  void KeepInsideWindow(float drawnHeight);
  // Clear of the other popups, or waiting hidden until a place is free.
  void StandApartOrWait();
  // Held back by the month's summary: a question while it is due or shown, a lesson while it is due.
  bool HeldBySummary() const;
  // A popup may wait when it finds no free place: only while others show.
  bool OthersShowing() const;
  // ---- Lessons, one at a time (UIPopupLessons.cpp) ----
  // A lesson earned shows at once, setting aside the one that showed; when
  // it is done, the next comes: the newest not yet read, else the one in
  // front last. One not yet read waits at most a turn: a lesson left open
  // this many game hours gives way to it, and counts as read from then on
  // (lessons left open do not take turns).
  static constexpr long long kLessonTurnHours = 12;
  // A lesson has been read once it stood this long on the screen while the
  // clock stood; one that flashed by as the clock was set running was not.
  static constexpr long long kLessonReadMs = 4000;
  // The lessons that show wait hidden, for this one came after them.
  void SetShownLessonsAside();
  // The lesson that shows; null when none.
  static UIPopup* ShownLesson(UI& ui);
  // The waiting lesson due next (none held back by the month's summary).
  static UIPopup* NextWaitingLesson(UI& ui);
  // It shows from this game hour on.
  void BeginTurn();
  // Shown as it is now, it counts as read (it keeps the time it has stood still).
  bool ReadOnTheScreen(const UI& ui);
  long long GameHour() const;
  bool m_lessonSeen = false;       // it has stood on the screen long enough to be read
  long long m_turnStartedAt = 0;   // the game hour its showing began
  long long m_inFrontOrder = 0;    // when its showing began, in the order lessons came to the front
  long long m_stillSinceMs = -1;   // since when it has shown with the clock standing; -1 while the clock runs
  // A new place: a lesson that found no better one looks again.
  void RememberPlace();
  // The lesson's upkeep of Update.
  void KeepLessonClear();

  int ShownStagePopups() const;
  void AddPicture(engine::Vec2& cursor, const std::string& image);
  // Text, fitted backdrop and one close button: the plain notices.
  void BuildNotice(const std::string& text, const engine::Vec2& closeAt);
  void OnQuestEnd(int questID, bool confirmEnd, bool endsQuest);
  // While the pointer is over the node: the map outline on the tile (0 or
  // more) and the tooltip (when not empty).
  void HoverMapButton(engine::Node* node, const std::string& tip, int tile, engine::EventMouse* event) const;
  // The site's actions panel for the selected person, while the popup shows.
  void OpenSiteForSelected(int siteID, const std::string& tab) const;
  // A button of a place on the map: a click opens it, hovering points at it.
  void AddMapButton(const std::shared_ptr<UIButton>& button, int siteID, int tile, const std::string& tip,
                    const std::string& tab);
  // The cells of a six-column grid of 65 x 65 and the height it drops by.
  static std::vector<engine::Vec2> GridBelow(int count, float& drop);
  // The middle left of each site row, in one column for a few sites and in
  // two for more, and the height the rows drop by.
  static std::vector<engine::Vec2> SiteRowsBelow(int count, float& drop);
  // A picture on its button with its title beside it, fitted to the units.
  std::shared_ptr<UIButton> AddPictureRow(engine::Node* parent, const std::string& icon, const std::string& title,
                                          const engine::Vec2& position, int titleUnits);
  std::shared_ptr<UIButton> AddMarketButton();
  void AddHoverTip(const std::shared_ptr<UIButton>& button, const std::string& tip);
  // The offer popups of a property share one shape (sale or tenant).
  void BuildPropertyOffer(int propertyID, bool sale);
  void BuildOfferAnswer(int propertyID, bool sale, const HouseStack& house);
  // An answer button greyed, with its reasons as its tooltip, when there are any.
  void ShowReasons(const std::shared_ptr<UIButton>& button, const std::list<ActionProblem>& problems);
  void PushNoteText(const std::string& text, bool error) const;
  std::string Money(long long cents) const;
  // The three search results share one grid of icons.
  struct Find {
    int siteID = 0;
    int tile = -1;
    std::string icon;
    std::string tip;
  };
  void BuildFinds(const std::vector<Find>& finds, const std::string& title, const std::string& tab);
  Find FindAtSite(int siteID, const XMLInfo& record) const;
  // The item sale question of every kind: the price, "yes" with its sale.
  void BuildSaleQuestion(const std::string& popupID, long long priceCents, std::function<bool()> sell);
  // The staff record of the character at the firm; null when it left.
  StaffStack* FindStaffMember(int firmID, int charID) const;
  // Repays the debt as it stands: whole (percent -1) or the slider's part.
  void RepayDebtNow(int debtID, int percent, bool fineSteps);
  // The row of a character offered to the household and its personality;
  // the cursor moves below them.
  void AddOfferedPerson(engine::Vec2& cursor, const CharStack& character, int viewerID, int presetID);
  // The three questions of who belongs to the household share one shape:
  // the text, "yes" with its answer (false keeps the question open), "no".
  void AskAboutMembership(const std::string& popupID, const std::string& text, bool membersChange,
                          std::function<bool()> answer);
  // The relations panel, when shown, and the character selector after a change of who is known.
  void RefreshRelationsAfterAnswer(bool membersChanged) const;
  // The three review answers as choice rows, "schmooze" selected.
  void AddReviewChoices(engine::Vec2& cursor, const PerformanceReview& review);
  // The goal's site buttons: a click chooses the site, hovering points at it.
  void AddGoalSiteButtons(engine::Vec2& cursor, int passionID, const std::vector<int>& sites);
  // No site fits the goal: "none" and the search for potential sites.
  void AddGoalSiteSearch(engine::Vec2& cursor, const XMLInfo& passion, int goalNumber);
  // The move-in rows of the closed firms that fit the premises; false when none.
  bool AddFirmMoveInRows(const HouseStack& house, const XMLInfo& property, engine::Vec2& rows);
  std::string Text(const std::string& key, const std::string& p1 = "", const std::string& v1 = "",
                   const std::string& p2 = "", const std::string& v2 = "", const std::string& p3 = "",
                   const std::string& v3 = "", const std::string& p4 = "", const std::string& v4 = "") const;

  engine::ui::Layout* m_contentLayout = nullptr;
  engine::ui::Layout* m_buttonLayout = nullptr;
  engine::ui::Layout* m_extraLayout = nullptr;
  bool m_waiting = false;
  bool m_placedBeforeFit = false;  // placed since its frame was last fitted
  float m_stuckSignature = 0.0f;  // the surroundings in which a lesson last found no better place
  float m_bottomMargin = 0.0f;  // a stage popup keeps its bottom this far above the window's
};

// The rows of choices some decision popups offer (a performance review's
// compliment, bonus or raise). The in-game layer owns one and gives it the bundle.
class PopupRowBuilder {
 public:
  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }
  // A choice row 162.5 below the cursor with its work performance box,
  // greyed when it has problems; kept under its key. The cursor moves down
  // by the row's height, as list rows follow one another.
  std::shared_ptr<UIButton> CreateChoiceRow(std::map<std::string, std::shared_ptr<UIButton>>& choiceButtons,
                                            engine::Node* parent, engine::Vec2& cursor, float performance,
                                            long long newWage, long long bonus, int jobRecordID,
                                            const std::string& key, const std::string& title,
                                            const std::string& icon, const std::list<ActionProblem>& problems) const;
  // The selection glow of the chosen row framed around the row: its picture and its title.
  static void FitChoiceGlow(const std::map<std::string, std::shared_ptr<UIButton>>& choiceButtons,
                            const std::string& selected);

 private:
  InfoGen m_infoGen;
};

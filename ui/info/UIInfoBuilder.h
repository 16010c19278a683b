#pragma once
// The builder of detail boxes, list rows and action buttons, and of the small
// texts (dates, years, work times) and sprite names every window writes the
// same way. It holds its copy of the bundle and nothing else: no state
// survives a call, and everything a row's handler needs is copied into it
// when the row is built.
//
// Detail boxes: a strip of small icons beside a row, each with a tooltip. A
// box starts at its anchor plus (55.25, -13) x the UI scale and moves the
// caller's cursor right by 1.05 icon widths for each icon, so the next box
// given the same cursor continues the strip. Each box first works out its
// icons (sprite and hover text; the Get...Icons operations) and then adds
// them; an icon whose text is empty is a bare icon.
//
// Rows: list items with the back at their left middle and the label to the
// right; a row whose action is not possible now is greyed (opacity below
// 255), and its click only repeats the first reason as an error note. Clicks
// take the frame's left click (UIFactory::IsLeftClick), hovers ask for the
// tooltip wrapped at 37 characters.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/ActionProblem.h"
#include "actions/AutoStack.h"
#include "actions/PlayerAction.h"
#include "platform/engine/Types.h"
#include "world/InfoGen.h"

namespace engine {
class EventListenerMouse;
class EventMouse;
class Label;
class Node;
}  // namespace engine

class CharStack;
class Person;
struct ContractStack;
struct EduStack;
struct FirmStack;
struct HouseStack;
struct Instrument;
struct JobStack;
struct PassionStack;
struct ServiceStack;
struct StaffStack;
struct UIButton;
struct XMLInfo;

// What an action's detail box shows beyond its own icons.
struct ActionInfoOptions {
  bool a_rowFlag = false;          // carried for the list rows
  int a_rowMode = 0;               // carried for the list rows (0, 1 or 2)
  bool a_showRequirements = false; // the requirements sub-box is added
  int a_firmID = 0;                // the firm the action is shown for; 0 a person

  ActionInfoOptions() = default;
  ActionInfoOptions(bool rowFlag, int rowMode, bool showRequirements)
      : a_rowFlag(rowFlag), a_rowMode(rowMode), a_showRequirements(showRequirements) {}
  // The same four words as the checks of an action row: a row that checks the
  // person's own requirements shows them.
  explicit ActionInfoOptions(const ActionCheckOptions& check)
      : a_rowFlag(check.checkMoney),
        a_rowMode(check.queuedCheck),
        a_showRequirements(check.checkCurrentJob),
        a_firmID(check.boxFirmID) {}
};

// One icon of a detail box: its sprite and its hover text.
struct InfoIcon {
  std::string a_icon;
  std::string a_tip;
};
using InfoIcons = std::vector<InfoIcon>;

class UIInfoBuilder {
 public:
  static constexpr int kLabelWidthUnits = 18;  // action rows fit their label into 270 pixels
  // The actions panel's column of priority controls beside its work and
  // study rows, near the panel's right edge: the names take the room before it.
  static constexpr float kActionPriorityColumn = 540.0f;
  // A section title (a window's tab) stands on the 64 pixel item slot that
  // list rows need for their record icons, drawn at 52: the windows' tab rows
  // are laid out for tabs that size (six in a row of 325, a filter box 48.75
  // under a row's middle), and a larger tab reaches onto what stands under it.
  static constexpr float kSectionTitleScale = 0.8125f;

  void SetInfoGen(const InfoGen& infoGen) { m_infoGen = infoGen; }

  // ---- Dates, years, work times and sprite names ----
  // The calendar year of a month index (-1: now): "startMillenium" +
  // "startYear" + the years passed; the short form leaves out the millennium.
  std::string GetStartYear(int monthIndex, bool shortForm) const;
  // The year (July to June) a month index (-1: now) counts in for taxes.
  std::string GetFinancialYear(int monthIndex, bool unused = false) const;
  // The month's name (short names in the short form), a blank and its year;
  // -1 is the current month.
  std::string GetDateString(int monthIndex, bool shortForm) const;
  // Full time (1), part time (2) and casual (3) work; empty for any other kind.
  std::string GetWorkTimeTitle(int jobType) const;
  std::string GetWorkTimeTip(int jobType) const;
  std::string GetWorkTimeIcon(int jobType) const;
  // "UINum1" to "UINum4"; "UINumX" for any other number.
  std::string GetNumberSprite(int number) const;
  // How much the person wants a candidate with a priority: up (two, one),
  // down (one, two) or a cross; an exclamation mark when it cannot be done.
  std::string GetChangeArrowSprite(const AutoStack& candidate) const;

  // ---- Economy, policy and net-worth texts ----
  // Each appends to a tooltip text being built why a figure of the record is
  // what it is. Direction 1: a rise is good for the player (blue), -1 bad.
  // The record's industries' price levels against the general level;
  // trailing line breaks are then removed.
  void AddIndustryImpactText(const XMLInfo& record, std::string& text, int direction) const;
  // The industries' growth, a rise always shown as good; line breaks stay.
  void AddInflationImpactText(const XMLInfo& record, std::string& text, int unused = 0) const;
  // The policies the record's prices follow, then the extra policy ids.
  void AddCityPolicyText(const XMLInfo& record, std::string& text, int direction,
                         std::vector<int> extraPolicyIDs) const;
  // The wealthy household's surcharge, when the record has one.
  void AddNetWorthText(const XMLInfo& record, std::string& text, int direction) const;

  // ---- Detail-box frame ----
  // Where every box starts: (55.25, -13) x the UI scale from its anchor.
  engine::Vec2 GetBoxOffset() const;
  // One icon of a box at anchor + offset + cursor; the cursor moves right.
  std::shared_ptr<UIButton> AddBoxIcon(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                                       const std::string& iconName, const std::string& tip) const;
  // The icons in order at position + cursor, the cursor moving right.
  void AddBoxIcons(engine::Node* parent, const engine::Vec2& position, engine::Vec2& cursor,
                   const InfoIcons& icons) const;

  // A section's title button: the icon on "UIItemTitle" at position +
  // offset, drawn at kSectionTitleScale, with a hover tooltip; the offset
  // moves right by 1.05 of the button's drawn width. Returns the button's listener (the caller adds its
  // click) and the button.
  std::pair<engine::EventListenerMouse*, std::shared_ptr<UIButton>> CreateSectionTitle(engine::Node* parent,
                                                                                       const engine::Vec2& position,
                                                                                       engine::Vec2& offset,
                                                                                       const std::string& iconName,
                                                                                       const std::string& tip) const;

  // ---- The action box ----
  // What an action does for the person: preferences and needs, meeting
  // people, statuses, experience, wares, money, the firm's brand, the
  // requirements (when asked), its end, cool-down, taxes, passions, a hint
  // and the property kinds. Nothing for a person that does not exist.
  void AddActionInfo(int personID, int actionObjInfoID, engine::Node* parent, const engine::Vec2& anchor,
                     engine::Vec2& cursor, const ActionInfoOptions& options) const;
  InfoIcons GetActionInfoIcons(int personID, int actionObjInfoID, const ActionInfoOptions& options) const;
  // The cool-down icon's text: the interval's kind, length, the month the
  // action was last done and when it may be done again.
  std::string GetCooldownText(const XMLInfo& action, const Person& person) const;
  // The passions the action serves, each with the goals it moves.
  std::string GetPassionText(const XMLInfo& action, const Person& person) const;

  // ---- Requirements ----
  // Experience, age and circumstances, the police report and child care,
  // coloured by whether the person meets them now (blue) or not (red).
  void AddRequirementsInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                           engine::Vec2& cursor, const engine::Vec2& offset,
                           const std::shared_ptr<Person>& person) const;
  InfoIcons GetRequirementsIcons(const XMLInfo& record, const std::shared_ptr<Person>& person) const;
  // The wares, ware tags and properties the record needs and takes away.
  void AddWareRequirementsInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                               engine::Vec2& cursor, const std::string& section, const engine::Vec2& offset) const;
  InfoIcons GetWareRequirementsIcons(const XMLInfo& record, const std::string& section) const;

  // ---- Outcomes ----
  // The money the record earns (or costs) at (section, "money").
  void AddMoneyChangeInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                          const std::shared_ptr<Person>& person, const std::string& section,
                          const engine::Vec2& offset) const;
  InfoIcons GetMoneyChangeIcons(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                const std::string& section) const;
  // The wares and properties it makes, and how automatic play counts them.
  void AddSpawnInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                    const std::string& section, const engine::Vec2& offset) const;
  InfoIcons GetSpawnIcons(const XMLInfo& record, const std::string& section) const;
  // The experience it gives, less for a child (a person not given counts as grown up).
  void AddExperienceGainInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                             engine::Vec2& cursor, const std::shared_ptr<Person>& person, const std::string& section,
                             const engine::Vec2& offset, const std::string& titleKey) const;
  InfoIcons GetExperienceGainIcons(const XMLInfo& record, const std::shared_ptr<Person>& person,
                                   const std::string& section, const std::string& titleKey) const;
  // One icon a utility the item or property uses while it is owned, with its monthly cost.
  void AddPassiveConsumptionInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                 engine::Vec2& cursor, const engine::Vec2& offset) const;
  InfoIcons GetPassiveConsumptionIcons(const XMLInfo& record) const;

  // ---- Industries, property types, sites and homes ----
  // How many results a search for the job or real-estate kind finds at most
  // (never shown below 0), and the industries behind it.
  void AddOutcomeIndustriesInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                                engine::Vec2& cursor) const;
  InfoIcons GetOutcomeIndustriesIcons(const XMLInfo& record) const;
  // How many more sites of the kind the city allows (never shown below 0).
  void AddSiteOutcomeIndustriesInfo(const XMLInfo& site, engine::Node* parent, const engine::Vec2& anchor,
                                    engine::Vec2& cursor) const;
  InfoIcons GetSiteOutcomeIndustriesIcons(const XMLInfo& site) const;
  // The property kinds a record needs and the industries it belongs to.
  void AddPropertyTypeInfo(const XMLInfo& record, engine::Node* parent, const engine::Vec2& anchor,
                           engine::Vec2& cursor) const;
  InfoIcons GetPropertyTypeIcons(const XMLInfo& record) const;
  // What a site kind offers: activities, jobs, courses, real estate, shopping, finance.
  void AddSiteInfo(const XMLInfo& site, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor) const;
  InfoIcons GetSiteIcons(const XMLInfo& site) const;
  // What can be done at home in a kind of property, and how large such homes are.
  void AddHomeActivitiesInfo(const XMLInfo& restate, engine::Node* parent, const engine::Vec2& anchor,
                             engine::Vec2& cursor) const;
  InfoIcons GetHomeActivitiesIcons(const XMLInfo& restate) const;
  // The head of a list entry: the record's picture and name, 32.5 left of the
  // cursor; the cursor moves down, so icon items form a column.
  std::shared_ptr<UIButton> CreateIconItem(const XMLInfo& record, engine::Node* parent, engine::Vec2& cursor,
                                           const std::string& tip) const;

  // ---- Usage icons ----
  // One icon a utility of the usage map, in id order from base; its tooltip
  // reads this month's usage of the person (id above 0), else the firm (id
  // above 0), else the household, when it is shown.
  std::map<int, std::shared_ptr<UIButton>> CreateMeasurementRow(engine::Node* parent, const engine::Vec2& base,
                                                                int personID, int firmID,
                                                                std::map<int, float> usage) const;
  // One icon a home service, with a warning mark while it has problems.
  std::map<int, std::shared_ptr<UIButton>> CreateUtilityUsageRow(engine::Node* parent, const engine::Vec2& base,
                                                                 const std::map<int, ServiceStack>& services) const;
  // The hover handlers of the two rows.
  void ShowMeasurementTip(const std::shared_ptr<UIButton>& icon, int tagID, int personID, int firmID,
                          const std::string& unit, const std::string& name, engine::EventMouse* event) const;
  void ShowHomeServiceTip(const std::shared_ptr<UIButton>& icon, int serviceID, const std::string& name,
                          engine::EventMouse* event) const;
  // Their texts, as the live figures stand now.
  std::string GetMeasurementTipText(int tagID, int personID, int firmID, const std::string& unit,
                                    const std::string& name) const;
  std::string GetHomeServiceTipText(int serviceID, const std::string& name) const;

  // ---- Properties, debts and leases ----
  // A property as the household sees it: its floorspace, the lease left,
  // offers for sale or rent, its tenant or occupant, what renting or buying it
  // would cost, the rent paid, its tax and, owned, its price and value; then
  // the utilities it uses and its kinds and trades. The box keeps a cursor of
  // its own, so its strip always starts at the anchor. Returns where the
  // strip ends (where a next icon would stand), in the parent.
  engine::Vec2 AddRestateInfo(const HouseStack& property, engine::Node* parent, const engine::Vec2& anchor) const;
  InfoIcons GetRestateIcons(const HouseStack& property) const;
  // What an offer asks (a monthly rent, or a price), as a list row shows it
  // beside the property: a label ending at the point, a large sum shortened
  // to thousands or millions ("245K mk"; the row's details hold it whole),
  // shrunk (never below a readable size) to the width it may take; its hover
  // names what the figure is, and of which offer (its address and floor
  // space, OfferText). Null for an offer that asks nothing.
  engine::Label* CreateOfferPriceLabel(engine::Node* parent, const engine::Vec2& rightEnd, long long cents, bool rent,
                                       float maxWidth, const std::string& offer = "") const;
  // The same on a row's line of detail icons ending at stripEnd: a figure that
  // cannot end at rightEnd without running into the icons starts after them.
  engine::Label* CreateOfferPriceAfterStrip(engine::Node* parent, const engine::Vec2& rightEnd,
                                            const engine::Vec2& stripEnd, long long cents, bool rent,
                                            float maxWidth, const std::string& offer = "") const;
  // One offer told apart from others of its kind: its address and floor space.
  std::string OfferText(const HouseStack& property) const;
  // A loan, deposit or investment: bankruptcy, maturity, collateral, a
  // delayed start, principal, earnings, the rate and how an annuity's
  // instalment splits, and whether its interest is tax deductible.
  void AddDebtInfo(Instrument instrument, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor) const;
  InfoIcons GetDebtIcons(const Instrument& instrument) const;
  // What ending a rented home's lease early costs; nothing when it costs nothing.
  void AddBreakFeeInfo(const HouseStack& rented, engine::Node* parent, const engine::Vec2& anchor,
                       engine::Vec2& cursor) const;
  InfoIcons GetBreakFeeIcons(const HouseStack& rented) const;

  // ---- Study ----
  // A person's enrolment: when it completes, the months left, the study
  // progress (read at every hover) and the courses that follow by themselves.
  void AddEnrolmentInfo(int personID, const EduStack& enrolment, engine::Node* parent, const engine::Vec2& anchor,
                        engine::Vec2& cursor) const;
  // The progress icon's text is left empty: it is read when hovered.
  InfoIcons GetEnrolmentIcons(const EduStack& enrolment) const;
  void ShowStudyProgressTip(const std::shared_ptr<UIButton>& icon, int personID, int enrolmentID,
                            engine::EventMouse* event) const;
  // A course on offer: its hours a month, its length and its price.
  void AddCourseInfo(const XMLInfo& course, engine::Node* parent, const engine::Vec2& anchor,
                     engine::Vec2& cursor) const;
  InfoIcons GetCourseIcons(const XMLInfo& course) const;

  // ---- People ----
  // A firm's applicant (view mode 1) or member of staff (2): who, the wage
  // with its hours and pay an hour, and how well the member works the job.
  void AddStaffInfo(StaffStack staff, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                    int viewMode) const;
  InfoIcons GetStaffIcons(const StaffStack& staff, int viewMode) const;
  // Another person as the viewer (else the selected member) sees them:
  // personality, how well their likes match, age and sex, and what they
  // started out knowing. Nothing without a viewer.
  void AddPersonInfo(const CharStack& shown, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                     int viewerID, bool showDetails) const;
  InfoIcons GetPersonIcons(const CharStack& shown, int viewerID, bool showDetails) const;

  // ---- Jobs and contracts ----
  // A job as the person sees it: the pay agreed or offered (with why), the
  // hours a month and, with showPerformance 1, where the performance stands.
  // Nothing for a person that does not exist.
  void AddEmploymentInfo(int personID, const JobStack& job, engine::Node* parent, const engine::Vec2& anchor,
                         engine::Vec2& cursor, int showPerformance) const;
  InfoIcons GetEmploymentIcons(int personID, const JobStack& job, int showPerformance) const;
  // The hours of work the holder may miss before the performance falls to
  // the minimum (below 0 when it is below already).
  static int GetMissableHours(float performance, float minimum);
  // A firm's contract, offered or worked on: payouts, dates, the job hours
  // it asks and, when worked on, how well the firm keeps up.
  void AddContractInfo(const FirmStack& firm, const ContractStack& contract, engine::Node* parent,
                       const engine::Vec2& anchor, engine::Vec2& cursor, bool isOffer) const;
  InfoIcons GetContractIcons(const FirmStack& firm, const ContractStack& contract, bool isOffer) const;

  // ---- Businesses and firms ----
  // A kind of business: its jobs, assets, inventory, the premises it needs
  // and, with showEstimate, what founding one costs; then its kinds and trades.
  void AddBusinessTypeInfo(const XMLInfo& business, engine::Node* parent, const engine::Vec2& anchor,
                           engine::Vec2& cursor, bool showEstimate) const;
  InfoIcons GetBusinessTypeIcons(const XMLInfo& business, bool showEstimate) const;
  // Half again what the first default job's assets, inputs and six months
  // of its wages cost, in cents; with a breakdown, one line per cost.
  long long GetStartupEstimate(const XMLInfo& business, std::string* breakdown) const;
  // Whether a firm is for sale and at what price, and what it is worth.
  void AddFirmForSaleInfo(const FirmStack& firm, engine::Node* parent, const engine::Vec2& anchor,
                          engine::Vec2& cursor) const;
  InfoIcons GetFirmForSaleIcons(const FirmStack& firm) const;
  // A firm's job: the assets, furnishings and inventory it uses, the jobs it
  // brings, the income and foot traffic of an hour and the outsourcing price.
  void AddJobInfo(const FirmStack& firm, const JobStack& job, engine::Node* parent, const engine::Vec2& anchor,
                  engine::Vec2& cursor) const;
  InfoIcons GetJobIcons(const FirmStack& firm, const JobStack& job) const;
  // A business's base job: its hours a month about (below 0: none) and the
  // secondary jobs those hours bring.
  void AddBaseJobHoursInfo(const ObjInfo& businessKey, const XMLInfo& job, int hours, engine::Node* parent,
                           const engine::Vec2& anchor, engine::Vec2& cursor) const;
  InfoIcons GetBaseJobHoursIcons(const ObjInfo& businessKey, const XMLInfo& job, int hours) const;

  // ---- Shopping, automatic play, reviews and home services ----
  // A ware in a shop bought for the person's household (firm 0) or a firm:
  // price, buyer, lifetime, utilities, speed, abilities, room and crowding.
  // Nothing for a person that does not exist.
  void AddShopItemInfo(int personID, int firmID, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                       ObjInfo item) const;
  InfoIcons GetShopItemIcons(int personID, int firmID, const ObjInfo& item) const;
  // What an automatic-play candidate buys, and the firm it concerns.
  void AddAutoBuyInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                      AutoStack candidate) const;
  InfoIcons GetAutoBuyIcons(const AutoStack& candidate) const;
  // A performance review in one icon: the change, the new wage, the bonus
  // and how the job's trades move prices.
  void AddWorkPerformanceInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor, float change,
                              long long newWage, long long bonus, int jobRecordID) const;
  InfoIcons GetWorkPerformanceIcons(float change, long long newWage, long long bonus, int jobRecordID) const;
  // A home service: its cost an active hour, what it covers, its kinds and trades.
  void AddHomeServiceInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                          int serviceTagID) const;
  InfoIcons GetHomeServiceIcons(int serviceTagID) const;

  // ---- Passions and goals ----
  // A passion: its activities and courses with where they count, its goals,
  // what it asks of the person (when there is one), its kinds and trades.
  void AddPassionInfo(int personID, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                      ObjInfo passionKey) const;
  InfoIcons GetPassionIcons(int personID, const ObjInfo& passionKey) const;
  // One outcome of the passion's chosen goal: the activities it weighs,
  // what it gives and takes, conditions, opinion and whether it ends the
  // goal. Nothing for a person that does not exist.
  void AddGoalOutcomeInfo(int personID, engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor,
                          const PassionStack& passion, int outcome) const;
  InfoIcons GetGoalOutcomeIcons(int personID, const PassionStack& passion, int outcome) const;
  // Where a goal may be pursued; the icon stands even when nothing is listed.
  void AddValidSitesInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor, const XMLInfo& passion,
                         int goal) const;
  InfoIcons GetValidSitesIcons(const XMLInfo& passion, int goal) const;
  // Where an activity or course counts for the passion; nothing when nowhere.
  void AddOverviewInfo(engine::Node* parent, const engine::Vec2& anchor, engine::Vec2& cursor, int passionRecordID,
                       int id) const;
  InfoIcons GetOverviewIcons(int passionRecordID, int id) const;

  // ---- Action buttons and rows ----
  // The action that (section, key) of the source record names, checked for
  // the person; a default action (no type) with the reason "ERROR: Special
  // action missing for ..." when the record names none.
  PlayerAction ResolveSpecialAction(int personID, int siteID, const XMLInfo& source, int tagID, long long moneyCents,
                                    std::list<ActionProblem>* problems, int propertyID, int firmID,
                                    const std::string& actionType, const std::string& section,
                                    const std::string& key, ActionCheckOptions options) const;
  // A row that queues the special action for the selected person; null when
  // the record names no such action. The row position does not move.
  std::shared_ptr<UIButton> CreateActionButton(int personID, int siteID, const XMLInfo& source, int tagID,
                                               long long moneyCents, std::list<ActionProblem>* problems,
                                               engine::Node* parent, engine::Vec2* rowPosition,
                                               engine::Vec2* detailCursor, int propertyID, int firmID,
                                               const std::string& actionType, const std::string& section,
                                               const std::string& key, ActionCheckOptions options,
                                               const std::string& extraTip) const;
  // An action row of an automatic-play list: the row and, 325 to its right,
  // the priority control; the cursor moves down by the row.
  std::shared_ptr<UIButton> CreateActionRow(int candidateKind, int personID, int siteID, const XMLInfo& source,
                                            int tagID, long long moneyCents, std::list<ActionProblem>* problems,
                                            engine::Node* parent, engine::Vec2* cursor, const std::string& actionType,
                                            const std::string& section, const std::string& key,
                                            ActionCheckOptions options) const;
  // The row of an action: greyed with its reasons first in its tooltip when
  // there are any; a click queues the action for the selected person. Its
  // detail box follows for the selected person, with the requirements when
  // the options check them.
  std::shared_ptr<UIButton> CreateItemRow(const PlayerAction& action, engine::Node* parent, engine::Vec2* rowPosition,
                                          engine::Vec2* detailCursor, const std::string& name, const std::string& tip,
                                          const std::list<ActionProblem>& problems, ActionCheckOptions options) const;
  // The priority number (cycled by the left and right buttons) and the
  // desire arrow of a candidate; both null for a person that does not exist.
  std::pair<std::shared_ptr<UIButton>, std::shared_ptr<UIButton>> CreatePriorityRow(engine::Node* parent, int personID,
                                                                                   bool showWeight,
                                                                                   const engine::Vec2& position,
                                                                                   const AutoStack& candidate) const;
  // What a click on an action row does.
  void ClickActionRow(const std::shared_ptr<UIButton>& row, const PlayerAction& action,
                      const std::list<ActionProblem>& problems) const;
  // What a click on a priority number does: step -1 (left) or +1 (right).
  void ClickPriority(const std::shared_ptr<UIButton>& number, int personID, const AutoStack& candidate,
                     int step) const;
  // The number shown beside a priority: the sum of the last desire's terms,
  // or the weight of no priority (-1000).
  int GetPriorityWeightValue(int personID, const AutoStack& candidate) const;
  engine::Vec2 ShiftLeft(const engine::Vec2& position) const;
  engine::Vec2 ShiftRight(const engine::Vec2& position) const;

  // ---- List rows ----
  // Mode 1 an applicant (with the wage an hour and the hours a month 325 and
  // 455 to the right), 2 a member of staff; a CV button opens the member's
  // experience. The cursor does not move.
  std::shared_ptr<UIButton> CreateApplicantRow(const StaffStack& staff, engine::Node* parent, engine::Vec2* cursor,
                                               int mode) const;
  // Mode 1 the person's job, 2 an opening (with the job's action box); null
  // for a person that does not exist. The cursor moves down.
  std::shared_ptr<UIButton> CreateEmploymentRow(int personID, engine::Node* parent, engine::Vec2* cursor, int mode,
                                                const JobStack& job, const std::string& backName) const;
  // A firm's contract with its remaining payout (unless hidden). The cursor does not move.
  std::shared_ptr<UIButton> CreateContractRow(engine::Node* parent, engine::Vec2* cursor, int firmID, bool hidePayout,
                                              const ContractStack& contract) const;
  // A person with the portrait; nothing moves.
  std::shared_ptr<UIButton> CreatePersonRow(const CharStack& character, engine::Node* parent,
                                            const engine::Vec2& position, int viewerID, bool showDetails) const;
  // A property by its address; hovering points the map at it; the button
  // beside it opens the household's assets. The cursor moves down.
  std::shared_ptr<UIButton> CreatePropertyRow(engine::Node* parent, engine::Vec2* cursor, bool showAssetsButton,
                                              const HouseStack& property) const;
  // The action button of a property (rent, buy, move in); when the action
  // may be done its click also asks whether to move in. The cursor moves
  // down when there is a row.
  std::shared_ptr<UIButton> CreateSiteRow(int personID, std::list<ActionProblem>* problems, engine::Node* parent,
                                          engine::Vec2* cursor, engine::Vec2* detailCursor, long long moneyCents,
                                          const HouseStack& property, const std::string& actionType,
                                          const std::string& section, const std::string& key) const;
  // A site that opens its actions panel for the person on the tab (and,
  // with moveCamera, brings the map to it). Empty override texts take the
  // site's own. The cursor does not move.
  std::shared_ptr<UIButton> CreateSiteListRow(int personID, int siteID, engine::Node* parent, engine::Vec2* cursor,
                                              bool moveCamera, const std::string& tab, const std::string& text,
                                              const std::string& icon) const;
  std::shared_ptr<UIButton> CreateListItemRow(int personID, int siteID, engine::Node* parent, engine::Vec2* cursor,
                                              const std::string& tab, const std::string& text,
                                              const std::string& icon) const;
  // A list item row with the candidate's priority control and weight.
  std::shared_ptr<UIButton> CreateAutoActionRow(int personID, int siteID, engine::Node* parent, engine::Vec2* cursor,
                                                const AutoStack& candidate, const std::string& tab,
                                                const std::string& text, const std::string& icon) const;
  // A firm that opens the firm panel. The cursor does not move.
  std::shared_ptr<UIButton> CreateBusinessRow(engine::Node* parent, engine::Vec2* cursor, bool lowLabel,
                                              bool showDetails, const FirmStack& firm, const std::string& name,
                                              const std::string& icon) const;
  // The business row of a firm with the candidate's priority control.
  std::shared_ptr<UIButton> CreateAutoFirmRow(int personID, engine::Node* parent, engine::Vec2* cursor,
                                              const AutoStack& candidate, int firmID, const std::string& name,
                                              const std::string& icon) const;
  // A listed company with the shares held (when there are any).
  std::shared_ptr<UIButton> CreateSharesRow(int companyID, long long shares, const std::string& backName,
                                            engine::Node* parent, const engine::Vec2& position) const;
  // A list's title at base + cursor with its tip; the cursor moves right. The
  // caller adds its click to the listener.
  std::pair<engine::EventListenerMouse*, std::shared_ptr<UIButton>> CreateSectionTitle(engine::Node* parent,
                                                                                       const engine::Vec2& base,
                                                                                       engine::Vec2* cursor,
                                                                                       const std::string& title,
                                                                                       const std::string& tip) const;
  // A question mark that starts the tutorial quest of the help (unless it runs).
  std::shared_ptr<UIButton> CreateHelpButton(int questID, engine::Node* parent, const engine::Vec2& position) const;

 private:
  float UIScale() const;
  std::string Text(const std::string& key, const std::string& placeholder = "", const std::string& value = "") const;
  // The list the catalogue cached for the record, or the record's own when
  // it cached none (a record the catalogue never saw).
  std::vector<ObjInfo> CachedList(const XMLInfo& record, const std::string& section, const std::string& key) const;
  std::string FormatMoney(long long cents, bool abbreviate = false) const;
  // The text of the key, padded to the value column, then the value.
  std::string LabelLine(const std::string& key, const std::string& value) const;
  // An estimate of money: the cents cut to their first two digits.
  static long long EstimateCents(long long cents);
  // Parts of the property and debt boxes.
  std::string GetOwnedValueText(const HouseStack& property, const XMLInfo& record,
                                const std::string& estimatedPrice) const;
  std::string GetInterestRateText(const Instrument& instrument, const XMLInfo& record) const;
  std::string GetRepaymentSplitText(const Instrument& instrument, const XMLInfo& record) const;
  // Parts of the people, work, firm and shop boxes.
  std::string GetStartingExperienceText(const CharStack& shown) const;
  std::string GetPerformanceText(Person& person, const JobStack& job) const;
  std::string ContractStaffText(const FirmStack& firm, const ContractStack& contract) const;
  std::string GetContractPayoutText(const FirmStack& firm, const ContractStack& contract, bool isOffer) const;
  // The lines of what moves a firm's income, one sign a 5 %: its reputation,
  // its brand activities (when they move it) and the difficulty (when not 1).
  std::string GetRevenueFactorLines(int firmID, float salesMod, const std::string& indent) const;
  std::string GetJobIncomeText(const FirmStack& firm, const JobStack& job, const XMLInfo& business) const;
  // The text and, after it, why a price is what it is (wealth, trades, policies).
  std::string WithPriceReasons(const XMLInfo& record, std::string text) const;
  // The sprite name of a record's picture: a plain name or the blank hexagon.
  std::string RecordImage(const XMLInfo& record) const;
  // The same priority for every member offered the action at the site or at home.
  void SetHouseholdPriority(int priority, const AutoStack& candidate) const;
  void ShowThoughtsTip(engine::EventMouse* event, engine::Node* node, int personID, int autoStackID) const;
  // A usage icon of the tag at base + cursor; the cursor moves right.
  std::shared_ptr<UIButton> CreateUsageIcon(engine::Node* parent, const engine::Vec2& base, engine::Vec2& cursor,
                                            const XMLInfo& tag) const;
  // True while the pointer is over the node (the frame's hover latch).
  bool IsHovered(engine::Node* node, engine::EventMouse* event) const;
  // The tooltip of the text, unless it is empty.
  void AttachTip(const std::string& tip) const;
  // While the pointer is over the node: the tooltip (when the text is not
  // empty) and, for a tile of 0 or more, the map's outline on that tile.
  void HoverRow(engine::Node* node, const std::string& tip, int tile, engine::EventMouse* event) const;
  void ToggleHouseholdAssets() const;
  void OpenFirmPanel(int firmID) const;

  InfoGen m_infoGen;
};

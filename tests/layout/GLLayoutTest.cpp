// Every window of the game as a player sees it: the household a year into
// its game (with a firm, a passion, debts, shares, policies up for the vote
// and a birthday added), drawn in a real
// window at 1280 x 720 and at 1920 x 1080 with each size's first-run
// interface scale. The windows open one after the other, every tab of each
// in turn; each is checked by the layout check and its picture is written to
// the gallery (build/gallery/<height>/) for a person to look at.
//
// A window the check still fails stands on the list below with its reason;
// the list only shrinks. A listed window that passes fails the test, so
// that its entry is taken off.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actions/ActionFact.h"
#include "actions/PassionM.h"
#include "business/CityCatalogue.h"
#include "business/FirmM.h"
#include "business/JobM.h"
#include "business/JobTypes.h"
#include "core/NameLists.h"
#include "core/RandGen.h"
#include "core/XMLSheets.h"
#include "finance/DebtInvM.h"
#include "finance/EconomyTypes.h"
#include "finance/Instrument.h"
#include "finance/MarketM.h"
#include "finance/MoneyType.h"
#include "finance/Masset.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "finance/RichM.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "people/RelationM.h"
#include "save/BackgroundSave.h"
#include "save/SaveFolders.h"
#include "platform/engine/Font.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "platform/engine/ui/Layout.h"
#include "scene/TileEngine.h"
#include "tests/business/FirmFixture.h"
#include "tests/layout/GameWindows.h"
#include "tests/layout/KnownLayout.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/layout/LayoutWalk.h"
#include "tests/support/FirstGame.h"
#include "tests/support/ScreenProbe.h"
#include "tests/world/GameFixture.h"
#include "tools/UIMapEditor.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIChart.h"
#include "ui/framework/UIFactory.h"
#include "ui/framework/UIParent.h"
#include "ui/framework/UITooltip.h"
#include "ui/hud/UIDash.h"
#include "ui/hud/UIStatement.h"
#include "ui/hud/UISummary.h"
#include "ui/hud/UITax.h"
#include "ui/hud/UITopDash.h"
#include "ui/hud/UITutorial.h"
#include "ui/info/UIInfoBuilder.h"
#include "ui/panels/UIALayout.h"
#include "ui/panels/UIAssets.h"
#include "ui/panels/UIAutoPlay.h"
#include "ui/panels/UIBirthday.h"
#include "ui/panels/UICharacter.h"
#include "ui/panels/UICustomRelation.h"
#include "ui/panels/UICustomWeight.h"
#include "ui/panels/UIFirm.h"
#include "ui/panels/UIFirmJob.h"
#include "ui/panels/UIFirmType.h"
#include "ui/panels/UIHiring.h"
#include "ui/panels/UILoan.h"
#include "ui/panels/UIMoving.h"
#include "ui/panels/UIPaction.h"
#include "ui/panels/UIPassion.h"
#include "ui/panels/UIPlanner.h"
#include "ui/panels/UIQual.h"
#include "ui/panels/UIRelations.h"
#include "ui/panels/UIRich.h"
#include "ui/panels/UISearch.h"
#include "ui/panels/UIServices.h"
#include "ui/panels/UIShopping.h"
#include "ui/panels/UIStocks.h"
#include "ui/panels/UITransfer.h"
#include "ui/popups/UIPopup.h"
#include "ui/tips/TipM.h"
#include "world/Counter.h"
#include "world/MapM.h"

namespace {

constexpr int kBirdwatching = 33001;
constexpr int kChoir = 33002;  // its first goal lists the site where it is pursued
constexpr int kLoanAction = 70401;
constexpr int kMortgageAction = 70402;
constexpr int kFixedInvestmentAction = 70403;
constexpr int kEducationLoanAction = 70404;
constexpr int kSavingsAction = 70405;
constexpr int kHomeServiceAction = 70226;  // offers the home services
constexpr int kFirstTutorialStage = 97001;
constexpr int kHighlightSettleFrames = 190;  // three seconds and a little at 60 frames a second
constexpr int kCookMeal = 70101;
constexpr int kRyeBread = 20102;
constexpr int kPeatStove = 20204;  // burns peat merely standing in the home
constexpr int kInfantsClass = 45002;
constexpr int kTeaHouse = 32002;  // a business that works from a shopfront
constexpr int kLeaseMonths = 24;  // a tenant's lease: one to three years
constexpr long long kRaisePercent = 24;  // the raise a staff member asks on average
constexpr int kMonthsStoreUnits = 600;  // eel or alder chips a smokery holds for a month
// Policies of the city's council.
constexpr int kBoardwalkLamps = 5111;
constexpr int kFreeLessons = 5112;
constexpr int kSchoolsPay = 5113;
constexpr int kRentBoard = 5114;
constexpr int kHarbourDues = 5115;
constexpr int kWageCharter = 5116;
constexpr int kFerryFareFreeze = 5117;
constexpr int kHealersGrant = 5118;
constexpr int kPeatTax = 5119;

struct ScreenSize {
  int width;
  int height;
};

std::string SizeName(const ScreenSize& size) { return std::to_string(size.height); }

// The windows the check still fails, by screen height and window, with the
// reason. Only ever take entries off.
const std::map<std::string, std::string>& KnownFaults() {
  static const std::map<std::string, std::string> known = {
#include "tests/layout/KnownFaults.inc"
  };
  return known;
}

using Tabs = std::map<std::string, std::shared_ptr<UIButton>>;

// One window of the game: how to open it and, for a window with tabs, its tab buttons.
struct Window {
  std::string name;
  std::function<void()> open;
  std::function<const Tabs*()> tabs;
};

class GLLayout : public GameFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  using Button = engine::EventMouse::MouseButton;

  void SetUp() override {
    if (!GLRequired()) GTEST_SKIP() << "runs under Xvfb only";
    GameFixture::SetUp();
    CopySourceTree("shaders");
    CopySourceTree("tests/fixtures/saves/YearOld", "saves/YearOld");
    m_size = GetParam();
    m_runner = std::make_unique<engine::testing::WindowRunner>(m_size.width, m_size.height);
    ASSERT_TRUE(m_runner->ok()) << "no window";
    // The check judges the windows' nodes; only the gallery's pictures are drawn.
    m_runner->director()->getRenderer()->setFramesUnseen(true);
    m_shaders.InitShaderM();
    m_options.a_enableTutorial = false;  // its stage popups would stand over every window
    m_options.a_tooltipTimer = 1;        // tips show at the first update after a hover, not a second later
    // The first run's interface scale, kept in the options with two decimals.
    m_options.a_uiScale = std::round(std::min(2.0f, m_size.height / 1080.0f) * 100.0f) / 100.0f;
    m_factory.InitFonts(&m_textures, &m_options, &m_shaders, &m_audio);
    ASSERT_TRUE(BeginGame());
    ChooseGallery();
  }
  // The household a year into its game, with all the year-old save lacks.
  virtual bool BeginGame() {
    if (!LoadGame("YearOld")) return false;
    m_runner->runScene(m_scene);
    m_runner->runFrames(5);
    FillHousehold();
    return true;
  }
  virtual void ChooseGallery() { UseGallery(GalleryFolder() / SizeName(m_size)); }
  // The pictures go to the folder, emptied first.
  // A folder is emptied the first time a run uses it: several looks may
  // write into one folder, and a later one must not wipe an earlier's.
  void UseGallery(const boost::filesystem::path& folder) {
    static std::set<std::string> emptied;
    m_gallery = folder;
    if (emptied.insert(folder.string()).second) boost::filesystem::remove_all(m_gallery);
    boost::filesystem::create_directories(m_gallery);
  }
  void TearDown() override {
    DropGame();
    m_runner.reset();
    if (GLRequired()) GameFixture::TearDown();
  }

  static boost::filesystem::path GalleryFolder() {
    const char* folder = std::getenv("QM_GALLERY");
    return folder && *folder ? boost::filesystem::path(folder) : boost::filesystem::path(QM_GALLERY_DIR);
  }

  UI& Ui() { return *Bundle().a_ui; }
  PeopleM& People() { return *Bundle().a_peopleM; }
  int Member() { return People().m_selectedPerson; }

  // What the year-old household lacks for every window to have something
  // to show: a firm with premises on the map, stock, staff and a contract, a passion.
  void FillHousehold() {
    // The year-old household has a birthday pending: its panel opens by itself
    // once a second, over every other window, so it waits for its own turn.
    m_birthdays = People().m_pendingBirthdays;
    People().m_pendingBirthdays.clear();
    m_firmID = firm_test::FoundSmokeryIn(Bundle(), 2, PremisesSite()).a_firmID;
    TakeAContract();
    m_passionID = People().m_passionM.CreatePassion(Member(), kBirdwatching);
    AddDebtsAndShares();
    AddPoliciesAndVotes();
    AddPropertiesToLet();
    PutAFirmOnTheMarket();
    GiveRealFigures();
    ShowTheHouseholdsShortcuts();
    m_runner->runFrames(2);
  }
  // The member's panel shows the shortcuts to the firms and the passion made
  // above, as founding a firm or taking up a passion rebuilds them.
  void ShowTheHouseholdsShortcuts() {
    if (UIPaction* panel = Ui().m_dash ? Ui().m_dash->FindPaction(Member()) : nullptr) panel->CreateQuickSites();
  }

  // The figures the game itself gives what the state above makes up, so the
  // windows show what a player meets: leases as tenants sign them, staff with
  // lives of their own and a raise asked as the month end asks it, and a year
  // of the firm's trade in its books.
  void GiveRealFigures() {
    SignTheTenantsLeases();
    GiveTheStaffTheirLives();
    for (const int firm : {m_firmID, m_saleFirmID}) GiveThePremisesTheirSize(firm);
    BookAYearOfTheFirmsTrade();
    OfferWhatTheFirmOnSaleIsWorth();
  }
  // A buyer offers about what the firm is worth, as the month's review has one offer.
  void OfferWhatTheFirmOnSaleIsWorth() {
    const auto firm = Bundle().a_firmM->m_firms.find(m_saleFirmID);
    if (firm == Bundle().a_firmM->m_firms.end()) return;
    firm->second.a_firmOfferBuyPrice = std::max(1LL, firm->second.GetFirmValue(true));
  }
  // A workshop as the property sheet builds it, its store what a month's
  // smoking needs: a shed the size of a warehouse makes the household's
  // property, net worth and borrowing limit millions no player meets.
  void GiveThePremisesTheirSize(int firmID) {
    const auto firm = Bundle().a_firmM->m_firms.find(firmID);
    if (firm == Bundle().a_firmM->m_firms.end()) return;
    const auto premises = Bundle().a_restateM->m_ownedRestates.find(firm->second.a_houseStackID);
    if (premises == Bundle().a_restateM->m_ownedRestates.end()) return;
    const XMLInfo record = Bundle().a_xmlSheets->GetRestateInfo(false, premises->second.a_objInfo);
    premises->second.a_houseFloorspace = record.GetFloat("property", "floorspace");
    for (auto& [key, store] : firm->second.m_stock.m_inventory) {
      if (store.a_objInfo.a_objInfoID == firm_test::kEel || store.a_objInfo.a_objInfoID == firm_test::kAlder) {
        store.a_assetAmt = kMonthsStoreUnits;
      }
    }
  }
  // A tenant asks for a lease of one to three years; the let house's has just run out.
  void SignTheTenantsLeases() {
    RestateM& restate = *Bundle().a_restateM;
    for (const auto& [id, remaining] : {std::pair{m_askedPropertyID, kLeaseMonths}, std::pair{m_letPropertyID, 0}}) {
      const HouseStack house = restate.GetOwnedRestate(id);
      if (house.a_propertyID > 0) restate.SetTenantLease(id, house.m_currentRentPrice, remaining, kLeaseMonths);
    }
  }
  // The smokery's staff as applicants come, hired a year ago at the wage they
  // asked; the first now asks for a raise as a month end asks it.
  void GiveTheStaffTheirLives() {
    const auto staff = Bundle().a_relationM->m_staff.find(m_firmID);
    if (staff == Bundle().a_relationM->m_staff.end()) return;
    const int hired = Bundle().a_counter->GetTotalMonth() - 12;
    for (StaffStack& member : staff->second) {
      const std::vector<StaffStack> applicants = Bundle().a_firmM->GenerateApplicants(m_firmID, firm_test::kSmoker);
      if (applicants.empty()) continue;
      const int id = member.a_charID;
      member = applicants.front();
      member.a_charID = id;
      member.a_firmID = m_firmID;
      member.a_staffStartMonth = hired;
    }
    StaffStack& asking = staff->second.front();
    asking.a_staffWageRequest = asking.a_staffWage + asking.a_staffWage * kRaisePercent / 100;
  }
  // Each month of the year past: the staff's wages (what the staff window
  // says they are paid), eel and wood bought, smoked eel sold at a margin
  // and the contract's payout, as the firm's book holds them.
  void BookAYearOfTheFirmsTrade() {
    FirmM& firms = *Bundle().a_firmM;
    const long long wages = StaffWages(m_firmID);
    const int now = Bundle().a_counter->GetTotalMonth();
    for (int month = now - 11; month <= now; ++month) {
      const long long season = 20000 * (month % 12);
      const long long supplies = 145000 + season / 2;
      const long long costs = wages + supplies + 18500;
      AtDate((month - 1) / 12, (month - 1) % 12 + 1, [&] {
        firms.AddFirmExpense(m_firmID, kMoneyTypeWages, wages);
        firms.AddFirmExpense(m_firmID, kMoneyTypeFirmInventory, supplies);
        firms.AddFirmExpense(m_firmID, kMoneyTypeUsage, 18500);
        firms.AddFirmIncome(m_firmID, kMoneyTypeBusinessSales, costs + costs / 10 + season - 90000);
        firms.AddFirmIncome(m_firmID, kMoneyTypeContractPayout, 90000);
      });
    }
  }
  long long StaffWages(int firmID) {
    long long wages = 0;
    const auto staff = Bundle().a_relationM->m_staff.find(firmID);
    if (staff == Bundle().a_relationM->m_staff.end()) return wages;
    for (const StaffStack& member : staff->second) wages += member.a_staffWage;
    return wages;
  }
  // Opens a window as it shows once the running financial year is settled
  // too (tax time books it as it booked the year before, the household
  // earning a tenth more); the book goes back after.
  void WithTwoTaxYearsSettled(const std::function<void()>& open) {
    PFM& pfm = *Bundle().a_pfm;
    const IncomeSt kept = pfm.m_taxBook;
    const std::map<int, IncomePeriod> years = pfm.m_taxBook.GetMonthPeriods();
    if (!years.empty() && years.count(years.rbegin()->first + 1) == 0) {
      const int next = years.rbegin()->first + 1;
      const IncomePeriod& settled = years.rbegin()->second;
      for (const auto& [type, amount] : settled.m_incomes) pfm.m_taxBook.AddIncome(type, next, amount * 1.1);
      for (const auto& [type, amount] : settled.m_expenses) pfm.m_taxBook.AddExpense(type, next, amount * 1.1);
    }
    open();
    pfm.m_taxBook = kept;
  }

  // Two houses the household owns and lets: one on the rental market with a
  // tenant asking to move in, one whose tenant's lease has just run out.
  void AddPropertiesToLet() {
    RestateM& restate = *Bundle().a_restateM;
    if (restate.m_restatesForRent.empty()) return;
    // Houses like the first one offered for rent, standing beside it.
    const HouseStack offered = restate.m_restatesForRent.begin()->second;
    HouseStack asked = offered;
    asked.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
    asked.houseAddress = "4 Reed Lane";
    asked.a_houseRentState = 1;
    asked.a_occupantState = 0;
    restate.AddOwnedRestate(asked, 4000000);
    m_askedPropertyID = asked.a_propertyID;
    HouseStack let = offered;
    let.a_propertyID = Bundle().a_pfm->GetNextValidFinID();
    let.houseAddress = "6 Reed Lane";
    let.a_houseRentState = 0;
    let.a_occupantState = kOccupantTenant;
    let.a_ownedRentOutMonthsRemaining = 0;
    restate.AddOwnedRestate(let, 4000000);
    m_letPropertyID = let.a_propertyID;
  }

  // A second smokery of the household, put on the market, with a buyer's offer standing.
  void PutAFirmOnTheMarket() {
    FirmStack& firm = firm_test::FoundSmokeryIn(Bundle(), 1, PremisesSite());
    // Its own workshop, a few doors down from the first one's.
    const auto premises = Bundle().a_restateM->m_ownedRestates.find(firm.a_houseStackID);
    if (premises != Bundle().a_restateM->m_ownedRestates.end()) premises->second.houseAddress = "5 Eel Quay";
    firm.a_firmSaleState = 1;
    firm.a_firmOfferBuyPrice = 1200000;
    m_saleFirmID = firm.a_firmID;
  }

  // The firm's shed stands by the household's home.
  int PremisesSite() {
    const std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
    const int home = People().GetCurrentHome().a_siteID;
    if (sites.count(home) != 0) return home;
    return sites.empty() ? 0 : sites.begin()->first;
  }

  // A firm well known in the city is offered contracts: it takes the first,
  // the others stay on offer.
  void TakeAContract() {
    FirmStack& firm = Bundle().a_firmM->m_firms.at(m_firmID);
    firm.m_brandAwareness = 1.0f;
    firm.GenerateContractOffers();
    if (!firm.m_offeredContracts.empty()) {
      Bundle().a_firmM->AcceptContract(m_firmID, firm.m_offeredContracts.begin()->second);
    }
  }

  // Rows for the city's policy tab as full as a vote period makes it:
  // influence, more policies in force than a page holds (its pager shows),
  // and the five policies put to the vote (two of them for repealing), the
  // vote three months away.
  void AddPoliciesAndVotes() {
    RichM& rich = *Bundle().a_richM;
    rich.m_influence = {{kInfluenceBase, 1000.0f}, {kInfluenceNetWorth, 1000.0f}};
    rich.m_policyLevels.clear();
    for (int id : {kBoardwalkLamps, kSchoolsPay, kRentBoard, kHarbourDues, kWageCharter, kFerryFareFreeze}) {
      rich.m_policyLevels[id] = 1;
    }
    rich.m_votables.clear();
    float opinion = 0.35f;
    for (int id : {kBoardwalkLamps, kRentBoard, kFreeLessons, kHealersGrant, kPeatTax}) {
      VotableStack votable;
      votable.a_votableOpinion = opinion;
      votable.a_votableDirection = rich.m_policyLevels.count(id) != 0 ? kVoteRepeal : kVoteEnact;
      rich.m_votables[id] = votable;
      opinion += 0.07f;
    }
    rich.m_votableStances = {{kFreeLessons, kStanceFor}, {kRentBoard, kStanceAgainst}};
    rich.m_nextVoteMonth = Bundle().a_counter->GetTotalMonth() + 3;
  }

  // Rows for the money windows: a loan, a mortgage on the home, and eleven
  // shares of the first listed company.
  void AddDebtsAndShares() {
    DebtInvM& debts = Bundle().a_pfm->m_debtInvM;
    Instrument loan;
    loan.a_instalmentType = kAnnuity;
    loan.a_instrumentObjInfoID = kLoanAction;
    loan.a_instrumentTotalMonths = 36;
    loan.a_instrumentPrinciple = 500000;
    debts.AddInstrument(loan);
    Instrument mortgage = loan;
    mortgage.a_instrumentObjInfoID = kMortgageAction;
    mortgage.a_instrumentTotalMonths = 240;
    mortgage.a_instrumentPrinciple = 8000000;
    const RestateM& restate = *Bundle().a_restateM;
    if (!restate.m_rentedRestates.empty()) mortgage.m_securedOnIDs.push_back(restate.m_rentedRestates.begin()->first);
    debts.AddInstrument(mortgage);
    Instrument deposit = loan;
    deposit.a_instrumentObjInfoID = kFixedInvestmentAction;
    deposit.a_instrumentTotalMonths = 24;
    deposit.a_instrumentMonthsToMaturity = 18;
    deposit.a_instrumentPrinciple = 300000;
    deposit.a_instrumentID = Bundle().a_pfm->GetNextValidFinID();
    debts.m_investments[deposit.a_instrumentID] = deposit;
    MarketM& market = *Bundle().a_marketM;
    if (!market.m_listedMassets.empty()) {
      const Masset& company = market.m_listedMassets.begin()->second;
      market.AddShares(company.massetID, 11, company.massetCents);
    }
  }

  void Click(const engine::Vec2& at) {
    m_runner->input().injectMouseMove(at.x, at.y);
    m_runner->input().injectMouseDown(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(1);
    m_runner->input().injectMouseUp(Button::BUTTON_LEFT, at.x, at.y);
    m_runner->runFrames(2);
    LeaveAndLetTheWindowsRest();
  }
  // The pointer leaves what it clicked: a button zoomed under it is not how
  // the window rests. The frame that takes the move in starts the button
  // shrinking back; frames pass until nothing in the windows looked at moves.
  void LeaveAndLetTheWindowsRest() {
    m_runner->input().injectMouseMove(1.0f, 1.0f);
    m_runner->runFrames(1);
    m_runner->runFramesUntil([this] { return AreLookedAtWindowsStill(); }, kMostSettlingFrames, kTipFrameSeconds);
  }
  bool AreLookedAtWindowsStill() {
    for (const UIParent* window : Ui().AllWindows()) {
      if (!window || !window->IsUIParentVisible() || !window->GetRoot() || m_before.count(window) != 0) continue;
      if (!layout::IsStillUnder(window->GetRoot())) return false;
    }
    return true;
  }
  static engine::Vec2 Middle(const engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
  }

  void CloseEverything() {
    Ui().CloseAllWindows();
    RestoreName();
    // What a window was shown with is put back before the next is looked at.
    for (const std::function<void()>& undo : m_undo) undo();
    m_undo.clear();
    // A lesson's frame stays on the screen while its lesson lasts; the next
    // window is looked at without it.
    std::vector<int> lessons;
    for (const auto& [quest, node] : Ui().m_dash->GetHighlightSprites().Nodes()) lessons.push_back(quest);
    for (const int quest : lessons) Ui().m_dash->RemoveHighlightSprite(quest);
    Ui().m_birthday->CloseUIParent();
    for (const auto& [id, popup] : Ui().GetPopups()) {
      if (popup->IsUIParentVisible()) popup->ClosePopup();
    }
    Ui().m_tooltip->HideTooltip();
    // The map editor stays over the map until its button is clicked again,
    // which also brings the member's action panel back.
    if (Ui().m_mapEditor->IsUIParentVisible()) Ui().m_topDash->OnClickMapEditor();
    m_runner->runFrames(2);
  }

  // The member named with the longest name a player can type (twenty letters
  // each), for the windows whose title carries it; the name comes back when
  // the next window is looked at.
  void WithLongestName(const std::function<void()>& open) {
    const std::shared_ptr<Person> person = People().GetPerson(Member(), true);
    if (person) {
      m_keptName = person->m_charStack.a_name;
      person->m_charStack.a_name = {"Ermengardis-Wilhelma", "Vlieting-Tangskarsen"};
    }
    open();
  }
  // Opens a window for the site as it shows on the city's longest street
  // name; the street the site's seed picks comes back after.
  void OnLongestStreet(int siteID, const std::function<void()>& open) {
    const std::vector<std::string>& streets = Bundle().a_mapM->m_mapFeatures.m_roadNames;
    std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
    const auto site = sites.find(siteID);
    if (site == sites.end() || streets.empty()) return open();
    const auto longest = std::max_element(streets.begin(), streets.end(),
                                          [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    const int kept = site->second.a_siteSeed;
    site->second.a_siteSeed = static_cast<int>(streets.size() + (longest - streets.begin()));
    open();
    site->second.a_siteSeed = kept;
  }
  // Opens a window as it shows for the firm were it of another business;
  // the firm's own comes back when the next window is looked at.
  void AsBusiness(int firmID, int business, const std::function<void()>& open) {
    FirmStack& firm = Bundle().a_firmM->m_firms.at(firmID);
    const int kept = firm.a_businessObjInfoID;
    firm.a_businessObjInfoID = business;
    m_undo.push_back([this, firmID, kept] { Bundle().a_firmM->m_firms.at(firmID).a_businessObjInfoID = kept; });
    open();
  }
  // Opens the lease popup of the household's rented home as it shows the
  // month it runs out: a year and more into its lease.
  void WithLeaseRunningOut(const std::function<void()>& open) {
    std::map<int, HouseStack>& rented = Bundle().a_restateM->m_rentedRestates;
    const auto home = rented.find(People().GetCurrentHome().a_propertyID);
    if (home == rented.end()) return open();
    const int kept = home->second.a_housePlayerOwnedOrRentedMonths;
    home->second.a_housePlayerOwnedOrRentedMonths = std::max(1, home->second.a_leaseMonthsMax);
    open();
    home->second.a_housePlayerOwnedOrRentedMonths = kept;
  }
  // Opens a window for the firm on the market as it shows in a month no buyer made an offer.
  void WithoutAnOffer(int firmID, const std::function<void()>& open) {
    FirmStack& firm = Bundle().a_firmM->m_firms.at(firmID);
    const long long kept = firm.a_firmOfferBuyPrice;
    firm.a_firmOfferBuyPrice = 0;
    open();
    Bundle().a_firmM->m_firms.at(firmID).a_firmOfferBuyPrice = kept;
  }
  void RestoreName() {
    if (!m_keptName) return;
    const std::shared_ptr<Person> person = People().GetPerson(Member(), true);
    if (person) person->m_charStack.a_name = *m_keptName;
    m_keptName.reset();
  }

  std::set<const UIParent*> ShownWindows() {
    std::set<const UIParent*> shown;
    for (const UIParent* window : Ui().AllWindows()) {
      if (window && window->IsUIParentVisible()) shown.insert(window);
    }
    return shown;
  }

  // The faults of every window shown now but those shown before the window opened.
  std::vector<layout::Fault> CheckShownWindows() {
    const layout::CheckSettings settings = layout::GameSettings(
        Bundle(), engine::Size(static_cast<float>(m_size.width), static_cast<float>(m_size.height)),
        m_options.a_uiScale);
    std::vector<layout::Fault> faults;
    int shownWindows = 0;
    for (UIParent* window : Ui().AllWindows()) {
      if (!window || !window->IsUIParentVisible() || !window->GetRoot()) continue;
      if (m_before.count(window) != 0) continue;
      // A hover's tip is looked at on its own: the window under it has its own look.
      if (m_tipOwner && window != Ui().m_tooltip) continue;
      ++shownWindows;
      const std::string view = layout_walk::ViewOf(*window, Ui()).Key();
      for (const layout::Fault& fault : layout::CheckGameWindow(Ui(), *window, settings, m_tipOwner, m_pointer)) {
        // What the windows' own positions make is told with its reason, as the walk tells it.
        const std::string known =
            layout::KnownReason(fault, layout::Where{&Ui(), window, view, m_options.a_uiScale, nullptr});
        if (known.empty()) {
          faults.push_back(fault);
        } else {
          std::cout << "[ layout ] known in " << view << ": " << fault.kind << ": " << known << "\n";
        }
      }
    }
    if (shownWindows == 0) faults.push_back({"not shown", "window", "nothing opened"});
    return faults;
  }

  void Shoot(const std::string& name) {
    engine::RefPtr<engine::Image> picture(m_runner->capture());
    if (!picture) return;
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '-');
    picture->saveToFile((m_gallery / (file + ".png")).string());
  }

  // Checks what shows now under the name; the faults are kept for the end.
  void Look(const std::string& name) {
    m_runner->runFrames(2);
    if (m_before.count(Ui().m_topDash) == 0) WaitForTheNotesDrawerToRest();
    Shoot(name);
    std::vector<layout::Fault> faults = CheckShownWindows();
    // What a look leaves alone is told with the picture, not failed.
    const auto leftAlone = std::stable_partition(faults.begin(), faults.end(), [this](const layout::Fault& fault) {
      return !m_leftAlone || !m_leftAlone(fault);
    });
    if (leftAlone != faults.end()) {
      std::cout << "[ layout ] " << name << ", left alone:\n"
                << layout::Describe(std::vector<layout::Fault>(leftAlone, faults.end()));
    }
    faults.erase(leftAlone, faults.end());
    if (!faults.empty()) m_faults[name] = layout::Describe(faults);
    m_looked.push_back(name);
  }

  void LookAt(const Window& window) {
    CloseEverything();
    m_tipOwner = nullptr;
    m_before = ShownWindows();
    window.open();
    m_runner->runFrames(3);
    const Tabs* tabs = window.tabs ? window.tabs() : nullptr;
    if (!tabs || tabs->empty()) {
      Look(window.name);
      return;
    }
    std::vector<std::pair<std::string, engine::Node*>> buttons;
    for (const auto& [tab, button] : *tabs) {
      if (button && button->a_back) buttons.emplace_back(tab, button->a_back);
    }
    for (const auto& [tab, back] : buttons) {
      Click(Middle(back));
      // A tab's own tip, asked for while the pointer rested on it, is not the window.
      Ui().m_tooltip->HideTooltip();
      Look(window.name + "/" + tab);
    }
  }

  std::vector<Window> Windows();
  std::vector<Window> SitesAndLessons();
  std::vector<Window> TopBarTips();
  std::vector<Window> Tips();
  std::vector<Window> Boxes();

  // The tip a hover over the node shows: the pointer rests on its middle
  // until the tooltip's delay has passed and its frame has popped open.
  void Hover(engine::Node* node) {
    if (!node) return;
    const engine::Vec2 at = Middle(node);
    m_tipOwner = WindowHolding(node);
    m_pointer = at;
    m_runner->input().injectMouseMove(at.x, at.y);
    WaitForTip();
  }
  // The first row's back of a list: the first picture of a row's size (the
  // detail icons before it are smaller).
  static engine::Node* FirstRow(const engine::Node* list) {
    if (!list) return nullptr;
    for (engine::Node* child : list->getChildren()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
      if (sprite && child->isVisible() && child->getBoundingBox().size.height >= 24.0f) return child;
    }
    return nullptr;
  }
  // The root of the shown window that holds the node (null: none).
  const engine::Node* WindowHolding(const engine::Node* node) {
    for (const UIParent* window : Ui().AllWindows()) {
      if (!window || !window->IsUIParentVisible() || !window->GetRoot() || window == Ui().m_tooltip) continue;
      for (const engine::Node* at = node; at; at = at->getParent()) {
        if (at == window->GetRoot()) return at;
      }
    }
    return nullptr;
  }
  // The text a hover shows, as the widgets ask for it: wrapped at the hover
  // width, the frame beside the pointer resting in the middle of the screen.
  void ShowTip(const std::string& text, int wrap = UIFactory::kTooltipWrap) {
    m_tipOwner = nullptr;
    m_runner->input().injectMouseMove(m_size.width * 0.5f, m_size.height * 0.5f);
    m_runner->runFrames(1);
    Ui().m_tooltip->AttachTooltip(text, 0.0f, 0.0f, -1, wrap);
    WaitForTip();
  }
  // The tooltip counts its delay down in the interface's updates, which run
  // on a wall-clock timer of their own: frames pass until it shows and has
  // grown and faded in whole, for a minute at most (a sanitized build on a
  // busy machine draws a few frames a second).
  void WaitForTip() {
    const engine::Node* tip = Ui().m_tooltip->GetRoot();
    const auto whole = [this, tip] {
      return Ui().m_tooltip->IsUIParentVisible() && tip && tip->getNumberOfRunningActions() == 0 &&
             tip->getDisplayedOpacity() == 255;
    };
    // Nothing is coming once a delay has begun and run out with no tip shown
    // (an empty text).
    bool delayed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!whole() && std::chrono::steady_clock::now() < until) {
      const bool counting = Ui().m_tooltip->GetDelayCount() > 0;
      if (delayed && !counting && !Ui().m_tooltip->IsUIParentVisible()) break;
      delayed = delayed || counting;
      m_runner->runFrames(1, kTipFrameSeconds);
    }
  }
  // A loaded game's member panel counts its figures up to their values in
  // the interface's updates, which run on the game's clock: frames pass until
  // its texts have stood still for half a second of that clock. Counted on the
  // wall clock, a busy machine drew too few frames in that time for an update
  // to come, and the look fell on a moment that hung on the machine's speed.
  void WaitForFiguresToRest() {
    const UIPaction* panel = Ui().m_dash ? Ui().m_dash->FindPaction(Member()) : nullptr;
    if (!panel || !panel->GetRoot()) return;
    std::vector<std::string> shown = TextsUnder(panel->GetRoot());
    int stillFrames = 0;
    for (int frame = 0; frame < kMostSettlingFrames && stillFrames < kFiguresRestFrames; ++frame) {
      m_runner->runFrames(1, kTipFrameSeconds);
      std::vector<std::string> now = TextsUnder(panel->GetRoot());
      ++stillFrames;
      if (now == shown) continue;
      shown = std::move(now);
      stillFrames = 0;
    }
  }
  // The top bar's notes drawer slides out under the bar for a note and back
  // once the note has been read; caught halfway, it lies across the bar's own
  // figures, and slid back it stays shown behind the bar until the bar's next
  // update hides it. The bars are looked at with it out and still, or hidden.
  void WaitForTheNotesDrawerToRest() {
    const UITopDash* bar = Ui().m_topDash;
    const engine::Sprite* drawer = bar ? bar->GetSlideOut() : nullptr;
    if (!drawer) return;
    const auto resting = [bar, drawer] {
      const float open = static_cast<float>(bar->GetSlideOutOpenY());
      return drawer->getNumberOfRunningActions() == 0 &&
             (!layout::IsShown(drawer) || std::fabs(drawer->getPositionY() - open) < 0.5f);
    };
    m_runner->runFramesUntil(resting, kMostSettlingFrames, kTipFrameSeconds);
  }
  static std::vector<std::string> TextsUnder(const engine::Node* node) {
    std::vector<std::string> texts;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts.push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) {
      const std::vector<std::string> inner = TextsUnder(child);
      texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
  }
  // A detail box as a player reads it: one look at the tip of each of its
  // icons ("box-<kind>/<n>-<icon>"); a box without any tip shows nothing.
  void AddBox(std::vector<Window>& windows, const std::string& kind, const InfoIcons& icons) {
    int shown = 0;
    for (const InfoIcon& icon : icons) {
      if (icon.a_tip.empty()) continue;
      ++shown;
      const std::string name = "box-" + kind + "/" + std::to_string(shown) + "-" + icon.a_icon;
      windows.push_back({name, [this, tip = icon.a_tip] { ShowTip(tip); }, nullptr});
    }
    if (shown == 0) windows.push_back({"box-" + kind, [this] { ShowTip(""); }, nullptr});
  }
  static constexpr double kTipFrameSeconds = 1.0 / 60.0;
  static constexpr int kFiguresRestFrames = 30;    // half a second of the game's clock
  static constexpr int kMostSettlingFrames = 1800;  // half a minute of it
  static constexpr int kNotesTipWrap = 500;        // the top bar's notes are not wrapped

  const CharStack& Character() { return People().GetPerson(Member())->m_charStack; }
  // Someone the member knows, as the windows that show another person show
  // one (never the member herself); another member when she knows nobody.
  CharStack Acquaintance() {
    const std::map<int, CharStack>& known = Bundle().a_relationM->m_charStacks;
    for (const auto& [id, character] : known) {
      if (id != Member()) return character;
    }
    for (int id : People().m_personIDs) {
      const std::shared_ptr<Person> person = People().GetPerson(id, false);
      if (person && id != Member()) return person->m_charStack;
    }
    return Character();
  }
  // A child of the household at the age in months, as a milestone of the
  // months' end shows one.
  CharStack ChildAt(int ageMonths) {
    CharStack child = Character();
    child.a_name.first = "Wren";
    child.a_ageMonths = ageMonths;
    child.a_charID = Bundle().a_pfm->GetNextValidFinID();
    return child;
  }
  std::vector<JobStack> HeldJobs() {
    const auto held = Bundle().a_jobM->m_personJobs.find(Member());
    if (held == Bundle().a_jobM->m_personJobs.end()) return {};
    return std::vector<JobStack>(held->second.begin(), held->second.end());
  }
  // Opens a window as it shows in another month of the year; the clock goes back after.
  void AtMonth(int month, const std::function<void()>& open) {
    Counter& clock = *Bundle().a_counter;
    const int kept = clock.months;
    clock.months = month;
    open();
    clock.months = kept;
  }
  void AtDate(int year, int month, const std::function<void()>& open) {
    Counter& clock = *Bundle().a_counter;
    const int keptYear = clock.year;
    clock.year = year;
    AtMonth(month, open);
    clock.year = keptYear;
  }
  // Opens a window as it shows to a household no bank lends to: a new
  // household at the start, owing more than it is worth.
  void WithoutCredit(const std::function<void()>& open) {
    DebtInvM& debts = Bundle().a_pfm->m_debtInvM;
    Instrument owed;
    owed.a_instalmentType = kAnnuity;
    owed.a_instrumentObjInfoID = kLoanAction;
    owed.a_instrumentTotalMonths = 36;
    owed.a_instrumentPrinciple = 10000000000LL;
    const int id = debts.AddInstrument(owed);
    open();
    debts.RemoveDebt(id);
  }
  // Every course a member of the household is enrolled in, by member.
  std::vector<std::pair<int, EduStack>> EnrolmentsOfHousehold() {
    std::vector<std::pair<int, EduStack>> enrolments;
    for (int id : People().m_personIDs) {
      const std::shared_ptr<Person> person = People().GetPerson(id, false);
      if (!person) continue;
      for (const auto& [enrolmentID, enrolment] : person->m_experience.m_enrolments)
        enrolments.emplace_back(id, enrolment);
    }
    return enrolments;
  }
  std::vector<HouseStack> PropertiesToRent() {
    std::vector<HouseStack> offers;
    for (const auto& [id, house] : Bundle().a_restateM->m_restatesForRent) {
      if (offers.size() < 3) offers.push_back(house);
    }
    return offers;
  }

  ScreenSize m_size{};
  std::unique_ptr<engine::testing::WindowRunner> m_runner;
  boost::filesystem::path m_gallery;
  int m_firmID = 0;
  int m_saleFirmID = 0;
  int m_passionID = 0;
  int m_askedPropertyID = 0;
  int m_letPropertyID = 0;
  std::set<const UIParent*> m_before;  // the windows that stay: the bars and the members' action panels
  const engine::Node* m_tipOwner = nullptr;  // the window a hover asked its tip of
  engine::Vec2 m_pointer;
  std::vector<int> m_birthdays;
  std::optional<std::pair<std::string, std::string>> m_keptName;  // the member's own name while a longer one shows
  std::vector<std::function<void()>> m_undo;  // puts back what the window looked at was shown with
  std::map<std::string, std::string> m_faults;  // by window, what the check found
  std::function<bool(const layout::Fault&)> m_leftAlone;  // the faults the looks only tell of
  std::vector<std::string> m_looked;
};

std::vector<Window> GLLayout::Windows() {
  UI& ui = Ui();
  const int member = Member();
  const int home = Bundle().a_mapM->m_mapSites.m_sites.empty() ? 0 : Bundle().a_mapM->m_mapSites.m_sites.begin()->first;
  const int firm = m_firmID;
  int company = 0;
  if (!Bundle().a_marketM->m_listedMassets.empty()) company = Bundle().a_marketM->m_listedMassets.begin()->first;
  auto popup = [&ui]() -> UIPopup& { return *ui.GetFreePopup(); };
  // A job of the firm with its applicants.
  const FirmStack& held = Bundle().a_firmM->m_firms.at(firm);
  const int job = held.m_jobs.empty() ? 0 : held.m_jobs.begin()->second.a_jobID;
  const int jobRecord = held.m_jobs.empty() ? 0 : held.m_jobs.begin()->second.a_jobInfoID;
  return {
      {"actions", [&ui, member, home] { ui.m_aLayout->OpenActionLayout(home, member, ""); },
       [&ui] { return &ui.m_aLayout->m_tabButtons; }},
      // The homes and premises on offer at a site, each with what it asks.
      {"actions-offers",
       [&ui, member, this] {
         const RestateM& restate = *Bundle().a_restateM;
         const std::map<int, HouseStack>& offers =
             restate.m_restatesForSale.empty() ? restate.m_restatesForRent : restate.m_restatesForSale;
         if (!offers.empty()) ui.m_aLayout->OpenActionLayout(offers.begin()->second.a_siteID, member, "TabPotentialRestate");
       },
       nullptr},
      {"assets", [&ui] { ui.m_assets->OpenAssets(""); }, [&ui] { return &ui.m_assets->m_tabButtons; }},
      {"autoplay", [&ui, member] { ui.m_autoPlay->OpenAutoPlay(member); }, nullptr},
      {"autoplay-longname", [&ui, this, member] { WithLongestName([&ui, member] { ui.m_autoPlay->OpenAutoPlay(member); }); },
       nullptr},
      {"weights", [&ui, member] { ui.m_autoPlay->OpenWeights(member); }, nullptr},
      {"birthday", [&ui, this] { ui.m_birthday->OpenBirthday(m_birthdays.empty() ? Member() : m_birthdays.front()); },
       nullptr},
      {"character", [&ui, member] { ui.m_character->OpenCharacter(member); }, nullptr},
      {"character-longname",
       [&ui, this, member] { WithLongestName([&ui, member] { ui.m_character->OpenCharacter(member); }); }, nullptr},
      {"customrelation", [&ui, member] { ui.m_customRelation->OpenCustomRelation(member); }, nullptr},
      {"customweight", [&ui, member] { ui.m_customWeight->OpenCustomWeight(member); }, nullptr},
      {"firm", [&ui, firm] { ui.m_firm->OpenFirm(firm); }, nullptr},
      {"firmoptions", [&ui, firm] { ui.m_firmJob->OpenFirmOptions(firm); }, nullptr},
      {"firmjobs", [&ui, member, firm] { ui.m_firmJob->OpenActiveJobsTab(member, 0, firm); }, nullptr},
      {"firmcontracts", [&ui, member, firm] { ui.m_firmJob->OpenContractsTab(member, 0, firm); }, nullptr},
      {"firmtype", [&ui, firm] { ui.m_firmType->OpenForFirm(firm); }, [&ui] { return &ui.m_firmType->m_tabButtons; }},
      {"hiring", [&ui, firm, job] { ui.m_hiring->OpenHiring(firm, job); }, nullptr},
      {"loan", [&ui] { ui.m_loan->OpenForAction(kLoanAction); }, [&ui] { return &ui.m_loan->m_tabButtons; }},
      {"mortgage", [&ui] { ui.m_loan->OpenForAction(kMortgageAction); }, nullptr},
      {"fixedinvestment", [&ui] { ui.m_loan->OpenForAction(kFixedInvestmentAction); }, nullptr},
      {"educationloan", [&ui] { ui.m_loan->OpenForAction(kEducationLoanAction); }, nullptr},
      {"savings", [&ui] { ui.m_loan->OpenForAction(kSavingsAction); }, nullptr},
      // A firm of a business that needs a shopfront the household has not got.
      {"moving",
       [&ui, this] { AsBusiness(m_saleFirmID, kTeaHouse, [&ui, this] { ui.m_moving->OpenForFirm(m_saleFirmID, ""); }); },
       [&ui] { return &ui.m_moving->m_tabButtons; }},
      {"premises", [&ui, firm] { ui.m_moving->OpenForFirm(firm, ""); }, [&ui] { return &ui.m_moving->m_tabButtons; }},
      {"passion", [&ui, this] { ui.m_passion->TogglePassion(m_passionID); },
       [&ui] { return &ui.m_passion->m_tabButtons; }},
      {"planner",
       [&ui] {
         ui.m_planner->ResetChoices();
         ui.m_planner->Open();
         ui.m_planner->CreatePlanner("");
       }, [&ui] { return &ui.m_planner->m_tabButtons; }},
      {"experience", [&ui, member] { ui.m_qual->OpenQual(member); }, [&ui] { return &ui.m_qual->m_tabButtons; }},
      {"experience-longname", [&ui, this, member] { WithLongestName([&ui, member] { ui.m_qual->OpenQual(member); }); },
       nullptr},
      {"relations", [&ui, member] { ui.m_relations->OpenRelations(member); },
       [&ui] { return &ui.m_relations->m_tabButtons; }},
      {"city", [&ui, member] { ui.m_rich->OpenRich(member); }, [&ui] { return &ui.m_rich->m_tabButtons; }},
      {"search", [&ui, member] { ui.m_search->OpenSearch(member); }, [&ui] { return &ui.m_search->m_tabButtons; }},
      {"services", [&ui] { ui.m_services->OpenServices(kHomeServiceAction); }, nullptr},
      {"shopping", [&ui, member, home] { ui.m_shopping->OpenShopping(member, home); }, nullptr},
      {"firmshopping", [&ui, member, firm] { ui.m_shopping->OpenFirmAssetShopping(member, firm); }, nullptr},
      {"firmstock", [&ui, member, firm] { ui.m_shopping->OpenFirmInventoryShopping(member, firm); }, nullptr},
      {"stocks", [&ui, company] { ui.m_stocks->OpenStocks(UIStocks::kTabBuy, company); },
       [&ui] { return &ui.m_stocks->m_tabRows; }},
      {"transfer", [&ui] { ui.m_transfer->OpenTransfer(); }, nullptr},
      {"summary", [&ui] { ui.m_summary->OpenSummary(); }, nullptr},
      // Built again over itself and the pointer moved after each building,
      // as a player meets it: a month's summary is built anew when a lesson
      // beside it ends or a review is answered.
      {"summary-again",
       [this, &ui] {
         for (int built = 0; built < 2; ++built) {
           ui.m_summary->OpenSummary();
           m_runner->runFrames(2);
           LeaveAndLetTheWindowsRest();
         }
       },
       nullptr},
      {"tax", [this, &ui] { AtMonth(3, [&ui] { ui.OpenTaxStatement(); }); }, nullptr},
      {"taxtime", [this, &ui] { AtMonth(6, [&ui] { ui.OpenTaxStatement(); }); }, nullptr},
      // The household's first financial year, settled with a refund.
      {"taxsettled", [this, &ui] { AtDate(0, 7, [&ui] { ui.OpenTaxStatement(); }); }, nullptr},
      {"statement", [&ui] { ui.OpenHouseholdStatement(0); }, nullptr},
      {"taxbook", [&ui] { ui.OpenHouseholdStatement(1); }, nullptr},
      // After the next tax time: two financial years settled, side by side.
      {"taxbook-twoyears",
       [this, &ui] { AtMonth(7, [this, &ui] { WithTwoTaxYearsSettled([&ui] { ui.OpenHouseholdStatement(1); }); }); },
       nullptr},
      {"hours", [&ui, member] { ui.OpenTimeChart(member); }, nullptr},
      {"experiencechart", [&ui, member] { ui.OpenExperienceChart(member); }, nullptr},
      {"firmstatement", [&ui, firm] { ui.OpenFirmIncomeStatement(firm); }, nullptr},
      {"sharechart", [&ui, company] { ui.OpenHistoryChart(company); }, nullptr},
      {"allshares", [&ui] { ui.OpenAllSharePricesChart(); }, nullptr},
      {"growthchart", [&ui] { ui.m_topDash->OpenEconomyChart(); }, nullptr},
      {"popup-message", [popup] { popup().CreateMessagePopup("Layout", 1, false, "A message of some length, as the game writes them when something happens to the household."); }, nullptr},
      {"popup-alert", [popup] { popup().CreateAlertPopup(0, true, "BabyBornTipPopup", "childBornTip", ""); }, nullptr},
      {"popup-review",
       [popup, this, member] {
         for (const JobStack& job : HeldJobs()) {
           popup().CreatePerformanceReviewPopup(member, job);
           break;
         }
       }, nullptr},
      {"popup-lease",
       [popup, this] {
         WithLeaseRunningOut([popup, this] { popup().RenewLeasePopup(People().GetCurrentHome().a_propertyID); });
       }, nullptr},
      // Opened again after the lease was renewed this month.
      {"popup-leaserenewed", [popup, this] { popup().RenewLeasePopup(People().GetCurrentHome().a_propertyID); },
       nullptr},
      {"popup-repay",
       [popup, this] {
         const auto& debts = Bundle().a_pfm->m_debtInvM.m_debts;
         if (!debts.empty()) popup().CreateRepayDebtPopup(debts.begin()->first);
       }, nullptr},
      {"popup-retrieve",
       [popup, this] {
         const auto& investments = Bundle().a_pfm->m_debtInvM.m_investments;
         if (!investments.empty()) popup().CreateRetrieveInvestmentPopup(investments.begin()->first);
       }, nullptr},
      {"popup-tenant", [popup, this] { popup().CreateRestateAcceptTenantPopup(m_askedPropertyID); }, nullptr},
      {"popup-haggle", [popup, this] { popup().CreateRestateRenewTenantPopup(m_letPropertyID); }, nullptr},
      {"popup-wage",
       [popup, this, firm] {
         const auto staff = Bundle().a_relationM->m_staff.find(firm);
         if (staff != Bundle().a_relationM->m_staff.end() && !staff->second.empty()) {
           popup().CreateStaffWageRequestPopup(staff->second.front());
         }
       }, nullptr},
      {"popup-stranger",
       [popup, this, member, firm, jobRecord] {
         const std::vector<StaffStack> strangers = Bundle().a_firmM->GenerateApplicants(firm, jobRecord);
         if (strangers.empty()) return;
         popup().CreateMeetPersonPopup(member, strangers.front(), 0,
                                       Bundle().a_xmlSheets->GetActionInfo(false, ObjInfo(kCookMeal)));
       }, nullptr},
      {"popup-cancelcontract",
       [popup, this, firm] {
         const FirmStack& held = Bundle().a_firmM->m_firms.at(firm);
         if (!held.m_activeContracts.empty()) popup().CreateCancelContractPopup(firm, held.m_activeContracts.begin()->first);
       }, nullptr},
      {"popup-itemsale",
       [popup, this] {
         const std::map<int, AssetStack> items = People().m_householdStock.GetAssets();
         if (!items.empty()) popup().CreateSellAssetStackHouseholdPopup(items.begin()->first, 150000);
       }, nullptr},
      {"popup-firmoffer", [popup, this] { popup().CreateFirmAcceptSalePopup(m_saleFirmID); }, nullptr},
      {"loanrefused", [this, &ui] { WithoutCredit([&ui] { ui.m_loan->OpenForAction(kLoanAction); }); }, nullptr},
      // The mortgage window of a new game's household: nothing to borrow, and it says 0.00.
      {"mortgagerefused", [this, &ui] { WithoutCredit([&ui] { ui.m_loan->OpenForAction(kMortgageAction); }); },
       nullptr},
      {"popup-name", [popup, member] { popup().CreateNameChangePopup(member); }, nullptr},
      {"popup-firmname", [popup, firm] { popup().CreateRenameFirmPopup(firm); }, nullptr},
      {"popup-expired", [popup, member] { popup().CreateExpiredAssetPopup(member, firm_test::kKiln); }, nullptr},
      {"popup-firmclose", [popup, firm] { popup().CreateFirmCloseConfirmPopup(firm); }, nullptr},
      {"popup-firmwarning", [popup, firm] { popup().CreateFirmWarningReputationHit(firm); }, nullptr},
      {"popup-grownup",
       [popup, this] {
         popup().CreateBabyToGrownupPopup(ChildAt(Bundle().a_xmlSheets->GetCachedAgeGroupMonths(kStageBaby)));
       }, nullptr},
      {"popup-puberty",
       [popup, this] {
         popup().CreatePubertyPopup(
             ChildAt(Bundle().a_xmlSheets->GetGameplayConstantInt("character", "pubertyStartAge") * 12));
       }, nullptr},
      {"popup-adopt", [popup, member] { popup().CreateAdoptChildPopup(member); }, nullptr},
      {"popup-kickout", [popup, member] { popup().CreateKickOutPersonPopup(member); }, nullptr},
      // The firm on the market in a month no buyer offered for it.
      {"popup-firmsale",
       [popup, this] { WithoutAnOffer(m_saleFirmID, [popup, this] { popup().CreateFirmAcceptSalePopup(m_saleFirmID); }); },
       nullptr},
      // A firm no longer on the market.
      {"popup-firmsalewithdrawn", [popup, firm] { popup().CreateFirmAcceptSalePopup(firm); }, nullptr},
      {"popup-goalsite", [popup, this] { popup().CreateChooseGoalSitePopup(m_passionID, 0); }, nullptr},
      {"popup-stage",
       [popup, this] {
         popup().QuestStagePopup(kFirstTutorialStage, kFirstTutorialStage);
         // The lesson's frame comes in from ten times its size over three
         // seconds: the player reads the lesson beside the frame at rest.
         m_runner->runFrames(kHighlightSettleFrames);
       }, nullptr},
      {"popup-properties",
       [popup, this] { popup().CreateFoundPropertiesPopup(PropertiesToRent(), "Layout", "TabRentHome"); }, nullptr},
      {"popup-movein",
       [popup, this, member] {
         const std::vector<HouseStack> offers = PropertiesToRent();
         if (!offers.empty()) popup().CreateMoveInPopup(member, offers.front());
       }, nullptr},
      {"editor", [&ui] { ui.m_mapEditor->OpenTools(); }, [&ui] { return &ui.m_mapEditor->GetTabButtons(); }},
      {"popup-devnames", [popup] { popup().CreateCleanPeopleNamesPopup(""); }, nullptr},
      {"popup-devallnames", [popup] { popup().CreateCleanAllPeopleNamesPopup(); }, nullptr},
      {"popup-devroads", [popup] { popup().CreateCleanRoadNamesPopup(); }, nullptr},
      {"popup-devrandom", [popup] { popup().CreateRandomNameCheckPopup(); }, nullptr},
      {"tooltip", [&ui, this] {
         ui.m_tooltip->BuildTooltip("A tooltip of some length, wrapped as the game wraps them: it tells what a button does and why it cannot now.");
         WaitForTip();
       }, nullptr},
  };
}

// The actions panel of a site of every kind on the map, each on the city's
// longest street name, and the tutorial's checklist, which a new game shows
// beside every window.
std::vector<Window> GLLayout::SitesAndLessons() {
  UI& ui = Ui();
  std::vector<Window> windows;
  std::map<int, int> siteOfKind;
  for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) siteOfKind.emplace(site.a_siteObjInfoID, id);
  for (const auto& [kind, site] : siteOfKind) {
    windows.push_back({"site-" + std::to_string(kind), [this, &ui, site = site] {
                         OnLongestStreet(site, [this, &ui, site] { ui.m_aLayout->OpenActionLayout(site, Member(), ""); });
                       }, nullptr});
  }
  windows.push_back({"tutorial", [&ui] { ui.m_tutorial->OpenTutorial(); }, nullptr});
  return windows;
}

// The top bar's tips, each shown by a hover over its own figure or button.
std::vector<Window> GLLayout::TopBarTips() {
  UITopDash& bar = *Ui().m_topDash;
  auto icon = [&bar](const char* sprite) -> engine::Node* {
    const std::shared_ptr<UIButton> button = bar.GetIndicatorIcon(sprite);
    return button ? button->a_back : nullptr;
  };
  auto back = [](const std::shared_ptr<UIButton>& button) -> engine::Node* {
    return button ? button->a_back : nullptr;
  };
  const std::vector<std::pair<std::string, engine::Node*>> hovered = {
      {"tip-cash", bar.GetCashLabel()},
      {"tip-date", bar.GetTimeLeftLabel()},
      {"tip-growth", icon("UISymbolGrowth")},
      {"tip-market", icon("UISymbolStockMarket")},
      {"tip-bankrate", icon("UISymbolCentralBank")},
      {"tip-inflation", icon("UISymbolInflation")},
      {"tip-launcher", back(bar.GetLauncher(UITopDash::kAssets))},
      {"tip-influence", back(bar.GetLauncher(UITopDash::kInfluence))},
      {"tip-music", back(bar.GetMusicButton())},
  };
  std::vector<Window> windows;
  for (const auto& [name, node] : hovered) windows.push_back({name, [this, node = node] { Hover(node); }, nullptr});
  // A course's tip over the actions panel's list of courses, as a hover on its row asks for it.
  windows.push_back({"tip-courserow", [this] {
                       UI& ui = Ui();
                       const std::map<int, Site>& sites = Bundle().a_mapM->m_mapSites.m_sites;
                       if (sites.empty()) return;
                       ui.m_aLayout->OpenActionLayout(sites.begin()->first, Member(), "TabPotentialEducations");
                       m_runner->runFrames(2);
                       Hover(FirstRow(ui.m_aLayout->m_listLayout));
                     }, nullptr});
  // The recent notes show once the pointer has rested on the drawer a while:
  // their text as that rest asks for it, unwrapped.
  windows.push_back({"tip-notes", [this, &bar] { ShowTip(bar.RecentNotesText(), kNotesTipWrap); }, nullptr});
  return windows;
}

// One tip of each kind the tip builders make, from the household's own
// things: built as the hover of its row or icon builds it.
std::vector<Window> GLLayout::Tips() {
  const InfoGen& game = Bundle();
  const TipM& tips = *game.a_tipM;
  XMLSheets& sheets = *game.a_xmlSheets;
  const int member = Member();
  const HouseStack home = People().GetCurrentHome();
  std::vector<Window> windows;
  auto add = [this, &windows](const std::string& kind, const std::string& text) {
    windows.push_back({"tip-" + kind, [this, text] { ShowTip(text); }, nullptr});
  };

  // An action row of the actions panel: checked as the row checks it.
  std::list<ActionProblem> problems;
  ActionCheckOptions check;
  check.checkMoney = true;
  check.checkCurrentJob = true;
  const PlayerAction cook = People().m_actionFact->CheckActionRequirements(member, kCookMeal, home.a_siteID, 0,
                                                                           &problems, 0, 0, 0, 0, kActionGen, check);
  add("action", tips.GetActionTip(cook, kCookMeal, 0, 1.0f, problems, sheets.Translate("moneyTitle")));
  add("actiondetails",
      tips.GetActionDetailsTip(home.a_siteID, sheets.GetActionInfo(false, ObjInfo(kCookMeal)), 1.0f, problems));

  const std::map<int, AssetStack> items = People().m_householdStock.GetAssets();
  if (!items.empty()) {
    const AssetStack& item = items.begin()->second;
    add("item", Ui().ItemButtonTip(item, false, ""));  // as the household's items tab shows it
  }
  add("ware", tips.GetWareTip(sheets.GetWareInfo(false, ObjInfo(kRyeBread))));
  add("course", tips.GetCourseTip(kInfantsClass));
  add("property", tips.GetRestateTypeTip(home.a_objInfo.a_objInfoID));

  const auto held = game.a_jobM->m_personJobs.find(member);
  if (held != game.a_jobM->m_personJobs.end() && !held->second.empty()) {
    const JobStack& job = held->second.front();
    add("job", tips.GetJobDetailsTip(job.a_jobInfoID, job.a_jobID, TipM::kWageAgreed));
    const auto site = game.a_mapM->m_mapSites.m_sites.find(job.a_jobSiteID);
    const UIPaction* panel = Ui().m_dash ? Ui().m_dash->FindPaction(member) : nullptr;
    if (site != game.a_mapM->m_mapSites.m_sites.end() && panel) add("site", panel->GetQuickSiteTip(site->second, true));
  }
  const FirmStack& firm = game.a_firmM->m_firms.at(m_firmID);
  if (!firm.m_activeContracts.empty()) add("contract", tips.GetContractTip(firm.m_activeContracts.begin()->second));
  add("awareness", tips.GetContractAwarenessTip(m_firmID, firm.m_brandAwareness));
  add("autosupply", tips.GetFirmAutoSupplyTip(m_firmID, "firmAutoInventory"));

  for (const auto& [id, entry] : People().GetPerson(member)->m_experience.m_statuses) {
    add("status", tips.GetStatusTipText(id, entry));
    add("potential", tips.GetPotentialTip(sheets.GetStatusInfo(false, ObjInfo(id)), true, 1.0f));
    break;
  }
  add("policy", tips.GetPolicyEffectsTip(sheets.GetTagInfo(false, ObjInfo(kRentBoard)), 1.0f));
  for (const auto& [personID, enrolment] : EnrolmentsOfHousehold()) {
    add("study", tips.GetStudyProgressTip(personID, enrolment.a_eduID));
    break;
  }
  return windows;
}

// One detail box of each kind, from the household's own things.
std::vector<Window> GLLayout::Boxes() {
  const InfoGen& game = Bundle();
  const UIInfoBuilder& boxes = *game.a_uiInfoBuilder;
  XMLSheets& sheets = *game.a_xmlSheets;
  const int member = Member();
  const std::shared_ptr<Person> person = People().GetPerson(member);
  const HouseStack home = People().GetCurrentHome();
  const XMLInfo cook = sheets.GetActionInfo(false, ObjInfo(kCookMeal));
  const FirmStack& firm = game.a_firmM->m_firms.at(m_firmID);
  std::vector<Window> windows;

  AddBox(windows, "action", boxes.GetActionInfoIcons(member, kCookMeal, ActionInfoOptions(false, 0, true)));
  AddBox(windows, "requirements", boxes.GetRequirementsIcons(cook, person));
  AddBox(windows, "usage", boxes.GetPassiveConsumptionIcons(sheets.GetWareInfo(false, ObjInfo(kPeatStove))));
  AddBox(windows, "shopitem", boxes.GetShopItemIcons(member, 0, ObjInfo(kRyeBread)));
  const auto site = game.a_mapM->m_mapSites.m_sites.find(home.a_siteID);
  if (site != game.a_mapM->m_mapSites.m_sites.end()) {
    AddBox(windows, "site", boxes.GetSiteIcons(sheets.GetSiteInfo(false, ObjInfo(site->second.a_siteObjInfoID))));
  }
  const XMLInfo homeKind = sheets.GetRestateInfo(false, ObjInfo(home.a_objInfo.a_objInfoID));
  AddBox(windows, "homeactivities", boxes.GetHomeActivitiesIcons(homeKind));
  AddBox(windows, "property", boxes.GetRestateIcons(home));
  AddBox(windows, "breakfee", boxes.GetBreakFeeIcons(home));
  for (const auto& [id, debt] : game.a_pfm->m_debtInvM.m_debts) {
    AddBox(windows, "debt", boxes.GetDebtIcons(debt));
    break;
  }
  AddBox(windows, "course", boxes.GetCourseIcons(sheets.GetEduInfo(false, ObjInfo(kInfantsClass))));
  for (const auto& [personID, enrolment] : EnrolmentsOfHousehold()) {
    AddBox(windows, "enrolment", boxes.GetEnrolmentIcons(enrolment));
    break;
  }
  AddBox(windows, "person", boxes.GetPersonIcons(Acquaintance(), member, true));
  const auto staff = game.a_relationM->m_staff.find(m_firmID);
  if (staff != game.a_relationM->m_staff.end() && !staff->second.empty()) {
    AddBox(windows, "staff", boxes.GetStaffIcons(staff->second.front(), 2));
  }
  const auto held = game.a_jobM->m_personJobs.find(member);
  if (held != game.a_jobM->m_personJobs.end() && !held->second.empty()) {
    const JobStack& job = held->second.front();
    AddBox(windows, "employment", boxes.GetEmploymentIcons(member, job, 1));
    AddBox(windows, "review", boxes.GetWorkPerformanceIcons(0.05f, 2000, 15000, job.a_jobInfoID));
  }
  const XMLInfo business = sheets.GetBusinessInfo(false, ObjInfo(firm.a_businessObjInfoID));
  AddBox(windows, "business", boxes.GetBusinessTypeIcons(business, true));
  AddBox(windows, "firmsale", boxes.GetFirmForSaleIcons(firm));
  if (!firm.m_jobs.empty()) AddBox(windows, "firmjob", boxes.GetJobIcons(firm, firm.m_jobs.begin()->second));
  if (!firm.m_activeContracts.empty()) {
    AddBox(windows, "contract", boxes.GetContractIcons(firm, firm.m_activeContracts.begin()->second, false));
  }
  const std::vector<ObjInfo> services =
      ReadObjInfoList(sheets.GetActionInfo(false, ObjInfo(kHomeServiceAction)), "action", "service");
  if (!services.empty()) AddBox(windows, "homeservice", boxes.GetHomeServiceIcons(services.front().a_objInfoID));
  const PassionStack passion = People().m_passionM.GetPassion(m_passionID);
  AddBox(windows, "passion", boxes.GetPassionIcons(member, ObjInfo(kBirdwatching)));
  if (!passion.m_outcomeWeights.empty()) {
    AddBox(windows, "goaloutcome", boxes.GetGoalOutcomeIcons(member, passion, passion.m_outcomeWeights.begin()->first));
  }
  AddBox(windows, "validsites", boxes.GetValidSitesIcons(sheets.GetPassionInfo(false, ObjInfo(kChoir)), 1));
  return windows;
}

TEST_P(GLLayout, EveryWindowFitsItsFrameAndTheScreen) {
  const auto started = std::chrono::steady_clock::now();
  // The bars and the members' action panels, which stay open.
  CloseEverything();
  WaitForFiguresToRest();
  Look("hud");
  for (const Window& window : Windows()) LookAt(window);
  for (const Window& window : SitesAndLessons()) LookAt(window);
  for (const Window& window : TopBarTips()) LookAt(window);
  for (const Window& window : Tips()) LookAt(window);
  for (const Window& window : Boxes()) LookAt(window);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ layout ] " << m_looked.size() << " windows at " << m_size.width << "x" << m_size.height << " in "
            << seconds << " s; pictures in " << m_gallery.string() << "\n";

  const std::string size = SizeName(m_size);
  std::set<std::string> failedWindows;
  std::set<std::string> looked;
  for (const std::string& name : m_looked) looked.insert(name.substr(0, name.find('/')));
  for (const auto& [name, faults] : m_faults) {
    const std::string window = name.substr(0, name.find('/'));
    failedWindows.insert(window);
    if (KnownFaults().count(size + ":" + window) == 0) {
      ADD_FAILURE() << name << " at " << m_size.width << "x" << m_size.height << ":\n" << faults;
    }
  }
  for (const auto& [key, reason] : KnownFaults()) {
    if (key.rfind(size + ":", 0) != 0) continue;
    const std::string window = key.substr(size.size() + 1);
    if (looked.count(window) == 0) continue;  // a screen of the menu (GLLayoutMenuTest.cpp)
    EXPECT_EQ(failedWindows.count(window), 1u)
        << window << " now passes at " << m_size.width << "x" << m_size.height << ": take \"" << key
        << "\" off the list of known faults";
  }
  if (std::getenv("QM_LAYOUT_VERBOSE")) {
    for (const auto& [name, faults] : m_faults) std::cout << name << ":\n" << faults;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GLLayout, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The state a month-end save loads into (every autosave is one): the month's
// summary with the questions and lessons the month's turn brought. The
// summary comes first, and what stands in front of it leaves its Close button
// free; closed, it lets the questions come. The household's jobs reach their
// yearly review in the month, so the turn asks for them.
class GLLayoutMonthEndLoad : public GLLayout {
 protected:
  // Its pictures go to a folder of their own: the other windows' stay.
  void SetUp() override {
    const char* kept = std::getenv("QM_GALLERY");
    const std::string keptFolder = kept ? kept : "";
    setenv("QM_GALLERY", (GalleryFolder() / "monthend").string().c_str(), 1);
    GLLayout::SetUp();
    if (kept) {
      setenv("QM_GALLERY", keptFolder.c_str(), 1);
    } else {
      unsetenv("QM_GALLERY");
    }
  }
  void TurnTheMonthWithReviewsDue() {
    for (auto& [person, jobs] : Bundle().a_jobM->m_personJobs) {
      for (JobStack& job : jobs) {
        job.a_jobWorkedMonths = kMonthsBetweenReviews - 1;
        job.a_jobHoursWorked = job.a_jobHoursAllowed;
        job.a_jobPerformance = 1.0f;
      }
    }
    m_options.a_autosaveEndOfMonth = true;
    m_autosave = MakeSaveFolderName(Bundle().a_xmlSheets->Translate("autoSaveFileName"), "autosave") +
                 std::to_string(static_cast<int>(m_options.a_autosaveSlot));
    CloseEverything();
    const int month = Bundle().a_counter->GetTotalMonth();
    Bundle().a_counter->hours = 726;
    Ui().m_topDash->SetGameSpeed(72);
    m_runner->runFramesUntil(
        [this, month] { return Bundle().a_counter->GetTotalMonth() != month && Ui().m_summary->IsUIParentVisible(); },
        600);
    WaitForBackgroundSave();
  }
  // The save loaded over the running game, as the menu loads it.
  bool LoadTheAutosave() {
    TileEngine* running = m_scene;
    m_scene = new TileEngine();
    if (!m_scene->init()) return false;
    m_scene->m_loadFileName = m_autosave;
    if (!m_scene->InitTileEngine(&m_factory, &m_textures, &m_audio, &m_options, &m_shaders, m_optionsFile.get(),
                                 &m_keys, m_settings)) {
      return false;
    }
    m_scene->SetupStartingState();
    m_runner->director()->replaceScene(m_scene);
    // The switch waits for the loaded game's first view to be ready.
    const bool shown = m_runner->runFramesUntil(
        [this] { return m_runner->director()->getRunningScene() == m_scene; }, kMostSettlingFrames);
    if (!shown) return false;
    running->DestroyManagers();
    running->release();
    return true;
  }
  // The summary's Close button under the frame of a window drawn in front of it.
  std::vector<layout::Fault> CoveredCloseButton() {
    std::vector<layout::Fault> faults;
    const UISummary& summary = *Ui().m_summary;
    const engine::Node* close = summary.GetCloseButton() ? summary.GetCloseButton()->a_back : nullptr;
    if (!summary.IsUIParentVisible() || !close || !layout::IsShown(close)) return faults;
    const engine::Rect button = layout::ScreenRect(close);
    const engine::Vec2 middle(button.getMidX(), button.getMidY());
    for (const UIParent* front : Ui().AllWindows()) {
      if (!front || front == &summary || !front->IsUIParentVisible() || !front->GetBackground() ||
          !layout::IsShown(front->GetBackground())) {
        continue;
      }
      if (front->GetRoot()->getLocalZOrder() <= summary.GetRoot()->getLocalZOrder()) continue;
      if (layout::ScreenRect(front->GetBackground()).containsPoint(middle)) {
        faults.push_back({"close covered", "Close", "under the frame of a window in front of the summary"});
      }
    }
    return faults;
  }
  std::string m_autosave;
};

TEST_P(GLLayoutMonthEndLoad, TheSummaryComesAloneAndItsCloseLetsTheQuestionsCome) {
  TurnTheMonthWithReviewsDue();
  ASSERT_TRUE(boost::filesystem::exists("saves/" + m_autosave)) << "no month's turn";
  ASSERT_TRUE(LoadTheAutosave());
  UISummary& summary = *Ui().m_summary;
  ASSERT_TRUE(m_runner->runFramesUntil([&summary] { return summary.IsUIParentVisible(); }, kMostSettlingFrames))
      << "the loaded game shows no month's summary";
  m_before.clear();
  m_tipOwner = nullptr;
  WaitForFiguresToRest();
  Look("monthend-load");
  const std::vector<layout::Fault> covered = CoveredCloseButton();
  if (!covered.empty()) m_faults["monthend-load"] += layout::Describe(covered);
  const auto questionShows = [this] {
    for (const auto& [id, popup] : Ui().GetPopups()) {
      if (popup->IsShowing() && popup->m_questID == 0) return true;
    }
    return false;
  };
  EXPECT_FALSE(questionShows()) << "a question stands in front of the summary";
  Click(Middle(summary.GetCloseButton()->a_back));
  EXPECT_FALSE(summary.IsUIParentVisible()) << "its Close takes no click";
  EXPECT_TRUE(m_runner->runFramesUntil(questionShows, 120)) << "the reviews come once the summary is closed";
  const std::string size = SizeName(m_size);
  for (const auto& [name, faults] : m_faults) {
    if (KnownFaults().count(size + ":" + name) == 0) ADD_FAILURE() << name << ":\n" << faults;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GLLayoutMonthEndLoad, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// A new game on its first day, as a player of the seed starts it (the city
// and the household the game makes for a first game of that seed): the
// windows a new player meets in the first minutes (the home's basket, the
// general store's, the first search, the stocks of a household with no
// shares), and every list shown with the longest names the shipped data
// holds for its rows in its first and last rows: the game's own lists
// (open jobs, offers, a firm's jobs and contracts, the catalogue's kinds, a
// month's book) arranged so, the lists a site or a record fixes shown where
// their widest names stand. The planner's preference and status tabs list
// by id and the search's sites found by the map's ids: they show as the
// city has them. Their pictures go to gallery/dayone/ and gallery/longest/,
// a folder a screen height.
class GLLayoutNewGame : public GLLayout {
 protected:
  static constexpr const char* kCitySeed = "7";
  static constexpr int kGeneralStore = 21007;
  // The money types' records: the ids the books file their sums under.
  static constexpr int kFirstMoneyType = 2000;
  static constexpr int kLastMoneyType = 2599;
  static constexpr std::size_t kStatementTypes = 4;  // a section's rows of the longest names

  void SetUp() override {
    if (std::getenv("QUILLMARSH_SEED") == nullptr) {
      setenv("QUILLMARSH_SEED", kCitySeed, 1);
      m_seedChosen = true;
    }
    GLLayout::SetUp();
  }
  void TearDown() override {
    GLLayout::TearDown();
    if (m_seedChosen) unsetenv("QUILLMARSH_SEED");
  }
  // The game a new player of the seed starts: the household the game makes
  // for a first game run unattended, its members named as the player meets them.
  bool BeginGame() override {
    const std::optional<std::uint32_t> seed = RandGen::SeedFromEnvironment();
    if (!seed) return false;
    XMLSheets sheets;
    sheets.BuildWithMods(m_options, 0, &m_textures);
    SetSeededHousehold(m_settings, sheets, *seed);
    if (!StartGame()) return false;
    m_runner->runScene(m_scene);
    m_runner->runFrames(5);
    return true;
  }
  void ChooseGallery() override {}

  int HomeSite() { return People().GetCurrentHome().a_siteID; }
  int SiteOfKind(int kind) {
    for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
      if (site.a_siteObjInfoID == kind) return id;
    }
    return 0;
  }
  // The actions panel of the site, then its basket tab clicked: the shop as a player opens it.
  void OpenBasketAt(int siteID) {
    UI& ui = Ui();
    ui.m_aLayout->OpenActionLayout(siteID, Member(), "");
    // Its tab is clicked where it rests, once the panel has come in whole.
    const engine::Node* panel = ui.m_aLayout->GetRoot();
    m_runner->runFramesUntil([panel] { return panel && layout::IsStillUnder(panel); }, kMostSettlingFrames,
                             kTipFrameSeconds);
    const auto basket = ui.m_aLayout->m_tabButtons.find("TabShopping");
    ASSERT_TRUE(basket != ui.m_aLayout->m_tabButtons.end() && basket->second && basket->second->a_back)
        << "no basket tab at site " << siteID;
    Click(Middle(basket->second->a_back));
    EXPECT_TRUE(ui.m_shopping->IsUIParentVisible()) << "the basket tab opens no shop";
  }

  std::vector<Window> DayOneWindows() {
    UI& ui = Ui();
    const int member = Member();
    return {
        {"dayone-basket", [this] { OpenBasketAt(HomeSite()); }, nullptr},
        {"dayone-store", [this] { OpenBasketAt(SiteOfKind(kGeneralStore)); }, nullptr},
        // The first S of a new game: the search on its first tab, then every tab.
        {"dayone-search", [&ui, member] { ui.m_search->OpenSearch(member); },
         [&ui] { return &ui.m_search->m_tabButtons; }},
        // The top bar's launcher: no tab chosen yet, then every tab.
        {"dayone-stocks", [&ui] { ui.m_stocks->OpenStocks("", 0); }, [&ui] { return &ui.m_stocks->m_tabRows; }},
    };
  }

  // ---- The longest names ----

  // How wide the name is drawn in the labels' face.
  float DrawnWidth(const std::string& name) {
    engine::Label* label = m_factory.CreateTTFLabel(false, name);
    return label ? label->getContentSize().width : 0.0f;
  }
  // The ids whose names are drawn widest, widest first, `count` of them at most.
  std::vector<int> Widest(std::vector<int> ids, const std::function<std::string(int)>& name, std::size_t count) {
    std::map<int, float> widths;
    for (int id : ids) widths[id] = DrawnWidth(name(id));
    std::stable_sort(ids.begin(), ids.end(), [&widths](int a, int b) { return widths[a] > widths[b]; });
    if (ids.size() > count) ids.resize(count);
    return ids;
  }
  std::string NameOf(int id) { return Bundle().a_xmlSheets->GetAvailableData(ObjInfo(id)).GetName(); }
  static std::vector<int> IDsOf(const std::vector<ObjInfo>& list) {
    std::vector<int> ids;
    for (const ObjInfo& entry : list) ids.push_back(entry.a_objInfoID);
    return ids;
  }
  // The list with the two widest names of the candidates as the first row
  // and the last of a page of `page` rows (the list's end, when shorter).
  static std::vector<int> FirstAndLast(std::vector<int> ids, const std::vector<int>& widest, std::size_t page) {
    if (widest.empty()) return ids;
    for (int id : widest) ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    ids.insert(ids.begin(), widest.front());
    if (widest.size() > 1) ids.insert(ids.begin() + static_cast<long>(std::min(page - 1, ids.size())), widest[1]);
    return ids;
  }
  std::vector<ObjInfo> Arranged(const std::vector<ObjInfo>& list, const std::vector<int>& widest, std::size_t page) {
    std::map<int, ObjInfo> entries;
    for (const ObjInfo& entry : list) entries.emplace(entry.a_objInfoID, entry);
    std::vector<ObjInfo> arranged;
    for (int id : FirstAndLast(IDsOf(list), widest, page)) {
      const auto found = entries.find(id);
      arranged.push_back(found != entries.end() ? found->second : ObjInfo(id));
    }
    return arranged;
  }
  // A list of the catalogue arranged while the window is looked at, its
  // rows measured by the label they show.
  void ArrangeCatalogue(std::vector<ObjInfo>& list, std::size_t page,
                        const std::function<std::string(int)>& label) {
    const std::vector<ObjInfo> kept = list;
    list = Arranged(list, Widest(IDsOf(list), label, 2), page);
    m_undo.push_back([&list, kept] { list = kept; });
  }
  void ArrangeCatalogue(std::vector<ObjInfo>& list, std::size_t page) {
    ArrangeCatalogue(list, page, [this](int id) { return NameOf(id); });
  }
  // A kind's row of the search: its name, and its tip after a dash when it has one.
  std::string KindRowLabel(int id) {
    const XMLInfo record = Bundle().a_xmlSheets->GetAvailableData(ObjInfo(id));
    const std::string tip = record.GetText("stats", "tip");
    return tip.empty() ? record.GetName() : record.GetName() + " - " + tip;
  }
  // What the shops on the map sell a person, by id.
  std::vector<int> WaresOfEveryShop() {
    std::set<int> ids;
    for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
      for (const ObjInfo& ware : Ui().m_shopping->GetShopWares(id)) ids.insert(ware.a_objInfoID);
    }
    return {ids.begin(), ids.end()};
  }
  // What a firm of the business buys for its premises (assets) or its work.
  std::vector<ObjInfo> BusinessWares(int business, bool assets) {
    CityCatalogue& catalogue = *Bundle().a_cityCatalogue;
    const XMLInfo record = Bundle().a_xmlSheets->GetBusinessInfo(false, ObjInfo(business));
    return assets ? catalogue.GetBusinessAssetItems(record) : catalogue.GetBusinessInputs(record);
  }
  // What the firms of every business the player may run buy, by id.
  std::vector<int> WaresOfEveryBusiness(bool assets) {
    std::set<int> ids;
    for (const ObjInfo& business : Bundle().a_cityCatalogue->m_playerBusiness) {
      for (const ObjInfo& ware : BusinessWares(business.a_objInfoID, assets)) ids.insert(ware.a_objInfoID);
    }
    return {ids.begin(), ids.end()};
  }
  std::vector<ObjInfo> FirmWareList(bool assets) {
    return BusinessWares(Bundle().a_firmM->m_firms.at(m_firmID).a_businessObjInfoID, assets);
  }
  std::vector<int> RecordsOfKind(const std::string& kind) {
    std::vector<int> ids;
    for (const auto& [id, record] : Bundle().a_xmlSheets->GetAllAvailableData()) {
      if (record.a_kind == kind) ids.push_back(id);
    }
    return ids;
  }

  // The shop's rows: the two widest names of the wares such a shop sells
  // first and last on the page, the shop's own between them.
  void ShowWidestWares(int siteID, int firmID, const std::vector<ObjInfo>& wares, const std::vector<int>& candidates,
                       const std::string& actionType) {
    const std::vector<int> widest = Widest(candidates, [this](int id) { return NameOf(id); }, 2);
    Ui().m_shopping->CreateItemRows(Member(), siteID, firmID, Arranged(wares, widest, UIShopping::kRowsPerPage),
                                    actionType);
  }
  // The open jobs on the search's first page: the first and the last take the
  // two widest names of the city's jobs.
  void OpenJobsWithWidestNames() {
    std::map<int, JobStack>& open = Bundle().a_jobM->m_openJobs;
    const std::vector<int> widest =
        Widest(IDsOf(Bundle().a_cityCatalogue->m_cityJobs), [this](int id) { return NameOf(id); }, 2);
    if (open.size() < 2 || widest.size() < 2) {
      ADD_FAILURE() << "the search finds " << open.size() << " open jobs and the city " << widest.size()
                    << " jobs: no first and last row to name";
      return;
    }
    const std::map<int, JobStack> kept = open;
    m_undo.push_back([&open, kept] { open = kept; });
    auto last = open.begin();
    std::advance(last, std::min<std::size_t>(UISearch::kFoundPerPage, open.size()) - 1);
    if (!widest.empty()) open.begin()->second.a_jobInfoID = widest.front();
    if (widest.size() > 1 && last != open.begin()) last->second.a_jobInfoID = widest[1];
  }
  // The properties on offer on the search's first page: the first and the
  // last of the widest names of the city's kinds of property.
  void OffersWithWidestNames() {
    RestateM& restate = *Bundle().a_restateM;
    const std::vector<int> widest =
        Widest(IDsOf(Bundle().a_cityCatalogue->m_cityRestates), [this](int id) { return NameOf(id); }, 2);
    std::map<int, HouseStack*> offers;
    for (auto& [id, house] : restate.m_restatesForSale) offers[id] = &house;
    for (auto& [id, house] : restate.m_restatesForRent) offers[id] = &house;
    if (offers.size() < 2 || widest.size() < 2) {
      ADD_FAILURE() << "the search finds " << offers.size() << " properties on offer and the city " << widest.size()
                    << " kinds of property: no first and last row to name";
      return;
    }
    const auto keptSale = restate.m_restatesForSale;
    const auto keptRent = restate.m_restatesForRent;
    m_undo.push_back([&restate, keptSale, keptRent] {
      restate.m_restatesForSale = keptSale;
      restate.m_restatesForRent = keptRent;
    });
    auto last = offers.begin();
    std::advance(last, std::min<std::size_t>(UISearch::kFoundPerPage, offers.size()) - 1);
    offers.begin()->second->a_objInfo.a_objInfoID = widest.front();
    if (widest.size() > 1 && last != offers.begin()) last->second->a_objInfo.a_objInfoID = widest[1];
  }
  // The search's kinds in catalogue order, which the sort by preference would change.
  void SearchInCatalogueOrder() {
    UISearch& search = *Ui().m_search;
    const int kept = search.m_sortMode;
    search.m_sortMode = 0;
    m_undo.push_back([&search, kept] { search.m_sortMode = kept; });
  }

  // The household's money book of this month, its income and its expenses
  // in the money types of the widest names: the two widest, whose rows are
  // the first and the last (rows stand in the order of their ids), and the
  // next widest whose rows fall between them.
  void BookWithWidestNames() {
    PFM& pfm = *Bundle().a_pfm;
    std::vector<int> types;
    for (const auto& [id, tag] : Bundle().a_xmlSheets->GetAllTags()) {
      if (id >= kFirstMoneyType && id <= kLastMoneyType && !tag.GetName().empty()) types.push_back(id);
    }
    const std::vector<int> widest = Widest(types, [this](int id) { return NameOf(id); }, kStatementTypes);
    if (widest.size() < 2) {
      ADD_FAILURE() << "the data names " << widest.size() << " money types: no first and last row to name";
      return;
    }
    const int first = std::min(widest[0], widest[1]), last = std::max(widest[0], widest[1]);
    const IncomeSt kept = pfm.m_statementBook;
    m_undo.push_back([&pfm, kept] { pfm.m_statementBook = kept; });
    pfm.m_statementBook = IncomeSt();
    const int month = Bundle().a_counter->GetTotalMonth();
    double amount = 123456.0;
    for (int type : widest) {
      if (type < first || type > last) continue;
      pfm.m_statementBook.AddIncome(type, month, amount);
      pfm.m_statementBook.AddExpense(type, month, amount / 2.0);
      amount += 7777.0;
    }
  }

  // The site whose actions hold the widest name, its list hiding what stands
  // before the widest and after the next widest: they are its first and last rows.
  int SiteWithWidestActions() {
    const ActionFact& rules = *People().m_actionFact;
    int best = 0;
    float bestWidth = 0.0f;
    std::vector<int> bestList;
    for (const auto& [id, site] : Bundle().a_mapM->m_mapSites.m_sites) {
      const XMLInfo record = Bundle().a_xmlSheets->GetSiteInfo(false, ObjInfo(site.a_siteObjInfoID));
      const std::vector<int> list =
          IDsOf(rules.GetPassionActions(Member(), site.a_siteObjInfoID, record, id, "activities", "activity"));
      for (int action : list) {
        const float width = DrawnWidth(NameOf(action));
        if (width > bestWidth) best = id, bestWidth = width, bestList = list;
      }
    }
    const std::vector<int> widest = Widest(bestList, [this](int id) { return NameOf(id); }, 2);
    if (widest.size() < 2) {
      ADD_FAILURE() << "no site of the city offers two passion activities: no first and last row to name";
      return best;
    }
    const auto first = std::find_first_of(bestList.begin(), bestList.end(), widest.begin(), widest.end());
    const auto lastFromEnd = std::find_first_of(bestList.rbegin(), bestList.rend(), widest.begin(), widest.end());
    const std::shared_ptr<Person> person = People().GetPerson(Member());
    const std::map<int, bool> kept = person->m_activityFilters;
    m_undo.push_back([person, kept] { person->m_activityFilters = kept; });
    for (auto at = bestList.begin(); at != first; ++at) person->m_activityFilters[*at] = false;
    for (auto at = bestList.rbegin(); at != lastFromEnd; ++at) person->m_activityFilters[*at] = false;
    return best;
  }

  // The passion of the city whose goals hold the widest name, taken up by the member.
  int PassionWithWidestGoal() {
    int best = 0;
    float bestWidth = 0.0f;
    XMLSheets& sheets = *Bundle().a_xmlSheets;
    for (const ObjInfo& passion : Bundle().a_cityCatalogue->m_playerPassions) {
      const XMLInfo record = sheets.GetPassionInfo(false, passion);
      for (int goal : GetPassionGoalList(record)) {
        const ObjInfo action = record.GetObjInfo("goal" + std::to_string(goal), "actionGoal");
        const float width = DrawnWidth(sheets.GetActionInfo(false, action).GetName());
        if (width > bestWidth) best = passion.a_objInfoID, bestWidth = width;
      }
    }
    if (best == 0) {
      ADD_FAILURE() << "no passion of the city has a goal to name";
      return 0;
    }
    return People().m_passionM.CreatePassion(Member(), best);
  }

  // The passion and goal of the city whose outcomes hold the widest title,
  // taken up by the member with that goal chosen, that outcome drawn last
  // (the line under the outcomes tells it, with its month).
  int PassionWithWidestOutcome() {
    XMLSheets& sheets = *Bundle().a_xmlSheets;
    int best = 0, bestGoal = 0, bestOutcome = 0;
    float bestWidth = 0.0f;
    for (const ObjInfo& passion : Bundle().a_cityCatalogue->m_playerPassions) {
      const XMLInfo record = sheets.GetPassionInfo(false, passion);
      for (int goal : GetPassionGoalList(record)) {
        for (int outcome : GetGoalOutcomeList(record, goal)) {
          const float width = DrawnWidth(sheets.Translate(record.GetText(GetGoalOutcomeKey(goal, outcome), "translate")));
          if (width > bestWidth) best = passion.a_objInfoID, bestGoal = goal, bestOutcome = outcome, bestWidth = width;
        }
      }
    }
    if (best == 0) {
      ADD_FAILURE() << "no goal of the city's passions has an outcome to name";
      return 0;
    }
    const int id = People().m_passionM.CreatePassion(Member(), best);
    People().m_passionM.ChooseGoal(id, bestGoal);
    PassionStack& taken = People().m_passionM.m_passions.at(id);
    taken.m_lastOutcome = bestOutcome;
    taken.m_lastOutcomeTotalMonth = Bundle().a_counter->GetTotalMonth();
    // The windows looked at after it show the member's shortcuts without it.
    m_undo.push_back([this, id] {
      People().m_passionM.m_passions.erase(id);
      if (UIPaction* panel = Ui().m_dash->GetPaction(Member())) panel->CreateQuickSites();
    });
    return id;
  }

  // The widest names the city's listed companies can draw: a family name of
  // the city's list with an ending of a kind of company.
  std::vector<std::string> WidestCompanyNames(std::size_t count) {
    XMLSheets& sheets = *Bundle().a_xmlSheets;
    const XMLInfo city = sheets.GetCityInfo(false, ObjInfo(Bundle().a_gameData->a_customData.a_cityObjInfoID));
    const std::string file = MarketM::CompanyNamesFile(city);
    std::vector<std::string> families;
    std::ifstream in(boost::filesystem::path(QM_SOURCE_DIR) / kNamesPeopleFolder / file);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) families.push_back(line);
    }
    std::vector<std::string> endings;
    for (const auto& [id, tag] : sheets.GetAllTags()) {
      for (const std::string& ending : tag.GetNumberedTexts("stats", "nameEnd", 1, 6)) endings.push_back(ending);
    }
    const auto widest = [this, count](std::vector<std::string> names) {
      std::map<std::string, float> widths;
      for (const std::string& name : names) widths[name] = DrawnWidth(name);
      std::stable_sort(names.begin(), names.end(),
                       [&widths](const std::string& a, const std::string& b) { return widths[a] > widths[b]; });
      if (names.size() > count) names.resize(count);
      return names;
    };
    std::vector<std::string> names;
    for (const std::string& family : widest(families)) {
      for (const std::string& ending : widest(endings)) names.push_back(family + " " + ending);
    }
    return widest(names);
  }
  // The chart of every listed company's share price, its legend's first and
  // last rows named with the widest names a company can have.
  void ChartWithWidestCompanyNames() {
    UI& ui = Ui();
    ui.OpenAllSharePricesChart();
    UIChart* chart = ui.GetAllSharesChart();
    MarketM& market = *Bundle().a_marketM;
    std::vector<int> rows;
    for (const auto& [type, colour] : chart->GetSeriesColours()) {
      if (market.m_listedMassets.count(type) > 0) rows.push_back(type);
    }
    const std::vector<std::string> names = WidestCompanyNames(2);
    if (rows.size() < 2 || names.size() < 2) {
      ADD_FAILURE() << "the chart's legend shows " << rows.size() << " listed companies and the city's lists make "
                    << names.size() << " company names: no first and last row to name";
      return;
    }
    const std::map<int, Masset> kept = market.m_listedMassets;
    m_undo.push_back([&market, kept] { market.m_listedMassets = kept; });
    market.m_listedMassets.at(rows.front()).a_massetRealName = names[0];
    const std::size_t last = std::min<std::size_t>(UIChart::kLegendRowsPerPage, rows.size()) - 1;
    market.m_listedMassets.at(rows[last]).a_massetRealName = names[1];
    chart->BuildLegend();
  }

  // A name of a list shows on one line: a name on more pushes its row past its step.
  static void ExpectOneLine(const std::string& where, const engine::Label* label) {
    if (label && label->getStringNumLines() > 1) {
      ADD_FAILURE() << where << ": \"" << label->getString() << "\" takes " << label->getStringNumLines() << " lines";
    }
  }

  // A smokery of the household beside its home, with two contracts taken and this month's offers.
  void FoundAFirmWithContracts() {
    FirmStack& firm = firm_test::FoundSmokeryIn(Bundle(), 2, HomeSite());
    m_firmID = firm.a_firmID;
    firm.m_brandAwareness = 1.0f;
    for (int taken = 0; taken < 2; ++taken) {
      firm.GenerateContractOffers();
      if (!firm.m_offeredContracts.empty()) {
        Bundle().a_firmM->AcceptContract(m_firmID, firm.m_offeredContracts.begin()->second);
      }
    }
    firm.GenerateContractOffers();
  }
  // The firm's jobs and contracts, taken and offered: in each list the first
  // and the last take the two widest names of their kind.
  void FirmListsWithWidestNames() {
    FirmStack& firm = Bundle().a_firmM->m_firms.at(m_firmID);
    const FirmStack kept = firm;
    m_undo.push_back([this, kept] { Bundle().a_firmM->m_firms.at(m_firmID) = kept; });
    const auto name = [this](int id) { return NameOf(id); };
    const std::vector<int> contracts = Widest(RecordsOfKind("contract"), name, 2);
    const std::vector<int> jobs = Widest(RecordsOfKind("job"), name, 2);
    if (contracts.size() < 2 || jobs.size() < 2) {
      ADD_FAILURE() << "the data has " << contracts.size() << " contracts and " << jobs.size()
                    << " jobs: no first and last row to name";
      return;
    }
    for (std::map<int, ContractStack>* list : {&firm.m_offeredContracts, &firm.m_activeContracts}) {
      if (list->size() < 2) {
        ADD_FAILURE() << "the firm has " << list->size() << " contracts in a list: no first and last row to name";
        continue;
      }
      list->begin()->second.a_contractInfoID = contracts[0];
      list->rbegin()->second.a_contractInfoID = contracts[1];
    }
    if (firm.m_jobs.size() < 2) {
      ADD_FAILURE() << "the firm has " << firm.m_jobs.size() << " jobs: no first and last row to name";
      return;
    }
    firm.m_jobs.begin()->second.a_jobInfoID = jobs[0];
    firm.m_jobs.rbegin()->second.a_jobInfoID = jobs[1];
  }

  std::vector<Window> LongestNameWindows() {
    UI& ui = Ui();
    const int member = Member();
    CityCatalogue& catalogue = *Bundle().a_cityCatalogue;
    const int store = SiteOfKind(kGeneralStore);
    return {
        {"longest-shop",
         [this, &ui, member, store] {
           ui.m_shopping->OpenShopping(member, store);
           ShowWidestWares(store, 0, ui.m_shopping->GetShopWares(store), WaresOfEveryShop(), kActionPersonBuy);
         },
         nullptr},
        {"longest-firmshopping",
         [this, &ui, member] {
           ui.m_shopping->OpenFirmAssetShopping(member, m_firmID);
           ShowWidestWares(ui.m_shopping->m_siteID, m_firmID, FirmWareList(true), WaresOfEveryBusiness(true),
                           kActionFirmBuyAsset);
         },
         nullptr},
        {"longest-firmstock",
         [this, &ui, member] {
           ui.m_shopping->OpenFirmInventoryShopping(member, m_firmID);
           ShowWidestWares(ui.m_shopping->m_siteID, m_firmID, FirmWareList(false), WaresOfEveryBusiness(false),
                           kActionFirmBuyInventory);
         },
         nullptr},
        {"longest-search",
         [this, &ui, member, &catalogue] {
           OpenJobsWithWidestNames();
           OffersWithWidestNames();
           SearchInCatalogueOrder();
           const auto label = [this](int id) { return KindRowLabel(id); };
           ArrangeCatalogue(catalogue.m_cityJobs, UISearch::kPotentialPerPage, label);
           ArrangeCatalogue(catalogue.m_siteSpawns, UISearch::kPotentialPerPage, label);
           ArrangeCatalogue(catalogue.m_cityRestates, UISearch::kPotentialPerPage, label);
           ui.m_search->OpenSearch(member);
         },
         [&ui] { return &ui.m_search->m_tabButtons; }},
        {"longest-planner",
         [this, &ui, &catalogue] {
           ArrangeCatalogue(catalogue.m_cityJobs, kPlannerRowsPerPage);
           ArrangeCatalogue(catalogue.m_playerPassions, kPlannerRowsPerPage);
           ArrangeCatalogue(catalogue.m_playerBusiness, kPlannerRowsPerPage);
           ui.m_planner->ResetChoices();
           ui.m_planner->Open();
           ui.m_planner->CreatePlanner("");
         },
         [&ui] { return &ui.m_planner->m_tabButtons; }},
        {"longest-statement",
         [this, &ui] {
           BookWithWidestNames();
           ui.OpenHouseholdStatement(0);
         },
         nullptr},
        {"longest-actions",
         [this, &ui, member] { ui.m_aLayout->OpenActionLayout(SiteWithWidestActions(), member, "TabGeneralActions"); },
         nullptr},
        {"longest-passion", [this, &ui] { ui.m_passion->TogglePassion(PassionWithWidestGoal()); },
         [&ui] { return &ui.m_passion->m_tabButtons; }},
        {"longest-outcomes",
         [this, &ui] {
           ui.m_passion->TogglePassion(PassionWithWidestOutcome());
           if (ui.m_passion->m_outcomeRows.empty()) ADD_FAILURE() << "the passion window shows no outcome";
           for (const auto& [outcome, row] : ui.m_passion->m_outcomeRows) {
             ExpectOneLine("an outcome's title", row ? row->a_label : nullptr);
           }
         },
         nullptr},
        {"longest-chartlegend",
         [this, &ui] {
           ChartWithWidestCompanyNames();
           int names = 0;
           for (const engine::Node* child : ui.GetAllSharesChart()->GetLegendLayout()->getChildren()) {
             const auto* label = dynamic_cast<const engine::Label*>(child);
             names += label ? 1 : 0;
             ExpectOneLine("the chart's legend", label);
           }
           if (names < 2) ADD_FAILURE() << "the chart's legend shows " << names << " names";
         },
         nullptr},
        {"longest-firmcontracts",
         [this, &ui, member] {
           FirmListsWithWidestNames();
           ui.m_firmJob->OpenContractsTab(member, 0, m_firmID);
         },
         nullptr},
        {"longest-firm",
         [this, &ui] {
           FirmListsWithWidestNames();
           ui.m_firm->OpenFirm(m_firmID);
         },
         nullptr},
    };
  }
  static constexpr std::size_t kPlannerRowsPerPage = 10;

  // ---- The planner's entry pages ----

  // The widest name each page the player reaches in the planner shows (its
  // title or one of its rows), by the page's record: the tabs' entries and,
  // from page to page, every record a page links to.
  std::map<int, float> PlannerPagesWidestName() {
    UIPlanner& planner = *Ui().m_planner;
    const std::list<int> kept = planner.m_history;
    m_undo.push_back([&planner, kept] { planner.m_history = kept; });
    planner.ResetChoices();
    planner.Open();
    planner.CreatePlanner("");
    std::map<int, float> widths;
    const auto width = [this, &widths](int id) {
      auto known = widths.find(id);
      if (known == widths.end()) known = widths.emplace(id, DrawnWidth(NameOf(id))).first;
      return known->second;
    };
    std::vector<int> toOpen;
    for (const char* tab : {UIPlanner::kTabPreference, UIPlanner::kTabStatus, UIPlanner::kTabPassion,
                            UIPlanner::kTabJobs, UIPlanner::kTabBusiness}) {
      for (const ObjInfo& entry : planner.GetTabEntries(tab, "")) toOpen.push_back(entry.a_objInfoID);
    }
    std::map<int, float> pages;
    while (!toOpen.empty()) {
      const int id = toOpen.back();
      toOpen.pop_back();
      if (pages.count(id) != 0) continue;
      planner.ShowEntry(id);
      float widest = width(id);
      for (const int row : planner.m_entryRowIDs) widest = std::max(widest, width(row));
      pages[id] = widest;
      toOpen.insert(toOpen.end(), planner.m_entryRowIDs.begin(), planner.m_entryRowIDs.end());
      for (const ObjInfo& linked : planner.GetLinkedEntries(id, planner.GetEntryKind(id))) {
        toOpen.push_back(linked.a_objInfoID);
      }
    }
    planner.CloseUIParent();
    return pages;
  }
  // For every kind of entry page, the page of that kind the player reaches
  // whose widest name is the widest, opened as a click on its row opens it.
  std::vector<Window> PlannerPageWindows() {
    UI& ui = Ui();
    std::map<std::string, std::pair<int, float>> widest;
    for (const auto& [id, width] : PlannerPagesWidestName()) {
      std::pair<int, float>& best = widest[ui.m_planner->GetEntryKind(id)];
      if (width > best.second) best = {id, width};
    }
    std::vector<Window> windows;
    // Experience is kept by the job's or the course's own id: its pages are theirs.
    for (const char* kind :
         {"activity", "education", "job", "site", "business", "restate", "status", "passion", "preference"}) {
      const auto found = widest.find(kind);
      if (found == widest.end()) {
        ADD_FAILURE() << "the planner reaches no " << kind << " page";
        continue;
      }
      const int id = found->second.first;
      windows.push_back({std::string("longest-planner-") + kind,
                         [&ui, id] {
                           ui.m_planner->ResetChoices();
                           ui.m_planner->Open();
                           ui.m_planner->CreatePlanner("");
                           ui.m_planner->ShowEntry(id);
                         },
                         nullptr});
    }
    return windows;
  }

  // Every look's faults fail the test: a new state never goes on the list of known faults.
  void ExpectEveryLookFits(const std::string& what) {
    std::cout << "[ layout ] " << m_looked.size() << " " << what << " at " << m_size.width << "x" << m_size.height
              << "; pictures in " << m_gallery.string() << "\n";
    for (const auto& [name, faults] : m_faults) {
      ADD_FAILURE() << name << " at " << m_size.width << "x" << m_size.height << ":\n" << faults;
    }
  }

 private:
  bool m_seedChosen = false;
};

TEST_P(GLLayoutNewGame, TheWindowsANewPlayerMeetsOnDayOneFit) {
  UseGallery(GalleryFolder() / "dayone" / SizeName(m_size));
  ASSERT_TRUE(Bundle().a_marketM->m_sharesHeld.empty()) << "a new household holds no shares";
  // The household a player of the seed meets: two adults and a child, named.
  ASSERT_EQ(People().GetPersonIDs().size(), 3u);
  for (const int id : People().GetPersonIDs()) {
    const std::shared_ptr<Person> person = People().GetPerson(id, false);
    ASSERT_TRUE(person);
    EXPECT_FALSE(person->m_charStack.a_name.first.empty() || person->m_charStack.a_name.second.empty()) << id;
  }
  CloseEverything();
  for (const Window& window : DayOneWindows()) LookAt(window);
  ExpectEveryLookFits("windows of day one");
}

TEST_P(GLLayoutNewGame, EveryListShowsTheLongestNamesInItsFirstAndLastRows) {
  UseGallery(GalleryFolder() / "longest" / SizeName(m_size));
  FoundAFirmWithContracts();
  CloseEverything();
  for (const Window& window : LongestNameWindows()) LookAt(window);
  ExpectEveryLookFits("lists with the longest names");
}

// A name on the planner's pages reads whole: each kind of page with the widest names it shows.
TEST_P(GLLayoutNewGame, EveryKindOfPlannerPageShowsItsWidestNamesWhole) {
  UseGallery(GalleryFolder() / "longest" / SizeName(m_size));
  // The pages' own positions set a record's picture 4 px into its row's
  // button, as tall as the row, and the first row's button against the back
  // arrow, and the frame fitted to the list beside a page of few links leaves
  // the room under them empty: told, each by where it stands and what makes
  // it, not failed; every other fault fails.
  const float scale = m_options.a_uiScale;
  m_leftAlone = [this, scale](const layout::Fault& fault) {
    const layout::Where where{&Ui(), Ui().m_planner, "UIPlanner", scale, nullptr};
    return !layout::KnownReason(fault, where).empty();
  };
  CloseEverything();
  for (const Window& window : PlannerPageWindows()) LookAt(window);
  ExpectEveryLookFits("planner pages with the widest names");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GLLayoutNewGame, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

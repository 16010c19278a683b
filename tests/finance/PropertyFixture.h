#pragma once
// A small world for debts and property: a few instrument records with fixed
// interest settings, two kinds of property with round prices, a fixed item,
// the policy effects of rents and property prices, the texts, and personal
// finance, real estate and the managers they tell about what they do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/FirmM.h"
#include "core/OptionsData.h"
#include "core/RandGen.h"
#include "finance/EconomyM.h"
#include "finance/MoneyType.h"
#include "finance/PFM.h"
#include "finance/RestateM.h"
#include "people/NotesM.h"
#include "people/PeopleM.h"
#include "platform/engine/Ref.h"
#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"
#include "ui/framework/UI.h"
#include "ui/hud/UITopDash.h"
#include "ui/popups/UIPopup.h"
#include "world/AchieveM.h"
#include "world/Counter.h"
#include "world/GameData.h"
#include "world/MapM.h"

namespace property_test {

// Instruments: yearly rates that do not follow the bank (interestXer 0).
constexpr int kLoan = 4101;        // 12 % a year: 1 % a month
constexpr int kFree = 4102;        // no interest
constexpr int kDeposit = 4103;     // 5 % a year
constexpr int kDeductible = 4104;  // 12 %, interest lowers taxable income
constexpr int kMortgageAction = 4105;
constexpr int kEnrolAction = 4106;
constexpr int kPlainAction = 4107;
// Property: a flat of 50 square metres at 100,000 cents or 1,000 a month; a
// shed without floor space at 10,000 or 2,000 a month; a plot of 500,000
// offered for sale only, without an address of its own.
constexpr int kFlat = 57001;
constexpr int kShed = 57002;
constexpr int kPlot = 57003;
// Leases of 12 months at least and at most, and of 12 to 18 months.
constexpr int kHut = 57004;
constexpr int kCabin = 57005;
// A kind whose sheet holds numbers no property can have.
constexpr int kOdd = 57006;
constexpr int kStove = 20204;  // a fixed item
constexpr int kChair = 20205;  // an ordinary one
// Sites that offer flats and plots; an action that builds a shed and pulls
// down three flats.
constexpr int kFlatsSite = 21901;
constexpr int kBuildAction = 4108;

}  // namespace property_test

class PropertyTest : public SheetStoreTest {
 protected:
  void SetUp() override {
    SheetStoreTest::SetUp();
    using namespace property_test;
    WriteTags("instruments", Tag(kLoan, "Loan", "", "interestMod=\"0.12\"") + Tag(kFree, "Free loan") +
                                 Tag(kDeposit, "Deposit", "", "interestMod=\"0.05\"") +
                                 Tag(kDeductible, "Mortgage", "", "interestMod=\"0.12\" interestDeductible=\"1\""));
    WriteTags("money", Tag(kMoneyTypeRent, "Rent") + Tag(kMoneyTypeInterest, "Interest") +
                           Tag(kMoneyTypeProperty, "Property") + Tag(kMoneyTypePropertyFees, "Property fees"));
    WriteTags("policies", Tag(5046, "Rents", "", "cityXer=\"1\" defaultXer=\"1\"") +
                              Tag(5051, "Property prices", "", "cityXer=\"1\" defaultXer=\"1\""));
    WriteRecords("data/activities", "activity",
                 Activity(kMortgageAction, "extra=\"mortgage\"") + Activity(kEnrolAction, "extra=\"educationLoan\"") +
                     Activity(kPlainAction, "") +
                     "<activity><id>4108</id><stats active=\"1\"/><desc name=\"Rebuild\"/><action hours=\"1\">"
                     "<restateSpawn id=\"57002\"/><restateRemove id=\"57001\" amt=\"3\"/></action></activity>");
    WriteRecords("data/sites", "site",
                 "<site><id>21901</id><stats active=\"1\"/><desc name=\"Flats\"/><spawn><restate id=\"57001\"/>"
                 "<restate id=\"57003\"/></spawn></site>");
    WriteRecords("data/restate", "restate",
                 Restate(kFlat, "Flat", "buyK=\"100\" rentK=\"1\" floorspace=\"50\" leaseMin=\"6\" leaseMax=\"24\"",
                         "<actionBuy id=\"" + std::to_string(kMortgageAction) + "\"/><actionRent id=\"" +
                             std::to_string(kPlainAction) + "\"/>",
                         "<consumptionPassive id=\"6103\" prob=\"0.5\"/>") +
                     Restate(kShed, "Shed", "buyK=\"10\" rentK=\"2\"", "", "") +
                     Restate(kHut, "Hut", "leaseMin=\"12\" leaseMax=\"12\"", "", "") +
                     Restate(kCabin, "Cabin", "leaseMin=\"12\" leaseMax=\"18\"", "", "") +
                     Restate(kOdd, "Odd", "buyK=\"1e30\" rentK=\"nan\" floorspace=\"inf\" leaseMin=\"1e12\" leaseMax=\"-5\"",
                             "<actionRent id=\"4107\"/>", "") +
                     Restate(kPlot, "Plot", "buyK=\"500\" noAddress=\"1\" noVariance=\"1\" floorspace=\"10\"",
                             "<actionBuy id=\"" + std::to_string(kMortgageAction) + "\"/>", ""));
    WriteRecords("data/wares", "ware",
                 "<ware><id>20204</id><stats active=\"1\" fixedAsset=\"1\"/><desc name=\"Stove\"/></ware>"
                 "<ware><id>20205</id><stats active=\"1\"/><desc name=\"Chair\"/></ware>");
    WriteTexts(
        "<cannotAfford>Not enough money.</cannotAfford><clickOpen>Open</clickOpen><clickView>View</clickView>"
        "<newLoanReturnDeposit>Deposit back</newLoanReturnDeposit>"
        "<noPropertyDepositRepaid>Offer dropped</noPropertyDepositRepaid>"
        "<debtImportantDue>Due next month</debtImportantDue>"
        "<cannotAffordPenalty>Penalty MONEY for PRODUCT</cannotAffordPenalty>"
        "<cannotAffordBankruptcy>Mind bankruptcy</cannotAffordBankruptcy>"
        "<propertyUnoccupied>HOUSEADDRESS is empty</propertyUnoccupied>"
        "<propertySaleOffer>Offer SALEPRICE for HOUSEADDRESS</propertySaleOffer>"
        "<tenantApplication>Tenant for HOUSEADDRESS</tenantApplication>"
        "<tenantLeaveLeaseExpired>Tenant left HOUSEADDRESS</tenantLeaveLeaseExpired>"
        "<tenantLeaseExpired>Tenant stays at HOUSEADDRESS</tenantLeaseExpired>"
        "<tenantRemoved>Tenant removed from HOUSEADDRESS</tenantRemoved>"
        "<rentalLandlordTaken>Landlord took HOUSEADDRESS</rentalLandlordTaken>"
        "<rentalLandlordTakenTooltip>Lease of HOUSEADDRESS over</rentalLandlordTakenTooltip>"
        "<rentalLeaseExpiring>Lease of HOUSEADDRESS ends</rentalLeaseExpiring>"
        "<rentalLeaseRenewed>Renewed HOUSEADDRESS</rentalLeaseRenewed>"
        "<leaseNotRenewed>Lease not renewed</leaseNotRenewed>"
        "<soldProperty>Sold HOUSEADDRESS</soldProperty><rentedProperty>Let HOUSEADDRESS</rentedProperty>"
        "<propertyNotOwned>Not owned</propertyNotOwned>"
        "<removePlayerFromProperty>Moved out of HOUSEADDRESS</removePlayerFromProperty>"
        "<removeBusinessFromProperty>BUSINESS left HOUSEADDRESS</removeBusinessFromProperty>"
        "<playerLivingHere>Living here</playerLivingHere><playerBusinessHere>Business here</playerBusinessHere>"
        "<propertyConstructed>Built HOUSEADDRESS</propertyConstructed>"
        "<noObjectAvailable>Needs OBJECTNAME</noObjectAvailable>"
        "<notOwnedAnymore>Gone</notOwnedAnymore><nothingToDo>Nothing to do</nothingToDo>"
        "<noOffersThisMonth>No offers</noOffersThisMonth><tenantLeftBuilding>Tenant gone</tenantLeftBuilding>"
        "<propertyNoLongerRent>Off the rental market</propertyNoLongerRent>"
        "<propertyNoLongerSale>Off the sale market</propertyNoLongerSale>"
        "<investmentGone>Paid out already</investmentGone><firmNotForSale>Firm off the market</firmNotForSale>");
    Build();
    MakeWorld();
  }
  void TearDown() override {
    m_ui.reset();
    m_people.reset();
    m_pfm.reset();
    // Popups built by the month's questions go back to the engine's release
    // pool, which only the frame loop empties: without frames, it is emptied here.
    engine::AutoreleasePool::getInstance().clear();
    SheetStoreTest::TearDown();
  }

  static std::string Activity(int id, const std::string& action) {
    return "<activity><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"Do\"/><action hours=\"1\" " +
           action + "/></activity>";
  }
  static std::string Restate(int id, const std::string& name, const std::string& property, const std::string& special,
                             const std::string& tags) {
    return "<restate><id>" + std::to_string(id) + "</id><stats active=\"1\"/><desc name=\"" + name +
           "\"/><image icon=\"Restate" + name + "\"/><property " + property + "/><special>" + special +
           "</special><tags>" + tags + "</tags></restate>";
  }

  void MakeWorld() {
    m_ui = std::make_unique<UI>();
    m_notes = NotesM();
    m_people = std::make_unique<PeopleM>();
    m_pfm = std::make_unique<PFM>();
    m_data = GameData();
    m_store->BuildPolicyEffects(m_data, {});
    for (int stream = 0; stream < RandGen::kStreamCount; ++stream) m_rand.GetStream(stream).Reseed(7 + stream);
    m_bundle = InfoGen();
    m_bundle.a_xmlSheets = m_store.get();
    m_bundle.a_gameData = &m_data;
    m_bundle.a_counter = &m_clock;
    m_bundle.a_ui = m_ui.get();
    m_bundle.a_gameView = m_ui->GetGameView();
    m_bundle.a_notesM = &m_notes;
    m_bundle.a_peopleM = m_people.get();
    m_bundle.a_economyM = &m_economy;
    m_bundle.a_pfm = m_pfm.get();
    m_bundle.a_restateM = &m_restate;
    m_bundle.a_firmM = &m_firms;
    m_bundle.a_randGen = &m_rand;
    m_bundle.a_achieveM = &m_achieve;
    m_bundle.a_optionsData = &m_options;
    m_bundle.a_mapM = &m_map;
    m_ui->SetInfoGen(m_bundle);
    m_people->SetInfoGen(m_bundle);
    m_economy.SetInfoGen(m_bundle);
    m_economy.InitIndustries();
    m_pfm->SetInfoGen(m_bundle);
    m_restate.SetInfoGen(m_bundle);
    m_firms.SetInfoGen(m_bundle);
    m_map.SetInfoGen(m_bundle);
    m_map.m_mapFeatures.m_roadNames = {"Quay Lane"};
    m_economy.m_economicGrowth = m_economy.m_neutralRate;
    m_clock.months = 3;
    m_clock.year = 1;
    TakeLines();
  }

  DebtInvM& Debts() { return m_pfm->m_debtInvM; }
  int Month() const { return m_clock.GetTotalMonth(); }
  // A debt of the record added through the shared counter.
  int AddDebt(int record, long long principal, int type, int months, bool bankruptable = false) {
    Instrument debt;
    debt.a_instalmentType = type;
    debt.a_instrumentObjInfoID = record;
    debt.a_instrumentPrinciple = principal;
    debt.a_instrumentTotalMonths = months;
    debt.a_instrumentBankruptable = bankruptable;
    return Debts().AddInstrument(debt);
  }
  // A property of the kind the household owns, bought at the price.
  HouseStack& Own(int record, long long price, float floorspace = 50.0f) {
    HouseStack house;
    house.a_objInfo = ObjInfo(record);
    house.a_propertyID = m_pfm->GetNextValidFinID();
    house.a_siteID = 5;
    house.a_houseFloorspace = floorspace;
    house.houseAddress = std::to_string(house.a_propertyID) + " Quay Lane";
    m_restate.AddOwnedRestate(house, price);
    return m_restate.m_ownedRestates.at(house.a_propertyID);
  }
  // A home of the kind the household rents at the rent, for a lease of the months.
  HouseStack& Rent(int record, long long rent, int leaseMonths) {
    HouseStack house;
    house.a_objInfo = ObjInfo(record);
    house.a_propertyID = m_pfm->GetNextValidFinID();
    house.a_siteID = 6;
    house.a_houseFloorspace = 50.0f;
    house.a_leaseMonthsMax = leaseMonths;
    house.houseAddress = std::to_string(house.a_propertyID) + " Reed Row";
    m_restate.AddRentedRestate(house, rent);
    return m_restate.m_rentedRestates.at(house.a_propertyID);
  }
  // A site of the kind at the tile.
  Site AddSite(int record, int tile) {
    const int id = m_map.m_mapSites.CreateSite(tile, record);
    return m_map.m_mapSites.GetSite(id);
  }
  // An item of the ware in the household's stock, paid for at the price.
  int AddHouseholdItem(int ware, long long price, float condition = 1.0f) {
    AssetStack item;
    item.a_objInfo = ObjInfo(ware);
    item.a_propertyID = m_pfm->GetNextValidFinID();
    item.a_buyPriceCents = -price;
    item.a_condition = condition;
    m_people->m_householdStock.m_assets[item.a_propertyID] = item;
    return item.a_propertyID;
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> texts;
    for (const NoteStack& note : m_ui->m_topDash->GetNotes()) texts.push_back(note.a_noteString);
    return texts;
  }
  bool HasNote(const std::string& text) const {
    for (const std::string& note : Notes()) {
      if (note == text) return true;
    }
    return false;
  }
  // Whether a popup of the id stands open, asking the player.
  bool IsPopupOpen(const std::string& popupID) const {
    for (const auto& [key, popup] : m_ui->GetPopups()) {
      if (popup->IsUIParentVisible() && popup->m_popupID == popupID) return true;
    }
    return false;
  }
  std::size_t NoticesWith(const std::string& text) const {
    std::size_t found = 0;
    for (const IssueStack& issue : m_people->m_issues) found += issue.a_issueDescription.find(text) != std::string::npos;
    return found;
  }
  // The month's amounts of the type in a book: income positive, expense negative.
  long long Booked(const IncomeSt& book, int type) const {
    const IncomePeriod period = book.GetMonthPeriod(Month());
    return period.GetIncome(type) - period.GetExpense(type);
  }

  InfoGen m_bundle;
  GameData m_data;
  Counter m_clock;
  RandGen m_rand;
  EconomyM m_economy;
  RestateM m_restate;
  FirmM m_firms;
  AchieveM m_achieve;
  OptionsData m_options;
  MapM m_map;
  std::unique_ptr<PFM> m_pfm;
  std::unique_ptr<UI> m_ui;
  NotesM m_notes;
  std::unique_ptr<PeopleM> m_people;
};

// The city choice and its four information tabs (overview, economy, city
// mods, sites).
#include <algorithm>
#include <cmath>

#include "core/DataTables.h"
#include "core/DebugLog.h"
#include "core/HexGeometry.h"
#include "core/ModFiles.h"
#include "core/TextConv.h"
#include "core/XMLInfo.h"
#include "core/XMLSheets.h"
#include "frontend/UIMainMenu.h"
#include "frontend/UINewGame.h"
#include "platform/engine/Event.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Layout.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFactory.h"
#include "scene/TextureM.h"

namespace {

// This is the row spacing of the city list before scaling; the result is floored after the UI
// scale is applied. At scale 1 rows are 48 apart, and at scale 2 they are 97 apart.
constexpr float kCityRowFactor = 48.75f;
// The column step is multiplied by the scale but not floored.
constexpr float kCityColumnStep = 325.0f;
// A city's list index divided by this value gives its column, and the remainder gives its row.
constexpr int kCityButtonsPerColumn = 5;
// AdvanceCityNameCursor wraps to a new row after this many names.
constexpr int kCityNamesPerRow = 5;
// This is the width handed to WrapText for the overview's description.
constexpr int kCityOverviewWrap = 60;
// The city map is drawn in hex tiles of 50 by 39 pixels; the thumbnail is a tenth of it.
constexpr float kCityTileWidth = 50.0f;
// Only CityMapTiles uses these tile sizes. The path that measures the picture divides by kHexWidth
// and kHexRowStep instead.
constexpr float kCityTileHeight = 39.0f;
// The size of the box that thumbnails are shrunk into.
constexpr float kCityThumbBoxWidth = 300.0f;
constexpr float kCityThumbBoxHeight = 200.0f;

// a_name is the key that m_cityTab and ShowCityTab compare against; a_titleKey is a translation
// key.
struct CityTabSpec {
  const char* a_name;
  const char* a_titleKey;
  const char* a_icon;
};

// The tabs in their on-screen order, left to right. Each name must match a branch in ShowCityTab.
const CityTabSpec kCityTabs[] = {
    {"TabOverview", "cityOverview", "UIIconOverview"},
    {"TabEconomy", "cityDetails", "UIIconPolicy"},
    {"TabMods", "cityMods", "UIIconMods"},
    {"TabSites", "citySites", "UIIconSiteAll"},
};

engine::Label* CityLeftLabel(UIFactory* factory, engine::Node* parent, const std::string& text,
                             const engine::Vec2& position) {
  engine::Label* label = factory->CreateLabel(parent, false, 0, text, position);
  // Labels are anchored at their left middle, so all rows of a column start at the same x.
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setColor(engine::Color3B::WHITE);
  return label;
}

// This is the step a column's cursor moves down by: half the label's height, scaled. A label 40
// high at scale 1 moves the cursor down 20.
float CityLabelHeight(const engine::Label* label, float s) { return label->getContentSize().height * s * 0.5f; }

// Five names a row, rows 30 apart.
void AdvanceCityNameCursor(engine::Vec2& cursor, float s) {
  // At scale 1 the step is 260, so the fifth name brings x to 1300, which is at or past 1299.5,
  // and the cursor wraps. The 0.5 allows for float rounding.
  const float step = std::floor(260.0f * s);
  cursor.x += step;
  if (cursor.x >= kCityNamesPerRow * step - 0.5f) {
    cursor.x = 0.0f;
    cursor.y -= 30.0f * s;
  }
}

}  // namespace

std::string UINewGame::CityInfoValueText(float value, int mode) {
  // NaN or an infinite value shows as "-"; any mode other than 1 or 2 gives "".
  if (!std::isfinite(value)) return "-";
  if (mode == 1) return "x" + FloatToString(value, 2);
  // A fraction is shown as a percentage, so 0.125 becomes "12.50%".
  if (mode == 2) return FloatToString(value * 100.0f, 2) + "%";
  return "";
}

engine::Vec2 UINewGame::CityButtonPosition(int index, float s) {
  const float rowStep = std::floor(kCityRowFactor * s);
  // At scale 1, index 7 falls in column 1 and row 2, which gives (325, -96).
  return engine::Vec2(static_cast<float>(index / kCityButtonsPerColumn) * kCityColumnStep * s,
                      -static_cast<float>(index % kCityButtonsPerColumn) * rowStep);
}

float UINewGame::CityThumbnailScale(float width, float height) {
  // A thumbnail that already fits the box keeps scale 1, so nothing is ever enlarged.
  if (width <= kCityThumbBoxWidth && height <= kCityThumbBoxHeight) return 1.0f;
  // A zero or negative size also keeps scale 1, so the ratios below never divide by zero.
  if (width <= 0.0f || height <= 0.0f) return 1.0f;
  // The smaller ratio keeps the aspect ratio. A 600 x 300 thumbnail gets 0.5 and becomes 300 x
  // 150.
  return std::min(kCityThumbBoxWidth / width, kCityThumbBoxHeight / height);
}

std::pair<int, int> UINewGame::CityMapTiles(float thumbWidth, float thumbHeight) {
  // The thumbnail is a tenth of the map, and ceil counts any part tile as a whole one. A 120 x 78
  // thumbnail gives 24 x 20; a width of 121 gives 25 columns.
  return {static_cast<int>(std::ceil(thumbWidth * 10.0f / kCityTileWidth)),
          static_cast<int>(std::ceil(thumbHeight * 10.0f / kCityTileHeight))};
}

void UINewGame::CreateCitySelectionScreen() {
  ClearNewGame();
  DebugLog("Create city selection screen");
  // The screen edits the menu's next-game record, not a running game's record.
  m_settings = &Settings();
  ShowNewGameRoot();
  const float s = Scale();
  // A copy of the city index from the menu's store; it is empty when the menu has no store.
  const std::map<int, XMLInfo> cities =
      m_mainMenu->m_xmlSheets ? m_mainMenu->m_xmlSheets->GetKindIndex(kKindCity) : std::map<int, XMLInfo>();
  // A chosen city the data no longer has (a mod switched off) falls back to the first.
  if (!cities.empty() && (Settings().a_cityObjInfoID <= 0 || !cities.count(Settings().a_cityObjInfoID))) {
    Settings().a_cityObjInfoID = cities.begin()->first;
  }
  UIFactory* factory = m_mainMenu->m_uiFactory;
  int index = 0;
  // Buttons are created in id order, and the running index decides each button's column and row.
  for (const auto& [cityID, city] : cities) {
    std::shared_ptr<UIButton> button = factory->CreateLeftButton(m_cityListLayout, 0, false, "UIButtonTitle256x36", "",
                                                                 city.GetName(), CityButtonPosition(index++, s));
    m_cityButtons[cityID] = button;
    engine::Sprite* back = button->a_back;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    // The structured binding is copied into the capture, so each button keeps its own id.
    listener->onMouseUp = [this, back, cityID = cityID](engine::EventMouse* event) {
      if (m_mainMenu->IsMenuClick(event, back)) ChooseCity(cityID);
    };
  }
  HighlightButton(Settings().a_cityObjInfoID, m_cityButtons);
  const std::string bar = "UIButtonTitle72x36";
  m_previousButton = m_mainMenu->CreateMenuButton(
      m_buttonBarLayout, bar, m_mainMenu->Translate("previous"), engine::Vec2(-130.0f * s, 0.0f),
      [this] { CreateDifficultyScreen(&m_mainMenu->m_newGameSettings, false); });
  m_nextButton = m_mainMenu->CreateMenuButton(m_buttonBarLayout, bar, m_mainMenu->Translate("next"),
                                              engine::Vec2(130.0f * s, 0.0f), [this] {
                                                // The next button opens the household screen only
                                                // for a city that the menu's store holds.
                                                if (HasChosenCity()) CreateHouseholdScreen();
                                              });
  // With no cities, the next button is greyed out, an alert is set and no details are shown.
  if (cities.empty()) {
    // Nothing to choose, so nothing to go on to.
    DebugLog("ERROR: No city record in the data, a new game cannot start");
    factory->GreyOutNode(m_nextButton->a_back);
    m_mainMenu->SetAlertText(m_mainMenu->Translate("noCityToChoose"));
    return;
  }
  ShowCityDetails(Settings().a_cityObjInfoID);
}

bool UINewGame::HasChosenCity() const {
  // This checks the menu's store, not the city's store, and is false when the menu has no store.
  return m_mainMenu->m_xmlSheets &&
         m_mainMenu->m_xmlSheets->GetKindIndex(kKindCity).count(m_mainMenu->m_newGameSettings.a_cityObjInfoID) > 0;
}

void UINewGame::ChooseCity(int cityID) {
  // The store is deleted only when the city changes, so clicking the chosen city again keeps the
  // store already built.
  if (Settings().a_cityObjInfoID != cityID) {
    // The household screen's store belongs to the city it was built for.
    delete m_newGameSheets;
    m_newGameSheets = nullptr;
  }
  Settings().a_cityObjInfoID = cityID;
  HighlightButton(cityID, m_cityButtons);
  ShowCityDetails(cityID);
}

void UINewGame::ShowCityDetails(int cityID) {
  if (!m_cityDetailsLayout) return;
  m_cityDetailsLayout->removeAllChildren();
  engine::Sprite* divider =
      m_mainMenu->m_uiFactory->CreateSprite(m_cityDetailsLayout, false, 0, "UIBarDivider", engine::Vec2(0.0f, 65.0f * Scale()));
  // The divider is drawn at half opacity (127 of 255).
  divider->setOpacity(127);
  // m_cityTab outlives the screens, so the details reopen on the last tab shown.
  CreateCityTabs(cityID, m_cityTab);
}

// The tabs are rebuilt on every call, so their click handlers always capture the city being shown.
void UINewGame::CreateCityTabs(int cityID, const std::string& tabName) {
  m_cityTabLayout->removeAllChildren();
  m_cityTabContentLayout->removeAllChildren();
  m_cityTabButtons.clear();
  engine::Vec2 cursor;
  for (const CityTabSpec& tab : kCityTabs) {
    std::shared_ptr<UIButton> button = m_mainMenu->CreateTitleWithTooltip(
        m_cityTabLayout, cursor, engine::Vec2(), "", m_mainMenu->Translate(tab.a_titleKey), tab.a_icon);
    m_cityTabButtons[tab.a_name] = button;
    engine::Sprite* back = button->a_back;
    const std::string name = tab.a_name;
    engine::EventListenerMouse* listener = m_mainMenu->AddButtonListener(back);
    listener->onMouseUp = [this, back, cityID, name](engine::EventMouse* event) {
      if (!m_mainMenu->IsMenuClick(event, back)) return;
      m_cityTab = name;
      ShowCityTab(cityID);
    };
  }
  // An empty name keeps the current tab.
  if (!tabName.empty()) m_cityTab = tabName;
  ShowCityTab(cityID);
}

void UINewGame::ShowCityTab(int cityID) {
  // With no tab recorded, the overview is shown. A name matching none of the four branches builds
  // no content.
  if (m_cityTab.empty()) m_cityTab = "TabOverview";
  m_mainMenu->m_uiFactory->ShowTabGlow(m_cityTabButtons, m_cityTab, "UIGlowTab");
  if (m_cityTab == "TabOverview") {
    ShowCityOverview(cityID);
  } else if (m_cityTab == "TabEconomy") {
    ShowCityEconomy(cityID);
  } else if (m_cityTab == "TabMods") {
    ShowCityMods(cityID);
  } else if (m_cityTab == "TabSites") {
    ShowCitySites(cityID);
  }
}

// Uses the same slot swap as EnsureNewGameSheets. Each call builds a new store, which the overview
// and economy tabs free when the tab is done.
XMLSheets* UINewGame::BuildCitySheets(int cityID) {
  XMLSheets* menuSheets = m_mainMenu->m_xmlSheets;
  m_mainMenu->m_xmlSheets = nullptr;
  UIMainMenu::CreateMainMenuXMLSheets(m_mainMenu, cityID);
  XMLSheets* citySheets = m_mainMenu->m_xmlSheets;
  m_mainMenu->m_xmlSheets = menuSheets;
  return citySheets;
}

void UINewGame::BeginCityTab(const std::string& name) {
  m_cityTabContentLayout->removeAllChildren();
  m_cityTab = name;
  // The lines are reset, so GetCityTabLines holds only the texts of this tab, in the order they
  // were made.
  m_cityTabLines.clear();
}

engine::Label* UINewGame::AddCityLabel(const std::string& text, const engine::Vec2& position) {
  // The text is recorded before its label is made, so the lines follow the order of creation.
  m_cityTabLines.push_back(text);
  return CityLeftLabel(m_mainMenu->m_uiFactory, m_cityTabContentLayout, text, position);
}

// The map's size as the game will make it: its picture's size in whole tiles. The thumbnail's
// size, rounded to whole pixels, is only the fallback when the picture cannot be measured.
std::pair<int, int> UINewGame::CityOverviewTiles(const XMLInfo& city, const engine::Size& thumbnail) const {
  const std::string picture = city.GetImage("default");
  // The tile count is measured from the picture only when there is a texture manager, the name is
  // plain and the size is positive. Each dimension is truncated to whole tiles.
  if (m_mainMenu->m_textureM && IsPlainName(picture)) {
    const engine::Size size = m_mainMenu->m_textureM->GetTextureRect(picture);
    if (size.width > 0.0f && size.height > 0.0f) {
      return {static_cast<int>(size.width / kHexWidth), static_cast<int>(size.height / kHexRowStep)};
    }
  }
  return CityMapTiles(thumbnail.width, thumbnail.height);
}

void UINewGame::ShowCityOverview(int cityID) {
  BeginCityTab("TabOverview");
  // The city's own mods may rename or redraw it.
  std::unique_ptr<XMLSheets> citySheets(BuildCitySheets(cityID));
  // Read from the city's store, so the city's own mods apply to the name and the texts.
  const XMLInfo city = citySheets->GetCityInfo(true, ObjInfo(cityID));
  const float s = Scale();
  std::string text = city.GetName();
  for (const char* key : {"province", "country"}) {
    const std::string part = city.GetStatText(key);
    // Province and country are added only when present, giving "name - province - country".
    if (!part.empty()) text += " - " + part;
  }
  text += "\n\n" + city.GetStatText("tip");
  engine::Label* description = AddCityLabel(WrapText(text, kCityOverviewWrap), engine::Vec2(325.0f * s, 0.0f));
  // Anchored at its top left, so the wrapped text grows downward from the top edge.
  description->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
  std::string thumbnail = city.GetImage("thumbnail");
  if (!IsPlainName(thumbnail)) {
    DebugLogText("ERROR: City " + IntToString(cityID) + " image thumbnail is not a plain name", thumbnail);
    // A name that is not plain is logged and replaced by the blank hexagon.
    thumbnail = "HexagonBlank";
  }
  engine::Sprite* picture = m_mainMenu->m_uiFactory->CreateSprite(m_cityTabContentLayout, false, 0, thumbnail,
                                                                  engine::Vec2(130.0f * s, -97.5f * s));
  const engine::Size size =
      m_mainMenu->m_textureM ? m_mainMenu->m_textureM->GetTextureRect(thumbnail) : picture->getContentSize();
  picture->setScale(s * CityThumbnailScale(size.width, size.height));
  // The tile count comes from the thumbnail's size when the picture cannot be measured.
  const std::pair<int, int> tiles = CityOverviewTiles(city, size);
  AddCityLabel(m_mainMenu->Translate("mapSize") + " " + IntToString(tiles.first) + " x " + IntToString(tiles.second),
               engine::Vec2(130.0f * s, -217.5f * s))
      ->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

void UINewGame::AddCityInfoRow(float value, int mode, engine::Vec2& cursor, const std::string& name,
                               const engine::Vec2& offset) {
  const float s = Scale();
  engine::Label* nameLabel = AddCityLabel(name, cursor + offset);
  engine::Label* valueLabel =
      AddCityLabel(CityInfoValueText(value, mode), cursor + offset + engine::Vec2(390.0f * s, 0.0f));
  // Values are anchored at their right edge, 390 past the name, so the value column ends at one x.
  valueLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  // Only the cursor's y moves; the offset selects the column.
  cursor.y -= CityLabelHeight(nameLabel, s);
}

void UINewGame::ShowCityEconomy(int cityID) {
  BeginCityTab("TabEconomy");
  std::unique_ptr<XMLSheets> citySheets(BuildCitySheets(cityID));
  const XMLInfo city = citySheets->GetCityInfo(true, ObjInfo(cityID));
  DataTables tables;
  // Policy effects are built with an empty policy list, and industry weights from the city's
  // record.
  citySheets->BuildPolicyEffects(tables, {});
  citySheets->BuildIndustryWeights(tables, city);
  const float s = Scale();
  const XMLSheets& menuSheets = *m_mainMenu->m_xmlSheets;

  engine::Vec2 cursor;
  cursor.y -= CityLabelHeight(AddCityLabel(m_mainMenu->Translate("cityPolicy"), cursor), s);
  // The first column holds the heading, then one row per policy effect shown as a multiplier.
  // Effect names come from the menu's store.
  for (const auto& [effectID, value] : tables.m_policyEffects) {
    AddCityInfoRow(value, 1, cursor, menuSheets.GetTagInfo(true, ObjInfo(effectID)).GetName(), engine::Vec2());
  }

  const engine::Vec2 second(455.0f * s, 0.0f);
  // The cursor's y is reset, so each column starts from the same top.
  cursor.y = 0.0f;
  cursor.y -= CityLabelHeight(AddCityLabel(m_mainMenu->Translate("industryWeightings"), cursor + second), s);
  float sum = 0.0f;
  // The raw sum tells whether any weight exists. When all weights are zero, every share row shows
  // "-" through the NaN below.
  for (const auto& [industryID, weight] : tables.m_industryWeights) sum += weight;
  const std::map<int, float> shares = tables.GetNormalisedWeights();
  for (const auto& [industryID, share] : shares) {
    // Without any weight there are no shares to show, only dashes.
    const float shown = sum > 0.0f ? share : std::nanf("");
    AddCityInfoRow(shown, 2, cursor, citySheets->GetTagInfo(true, ObjInfo(industryID)).GetName(), second);
  }

  const engine::Vec2 third(910.0f * s, 0.0f);
  cursor.y = 0.0f;
  cursor.y -= CityLabelHeight(AddCityLabel(m_mainMenu->Translate("otherDetails"), cursor + third), s);
  // The ages are the city store's gameplay constants, truncated to whole numbers.
  const std::string lines[] = {
      m_mainMenu->Translate("cityCurrency") + ": " + city.GetStatText("currencySymbol") + " (" +
          city.GetStatText("currencyCountry") + ")",
      m_mainMenu->Translate("legalWorkingAge") + ": " +
          IntToString(static_cast<int>(citySheets->GetGameplayConstant("gameplay", "workingAge"))),
      m_mainMenu->Translate("retirementAge") + ": " +
          IntToString(static_cast<int>(citySheets->GetGameplayConstant("gameplay", "retirementAge"))),
  };
  for (const std::string& line : lines) cursor.y -= CityLabelHeight(AddCityLabel(line, cursor + third), s);
}

void UINewGame::ShowCityMods(int cityID) {
  BeginCityTab("TabMods");
  const XMLInfo city = m_mainMenu->m_xmlSheets->GetCityInfo(true, ObjInfo(cityID));
  // The folder list is the city record's city mods followed by the lines of modsActive.txt.
  std::vector<std::string> folders =
      ReadTextListFromData(city.a_xmlDoc, cityID, city.a_kind, "modsCities", "modFolder");
  for (const std::string& line : ReadFileLines("data/modsActive.txt", true)) folders.push_back(line);
  const float s = Scale();
  engine::Vec2 cursor;
  for (const std::string& folder : folders) {
    // A folder whose name is not plain is not looked up and takes the warning path.
    const std::string nameFile = IsPlainName(folder) ? ResolveModFolderFile("modName.txt", folder) : "";
    if (nameFile.empty()) {
      DebugLogText("WARNING: Mod folder listed in modsActive.txt but could not be found", folder);
      continue;
    }
    const std::string typeFile = ResolveModFolderFile("modType.txt", folder);
    // Only folders whose modType.txt reads "modTypeCities" are listed; a missing type file skips
    // the folder without a warning.
    if ((typeFile.empty() ? std::string() : ReadFileText(typeFile, false)) != "modTypeCities") continue;
    const std::vector<std::string> nameLines = ReadFileLines(nameFile, true);
    // The mod is shown by the first line of its name file, or by the folder name when that file is
    // empty.
    AddCityLabel(nameLines.empty() ? folder : nameLines.front(), cursor);
    AdvanceCityNameCursor(cursor, s);
  }
  // The "no city mods" text appears only for an empty folder list; if every folder is skipped, the
  // tab stays blank.
  if (folders.empty()) AddCityLabel(m_mainMenu->Translate("noCityModsApplied"), engine::Vec2());
}

void UINewGame::ShowCitySites(int cityID) {
  BeginCityTab("TabSites");
  const XMLSheets& sheets = *m_mainMenu->m_xmlSheets;
  const XMLInfo city = sheets.GetCityInfo(true, ObjInfo(cityID));
  std::vector<ObjInfo> sites = sheets.GetObjInfoListWithGroups(city, 0, "siteFixed", "site", "siteGroup");
  const std::vector<ObjInfo> spawns = sheets.GetObjInfoListWithGroups(city, 0, "siteSpawns", "site", "siteGroup");
  // Fixed sites come first and spawn sites after them; names are laid out five to a row.
  sites.insert(sites.end(), spawns.begin(), spawns.end());
  const float s = Scale();
  engine::Vec2 cursor;
  for (const ObjInfo& site : sites) {
    AddCityLabel(sheets.GetSiteInfo(true, site).GetName(), cursor);
    AdvanceCityNameCursor(cursor, s);
  }
}

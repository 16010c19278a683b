// The shipped pictures against the shipped data: every picture a record or
// the game itself names is a file the texture registry finds, a mod naming a
// picture nobody drew is told so once, and the city picture has exactly the
// size of its map layers.
#include <boost/archive/text_iarchive.hpp>
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/PictureNames.h"
#include "core/XMLSheets.h"
#include "platform/engine/Image.h"
#include "scene/TextureM.h"
#include "tests/core/DataStoreFixture.h"
#include "world/MapClass.h"

namespace {

namespace fs = boost::filesystem;

const fs::path kSource(QM_SOURCE_DIR);

// The registry's rule: a ".png" directly inside a first-level folder of art/
// is known by its file name without extension.
struct ArtIndex {
  std::map<std::string, std::vector<std::string>> paths;  // name -> files
  std::vector<std::string> unreachable;                   // files the rule never registers
};

ArtIndex ScanArt() {
  ArtIndex index;
  const fs::path art = kSource / "art";
  for (fs::recursive_directory_iterator it(art), end; it != end; ++it) {
    if (!fs::is_regular_file(it->path()) || it->path().extension() != ".png") continue;
    const fs::path relative = fs::relative(it->path(), art);
    const auto depth = std::distance(relative.begin(), relative.end());
    if (depth == 2) {
      index.paths[it->path().stem().string()].push_back(relative.generic_string());
    } else {
      index.unreachable.push_back(relative.generic_string());
    }
  }
  return index;
}

std::vector<fs::path> XmlFiles(const std::string& folder) {
  std::vector<fs::path> files;
  for (fs::directory_iterator it(kSource / "data" / folder), end; it != end; ++it) {
    if (it->path().extension() == ".xml") files.push_back(it->path());
  }
  return files;
}

// The attribute values of the "image" section of each record in the files:
// every key, or only those named.
std::vector<std::string> ImageNames(const std::vector<fs::path>& files, const std::set<std::string>& keys = {}) {
  std::vector<std::string> names;
  for (const fs::path& file : files) {
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.LoadFile(file.string().c_str()), tinyxml2::XML_SUCCESS) << file;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) continue;
    for (const tinyxml2::XMLElement* record = root->FirstChildElement(); record;
         record = record->NextSiblingElement()) {
      const tinyxml2::XMLElement* image = record->FirstChildElement("image");
      if (!image) continue;
      for (const tinyxml2::XMLAttribute* a = image->FirstAttribute(); a; a = a->Next()) {
        if (keys.empty() || keys.count(a->Name())) names.push_back(a->Value());
      }
    }
  }
  return names;
}

struct PictureSize {
  int width = 0;
  int height = 0;
};

PictureSize SizeOf(const ArtIndex& index, const std::string& name) {
  PictureSize size;
  const auto found = index.paths.find(name);
  if (found == index.paths.end()) return size;
  EXPECT_TRUE(engine::Image::readPngSize((kSource / "art" / found->second.front()).string(), size.width, size.height))
      << name;
  return size;
}

TEST(ArtContentTest, EveryPictureIsRegisteredUnderItsOwnName) {
  const ArtIndex index = ScanArt();
  EXPECT_FALSE(index.paths.empty());
  EXPECT_EQ(index.unreachable, std::vector<std::string>{}) << "pictures outside a first-level folder of art/";
  for (const auto& [name, files] : index.paths) {
    EXPECT_EQ(files.size(), 1u) << name << " is in more than one folder, only one would show";
  }
}

// The map editor's tabs, fields and overlay (every value its layers use), and
// the mod screen's Workshop icons.
const std::vector<std::string> kDeveloperToolPictures = {
    "UIIconMapEditor", "UIPreferencePaperwork", "UIIconDebug",    "UIChoiceTextBoxMedium", "UIIconDownload",
    "UIIconPlus",      "UIBackMapEditor",       "UICheckEmpty",   "UIItemTitle",           "EditorRoad-2",
    "EditorRoad-1",    "EditorRoad0",           "EditorRoad1",    "EditorRoad2",           "EditorDensity-1",
    "EditorDensity0",  "EditorDensity1",        "EditorDensity2", "EditorDensity3",        "EditorDensity4",
    "EditorDensity5",  "EditorWater-1",         "EditorWater0",   "EditorWater1",          "EditorWater2"};

TEST(ArtContentTest, EveryPictureTheGameItselfNamesExists) {
  const ArtIndex index = ScanArt();
  const struct {
    const char* source;
    std::vector<std::string> names;
  } sources[] = {
      {"detail boxes and list rows",
       {"UIIconPreferences",
        "UIIconFriendship",
        "UIIconStatusEffects",
        "UIIconExperience",
        "UIIconAbility",
        "UIIconHouseholdAssets",
        "UIIconIncome",
        "UIIconExpense",
        "UIIconAwareness",
        "UIIconRequirementsPass",
        "UIIconRequirementsFail",
        "UIIconAge",
        "UIIconPoliceBadge",
        "UIIconPacifier",
        "UIIconEndingFlag",
        "UIIconTimeLimit",
        "UIIconTax",
        "UIIconPassion",
        "UIIconLittleTipHint",
        "UIIndustryType",
        "UIIconActivity",
        "UIIconJob",
        "UIIconEducationSearch",
        "UIIconRealEstateSearch",
        "UIActionShopping",
        "UISymbolCentralBank",
        "UIIconRealEstateHome",
        "UIIconFloorspace",
        "UIIconCV",
        "UIItemEmpty",
        "UIItemTitle",
        "UIItemActivate",
        "UIIconQuestionMark",
        "UIArrowExclamation"}},
      {"the month's notices",
       {"UIIconResign", "UIIconGrave", "UIIconPregnant", "UIIconBurglary", "UIIconBankrupt", "UIIconStockBankrupt",
        "UIIconWorkFired", "UIIconSpeed", "UIIconWage", "UIIconPolicy", "UIIconSiteClosed", "UIIconTax",
        "UIIconWarning", "UIIconPacifier", "UIIconOvercrowded", "UIIconEducation", "UIIconEducationStudy",
        "UIIconFirmContract", "UIIconRealEstateForSale", "UIIconRealEstateForRent", "UIIconRealEstateRented",
        "UIIconAssets", "UIIconStockMarket", "UIIconNetwork", "UIIconPoliceBadge"}},
      {"the developer tools", kDeveloperToolPictures},
      {"the game's own",
       {"HexagonBlank", "HexagonBlankSquare",  "CharBack",           "CharHairBlank",    "UICursor",     "OutlineCircle",
        "OutlineArrow", "OutlineTargetSite",   "ExitArrow",          "UIIconSiteClosed", "PropBoatSail", "PropBuoy",
        "PropPlane1",   "PropPlane2",          "PropPlane3",         "PropPlane4",       "vfxCloud1",    "vfxCloud2",
        "vfxCloud3",    "UIMainMenuBackBlank", "UIMainMenuBackBars", "UILogoOneLine",    "UIIconCharacter"}},
  };
  for (const auto& source : sources) {
    for (const std::string& name : source.names) {
      EXPECT_EQ(index.paths.count(name), 1u) << source.source << ": no picture art/<folder>/" << name << ".png";
    }
  }
}

// The icons the game's own code names as string literals ("UIIcon..."): a
// notice filed with a name nobody drew shows the blank hexagon in the
// summary and the ticker, which no data test sees.
TEST(ArtContentTest, EveryIconTheCodeNamesExists) {
  const ArtIndex index = ScanArt();
  const std::regex literal("\"(UIIcon[A-Za-z0-9]+)\"");
  int named = 0;
  for (const char* folder : {"actions", "business", "core", "finance", "frontend", "people", "save", "scene", "tools",
                             "ui", "world"}) {
    for (fs::recursive_directory_iterator it(kSource / folder), end; it != end; ++it) {
      const std::string extension = it->path().extension().string();
      if (!fs::is_regular_file(it->path()) || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(it->path().string());
      const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator match(code.begin(), code.end(), literal), last; match != last; ++match) {
        ++named;
        EXPECT_EQ(index.paths.count((*match)[1].str()), 1u)
            << fs::relative(it->path(), kSource).generic_string() << ": no picture art/<folder>/" << (*match)[1].str()
            << ".png";
      }
    }
  }
  EXPECT_GT(named, 100);
}

// The shipped data and the shipped mod, read as the game reads them, with the
// pictures registered as the game registers them.
class ShippedPicturesTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    CopySourceTree("data");
    CopySourceTree("modsLanguages");
    CopySourceTree("modsLocal");
    LinkSourceTree("art");
    fs::remove("data/options.xml");
  }
  void Build(const std::string& activeMods) {
    WriteTextFile("data/modsActive.txt", activeMods);
    m_textures.ScanArtFolders("");
    m_store.BuildWithMods(OptionsData(), 0, &m_textures);
  }
  XMLSheets m_store;
  TextureM m_textures;
};

std::string Where(const PictureUse& use) {
  return use.file + ", " + use.kind + " " + std::to_string(use.id) + ", " + use.section + "/" + use.key;
}

TEST_F(ShippedPicturesTest, EveryPictureTheDataNamesIsAFile) {
  Build("fenholtSeafood\n");
  const std::vector<PictureUse> uses = ListPictureUses(m_store);
  std::set<std::string> kinds;
  for (const PictureUse& use : uses) {
    kinds.insert(use.kind);
    EXPECT_TRUE(m_textures.HasPicture(use.name)) << Where(use) << ": no picture art/<folder>/" << use.name << ".png";
  }
  for (const char* kind : {"ware", "site", "education", "quest", "city", "job", "activity", "tag", "business", "restate",
                           "status", "passion"}) {
    EXPECT_EQ(kinds.count(kind), 1u) << "no picture named by any " << kind;
  }
  TakeLines();
  EXPECT_EQ(ReportMissingPictures(m_store, m_textures), 0);
  EXPECT_EQ(TakeLines(), std::vector<std::string>{});
}

// A row that names a like, or a tab that names a body part, says which by its
// picture: each has its own.
TEST_F(ShippedPicturesTest, EveryPreferenceAndBodyPartTabHasItsOwnPicture) {
  Build("");
  std::map<std::string, int> preferenceIcons;
  for (const auto& [id, level] : m_store.GetPreferenceDefaults()) {
    const std::string icon = m_store.GetTagInfo(true, ObjInfo(id)).GetImage("icon");
    EXPECT_TRUE(HasImage(icon) && m_textures.HasPicture(icon)) << "preference " << id << ": " << icon;
    EXPECT_TRUE(preferenceIcons.emplace(icon, id).second) << "preference " << id << " shares " << icon;
  }
  EXPECT_GE(preferenceIcons.size(), 5u);
  std::map<std::string, int> tabIcons;
  for (const auto& [id, tag] : m_store.GetAllTags()) {
    if (tag.GetStatInt("editType") != 1) continue;
    const std::string icon = tag.GetImage("icon");
    EXPECT_TRUE(HasImage(icon) && m_textures.HasPicture(icon)) << "body part " << id << ": " << icon;
    EXPECT_TRUE(tabIcons.emplace(icon, id).second) << "body part " << id << " shares " << icon;
  }
  EXPECT_GE(tabIcons.size(), 5u);
}

// A mod's record may name a picture the mod forgot to bring: one line says
// which file, record and key, and the row shows the blank hexagon.
TEST_F(ShippedPicturesTest, AModNamingAMissingPictureGetsOneErrorLineAndTheBlank) {
  fs::create_directories("modsLocal/forgetful/data/wares");
  WriteTextFile("modsLocal/forgetful/modType.txt", "modTypeGeneral\n");
  WriteTextFile("modsLocal/forgetful/data/wares/forgetful.xml",
                "<wares><ware><id>29901</id><stats active=\"1\"/><desc name=\"Eel pie\"/>"
                "<image icon=\"WareEelPie\"/></ware></wares>");
  Build("forgetful\n");
  TakeLines();
  EXPECT_EQ(ReportMissingPictures(m_store, m_textures), 1);
  const std::vector<std::string> errors = LinesStartingWith(TakeLines(), "ERROR: ");
  ASSERT_EQ(errors.size(), 1u);
  for (const char* part : {"WareEelPie.png", "forgetful.xml", "ware record 29901", "image/icon"}) {
    EXPECT_NE(errors.front().find(part), std::string::npos) << part << " in " << errors.front();
  }
  // The game still shows the name it was given, and the registry has no
  // file for it, so a sprite gets the placeholder.
  EXPECT_EQ(m_store.GetWareInfo(true, ObjInfo(29901)).GetImage("icon"), "WareEelPie");
  EXPECT_EQ(m_textures.GetTexturePath("WareEelPie"), "");
  EXPECT_NE(m_textures.GetTexturePath(kPlaceholderTexture), "");
}

MapClass ReadLayer(const std::string& file) {
  MapClass layer;
  std::ifstream in((kSource / "data" / "cities" / file).string());
  EXPECT_TRUE(in.good()) << file;
  if (!in) return layer;
  boost::archive::text_iarchive archive(in);
  archive >> layer;
  return layer;
}

// The game takes the map's size from the picture: width / 50 columns and
// height / 39 rows. The tile layer shows the picture in 4 x 4 slices, one on
// each sheet of a quarter of the map; a slice lines up with its sheet's tiles
// only when the sheets hold whole tiles and an even number of rows.
TEST(ArtContentTest, CityPicturesHaveTheSizeOfTheirLayers) {
  const ArtIndex index = ScanArt();
  int cities = 0;
  for (const fs::path& file : XmlFiles("cities")) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(file.string().c_str()), tinyxml2::XML_SUCCESS);
    for (const tinyxml2::XMLElement* city = doc.RootElement()->FirstChildElement("city"); city;
         city = city->NextSiblingElement("city")) {
      ++cities;
      const tinyxml2::XMLElement* image = city->FirstChildElement("image");
      const tinyxml2::XMLElement* files = city->FirstChildElement("fileNames");
      ASSERT_NE(image, nullptr);
      ASSERT_NE(files, nullptr);
      ASSERT_NE(image->Attribute("default"), nullptr);
      const PictureSize picture = SizeOf(index, image->Attribute("default"));
      SCOPED_TRACE(image->Attribute("default"));
      ASSERT_GT(picture.width, 0);
      EXPECT_EQ(picture.width % 50, 0) << "a part-tile column";
      EXPECT_EQ(picture.height % 39, 0) << "a part-tile row";
      const int columns = picture.width / 50;
      const int rows = picture.height / 39;
      for (const char* key : {"roads", "pt", "density", "water"}) {
        const MapClass layer = ReadLayer(files->Attribute(key));
        EXPECT_EQ(layer.m_size.x, columns) << key;
        EXPECT_EQ(layer.m_size.y, rows) << key;
      }
      EXPECT_EQ(columns % 4, 0);
      EXPECT_EQ(rows % 4, 0);
      EXPECT_EQ((rows / 4) % 2, 0) << "odd rows per sheet shift every sheet by half a tile";
      // The edges are drawn at twice their size along the picture's sides.
      const PictureSize left = SizeOf(index, image->Attribute("outerLeft"));
      const PictureSize right = SizeOf(index, image->Attribute("outerRight"));
      const PictureSize top = SizeOf(index, image->Attribute("outerTop"));
      const PictureSize bottom = SizeOf(index, image->Attribute("outerBottom"));
      EXPECT_GE(left.height * 2, picture.height);
      EXPECT_GE(right.height * 2, picture.height);
      EXPECT_EQ(top.width * 2, picture.width);
      EXPECT_EQ(bottom.width * 2, picture.width);
    }
  }
  EXPECT_GT(cities, 0);
}

// All layers of one body are stacked at one position with one anchor, so
// they must share one canvas.
TEST(ArtContentTest, BodyPartsShareOneCanvas) {
  const ArtIndex index = ScanArt();
  std::set<std::pair<int, int>> sizes;
  std::vector<std::string> names = ImageNames({kSource / "data" / "misc" / "bodyTypes.xml"}, {"char", "back"});
  names.push_back("CharHairBlank");
  for (const std::string& name : names) {
    const PictureSize size = SizeOf(index, name);
    EXPECT_GT(size.width, 0) << name;
    sizes.insert({size.width, size.height});
  }
  EXPECT_EQ(sizes.size(), 1u);
}

}  // namespace

// The texture registry (pictures by name through the game's and the mods' art
// folders, with the placeholder) and the map shaders' uniforms.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <string>
#include <vector>

#include "core/OptionsData.h"
#include "core/XMLSheets.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "tests/core/DataStoreFixture.h"
#include "scene/ShaderM.h"
#include "scene/TextureM.h"

namespace {

namespace fs = boost::filesystem;
using Lines = std::vector<std::string>;

// A w x h picture of one colour.
void WritePicture(const std::string& path, int w, int h, engine::Color4B colour) {
  // Creating the parent folders lets the helper write nested paths such as "art/ui/x/c.png".
  fs::create_directories(fs::path(path).parent_path());
  // Four bytes per pixel in RGBA order. w * h is computed as an int before the cast, so 300 x 200
  // gives 240,000 bytes.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = colour.r;
    pixels[i + 1] = colour.g;
    pixels[i + 2] = colour.b;
    pixels[i + 3] = colour.a;
  }
  engine::Image image;
  // A failed fatal assertion returns only from this helper, not from the test that called it.
  ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), w, h, true));
  ASSERT_TRUE(image.saveToFile(path));
}

// Fixture that lays out art in the ui and cities folders, directly in "art/", two levels deep, and
// in a mod's own art folder. Each picture has a different size, so a sprite's size shows which
// picture it got.
class TextureTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    engine::Director::getInstance()->reset();  // no texture of another test's folder
    WritePicture("art/ui/a.png", 4, 4, {255, 0, 0, 255});
    // The 2 x 2 HexagonBlankSquare is the placeholder. The cases below recognise it by its size.
    WritePicture("art/ui/HexagonBlankSquare.png", 2, 2, {0, 0, 255, 255});
    WritePicture("art/cities/city.png", 300, 200, {0, 255, 0, 255});
    WritePicture("art/b.png", 3, 3, {0, 0, 0, 255});       // directly in "art/"
    WritePicture("art/ui/x/c.png", 5, 5, {0, 0, 0, 255});  // two levels deep
    WritePicture("modsLocal/pack/art/ui/a.png", 6, 6, {255, 255, 0, 255});
  }
  void TearDown() override {
    // The director is reset again on teardown so that no texture loaded from this test's files
    // stays cached.
    engine::Director::getInstance()->reset();
    LogCaptureTest::TearDown();
  }
  // The picture size a sprite shows after being given a name.
  engine::Size ShownSize(TextureM& textures, const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::create();
    textures.SetSpriteTexture(sprite, true, name);
    // A sprite with no texture reports -1 x -1, which no real picture size can match.
    return sprite->getTexture() ? sprite->getTexture()->getContentSize() : engine::Size(-1.0f, -1.0f);
  }
};

TEST_F(TextureTest, PicturesResolveByNameAndUnknownNamesShowThePlaceholder) {
  TextureM textures;
  // Scanning with an empty root gives paths relative to the working directory, such as
  // "art/ui/a.png".
  textures.ScanArtFolders("");
  EXPECT_EQ(textures.GetTexturePath("a"), "art/ui/a.png");
  EXPECT_EQ(textures.GetTexturePath("city"), "art/cities/city.png");
  EXPECT_EQ(textures.GetTextureRect("city"), engine::Size(300.0f, 200.0f));

  const struct {
    const char* name;
    engine::Size shown;
  } cases[] = {
      {"a", {4, 4}},
      {"", {2, 2}},   // an empty name is the placeholder
      {"b", {2, 2}},  // directly in "art/": not registered
      {"c", {2, 2}},  // deeper than one folder: not registered
      {"missing", {2, 2}},
      {"../ui/a", {2, 2}},  // names are keys, never paths
      {"art/ui/a.png", {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShownSize(textures, c.name), c.shown);
  }
  // Asking for an unknown name leaves an empty entry, and no path.
  EXPECT_EQ(textures.GetTextureRect("nothing"), engine::Size(0.0f, 0.0f));
  EXPECT_EQ(textures.GetTexturePath("nothing"), "");
  EXPECT_EQ(textures.GetEntries().count("nothing"), 1u);
}

TEST_F(TextureTest, AModsPictureReplacesTheGamesOfTheSameName) {
  TextureM textures;
  textures.ScanArtFolders("");
  // When the mod is scanned after the game's folders, its 6 x 6 a.png takes the name "a".
  textures.ScanArtFolders("modsLocal/pack/");
  EXPECT_EQ(textures.GetTexturePath("a"), "modsLocal/pack/art/ui/a.png");
  EXPECT_EQ(ShownSize(textures, "a"), engine::Size(6.0f, 6.0f));

  // The data store scans the art of every active mod it loads.
  WriteTextFile("data/modsActive.txt", "pack\n");
  WriteTextFile("modsLocal/pack/modType.txt", "modTypeGeneral");
  TextureM viaStore;
  viaStore.ScanArtFolders("");
  XMLSheets store;
  store.InitAllAvailableData(OptionsData{});
  store.AddModFolders({"pack"}, {"modTypeGeneral"}, &viaStore, OptionsData{});
  // When the mod is reached through the store, the registered path is absolute under the current
  // directory, unlike the relative path that comes from a direct scan.
  EXPECT_EQ(viaStore.GetTexturePath("a"), (fs::current_path() / "modsLocal/pack/art/ui/a.png").string());
}

TEST_F(TextureTest, WithoutAPlaceholderOrAReadablePictureTheSpriteKeepsItsTexture) {
  // With the placeholder removed and broken.png holding text instead of image data, neither lookup
  // has a picture to fall back to.
  fs::remove("art/ui/HexagonBlankSquare.png");
  WriteTextFile("art/ui/broken.png", "not a picture");
  TextureM textures;
  textures.ScanArtFolders("");
  engine::Sprite* sprite = engine::Sprite::create();
  textures.SetSpriteTexture(sprite, true, "a");
  engine::Texture2D* shown = sprite->getTexture();
  ASSERT_NE(shown, nullptr);
  // An unknown name with no placeholder leaves the sprite's earlier texture in place.
  textures.SetSpriteTexture(sprite, true, "missing");
  EXPECT_EQ(sprite->getTexture(), shown);
  // Clearing the captured log first means the check below sees only the lines from the broken
  // picture's lookup.
  TakeLines();
  textures.SetSpriteTexture(sprite, true, "broken");
  EXPECT_EQ(sprite->getTexture(), shown);
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR:Failed getTextureCache"));
  // The broken picture's size stays 0 x 0.
  EXPECT_EQ(textures.GetTextureRect("broken"), engine::Size(0.0f, 0.0f));
}

TEST_F(TextureTest, ASpriteCanShowOneSliceOfAPicture) {
  TextureM textures;
  textures.ScanArtFolders("");
  engine::Sprite* sprite = engine::Sprite::create();
  // Shows the right half of the top half of the 300 x 200 picture. The sprite's content size
  // follows the slice, 150 x 100.
  textures.SetSpriteTextureRect(sprite, "city", engine::Rect(150.0f, 0.0f, 150.0f, 100.0f));
  EXPECT_EQ(sprite->getTextureRect(), engine::Rect(150.0f, 0.0f, 150.0f, 100.0f));
  EXPECT_EQ(sprite->getContentSize(), engine::Size(150.0f, 100.0f));
  // The reset rect shows the whole picture again.
  textures.SetSpriteTexture(sprite, true, "city");
  EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0.0f, 0.0f, 300.0f, 200.0f));
}

TEST_F(TextureTest, APicturesSizeComesFromItsHeaderWithoutLoadingIt) {
  TextureM textures;
  textures.ScanArtFolders("");
  engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
  const std::string path = textures.GetTexturePath("city");
  EXPECT_EQ(textures.GetTextureRect("city"), engine::Size(300.0f, 200.0f));
  // Before any sprite shows the picture, the texture cache has no entry for its path, so the size
  // came without loading the texture.
  EXPECT_EQ(cache->getTextureForKey(path), nullptr);
  engine::Image decoded;
  // Decoding the file separately confirms that the size read from the header matches the real
  // pixel dimensions.
  ASSERT_TRUE(decoded.initWithImageFile(path));
  EXPECT_EQ(textures.GetTextureRect("city"), engine::Size(static_cast<float>(decoded.getWidth()),
                                                          static_cast<float>(decoded.getHeight())));
  EXPECT_EQ(ShownSize(textures, "city"), engine::Size(300.0f, 200.0f));
  EXPECT_EQ(textures.GetTextureRect("city"), engine::Size(300.0f, 200.0f));  // now from the texture
}

TEST_F(TextureTest, VerboseLookupsLogTheirSteps) {
  TextureM textures;
  textures.ScanArtFolders("");
  TakeLines();
  // Passing true logs every step. "rootpath: " is empty because the folders were scanned with an
  // empty root.
  textures.GetTextureRect(true, "city");
  EXPECT_EQ(TakeLines(), (Lines{"GetTextureRect start: city", "GetTextureStart",
                                "rootpath: ", "GetTexture path: art/cities/city.png", "End GetTexture",
                                "GetTextureRect end", "foundSize: 300.000000 200.000000"}));
}

TEST_F(TextureTest, ShaderUniformsOfTheMapAndTheShaderFiles) {
  // The three shader sources are copied from the source tree into the working directory's shaders
  // folder, where InitShaderM loads them.
  for (const char* file : {"shaders/grayVert.vsh", "shaders/grayFrag.fsh", "shaders/grayFragVariable.fsh"}) {
    fs::create_directories("shaders");
    fs::copy_file(fs::path(QM_SOURCE_DIR) / file, file);
  }
  ShaderM shaders;
  // Clearing the captured log first leaves only the lines written by InitShaderM.
  TakeLines();
  shaders.InitShaderM();
  EXPECT_EQ(TakeLines(), (Lines{"InitShaderM Start", "InitShaderM End"}));
  ASSERT_NE(shaders.GetGrayVariableProgram(), nullptr);
  EXPECT_TRUE(shaders.GetGrayProgram()->isUsable());
  const std::string variable = shaders.GetGrayVariableProgram()->getFragmentSource();
  EXPECT_NE(variable.find("uniform float targetColour;"), std::string::npos);
  EXPECT_NE(variable.find("uniform float lightXer;"), std::string::npos);
  EXPECT_NE(shaders.GetDefaultState(), nullptr);

  engine::Sprite* sprite = engine::Sprite::create();
  // The sprite gets a state of its own built from the variable gray program, so the uniforms can
  // be set and read back.
  sprite->setGLProgramState(engine::GLProgramState::create(shaders.GetGrayVariableProgram()));
  const struct {
    bool dimmed;
    float value;
    float light;
  } cases[] = {{true, 0.5f, 0.7f}, {false, 0.75f, 1.0f}, {false, 0.2f, 1.0f}};
  for (const auto& c : cases) {
    ShaderM::SetShaderUniforms(sprite, c.dimmed, c.value);
    EXPECT_EQ(sprite->getGLProgramState()->getUniformFloat("targetColour"), c.value);
    EXPECT_EQ(sprite->getGLProgramState()->getUniformFloat("lightXer"), c.light);
  }
  ShaderM::SetShaderUniforms(nullptr, true, 0.5f);  // nothing to set, nothing happens
}

}  // namespace

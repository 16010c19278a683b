// PNG loading (palette, grey, 16-bit, alpha, too large, missing), texture
// rects from the top-left, empty sprites, nine-slice geometry, a picture
// part built into the room it is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/PictureParts.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/testing/HeadlessRunner.h"
#include "tests/platform/EngineTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine;
using enginetest::WritePng;

namespace {

// Each colour type and bit depth is expected to come out as 8-bit channels: RGB, or RGBA when
// transparency is present.
TEST(ImageLoading, ColourTypesAndDepthsExpandToEightBitRGBA) {
  ScopedWorkDir dir;
  // 2x1 palette image with a transparent second entry.
  ASSERT_TRUE(WritePng("palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1},
                       {{255, 0, 0}, {0, 0, 255}}, {255, 0}));
  // 4-bit palette without transparency.
  ASSERT_TRUE(WritePng("palette4.png", 3, 1, PNG_COLOR_TYPE_PALETTE, 4, {2, 0, 1},
                       {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
  ASSERT_TRUE(WritePng("grey.png", 2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}));
  ASSERT_TRUE(WritePng("grey1.png", 2, 1, PNG_COLOR_TYPE_GRAY, 1, {1, 0}));
  ASSERT_TRUE(WritePng("greyalpha.png", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 50}));
  ASSERT_TRUE(WritePng("rgb16.png", 1, 2, PNG_COLOR_TYPE_RGB, 16, {0xFFFF, 0x8080, 0x0000, 0x1234, 0xABCD, 0x00FF}));
  ASSERT_TRUE(WritePng("rgba.png", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4}));
  // Each case gives a file, its expected size, whether alpha is kept, one pixel position to probe,
  // and the colour expected there.
  const struct {
    const char* file;
    int width, height;
    bool alpha;
    int x, y;
    Color4B pixel;
  } cases[] = {
      {"palette.png", 2, 1, true, 0, 0, {255, 0, 0, 255}},
      {"palette.png", 2, 1, true, 1, 0, {0, 0, 255, 0}},
      {"palette4.png", 3, 1, false, 0, 0, {70, 80, 90, 255}},
      {"grey.png", 2, 1, false, 1, 0, {200, 200, 200, 255}},
      {"grey1.png", 2, 1, false, 0, 0, {255, 255, 255, 255}},
      {"greyalpha.png", 1, 1, true, 0, 0, {100, 100, 100, 50}},
      {"rgb16.png", 1, 2, false, 0, 0, {255, 128, 0, 255}},
      {"rgb16.png", 1, 2, false, 0, 1, {0x12, 0xAB, 0x00, 255}},
      {"rgba.png", 1, 1, true, 0, 0, {1, 2, 3, 4}},
  };
  // Worked values from the files above. palette4 index 2 reads entry {70,80,90}. A 1-bit grey
  // value of 1 becomes 255. rgb16 keeps the high byte of each sample: 0x8080 gives 128 and 0xABCD
  // gives 0xAB. The second palette entry has alpha 0, so palette.png reports alpha.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(c.file));
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
    EXPECT_EQ(image.hasAlpha(), c.alpha);
    // Bits and length follow from alpha alone. For example, palette4.png at 3 x 1 without alpha
    // gives 24 bits and 3 * 1 * 3 = 9 bytes.
    EXPECT_EQ(image.getBitPerPixel(), c.alpha ? 32 : 24);
    EXPECT_EQ(image.getDataLen(), static_cast<std::size_t>(c.width * c.height * (c.alpha ? 4 : 3)));
    EXPECT_EQ(image.getPixel(c.x, c.y), c.pixel);
    // getDataRGB8 is expected to give 3 bytes a pixel in every case here, whether or not the
    // stored image has alpha.
    EXPECT_EQ(image.getDataRGB8().size(), static_cast<std::size_t>(c.width * c.height * 3));
  }
}

// However a picture is held (as stored, in four bytes a pixel, or as its
// palette and an index a pixel), it reads the same pixels and saves the same.
TEST(ImageLoading, EveryWayOfHoldingAPictureReadsTheSamePixels) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WritePng("palette.png", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{255, 0, 0}, {0, 0, 255}}, {255, 0}));
  ASSERT_TRUE(WritePng("palette4.png", 3, 2, PNG_COLOR_TYPE_PALETTE, 4, {2, 0, 1, 1, 1, 2},
                       {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}));
  ASSERT_TRUE(WritePng("grey.png", 2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}));
  ASSERT_TRUE(WritePng("rgba.png", 1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4}));
  const struct {
    const char* file;
    bool palette;  // kept as its palette when asked
    // opaque is false for palette.png, whose second entry has alpha 0, and for rgba.png, whose
    // only pixel has alpha 4.
    bool opaque;
  } cases[] = {
      {"palette.png", true, false}, {"palette4.png", true, true}, {"grey.png", false, true}, {"rgba.png", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Image stored, four, indexed;
    ASSERT_TRUE(stored.initWithImageFile(c.file));
    // Asking for four channels makes hasAlpha true even for the opaque grey picture, because the
    // check is on channel count.
    ASSERT_TRUE(four.initWithImageFile(c.file, 0, Image::Channels::kFour));
    ASSERT_TRUE(indexed.initWithImageFile(c.file, 0, Image::Channels::kPaletteOrFour));
    EXPECT_TRUE(four.hasAlpha());
    EXPECT_FALSE(four.hasPalette());
    EXPECT_EQ(indexed.hasPalette(), c.palette);
    // With the palette kept, each pixel is a one-byte index; otherwise the four-channel layout is
    // used. palette4.png at 3 x 2 gives 6 bytes, and grey.png at 2 x 1 gives 8.
    EXPECT_EQ(indexed.getDataLen(), static_cast<std::size_t>(stored.getWidth() * stored.getHeight() * (c.palette ? 1 : 4)));
    // Opacity is expected to follow the pixels and not the layout, so the four-channel copy of
    // grey.png still counts as opaque.
    for (const Image* image : {&stored, &four, &indexed}) EXPECT_EQ(image->isOpaque(), c.opaque);
    for (int y = 0; y < stored.getHeight(); ++y) {
      for (int x = 0; x < stored.getWidth(); ++x) {
        EXPECT_EQ(four.getPixel(x, y), stored.getPixel(x, y)) << x << "," << y;
        EXPECT_EQ(indexed.getPixel(x, y), stored.getPixel(x, y)) << x << "," << y;
      }
    }
    EXPECT_EQ(indexed.getDataRGBA8(), stored.getDataRGBA8());
    EXPECT_EQ(indexed.getDataRGB8(), stored.getDataRGB8());
    // Saving the indexed form and reading it back must give the same RGBA bytes as the picture as
    // first loaded.
    ASSERT_TRUE(indexed.saveToFile("saved.png"));
    Image back;
    ASSERT_TRUE(back.initWithImageFile("saved.png"));
    EXPECT_EQ(back.getDataRGBA8(), stored.getDataRGBA8());
  }
}

// broken.png starts with the PNG signature but has garbage after it, so the loader has to fail
// past the signature check. text.png fails at the signature itself.
TEST(ImageLoading, BrokenFilesFailAndImagesRoundTrip) {
  ScopedWorkDir dir;
  WriteTextFile("broken.png", "\x89PNG\r\n\x1a\n garbage");
  WriteTextFile("text.png", "not a picture");
  Image broken, text, missing;
  EXPECT_FALSE(broken.initWithImageFile("broken.png"));
  EXPECT_FALSE(text.initWithImageFile("text.png"));
  EXPECT_FALSE(missing.initWithImageFile("nothing.png"));
  // Back-slashed paths work, and a saved picture reads back the same.
  ASSERT_TRUE(WritePng("rgba.png", 2, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  Image image;
  ASSERT_TRUE(image.initWithImageFile(".\\rgba.png"));
  ASSERT_TRUE(image.saveToFile("copy.png"));
  Image copy;
  ASSERT_TRUE(copy.initWithImageFile("copy.png"));
  // In a 2 x 2 RGBA picture, pixel (1,1) is the fourth pixel, which holds bytes 13 to 16.
  EXPECT_EQ(copy.getPixel(1, 1), Color4B(13, 14, 15, 16));
}

// The transparent green pixel keeps its colour 0,255,0 when alpha is dropped, so the colour is not
// multiplied by alpha. Grey values 10 and 20 become the triples 10,10,10 and 20,20,20.
TEST(ImageLoading, ConversionToRGB8KeepsTheColoursRowByRowAndSaves) {
  ScopedWorkDir dir;
  // 2 x 2: top row red (opaque) and green (transparent), bottom row blue and grey.
  ASSERT_TRUE(WritePng("map.png", 2, 2, PNG_COLOR_TYPE_RGBA, 8,
                       {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255, 9, 8, 7, 128}));
  ASSERT_TRUE(WritePng("grey.png", 2, 1, PNG_COLOR_TYPE_GRAY, 8, {10, 20}));
  const struct {
    const char* file;
    std::vector<unsigned char> rgb;
  } cases[] = {
      {"map.png", {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}},
      {"grey.png", {10, 10, 10, 20, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(c.file));
    EXPECT_EQ(image.getDataRGB8(), c.rgb);
    // convertToRGB8 is expected to rewrite the image's own data in place to 3 bytes a pixel, which
    // the checks on getData below read directly.
    image.convertToRGB8();
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_EQ(image.getBitPerPixel(), 24);
    ASSERT_EQ(image.getDataLen(), c.rgb.size());
    EXPECT_TRUE(std::equal(c.rgb.begin(), c.rgb.end(), image.getData()));
    // Saved as an RGB picture and read back the same.
    ASSERT_TRUE(image.saveToFile("rgb.png"));
    Image back;
    ASSERT_TRUE(back.initWithImageFile("rgb.png"));
    // After the conversion the file is saved without an alpha channel, so reading it back reports
    // no alpha.
    EXPECT_FALSE(back.hasAlpha());
    EXPECT_EQ(back.getDataRGB8(), c.rgb);
  }
}

// The size read from the header alone must match the decoded size. The cases cover 4-bit palette,
// 1-bit grey, 16-bit RGB and a 300-pixel-wide picture.
TEST(ImageLoading, APicturesHeaderSizeIsItsDecodedSize) {
  ScopedWorkDir dir;
  ASSERT_TRUE(WritePng("palette.png", 37, 5, PNG_COLOR_TYPE_PALETTE, 4, std::vector<unsigned>(37 * 5, 1),
                       {{1, 2, 3}, {4, 5, 6}}));
  ASSERT_TRUE(WritePng("grey1.png", 9, 3, PNG_COLOR_TYPE_GRAY, 1, std::vector<unsigned>(9 * 3, 1)));
  ASSERT_TRUE(WritePng("rgb16.png", 2, 7, PNG_COLOR_TYPE_RGB, 16, std::vector<unsigned>(2 * 7 * 3, 0x1234)));
  ASSERT_TRUE(enginetest::WriteSolidPng("rgba.png", 300, 1, 1, 2, 3, 4));
  for (const char* file : {"palette.png", "grey1.png", "rgb16.png", "rgba.png"}) {
    SCOPED_TRACE(file);
    int width = 0, height = 0;
    ASSERT_TRUE(Image::readPngSize(file, width, height));
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(file));
    EXPECT_EQ(width, decoded.getWidth());
    EXPECT_EQ(height, decoded.getHeight());
  }
  WriteTextFile("text.png", "not a picture");
  int width = 0, height = 0;
  // Both a file that is not a PNG and a missing file make readPngSize return false.
  EXPECT_FALSE(Image::readPngSize("text.png", width, height));
  EXPECT_FALSE(Image::readPngSize("missing.png", width, height));
}

// The texture is expected to be 37 x 5, the size in the PNG header. text.png fails and is not
// cached, so the count stays at 1.
TEST(TextureCache, HeadlessTexturesTakeTheirSizeFromTheHeader) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  TextureCache* cache = runner.director()->getTextureCache();
  ASSERT_TRUE(WritePng("palette.png", 37, 5, PNG_COLOR_TYPE_PALETTE, 4, std::vector<unsigned>(37 * 5, 1),
                       {{1, 2, 3}, {4, 5, 6}}));
  const Texture2D* texture = cache->addImage("palette.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getContentSize(), Size(37, 5));
  WriteTextFile("text.png", "not a picture");  // no header: decoding it fails as before
  EXPECT_EQ(cache->addImage("text.png"), nullptr);
  EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST(TextureCache, MissingAndTooLargeGiveNullAndAreNotCached) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  TextureCache* cache = runner.director()->getTextureCache();
  EXPECT_EQ(cache->addImage("art/ui/none.png"), nullptr);
  ASSERT_TRUE(enginetest::WriteSolidPng("wide.png", 40, 2, 1, 2, 3));
  // The 40-pixel-wide picture is over the limit of 32, so addImage returns nullptr and nothing is
  // cached.
  TextureCache::setHeadlessMaxTextureSize(32);
  EXPECT_EQ(cache->addImage("wide.png"), nullptr);
  EXPECT_EQ(cache->getTextureCount(), 0u);
  // The limit is set through a static call and would outlast this test, so it is raised before the
  // same file is loaded successfully.
  TextureCache::setHeadlessMaxTextureSize(16384);
  Texture2D* texture = cache->addImage("wide.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getPixelsWide(), 40);
  EXPECT_EQ(texture->getContentSize(), Size(40, 2));
  // ".\wide.png" normalises to the same key, so the texture already cached is returned.
  EXPECT_EQ(cache->addImage(".\\wide.png"), texture);  // one texture per normalised path
  EXPECT_EQ(static_cast<int>(Texture2D::PixelFormat::RGBA8888), 2);
}

// An empty sprite has a zero rect until it gets a texture; then it adopts the whole 64 x 32
// texture as both rect and content size.
TEST(SpriteTextures, EmptySpriteAdoptsTheWholeTextureAndRectsComeFromTheTop) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  ASSERT_TRUE(enginetest::WriteSolidPng("sheet.png", 64, 32, 9, 9, 9));
  Texture2D* texture = runner.director()->getTextureCache()->addImage("sheet.png");
  ASSERT_NE(texture, nullptr);
  Sprite* empty = Sprite::create();
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
  EXPECT_EQ(empty->getTextureRect(), Rect(0, 0, 0, 0));
  empty->setTexture(texture);
  EXPECT_EQ(empty->getTextureRect(), Rect(0, 0, 64, 32));
  EXPECT_EQ(empty->getContentSize(), Size(64, 32));
  // A sprite with a rect keeps it when its texture changes.
  Sprite* bar = Sprite::createWithTexture(texture, Rect(0, 0, 16, 8));
  // Setting the texture again keeps the 16 x 8 rect the sprite was created with.
  bar->setTexture(texture);
  EXPECT_EQ(bar->getContentSize(), Size(16, 8));
  // Creating a sprite from a missing file gives nullptr.
  EXPECT_EQ(Sprite::create("missing.png"), nullptr);

  // The top slice of the picture: v from 0 at the top.
  Sprite* top = Sprite::createWithTexture(texture, Rect(0, 0, 64, 8));
  top->setAnchorPoint(Vec2::ZERO);
  Node* root = Node::create();
  root->addChild(top);
  std::vector<DrawItem> items;
  root->collectDraw(items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0, 0);
  V3F_C4B_T2F quad[4];
  ASSERT_EQ(top->buildQuads(quad, 1), 1);
  // In this quad layout, vertex 2 is top-left, vertex 3 is top-right and vertex 0 is bottom-left.
  // With v measured from the top, the top edge samples row 0.
  EXPECT_FLOAT_EQ(quad[2].v, 0.0f);    // top-left corner samples the picture's top row
  // The rect covers rows 0 to 8 of a 32-row texture, so the bottom edge is at v = 8 / 32 = 0.25.
  EXPECT_FLOAT_EQ(quad[0].v, 0.25f);   // bottom edge: 8 of 32 rows down
  EXPECT_FLOAT_EQ(quad[3].x, 64.0f);
  EXPECT_FLOAT_EQ(quad[3].y, 8.0f);
}

TEST(SpriteTextures, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
  ScopedWorkDir dir;
  engine::testing::HeadlessRunner runner(800, 600);
  ASSERT_TRUE(enginetest::WriteSolidPng("button.png", 20, 20, 1, 1, 1));
  Sprite* sprite = Sprite::create("button.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setAnchorPoint(Vec2::ZERO);
  // On a 20-pixel picture, 0.1 of the width is 2 pixels, so each border is 2 pixels; the centre
  // starts at 0.1 and spans 0.8.
  sprite->setCenterRectNormalized(Rect(0.1f, 0.1f, 0.8f, 0.8f));  // 2-pixel borders
  sprite->setContentSize(Size(100, 40));
  std::vector<DrawItem> items;
  sprite->collectDraw(items, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0, 0);
  V3F_C4B_T2F quads[9 * 4];
  ASSERT_EQ(sprite->buildQuads(quads, 9), 9);
  // Bottom-left corner: 2x2 pixels, the picture's bottom-left 2x2 texels.
  EXPECT_NEAR(quads[3].x, 2.0f, 1e-5f);
  EXPECT_NEAR(quads[3].y, 2.0f, 1e-5f);
  EXPECT_NEAR(quads[3].u, 0.1f, 1e-6f);
  EXPECT_FLOAT_EQ(quads[0].v, 1.0f);
  EXPECT_NEAR(quads[3].v, 0.9f, 1e-6f);
  // Top-right corner ends at the size.
  EXPECT_FLOAT_EQ(quads[8 * 4 + 3].x, 100.0f);
  EXPECT_FLOAT_EQ(quads[8 * 4 + 3].y, 40.0f);
  EXPECT_NEAR(quads[8 * 4 + 0].x, 98.0f, 1e-5f);
  // Smaller than both corners: they shrink proportionally and the middle vanishes.
  sprite->setContentSize(Size(2, 40));
  EXPECT_EQ(sprite->buildQuads(quads, 9), 6);
  EXPECT_NEAR(quads[0 * 4 + 3].x, 1.0f, 1e-5f);
  // Back to the picture's size: plain again.
  sprite->setCenterRectNormalized(Rect(0, 0, 1, 1));
  sprite->setContentSize(Size(20, 20));
  EXPECT_EQ(sprite->buildQuads(quads, 9), 1);
}

}  // namespace

namespace {

// A part built from a smaller copy down, fed a picture row by row.
PartPixels BuildPart(const PartLayout& layout, int firstLevel, const std::vector<unsigned char>& picture, int width,
                     int height, PixelBytes storage = {}) {
  const Image::RowStream rows{width, height, nullptr, false};
  PartLevelBuilder builder(layout, firstLevel, rows, std::move(storage));
  // The loop stops as soon as the builder reports it is done, so it may not feed every row. The
  // check below expects the rows to have been enough.
  for (int y = 0; y < height && !builder.isDone(); ++y) {
    builder.addPictureRow(y, picture.data() + static_cast<std::size_t>(y) * width * 4);
  }
  EXPECT_TRUE(builder.isDone());
  return builder.take();
}

TEST(PictureParts, ABuilderFillsTheRoomItIsGivenWithTheSamePixels) {
  // The room made on the main thread is the one filled: grown or replaced
  // on the decoder's thread, its pages would be found afresh there.
  constexpr int kWidth = 20, kHeight = 12;
  std::vector<unsigned char> picture(static_cast<std::size_t>(kWidth) * kHeight * 4);
  // The colour bytes follow a varied pattern, and every fourth byte is then set to 255 so each
  // pixel is opaque.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned char>(i * 37 % 251);
  for (std::size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
  const PartLayout layout = LayoutOfPart(4, 2, 10, 6);
  for (const int level : {0, 1, kCoarsestFirstLevel}) {
    const PartPixels alone = BuildPart(layout, level, picture, kWidth, kHeight);
    PixelBytes storage;
    // Only capacity is reserved. The data pointer is taken before the buffer is moved into the
    // builder, so the check below can tell whether that same memory was filled.
    storage.reserve(PartBytesFrom(layout, level));
    const unsigned char* room = storage.data();
    const PartPixels given = BuildPart(layout, level, picture, kWidth, kHeight, std::move(storage));
    // Pointer equality shows the builder wrote into the given buffer without growing or replacing
    // it.
    EXPECT_EQ(given.bytes.data(), room) << "level " << level;
    EXPECT_EQ(given.byteCount(), PartBytesFrom(layout, level)) << "level " << level;
    // Built in given storage, the part must hold exactly the bytes of the part built in storage of
    // its own.
    EXPECT_TRUE(std::equal(alone.bytes.begin(), alone.bytes.end(), given.bytes.begin(), given.bytes.end()))
        << "level " << level;
  }
}

}  // namespace

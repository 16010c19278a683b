// The character's looks: body parts by sex, colours, and the layered sprites
// by life stage.
#include <gtest/gtest.h>

#include "core/RandUnit.h"
#include "people/BodyStack.h"
#include "people/CharStack.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "tests/people/CharacterSheets.h"
#include "ui/framework/UIFactory.h"

namespace {

// Writes the character sheets before each test and gives every test a parent node that composed
// sprites are added to, so child counts can be checked.
class BodyStackTest : public CharacterSheetsTest {
 protected:
  void SetUp() override {
    CharacterSheetsTest::SetUp();
    WriteCharacterSheets();
    m_parent = engine::Node::create();
    // Node::create hands back an autoreleased node; the retain keeps the parent alive through the
    // pool clear until TearDown releases it.
    m_parent->retain();
  }
  void TearDown() override {
    m_parent->release();
    // Clearing the pool after the release frees the parent and every sprite made during the test
    // before the sheet store underneath is torn down.
    engine::AutoreleasePool::getInstance().clear();
    CharacterSheetsTest::TearDown();
  }
  // Every part chosen: face, eyes, nose, brows, clothes, braid hair, beard.
  static BodyStack FullBody() {
    // Each pair maps a body type to one of its variants: face 89911 to the wide face 89101, hair
    // 89951 to the braid 89511, which has a back picture, and beard 89961 to 89611.
    BodyStack body;
    body.a_chosenParts = {{89911, 89101}, {89916, 89161}, {89921, 89211}, {89926, 89261},
                          {89936, 89361}, {89951, 89511}, {89961, 89611}};
    return body;
  }
  // Lists the keys in the sprite map's iteration order; the expected lists below are written in
  // ascending order.
  static std::vector<int> Parts(const PartSprites& sprites) {
    std::vector<int> parts;
    for (const auto& [part, sprite] : sprites) parts.push_back(part);
    return parts;
  }
  UIFactory m_factory;
  engine::Node* m_parent = nullptr;
};

// Below E0 only face, eyes and nose are drawn. From E0 brows, clothes and both hair layers join,
// and 89950 appears though it was never chosen because the braid has a back picture. The beard
// joins only at E1.
TEST_F(BodyStackTest, PartsDrawnByLifeStage) {
  const XMLSheets& sheets = BuildCharacters();
  const struct {
    int age;
    std::vector<int> parts;
  } cases[] = {
      {0, {89911, 89916, 89921}},
      {E0 - 1, {89911, 89916, 89921}},
      {E0, {89911, 89916, 89921, 89926, 89936, 89950, 89951}},
      {E1, {89911, 89916, 89921, 89926, 89936, 89950, 89951, 89961}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age);
    PartSprites sprites =
        ComposeCharacterSprite(FullBody(), sheets, m_factory, m_parent, true, 1.0f, c.age, engine::Vec2(0, 0));
    EXPECT_EQ(Parts(sprites), c.parts);
    // Every returned sprite must also be a child of the parent.
    EXPECT_EQ(m_parent->getChildrenCount(), c.parts.size());
    // Without this the next case's child count would include the previous case's sprites.
    m_parent->removeAllChildren();
  }
  EXPECT_FALSE(HasLineStartingWith(TakeLines(), "ERROR: "));
}

// Scale 2 at E1 and position (50, 50), with skin and hair colours set, so colour, z order, image,
// offset and scale can each be read from one composition.
TEST_F(BodyStackTest, LayersTakeOrderImageOffsetScaleAndColour) {
  const XMLSheets& sheets = BuildCharacters();
  BodyStack body = FullBody();
  body.SetPartColour(89911, engine::Color3B(200, 150, 100));
  body.SetPartColour(89951, engine::Color3B(10, 20, 30));
  PartSprites sprites = ComposeCharacterSprite(body, sheets, m_factory, m_parent, true, 2.0f, E1, engine::Vec2(50, 50));
  // The hair's colour goes to its back layer and the beard too.
  EXPECT_EQ(sprites.at(89950)->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(sprites.at(89961)->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(sprites.at(89911)->getColor(), engine::Color3B(200, 150, 100));
  EXPECT_EQ(sprites.at(89916)->getColor(), engine::Color3B::WHITE);
  // Z order comes from the body type's layer attribute: face 1, back hair 0.
  EXPECT_EQ(sprites.at(89911)->getLocalZOrder(), 1);
  EXPECT_EQ(sprites.at(89950)->getLocalZOrder(), 0);
  EXPECT_EQ(sprites.at(89951)->getName(), "CharBraid");
  EXPECT_EQ(sprites.at(89950)->getName(), "CharBraidBack");
  // The braid sits 2 x yOffset 2 higher.
  EXPECT_EQ(sprites.at(89951)->getPosition().y, 54.0f);
  // The face's extraScaleX of 0 counts as 1; its features take extraScaleY 1.2.
  EXPECT_FLOAT_EQ(sprites.at(89916)->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(sprites.at(89916)->getScaleY(), 2.4f);
  // The face and the clothes keep the plain scale of 2 on Y; only the features above the face take
  // the 1.2.
  EXPECT_FLOAT_EQ(sprites.at(89911)->getScaleY(), 2.0f);
  EXPECT_FLOAT_EQ(sprites.at(89936)->getScaleY(), 2.0f);
  // The beard hangs from the face: (yOffset -1 + beardOffset -2) x 2.
  EXPECT_EQ(sprites.at(89961)->getPosition(), engine::Vec2(50, 44));
}

// Only the crop hair is chosen: it has no back attribute, so the back layer is still made but with
// the blank image. With no face chosen, scaling logs the error.
TEST_F(BodyStackTest, AMissingImageDrawsBlankAndAMissingFaceIsReported) {
  const XMLSheets& sheets = BuildCharacters();
  BodyStack body;
  body.a_chosenParts = {{89951, 89512}};  // a crop without a back picture, no face
  PartSprites sprites = ComposeCharacterSprite(body, sheets, m_factory, m_parent, true, 1.0f, E1, engine::Vec2());
  EXPECT_EQ(sprites.at(89950)->getName(), "CharHairBlank");
  EXPECT_TRUE(HasLine(TakeLines(), "ERROR: No face specified but trying to scale"));
  // Nothing to draw: nothing to scale, nothing reported.
  ComposeCharacterSprite(BodyStack{}, sheets, m_factory, m_parent, true, 1.0f, E1, engine::Vec2());
  EXPECT_TRUE(TakeLines().empty());
}

TEST_F(BodyStackTest, RefreshingTheHairRebuildsBothHairLayersOnly) {
  const XMLSheets& sheets = BuildCharacters();
  BodyStack body = FullBody();
  PartSprites sprites = ComposeCharacterSprite(body, sheets, m_factory, m_parent, true, 1.0f, E1, engine::Vec2());
  // A copy of the map keeps the old sprite pointers, so the refresh can be checked by identity.
  const PartSprites before = sprites;
  // The choice is changed before the refresh, which is told the hair type and its new variant.
  body.a_chosenParts[89951] = 89512;
  RefreshCharacterSprite(body, 89951, 89512, sheets, m_factory, sprites, engine::Vec2(), 1.0f, E1);
  // Same count in the map and on the parent: the old hair layers were taken off the parent, not
  // just dropped from the map.
  EXPECT_EQ(sprites.size(), before.size());
  EXPECT_EQ(m_parent->getChildrenCount(), before.size());
  for (const auto& [part, sprite] : sprites) {
    if (part == 89950 || part == 89951) {
      EXPECT_NE(sprite, before.at(part)) << part;
    } else {
      EXPECT_EQ(sprite, before.at(part)) << part;
    }
  }
  EXPECT_EQ(sprites.at(89951)->getName(), "CharCrop");
}

TEST_F(BodyStackTest, PartsBySexAndColoursOfTheHair) {
  const XMLSheets& sheets = BuildCharacters();
  // Twenty seeds, sex 1: the six types with spawnPartMale 1 are always spawned and the beard, with
  // 0, never is.
  for (int seed = 1; seed <= 20; ++seed) {
    RandUnit stream(seed);
    BodyStack man;
    man.SpawnBodyParts(sheets, stream, 1);
    EXPECT_EQ(man.a_chosenParts.count(89961), 0u);  // a beard chance of 0 never passes
    EXPECT_EQ(man.a_chosenParts.size(), 6u);
  }
  BodyStack body;
  // Without a colour set a part is white. The hair's colour is read back for the back hair and the
  // beard, and setting the face leaves the hair alone.
  EXPECT_EQ(body.GetPartColour(89911), engine::Color3B::WHITE);
  body.SetPartColour(89951, engine::Color3B(1, 2, 3));
  EXPECT_EQ(body.GetPartColour(89950), engine::Color3B(1, 2, 3));
  EXPECT_EQ(body.GetPartColour(89961), engine::Color3B(1, 2, 3));
  body.SetPartColour(89911, engine::Color3B(9, 9, 9));
  EXPECT_EQ(body.GetPartColour(89951), engine::Color3B(1, 2, 3));
}

}  // namespace

/*
 * Picks a character's body-part variants from the XML sheets, keeps their colours, and builds and
 * scales the sprites that show them. SpawnBodyParts draws the parts from one random stream in a
 * fixed order. ComposeCharacterSprite builds a sprite for each chosen part suited to the age, and
 * RefreshCharacterSprite replaces one part's sprites. Both then call ApplyFaceScale, which reads
 * the chosen face's extra scales and beard offset to rescale the sprites and place the beard. Hair
 * also gets a second sprite, its back layer, built from the same variant with the "back" image.
 */
#include "people/BodyStack.h"

#include <algorithm>
#include <cmath>

#include "core/DebugLog.h"
#include "core/RandUnit.h"
#include "core/SpriteMaker.h"
#include "core/XMLSheets.h"
#include "core/XmlValue.h"
#include "people/CharStack.h"
#include "platform/engine/Sprite.h"

namespace {

// The parts a new character may have, in the order their draws are made.
constexpr int kSpawnOrder[] = {kPartFace, kPartEyes, kPartNose, kPartBrows, kPartHair, kPartClothes, kPartBeard};
// The parts that take the face's extra scale.
constexpr int kFaceScaledParts[] = {kPartHairBack, kPartHair, kPartEyes, kPartNose, kPartBrows, kPartBeard};


XMLInfo Tag(const XMLSheets& sheets, int id) { return sheets.GetTagInfo(false, ObjInfo(id)); }

unsigned char ToByte(float value) { return static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f)); }

bool IsFaceScaled(int part) {
  return std::find(std::begin(kFaceScaledParts), std::end(kFaceScaledParts), part) != std::end(kFaceScaledParts);
}

}  // namespace

void BodyStack::SpawnBodyParts(const XMLSheets& sheets, RandUnit& stream, int sex) {
  // Each part takes its draws from the same stream, so reordering kSpawnOrder changes every later
  // part's result for the same stream.
  for (const int part : kSpawnOrder) SpawnBodyPart(part, sheets, stream, sex);
}

void BodyStack::SpawnBodyPart(int partID, const XMLSheets& sheets, RandUnit& stream, int sex) {
  // A sex other than 1 or 2 keeps a chance of 1, but the comparison below still takes a draw.
  float chance = 1.0f;
  if (sex == 1) chance = Tag(sheets, partID).GetStat("spawnPartMale");
  if (sex == 2) chance = Tag(sheets, partID).GetStat("spawnPartFemale");
  // Written as a negated comparison so that a NaN chance skips the part. A skipped part takes one
  // draw and a spawned part takes two.
  if (!(chance > stream.RandFloat())) return;
  const XMLInfo variant = sheets.PickBodyType(partID, sex, stream.RandFloat());
  // Variant 0 leaves any part already chosen in place.
  if (variant.GetObjInfoID() != 0) a_chosenParts[partID] = variant.GetObjInfoID();
}

void BodyStack::SetPartColour(int partID, engine::Color3B colour) {
  const v3f value{static_cast<float>(colour.r), static_cast<float>(colour.g), static_cast<float>(colour.b)};
  a_partColours[partID] = value;
  // Hair colour also colours the hair back and the beard. A beard colour set afterwards overrides
  // only the beard.
  if (partID == kPartHair) {
    a_partColours[kPartHairBack] = value;
    a_partColours[kPartBeard] = value;
  }
}

engine::Color3B BodyStack::GetPartColour(int partID) const {
  const auto it = a_partColours.find(partID);
  // White is the colour of a part that was never given one.
  if (it == a_partColours.end()) return engine::Color3B::WHITE;
  return engine::Color3B(ToByte(it->second.r), ToByte(it->second.g), ToByte(it->second.b));
}

engine::Sprite* BodyStack::BuildPartSprite(int partID, int variantID, const XMLSheets& sheets, SpriteMaker& factory,
                                           engine::Node* parent, bool flag, float scale, int ageMonths,
                                           const std::string& layerKey, engine::Vec2 position) const {
  const float ageScale = GetSpriteScaleForAge(sheets, ageMonths);
  const XMLInfo variant = Tag(sheets, variantID);
  std::string image = variant.GetText("image", layerKey);
  // An empty image falls back to the blank image, so the part still gets a sprite in its layer.
  if (image.empty()) image = kBlankPartImage;
  // The offset scales with both factors: yOffset 10, scale 2 and ageScale 0.5 raise y by 10.
  position.y += scale * variant.GetStat("yOffset") * ageScale;
  // The layer comes from the part's tag, not the variant's.
  const int layer = CheckedToInt(Tag(sheets, partID).GetStat("layer"), "tag " + std::to_string(partID) + ", stats/layer");
  engine::Sprite* sprite = factory.CreateSprite(parent, flag, layer, image, position);
  // A null sprite is still returned and stored, and the later steps skip it.
  if (sprite) {
    sprite->setScale(scale * ageScale);
    sprite->setColor(GetPartColour(partID));
  }
  return sprite;
}

void BodyStack::ApplyFaceScale(PartSprites& sprites, const XMLSheets& sheets, float scale, float ageScale) const {
  float extraX = 1.0f;
  float extraY = 1.0f;
  float beardOffset = 0.0f;
  const auto face = a_chosenParts.find(kPartFace);
  if (face != a_chosenParts.end()) {
    const XMLInfo faceVariant = Tag(sheets, face->second);
    const float x = faceVariant.GetStat("extraScaleX");
    const float y = faceVariant.GetStat("extraScaleY");
    // A zero stat is read as unset and counts as 1.
    extraX = x == 0.0f ? 1.0f : x;
    extraY = y == 0.0f ? 1.0f : y;
    beardOffset = faceVariant.GetStat("beardOffset");
  } else if (!sprites.empty()) {
    // This only logs; the sprites are still scaled without the face extras.
    DebugLog("ERROR: No face specified but trying to scale");
  }
  for (auto& [part, sprite] : sprites) {
    if (!sprite) continue;
    if (IsFaceScaled(part)) {
      // Scale 1, extraX 1.2, extraY 0.9 and ageScale 0.8 give (0.96, 0.72).
      sprite->setScale(scale * extraX * ageScale, scale * extraY * ageScale);
    } else {
      sprite->setScale(scale * ageScale);
    }
  }
  const auto beard = sprites.find(kPartBeard);
  const auto beardVariant = a_chosenParts.find(kPartBeard);
  // The beard is placed from the face sprite's position, replacing its earlier position; with no
  // face sprite the origin is (0,0).
  if (beard != sprites.end() && beard->second && beardVariant != a_chosenParts.end()) {
    const auto faceSprite = sprites.find(kPartFace);
    engine::Vec2 origin;
    if (faceSprite != sprites.end() && faceSprite->second) origin = faceSprite->second->getPosition();
    const float offset = Tag(sheets, beardVariant->second).GetStat("yOffset") + beardOffset;
    beard->second->setPosition(engine::Vec2(origin.x, origin.y + offset * scale * ageScale));
  }
}

PartSprites ComposeCharacterSprite(const BodyStack& body, const XMLSheets& sheets, SpriteMaker& factory,
                                   engine::Node* parent, bool flag, float scale, int ageMonths, engine::Vec2 position) {
  const float ageScale = GetSpriteScaleForAge(sheets, ageMonths);
  const bool baby = ageMonths < sheets.GetCachedAgeGroupMonths(kStageBaby);
  const bool child = IsChildAge(sheets, ageMonths);
  PartSprites sprites;
  for (const auto& [part, variant] : body.a_chosenParts) {
    // Babies show no brows, hair, beard or clothes; children show no beard.
    if (baby && (part == kPartBrows || part == kPartHair || part == kPartBeard || part == kPartClothes)) continue;
    if (child && part == kPartBeard) continue;
    sprites[part] =
        body.BuildPartSprite(part, variant, sheets, factory, parent, flag, scale, ageMonths, "char", position);
    if (part == kPartHair) {
      sprites[kPartHairBack] = body.BuildPartSprite(kPartHairBack, variant, sheets, factory, parent, flag, scale,
                                                    ageMonths, "back", position);
    }
  }
  body.ApplyFaceScale(sprites, sheets, scale, ageScale);
  return sprites;
}

void RefreshCharacterSprite(const BodyStack& body, int partID, int variantID, const XMLSheets& sheets,
                            SpriteMaker& factory, PartSprites& sprites, engine::Vec2 position, float scale,
                            int ageMonths) {
  const float ageScale = GetSpriteScaleForAge(sheets, ageMonths);
  const auto face = sprites.find(kPartFace);
  // The new sprites go under the face sprite's parent, or under none when there is no face sprite.
  engine::Node* parent = face != sprites.end() && face->second ? face->second->getParent() : nullptr;
  auto take = [&sprites](int part) {
    const auto it = sprites.find(part);
    if (it == sprites.end()) return;
    if (it->second) it->second->removeFromParentAndCleanup(true);
    sprites.erase(it);
  };
  // Old sprites are taken off their parent before they are replaced, so they do not stay drawn.
  take(partID);
  if (partID == kPartHair) take(kPartHairBack);
  sprites[partID] =
      body.BuildPartSprite(partID, variantID, sheets, factory, parent, false, scale, ageMonths, "char", position);
  if (partID == kPartHair) {
    sprites[kPartHairBack] = body.BuildPartSprite(kPartHairBack, variantID, sheets, factory, parent, false, scale,
                                                  ageMonths, "back", position);
  }
  // The whole face scale is applied again because a new face variant changes every face-scaled
  // part and the beard's place.
  body.ApplyFaceScale(sprites, sheets, scale, ageScale);
}

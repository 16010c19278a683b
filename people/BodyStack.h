#pragma once
// A character's looks: the chosen variant of each body part and the colours
// of the parts, and the layered sprites built from them.
//
// Body parts are tag records; a variant is a tag whose "bodyType" stat names
// its part. Each drawn part is one sprite (two for hair: the hair and its back
// layer), stacked by the part's "layer" and scaled by age.
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <map>
#include <string>

#include "core/ArchivePatch.h"
#include "platform/engine/Types.h"

class XMLSheets;
class RandUnit;
class SpriteMaker;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Body-part ids.
inline constexpr int kPartFace = 89911;  // carries the skin colour; the beard hangs from it
inline constexpr int kPartEyes = 89916;
inline constexpr int kPartNose = 89921;
inline constexpr int kPartBrows = 89926;     // not drawn for babies
inline constexpr int kPartClothes = 89936;   // not drawn for babies
inline constexpr int kPartHairBack = 89950;  // drawn from the hair's variant, layer "back"
inline constexpr int kPartHair = 89951;      // its colour also colours the back hair and the beard
inline constexpr int kPartBeard = 89961;     // not drawn for babies or children
inline constexpr const char* kBlankPartImage = "CharHairBlank";

// Red, green and blue as floats 0..255.
struct v3f {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("x", r);
    archive& boost::serialization::make_nvp("y", g);
    archive& boost::serialization::make_nvp("z", b);
  }
  static constexpr int kPatch = 0;
};

// The drawn layers of a character by part id. The sprites belong to their
// parent node.
using PartSprites = std::map<int, engine::Sprite*>;

class BodyStack {
 public:
  // Random parts for a new character of the sex (1 male, 2 female; any
  // other sex uses the chance 1.0 and the common variants).
  void SpawnBodyParts(const XMLSheets& sheets, RandUnit& stream, int sex);
  // One part: one draw against the part's chance for the sex; on success a
  // second draw picks the variant by its weight for the sex.
  void SpawnBodyPart(int partID, const XMLSheets& sheets, RandUnit& stream, int sex);
  // Stores the colour of a part; the hair's colour also goes to the back hair
  // and the beard.
  void SetPartColour(int partID, engine::Color3B colour);
  // The stored colour, white when the part has none.
  engine::Color3B GetPartColour(int partID) const;

  // One layer: the variant's image for the layer key ("char" or "back"),
  // raised by its "yOffset", on the part's drawing order, scaled and tinted.
  engine::Sprite* BuildPartSprite(int partID, int variantID, const XMLSheets& sheets, SpriteMaker& factory,
                                  engine::Node* parent, bool flag, float scale, int ageMonths,
                                  const std::string& layerKey, engine::Vec2 position) const;
  // Scales every drawn layer (the face's features by the face's extra scale)
  // and hangs the beard under the face.
  void ApplyFaceScale(PartSprites& sprites, const XMLSheets& sheets, float scale, float ageScale) const;

  std::map<int, int> a_chosenParts;  // part id -> variant tag id
  std::map<int, v3f> a_partColours;  // part id -> colour

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    BindPatch(archive, kPatch);
    archive& boost::serialization::make_nvp("a_bodyParts", a_chosenParts);
    archive& boost::serialization::make_nvp("a_partColours", a_partColours);
  }

  static constexpr int kPatch = 0;
};

// Every layer of a character, in part order; babies and children leave out
// the parts they do not have yet.
PartSprites ComposeCharacterSprite(const BodyStack& body, const XMLSheets& sheets, SpriteMaker& factory,
                                   engine::Node* parent, bool flag, float scale, int ageMonths, engine::Vec2 position);
// Rebuilds one part's layers after the part was changed to the variant, under
// the face's parent, then scales every layer again.
void RefreshCharacterSprite(const BodyStack& body, int partID, int variantID, const XMLSheets& sheets,
                            SpriteMaker& factory, PartSprites& sprites, engine::Vec2 position, float scale,
                            int ageMonths);

/*
 * Sets up a small sheet store for character tests on top of SheetStoreTest. WriteCharacterSheets
 * writes the constants, preferences, body and colours sheets, and BuildCharacters builds the store
 * and caches the life-stage month ends, so it must come second. Tests that need other values write
 * a sheet again between the two calls, as the fertility and city-name tests do with the constants
 * and colours sheets. Body types and their variants share one sheet: a variant names its type
 * through bodyType and carries the images, offsets and scales that composition reads.
 */
#pragma once
// A small data store for character tests: the life stages and constants, a
// few preferences, body parts with variants, skin and hair colours and a name
// tag, written into the test's own working folder.
#include <string>

#include "tests/core/DataStoreFixture.h"
#include "tests/core/SheetStoreFixture.h"

class CharacterSheetsTest : public SheetStoreTest {
 protected:
  // Stage ends: baby 36, child 156, adultYoung 420, adultOld 780, senior 960, ancient 1200.
  static constexpr int E0 = 36, E1 = 156, E2 = 420, E3 = 780, E4 = 960, E5 = 1200;

  void WriteCharacterSheets(const std::string& preferences = DefaultPreferences()) {
    WriteTags("constants", Tag(3000, "Constants",
                               "<character babyMonths=\"36\" childMonths=\"156\" adultYoungMonths=\"420\" "
                               "adultOldMonths=\"780\" seniorMonths=\"960\" ancientMonths=\"1200\" "
                               "preferencePointOffset=\"6\"/>"
                               "<gameplay workingAge=\"16\" xpDecayRate=\"0.1\" babyNeedsDecayRate=\"0.5\"/>"));
    WriteTags("preferences", preferences);
    WriteTags("body", Tag(89911, "Face", "", "layer=\"1\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89916, "Eyes", "", "layer=\"3\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89921, "Nose", "", "layer=\"4\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89926, "Brows", "", "layer=\"5\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89936, "Clothes", "", "layer=\"2\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89950, "Back hair", "", "layer=\"0\"") +
                          Tag(89951, "Hair", "", "layer=\"6\" spawnPartMale=\"1\" spawnPartFemale=\"1\"") +
                          Tag(89961, "Beard", "", "layer=\"7\" spawnPartMale=\"0\" spawnPartFemale=\"0\"") +
                          Tag(89101, "Wide face", "<image char=\"CharFaceWide\"/>",
                              "bodyType=\"89911\" extraScaleX=\"0\" extraScaleY=\"1.2\" beardOffset=\"-2\"") +
                          Tag(89161, "Eyes", "<image char=\"CharEyes\"/>", "bodyType=\"89916\"") +
                          Tag(89211, "Nose", "<image char=\"CharNose\"/>", "bodyType=\"89921\"") +
                          Tag(89261, "Brows", "<image char=\"CharBrows\"/>", "bodyType=\"89926\"") +
                          Tag(89361, "Coat", "<image char=\"CharCoat\"/>", "bodyType=\"89936\"") +
                          Tag(89511, "Braid", "<image char=\"CharBraid\" back=\"CharBraidBack\"/>",
                              "bodyType=\"89951\" yOffset=\"2\"") +
                          Tag(89512, "Crop", "<image char=\"CharCrop\"/>", "bodyType=\"89951\"") +
                          Tag(89611, "Beard", "<image char=\"CharBeard\"/>", "bodyType=\"89961\" yOffset=\"-1\""));
    WriteTags("colours",
              Tag(4851, "Fair", "", "skinRGB=\"250,220,200\"") + Tag(4852, "Dark", "", "skinRGB=\"90,60,40\"") +
                  Tag(4861, "Red hair", "", "hairRGB=\"180,80,40\"") +
                  Tag(4862, "Black hair", "", "hairRGB=\"20,20,20\"") +
                  Tag(4801, "Names", "<colours><skin id=\"4851\" prob=\"1\"/><skin id=\"4852\"/></colours>"));
  }

  // Two preferences with defaults (one out of range) and three without.
  static std::string DefaultPreferences() {
    return Tag(10005, "Work", "", "preference=\"2\" default=\"-1\"") + Tag(10010, "Fishing", "", "preference=\"1\"") +
           Tag(10020, "Reading", "", "preference=\"1\"") + Tag(10030, "Cooking", "", "preference=\"1\"") +
           Tag(10090, "Space", "", "preference=\"2\" default=\"-5\"");
  }

  XMLSheets& BuildCharacters() {
    XMLSheets& sheets = Build();
    sheets.CacheAgeGroupMonths();
    return sheets;
  }
};

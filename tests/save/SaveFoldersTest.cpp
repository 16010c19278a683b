// Save folder names: a name is used only as one folder under "saves/".
#include "save/SaveFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveFolders, OnlySinglePlainFolderNames) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"Autosave0", true}, {"Mein Spiel 3", true}, {"..0", true}, {".hidden", true},
      {"", false},         {".", false},           {"..", false}, {"../up", false},
      {"a/b", false},      {"a\\b", false},        {"tab\there", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSaveFolderName(c.name), c.valid) << c.name;
  EXPECT_FALSE(IsSaveFolderName(std::string("nul\0byte", 8)));
}

TEST(SaveFolders, TranslatedTextsBecomeSafeNames) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"Autosave", "Autosave"},
      {"../../etc", ".._.._etc"},
      {"Sauve/garde", "Sauve_garde"},
      {"C:\\saves", "C:_saves"},
      {"", "autosave"},
      {"..", "autosave"},
      {".", "autosave"},
  };
  for (const auto& c : cases) {
    const std::string name = MakeSaveFolderName(c.text, "autosave");
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_TRUE(IsSaveFolderName(name));
  }
  EXPECT_EQ(GetSaveFolderPath("Autosave2"), "saves/Autosave2");
}

}  // namespace

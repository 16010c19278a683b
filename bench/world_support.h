#pragma once
// A new game of the shipped content, set up once for the world benchmarks in
// the content work folder (with the art the map's size comes from).
#include <boost/filesystem.hpp>

#include <memory>

#include "bench/datastore_support.h"
#include "core/OptionsFile.h"
#include "frontend/OptionsData.h"
#include "people/PeopleM.h"
#include "people/Person.h"
#include "ui/framework/UIFactory.h"
#include "world/AudioM.h"
#include "world/KeyMap.h"
#include "world/ShaderM.h"
#include "world/TextureM.h"
#include "world/TileEngine.h"

// The age of the bench game's members.
inline constexpr int kBenchMemberAgeMonths = 300;

struct BenchGame {
  std::unique_ptr<OptionsFile> optionsFile;
  OptionsData options;
  TextureM textures;
  AudioM audio;
  ShaderM shaders;
  UIFactory factory;
  KeyMap keys;
  TileEngine* scene = nullptr;

  BenchGame() {
    namespace fs = boost::filesystem;
    EnterContentWorkFolder();
    const fs::path art = fs::path(QM_SOURCE_DIR) / "art";
    for (fs::recursive_directory_iterator it(art), end; it != end; ++it) {
      const fs::path to = fs::current_path() / "art" / fs::relative(it->path(), art);
      if (fs::is_directory(it->path())) {
        fs::create_directories(to);
      } else {
        fs::create_directories(to.parent_path());
        fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
      }
    }
    optionsFile = std::make_unique<OptionsFile>();
    options.a_languageFolder = "en";
    options.a_noPause = true;
    textures.ScanArtFolders("");
    CustomData settings;
    settings.a_cityObjInfoID = 55991;
    CharStack character;
    character.a_ageMonths = kBenchMemberAgeMonths;
    settings.a_customCharacters[1] = character;
    settings.a_customCharacters[2] = character;
    scene = new TileEngine();
    scene->init();
    scene->InitTileEngine(&factory, &textures, &audio, &options, &shaders, optionsFile.get(), &keys, settings);
    scene->SetupStartingState();
  }
  ~BenchGame() {
    scene->DestroyManagers();
    scene->release();
  }
};

inline BenchGame& TheBenchGame() {
  static BenchGame game;
  return game;
}

// Benchmarks that repeat the month thousands of times would age the household
// out of the game (and then measure an empty one): its members stay grown-ups.
inline void KeepMembersGrownUp(PeopleM& people) {
  for (int id : people.m_personIDs) {
    if (const auto person = people.GetPerson(id, false)) person->m_charStack.a_ageMonths = kBenchMemberAgeMonths;
  }
}

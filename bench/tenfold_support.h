#pragma once
// The shipped content with ten times the wares, sites, jobs, contracts,
// businesses, activities and courses: nine copies of each record under new
// ids, the city listing every copy of its sites and businesses beside the
// originals. Made once, in a folder of its own inside the content work
// folder.
#include <tinyxml2.h>

#include <boost/filesystem.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bench/datastore_support.h"

inline constexpr int kTenfoldCopies = 9;
inline constexpr int kTenfoldIdStep = 1000000;

// Nine copies of every record of the folder under new ids, in one more sheet.
inline void AddTenfoldCopies(const std::string& folder, const std::string& kind) {
  namespace fs = boost::filesystem;
  tinyxml2::XMLDocument copies;
  tinyxml2::XMLElement* root = copies.NewElement("copies");
  copies.InsertEndChild(root);
  for (fs::directory_iterator it(folder), end; it != end; ++it) {
    tinyxml2::XMLDocument sheet;
    if (sheet.LoadFile(it->path().string().c_str()) != tinyxml2::XML_SUCCESS) continue;
    for (const tinyxml2::XMLElement* record = sheet.RootElement()->FirstChildElement(kind.c_str()); record;
         record = record->NextSiblingElement(kind.c_str())) {
      const int id = std::stoi(record->FirstChildElement("id")->GetText());
      for (int k = 1; k <= kTenfoldCopies; ++k) {
        auto* copy = record->DeepClone(&copies)->ToElement();
        copy->FirstChildElement("id")->SetText(id + k * kTenfoldIdStep);
        root->InsertEndChild(copy);
      }
    }
  }
  copies.SaveFile((folder + "/zzCopies.xml").c_str());
}

// The city lists every copy of its sites and businesses beside the originals.
inline void ListTenfoldCopiesInCity() {
  tinyxml2::XMLDocument cities;
  cities.LoadFile("data/cities/cities.xml");
  for (tinyxml2::XMLElement* city = cities.RootElement()->FirstChildElement("city"); city;
       city = city->NextSiblingElement("city")) {
    for (const auto& [section, key] :
         {std::pair<const char*, const char*>{"siteSpawns", "site"}, {"playerBusiness", "business"}}) {
      tinyxml2::XMLElement* list = city->FirstChildElement(section);
      if (!list) continue;
      std::vector<tinyxml2::XMLElement*> entries;
      for (auto* entry = list->FirstChildElement(key); entry; entry = entry->NextSiblingElement(key)) {
        entries.push_back(entry);
      }
      for (tinyxml2::XMLElement* entry : entries) {
        for (int k = 1; k <= kTenfoldCopies; ++k) {
          auto* copy = entry->DeepClone(&cities)->ToElement();
          copy->SetAttribute("id", entry->IntAttribute("id") + k * kTenfoldIdStep);
          list->InsertEndChild(copy);
        }
      }
    }
  }
  cities.SaveFile("data/cities/cities.xml");
}

// The tenfold content's folder, made on first use beside the shipped copy;
// the working folder is left as it was.
inline boost::filesystem::path TenfoldContentFolder() {
  namespace fs = boost::filesystem;
  EnterContentWorkFolder();
  const fs::path here = fs::current_path();
  const fs::path tenfold = here / "tenfold";
  if (fs::exists(tenfold)) return tenfold;
  for (const char* folder : {"data", "modsLanguages", "modsLocal"}) {
    for (fs::recursive_directory_iterator it(here / folder), end; it != end; ++it) {
      const fs::path to = tenfold / folder / fs::relative(it->path(), here / folder);
      if (fs::is_directory(it->path())) {
        fs::create_directories(to);
      } else {
        fs::create_directories(to.parent_path());
        fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing);
      }
    }
  }
  fs::current_path(tenfold);
  for (const auto& [folder, kind] : {std::pair<const char*, const char*>{"data/wares", "ware"},
                                     {"data/sites", "site"},
                                     {"data/jobs", "job"},
                                     {"data/contracts", "contract"},
                                     {"data/business", "business"},
                                     {"data/activities", "activity"},
                                     {"data/educations", "education"}}) {
    AddTenfoldCopies(folder, kind);
  }
  ListTenfoldCopiesInCity();
  fs::current_path(here);
  return tenfold;
}

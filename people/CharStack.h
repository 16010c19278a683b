#pragma once
// A character record: name, age in months, sex, preferences and looks.
//
// TODO(people): the record's fields, operations and saved field list come with
// the people subsystem; until then it is an empty record that the new-game
// settings can hold and save.
#include <boost/serialization/nvp.hpp>

class CharStack {
 public:
  // Not saved yet: the people subsystem's saved field list adds them.
  int a_charID = 0;
  int a_ageMonths = 0;

  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = kPatch;
    archive& boost::serialization::make_nvp("patch", patch);
  }

 private:
  static constexpr int kPatch = 2;
};

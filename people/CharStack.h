#pragma once
// A character record: name, age in months, sex, preferences and looks.
//
// TODO(people): the record's fields, operations and saved field list come with
// the people subsystem; until then it is an empty record that the new-game
// settings can hold and save.
#include <boost/serialization/nvp.hpp>

class CharStack {
 public:
  template <class Archive>
  void serialize(Archive& archive, const unsigned int /*version*/) {
    int patch = kPatch;
    archive& boost::serialization::make_nvp("patch", patch);
  }

 private:
  static constexpr int kPatch = 2;
};

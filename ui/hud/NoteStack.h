#pragma once
// A line of the notes ticker.
#include <string>

struct NoteStack {
  int a_priority = 4;  // 1 (births, deaths, inheritance) .. 4
  std::string a_text;
  std::string a_group;
  std::string a_sound;  // played when the note came in; empty for none
  int a_coolDown = 3;  // month ends left; removed at 0
};

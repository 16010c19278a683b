#pragma once
// One birthday or puberty choice: two preferences and the direction each moves.
//
// TODO(people): the choice's remaining fields (its id, the status or
// experience it offers) come with birthdays and puberty.
struct BirthdayStack {
  int a_changePrefObjInfoID = 0;
  int a_changePrefDirection = 0;
  int a_changePrefObjInfoIDSecond = 0;
  int a_changePrefDirectionSecond = 0;
};

#include "ui/panels/UIBirthday.h"

#include "people/PeopleM.h"

void UIBirthday::OpenBirthday(int personID) {
  if (m_infoGen.a_peopleM) m_infoGen.a_peopleM->RemovePendingBirthday(personID);
}

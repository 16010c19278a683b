#include "business/CityCatalogue.h"

#include "core/XMLSheets.h"

void CityCatalogue::BuildCityCatalogue() {
  if (m_infoGen.a_xmlSheets) m_infoGen.a_xmlSheets->CacheAgeGroupMonths();
}

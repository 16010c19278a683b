#include "ui/hud/UIDash.h"

#include "people/PeopleM.h"

UIPaction* UIDash::GetPaction(int personID) {
  auto& paction = m_pactions[personID];
  if (!paction) paction = std::make_unique<UIPaction>(personID);
  return paction.get();
}

int UIDash::QueuePactionRefresh(int personID) {
  for (int queued : m_pactionRefreshQueue) {
    if (queued == personID) return 0;
  }
  m_pactionRefreshQueue.push_back(personID);
  return static_cast<int>(m_pactionRefreshQueue.size());
}

void UIDash::RefreshCharSelect() {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || people->GetSelectedPerson()) return;
  const std::vector<int> members = people->GetPersonIDs();
  people->m_selectedPerson = members.empty() ? 0 : members.front();
}

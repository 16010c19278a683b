#include "ui/hud/UIDash.h"

#include "people/PeopleM.h"

UIPaction* UIDash::GetPaction(int personID) {
  auto& paction = m_pactions[personID];
  if (!paction) {
    paction = std::make_unique<UIPaction>(personID);
    paction->SetInfoGen(m_infoGen);
  }
  return paction.get();
}

UIPaction* UIDash::FindPaction(int personID) const {
  const auto found = m_pactions.find(personID);
  return found == m_pactions.end() ? nullptr : found->second.get();
}

std::vector<UIPaction*> UIDash::GetPactions() const {
  std::vector<UIPaction*> pactions;
  for (const auto& [id, paction] : m_pactions) pactions.push_back(paction.get());
  return pactions;
}

int UIDash::QueuePactionRefresh(int personID) {
  for (int queued : m_pactionRefreshQueue) {
    if (queued == personID) return 0;
  }
  m_pactionRefreshQueue.push_back(personID);
  return static_cast<int>(m_pactionRefreshQueue.size());
}

void UIDash::ShowPaction(int personID) {
  m_shownPaction = personID;
  for (const auto& [id, paction] : m_pactions) {
    if (id != personID) {
      paction->SetVisible(false);
      paction->ClearContent();
    }
  }
  if (UIPaction* shown = FindPaction(personID)) shown->SetVisible(true);
}

void UIDash::RefreshCharSelect() {
  PeopleM* people = m_infoGen.a_peopleM;
  if (!people || people->GetSelectedPerson()) return;
  const std::vector<int> members = people->GetPersonIDs();
  people->m_selectedPerson = members.empty() ? 0 : members.front();
}

#include "ui/hud/UIDash.h"

UIPaction* UIDash::GetPaction(int personID) {
  auto& paction = m_pactions[personID];
  if (!paction) paction = std::make_unique<UIPaction>(personID);
  return paction.get();
}

// What a worker's hour at a firm's job is worth: the three factors the
// firm's hourly work multiplies (skill, furnishing, fit-out).
#include "business/JobM.h"
#include "core/TextConv.h"
#include "core/XMLSheets.h"
#include "ui/panels/UIFirm.h"

std::pair<float, std::string> UIFirm::GetWorkEfficiencyTip(int firmID, int jobInfoID, const IncomeSt& experience,
                                                           const std::string& name) const {
  XMLSheets* sheets = m_infoGen.a_xmlSheets;
  const JobM* jobs = m_infoGen.a_jobM;
  const float skill = jobs ? jobs->GetJobEfficiency(jobInfoID, experience) : 1.0f;
  const auto [furnishing, fitout] = jobs ? jobs->GetFirmOutputFactors(firmID, jobInfoID) : std::pair(1.0f, 1.0f);
  const float efficiency = furnishing * skill * fitout;
  if (!sheets) return {efficiency, ""};
  const auto percent = [](float factor) { return FloatToString(static_cast<double>(factor) * 100.0, 0) + "%"; };
  std::string text;
  if (!name.empty()) {
    // A worker who gets nothing done takes forever over a unit of work.
    const std::string hours = efficiency > 0.0f ? FloatToString(1.0 / static_cast<double>(efficiency), 2) : "-";
    text += sheets->Translate("workEfficiencyTip", "HOURS", hours, "PERSONNAME", name) + "\n\n";
  }
  text += "[" + sheets->Translate("workEfficiency") + "]\n";
  text += PadTextToWidth(" " + sheets->Translate("skillTitle"), percent(skill)) + "\n";
  text += PadTextToWidth(" " + sheets->Translate("firmAvailableAssetsTitle"), percent(furnishing)) + "\n";
  text += PadTextToWidth(" " + sheets->Translate("firmFurnishingsTitle"), percent(fitout)) + "\n";
  return {efficiency, text};
}

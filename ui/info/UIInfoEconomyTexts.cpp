// The blocks that tell why a price is what it is: the record's industries,
// the city's policies and the surcharge of wealth.
//
// TODO(ui/tips): the industry, inflation, policy and net-worth blocks
// themselves; so far each only ends the text as its callers expect.
#include "core/TextConv.h"
#include "ui/info/UIInfoBuilder.h"

void UIInfoBuilder::AddIndustryImpactText(const XMLInfo& /*record*/, std::string& text, int /*direction*/) const {
  TrimTrailingChar(text, "\n");
}

void UIInfoBuilder::AddInflationImpactText(const XMLInfo& /*record*/, std::string& /*text*/, int /*unused*/) const {}

void UIInfoBuilder::AddCityPolicyText(const XMLInfo& /*record*/, std::string& text, int /*direction*/,
                                      std::vector<int> /*extraIDs*/) const {
  TrimTrailingChar(text, "\n");
}

void UIInfoBuilder::AddNetWorthText(const XMLInfo& /*record*/, std::string& text, int /*direction*/) const {
  TrimTrailingChar(text, "\n");
}

// The risks of every imported project become the plan's risk register:
// written in the register's older text form ("RR2", version 2.2), which the
// register reads the next time it opens.
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/resources_and_risks/risk_description.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "model/dates/any_date.h"
#include "model/plan_texts.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_pid.h"
#include "register/window/risk_register_dlg.h"

namespace quel::enterprise {

bool CVantryJImport::ImportProjectRisks() {
  CBrenmoDoc& plan = *newPlan_;
  const std::filesystem::path file = WorkingFileName("RSK");
  PlanTexts& texts = plan.GetPlanTexts();
  texts.SetPlanData(kRegisterOlderData, "");
  texts.SetPlanDataValue(kRegisterOlderData, "DETAILS", "Title", "Risk Register");
  texts.SetPlanDataValue(kRegisterOlderData, "DETAILS", "Version", "2.2");
  texts.SetPlanDataValue(kRegisterOlderData, "QuantData", "S1", "Pre-Mitigated Risk Plan");
  texts.SetPlanDataValue(kRegisterOlderData, "QuantData", "NumScenarios", "1");
  int counter = 0;
  for (const int projectObjectId : projectObjectIds_) {
    const std::string id = std::to_string(projectObjectId);
    try {
      std::string result;
      bridge_->Call(&IVantryJLinkInterface::GetProjectRisks, id, file.string(), &result);
    } catch (const BridgeError& error) {
      // The plan is closed and, on the way out of the import, the login ended.
      ReportBridgeFailure(error, Format("Method CVantryJLink::GetProjectRisks(%s) Failed", file.string()), true);
    }
    const CXmlDocumentWrapper answer =
        LoadAnswer(file, Format("Method CVantryJLink::GetProjectRisks(%s) Failed", file.string()));
    const CXmlNodeListWrapper risks = answer.AsNode().SelectNodes("/BusinessObjects/ProjectRisk");
    const CRiskPID scheme(&plan);
    const RiskRegisterContext context{plan, nullptr};
    CQualitativeRisk risk(context);
    for (int i = 0; risks.IsValid() && i < risks.GetCount(); ++i) {
      const CXmlNodeWrapper element = risks.GetItem(i);
      const std::string key = std::to_string(++counter);
      risk.ID = ReadChildText(element, "ObjectId");
      risk.Title = ReadChildText(element, "Name");
      // A risk without a probability would carry the absent number as its
      // percentage; the register works within 0 to 100.
      double probability = ReadChildDouble(element, "ImpactProbability");
      if (probability == kAbsentDouble) {
        probability = 0.0;
        LogWarningLine(Format(LoadResString(kStrVantryRiskWithoutProbability), risk.ID), true);
      }
      probability = std::clamp(probability, 0.0, 100.0);
      risk.PreMitigation.ProbabilityPercent = probability;
      risk.PreMitigation.ProbabilityLevel = scheme.FindProbabilityLevel(probability);
      risk.PostMitigation.ProbabilityPercent = probability;
      risk.StartDate = CAnyDate();
      risk.Description = ExtractRiskDescription(ReadChildText(element, "Description"));
      texts.SetPlanDataValue(kRegisterOlderData, "QualitativeRisks", key, risk.ToText());
      const std::string mitigation = Format("%s\t%f", risk.ID, probability);
      texts.SetPlanDataValue(kRegisterOlderData, "S1Mitigations", key, mitigation);
      // The register takes the probability after mitigation from the second
      // plan's lines only: without them it would show the band's midpoint.
      texts.SetPlanDataValue(kRegisterOlderData, "S2Mitigations", key, mitigation);
    }
  }
  return true;
}

}  // namespace quel::enterprise

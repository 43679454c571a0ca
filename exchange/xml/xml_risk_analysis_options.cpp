// The "RiskAnalysis" section of the XML plan file: the plan's risk run
// options and its sensitivity settings, written and read back.
#include <cstdint>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "exchange/xml/xml_plan_format.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"

namespace quel {
namespace {

// The writer and the reader here mirror each other over one group of settings. Both work directly
// on the plan's risk settings, apart from two measure texts that live in the plan's file
// companion. The writer puts run options and sensitivity settings in two sibling elements, with
// the convergence values nested inside the run options. The reader finds the same elements by
// name, so a name changed on one side has to change on the other. Convergence values and the
// iteration count are brought into range straight after they are read, with a warning for each one
// moved.
constexpr std::string_view kSimulationComment = "Values are : 1 = MonteCarlo, 2 = LatinHypercube, 3 = Convergence";
constexpr std::string_view kConvergedWhenComment =
    "Values are : 0 = EitherPlanFinishOrPlanCost, 1 = PlanFinish, 2 = PlanCost, 3 = BothPlanFinishAndPlanCost";
constexpr std::string_view kTasksAgainstComment = "Values are : 0 = Alltasks, 1 = LogicalPredecessors, 2 = ChildTasks";
constexpr std::string_view kMethodComment = "Values are : 0 = Pearsons, 1 = SpearmansRank";
constexpr std::string_view kMeasureOfComment = "Values are : 0 = Start, 1 = Duration, 2 = Finish";

constexpr int kSimulationMonteCarlo = 1;
constexpr int kSimulationLatinHypercube = 2;
constexpr int kSimulationConvergence = 3;

// What the run and convergence dialogs accept.
constexpr int kMinIterations = 1;
// Both ends of these ranges are accepted values: 1000000 iterations pass unchanged, while 1000001
// is lowered to 1000000.
constexpr int kMaxIterations = 1000000;
constexpr double kMinTolerance = 0.0001;
constexpr double kMaxTolerance = 100;
constexpr int kMinConvergenceIterations = 2;
constexpr int kMaxConvergenceIterations = 10000;
// Matches the highest code listed in kConvergedWhenComment; a new code needs both changed, or the
// reader will pull it back to 3.
constexpr int kLastConvergeMethod = 3;


// Folds two flags into one file code, with convergence taking precedence. With both flags set the
// result is 3, so the file does not tell which sampling is used under convergence. With
// convergence off, m_bUseLHS decides between 2 and 1.
int SimulationType(const PlanRiskSettings& risk) {
  if (risk.m_bRiskUseConvergence) return kSimulationConvergence;
  return risk.m_bUseLHS ? kSimulationLatinHypercube : kSimulationMonteCarlo;
}

}  // namespace

// Elements go out in alphabetical order within their parent, but the reader looks each one up by
// name and does not depend on that order.
void CQuellarionXMLExport::WriteRiskAnalysisOptions(CXmlDocumentWrapper& document, CXmlNodeWrapper& root) {
  const PlanRiskSettings& risk = plan_.Settings().risk;
  const PlanFileValues& values = plan_.GetFileCompanion().values;
  CXmlNodeWrapper section = AddElement(document, root, "RiskAnalysis", "");
  CXmlNodeWrapper options = AddElement(document, section, "RiskAnalysisOptions", "");
  AddElement(document, options, "CalculateSensitivityForTaskCosts", XmlBoolText(risk.m_bCalcCrucialCost));
  AddElement(document, options, "CalculateSensitivityForTaskDurations", XmlBoolText(risk.m_bCalcCrucialDur));
  CXmlNodeWrapper convergence = AddElement(document, options, "ConvergenceOptions", "");
  // The last argument is the legend of the codes, handed over with the number so that the two stay
  // together.
  AddElement(document, convergence, "ConvergedWhen", XmlIntText(risk.m_nConvergeMethod), false, kConvergedWhenComment);
  // In both convergence arrays slot 1 belongs to the plan cost and slot 0 to the plan finish. The
  // reader uses the same slots; swapping them on one side would exchange the cost and finish
  // limits on a round trip.
  AddElement(document, convergence, "MeanPlanCostChange", FormatDouble(risk.m_dRiskConvergenceTol[1]));
  AddElement(document, convergence, "MeanPlanCostIterations", XmlIntText(risk.m_nRiskConvergenceIncs[1]));
  AddElement(document, convergence, "MeanPlanFinishChange", FormatDouble(risk.m_dRiskConvergenceTol[0]));
  AddElement(document, convergence, "MeanPlanFinishIterations", XmlIntText(risk.m_nRiskConvergenceIncs[0]));
  AddElement(document, options, "CreateProbabilisticCashFlowValues", XmlBoolText(risk.m_bNPVRiskCashFlow));
  AddElement(document, options, "IgnoreCorrelationBetweenRisks", XmlBoolText(risk.m_bIgnoreCorrelation));
  AddElement(document, options, "Iterations", XmlIntText(risk.m_nRiskIterations));
  // The seed is kept to 32 bits, as in the saved defaults.
  AddElement(document, options, "RandomNumberSeed", XmlIntText(static_cast<std::uint32_t>(risk.m_nUserSeed)));
  AddElement(document, options, "ResourceLevelAfterEachIteration", XmlBoolText(risk.m_bResLevel));
  AddElement(document, options, "RestoreIgnoredTasks", XmlBoolText(risk.m_bRestoreIgnoredTasks));
  // This spelling is part of the file format: the reader asks for exactly the same name.
  AddElement(document, options, "SaveNPPandIRRValues", XmlBoolText(risk.m_bGenerateNPVRiskInfo));
  AddElement(document, options, "SaveResourceData", XmlBoolText(risk.m_bSaveResInfo));
  AddElement(document, options, "SimulationType", XmlIntText(SimulationType(risk)), false, kSimulationComment);
  AddElement(document, options, "UseRandomNumberSeed", XmlBoolText(risk.m_bRiskUserSeed));
  CXmlNodeWrapper sensitivity = AddElement(document, section, "SensitivitySettings", "");
  AddElement(document, sensitivity, "CostAgainst", XmlIntText(risk.m_nSensitivityAgainstCost), false,
             kTasksAgainstComment);
  // The two "MeasureOfTask" entries are texts taken from the file companion, unlike the numeric
  // codes around them.
  AddElement(document, sensitivity, "CostMeasureOfTask", values.costMeasure);
  AddElement(document, sensitivity, "CostMethod", XmlIntText(risk.m_nCrucCostMethod), false, kMethodComment);
  AddElement(document, sensitivity, "DurationAgainst", XmlIntText(risk.m_eSensCalcTasksForDur), false,
             kTasksAgainstComment);
  AddElement(document, sensitivity, "DurationMeasureOf", XmlIntText(risk.m_eSensCalcRefValue), false, kMeasureOfComment);
  AddElement(document, sensitivity, "DurationMeasureOfTask", values.durationMeasure);
  AddElement(document, sensitivity, "DurationMethod", XmlIntText(risk.m_nCrucDurMethod), false, kMethodComment);
}

// Values go straight into the open plan's settings through references, with no copy to commit at
// the end, so each setting changes as soon as its line has run. Without a document nothing is
// read.
void CImport::ReadXmlRiskAnalysisOptions(const CXmlNodeWrapper& root) {
  if (document_ == nullptr) return;
  PlanRiskSettings& risk = document_->Settings().risk;
  PlanFileValues& values = document_->GetFileCompanion().values;
  // A missing element makes every entry below it missing.
  const CXmlNodeWrapper section = root.FindNode("RiskAnalysis");
  // FindNode is called only on a valid parent; otherwise an empty wrapper takes its place.
  // Convergence hangs below the options, so a file without the options element has no convergence
  // values either.
  const CXmlNodeWrapper options = section.IsValid() ? section.FindNode("RiskAnalysisOptions") : CXmlNodeWrapper();
  const CXmlNodeWrapper sensitivity = section.IsValid() ? section.FindNode("SensitivitySettings") : CXmlNodeWrapper();
  const CXmlNodeWrapper convergence = options.IsValid() ? options.FindNode("ConvergenceOptions") : CXmlNodeWrapper();

  // A value outside what the run dialogs accept is moved to the nearest
  // one they do, and the warnings say so.
  const auto limitInt = [&](std::string_view name, int& value, int lowest, int highest) {
    // The original number is kept because the setting is overwritten in place and the warning has
    // to name both. For example, 2000000 for "Iterations" becomes 1000000, and the warning gives
    // the number read, the range 1 to 1000000 and the number used.
    const int read = value;
    value = read < lowest ? lowest : (read > highest ? highest : read);
    if (value != read) AddWarning(Format("\"%s\" %d is outside %d to %d: %d is used", name, read, lowest, highest, value));
  };
  // Both tolerances share one fixed range, so no bounds are passed in: 0 becomes 0.0001 and 250
  // becomes 100.
  const auto limitNumber = [&](std::string_view name, double& value) {
    const double read = value;
    value = read < kMinTolerance ? kMinTolerance : (read > kMaxTolerance ? kMaxTolerance : read);
    if (value != read)
      AddWarning(Format("\"%s\" %s is outside %s to %s: %s is used", name, FormatDouble(read),
                        FormatDouble(kMinTolerance), FormatDouble(kMaxTolerance), FormatDouble(value)));
  };

  ReadXmlBool(options, "CalculateSensitivityForTaskCosts", risk.m_bCalcCrucialCost);
  ReadXmlBool(options, "CalculateSensitivityForTaskDurations", risk.m_bCalcCrucialDur);
  ReadXmlInt(convergence, "ConvergedWhen", risk.m_nConvergeMethod);
  // The limit checks whatever the setting holds after the read, so it must follow the read of the
  // same entry.
  limitInt("ConvergedWhen", risk.m_nConvergeMethod, 0, kLastConvergeMethod);
  ReadXmlNumber(convergence, "MeanPlanCostChange", risk.m_dRiskConvergenceTol[1]);
  limitNumber("MeanPlanCostChange", risk.m_dRiskConvergenceTol[1]);
  ReadXmlInt(convergence, "MeanPlanCostIterations", risk.m_nRiskConvergenceIncs[1]);
  // At least two iterations are required here, so a 1 in the file becomes 2.
  limitInt("MeanPlanCostIterations", risk.m_nRiskConvergenceIncs[1], kMinConvergenceIterations,
           kMaxConvergenceIterations);
  ReadXmlNumber(convergence, "MeanPlanFinishChange", risk.m_dRiskConvergenceTol[0]);
  limitNumber("MeanPlanFinishChange", risk.m_dRiskConvergenceTol[0]);
  ReadXmlInt(convergence, "MeanPlanFinishIterations", risk.m_nRiskConvergenceIncs[0]);
  limitInt("MeanPlanFinishIterations", risk.m_nRiskConvergenceIncs[0], kMinConvergenceIterations,
           kMaxConvergenceIterations);
  ReadXmlBool(options, "CreateProbabilisticCashFlowValues", risk.m_bNPVRiskCashFlow);
  ReadXmlBool(options, "IgnoreCorrelationBetweenRisks", risk.m_bIgnoreCorrelation);
  ReadXmlInt(options, "Iterations", risk.m_nRiskIterations);
  limitInt("Iterations", risk.m_nRiskIterations, kMinIterations, kMaxIterations);
  // Fetched as text so that an empty entry can be told from a written 0: empty keeps the plan's
  // seed, while "0" sets it to 0.
  const std::string seed = GetXmlChildText(options, "RandomNumberSeed");
  // The cast applies the same 32-bit form as the writer; a parsed -1 becomes 4294967295.
  if (!seed.empty()) risk.m_nUserSeed = static_cast<std::uint32_t>(ParseIntegerPrefix(seed));
  ReadXmlBool(options, "ResourceLevelAfterEachIteration", risk.m_bResLevel);
  ReadXmlBool(options, "RestoreIgnoredTasks", risk.m_bRestoreIgnoredTasks);
  ReadXmlBool(options, "SaveNPPandIRRValues", risk.m_bGenerateNPVRiskInfo);
  ReadXmlBool(options, "SaveResourceData", risk.m_bSaveResInfo);
  // The sampling as written: 3 converges (its sampling kept), 2 Latin
  // hypercube, 1 plain Monte Carlo; any other code changes nothing.
  int simulation = 0;
  // Starts at 0, which is none of the three codes, so both flags stay as they are unless a known
  // code is read.
  ReadXmlInt(options, "SimulationType", simulation);
  if (simulation == kSimulationConvergence) {
    risk.m_bRiskUseConvergence = true;
  } else if (simulation == kSimulationLatinHypercube || simulation == kSimulationMonteCarlo) {
    // Convergence has to be cleared here because SimulationType tests it first; left set, a file
    // holding 2 would be written again as 3. Once cleared, code 2 sets m_bUseLHS and code 1 resets
    // it, and both write back unchanged.
    risk.m_bRiskUseConvergence = false;
    risk.m_bUseLHS = simulation == kSimulationLatinHypercube;
  }
  ReadXmlBool(options, "UseRandomNumberSeed", risk.m_bRiskUserSeed);
  ReadXmlInt(sensitivity, "CostAgainst", risk.m_nSensitivityAgainstCost);
  ReadXmlInt(sensitivity, "CostMethod", risk.m_nCrucCostMethod);
  ReadXmlInt(sensitivity, "DurationAgainst", risk.m_eSensCalcTasksForDur);
  // A numeric code, not to be confused with the similarly named "DurationMeasureOfTask", which is
  // a text.
  ReadXmlInt(sensitivity, "DurationMeasureOf", risk.m_eSensCalcRefValue);
  ReadXmlInt(sensitivity, "DurationMethod", risk.m_nCrucDurMethod);
  // These two texts return to the file companion, where the writer picks them up.
  ReadXmlString(sensitivity, "CostMeasureOfTask", values.costMeasure);
  ReadXmlString(sensitivity, "DurationMeasureOfTask", values.durationMeasure);
}

}  // namespace quel

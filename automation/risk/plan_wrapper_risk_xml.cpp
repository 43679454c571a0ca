// The plan wrapper's result distributions as XML: into the distribution
// analyzer's data file (a result of the plan, or a distribution of the
// script's own numbers) and appended to an XML file of the script's.
#include <filesystem>
#include <string>
#include <vector>

#include "automation/binding/plan_wrapper.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/risk/risk_run_services.h"
#include "model/dates/plan_dates.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "platform/automation/variant.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_types.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
constexpr std::string_view kDistributionsName = "Distributions";

// The script's numbers when they are a list of reals or dates (the element
// type says so, or every element of a list of variants does).
bool ReadClientNumbers(const Variant& values, std::vector<double>& numbers, std::vector<bool>& dates) {
  const SafeArray* array = values.ArrayValue();
  if (array == nullptr || array->bounds.size() != 1) return false;
  const VarType declared = array->elementType;
  if (declared != VT_R8 && declared != VT_DATE && declared != VT_VARIANT) return false;
  for (const Variant& element : array->elements) {
    const VarType type = element.BaseType();
    if (element.IsByRef() || (type != VT_R8 && type != VT_DATE)) return false;
    numbers.push_back(element.RealValue());
    dates.push_back(type == VT_DATE);
  }
  return true;
}

// The analyzer's data with one more distribution, written in one step: a
// file that does not read is replaced only by the complete new document.
bool AddToAnalyzer(const ApplicationContext& context, CRiskFile& results, const std::string& name) {
  const std::filesystem::path path = AnalyzerDataPathOf(context);
  CXmlDocumentWrapper analyzer;
  LoadAnalyzerDocumentForAdding(path, analyzer);
  return results.SaveAnalyzerData(analyzer, name) && SaveAnalyzerDocument(analyzer, path);
}

}  // namespace

bool CPlanWrapper::AddToDistributionAnalyzer(int type, const std::string& item) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  DocumentRiskRunServices services(*plan);
  CRiskFile results(&services);
  if (!SelectDistribution(results, type, item)) return false;
  if (AddToAnalyzer(plan->Context(), results, {})) return true;
  return RefuseWithText(kErrorRiskResultsText, results.GetStatusText());
}

bool CPlanWrapper::AddToDistributionAnalyzer2(const Variant& values, const std::string& name, int type,
                                              HRESULT& result) {
  errorNumber_ = 0;
  result = S_OK;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  std::vector<double> numbers;
  std::vector<bool> dates;
  if (!ReadClientNumbers(values, numbers, dates)) {
    result = DISP_E_TYPEMISMATCH;
    return false;
  }
  if (numbers.empty() || type < kResultResources || type >= kResultTypeCount)
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  if (type == kResultStart || type == kResultFinish) {
    const PlanDates& axis = plan->GetDates();
    for (double& number : numbers) {
      const OleDateTime date(number);
      number = date.IsValid() ? axis.OleDateToDate(date, type == kResultFinish) : 0.0;
    }
  }
  DocumentRiskRunServices services(*plan);
  CRiskFile results(&services, std::move(numbers), type);
  if (AddToAnalyzer(plan->Context(), results, name)) return true;
  return RefuseWithText(kErrorRiskResultsText, results.GetStatusText());
}

bool CPlanWrapper::ExportToXML(int type, const std::string& item, const std::string& path) {
  errorNumber_ = 0;
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  DocumentRiskRunServices services(*plan);
  CRiskFile results(&services);
  if (!SelectDistribution(results, type, item)) return false;
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    document.CreateRoot(kDistributionsName, root);
  } else if (document.Load(path)) {
    root = document.GetRoot();
  }
  // A file of the script's that does not read stays as it is.
  if (!root.IsValid())
    return RefuseWithText(kErrorRiskResultsText,
                          Format(LoadResString(kStrXmlTargetUnreadable), path, document.GetParseError().reason));
  CXmlNodeWrapper distributions = root.GetBaseName() == kDistributionsName ? root : root.FindNode("//Distributions");
  if (!distributions.IsValid()) distributions = root.InsertChildElement(0, kDistributionsName);
  CXmlDocumentWrapper single;
  if (!results.WriteDistributionXml(single, {})) return RefuseWithText(kErrorRiskResultsText, results.GetStatusText());
  const CXmlNodeWrapper distribution = single.AsNode().FindNode("//Distribution");
  if (!distribution.IsValid()) return RefuseWithText(kErrorRiskResultsText, results.GetStatusText());
  // The latest export comes first.
  distributions.InsertCopy(0, distribution);
  if (document.Save(path)) return true;
  return RefuseWithText(kErrorRiskResultsText, plan->Context().m_strLastError);
}

}  // namespace quel

/*
 * Converts risk factors between XML text and the module's records, both for the data kept in a
 * plan and for the separate risk factors file. The two readers share ReadFactors, which accepts
 * all the records or none. The file form adds Task elements that list each task's factor numbers
 * and mark them as series or parallel, and the file reader turns these back into the lists that
 * BuildRiskFactorsFile takes.
 */
#include "modules/risk_factors/risk_factors_xml.h"

#include "core/dates/number_conversion.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::riskfactors {

namespace {

// Records are collected in a local list and handed over at the end, so a bad one leaves the
// caller's factors unchanged. The problem text counts from 1: a failure at index 2 is reported as
// risk factor 3.
bool ReadFactors(const CXmlNodeWrapper& root, std::vector<clsRiskFactor>& factors, std::string& problem) {
  const CXmlNodeListWrapper nodes = root.SelectNodes("//RiskFactor");
  std::vector<clsRiskFactor> read;
  for (int i = 0; i < nodes.GetCount(); ++i) {
    clsRiskFactor factor;
    if (const auto failed = factor.LoadRiskFromXML(nodes.GetItem(i))) {
      problem = "Risk factor " + std::to_string(i + 1) + " has no valid \"" + *failed + "\" element.";
      return false;
    }
    read.push_back(std::move(factor));
  }
  factors = std::move(read);
  return true;
}

// The text of the element's first child node (the number of an
// "AssignedRiskFactor"), and of its last ("InSeries").
std::string FirstChildText(const CXmlNodeWrapper& node) {
  return node.GetChildCount() > 0 ? node.GetChildAt(0).GetText() : std::string();
}
std::string LastChildText(const CXmlNodeWrapper& node) {
  return node.GetChildCount() > 0 ? node.GetChildAt(node.GetChildCount() - 1).GetText() : std::string();
}

}  // namespace

RiskFactorList ReadRiskFactorList(std::string_view xml) {
  RiskFactorList list;
  // Empty data means a plan without factors, not an error, so the problem text stays empty too.
  if (xml.empty()) return list;
  CXmlDocumentWrapper document;
  if (!document.LoadXml(xml)) {
    list.problem = "The plan's risk factors are not readable XML.";
    return list;
  }
  // The result can be ignored because a failure leaves the factors empty and its reason in the
  // list's problem text.
  ReadFactors(document.AsNode(), list.factors, list.problem);
  return list;
}

std::string WriteRiskFactorList(const std::vector<clsRiskFactor>& factors, bool withNumbers) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("RiskFactors", root);
  document.AddAttribute(root, "Version", kRiskFactorsVersion);
  for (std::size_t i = 0; i < factors.size(); ++i) {
    CXmlNodeWrapper element = withNumbers ? document.CreateElement("RiskFactor", {}, "ID", std::to_string(i + 1))
                                          : document.CreateElement("RiskFactor");
    element = root.AppendChild(element);
    factors[i].SaveRiskToXML(element, document);
  }
  return root.GetXml();
}

// The versions are compared as text, character by character, so an empty version sorts first and
// is accepted.
bool IsReadableVersion(std::string_view version) { return version <= kNewestReadableVersion; }

std::string BuildRiskFactorsFile(std::string_view storedData, const std::vector<TaskAssignments>& tasks,
                                 std::string& problem) {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  if (storedData.empty()) {
    document.CreateRoot("RiskFactors", root);
    document.AddAttribute(root, "Version", kRiskFactorsVersion);
  } else {
    // The root is looked up only once the text has parsed, and a document without a RiskFactors
    // element is refused with the same message.
    if (!document.LoadXml(storedData) || !(root = document.AsNode().SelectNode("//RiskFactors")).IsValid()) {
      problem = "The plan's risk factors are not readable XML.";
      return {};
    }
  }
  // A file loaded earlier left its task elements in the plan's data: the
  // tasks' own texts replace them.
  root.RemoveNodes("Task");
  for (const TaskAssignments& task : tasks) {
    // A task without factors gets no element, so it will be absent when the file is read back.
    if (task.series.empty() && task.parallel.empty()) continue;
    CXmlNodeWrapper element = root.AppendChild(document.CreateElement("Task"));
    element.AppendChild(document.CreateElement("ID", task.taskId));
    // Series numbers are written before parallel ones, and the group's address tells which flag to
    // write. Series {2} and parallel {5} give factor 2 with InSeries 1, then factor 5 with
    // InSeries 0.
    for (const auto* group : {&task.series, &task.parallel}) {
      for (std::int32_t number : *group) {
        CXmlNodeWrapper assigned = element.AppendChild(document.CreateElement("AssignedRiskFactor", std::to_string(number)));
        assigned.AppendChild(document.CreateElement("InSeries", group == &task.series ? "1" : "0"));
      }
    }
  }
  std::string text = document.GetXml();
  return text;
}

FileReadOutcome ReadRiskFactorsFileText(std::string_view text, RiskFactorsFile& file, std::string& problem) {
  CXmlDocumentWrapper document;
  if (!document.LoadXmlBytes(text)) return FileReadOutcome::NotRiskFactors;
  const CXmlNodeWrapper root = document.AsNode().SelectNode("//RiskFactors");
  if (!root.IsValid()) return FileReadOutcome::NotRiskFactors;
  file.version = root.GetAttribute("Version");
  // The version is tested before the records, so a newer file is reported as newer and not as
  // having a bad record. Its version is already in the result by then.
  if (!IsReadableVersion(file.version)) return FileReadOutcome::NewerVersion;
  if (!ReadFactors(root, file.factors, problem)) return FileReadOutcome::BadRecord;
  file.storedData = root.GetXml();
  const CXmlNodeListWrapper tasks = root.SelectNodes("//Task");
  for (int i = 0; i < tasks.GetCount(); ++i) {
    const CXmlNodeWrapper task = tasks.GetItem(i);
    TaskAssignments read;
    read.taskId = task.GetChildText("ID");
    const CXmlNodeListWrapper assigned = task.SelectNodes("AssignedRiskFactor");
    for (int a = 0; a < assigned.GetCount(); ++a) {
      const CXmlNodeWrapper item = assigned.GetItem(a);
      const std::int32_t number = static_cast<std::int32_t>(ParseIntegerPrefix(FirstChildText(item)));
      double inSeries = 0;
      // Anything that does not read as a number, or reads as 0, means parallel. When an item has a
      // single child, that child is both first and last, so a nonzero factor number then also
      // makes it series.
      const bool series = ReadPercentText(LastChildText(item), inSeries) && inSeries != 0;
      (series ? read.series : read.parallel).push_back(number);
    }
    file.tasks.push_back(std::move(read));
  }
  return FileReadOutcome::Read;
}

}  // namespace quel::riskfactors

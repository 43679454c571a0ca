#pragma once
// The writer of the XML plan file (".plnx"): one open plan into the file's
// bytes in memory, its sections in a fixed order, then saved whole (a
// temporary file renamed over the target) or passed through a style sheet
// the user picks. The tasks are streamed in file order; the small sections
// are made as trees and passed into the stream as they are written. The
// element-writing operations here are the ones every section writer uses,
// so the file-wide conventions hold in one place.
//
// A write that fails in any section, in the schema check, the transform or
// the save writes nothing over the target: the previous file stays as it
// was and the result says so.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class CBrenmoDoc;
class CFilePrompt;
class CRisk;
class CTask;
class IProgressWindow;
class XmlOut;
class XmlStreamWriter;
struct XmlTaskRisks;

enum class XmlPlanWriteResult {
  Written,
  // The style-sheet prompt was cancelled: nothing written, nothing shown.
  Cancelled,
  // Shown to the user; the target is untouched.
  Failed,
};

class CQuellarionXMLExport {
 public:
  // A writer for one section written by an outside caller; writes nothing.
  explicit CQuellarionXMLExport(CBrenmoDoc& plan);
  // Writes the whole file to the path. With a prompt the user first picks
  // a style sheet (document type 24) that the tree is passed through. A
  // progress window, when given, shows each section as it is written.
  CQuellarionXMLExport(CBrenmoDoc& plan, const std::filesystem::path& path, CFilePrompt* styleSheetPrompt,
                       IProgressWindow* progress = nullptr);
  CQuellarionXMLExport(const CQuellarionXMLExport&) = delete;
  CQuellarionXMLExport& operator=(const CQuellarionXMLExport&) = delete;

  XmlPlanWriteResult GetResult() const { return result_; }
  // The tree the sections are made in (for callers that write a section
  // into their own tree).
  CXmlDocumentWrapper& GetDocument() { return document_; }

  void WriteOptions(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  void WritePlanInformation(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  // The plan's risk register ("RR2-XML") when its text parses and its root
  // holds a "RiskRegister" element; nothing otherwise.
  void WriteRiskRegister(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  // "RiskAnalysis": the run options and the sensitivity settings.
  void WriteRiskAnalysisOptions(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  // "Calendars": one "Calendar" element per calendar, in table order.
  void WriteCalendars(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  // "Resources" under the parent: the profile dates, then one "Resource"
  // per resource in table order.
  void WriteResources(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent);
  // One "Resource" element; its "SubResource" elements in entry order.
  std::vector<CXmlNodeWrapper> WriteResource(CXmlDocumentWrapper& document, CXmlNodeWrapper& resources, int index);
  // "Tasks": the task user-field definitions, then every task nested
  // under its summary parent, each with its task and assignment risks.
  void WriteTasks(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);
  void WriteTasks(XmlOut& out);
  // "UserFields": the plan's own user values with their labels.
  void WritePlanUserFields(CXmlDocumentWrapper& document, CXmlNodeWrapper& root);

  // Appends the risk's "RiskDistribution" element to the parent, numbered
  // by the writer's risk element counter, which it advances.
  void WriteRiskDistribution(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, const CRisk& risk);
  // The element with the number given.
  void WriteRiskDistribution(XmlOut& out, const CRisk& risk, int number);

  // Appends the element: nothing when `omitWhenEmpty` and the value is
  // empty; the comment as its first child; the attribute when both its
  // name and value are given; then the value, with every character XML
  // cannot carry made a space. The element (empty when omitted).
  CXmlNodeWrapper AddElement(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, std::string_view name,
                             std::string_view value, bool omitWhenEmpty = false, std::string_view comment = {},
                             std::string_view attributeName = {}, std::string_view attributeValue = {});
  void SetAttribute(CXmlDocumentWrapper& document, CXmlNodeWrapper& element, std::string_view name,
                    std::string_view value);
  void AddComment(CXmlDocumentWrapper& document, CXmlNodeWrapper& parent, std::string_view text);
  void AppendNode(CXmlNodeWrapper& parent, const CXmlNodeWrapper& node);
  // A plan-level link calendar setting as written: -1, -2, -3 their words,
  // n >= 1 the name of calendar n - 1.
  std::string GetLinkCalendarText(int setting) const;

 private:
  void WriteWholeFile(const std::filesystem::path& path, CFilePrompt* styleSheetPrompt);
  void ReportFailure();
  // The step's text on the progress window, its bar at 0.
  void ShowStep(unsigned int text);
  // The task's expected percent complete at the data date; empty when its
  // baseline holds no working time.
  std::string ExpectedPercentText(const CTask& task) const;
  // The file from the root's start to its end: the sections written into
  // the tree pass into the stream one by one, the tasks are streamed.
  void WritePlanStream(XmlStreamWriter& stream, CXmlNodeWrapper& root);
  // Moves every element under the root into the stream, in order.
  void PassSectionsToStream(XmlStreamWriter& stream, CXmlNodeWrapper& root);
  // One "Task" element, left open for its children: its values, links,
  // assignments and, numbered, the risks found for it.
  void WriteTask(XmlOut& out, int index, const XmlTaskRisks& risks);
  void WritePredecessorLinks(XmlOut& out, const CTask& task);
  void WriteResourceAssignments(XmlOut& out, const CTask& task, const XmlTaskRisks& risks);
  void WriteRisksOf(XmlOut& out, const XmlTaskRisks& risks, int slot);

  CBrenmoDoc& plan_;
  IProgressWindow* progress_ = nullptr;
  CXmlDocumentWrapper document_;
  XmlPlanWriteResult result_ = XmlPlanWriteResult::Failed;
  int riskElementNumber_ = 1;
};

}  // namespace quel

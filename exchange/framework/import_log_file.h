#pragma once
// The XML import log of one import run: what the reader could not take over,
// by section (projects, calendars, resources, tasks, resource assignments,
// links) and by item within a section. The Microsoft Project readers fill
// it; the driver stores the finished log with the plan ("XmlImportWarnings").
//
// Items are found again through a map from their ID, never through an XPath
// built from the ID, so any ID text (quotes included) collects all its
// issues under one item element.
#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class CBrenmoDoc;
class IClock;

// Kinds of issue: even kinds are section-level issues of sections 0-5 (kind
// / 2), odd kinds issues of one item of that section.
inline constexpr int kImportIssueKindCount = 12;
// Source kinds of Begin.
inline constexpr int kImportLogSourceMsProject = 0;
inline constexpr int kImportLogSourceMsProjectDatabase = 1;
inline constexpr int kImportLogSourceVarendelApi = 2;
inline constexpr int kImportLogSourceVarendelXer = 3;

class CImportXmlLogFile {
 public:
  // The start time is taken now, from the clock's steady time.
  explicit CImportXmlLogFile(const IClock& clock);
  virtual ~CImportXmlLogFile();
  CImportXmlLogFile(const CImportXmlLogFile&) = delete;
  CImportXmlLogFile& operator=(const CImportXmlLogFile&) = delete;

  // Creates the root "ImportLog" with Type, Title, Path and Version and the
  // six section elements with their MaxItems. Once only; later calls do
  // nothing.
  void Begin(int sourceKind, std::string_view title, std::string_view path, std::string_view version);
  // Whether a reader began the log.
  bool IsBegun() const { return root_.IsValid(); }
  // ItemsImported of the section of an even kind; other kinds are ignored.
  void SetItemsImported(int sectionKind, int count);
  // One issue; kinds outside 0-11, and any issue before Begin, are ignored.
  void AddIssue(int kind, std::string_view text, std::string_view id, std::string_view description);
  // Sets TimeTaken and returns a copy of the log; with a plan, the copy ends
  // with the plan's "PlanStatistics" element.
  CXmlDocumentWrapper GetDocument(const CBrenmoDoc* plan = nullptr);

 private:
  struct Section {
    CXmlNodeWrapper element;
    // The section's own Issues element, once it has one.
    CXmlNodeWrapper issues;
    // Item ID → the item's Issues element.
    std::map<std::string, CXmlNodeWrapper, std::less<>> items;
  };

  CXmlNodeWrapper FindOrMakeIssues(int kind, std::string_view id);

  const IClock& clock_;
  std::chrono::steady_clock::time_point start_;
  CXmlDocumentWrapper xml_;
  CXmlNodeWrapper root_;
  std::array<Section, kImportIssueKindCount / 2> sections_;
};

}  // namespace quel

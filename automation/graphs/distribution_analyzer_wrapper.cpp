/*
 * Moves the analyzer's per-user data file in and out and draws its chart to the clipboard, a
 * printer or a picture file. The file operations work on the path derived from the host's context
 * and need no window. The drawing calls share one analyzer window, built on first use by
 * GetAnalyzerWindow. Printing and saving also need the active plan, because the page setup comes
 * from it. Refusals go through Fail, which leaves the number and text for the caller to read.
 */
#include "automation/graphs/distribution_analyzer_wrapper.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "automation/automation_host.h"
#include "automation/graphs/graph_picture_files.h"
#include "automation/graphs/plan_graph_wrapper.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "outputs/common/graph_picture.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/analyzer_page_setup.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

CDistributionAnalyzerWrapper::CDistributionAnalyzerWrapper(AutomationHost& host) : host_(host) {}

// Mirrors the increment in GetAnalyzerWindow: a wrapper that never drew was never counted.
CDistributionAnalyzerWrapper::~CDistributionAnalyzerWrapper() {
  if (window_ != nullptr) --liveAnalyzers_;
}

// Always returns false, so a caller can record the refusal and leave in one statement.
bool CDistributionAnalyzerWrapper::Fail(int number, std::string text) {
  errorNumber_ = number;
  errorText_ = std::move(text);
  return false;
}

bool CDistributionAnalyzerWrapper::ClearReport() {
  std::error_code error;
  // remove also returns false for a file that was not there, so success is judged by the error
  // code instead.
  std::filesystem::remove(AnalyzerDataPathOf(host_.Context()), error);
  return !error;
}

bool CDistributionAnalyzerWrapper::ExportData(const std::string& file) {
  const std::filesystem::path data = AnalyzerDataPathOf(host_.Context());
  std::error_code missing;
  if (!std::filesystem::exists(data, missing)) return true;
  std::string bytes, error;
  // The order matters: the target is written only after the data was read completely, so a failed
  // read leaves an existing target as it was.
  if (file.empty() || !ReadWholeFile(data, bytes, error) || !WriteFileAtomically(file, bytes, error))
    return Fail(0, {});
  return true;
}

bool CDistributionAnalyzerWrapper::ImportData(const std::string& file) {
  std::error_code missing;
  // A folder is refused here as well, since only a regular file passes.
  if (file.empty() || !std::filesystem::is_regular_file(file, missing)) return Fail(0, {});
  std::string bytes, error;
  if (!ReadWholeFile(file, bytes, error)) return Fail(0, {});
  // Any other file copied over the data would lose the analyzer's
  // distributions and read as an empty analyzer.
  CXmlDocumentWrapper document;
  // The root is looked at only once the bytes have parsed.
  if (!document.LoadXmlBytes(bytes) || document.GetRoot().GetBaseName() != kAnalyzerRootName)
    return Fail(0, Format(LoadResString(kStrAnalyzerOpenFailed), file));
  const std::filesystem::path data = AnalyzerDataPathOf(host_.Context());
  std::error_code folder;
  // The folder's error code is not examined: if the folder could not be made, the write below
  // fails and reports it.
  std::filesystem::create_directories(data.parent_path(), folder);
  if (!WriteFileAtomically(data, bytes, error)) return Fail(0, {});
  return true;
}

// The measurer and the 800 x 500 plot bounds are set before Initialise, so the window has both
// when it starts up. Later calls return the same window without repeating any of this.
CDistrAnalyzerDlg& CDistributionAnalyzerWrapper::GetAnalyzerWindow() {
  if (window_ == nullptr) {
    // No plan: the analyzer compares distributions of any plans.
    window_ = std::make_unique<CDistrAnalyzerDlg>(nullptr, AnalyzerDataPathOf(host_.Context()), false);
    window_->SetMeasurer(GraphTextMeasurer(host_.Context().Pictures()));
    window_->SetPlotBounds(kGraphCopyWidth, kGraphCopyHeight);
    window_->Initialise();
    ++liveAnalyzers_;
  }
  return *window_;
}

bool CDistributionAnalyzerWrapper::CopyToClipboard() {
  CDistrAnalyzerDlg& window = GetAnalyzerWindow();
  host_.CopyPictureToClipboard(kGraphCopyWidth, kGraphCopyHeight, [&window](ChartCanvas& canvas) {
    window.RenderForPrint(canvas, CanvasRect{0, 0, kGraphCopyWidth, kGraphCopyHeight});
  });
  return true;
}

bool CDistributionAnalyzerWrapper::PrintDistributionGraph() {
  CDistrAnalyzerDlg& window = GetAnalyzerWindow();
  CBrenmoDoc* plan = host_.ActivePlanDocument();
  // Having nothing to print counts as success here, while SavePicture refuses without an active
  // plan.
  if (plan == nullptr) return true;
  CPageSetup own;
  host_.PrintGraphPage(plan, AnalyzerPageSetup(*plan, own), GraphPagePictureOf([&window](ChartCanvas& canvas, const CanvasRect& body) {
                         window.RenderForPrint(canvas, body);
                       }));
  return true;
}

bool CDistributionAnalyzerWrapper::SaveScaledPictureAs(const std::string& name, int format, double factor) {
  return SavePicture(name, format, factor, 0, 0);
}

// The factor of 0.0 makes the picture writer use width and height, as it tests for a factor above
// 0 first. For example, 640 x 480 is laid out and written at 640 x 480, while 640 x 0 falls back
// to the page body's own size.
bool CDistributionAnalyzerWrapper::SavePictureAs(const std::string& name, int format, int width, int height) {
  return SavePicture(name, format, 0.0, width, height);
}

// The plan is checked before the format, so format 99 without an active plan fails with number 0,
// and with one it fails with 5001. Formats 10 and 11 pass the range check but still end in 6802
// when the program has no JPEG 2000 encoder.
bool CDistributionAnalyzerWrapper::SavePicture(const std::string& name, int format, double factor, int width,
                                               int height) {
  CBrenmoDoc* plan = host_.ActivePlanDocument();
  if (plan == nullptr) return Fail(0, {});
  CDistrAnalyzerDlg& window = GetAnalyzerWindow();
  if (!IsImageFormat(format)) return Fail(kErrorGraphValueOutOfRange, LoadResString(kStrAutomationValueOutOfRange));
  CPageSetup own;
  const GraphBodyPaint paint = [&window](ChartCanvas& canvas, const CanvasRect& body) {
    window.RenderForPrint(canvas, body);
  };
  std::string error;
  if (!SaveGraphPageFile(host_.Context().Pictures(), AnalyzerPageSetup(*plan, own), name, format,
                         {factor, width, height}, paint, error))
    return Fail(kErrorGraphPictureNotWritten, std::move(error));
  return true;
}

}  // namespace quel

/*
 * Serves one plan's distribution graph to automation through the wrapper in the object's own
 * ghost. Selections, settings and picture files are the wrapper's work, with Answer turning its
 * outcome into an HRESULT. Clipboard copy and printing instead fetch the graph window from the
 * wrapper and give the host a callback that paints it.
 */
#include "automation/graphs/ccom_histogram.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/graphs/graph_picture_files.h"
#include "document/brenmo_doc.h"
#include "outputs/common/graph_picture.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "platform/automation/error_record.h"

namespace quel {

Ref<CCOMHistogram> CCOMHistogram::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMHistogram>(new CCOMHistogram(host, std::move(document)));
}

CCOMHistogram::CCOMHistogram(AutomationHost& host, PlanDocumentRef document)
    : host_(host), document_(std::move(document)) {
  // Uses the member, because the parameter of nearly the same name was already moved from in the
  // initializer list.
  ghost_.Init(document_);
}

bool CCOMHistogram::IsModalFormShowing() const { return host_.IsModalFormShowing(); }

HRESULT CCOMHistogram::Answer(bool done, bool refresh) {
  // The plan may be closed by now, so it is tested before its views are refreshed.
  if (refresh && document_.Get() != nullptr) CCOMHelper::RefreshAfterChange(*document_.Get());
  if (done) return S_OK;
  return ReportObjectError(Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
}

HRESULT CCOMHistogram::SelectViewType(std::int32_t eType, const std::string& TaskOrResourceName) {
  return Answer(Wrapper().SelectViewType(eType, TaskOrResourceName), true);
}

HRESULT CCOMHistogram::CopyToClipboard() {
  CHistogramDlg* graph = Wrapper().GetGraphWindow();
  // No graph window means nothing to paint, and the reason is read from the wrapper.
  if (graph == nullptr) return Answer(false);
  // The callback carries the graph as a bare pointer, so it may be run only while this object
  // keeps its graph. The size passed and the rectangle painted use the same constants and must
  // change together.
  host_.CopyPictureToClipboard(kGraphCopyWidth, kGraphCopyHeight, [graph](ChartCanvas& canvas) {
    graph->PaintGraph(canvas, CanvasRect{0, 0, kGraphCopyWidth, kGraphCopyHeight});
  });
  return S_OK;
}

HRESULT CCOMHistogram::PrintDistributionGraph() {
  CHistogramDlg* graph = Wrapper().GetGraphWindow();
  if (graph == nullptr) return Answer(false);
  // The page setup is the graph's own, and GraphPagePictureOf wraps the body painter into the page
  // picture the host takes.
  host_.PrintGraphPage(document_.Get(), graph->PageSetup(),
                       GraphPagePictureOf([graph](ChartCanvas& canvas, const CanvasRect& body) {
                         graph->RenderGraphAndStatistics(canvas, body, true);
                       }));
  return S_OK;
}

HRESULT CCOMHistogram::GetSnapShot(std::string* result) {
  // Goes past Answer, which would report an error the wrapper still held from an earlier call.
  if (Wrapper().GetSnapShot(*result)) return S_OK;
  return ReportUnnumberedError(Interface(), {});
}

// Refreshes the plan's views even when the text is refused; reading the settings below does not.
HRESULT CCOMHistogram::put_Settings(const std::string& Value) { return Answer(Wrapper().SetSettings(Value), true); }

HRESULT CCOMHistogram::get_Settings(std::string* result) { return Answer(Wrapper().GetSettings(*result)); }

HRESULT CCOMHistogram::SaveScaledPictureAs(const std::string& FileName, std::int32_t Format, double Factor,
                                           std::int16_t* result) {
  // The flag is stored before Answer runs, so the caller's result is set on failure as well.
  const bool written = Wrapper().SaveScaledPictureAs(FileName, Format, Factor, true);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

HRESULT CCOMHistogram::SavePictureAs(const std::string& FileName, std::int32_t Format, std::int32_t Width,
                                     std::int32_t Height, std::int16_t* result) {
  const bool written = Wrapper().SavePictureAs(FileName, Format, Width, Height, true);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

}  // namespace quel

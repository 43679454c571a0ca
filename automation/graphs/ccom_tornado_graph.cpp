/*
 * Serves a script's calls on one plan's tornado graph by passing them to the wrapper held in
 * ghost_, which keeps the graph from call to call. Wrapper results come back as a bool, and Answer
 * turns a refusal into an HRESULT with the wrapper's recorded number and text. Setters also
 * refresh the plan's views, whether or not the change was accepted.
 */
#include "automation/graphs/ccom_tornado_graph.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/graphs/graph_picture_files.h"
#include "document/brenmo_doc.h"
#include "outputs/tornado/tornado_window.h"
#include "platform/automation/error_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorNotImplemented = 5003;

}  // namespace

Ref<CCOMTornadoGraph> CCOMTornadoGraph::Create(AutomationHost& host, PlanDocumentRef document) {
  return Ref<CCOMTornadoGraph>(new CCOMTornadoGraph(host, std::move(document)));
}

CCOMTornadoGraph::CCOMTornadoGraph(AutomationHost& host, PlanDocumentRef document)
    : host_(host), document_(std::move(document)) {
  // Creates the wrapper that Wrapper() dereferences, so it has to run before any other method
  // does.
  ghost_.Init(document_);
}

bool CCOMTornadoGraph::IsModalFormShowing() const { return host_.IsModalFormShowing(); }

// The refresh comes before the outcome is looked at, so a refused setter refreshes too; a closed
// plan (null document) skips it. The error record is read only on refusal.
HRESULT CCOMTornadoGraph::Answer(bool done, bool refresh) {
  if (refresh && document_.Get() != nullptr) CCOMHelper::RefreshAfterChange(*document_.Get());
  if (done) return S_OK;
  return ReportObjectError(Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
}

HRESULT CCOMTornadoGraph::put_SelectViewType(std::int32_t Value) {
  return Answer(Wrapper().SetSelectViewType(Value), true);
}

HRESULT CCOMTornadoGraph::get_SelectViewType(std::int32_t* result) {
  int type = 0;
  // On refusal the caller's result is left unwritten.
  if (!Wrapper().GetSelectViewType(type)) return Answer(false);
  *result = type;
  return S_OK;
}

HRESULT CCOMTornadoGraph::CopyToClipboard() {
  CTornadoDlgV8* graph = Wrapper().GetGraphWindow();
  if (graph == nullptr) return Answer(false);
  host_.CopyPictureToClipboard(kGraphCopyWidth, kGraphCopyHeight, [graph](ChartCanvas& canvas) {
    // The rectangle uses the same constants as the requested picture, so the plot fills all 800 x
    // 500 pixels.
    graph->PaintGraph(canvas, CanvasRect{0, 0, kGraphCopyWidth, kGraphCopyHeight});
  });
  return S_OK;
}

HRESULT CCOMTornadoGraph::PrintTornado() {
  return ReportErrorString(Interface(), kErrorNotImplemented, kStrAutomationNotImplemented);
}

HRESULT CCOMTornadoGraph::put_Settings(const std::string& Value) {
  return Answer(Wrapper().SetSettings(Value), true);
}

HRESULT CCOMTornadoGraph::get_Settings(std::string* result) { return Answer(Wrapper().GetSettings(*result)); }

HRESULT CCOMTornadoGraph::put_ShowTaskType(std::int32_t TornadoTaskType, std::int16_t Value) {
  // Any nonzero Value switches the kind on, so both VARIANT_TRUE (-1) and 1 work.
  const bool done = Wrapper().SetShowTaskType(TornadoTaskType, Value != 0);
  if (document_.Get() != nullptr) CCOMHelper::RefreshAfterChange(*document_.Get());
  // A refused switch has no number or text of its own, whatever failed
  // before on this object.
  return done ? S_OK : ReportUnnumberedError(Interface(), {});
}

HRESULT CCOMTornadoGraph::get_ShowTaskType(std::int32_t TornadoTaskType, std::int16_t* result) {
  bool shown = false;
  if (!Wrapper().GetShowTaskType(TornadoTaskType, shown)) return Answer(false);
  *result = shown ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CCOMTornadoGraph::SaveScaledPictureAs(const std::string& FileName, std::int32_t Format, double Factor,
                                              std::int16_t* result) {
  // The last argument asks for the table of values beside the graph. The result is set before
  // Answer, so a failed save gives the caller VARIANT_FALSE as well as the error.
  const bool written = Wrapper().SaveScaledPictureAs(FileName, Format, Factor, true);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

HRESULT CCOMTornadoGraph::SavePictureAs(const std::string& FileName, std::int32_t Format, std::int32_t Width,
                                        std::int32_t Height, std::int16_t* result) {
  const bool written = Wrapper().SavePictureAs(FileName, Format, Width, Height, true);
  *result = written ? VARIANT_TRUE : VARIANT_FALSE;
  return Answer(written);
}

}  // namespace quel

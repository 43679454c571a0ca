/*
 * Drives a tornado window on behalf of a script: each call gets the window from EnsureWindow, then
 * reads or changes it. What one call sets lives in that window, and TakeOver carries it into the
 * next window when new risk results force a rebuild.
 */
#include "automation/graphs/tornado_graph_wrapper.h"

#include <utility>

#include "automation/graphs/graph_settings_text.h"
#include "automation/graphs/plan_graph_wrapper_impl.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "outputs/tornado/document_tornado_plan.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/tornado_window.h"
#include "platform/string_ids.h"

namespace quel {
namespace {

// Valid types run from 0 to one less than this: 6 is accepted, 7 is refused.
constexpr int kTornadoTypeCount = 7;

}  // namespace

CTornadoGraphWrapper::CTornadoGraphWrapper(PlanDocumentRef document) : PlanGraphWrapper(std::move(document)) {}

CTornadoGraphWrapper::~CTornadoGraphWrapper() = default;

bool CTornadoGraphWrapper::OpenWindow(CTornadoDlgV8& window) {
  window.Initialise();
  return true;
}

// The settings travel as text, written by the old window and read by the new one. Refresh comes
// after the read so that the new graph reflects them.
void CTornadoGraphWrapper::TakeOver(CTornadoDlgV8& from, CTornadoDlgV8& to) {
  to.Settings().Read(from.Settings().Write(), {});
  to.Refresh();
}

bool CTornadoGraphWrapper::SetSelectViewType(int type) {
  if (type < 0 || type >= kTornadoTypeCount)
    return Fail(kErrorGraphValueOutOfRange, LoadResString(kStrAutomationValueOutOfRange));
  CTornadoDlgV8* window = EnsureWindow();
  return window != nullptr && window->SetTornadoType(type, true) != 0;
}

bool CTornadoGraphWrapper::GetSelectViewType(int& type) {
  CTornadoDlgV8* window = EnsureWindow();
  if (window == nullptr) return false;
  type = window->GetTornadoType();
  return true;
}

bool CTornadoGraphWrapper::SetShowTaskType(int taskType, bool show) {
  CTornadoDlgV8* window = EnsureWindow();
  return window != nullptr && window->SetShowTaskType(taskType, show) != 0;
}

// The return value says whether the question could be answered, and show carries the answer. On
// false, show is left as it was.
bool CTornadoGraphWrapper::GetShowTaskType(int taskType, bool& show) {
  CTornadoDlgV8* window = EnsureWindow();
  if (window == nullptr) return false;
  show = window->GetShowTaskType(taskType) != 0;
  return true;
}

bool CTornadoGraphWrapper::GetSettings(std::string& xml) {
  CTornadoDlgV8* window = EnsureWindow();
  if (window == nullptr) return false;
  xml = window->Settings().Write();
  return true;
}

bool CTornadoGraphWrapper::SetSettings(const std::string& text) {
  CTornadoDlgV8* window = EnsureWindow();
  if (window == nullptr) return false;
  // A text that cannot be read would leave the built-in defaults: the
  // graph keeps its own look instead.
  std::string problem;
  // Empty text skips this check, since Read is then left to work from the default settings file.
  if (!text.empty() && !CheckGraphSettingsText(text, "Tornado", problem)) return Fail(0, problem);
  // Kept so that a Read that fails halfway can be undone by reading the former settings back.
  const std::string before = window->Settings().Write();
  if (!window->Settings().Read(text, Plan().DefaultSettingsFile())) {
    window->Settings().Read(before, {});
    return Fail(0, LoadResString(kStrValidationProblem));
  }
  window->Refresh();
  return true;
}

template class PlanGraphWrapper<CTornadoDlgV8, DocumentTornadoPlan>;

}  // namespace quel

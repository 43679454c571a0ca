/*
 * Stands in for the program's main window: it owns the open plans, tracks which one is active and
 * raises the application events around opening, creating and closing. Plans live in plans_, while
 * active_ is a plain pointer into that list and has to be updated whenever a plan leaves it.
 */
#include "automation/headless/headless_host.h"

#include <algorithm>

#include "document/brenmo_doc.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {

HeadlessHost::HeadlessHost(ApplicationContext& context) : context_(context) {}

bool HeadlessHost::CopyPictureToClipboard(int width, int height, const std::function<void(ChartCanvas&)>& paint) {
  static const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  // An empty paint function draws nothing, yet the copy is still recorded and reported as done.
  if (paint) paint(canvas);
  pictureCopies_.push_back({width, height, canvas.Commands().size()});
  return true;
}

HeadlessHost::~HeadlessHost() {
  // Cleared first, so that nothing called while the plans are destroyed is handed a pointer to one
  // of them.
  active_ = nullptr;
  plans_.clear();
}

void HeadlessHost::CloseMainWindow() {
  bool cancel = false;
  context_.events.FireBeforeClose(cancel);
  if (!cancel) closed_ = true;
}

void HeadlessHost::EventsEnded() {
  if (!closeAfterEvent_) return;
  // Lowered before closing, because CloseMainWindow raises an event itself; a nested call then
  // finds no close pending.
  closeAfterEvent_ = false;
  CloseMainWindow();
}

std::vector<CBrenmoDoc*> HeadlessHost::OpenPlanDocuments() const {
  std::vector<CBrenmoDoc*> plans;
  for (const auto& plan : plans_) plans.push_back(plan.get());
  return plans;
}

CBrenmoDoc* HeadlessHost::OpenPlanDocument(const std::string& path) {
  bool cancel = false;
  context_.events.FirePlanBeforeOpen(cancel);
  if (cancel) return nullptr;
  auto plan = std::make_unique<CBrenmoDoc>(context_);
  if (prepare_) prepare_(*plan);
  // A plan that could not be read is destroyed on return: the list and the active plan stay as
  // they were, and no after-open event is raised.
  if (!(opener_ ? opener_(*plan, path) : plan->OnOpenDocument(path))) return nullptr;
  active_ = plan.get();
  plans_.push_back(std::move(plan));
  context_.events.FirePlanAfterOpen(active_);
  return active_;
}

void HeadlessHost::RunNewPlanCommand() {
  auto plan = std::make_unique<CBrenmoDoc>(context_);
  if (prepare_) prepare_(*plan);
  plan->OnNewDocument();
  CBrenmoDoc& created = *plan;
  plans_.push_back(std::move(plan));
  active_ = newPlanLeavesNoActivePlan_ ? nullptr : &created;
  context_.events.FirePlanAfterCreate(&created);
}

void HeadlessHost::ClosePlanDocument(CBrenmoDoc& plan) {
  const auto found =
      std::find_if(plans_.begin(), plans_.end(), [&](const auto& open) { return open.get() == &plan; });
  if (found == plans_.end()) return;
  // Out of the list first: whatever the plan's going calls finds it gone.
  std::unique_ptr<CBrenmoDoc> going = std::move(*found);
  plans_.erase(found);
  // With plans P1, P2 and P3 open and P3 active, closing P3 makes P2 active; closing P1 instead
  // leaves P3 active.
  if (active_ == &plan) active_ = plans_.empty() ? nullptr : plans_.back().get();
  going.reset();
}

}  // namespace quel

#include "document/brenmo_doc.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"

namespace {

constexpr unsigned int kApplicationTitleString = 6566;
constexpr unsigned int kRiskRunningString = 6640;

// Restores a flag when the scope ends, also when a handler throws.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

CBrenmoDoc::CBrenmoDoc(ApplicationContext& context)
    : context_(context),
      dates_(context, MakePlanDateSettings()),
      numberFormat_(PlanNumberFormat::DefaultSettings(context.locale, 0, 0)),
      resources_(context, records_, numberFormat_),
      settings_(MakeBuiltInPlanSettings()),
      linkColours_(MakeDefaultLinkColours()),
      riskPercentiles_(MakeDefaultRiskPercentiles()) {
  AttachCalendars();
  InitTaskFieldTable();

  ReadConstructionDefaults();
  LoadPlanDefaults();

  planUserDates_.reserve(kPlanUserDateCount);
  for (int i = 0; i < kPlanUserDateCount; ++i) planUserDates_.emplace_back(&dates_);
}

CBrenmoDoc::~CBrenmoDoc() = default;

// ---- Change notification ----

void CBrenmoDoc::SetModifiedAndUpdate(bool onlyWhenChanged, bool modified, bool raiseModifyEvents,
                                      IDocumentView* sender, int hint) {
  if (modified != IsModified()) onlyWhenChanged = false;
  SetModifiedFlag(modified);
  if (!riskRunning_ && !onlyWhenChanged) {
    UpdateFrameTitle();
    UpdateViewBases(sender, hint, nullptr);
  }
  if (raiseModifyEvents) RaiseModifyEvents();
}

void CBrenmoDoc::UpdateViewBases(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) {
  // A view may close itself or others while it updates: walk a copy and skip
  // the views that have left the list meanwhile.
  const std::vector<IDocumentView*> views = views_;
  for (IDocumentView* view : views) {
    if (view == sender || !HasView(view) || !view->IsPlanView()) continue;
    view->OnUpdate(sender, hint, hintObject);
  }
}

void CBrenmoDoc::UpdateFrameTitle() {
  if (frameHost_ != nullptr) frameHost_->UpdateFrameTitle(*this);
}

void CBrenmoDoc::RaiseModifyEvents() {
  if (eventSink_ == nullptr || raisingModifyEvents_) return;
  const FlagScope raising(raisingModifyEvents_);
  eventSink_->AfterPlanModify(*this);
  eventSink_->PlanAfterPlanModify(*this);
}

void CBrenmoDoc::NotifyTaskRenumbered(std::string_view oldId, std::string_view newId) {
  const CPlanChangeMsgTaskRenumber message{std::string(oldId), std::string(newId)};
  UpdateViewBases(nullptr, kHintTaskRenumbered, &message);
}

void CBrenmoDoc::NotifyTaskCollapsed(int task) {
  const CPlanCollapseOrExpandTask message(task);
  UpdateViewBases(nullptr, kHintCollapseTask, &message);
}

// ---- Views and hooks ----

void CBrenmoDoc::AddView(IDocumentView* view) {
  if (view != nullptr && !HasView(view)) views_.push_back(view);
}

void CBrenmoDoc::RemoveView(IDocumentView* view) { std::erase(views_, view); }

bool CBrenmoDoc::HasView(const IDocumentView* view) const {
  return std::find(views_.begin(), views_.end(), view) != views_.end();
}

void CBrenmoDoc::SetTitle(std::string title) {
  title_ = std::move(title);
  UpdateFrameTitle();
}

// ---- State ----

bool CBrenmoDoc::IsRiskRunning(bool showMessage) const {
  if (riskRunning_ && showMessage) {
    PromptRequest request;
    request.text = LoadResString(kRiskRunningString);
    request.caption = LoadResString(kApplicationTitleString);
    request.icon = PromptIcon::Information;
    context_.m_strLastError = request.text;
    context_.Prompt().Ask(request);
  }
  return riskRunning_;
}

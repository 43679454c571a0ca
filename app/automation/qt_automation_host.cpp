/*
 * Answers the automation layer's questions from the program's live windows and plans, and carries
 * out its requests on them. The main frame is fetched through frame_ at each call and the
 * application pointer is tested before use, so a call made without them gets a neutral answer,
 * falls back to other means or does nothing. View refreshes are collected instead of run at once:
 * plans gather in waitingRefresh_ until a single turn of the event loop refreshes them together.
 */
#include "app/automation/qt_automation_host.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plan_windows.h"
#include "app/plans/plan_document_list.h"
#include "app/risk_commands.h"
#include "app/shell/brenmo_module.h"
#include "automation/binding/ccom_helper.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"

namespace quel {

namespace {

// Minimised is tested first and maximised last, so a window that reports
// both reads as maximised.
int StateOf(const QWidget& window) {
  // 0 is normal, 1 minimised and 2 maximised, the same numbers ApplyState takes.
  int state = 0;
  if (window.isMinimized()) state = 1;
  if (window.isMaximized()) state = 2;
  return state;
}

// Any number other than 1 and 2 restores the window, so 0 and an unknown value such as 7 act
// alike.
void ApplyState(QWidget& window, int state) {
  if (state == 1)
    window.showMinimized();
  else if (state == 2)
    window.showMaximized();
  else
    window.showNormal();
}

QMdiSubWindow* ActiveChild(CMainFrame* frame) {
  if (!frame || !frame->PlanArea()) return nullptr;
  return frame->PlanArea()->activeSubWindow();
}

}  // namespace

ApplicationEventHub& QtAutomationHost::EventHub() { return context_.events; }

int QtAutomationHost::MainWindowState() const {
  CMainFrame* frame = frame_();
  return frame ? StateOf(*frame) : 0;
}

void QtAutomationHost::SetMainWindowState(int state) {
  if (CMainFrame* frame = frame_()) ApplyState(*frame, state);
}

bool QtAutomationHost::IsMainWindowVisible() const {
  CMainFrame* frame = frame_();
  return frame && frame->isVisible();
}

void QtAutomationHost::SetMainWindowVisible(bool visible) {
  if (CMainFrame* frame = frame_()) frame->setVisible(visible);
}

void QtAutomationHost::CloseMainWindow() {
  // The window's own close path asks BeforeClose and may be cancelled.
  if (CMainFrame* frame = frame_()) frame->close();
}

// The frame is also the timer's context object: if it is destroyed before the event loop gets to
// the call, Qt drops the call and the captured pointer is not used.
void QtAutomationHost::CloseMainWindowAfterEvent() {
  // From the event loop, once the event and whatever raised it have returned.
  if (CMainFrame* frame = frame_()) QTimer::singleShot(0, frame, [frame] { frame->close(); });
}

std::int32_t QtAutomationHost::MainWindowId() const {
  CMainFrame* frame = frame_();
  return frame ? static_cast<std::int32_t>(frame->winId()) : 0;
}

bool QtAutomationHost::HasChildWindow() const { return ActiveChild(frame_()) != nullptr; }

int QtAutomationHost::ChildWindowState() const {
  QMdiSubWindow* child = ActiveChild(frame_());
  return child ? StateOf(*child) : 0;
}

void QtAutomationHost::SetChildWindowState(int state) {
  if (QMdiSubWindow* child = ActiveChild(frame_())) ApplyState(*child, state);
}

void QtAutomationHost::SetStatusText(const std::string& text) { context_.SetStatusText(text); }

// A module's own modal window does not count while the program calls it.
bool QtAutomationHost::IsModalFormShowing() const {
  // Without the application object, any modal widget Qt reports counts.
  return app_ != nullptr ? app_->IsModalWindowOpen() : QApplication::activeModalWidget() != nullptr;
}

bool QtAutomationHost::IsStartupComplete() const { return context_.events.IsStartupComplete(); }

void QtAutomationHost::LockServer() { module_.Lock(); }

void QtAutomationHost::UnlockServer() { module_.Unlock(); }

std::vector<CBrenmoDoc*> QtAutomationHost::OpenPlanDocuments() const {
  std::vector<CBrenmoDoc*> plans;
  PlanDocumentList* list = app_ ? app_->Plans() : nullptr;
  if (list == nullptr) return plans;
  // The pointers are borrowed from the list's own smart pointers and must not be deleted or kept
  // beyond the plan's life.
  for (const auto& plan : list->Plans()) plans.push_back(plan.get());
  return plans;
}

CBrenmoDoc* QtAutomationHost::ActivePlanDocument() const {
  if (app_ == nullptr) return nullptr;
  if (PlanWindows* windows = app_->GetPlanWindows()) {
    if (CBrenmoDoc* active = windows->ActivePlan()) return active;
  }
  // A main window nobody has shown (a start for automation) activates no
  // plan window: the newest plan stands in for the active one.
  CMainFrame* frame = frame_();
  PlanDocumentList* list = app_->Plans();
  if ((frame == nullptr || !frame->isVisible()) && list != nullptr && !list->Plans().empty())
    return list->Plans().back().get();
  // Reached with a visible main window that has no active plan, even if plans are open: the newest
  // plan stands in only while the window is missing or hidden.
  return nullptr;
}

CBrenmoDoc* QtAutomationHost::OpenPlanDocument(const std::string& path) {
  return app_ ? app_->OpenDocumentFile(path) : nullptr;
}

void QtAutomationHost::RunNewPlanCommand() {
  if (app_) app_->OnNewPlan();
}

void QtAutomationHost::ClosePlanDocument(CBrenmoDoc& plan) {
  if (PlanDocumentList* list = app_ ? app_->Plans() : nullptr) list->Discard(plan);
}

bool QtAutomationHost::RunRiskAnalysis(CBrenmoDoc& plan) {
  RiskCommands* commands = app_ ? app_->RiskRunCommands() : nullptr;
  return commands != nullptr ? commands->RunForScript(plan) : AutomationHost::RunRiskAnalysis(plan);
}

// True means a refresh is queued, by this call or an earlier one. Asking for plan A, then B, then
// A again posts one timer at the first call, adds B to the list at the second and changes nothing
// at the third.
bool QtAutomationHost::RefreshViewsWhenIdle(CBrenmoDoc& plan) {
  // Without an application object there is no event loop to post to, so nothing is queued and the
  // caller learns it from the result.
  if (QCoreApplication::instance() == nullptr) return false;
  // Has to be read before the push below: a list that already holds a plan has its timer pending,
  // and only the first plan posts one.
  const bool posted = !waitingRefresh_.empty();
  for (const PlanDocumentRef& waiting : waitingRefresh_)
    if (waiting.Get() == &plan) return true;
  waitingRefresh_.push_back(PlanAutomationLink::Of(*this, plan).DocumentRef());
  if (!posted) {
    // The timer's context is the application object, which can outlive this host. The weak pointer
    // lets the lambda notice that the host has gone before it touches any member.
    const std::weak_ptr<int> life = life_;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, life] {
      if (!life.expired()) RefreshWaitingViews();
    });
  }
  return true;
}

void QtAutomationHost::RefreshWaitingViews() {
  // The list is emptied before the first refresh, so a refresh that queues a plan again posts a
  // new timer and does not alter the vector being walked.
  const std::vector<PlanDocumentRef> waiting = std::move(waitingRefresh_);
  waitingRefresh_.clear();
  // A reference whose Get() gives null is passed over.
  for (const PlanDocumentRef& plan : waiting)
    if (CBrenmoDoc* document = plan.Get()) CCOMHelper::RefreshAfterChange(*document);
}

// Without risk commands the work is called directly, so the results are still written.
void QtAutomationHost::WriteRiskResults(CBrenmoDoc& plan, const std::function<void()>& work) {
  RiskCommands* commands = app_ ? app_->RiskRunCommands() : nullptr;
  if (commands != nullptr)
    commands->WriteResultsForScript(plan, work);
  else
    work();
}

}  // namespace quel

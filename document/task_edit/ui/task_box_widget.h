#pragma once
// The task details box in its docking pane: the task's ID and description
// with the previous and next buttons, then a tab for each page, with nested
// tabs for the risk, user-field and suspend-and-resume groups. A page the
// task does not support shows the notice instead; pages not built yet are
// empty.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "document/task_edit/constraints_page.h"
#include "document/task_edit/dates_page.h"
#include "document/task_edit/general_page.h"
#include "document/task_edit/links_page.h"
#include "document/task_edit/resources_page.h"
#include "document/task_edit/split_pages.h"
#include "document/task_edit/task_box.h"
#include "document/task_edit/user_field_pages.h"
#include "document/task_edit/risk/risk_duration_page.h"
#include "document/task_edit/risk/risk_existence_page.h"
#include "document/task_edit/risk/risk_percent_pages.h"
#include "document/task_edit/risk/risk_resources_page.h"
#include "document/task_edit/ui/qt_deferred_calls.h"
#include "document/view_notification.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace quel {

class GeneralPageWidget;
class LinksPageWidget;
class ResourcesPageWidget;
class RiskDurationWidget;
class RiskExistenceWidget;
class RiskPercentWidget;
class RiskResourcesWidget;

class TaskBoxWidget final : public QWidget {
 public:
  TaskBoxWidget(ApplicationContext& context, QWidget* parent);
  ~TaskBoxWidget() override;

  CTaskBox& Box() { return box_; }
  // Shows what the box follows now.
  void Follow(const TaskBoxViewState& view);
  // Brings a page forward.
  void GoToPage(int page);

  QTabWidget* BoxTabs() const { return tabs_; }
  QTabWidget* GroupTabs(int groupPage) const;
  GeneralPageWidget* General() const { return general_; }
  LinksPageWidget* Links() const { return links_; }
  ResourcesPageWidget* Resources() const { return resources_; }
  CTaskBoxLinks& LinksPage() { return linksPage_; }
  CTaskBoxResources& ResourcesPage() { return resourcesPage_; }
  // The widget of a page of the Dates, Constraints, Costs, Suspend and
  // Resume or User Fields tabs; null for other numbers.
  QWidget* PageWidget(int page) const;
  RiskDurationWidget* Duration() const { return duration_; }
  CTaskBoxRiskDuration& DurationPage() { return durationPage_; }
  RiskExistenceWidget* Existence() const { return existence_; }
  CTaskBoxRiskTaskExists& ExistencePage() { return existencePage_; }
  RiskResourcesWidget* RiskResources() const { return riskResources_; }
  CTaskBoxRiskResources& RiskResourcesPage() { return riskResourcesPage_; }
  RiskPercentWidget* Branch() const { return branch_; }
  CTaskBoxRiskTaskBranch& BranchPage() { return branchPage_; }
  RiskPercentWidget* RiskLinks() const { return riskLinks_; }
  CTaskBoxRiskTaskLinks& RiskLinksPage() { return riskLinksPage_; }
  // Whether the page's place shows the notice.
  bool ShowsNotice(int page) const;

  // The plan is closing: the box lets go of it (and empties when it shows
  // one of its tasks).
  void ForgetPlan(const CBrenmoDoc& plan);
  // Whether a reload asked for by a change of the plan is still to come.
  bool IsReloadPending() const { return reloadPending_; }

  // The view steps to the next or previous task (the box then follows).
  std::function<void(bool next)> stepTask;
  // The risk-profile file the user chose to save or load a point list;
  // empty when cancelled.
  std::function<std::string(bool save)> choosePointFile;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Hears the plan's changes while the box shows one of its tasks.
  class PlanHints final : public IDocumentView {
   public:
    explicit PlanHints(TaskBoxWidget& box) : box_(box) {}
    void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;

   private:
    TaskBoxWidget& box_;
  };

  void ListenTo(CBrenmoDoc* plan);
  void ScheduleReload();
  // The box's own keys, ahead of the focused control's: true when used.
  bool HandleBoxKey(const QKeyEvent& key);
  void WatchChildren();
  QTabWidget* MakeGroup(TaskPageGroup& group, QWidget* parent);
  void Reload();
  void ShowGroup(TaskPageGroup& group, QTabWidget& tabs);

  ApplicationContext& context_;
  CTaskBox box_;
  CTaskBoxGeneral generalPage_;
  CTaskBoxLinks linksPage_;
  CTaskBoxResources resourcesPage_;
  QtDeferredCalls riskGridCalls_;
  CTaskBoxRiskDuration durationPage_{riskGridCalls_};
  CTaskBoxRiskTaskExists existencePage_;
  CTaskBoxRiskResources riskResourcesPage_{riskGridCalls_};
  CTaskBoxRiskTaskBranch branchPage_{riskGridCalls_};
  CTaskBoxRiskTaskLinks riskLinksPage_{riskGridCalls_};
  PlanHints hints_{*this};
  CBrenmoDoc* heard_ = nullptr;
  bool reloadPending_ = false;
  QLineEdit* id_ = nullptr;
  QLineEdit* description_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QTabWidget*, 3> groups_{};
  // Page number to its place (the page or the notice).
  std::array<QStackedWidget*, 23> places_{};
  GeneralPageWidget* general_ = nullptr;
  LinksPageWidget* links_ = nullptr;
  ResourcesPageWidget* resources_ = nullptr;
  RiskDurationWidget* duration_ = nullptr;
  RiskExistenceWidget* existence_ = nullptr;
  RiskResourcesWidget* riskResources_ = nullptr;
  RiskPercentWidget* branch_ = nullptr;
  RiskPercentWidget* riskLinks_ = nullptr;
  // The risk pages after the duration page, by page number: each loads
  // itself from its task.
  CTaskSubPage* OtherRiskPage(int page);
  bool loading_ = false;

  // The pages loaded through PageWidget: the engine page, its widget and
  // how the widget loads it.
  struct DetailPage {
    CTaskSubPage* page = nullptr;
    QWidget* widget = nullptr;
    std::function<void()> load;
  };
  QWidget* MakeDetailPage(int number, QWidget* place);
  CTaskBoxDates datesPage_;
  CTaskBoxConstraints constraintsPage_;
  CTaskBoxCosts costsPage_;
  CTaskBoxSplitDates splitDatesPage_;
  CTaskBoxSplitOptions splitOptionsPage_;
  std::vector<std::unique_ptr<CTaskBoxUserFields>> userPages_;
  CTaskBoxUserNotes notesPage_;
  std::array<DetailPage, 23> detailPages_{};
};

}  // namespace quel

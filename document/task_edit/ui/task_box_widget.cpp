/*
 * Runs the task details box: the strip with the ID and description, and the tabs with the task's
 * pages, of which only the one shown is loaded. Follow() takes a new view state, listens to its
 * plan and calls Reload(), which fills the strip and goes down through the open tab groups with
 * ShowGroup(). A hint from the plan leads to the same reload, but delayed until the running
 * handler is done. loading_ is set throughout a reload, so that the changes it makes to tabs and
 * fields are not taken for the user's. One event filter on all child widgets gives the box's own
 * keys priority over the focused control.
 */
#include "document/task_edit/ui/task_box_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/task_edit/ui/date_pages_widgets.h"
#include "document/task_edit/ui/general_page_widget.h"
#include "document/task_edit/ui/link_pages_widgets.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "document/task_edit/ui/split_user_pages_widgets.h"
#include "document/task_edit/ui/risk_duration_widget.h"
#include "document/task_edit/ui/risk_existence_widget.h"
#include "document/task_edit/ui/risk_percent_widget.h"
#include "document/task_edit/ui/risk_resources_widget.h"
#include "model/fields/link_dialog_columns.h"
#include "model/fields/task_field_ids.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

// Every tab holds a stack of two widgets: the page itself, and a notice shown in its place when
// the task doesn't support the page.
constexpr int kPageSlot = 0;
constexpr int kNoticeSlot = 1;
// Around the strip of the ID and description and between its controls.
constexpr int kStripMargin = 5;
constexpr const char* kHelpTopic = "dlge_TD.html";

// The box's own keys: they act on the shown plan wherever the focus is in
// the box, ahead of the focused control (a line edit's own undo included).
enum class BoxKey { None, Undo, Redo, Reserved };

// Other modifier bits, such as the keypad's, are masked out first. The rest must match exactly, so
// Ctrl+Z is Undo while Ctrl+Shift+Z is not a box key.
BoxKey BoxKeyOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Z) return BoxKey::Undo;
  if (modifiers == Qt::ControlModifier && key.key() == Qt::Key_Y) return BoxKey::Redo;
  // Kept for a setting of the program; it does nothing.
  if (modifiers == Qt::AltModifier && key.key() == Qt::Key_F11) return BoxKey::Reserved;
  return BoxKey::None;
}

}  // namespace

TaskBoxWidget::TaskBoxWidget(ApplicationContext& context, QWidget* parent)
    : QWidget(parent), context_(context), box_(context) {
  setObjectName(QStringLiteral("2042"));
  linksPage_.SetProfile(context_.GetProfile());
  // Without a profile the links page keeps the columns it starts with.
  if (const Profile* profile = context_.GetProfile()) {
    std::vector<CFieldName> columns;
    LoadLinkDialogColumns(*profile, columns);
    linksPage_.SetColumns(std::move(columns));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kStripMargin, kStripMargin, kStripMargin, kStripMargin);
  auto* top = new QHBoxLayout;
  top->setSpacing(kStripMargin);
  auto* previous = new QPushButton(QStringLiteral("&<<"), this);
  previous->setObjectName(QStringLiteral("122"));
  auto* next = new QPushButton(QStringLiteral("&>>"), this);
  next->setObjectName(QStringLiteral("120"));
  id_ = new QLineEdit(this);
  id_->setObjectName(QStringLiteral("2018"));
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("2017"));
  auto* help = new QPushButton(QStringLiteral("?"), this);
  help->setObjectName(QStringLiteral("2015"));
  // The help button keeps its size at the right edge; the description takes
  // what is left between its label and the button.
  help->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* idLabel = new QLabel(QStringLiteral("ID:"), this);
  idLabel->setObjectName(QStringLiteral("2111"));
  auto* descriptionLabel = new QLabel(QStringLiteral("Description:"), this);
  descriptionLabel->setObjectName(QStringLiteral("2108"));
  top->addWidget(previous);
  top->addWidget(next);
  top->addWidget(idLabel);
  top->addWidget(id_);
  top->addWidget(descriptionLabel);
  top->addWidget(description_, 1);
  top->addWidget(help);
  layout->addLayout(top);
  tabs_ = MakeGroup(box_.Box(), this);
  layout->addWidget(tabs_, 1);

  const auto step = [this](bool forward) {
    // An open cell edit is committed first; a refused one keeps the task.
    const std::shared_ptr<CTopEdit> editor = ProgramCellEditorSlot().current;
    if (editor != nullptr && editor->IsEditing() && editor->CommitEdit(false, -1) == CTopEdit::kRefused) return;
    // With no task shown there is nothing to step on from, but stepping back is still passed on.
    if (forward && !box_.IsShowingTask()) return;
    // The owner supplies stepTask, and until it does the buttons change nothing.
    if (stepTask) stepTask(forward);
  };
  connect(previous, &QPushButton::clicked, this, [step] { step(false); });
  connect(next, &QPushButton::clicked, this, [step] { step(true); });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(context_, kHelpTopic); });
  // editingFinished comes on Enter and when the focus leaves. A reload can cause the latter by
  // hiding the line, and loading_ keeps that from being committed.
  connect(id_, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) box_.CommitFieldText(id_->text().toStdString(), task_field::kId);
  });
  connect(description_, &QLineEdit::editingFinished, this, [this] {
    if (!loading_) box_.CommitFieldText(description_->text().toStdString(), task_field::kDescription);
  });
  // The filter reaches only widgets that exist by now, so this comes after all tabs and pages are
  // built.
  WatchChildren();
  Reload();
}

TaskBoxWidget::~TaskBoxWidget() {
  // The pages outlive the box's members (Qt deletes them later): neither the
  // box nor the General page over its page model hears them from now on.
  DetachChildrenFromOwner(*this);
  // The General page gets the same treatment because it works on generalPage_, a member of the
  // box, but is left for Qt to delete.
  if (general_ != nullptr) DetachChildrenFromOwner(*general_);
  // The pages' widgets go with the box; their grids show the pages' cells.
  delete links_;
  delete resources_;
  // Numbers without a detail page have a null widget here, which delete accepts.
  for (DetailPage& page : detailPages_) delete page.widget;
  delete duration_;
  delete existence_;
  delete riskResources_;
  delete branch_;
  delete riskLinks_;
  // The plan must drop hints_ before that member is destroyed, or its next update would call into
  // a dead object.
  ListenTo(nullptr);
}

// A Qt event filter sees only the events of the object it is installed on, not those of its
// children, so each descendant needs it.
void TaskBoxWidget::WatchChildren() {
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TaskBoxWidget::PlanHints::OnUpdate(IDocumentView* /*sender*/, int /*hint*/,
                                        const CUpdateHintObject* /*hintObject*/) {
  // Which view sent the hint and what it says make no difference: the whole box is read again.
  box_.ScheduleReload();
}

// Moves hints_ from the plan heard so far to the given one; null just stops listening. The same
// plan again is ignored, so hints_ is never added twice to one plan.
void TaskBoxWidget::ListenTo(CBrenmoDoc* plan) {
  if (heard_ == plan) return;
  if (heard_ != nullptr) heard_->RemoveView(&hints_);
  heard_ = plan;
  if (heard_ != nullptr) heard_->AddView(&hints_);
}

// Ten hints in one handler lead to one reload, since reloadPending_ stays set until the timer
// fires. Hints raised while a page is writing a field schedule nothing.
void TaskBoxWidget::ScheduleReload() {
  // The change may come from inside one of the box's own handlers: the box
  // reloads once the handler is done, once for any number of hints.
  if (reloadPending_ || CTaskSubPage::IsWritingField()) return;
  reloadPending_ = true;
  // The timer has the box as its context, so it never fires for a box that has been destroyed.
  QTimer::singleShot(0, this, [this] {
    reloadPending_ = false;
    // The task may have gone between the hint and the timer.
    if (!box_.IsShowingTask()) return;
    // ShowGroup() picks page or notice by the supported flags, so these are brought up to date
    // before the reload.
    box_.UpdateSupported();
    Reload();
  });
}

// Takes the given plan out of every place that holds it: the listener, each engine page and the
// box itself. Each place is tested on its own, because a page keeps the plan it was last shown
// with and may be behind the box.
void TaskBoxWidget::ForgetPlan(const CBrenmoDoc& plan) {
  if (heard_ == &plan) ListenTo(nullptr);
  if (generalPage_.GetDocument() == &plan) generalPage_.SetTask(nullptr, -1);
  // The links page holds the plan twice, in its view state and as its document, and the two can
  // differ.
  if (linksPage_.ViewState().document == &plan) linksPage_.SetViewState(TaskBoxViewState{});
  if (linksPage_.GetDocument() == &plan) {
    linksPage_.SetTask(nullptr, -1);
    linksPage_.UpdatePage();
  }
  if (resourcesPage_.GetDocument() == &plan) resourcesPage_.SetTask(nullptr, -1);
  for (DetailPage& page : detailPages_)
    if (page.page != nullptr && page.page->GetDocument() == &plan) page.page->SetTask(nullptr, -1);
  if (durationPage_.GetDocument() == &plan) {
    durationPage_.SetTask(nullptr, -1);
    durationPage_.UpdatePage();
  }
  // The loop runs over page numbers; those between the two ends that OtherRiskPage() doesn't know
  // give null and are skipped.
  for (int number = task_pages::kExistenceRisk; number <= task_pages::kProbabilisticLinks; ++number) {
    CTaskSubPage* page = OtherRiskPage(number);
    if (page == nullptr || page->GetDocument() != &plan) continue;
    page->SetTask(nullptr, -1);
    page->UpdatePage();
  }
  // The visible box is emptied only if it was showing this plan. A box that has moved on to
  // another plan stays as it is.
  if (box_.GetDocument() == &plan) {
    box_.Follow(TaskBoxViewState{});
    Reload();
  }
}

bool TaskBoxWidget::HandleBoxKey(const QKeyEvent& key) {
  const BoxKey action = BoxKeyOf(key);
  if (action == BoxKey::None) return false;
  CBrenmoDoc* plan = box_.GetDocument();
  if (plan != nullptr && action == BoxKey::Undo) plan->OnUndoKey();
  if (plan != nullptr && action == BoxKey::Redo) plan->OnRedoKey();
  // A box key counts as handled even without a plan, so it never reaches the focused control as an
  // edit of its own.
  return true;
}

// Qt asks with ShortcutOverride before it tries shortcuts; once accepted, the key arrives as a
// normal KeyPress, and the second half of this filter acts on it.
bool TaskBoxWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && BoxKeyOf(*static_cast<QKeyEvent*>(event)) != BoxKey::None) {
    // Taken as a key press by the box, not by a shortcut or the control.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (HandleBoxKey(key)) return true;
  // Esc gives the ID or description back from the task, selected.
  auto* line = qobject_cast<QLineEdit*>(watched);
  if (key.key() == Qt::Key_Escape && (line == id_ || line == description_) && box_.IsShowingTask()) {
    const QString value = QString::fromStdString(box_.GetFieldText(line == id_ ? task_field::kId : task_field::kDescription));
    // Esc on an unchanged line leaves the text and the selection alone, but the key is still used
    // up here.
    if (line->text() != value) {
      line->setText(value);
      line->selectAll();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Builds the tab widget for one group and calls itself for a page that is a group in turn. Tabs
// are added in the order of group.Pages(), so that a tab's index is also the page's index in the
// group; ShowPageAt() and FindPage() depend on that.
QTabWidget* TaskBoxWidget::MakeGroup(TaskPageGroup& group, QWidget* parent) {
  auto* tabs = new QTabWidget(parent);
  for (const TaskPageGroup::Page& page : group.Pages()) {
    auto* place = new QStackedWidget(tabs);
    QWidget* content = nullptr;
    if (page.group != nullptr) {
      QTabWidget* inner = MakeGroup(*page.group, place);
      // Group pages are numbered from kRiskGroup on, so the slot is the distance from it;
      // GroupTabs() reckons the same way.
      groups_[static_cast<std::size_t>(page.number - task_pages::kRiskGroup)] = inner;
      content = inner;
    } else if (page.number == task_pages::kGeneral) {
      general_ = new GeneralPageWidget(generalPage_, place);
      content = general_;
    } else if (page.number == task_pages::kLinks) {
      links_ = new LinksPageWidget(linksPage_, place);
      content = links_;
    } else if (page.number == task_pages::kResources) {
      resources_ = new ResourcesPageWidget(resourcesPage_, place);
      content = resources_;
    } else if (page.number == task_pages::kDurationUncertainty) {
      duration_ = new RiskDurationWidget(durationPage_, place);
      // The box's own choosePointFile is looked up at the moment of the call, so the owner can set
      // it after construction. Until then an empty name is returned.
      duration_->choosePointFile = [this](bool save) {
        return choosePointFile ? choosePointFile(save) : std::string();
      };
      content = duration_;
    } else if (page.number == task_pages::kExistenceRisk) {
      existence_ = new RiskExistenceWidget(existencePage_, place);
      content = existence_;
    } else if (page.number == task_pages::kResourceUncertainty) {
      riskResources_ = new RiskResourcesWidget(riskResourcesPage_, place);
      riskResources_->choosePointFile = [this](bool save) {
        return choosePointFile ? choosePointFile(save) : std::string();
      };
      content = riskResources_;
    } else if (page.number == task_pages::kProbabilisticBranch) {
      branch_ = new RiskPercentWidget(branchPage_, "2259", "2109", place);
      content = branch_;
    } else if (page.number == task_pages::kProbabilisticLinks) {
      riskLinks_ = new RiskPercentWidget(riskLinksPage_, "2258", "2110", place);
      content = riskLinks_;
    } else if (QWidget* detail = MakeDetailPage(page.number, place)) {
      content = detail;
    } else {
      // A page nobody builds still gets a blank widget, so that the notice stays in its slot and
      // the tabs keep their indexes.
      content = new QWidget(place);
    }
    place->insertWidget(kPageSlot, content);
    auto* notice = new QLabel(QString::fromStdString(LoadResString(kStrTaskPropertyUnsupported)), place);
    notice->setObjectName(QStringLiteral("1680"));
    notice->setAlignment(Qt::AlignCenter);
    place->insertWidget(kNoticeSlot, notice);
    places_[static_cast<std::size_t>(page.number)] = place;
    tabs->addTab(place, QString::fromStdString(page.label));
  }
  // Connected only now because adding the first tab already emits currentChanged. The group is
  // held by reference and has to live as long as this connection.
  connect(tabs, &QTabWidget::currentChanged, this, [this, &group](int tab) {
    if (loading_) return;
    group.ShowPageAt(tab, true);
    Reload();
  });
  return tabs;
}

// Makes the widget for a page number and records it in detailPages_ together with its engine page
// and a way to load it. ShowGroup() can then treat all these pages alike. Returns null for a
// number that is no detail page.
QWidget* TaskBoxWidget::MakeDetailPage(int number, QWidget* place) {
  DetailPage& detail = detailPages_[static_cast<std::size_t>(number)];
  const auto make = [&](CTaskSubPage& page, auto* widget) {
    // Load() is wrapped in a function because the widget classes have no common base that declares
    // it.
    detail = {&page, widget, [widget] { widget->Load(); }};
    return widget;
  };
  switch (number) {
    case task_pages::kDates: return make(datesPage_, new DatesPageWidget(datesPage_, place));
    case task_pages::kConstraints: return make(constraintsPage_, new ConstraintsPageWidget(constraintsPage_, place));
    case task_pages::kCosts: return make(costsPage_, new CostsPageWidget(costsPage_, place));
    case task_pages::kSplitDates: return make(splitDatesPage_, new SplitDatesPageWidget(splitDatesPage_, place));
    case task_pages::kLevelingOptions:
      return make(splitOptionsPage_, new SplitOptionsPageWidget(splitOptionsPage_, place));
    case task_pages::kUserNotes: return make(notesPage_, new UserNotesPageWidget(notesPage_, place));
    default: break;
  }
  std::unique_ptr<CTaskBoxUserFields> user = CTaskBoxUserFields::Make(number);
  if (user == nullptr) return nullptr;
  // The reference stays good after the move: userPages_ holds pointers, so the page itself stays
  // put even when the vector grows.
  CTaskBoxUserFields& page = *user;
  userPages_.push_back(std::move(user));
  return make(page, new UserFieldsPageWidget(page, place));
}

// The duration page is a risk page too but is not found here; callers deal with it separately.
CTaskSubPage* TaskBoxWidget::OtherRiskPage(int page) {
  switch (page) {
    case task_pages::kExistenceRisk: return &existencePage_;
    case task_pages::kResourceUncertainty: return &riskResourcesPage_;
    case task_pages::kProbabilisticBranch: return &branchPage_;
    case task_pages::kProbabilisticLinks: return &riskLinksPage_;
    default: return nullptr;
  }
}

// Null for a number out of range, and also for pages that MakeDetailPage() didn't build, such as
// General or Links.
QWidget* TaskBoxWidget::PageWidget(int page) const {
  if (page < 0 || page >= static_cast<int>(detailPages_.size())) return nullptr;
  return detailPages_[static_cast<std::size_t>(page)].widget;
}

QTabWidget* TaskBoxWidget::GroupTabs(int groupPage) const {
  const int slot = groupPage - task_pages::kRiskGroup;
  return slot >= 0 && slot < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(slot)] : nullptr;
}

bool TaskBoxWidget::ShowsNotice(int page) const {
  // at() throws for a number out of range, while a number in range without a tab gives null and so
  // no notice.
  const QStackedWidget* place = places_.at(static_cast<std::size_t>(page));
  return place != nullptr && place->currentIndex() == kNoticeSlot;
}

void TaskBoxWidget::Follow(const TaskBoxViewState& view) {
  // The view state goes to the links page whether or not that page is open, so it is there when
  // the user turns to it.
  linksPage_.SetViewState(view);
  box_.Follow(view);
  // The plan to listen to is taken from the box after it has followed the view, not from the view
  // itself.
  ListenTo(box_.GetDocument());
  Reload();
}

void TaskBoxWidget::GoToPage(int page) {
  box_.GoToPage(page);
  Reload();
}

// Brings one group's tabs in line with the engine: the current tab, page or notice for each tab,
// then the contents of the page shown. It is called from Reload() with loading_ set, so that
// setCurrentIndex() doesn't come back as a tab change by the user.
void TaskBoxWidget::ShowGroup(TaskPageGroup& group, QTabWidget& tabs) {
  const int active = group.FindPage(group.GetCurrentPage());
  if (active >= 0) tabs.setCurrentIndex(active);
  for (const TaskPageGroup::Page& page : group.Pages())
    places_[static_cast<std::size_t>(page.number)]->setCurrentIndex(page.supported ? kPageSlot : kNoticeSlot);
  // Only the page shown is loaded.
  const int shown = group.GetCurrentPage();
  if (shown == task_pages::kGeneral && group.IsPageSupported(shown)) {
    generalPage_.SetTask(box_.GetDocument(), box_.GetTaskIndex());
    general_->Load();
  }
  if (shown == task_pages::kLinks && group.IsPageSupported(shown)) {
    linksPage_.SetTask(box_.GetDocument(), box_.GetTaskIndex());
    linksPage_.UpdatePage();
    links_->Load();
  }
  if (shown == task_pages::kResources && group.IsPageSupported(shown)) {
    resourcesPage_.SetTask(box_.GetDocument(), box_.GetTaskIndex());
    resources_->Load();
    resourcesPage_.UpdatePage();
    // The second Load() shows what UpdatePage() has just changed.
    resources_->Load();
  }
  if (shown == task_pages::kDurationUncertainty && group.IsPageSupported(shown)) {
    durationPage_.SetTask(box_.GetDocument(), box_.GetTaskIndex());
    // No widget is loaded in this branch or the next; the percentage pages, for instance, have an
    // onRefresh callback that reloads theirs.
    durationPage_.UpdatePage();
  } else if (CTaskSubPage* risk = OtherRiskPage(shown); risk != nullptr && group.IsPageSupported(shown)) {
    risk->SetTask(box_.GetDocument(), box_.GetTaskIndex());
    risk->UpdatePage();
  } else if (shown >= 0 && shown < static_cast<int>(detailPages_.size()) && group.IsPageSupported(shown)) {
    DetailPage& detail = detailPages_[static_cast<std::size_t>(shown)];
    // Groups and the pages handled above have no entry here.
    if (detail.page != nullptr) {
      detail.page->SetTask(box_.GetDocument(), box_.GetTaskIndex());
      detail.load();
    }
  }
  // Only the nested group that is open is followed, so pages in the others wait until the user
  // opens them.
  for (const TaskPageGroup::Page& page : group.Pages())
    if (page.group != nullptr && page.number == shown) ShowGroup(*page.group, *GroupTabs(page.number));
}

// Shows the box's present state, or hides everything when there is no task. loading_ is a plain
// flag cleared at the end, so a reload must not be started from inside another one.
void TaskBoxWidget::Reload() {
  loading_ = true;
  const bool showing = box_.IsShowingTask();
  // Hiding the direct children is enough, as what lies inside them goes with them and keeps its
  // own visible state for later.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setVisible(showing);
  if (showing) {
    const QString id = QString::fromStdString(box_.GetFieldText(task_field::kId));
    const QString description = QString::fromStdString(box_.GetFieldText(task_field::kDescription));
    // Equal text is not set again, which leaves the cursor and the selection where the user has
    // them.
    if (id_->text() != id) id_->setText(id);
    if (description_->text() != description) description_->setText(description);
    ShowGroup(box_.Box(), *tabs_);
  } else {
    id_->clear();
    description_->clear();
  }
  loading_ = false;
}

}  // namespace quel

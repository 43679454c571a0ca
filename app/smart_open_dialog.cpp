/*
 * Builds and runs one modal dialog with two faces, a list of plan templates or a page of autosaved
 * copies, and returns what the user chose. Each constructor makes its own page and hands it to
 * Build, which adds the tab, the buttons and their connections. OpenSelected and Browse set the
 * mode and path and end the dialog, and Run turns that state into the result. Which of list_ and
 * recover_ is null tells the two faces apart, so template code must not run on the recover page.
 */
#include "app/smart_open_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/recover_dialog.h"
#include "app/string_ids.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "exchange/string_ids.h"
#include "platform/file_dialog_system.h"
#include "platform/outside_program.h"

namespace quel {

namespace {
constexpr const char* kHelpTopic = "dlgf_openDialog.html";

QString Text(unsigned int id) { return QString::fromStdString(LoadResString(id)); }
}  // namespace

CSmartOpen::CSmartOpen(ApplicationContext& context, IFileDialogSystem& fileDialogs, QWidget* parent)
    : QDialog(parent), context_(context), fileDialogs_(fileDialogs) {
  // The setting is negated here and again in StoreShowOnStartup, so storing puts back what was
  // read: a stored true is held as false and written as true.
  showOnStartup_ = !ReadShowSmartOpen(context_.GetProfile());
  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setToolTip(Text(kStrPlanTypeColumn));
  const QIcon sharedIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  const QIcon userIcon = style()->standardIcon(QStyle::SP_FileIcon);
  // Row n of the list stands for templates_[n], which is how OpenSelected finds the chosen
  // template; sorting or filtering one without the other would break that.
  templates_ = ListNewPlanChoices(context_.options);
  for (const PlanTemplateItem& item : templates_) {
    list_->addItem(new QListWidgetItem(item.kind == PlanTemplateKind::Shared ? sharedIcon : userIcon,
                                       QString::fromStdString(item.text)));
  }
  connect(list_, &QListWidget::itemSelectionChanged, this, &CSmartOpen::SelectionChanged);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
  // Build must come before a row is chosen: the selection signal reaches SelectionChanged, which
  // uses the Open button that Build creates.
  Build(list_, kStrNewPlanCaption, kStrTemplatesTab);
  // The first template is chosen, so Enter opens it at once.
  if (list_->count() > 0) list_->setCurrentRow(0);
  list_->setFocus();
  // Sets Open's state directly too, since an empty list sends no selection signal.
  SelectionChanged();
}

CSmartOpen::CSmartOpen(ApplicationContext& context, IFileDialogSystem& fileDialogs, PlanOpener& opener,
                       std::vector<RecoveryEntry> copies, QWidget* parent)
    : QDialog(parent), context_(context), fileDialogs_(fileDialogs), mode_(SmartOpenMode::Recover) {
  showOnStartup_ = !ReadShowSmartOpen(context_.GetProfile());
  recover_ = new CSmartOpenRecover(opener, std::move(copies), this);
  Build(recover_, kStrRecoverCaption, kStrRecoverCaption);
  browse_->setEnabled(false);
  // With copies listed one is selected, so Open can act at once.
  open_->setEnabled(!recover_->IsEmpty());
  // Replaces the smaller size Build has just set, so it has to follow that call.
  resize(760, 360);
}

void CSmartOpen::Build(QWidget* page, unsigned int caption, unsigned int tab) {
  setWindowTitle(Text(caption));
  auto* tabs = new QTabWidget(this);
  tabs->addTab(page, Text(tab));

  auto* buttons = new QDialogButtonBox(this);
  open_ = buttons->addButton(Text(kStrOpenTitle), QDialogButtonBox::AcceptRole);
  open_->setDefault(true);
  open_->setEnabled(false);
  browse_ = buttons->addButton(Text(kStrBrowse), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  buttons->addButton(QDialogButtonBox::Help);
  connect(open_, &QPushButton::clicked, this, [this] { OpenSelected(); });
  connect(browse_, &QPushButton::clicked, this, &CSmartOpen::Browse);
  connect(buttons, &QDialogButtonBox::rejected, this, [this] {
    mode_ = SmartOpenMode::Cancelled;
    reject();
  });
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelpTopic(context_, kHelpTopic); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
  resize(520, 360);
}

SmartOpenChoice CSmartOpen::Run() {
  // Nothing to recover: the dialog is never seen.
  if (recover_ != nullptr && recover_->IsEmpty()) return {};
  // Escape and the close box cancel as the Cancel button does.
  if (exec() != QDialog::Accepted) mode_ = SmartOpenMode::Cancelled;
  if (mode_ == SmartOpenMode::Cancelled) return {};
  return {mode_, path_};
}

void CSmartOpen::SelectionChanged() { open_->setEnabled(!list_->selectedItems().isEmpty()); }

void CSmartOpen::StoreShowOnStartup() { WriteShowSmartOpen(context_.GetProfile(), !showOnStartup_); }

bool CSmartOpen::OpenSelected() {
  // On the recover page a restored copy does not end the dialog by itself; it is accepted once the
  // page is empty. A failed restore stores nothing and leaves the dialog as it was.
  if (recover_ != nullptr) {
    if (!recover_->RecoverSelected()) return false;
    StoreShowOnStartup();
    if (recover_->IsEmpty()) accept();
    return true;
  }
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  if (selected.isEmpty()) return false;
  const auto row = static_cast<std::size_t>(list_->row(selected.front()));
  if (row >= templates_.size()) return false;
  mode_ = SmartOpenMode::NewPlan;
  path_ = PlanTemplatePath(context_.options, templates_[row]);
  StoreShowOnStartup();
  accept();
  return true;
}

void CSmartOpen::Browse() {
  // Stored before the file dialog runs, so the setting is written even when the user then cancels.
  StoreShowOnStartup();
  if (QWidget* main = parentWidget()) {
    main->show();
    main->raise();
  }
  // Hiding a dialog ends the event loop of exec(), but exec() cannot return before this handler
  // does, so the accept() or reject() below still decides the result Run sees.
  hide();
  FileDialogRequest request;
  request.filter = LoadResString(kStrPlanFilesFilter);
  request.initialFolder = context_.options.currentPlanFolder;
  const FileDialogAnswer answer = fileDialogs_.Run(request);
  if (!answer.accepted || answer.paths.empty()) {
    mode_ = SmartOpenMode::Cancelled;
    reject();
    return;
  }
  // The mode stays as it was: the browsed file is the base of a new plan.
  path_ = answer.paths.front();
  accept();
}

}  // namespace quel

/*
 * Puts the organizer's report list and folder on screen and turns clicks, in-place edits, typed
 * folders and timer ticks into calls on it. The organizer holds the state and the widgets are a
 * copy: a command first takes the row selection into the model, then runs, then ShowList rebuilds
 * the rows. Renaming goes either through a small dialog or through editing a row. A flag,
 * showing_, keeps a rebuild from being mistaken for an edit by the user.
 */
#include "companions/report_organizer/ui/frm_manager.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "companions/report_organizer/report_organizer.h"
#include "companions/report_organizer/ui/frm_appearance.h"
#include "companions/report_organizer/ui/frm_check_menu.h"

namespace quel {

// Both names start as the current one and only Ok changes newName_, so closing by the window frame
// leaves the name as it was, just like Cancel. The box starts with the stem, while the stored
// names keep the form the list uses.
frmRptRename::frmRptRename(const std::string& currentName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      currentName_(currentName),
      newName_(currentName) {
  setObjectName(QStringLiteral("frmRptRename"));
  setWindowTitle(QStringLiteral("Rename report"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromStdString("Current name - " + ReportStem(currentName)), this);
  label->setObjectName(QStringLiteral("lblCurReportName"));
  layout->addWidget(label);
  box_ = new QLineEdit(QString::fromStdString(ReportStem(currentName)), this);
  box_->setObjectName(QStringLiteral("txtNewRptName"));
  layout->addWidget(box_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(box_, &QLineEdit::returnPressed, this, [this] { Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] {
    newName_ = currentName_;
    reject();
  });
}

// RenamedReportName turns the typed stem into the name to store before the dialog closes, so
// NewName can be compared directly with the list's text.
void frmRptRename::Ok() {
  newName_ = RenamedReportName(box_->text().toStdString());
  accept();
}

frmManager::frmManager(ReportOrganizer& organizer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      organizer_(organizer) {
  setObjectName(QStringLiteral("frmManager"));
  setWindowTitle(QStringLiteral("Report Organizer"));
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Available Reports - select the reports you wish to publish"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lvAvailableReports"));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  list_->setMinimumSize(360, 260);
  left->addWidget(list_);
  auto* bottom = new QHBoxLayout;
  folder_ = new QPlainTextEdit(this);
  folder_->setObjectName(QStringLiteral("txtXRBDir"));
  folder_->setFixedHeight(44);
  // The plain text box has no signal for Enter or for losing focus, so eventFilter watches its
  // events instead.
  folder_->installEventFilter(this);
  auto* changeDir = new QPushButton(this);
  changeDir->setObjectName(QStringLiteral("cmdChangeDir"));
  changeDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  bottom->addWidget(folder_);
  bottom->addWidget(changeDir);
  bottom->addWidget(close);
  left->addLayout(bottom);
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  // Creates a button, adds it to the right column and returns it for connecting; the order of the
  // calls below is therefore the order on screen.
  const auto button = [&](const char* name, const char* caption) {
    auto* pushButton = new QPushButton(QString::fromUtf8(caption), this);
    pushButton->setObjectName(QString::fromUtf8(name));
    right->addWidget(pushButton);
    return pushButton;
  };
  connect(button("cmdPublish", "&Publish"), &QPushButton::clicked, this, [this] { Command(&ReportOrganizer::PublishReports); });
  connect(button("cmdEdit", "&Edit..."), &QPushButton::clicked, this, [this] { Command(&ReportOrganizer::EditReport); });
  connect(button("cmdNew", "&New..."), &QPushButton::clicked, this, [this] { Command(&ReportOrganizer::NewReport); });
  connect(button("cmdCopy", "&Copy"), &QPushButton::clicked, this, [this] { Command(&ReportOrganizer::CopyReport); });
  connect(button("cmdRename", "&Rename..."), &QPushButton::clicked, this, [this] { Rename(); });
  // The chooser works on the organizer itself, whereas the fonts, colours and logo dialogs below
  // get the program key and read and store their settings on their own.
  connect(button("cmdCheck", "Add reports to menu..."), &QPushButton::clicked, this, [this] {
    frmCheckMenu chooser(organizer_, this);
    chooser.exec();
  });
  connect(button("cmdDelete", "&Delete"), &QPushButton::clicked, this, [this] { Command(&ReportOrganizer::DeleteSelected); });
  right->addSpacing(16);
  connect(button("cmdFonts", "Fonts..."), &QPushButton::clicked, this, [this] {
    frmFonts dialog(organizer_.Settings().programKey, this);
    dialog.exec();
  });
  connect(button("cmdColours", "Colors..."), &QPushButton::clicked, this, [this] {
    frmColours dialog(organizer_.Settings().programKey, this);
    dialog.exec();
  });
  connect(button("cmdLogo", "Logo Used..."), &QPushButton::clicked, this, [this] {
    frmLogo dialog(organizer_.Settings().programKey, organizer_.ProgramFolder(), this);
    dialog.exec();
  });
  right->addStretch();
  connect(button("cmdReset", "Reset Styles"), &QPushButton::clicked, this, [this] { organizer_.ResetStyles(); });
  layout->addLayout(right);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("timerBuilderApp"));
  // One tick a second. The timer is not started here: Command starts it once the organizer asks
  // for it, and TimerTick stops it.
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { TimerTick(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(changeDir, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Select a folder"));
    // A cancelled folder dialog returns an empty string, and that is passed on too; ShowList then
    // shows whatever folder the organizer holds.
    organizer_.FolderChosen(folder.toStdString());
    ShowList();
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Command(&ReportOrganizer::PublishReports); });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Filling the list also raises itemChanged, for example when ShowList sets a row's flags.
    // Without this test, drawing the list would start renames.
    if (showing_) return;
    // An item's text edited in place renames its file, the text as typed.
    organizer_.List().Select(list_->row(item));
    // RenameSelected acts on the model's selection, so the edited row has to be selected there
    // first; the highlighted rows may be different ones.
    organizer_.RenameSelected(item->text().toStdString());
    ShowList();
  });
  ShowList();
}

// Rebuilds the rows from the model in its order, so row i matches item i until the model changes.
// It also replaces the text of the folder box, so a typed folder must reach the organizer before
// this runs or it is lost.
void frmManager::ShowList() {
  showing_ = true;
  list_->clear();
  for (const ReportListItem& item : organizer_.List().Items()) {
    auto* row = new QListWidgetItem(QString::fromStdString(item.text), list_);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // Takes effect because the constructor above has already put the row into the list; an item
    // outside a list cannot be selected.
    row->setSelected(item.selected);
  }
  folder_->setPlainText(QString::fromStdString(organizer_.FolderText()));
  showing_ = false;
}

// Copies the highlighting into the model by row number. This must happen before the model's list
// changes, while the rows still match the items.
void frmManager::TakeSelection() {
  auto& items = organizer_.List().Items();
  for (int i = 0; i < list_->count() && i < static_cast<int>(items.size()); ++i)
    items[static_cast<std::size_t>(i)].selected = list_->item(i)->isSelected();
}

// Runs one organizer member function between taking the selection and redrawing. New buttons that
// act on the selected reports should go through here, or the organizer would work with an old
// selection.
void frmManager::Command(void (ReportOrganizer::*command)()) {
  TakeSelection();
  (organizer_.*command)();
  // start() on a running timer begins its interval again, so a timer already active is left alone
  // and further commands do not delay the next tick.
  if (organizer_.TimerOn() && !timer_->isActive()) timer_->start();
  ShowList();
}

void frmManager::Rename() {
  TakeSelection();
  const int selected = organizer_.List().Selected();
  // A negative index means that no report is selected, so no dialog opens.
  if (selected < 0) return;
  // A copy rather than a reference: the name is still needed for the comparison after the dialog
  // has run.
  const std::string name = organizer_.List().Items()[static_cast<std::size_t>(selected)].text;
  frmRptRename dialog(name, this);
  dialog.exec();
  // The name decides, not the dialog's result: Cancel, the window frame and OK with an unchanged
  // name all give the same text, and no rename is made.
  if (dialog.NewName() != name) organizer_.RenameSelected(dialog.NewName());
  ShowList();
}

// The list is redrawn only when the organizer's tick returns true, which otherwise leaves the
// user's highlighting and typing alone. TimerOn is asked after the tick because the tick may have
// ended the wait.
void frmManager::TimerTick() {
  if (organizer_.TimerTick()) ShowList();
  if (!organizer_.TimerOn()) timer_->stop();
}

void frmManager::closeEvent(QCloseEvent* event) {
  // The box's current text goes along, so a folder still being typed is handed over when the
  // window closes.
  organizer_.Close(folder_->toPlainText().toStdString());
  event->accept();
}

// Enter or leaving the folder box submits its text to the organizer, and ShowList then puts the
// organizer's own folder text back in the box.
bool frmManager::eventFilter(QObject* watched, QEvent* event) {
  if (watched == folder_) {
    bool check = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) check = true;
    }
    if (check) {
      organizer_.FolderTyped(folder_->toPlainText().toStdString());
      ShowList();
      // Enter is consumed here, as the multi-line box would otherwise insert a line break. A focus
      // change goes on to the base class and the box, which needs it to update its cursor.
      if (event->type() == QEvent::KeyPress) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quel

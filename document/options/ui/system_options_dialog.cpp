/*
 * Fills two tab pages of controls from the model's SystemOptionsEdit and, on OK, copies the
 * controls back into it and asks the model to accept them. The constructor reads the edit once, so
 * what the user changes stays in the widgets until accept() runs TakeControls() and then
 * model_.Ok(). The dialog closes as accepted when both succeed; otherwise it stays open, usually
 * with a box focused for correction. The widget pointers set while the pages are built are what
 * TakeControls() and accept() rely on.
 */
#include "document/options/ui/system_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/options/system_options.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/tab_window.h"

namespace quel {

namespace {

// Given to the spin buttons of both number boxes. TakeControls does not apply it to typed text, so
// a typed 40000 goes on to the model's check.
constexpr int kSpinMaximum = 32767;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The box gets the page as its parent here because the layout may be a row that has not yet been
// added to the page's own layout, and such a row could not give it a parent.
QCheckBox* AddCheck(QWidget& page, QBoxLayout& layout, const char* text, bool checked) {
  auto* box = new QCheckBox(QString::fromUtf8(text), &page);
  box->setChecked(checked);
  layout.addWidget(box);
  return box;
}

// The whole number a box holds; false for anything else.
bool ReadBoxInteger(const QLineEdit& box, int& value) {
  // On failure value keeps what it had. For example " 12 " reads as 12, while an empty box, "1.5"
  // and a number too large for int all give false.
  bool ok = false;
  const int read = box.text().trimmed().toInt(&ok);
  if (ok) value = read;
  return ok;
}

}  // namespace

CSystemOptionsDlg::CSystemOptionsDlg(COptionsDlg& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("System Options"));
  // This is only the default: a row's Browse button calls chooser_ when it is clicked, so
  // SetFolderChooser still takes effect after the pages are built.
  chooser_ = [this](const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(this, title, start, QFileDialog::ShowDirsOnly);
  };
  auto* layout = new QVBoxLayout(this);
  tabs_ = new CQuelTabWnd(this);
  // The order of the two addTab calls fixes the page numbers, 0 for modes and 1 for folders, which
  // TakeControls and accept use to bring a box into view. Swapping them would show the wrong page.
  tabs_->addTab(MakeModesPage(), QStringLiteral("System Modes"));
  tabs_->addTab(MakeFoldersPage(), QStringLiteral("System Folders"));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK goes to this class's accept, which may refuse to close; Cancel goes straight to
  // QDialog::reject and copies no controls.
  connect(buttons, &QDialogButtonBox::accepted, this, &CSystemOptionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QWidget* CSystemOptionsDlg::MakeModesPage() {
  const SystemOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  analysis_ = AddCheck(*page, *layout, "Manual Schedule &Analysis  (Press F9 to Schedule)", e.analysis);
  promptNewTask_ = AddCheck(*page, *layout, "Prompt before creating a &new task from a link", e.promptNewTask);
  auto* align = new QHBoxLayout;
  // This check box goes into the nested row, beside the combo box that qualifies it, and not
  // directly into the page's layout.
  alignTaskBars_ = AddCheck(*page, *align, "&Clicking a task row scrolls Gantt Chart to show task:", e.alignTaskBars);
  alignMode_ = new QComboBox(page);
  alignMode_->addItems({QStringLiteral("Start"), QStringLiteral("Middle"), QStringLiteral("End")});
  // A stored mode outside the list is pulled to the nearest entry: 7 selects End and -1 selects
  // Start. Without the clamp the combo box would have no current entry, and TakeControls would
  // store its index of -1.
  alignMode_->setCurrentIndex(std::clamp(e.alignTaskMode, 0, 2));
  align->addWidget(alignMode_);
  layout->addLayout(align);
  mouseMove_ = AddCheck(*page, *layout, "Allow tasks to be moved with &mouse", e.allowMouseTaskMove);
  snapToColumn_ = AddCheck(*page, *layout, "&Left splitter bar snaps to columns edge in Gantt Chart", e.snapToColumn);
  cursor_ = AddCheck(*page, *layout, "Move selection down after &Enter", e.cursor);
  auto* undo = new QHBoxLayout;
  undoBuffer_ = new QLineEdit(QString::number(e.undoBufferSize), page);
  undo->addLayout(AddSpinButtons(*undoBuffer_, kSpinMaximum, {}));
  auto* undoLabel = new QLabel(QStringLiteral("&Undo buffer size (kilobytes)"), page);
  // The buddy makes the label's Alt+U shortcut move the focus to the edit box, which has no
  // caption of its own.
  undoLabel->setBuddy(undoBuffer_);
  undo->addWidget(undoLabel);
  layout->addLayout(undo);
  autoComplete_ =
      AddCheck(*page, *layout, "Automatically complete distributions using quick risk percentages", e.autoComplete3Pt);
  milestoneDates_ = AddCheck(*page, *layout, "Show milestone start and finish dates", e.showMilestoneDates);
  layout->addStretch();
  return page;
}

QLineEdit* CSystemOptionsDlg::AddFolderRow(QWidget& page, QGridLayout& grid, const QString& label,
                                           const QString& title, const std::string& folder, QPushButton** browse) {
  // An empty QGridLayout already reports one row, so the first folder goes into row 1 and row 0
  // stays empty. Each later call takes the next row, which keeps the rows in call order.
  const int row = grid.rowCount();
  auto* box = new QLineEdit(Text(folder), &page);
  auto* button = new QPushButton(QStringLiteral("Browse..."), &page);
  auto* caption = new QLabel(label, &page);
  caption->setBuddy(box);
  grid.addWidget(caption, row, 0);
  grid.addWidget(box, row, 1);
  grid.addWidget(button, row, 2);
  // The title is captured by value because the click comes long after the caller's string is gone.
  // The box pointer stays usable since the box is a child inside this dialog. An empty answer
  // means the choice was cancelled and leaves the box's text alone.
  connect(button, &QPushButton::clicked, this, [this, box, title] {
    const QString chosen = chooser_(title, box->text());
    if (!chosen.isEmpty()) box->setText(chosen);
  });
  // The button is handed out only on request; here that is the Plans row, for browsePlans_.
  if (browse != nullptr) *browse = button;
  return box;
}

QWidget* CSystemOptionsDlg::MakeFoldersPage() {
  const SystemOptionsEdit& e = model_.Edit();
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* user = new QGroupBox(QStringLiteral("User Folders"), page);
  auto* userGrid = new QGridLayout(user);
  plans_ = AddFolderRow(*user, *userGrid, QStringLiteral("Plans"), QStringLiteral("Select local my plans directory"),
                        e.planPath, &browsePlans_);
  others_ = AddFolderRow(
      *user, *userGrid, QStringLiteral("&Others"),
      QStringLiteral("Select the directory where views, filters, sorts and other related files are stored"),
      e.otherPath);
  templates_ = AddFolderRow(*user, *userGrid, QStringLiteral("&Templates"),
                            QStringLiteral("Select local template directory"), e.templatesPath);
  backups_ = AddFolderRow(*user, *userGrid, QStringLiteral("Bac&kups"),
                          QStringLiteral("Select a directory to save backup plans"), e.autoSavePath);
  layout->addWidget(user);
  auto* backup = new QHBoxLayout;
  autoSave_ = AddCheck(*page, *backup, "Create temporary &Backup every", e.autoSave);
  minutes_ = new QLineEdit(QString::number(e.autoSaveTime), page);
  // Keeps stepping from going below one minute: a stepped "0" becomes "1". Text that is no number
  // also reads as 0 and so gives "1". TakeControls has no such minimum, so a typed 0 reaches the
  // model.
  backup->addLayout(AddSpinButtons(*minutes_, kSpinMaximum, [](const QString& stepped) {
    return QString::number(std::max(stepped.toInt(), 1));
  }));
  backup->addWidget(new QLabel(QStringLiteral("minutes."), page));
  layout->addLayout(backup);
  auto* risk = new QGroupBox(QStringLiteral("Risk File"), page);
  auto* riskLayout = new QVBoxLayout(risk);
  riskFile_ = new QButtonGroup(risk);
  int id = 0;
  // The position in this list is the button's id and also the stored riskFilePos, so reordering
  // the texts would change the meaning of saved options.
  for (const char* text : {"Save in the same folder as the plan", "Save in the application data folder"}) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), risk);
    riskFile_->addButton(radio, id);
    // A stored value other than 0 or 1 leaves both buttons unchecked; TakeControls then stores 0.
    radio->setChecked(id == e.riskFilePos);
    riskLayout->addWidget(radio);
    ++id;
  }
  layout->addWidget(risk);
  auto* shared = new QGroupBox(QStringLiteral("Shared Folders"), page);
  auto* sharedGrid = new QGridLayout(shared);
  globalOthers_ = AddFolderRow(*shared, *sharedGrid, QStringLiteral("Others"),
                               QStringLiteral("Select global others directory"), e.globalOthersPath);
  globalTemplates_ = AddFolderRow(*shared, *sharedGrid, QStringLiteral("Templates"),
                                  QStringLiteral("Select global template directory"), e.globalTemplatesPath);
  layout->addWidget(shared);
  layout->addStretch();
  return page;
}

bool CSystemOptionsDlg::TakeControls() {
  SystemOptionsEdit& e = model_.Edit();
  // The two numbers are read before the other controls, so text that is no whole number stops the
  // method before any folder or check box is copied. Minutes come first, so if both boxes are
  // wrong the message is about the minutes.
  for (QLineEdit* box : {minutes_, undoBuffer_}) {
    int value = 0;
    if (!ReadBoxInteger(*box, value)) {
      QMessageBox::warning(this, windowTitle(), Text(LoadResString(kStrNotAnInteger)));
      // The page is switched before the focus is set, because the box may be on the hidden page.
      // Selecting its text lets the next key replace the wrong entry.
      tabs_->setCurrentIndex(box == minutes_ ? 1 : 0);
      box->setFocus();
      box->selectAll();
      return false;
    }
    (box == minutes_ ? e.autoSaveTime : e.undoBufferSize) = value;
  }
  e.planPath = plans_->text().toStdString();
  e.otherPath = others_->text().toStdString();
  e.templatesPath = templates_->text().toStdString();
  e.autoSavePath = backups_->text().toStdString();
  e.globalOthersPath = globalOthers_->text().toStdString();
  e.globalTemplatesPath = globalTemplates_->text().toStdString();
  e.autoSave = autoSave_->isChecked();
  // checkedId() is -1 when no button is checked, and this turns it into 0, the plan's own folder.
  e.riskFilePos = std::max(riskFile_->checkedId(), 0);
  e.analysis = analysis_->isChecked();
  e.promptNewTask = promptNewTask_->isChecked();
  e.alignTaskBars = alignTaskBars_->isChecked();
  // The index 0, 1 or 2 stands for Start, Middle or End, in the order in which the entries were
  // added.
  e.alignTaskMode = alignMode_->currentIndex();
  e.allowMouseTaskMove = mouseMove_->isChecked();
  e.snapToColumn = snapToColumn_->isChecked();
  e.cursor = cursor_->isChecked();
  e.autoComplete3Pt = autoComplete_->isChecked();
  e.showMilestoneDates = milestoneDates_->isChecked();
  return true;
}

void CSystemOptionsDlg::accept() {
  if (!TakeControls()) return;
  // The model judges the values in its own edit, so this must come after TakeControls has copied
  // the controls there.
  const SystemOptionsVerdict verdict = model_.Ok();
  if (verdict.accepted) {
    QDialog::accept();
    return;
  }
  // Three fields have a box to return to; a verdict that names another field gives null, and the
  // dialog then stays open without moving the focus.
  QLineEdit* box = verdict.focus == SystemOptionsField::AutoSaveTime     ? minutes_
                   : verdict.focus == SystemOptionsField::UndoBufferSize ? undoBuffer_
                   : verdict.focus == SystemOptionsField::OtherPath      ? others_
                                                                         : nullptr;
  if (box == nullptr) return;
  // Of the three possible boxes only the undo buffer is on the modes page; minutes and Others are
  // on the folders page.
  tabs_->setCurrentIndex(box == undoBuffer_ ? 0 : 1);
  box->setFocus();
  box->selectAll();
}

// The dialog lives only for this call, while the model belongs to the caller and keeps the edited
// values afterwards. A true result needs QDialog::accept, which is reached only after the model
// has accepted.
bool RunSystemOptionsDialog(COptionsDlg& model, QWidget* parent) {
  CSystemOptionsDlg dialog(model, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel

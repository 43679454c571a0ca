/*
 * Lets the user tick merged plans for de-merging and edit the details of one. CDemergeDlg works on
 * the caller's vector by reference, so the vector must outlive the dialog and keep its size while
 * it is open. The list sorts itself, so each item carries the index of its entry instead of
 * relying on its row. CDemergeDetails writes to its entry only on OK, while the check marks of the
 * whole list go through Validate to ValidateAndStore.
 */
#include "document/merge/ui/demerge_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "platform/file_dialog_system.h"
#include "platform/files/file_utilities.h"
#include "platform/outside_program.h"

namespace quel {
namespace {

// One string resource holds all texts of a dialog, and callers pick them by position: "A#B#C"
// gives A for 0 and C for 2. Inserting a text in the middle shifts every later index.
QStringList DemergeTexts(unsigned int number) { return QString::fromStdString(LoadResString(number)).split('#'); }
// A list with too few texts gives an empty caption instead of an index out of range.
QString DemergeText(const QStringList& texts, int n) { return n < texts.size() ? texts[n] : QString(); }

// The length the original path is shown to.
constexpr int kOriginalPathLength = 50;

}  // namespace

CDemergeDlg::CDemergeDlg(ApplicationContext& context, IFileDialogSystem& files, std::vector<CMergeObject>& entries,
                         QWidget* parent)
    : QDialog(parent), context_(context), files_(files), entries_(entries) {
  const QStringList texts = DemergeTexts(kStrDemergeTexts);
  setWindowTitle(DemergeText(texts, 0));
  auto* layout = new QHBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("153"));
  list_->setSortingEnabled(true);
  // Set before the items are added, because GetItemText measures against the width of the list.
  list_->setMinimumWidth(420);
  layout->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout();
  ok_ = new QPushButton(DemergeText(texts, 3), this);
  auto* cancel = new QPushButton(DemergeText(texts, 4), this);
  edit_ = new QPushButton(DemergeText(texts, 1), this);
  demergeNow_ = new QPushButton(DemergeText(texts, 2), this);
  auto* help = new QPushButton(tr("Help"), this);
  for (QPushButton* button : {ok_, cancel, edit_, demergeNow_, help}) buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);
  ok_->setDefault(true);
  for (int entry = 0; entry < static_cast<int>(entries_.size()); ++entry) AddItem(entry);

  // A failed validation leaves the dialog open, here and for De-merge Now, which ends with its own
  // result so that the caller can tell the two apart.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (Validate()) accept();
  });
  connect(demergeNow_, &QPushButton::clicked, this, [this] {
    if (Validate()) done(kDemergeNowResult);
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edit_, &QPushButton::clicked, this, [this] { EditDetails(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditDetails(); });
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(context_, "dlgf_Demerge.html"); });
}

// The title is cut by pixels, not characters, then padded with spaces, so titles take up nearly
// the same width in a proportional font. With a list 420 wide, half is 210: the title is chopped
// until it is narrower than 170, gets its dots in the space kept free, and is filled up to at most
// 210.
QString CDemergeDlg::GetItemText(const CMergeObject& entry) const {
  const QFontMetrics metrics(list_->font());
  const int half = list_->width() / 2;
  QString title = QString::fromStdString(entry.title);
  bool dropped = false;
  while (!title.isEmpty() && metrics.horizontalAdvance(title) >= half - 40) {
    title.chop(1);
    dropped = true;
  }
  if (dropped) title += QStringLiteral("...");
  while (metrics.horizontalAdvance(title + QLatin1Char(' ')) <= half) title += QLatin1Char(' ');
  return QString::fromStdString(DemergeItemText(entry, title.toStdString()));
}

void CDemergeDlg::AddItem(int entry) {
  const CMergeObject& merged = entries_[static_cast<std::size_t>(entry)];
  // Created without a parent and completed first, so the item already has its check state and
  // entry index when the list takes ownership and sorts it in.
  auto* item = new QListWidgetItem(GetItemText(merged));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(merged.demerge ? Qt::Checked : Qt::Unchecked);
  // The index into entries_ is what Validate and EditDetails use to find the entry again, wherever
  // sorting has put the item.
  item->setData(Qt::UserRole, entry);
  list_->addItem(item);
}

// Builds two lists in displayed order, where the check at a position belongs to the entry at the
// same position. The pointers lead into entries_, so what is stored through them lands in the
// caller's vector.
bool CDemergeDlg::Validate() {
  std::vector<CMergeObject*> listed;
  std::vector<bool> checks;
  for (int row = 0; row < list_->count(); ++row) {
    const QListWidgetItem* item = list_->item(row);
    listed.push_back(&entries_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())]);
    checks.push_back(item->checkState() == Qt::Checked);
  }
  return ValidateAndStore(context_, listed, checks);
}

void CDemergeDlg::EditDetails() {
  const int row = list_->currentRow();
  QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
  // Without a current row there is nothing to edit.
  if (item == nullptr) return;
  const int entry = item->data(Qt::UserRole).toInt();
  CMergeObject& merged = entries_[static_cast<std::size_t>(entry)];
  // The box in the list may have changed since the entry was last written, so it is copied first
  // and the details open with the same choice. After a Cancel, entry and item still agree on it.
  merged.demerge = item->checkState() == Qt::Checked;
  CDemergeDetails details(context_, files_, merged, this);
  if (details.exec() != QDialog::Accepted) return;
  // takeItem only detaches the item, so it has to be deleted here. A new one is made because the
  // title, the check mark and with them the sort position may have changed.
  delete list_->takeItem(row);
  AddItem(entry);
  list_->setCurrentRow(row);
}

// Defined here so that the header needs only the forward declaration. The widgets belong to their
// Qt parents, and these pointers are only a way to reach them. The info and restore arrays have a
// fixed order that the constructor and accept() share.
struct CDemergeDetails::Controls {
  QCheckBox* demerge = nullptr;
  QLineEdit* demergePath = nullptr;
  std::array<QLineEdit*, 6> info{};
  QPlainTextEdit* notes = nullptr;
  std::array<QCheckBox*, 3> restore{};
};

CDemergeDetails::CDemergeDetails(ApplicationContext& context, IFileDialogSystem& files, CMergeObject& entry,
                                 QWidget* parent)
    : QDialog(parent), context_(context), files_(files), entry_(entry), controls_(std::make_shared<Controls>()) {
  const QStringList texts = DemergeTexts(kStrDemergeDetailsTexts);
  Controls& c = *controls_;
  setWindowTitle(DemergeText(texts, 0));
  auto* layout = new QVBoxLayout(this);
  auto* fileGroup = new QGroupBox(DemergeText(texts, 15), this);
  auto* fileForm = new QFormLayout(fileGroup);
  c.demerge = new QCheckBox(DemergeText(texts, 1), fileGroup);
  c.demerge->setObjectName(QStringLiteral("1372"));
  fileForm->addRow(c.demerge);
  // For display only: accept() does not read this field, so the shortened path cannot replace the
  // real one.
  auto* original = new QLineEdit(QString::fromStdString(CompactPathText(entry.originalPath, kOriginalPathLength)), fileGroup);
  original->setObjectName(QStringLiteral("125"));
  original->setEnabled(false);
  fileForm->addRow(DemergeText(texts, 2), original);
  auto* target = new QHBoxLayout();
  c.demergePath = new QLineEdit(QString::fromStdString(entry.demergePath), fileGroup);
  c.demergePath->setObjectName(QStringLiteral("135"));
  auto* choose = new QPushButton(DemergeText(texts, 4), fileGroup);
  choose->setObjectName(QStringLiteral("1377"));
  target->addWidget(c.demergePath, 1);
  target->addWidget(choose);
  fileForm->addRow(DemergeText(texts, 3), target);
  layout->addWidget(fileGroup);

  auto* infoGroup = new QGroupBox(DemergeText(texts, 16), this);
  auto* infoForm = new QFormLayout(infoGroup);
  // Must stay in the order that accept() writes back, or texts would change places between fields.
  // The ids and the captions from 5 on run alongside: n = 3 is the planner, with id 138 and
  // caption 8.
  const std::string* values[] = {&entry.title, &entry.subtitle1, &entry.subtitle2,
                                 &entry.planner, &entry.company, &entry.manager};
  const int ids[] = {1378, 136, 137, 138, 139, 140};
  for (std::size_t n = 0; n < c.info.size(); ++n) {
    c.info[n] = new QLineEdit(QString::fromStdString(*values[n]), infoGroup);
    c.info[n]->setObjectName(QString::number(ids[n]));
    infoForm->addRow(DemergeText(texts, 5 + static_cast<int>(n)), c.info[n]);
  }
  c.notes = new QPlainTextEdit(QString::fromStdString(entry.notes), infoGroup);
  c.notes->setObjectName(QStringLiteral("141"));
  infoForm->addRow(DemergeText(texts, 11), c.notes);
  layout->addWidget(infoGroup);

  auto* options = new QGroupBox(DemergeText(texts, 17), this);
  auto* optionsLayout = new QVBoxLayout(options);
  const std::string* added[] = {&entry.nameText, &entry.descriptionText, &entry.wbsText};
  const unsigned int removeTexts[] = {kStrDemergeRemoveNames, kStrDemergeRemoveDescriptions, kStrDemergeRemoveWbs};
  const bool flags[] = {entry.restoreNames, entry.restoreDescriptions, entry.restoreWbs};
  const int boxIds[] = {1380, 1381, 1382};
  for (std::size_t n = 0; n < c.restore.size(); ++n) {
    // A box can be used only when the merge added a text of its kind, and its caption then quotes
    // that text. Otherwise it shows the general caption, disabled, but keeps the entry's flag,
    // which accept() writes back unchanged.
    const bool has = !added[n]->empty();
    c.restore[n] = new QCheckBox(has ? QString::fromStdString(Format(LoadResString(removeTexts[n]), added[n]->c_str()))
                                     : DemergeText(texts, 12 + static_cast<int>(n)),
                                 options);
    c.restore[n]->setObjectName(QString::number(boxIds[n]));
    c.restore[n]->setChecked(flags[n]);
    c.restore[n]->setEnabled(has);
    optionsLayout->addWidget(c.restore[n]);
  }
  layout->addWidget(options);
  c.demerge->setChecked(entry.demerge);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDemergeDetails::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDemergeDetails::reject);
  connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this,
          [this] { ShowHelpTopic(context_, "dlgf_DemergeDetails.html"); });
  connect(choose, &QPushButton::clicked, this, [this] { ChooseFile(); });
  layout->addWidget(buttons);
}

// Changes only the edit field; the entry gets the path in accept(), so cancelling the details also
// drops a chosen file.
void CDemergeDetails::ChooseFile() {
  FileDialogRequest request;
  request.save = true;
  request.filter = LoadResString(kStrPlanTypesFilter);
  // The current format: a ".pln" would be taken for a plan of the old one.
  request.defaultExtension = "plan";
  request.title = LoadResString(kStrDemergeToTitle);
  request.fileName = controls_->demergePath->text().toStdString();
  request.overwritePrompt = true;
  const FileDialogAnswer answer = files_.Run(request);
  if (answer.accepted && !answer.paths.empty()) controls_->demergePath->setText(QString::fromStdString(answer.paths.front()));
}

// Copies every editable control to the entry before closing, so the caller finds the new values
// once exec() returns. The input is not checked here; the list dialog validates when it is closed
// with OK or De-merge Now.
void CDemergeDetails::accept() {
  const Controls& c = *controls_;
  entry_.demerge = c.demerge->isChecked();
  entry_.demergePath = c.demergePath->text().toStdString();
  std::string* values[] = {&entry_.title, &entry_.subtitle1, &entry_.subtitle2,
                           &entry_.planner, &entry_.company, &entry_.manager};
  for (std::size_t n = 0; n < c.info.size(); ++n) *values[n] = c.info[n]->text().toStdString();
  entry_.notes = c.notes->toPlainText().toStdString();
  entry_.restoreNames = c.restore[0]->isChecked();
  entry_.restoreDescriptions = c.restore[1]->isChecked();
  entry_.restoreWbs = c.restore[2]->isChecked();
  QDialog::accept();
}

}  // namespace quel

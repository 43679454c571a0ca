/*
 * Builds four small windows: a blank page, a print progress window, a header and footer field
 * picker and a view of a linked plan's details. The progress window is the one with a life of its
 * own: it shows itself, and the print loop keeps it responsive by calling ContinuePrinting, during
 * which a click on Cancel can clear the shared flag. The field picker maps the chosen row back to
 * a fixed token table. The details view copies the plan's values into its edits when built and
 * keeps no link to the plan.
 */
#include "platform/ui/utility_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <string_view>

#include "platform/files/file_utilities.h"

namespace quel {

namespace {

// Dialog units of the tab page, in pixels at the usual font.
constexpr int kBlankWidth = 279;
constexpr int kBlankHeight = 155;
constexpr int kShownPathLength = 50;

struct FieldToken {
  const char* name;
  const char* token;
};

// The picker stores an entry's position here as the item's data, so the order of this table does
// not affect the sorted list. The array size must follow the number of entries.
constexpr std::array<FieldToken, 18> kFieldTokens{{
    {"Plan Title", "{title}"},
    {"Plan Sub Title One", "{subTitle1}"},
    {"Plan Sub Title Two", "{subTitle2}"},
    {"Planner", "{planner}"},
    {"Company", "{company}"},
    {"Manager", "{manager}"},
    {"Plan Start Date", "{start}"},
    {"Plan Data Date", "{timeNow}"},
    {"Todays Date", "{date}"},
    {"Time", "{time}"},
    {"Page Number", "{page}"},
    {"Page (Total)", "{numPages}"},
    {"View Title - Main", "{view}"},
    {"File Name", "{file}"},
    {"Plan Finish Date (Calculated)", "{finish}"},
    {"Path Name", "{path}"},
    {"View Sort Name", "{sortName}"},
    {"View Filter Name", "{filterName}"},
}};

// The edit is disabled rather than read-only, so it takes no focus and its text cannot be
// selected. The name becomes the object name, by which the widget can be found.
QLineEdit* ReadOnlyEdit(QWidget* parent, const std::string& text, const char* name) {
  auto* edit = new QLineEdit(QString::fromStdString(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setEnabled(false);
  return edit;
}

}  // namespace

// ---- CBlankDlg ------------------------------------------------------------------

CBlankDlg::CBlankDlg(QWidget* parent) : QWidget(parent) {
  resize(kBlankWidth, kBlankHeight);
  // A child made after its parent was shown stays hidden until it is shown itself.
  show();
}

// ---- CAbort ---------------------------------------------------------------------

CAbort::CAbort(QWidget* printingFrame) : QDialog(nullptr), printingFrame_(printingFrame) {
  setWindowTitle(QStringLiteral("Printing"));
  // Not modal and never run with exec here: the driver's own loop goes on while the window is up.
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName("535");
  text_->setAlignment(Qt::AlignCenter);
  layout->addWidget(text_);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("2");
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
  show();
}

// The click on Cancel is handled inside processEvents, so the flag is read again after it and the
// same call can already return false. Once cancelled, no more events are let through here. Other
// event handlers can run during this call too, so a caller must be ready for that.
bool CAbort::ContinuePrinting() {
  if (continuePrinting_) QApplication::processEvents();
  return continuePrinting_;
}

void CAbort::SetProgressText(const QString& text) { text_->setText(text); }

// Only hides the window and does not delete it, so the driver can still call ContinuePrinting and
// get false. The frame is a plain pointer and must outlive this window or be null.
void CAbort::Cancel() {
  continuePrinting_ = false;
  if (printingFrame_ != nullptr) printingFrame_->setEnabled(true);
  hide();
}

// Escape and the title bar's close button arrive here, so they stop the job just as the Cancel
// button does.
void CAbort::reject() { Cancel(); }

// ---- CAddFieldDlg -----------------------------------------------------------------

CAddFieldDlg::CAddFieldDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Add Field"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Fields"), this));
  list_ = new QComboBox(this);
  list_->setObjectName("2181");
  // Each item carries its table position, because the sort below breaks the match between row and
  // table.
  for (std::size_t i = 0; i < kFieldTokens.size(); ++i)
    list_->addItem(QString::fromLatin1(kFieldTokens[i].name), static_cast<int>(i));
  // A sorted list: "Company" comes first.
  list_->model()->sort(0);
  // The selection follows its item through the sort, so without this "Plan Title" would stay
  // chosen instead of the first row.
  list_->setCurrentIndex(0);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAddFieldDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Goes from the row to the stored position and from there to the token: "Company" in row 0 holds
// position 4, which gives "{company}". When either number is out of range the dialog stays open
// and the token is unchanged.
void CAddFieldDlg::accept() {
  const int current = list_->currentIndex();
  if (current < 0) return;
  const int position = list_->itemData(current).toInt();
  if (position < 0 || position >= static_cast<int>(kFieldTokens.size())) return;
  // Set before the base class closes the dialog, so it is ready when exec returns.
  token_ = kFieldTokens[static_cast<std::size_t>(position)].token;
  QDialog::accept();
}

// ---- CExtLinkDetailsDlg -------------------------------------------------------------

CExtLinkDetailsDlg::CExtLinkDetailsDlg(QWidget* parent, const ExternalPlanDetails& plan) : QDialog(parent) {
  setWindowTitle(QStringLiteral("External Plan Details"));
  auto* layout = new QVBoxLayout(this);
  auto* fileGroup = new QGroupBox(QStringLiteral("File Details"), this);
  auto* fileForm = new QFormLayout(fileGroup);
  // The edit gets the shortened path, so the full one cannot be read back from it.
  fileName_ = ReadOnlyEdit(fileGroup, CompactPathText(plan.path, kShownPathLength), "135");
  fileForm->addRow(QStringLiteral("Filename:"), fileName_);
  layout->addWidget(fileGroup);

  auto* planGroup = new QGroupBox(QStringLiteral("Plan Details"), this);
  auto* planForm = new QFormLayout(planGroup);
  planForm->addRow(QStringLiteral("Title"), ReadOnlyEdit(planGroup, plan.title, "1378"));
  planForm->addRow(QStringLiteral("SubTitle1"), ReadOnlyEdit(planGroup, plan.subTitle1, "136"));
  planForm->addRow(QStringLiteral("SubTitle2"), ReadOnlyEdit(planGroup, plan.subTitle2, "137"));
  planForm->addRow(QStringLiteral("Planner"), ReadOnlyEdit(planGroup, plan.planner, "138"));
  planForm->addRow(QStringLiteral("Company"), ReadOnlyEdit(planGroup, plan.company, "139"));
  planForm->addRow(QStringLiteral("Manager"), ReadOnlyEdit(planGroup, plan.manager, "140"));
  auto* notes = new QPlainTextEdit(QString::fromStdString(plan.notes), planGroup);
  notes->setObjectName("141");
  notes->setEnabled(false);
  planForm->addRow(QStringLiteral("Notes"), notes);
  layout->addWidget(planGroup);

  auto* buttons = new QDialogButtonBox(this);
  // The reject role makes the button box emit rejected, which is connected to the dialog's reject
  // below.
  QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName("2");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString CExtLinkDetailsDlg::ShownFileName() const { return fileName_->text(); }

}  // namespace quel

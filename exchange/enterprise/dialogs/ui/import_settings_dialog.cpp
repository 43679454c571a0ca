/*
 * Builds the dialog's widgets and moves values between them and the model. LoadAll copies the
 * model into the widgets and StoreAll copies the widgets back. A handler that ends in LoadAll
 * calls StoreAll first, because edits still held by the widgets would otherwise be overwritten.
 * The model is held by reference and must outlive the dialog.
 */
#include "exchange/enterprise/dialogs/ui/import_settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/ui/import_settings_pages.h"
#include "exchange/string_ids.h"
#include "platform/outside_program.h"

namespace quel::enterprise {

CVantryImportUDFMappingsDlg::CVantryImportUDFMappingsDlg(CVantryImportUDFMappings& model, QWidget* parent)
    : QDialog(parent),
      model_(model),
      databaseLabel_(new QLabel(QStringLiteral("Please select the required database: "), this)),
      database_(new QComboBox(this)),
      synchronize_(new QPushButton(QStringLiteral("Synchronize Varendel Data"), this)),
      tabs_(new QTabWidget(this)),
      showDialog_(new QCheckBox(this)) {
  setWindowTitle(QString::fromStdString(LoadResString(kStrVantrySettingsCaption)));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  intro->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QLabel(
      QStringLiteral("Many of the fields in Varendel are automatically mapped to appropriate fields in Varendel Risk "
                     "Analysis. However, you can also map additional Varendel fields to the following Varendel Risk "
                     "Analysis risk fields."),
      this);
  text->setWordWrap(true);
  intro->addWidget(text, 1);
  layout->addLayout(intro);
  auto* databaseRow = new QHBoxLayout;
  databaseRow->addWidget(databaseLabel_);
  databaseRow->addWidget(database_, 1);
  databaseRow->addWidget(synchronize_);
  layout->addLayout(databaseRow);

  // Page(index) and the tokens below count by this order, so the three must change together.
  pages_ = {new CVantryImportSettingsGeneral(model_, tabs_), new CVantryImportUDFDur(model_, tabs_),
            new CVantryImportUDFProb(model_, tabs_),         new CVantryImportUDFCosts(model_, tabs_),
            new ChoiceListPageWidget(model_.codeTypes, true, tabs_),
            new ChoiceListPageWidget(model_.userFields, false, tabs_)};
  // The tab labels are tokens of one text, in the page order General,
  // Tasks, Probabilistic, Resources and Costs, Activity Codes, User Defined Fields.
  const std::string labels = LoadResString(kStrMspMappingTabs);
  // Page 0, General, takes token 5 of the text, page 1, Tasks, takes token 0, and page 2,
  // Probabilistic, takes token 2.
  const int tokens[] = {5, 0, 2, 1, 3, 4};
  for (std::size_t i = 0; i < pages_.size(); ++i)
    tabs_->addTab(pages_[i], QString::fromStdString(GetHashToken(labels, tokens[i])));
  layout->addWidget(tabs_, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(showDialog_, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CVantryImportUDFMappingsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CVantryImportUDFMappingsDlg::reject);
  connect(help, &QPushButton::clicked, this, &CVantryImportUDFMappingsDlg::ShowHelp);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  connect(synchronize_, &QPushButton::clicked, this, &CVantryImportUDFMappingsDlg::Synchronize);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so LoadAll can
  // select the database without calling DatabaseChanged again.
  connect(database_, &QComboBox::activated, this, &CVantryImportUDFMappingsDlg::DatabaseChanged);

  for (QWidget* control : {static_cast<QWidget*>(databaseLabel_), static_cast<QWidget*>(database_),
                           static_cast<QWidget*>(synchronize_)})
    control->setVisible(model_.databaseShown);
  showDialog_->setText(QString::fromStdString(model_.showDialogText));
  showDialog_->setChecked(model_.showDialogBox);
  // This has to come last, as it fills the pages and the database box made above.
  LoadAll();
}

// The "show dialog" box is not refilled here; it is set once in the constructor and from then on
// only read.
void CVantryImportUDFMappingsDlg::LoadAll() {
  database_->clear();
  for (const MappingItem& item : model_.databases.Items()) database_->addItem(QString::fromStdString(item.title));
  database_->setCurrentIndex(model_.databases.Selected());
  for (ImportSettingsPage* page : pages_) page->Load();
}

// The chosen database is not stored here; it reaches the model through OnDatabaseChanged.
void CVantryImportUDFMappingsDlg::StoreAll() {
  for (ImportSettingsPage* page : pages_) page->Store();
  model_.showDialogBox = showDialog_->isChecked();
}

void CVantryImportUDFMappingsDlg::Synchronize() {
  StoreAll();
  // Qt keeps override cursors on a stack, so this one needs exactly one restore after the call.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_.SynchronizeEnterpriseFields();
  QApplication::restoreOverrideCursor();
  LoadAll();
}

void CVantryImportUDFMappingsDlg::DatabaseChanged(int index) {
  StoreAll();
  model_.OnDatabaseChanged(index);
  LoadAll();
}

void CVantryImportUDFMappingsDlg::ShowHelp() { ShowHelpTopic(model_.Context(), "c17_Varendel_VantryInputMappings.html"); }

void CVantryImportUDFMappingsDlg::accept() {
  StoreAll();
  // When the model refuses, the dialog stays open with the edits on screen, and StoreAll has
  // already put them in the model.
  if (!model_.Confirm()) return;
  QDialog::accept();
}

// Cancel and the window's close button both arrive here, so the model hears of either. Edits made
// since the last StoreAll go with the widgets.
void CVantryImportUDFMappingsDlg::reject() {
  model_.Cancel();
  QDialog::reject();
}

bool RunImportSettingsDialog(CVantryImportUDFMappings& model, QWidget* parent) {
  return CVantryImportUDFMappingsDlg(model, parent).exec() == QDialog::Accepted;
}

}  // namespace quel::enterprise

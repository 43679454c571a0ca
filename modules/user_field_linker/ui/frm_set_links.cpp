/*
 * Offers ignoring and restoring links for one category or for all of them. The four buttons share
 * Act, which gives the form the chosen category, runs the action and then shows the form's result
 * line. The form does the work on the links; the dialog keeps no state beyond its widgets.
 */
#include "modules/user_field_linker/ui/frm_set_links.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "modules/user_field_linker/set_links_window.h"

namespace quel::userfields {

frmSetLinks::frmSetLinks(SetLinksWindow& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      cmbUserType_(new QComboBox),
      cmdIgnore_(new QPushButton(QStringLiteral("Ignore Links"))),
      cmdRestore_(new QPushButton(QStringLiteral("Restore Links"))),
      cmdIgnoreAll_(new QPushButton(QStringLiteral("Ignore All Links"))),
      cmdRestoreAll_(new QPushButton(QStringLiteral("Restore All Links"))),
      lblMsg_(new QLabel) {
  setWindowTitle(QStringLiteral("Ignore/Restore Links"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  cmbUserType_->setEditable(true);
  cmbUserType_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& entry : form_.CategoryEntries()) cmbUserType_->addItem(QString::fromStdString(entry));
  // An index of -1, for a plan without entries, leaves the box empty.
  cmbUserType_->setCurrentIndex(form_.ChosenCategory());
  auto* close = new QPushButton(QStringLiteral("Close"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Link Category:")), 0, 0);
  layout->addWidget(cmbUserType_, 0, 1, 1, 3);
  layout->addWidget(cmdIgnore_, 1, 0);
  layout->addWidget(cmdRestore_, 1, 1);
  layout->addWidget(cmdIgnoreAll_, 1, 2);
  layout->addWidget(cmdRestoreAll_, 1, 3);
  layout->addWidget(lblMsg_, 2, 0, 1, 3);
  layout->addWidget(close, 2, 3);
  // The first flag is ignore or restore, the second one category or all links.
  connect(cmdIgnore_, &QPushButton::clicked, this, [this] { Act(true, false); });
  connect(cmdRestore_, &QPushButton::clicked, this, [this] { Act(false, false); });
  connect(cmdIgnoreAll_, &QPushButton::clicked, this, [this] { Act(true, true); });
  connect(cmdRestoreAll_, &QPushButton::clicked, this, [this] { Act(false, true); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSetLinks::Act(bool ignore, bool allLinks) {
  // A typed text counts only when it is one of the entries.
  form_.ChooseCategory(cmbUserType_->findText(cmbUserType_->currentText()));
  // Uses the category set just before, so the order matters. Typing "3" where the entry reads "3 -
  // Steel" finds nothing and gives -1, which the form refuses for a single category.
  form_.SetIgnoreOnLinks(ignore, allLinks);
  lblMsg_->setText(QString::fromStdString(form_.ResultText()));
}

// Returns when the dialog is closed; the form must live until then.
void ShowSetLinks(SetLinksWindow& form, QWidget* parent) {
  frmSetLinks dialog(form, parent);
  dialog.exec();
}

}  // namespace quel::userfields

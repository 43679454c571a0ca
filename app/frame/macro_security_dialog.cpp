/*
 * Offers the macro warning levels as radio buttons, read from the profile when the dialog is built
 * and written back on OK. One number serves as index in choices_, as button id and as stored
 * level, so the order of the texts must follow the levels.
 */
#include "app/frame/macro_security_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/module_commands.h"
#include "app/string_ids.h"
#include "core/resource_strings.h"

namespace quel {

CMacroSecurityDlg::CMacroSecurityDlg(Profile& profile, QWidget* parent) : QDialog(parent), profile_(profile) {
  setWindowTitle("Macro Security");
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(new QLabel("Select the level of security you require for plans that contain macros.", page));
  const char* const texts[] = {"Always warn ", "Warn only if the plan is not from a trusted source",
                               "Never warn. (Not recommended)"};
  auto* group = new QButtonGroup(page);
  for (int level = 0; level < 3; ++level) {
    choices_[level] = new QRadioButton(texts[level], page);
    group->addButton(choices_[level], level);
    pageLayout->addWidget(choices_[level]);
  }
  // The middle level is kept when the profile holds it, but not offered.
  choices_[kWarnIfNotTrusted]->hide();
  pageLayout->addStretch(1);
  tabs->addTab(page, QString::fromStdString(LoadResString(kStrWarningLevelPage)));
  // A stored level out of range checks no button, and OK then writes nothing unless the user picks
  // one. A stored middle level is checked though hidden, so OK writes it back unchanged.
  const int level = ReadMacroSecurity(profile_);
  if (level >= kAlwaysWarn && level <= kNeverWarn) choices_[level]->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
}

// The group lets one button at most be checked, so at most one level is written. Cancel goes to
// reject() and leaves the profile alone.
void CMacroSecurityDlg::accept() {
  for (int level = kAlwaysWarn; level <= kNeverWarn; ++level)
    if (choices_[level]->isChecked()) WriteMacroSecurity(profile_, level);
  QDialog::accept();
}

}  // namespace quel

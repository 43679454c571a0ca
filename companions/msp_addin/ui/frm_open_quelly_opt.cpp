/*
 * Offers up to three checks as tick boxes and runs the ticked ones on OK. The caller's flag, held
 * by reference, tells the commands whether to work unattended, so it must outlive the dialog.
 */
#include "companions/msp_addin/ui/frm_open_quelly_opt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace quel {

frmOpenQuellyOpt::frmOpenQuellyOpt(OpenCheckCommands commands, bool& unattended, QWidget* parent)
    : QDialog(parent), commands_(std::move(commands)), unattended_(unattended) {
  setWindowTitle(QStringLiteral("Checks before opening"));
  setObjectName(QStringLiteral("frmOpenQuellyOpt"));
  auto* layout = new QVBoxLayout(this);
  const auto box = [this, layout](const char* caption, const std::function<void()>& command) {
    auto* check = new QCheckBox(QString::fromLatin1(caption), this);
    // An empty std::function converts to false, which greys out its box.
    check->setEnabled(static_cast<bool>(command));
    layout->addWidget(check);
    return check;
  };
  chkPlanningUnits_ = box("Planning Units", commands_.planningUnits);
  chkProgressWizard_ = box("Progress Wizard", commands_.progressWizard);
  chkScheduleChecker_ = box("Schedule Checker", commands_.scheduleChecker);
  chkUnattended_ = new QCheckBox(QStringLiteral("Perform these checks and make any changes without user input"), this);
  layout->addWidget(chkUnattended_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Closing first hides this dialog before the commands open windows of their own; the boxes can
    // still be read afterwards.
    accept();
    RunChecked();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void frmOpenQuellyOpt::RunChecked() {
  unattended_ = chkUnattended_->isChecked();
  // Array order is running order: units, then progress, then the schedule check. The pointers
  // refer to members, so no command is copied.
  const std::pair<QCheckBox*, const std::function<void()>*> steps[] = {
      {chkPlanningUnits_, &commands_.planningUnits},
      {chkProgressWizard_, &commands_.progressWizard},
      {chkScheduleChecker_, &commands_.scheduleChecker}};
  for (const auto& [box, command] : steps)
    if (box->isChecked() && *command) (*command)();
  unattended_ = false;
}

}  // namespace quel

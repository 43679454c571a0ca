/*
 * Builds the export dialog in code and passes what was typed to the export window. When the
 * program shows the dialog, the remembered names are fetched from the window; Save gathers the
 * fields into one set of inputs and hands them over with two hooks. Through the hooks the window
 * can hide the dialog and disable its owner while it works. The dialog holds only a reference to
 * the window, which therefore has to outlive it.
 */
#include "modules/mallor_export/ui/frm_mallor_export.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>

#include "modules/mallor_export/mallor_export_window.h"

namespace quel::mallor {
namespace {

// Every character typed goes in as its upper-case form.
class UpperCaseInput final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // The text is rewritten in place and then accepted, so nothing is refused here; the length
    // limit of the project name is set on the field itself.
    input = input.toUpper();
    return Acceptable;
  }
};

// A control at its position and size in twips (15 to a pixel), named for it.
template <typename Widget>
Widget* PlaceMallorControl(QWidget& parent, Widget* widget, const char* name, int left, int top, int width,
                           int height) {
  // The parent comes first: it takes ownership of the widget, and the position is counted from its
  // top left corner.
  widget->setParent(&parent);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left / 15, top / 15, width / 15, height / 15);
  return widget;
}

}  // namespace

frmMallorExport::frmMallorExport(MallorExportWindow& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      txtProjectName_(new QLineEdit),
      txtUserName_(new QLineEdit),
      chkDelete_(new QCheckBox(QStringLiteral("Delete Existing Mallor Project"))),
      cmdSave_(new QPushButton(QStringLiteral("Save"))),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"))) {
  setObjectName(QStringLiteral("frmMallorExport"));
  setWindowTitle(QString::fromUtf8(kMallorExportTitle));
  // A fixed border with a caption only: no system menu, no minimise or
  // maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(6240 / 15, 2985 / 15);
  auto* frame = PlaceMallorControl(*this, new QFrame, "Frame1", 120, 0, 6015, 2415);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  PlaceMallorControl(*frame, new QLabel(QStringLiteral("Varendel Project Name:")), "lblVarendelProjectName", 120, 240,
                     1815, 375);
  PlaceMallorControl(*frame, txtProjectName_, "txtProjectName", 120, 600, 1095, 375);
  txtProjectName_->setMaxLength(4);
  txtProjectName_->setValidator(new UpperCaseInput(txtProjectName_));
  auto* folderNote = PlaceMallorControl(
      *frame, new QLabel(QStringLiteral("The Mallor project will be created in your current Mallor working folder.")),
      "Label1", 1320, 720, 4560, 255);
  folderNote->setWordWrap(true);
  PlaceMallorControl(*frame, new QLabel(QStringLiteral("Valid Varendel User Name:")), "lblUserName", 120, 1080, 3735,
                     255);
  PlaceMallorControl(*frame, txtUserName_, "txtUserName", 120, 1440, 1935, 375);
  txtUserName_->setValidator(new UpperCaseInput(txtUserName_));
  PlaceMallorControl(*frame, chkDelete_, "chkDelete", 120, 1920, 2295, 375);
  PlaceMallorControl(*this, cmdSave_, "cmdSave", 3600, 2520, 1215, 375);
  PlaceMallorControl(*this, cmdCancel_, "cmdCancel", 4920, 2520, 1215, 375);
  cmdSave_->setDefault(true);
  connect(cmdSave_, &QPushButton::clicked, this, [this] { Save(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMallorExport::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as restoring a minimised window, must not
  // overwrite what the user has typed.
  if (event->spontaneous()) return;
  const MallorExportInputs remembered = form_.Activate();
  txtProjectName_->setText(QString::fromStdString(remembered.projectName));
  txtUserName_->setText(QString::fromStdString(remembered.userName));
}

void frmMallorExport::Save() {
  MallorExportInputs inputs;
  inputs.projectName = txtProjectName_->text().toStdString();
  inputs.userName = txtUserName_->text().toStdString();
  inputs.deleteExisting = chkDelete_->isChecked();
  // The hooks capture this dialog, so they may be called only while it exists.
  MallorExportDialogHooks hooks;
  hooks.hide = [this] { hide(); };
  hooks.holdProgram = [this](bool hold) { HoldOwner(hold); };
  if (form_.Save(inputs, hooks) == MallorExportOutcome::Close) accept();
}

void frmMallorExport::HoldOwner(bool hold) {
  QWidget* owner = parentWidget();
  if (owner == nullptr) return;
  if (hold) {
    // The state is kept so that an owner disabled beforehand stays disabled afterwards. Holds must
    // not nest: a second one before the release would store false and leave the owner disabled.
    ownerWasEnabled_ = owner->isEnabled();
    owner->setEnabled(false);
  } else {
    owner->setEnabled(ownerWasEnabled_);
  }
}

void ShowMallorExport(ModuleWindow& window, QWidget* parent) {
  // The cast is unchecked: the window passed in must be a MallorExportWindow. The dialog lives on
  // the stack, and exec returns once it is finished.
  frmMallorExport dialog(static_cast<MallorExportWindow&>(window), parent);
  dialog.exec();
}

}  // namespace quel::mallor

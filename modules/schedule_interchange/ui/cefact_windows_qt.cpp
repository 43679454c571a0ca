/*
 * Gives the exchange's two forms their Qt windows. The options dialog is modal and writes the
 * user's choice into the caller's form on OK. The progress window stays open beside the program
 * and puts two callbacks into the shared state, through which the conversion repaints and closes
 * it. Both entry functions cast the general form down unchecked, so the caller must pass the
 * matching type.
 */
#include "modules/schedule_interchange/ui/cefact_windows_qt.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "companions/common/ui/frm_progress.h"
#include "modules/schedule_interchange/cefact_windows.h"

namespace quel::cefact {

namespace {

// The options dialog: the check box and OK / Cancel, where the window
// system puts new windows.
class frmOptions final : public QDialog {
 public:
  // The form is held by reference and must outlive the dialog. The widgets start without a parent;
  // the layout gives them the dialog as theirs, so Qt frees them with it.
  frmOptions(OptionsForm& form, QWidget* parent)
      : QDialog(parent),
        form_(form),
        chkImportUserFields_(new QCheckBox(QStringLiteral("Include User Fields in Import"))),
        cmdOK_(new QPushButton(QStringLiteral("OK"))),
        cmdCancel_(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("UN/CEFACT Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    chkImportUserFields_->setObjectName(QStringLiteral("chkImportUserFields"));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    chkImportUserFields_->setChecked(form_.includeUserFields);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkImportUserFields_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    cmdOK_->setDefault(true);
    // Only OK writes to the form, so after Cancel or Esc the option and `accepted` keep their
    // values.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
      form_.includeUserFields = chkImportUserFields_->isChecked();
      form_.accepted = true;
      accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  }

 private:
  OptionsForm& form_;
  QCheckBox* chkImportUserFields_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

// The companions' progress window over the conversion's shared state; it
// forgets the state when it goes, so a late close from the module finds
// nothing to close.
class ConversionProgressWindow final : public frmProgress {
 public:
  ConversionProgressWindow(std::unique_ptr<ModuleWindow> form, QWidget* parent)
      : frmProgress(parent), form_(std::move(form)) {
    // Closing also frees the window, as no one else owns it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
    setWindowTitle(QString::fromUtf8(kProgressCaption.data(), static_cast<qsizetype>(kProgressCaption.size())));
    // The reference stays valid because `form_` shares ownership of the state for as long as the
    // window lives.
    ProgressState& state = *static_cast<ProgressForm&>(*form_).state;
    state.refresh = [this, &state] {
      SetRange(state.range);
      SetMessage(QString::fromStdString(state.message), state.position);
    };
    state.close = [this] { close(); };
    // The message and range may have been set before the window existed, so they are drawn now.
    state.refresh();
  }
  ~ConversionProgressWindow() override {
    // Members are destroyed after this body, so the state can still be reached through `form_`.
    ProgressState& state = *static_cast<ProgressForm&>(*form_).state;
    state.refresh = nullptr;
    state.close = nullptr;
  }

 private:
  std::unique_ptr<ModuleWindow> form_;
};

}  // namespace

void ShowCefactOptions(ModuleWindow& form, QWidget* parent) {
  frmOptions dialog(static_cast<OptionsForm&>(form), parent);
  dialog.exec();
}

void ShowCefactProgress(std::unique_ptr<ModuleWindow> form, QWidget* parent) {
  auto* window = new ConversionProgressWindow(std::move(form), parent);
  window->show();
}

}  // namespace quel::cefact

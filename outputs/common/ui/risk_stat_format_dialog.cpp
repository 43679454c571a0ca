/*
 * Lets the user switch between an automatic and a chosen grid font while `state` holds the working
 * values. Load snapshots them, UpdateControls then carries each click from the check box into
 * `state` and from there to the button and the label, and reject puts the snapshot back.
 * RunRiskStatFormatDialog wraps this order and copies the result out only on OK.
 */
#include "outputs/common/ui/risk_stat_format_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt_fonts.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CRiskStatFormatDlg::CRiskStatFormatDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Format Statistics Grid"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Font"), this);
  auto* grid = new QGridLayout(group);
  automatic_ = new QCheckBox(QStringLiteral("Use Automatic Font"), group);
  setFont_ = new QPushButton(QStringLiteral("Set &Font..."), group);
  // Keeps Enter from opening the font chooser when this button has the focus.
  setFont_->setAutoDefault(false);
  description_ = new QLabel(group);
  description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 32);
  grid->addWidget(automatic_, 0, 0, 1, 2);
  grid->addWidget(setFont_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Font Name:"), group), 1, 0);
  grid->addWidget(description_, 1, 1, 1, 2);
  layout->addWidget(group);
  AddOkCancelButtons(*this, *layout);
  // `clicked` fires on user action only, so the setChecked in Load does not trigger this and Load
  // has to call UpdateControls itself.
  connect(automatic_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
  connect(setFont_, &QPushButton::clicked, this, [this] { ChooseFont(); });
}

void CRiskStatFormatDlg::Load() {
  loaded_ = state;
  // Must come before UpdateControls, which reads the box back into `state` and would otherwise
  // overwrite the loaded switch.
  automatic_->setChecked(state.autoGridFont);
  UpdateControls();
}

int CRiskStatFormatDlg::PixelsPerInch() const { return pixelsPerInch_ > 0 ? pixelsPerInch_ : logicalDpiY(); }

void CRiskStatFormatDlg::UpdateControls() {
  state.autoGridFont = automatic_->isChecked();
  setFont_->setEnabled(state.IsSetFontEnabled());
  description = state.FontDescription(PixelsPerInch());
  description_->setText(QString::fromStdString(description));
}

void CRiskStatFormatDlg::ChooseFont() {
  // The chooser works on a copy, so a cancelled choice leaves the state's font alone.
  LOGFONT font = state.gridFont;
  if (chooser_ ? chooser_(font, this) : ChooseDesktopFont(font, this, PixelsPerInch())) state.ChooseGridFont(font);
  UpdateControls();
}

void CRiskStatFormatDlg::accept() {
  state.autoGridFont = automatic_->isChecked();
  QDialog::accept();
}

void CRiskStatFormatDlg::reject() {
  state = loaded_;
  description = state.FontDescription(PixelsPerInch());
  QDialog::reject();
}

bool RunRiskStatFormatDialog(CRiskStatFormatState& state, QWidget* parent) {
  CRiskStatFormatDlg dialog(parent);
  dialog.state = state;
  dialog.Load();
  if (dialog.exec() != QDialog::Accepted) return false;
  state = dialog.state;
  return true;
}

}  // namespace quel

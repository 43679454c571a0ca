/*
 * Lets the user switch between the automatic font and a chosen one, keeping the public fields and
 * the description in step with each change. Load takes a snapshot of the fields and fills the
 * controls; after that every click or font choice ends in UpdateDescription. Since the fields
 * change while the dialog is open, reject has to put the snapshot back.
 */
#include "views/barchart/ui/font_auto_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "outputs/common/risk_stat_format.h"
#include "platform/ui/qt_fonts.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CFontAutoDlg::CFontAutoDlg(const std::string& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  automatic_ = new QCheckBox(QStringLiteral("Use Automatic Font"), this);
  setFont_ = new QPushButton(QStringLiteral("Set &Font..."), this);
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter could open the font
  // chooser instead of confirming the dialog.
  setFont_->setAutoDefault(false);
  row->addWidget(automatic_);
  row->addStretch(1);
  row->addWidget(setFont_);
  layout->addLayout(row);
  description_ = new QLabel(this);
  description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 40);
  layout->addWidget(description_);
  AddOkCancelButtons(*this, *layout);
  // The clicked signal comes from the user and not from setChecked, which is why Load calls
  // UpdateDescription itself.
  connect(automatic_, &QCheckBox::clicked, this, [this] { UpdateDescription(); });
  connect(setFont_, &QPushButton::clicked, this, [this] { ChooseFont(); });
}

void CFontAutoDlg::Load() {
  loadedFont_ = logFont;
  loadedAutomatic_ = useAutomaticFont;
  automatic_->setChecked(useAutomaticFont);
  UpdateDescription();
}

// Zero or less counts as not set and falls back to the dialog's own resolution.
int CFontAutoDlg::PixelsPerInch() const { return pixelsPerInch_ > 0 ? pixelsPerInch_ : logicalDpiY(); }

void CFontAutoDlg::UpdateDescription() {
  useAutomaticFont = automatic_->isChecked();
  setFont_->setEnabled(!useAutomaticFont);
  description = FontChoiceDescription(useAutomaticFont, logFont, PixelsPerInch());
  description_->setText(QString::fromStdString(description));
}

void CFontAutoDlg::ChooseFont() {
  // The chooser works on a copy, so a cancelled choice leaves logFont as it was.
  LOGFONT font = logFont;
  const bool chosen = chooser_ ? chooser_(font, this) : ChooseDesktopFont(font, this, PixelsPerInch());
  if (chosen) logFont = font;
  UpdateDescription();
}

void CFontAutoDlg::accept() {
  useAutomaticFont = automatic_->isChecked();
  QDialog::accept();
}

void CFontAutoDlg::reject() {
  logFont = loadedFont_;
  useAutomaticFont = loadedAutomatic_;
  // Built from the restored fields directly: UpdateDescription would read the check box, which
  // still shows the user's last choice, and overwrite useAutomaticFont with it.
  description = FontChoiceDescription(useAutomaticFont, logFont, PixelsPerInch());
  QDialog::reject();
}

}  // namespace quel

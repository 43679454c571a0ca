#include "views/barchart/ui/font_auto_dialog.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "outputs/common/risk_stat_format.h"
#include "platform/ui/qt_fonts.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

// The desktop's font dialog on a logical font of screen pixels.
bool ChooseDesktopFont(LOGFONT& font, QWidget* parent, int pixelsPerInch) {
  QFont start = ToQFont(font);
  if (font.lfHeight < 0) start.setPointSizeF(-font.lfHeight * static_cast<double>(kPointsPerInch) / pixelsPerInch);
  bool chosen = false;
  const QFont picked = QFontDialog::getFont(&chosen, start, parent);
  if (!chosen) return false;
  font.lfFaceName = picked.family().toStdString();
  font.lfHeight = -static_cast<int>(std::lround(picked.pointSizeF() * pixelsPerInch / kPointsPerInch));
  font.lfWeight = picked.bold() ? kBoldWeight : kNormalWeight;
  font.lfItalic = picked.italic() ? 1 : 0;
  font.lfUnderline = picked.underline() ? 1 : 0;
  font.lfStrikeOut = picked.strikeOut() ? 1 : 0;
  return true;
}

}  // namespace

CFontAutoDlg::CFontAutoDlg(const std::string& caption, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  automatic_ = new QCheckBox(QStringLiteral("Use Automatic Font"), this);
  setFont_ = new QPushButton(QStringLiteral("Set &Font..."), this);
  setFont_->setAutoDefault(false);
  row->addWidget(automatic_);
  row->addStretch(1);
  row->addWidget(setFont_);
  layout->addLayout(row);
  description_ = new QLabel(this);
  description_->setMinimumWidth(description_->fontMetrics().averageCharWidth() * 40);
  layout->addWidget(description_);
  AddOkCancelButtons(*this, *layout);
  connect(automatic_, &QCheckBox::clicked, this, [this] { UpdateDescription(); });
  connect(setFont_, &QPushButton::clicked, this, [this] { ChooseFont(); });
}

void CFontAutoDlg::Load() {
  loadedFont_ = logFont;
  loadedAutomatic_ = useAutomaticFont;
  automatic_->setChecked(useAutomaticFont);
  UpdateDescription();
}

int CFontAutoDlg::PixelsPerInch() const { return pixelsPerInch_ > 0 ? pixelsPerInch_ : logicalDpiY(); }

void CFontAutoDlg::UpdateDescription() {
  useAutomaticFont = automatic_->isChecked();
  setFont_->setEnabled(!useAutomaticFont);
  description = FontChoiceDescription(useAutomaticFont, logFont, PixelsPerInch());
  description_->setText(QString::fromStdString(description));
}

void CFontAutoDlg::ChooseFont() {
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
  description = FontChoiceDescription(useAutomaticFont, logFont, PixelsPerInch());
  QDialog::reject();
}

}  // namespace quel

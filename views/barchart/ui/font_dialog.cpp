/*
 * Carries a font choice between public fields and controls. The caller sets the fields and the two
 * enabling flags, calls Load, runs the dialog and reads the fields after OK. Only accept writes to
 * the fields, and only once the size has passed its check, so a cancelled dialog leaves them as
 * the caller set them.
 */
#include "views/barchart/ui/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/widgets/dialog_helpers.h"

namespace quel {

CFontDlg::CFontDlg(ApplicationContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("Font"));
  auto* form = new QFormLayout(this);
  face_ = new QFontComboBox(this);
  size_ = new QComboBox(this);
  // Sizes outside the offered list can be typed, so accept has to check the text.
  size_->setEditable(true);
  FillFontSizeCombo(*size_);
  bold_ = new QCheckBox(QStringLiteral("Bold"), this);
  italic_ = new QCheckBox(QStringLiteral("Italic"), this);
  underline_ = new QCheckBox(QStringLiteral("Underline"), this);
  colour_ = new ColourButton(this);
  form->addRow(QStringLiteral("Font:"), face_);
  form->addRow(QStringLiteral("Size:"), size_);
  form->addRow(bold_);
  form->addRow(italic_);
  form->addRow(underline_);
  form->addRow(QStringLiteral("Color"), colour_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFontDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFontDlg::reject);
}

// Uses stylesEnabled and colorEnabled as they are now; a flag changed later has no effect on the
// controls until Load runs again.
void CFontDlg::Load() {
  face_->setCurrentFont(QFont(QString::fromStdString(faceName)));
  size_->setEditText(QString::number(pointSize));
  for (auto [box, on] : {std::pair{bold_, bold}, std::pair{italic_, italic}, std::pair{underline_, underline}}) {
    box->setChecked(on);
    box->setEnabled(stylesEnabled);
  }
  colour_->SetColour(static_cast<int>(color));
  colour_->setEnabled(colorEnabled);
  // The form layout made the label from the row's text, so it has to be looked up through its
  // field to be greyed together with the colour button.
  if (auto* label = qobject_cast<QFormLayout*>(layout())->labelForField(colour_)) label->setEnabled(colorEnabled);
}

void CFontDlg::accept() {
  // Stays false for empty text and for anything that is not a whole number, such as "10.5".
  bool number = false;
  const int size = size_->currentText().trimmed().toInt(&number);
  // Both limits are allowed: 1 and 100 pass, 0 and 101 are refused. Returning before any field is
  // assigned keeps the dialog open with the caller's values untouched.
  if (!number || size < kMinimumSize || size > kMaximumSize) {
    PromptRequest request;
    request.text = Format(LoadResString(kStrIntegerRange), kMinimumSize, kMaximumSize);
    request.caption = LoadResString(kStrApplicationTitle);
    context_.Prompt().Ask(request);
    size_->setFocus();
    return;
  }
  faceName = face_->currentFont().family().toStdString();
  pointSize = size;
  // Switched-off boxes give back what the caller put in.
  if (stylesEnabled) {
    bold = bold_->isChecked();
    italic = italic_->isChecked();
    underline = underline_->isChecked();
  }
  // A negative value means the button shows no colour, and the caller's colour then stays.
  if (colorEnabled && colour_->Colour() >= 0) color = static_cast<ColourRef>(colour_->Colour());
  QDialog::accept();
}

}  // namespace quel

/*
 * Lets the user edit a copy of a chart view's outline colours and applies it after OK.
 * FormatOutlineColours() fills the copy from the view's settings and hands it to CFormatOutlineDlg
 * by reference. The swatches and check boxes hold the edits until accept() writes them to the
 * copy, so Cancel leaves it untouched. TakeOutlineColourFields() then carries an accepted copy to
 * the view.
 */
#include "views/barchart/ui/outline_colours_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

// fields is held by reference and must outlive the dialog. context serves the Help button alone
// and may be null.
CFormatOutlineDlg::CFormatOutlineDlg(OutlineColourFields& fields, ApplicationContext* context, QWidget* parent)
    : QDialog(parent), fields_(fields) {
  setWindowTitle(QStringLiteral("Outline Colors"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Outline color scheme"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Level"), group), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Background"), group), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Text Color"), group), 0, 2);
  const auto swatch = [group](ColourRef colour) {
    auto* button = new ColourButton(group);
    button->SetColour(static_cast<int>(colour));
    button->setMinimumWidth(60);
    return button;
  };
  // Row 0 holds the headings, so index 0 goes to row 1 and is labelled 1. With ten levels, index 8
  // is labelled 9 and the last, index 9, becomes 10+.
  for (std::size_t level = 0; level < backgrounds_.size(); ++level) {
    const int row = static_cast<int>(level) + 1;
    grid->addWidget(new QLabel(level + 1 < backgrounds_.size() ? QString::number(row) : QStringLiteral("10+"), group),
                    row, 0);
    backgrounds_[level] = swatch(fields_.backgroundColours[level]);
    texts_[level] = swatch(fields_.textColours[level]);
    grid->addWidget(backgrounds_[level], row, 1);
    grid->addWidget(texts_[level], row, 2);
  }
  layout->addWidget(group);
  use_ = new QCheckBox(QStringLiteral("&Use Outline Color Scheme"), this);
  use_->setChecked(fields_.useOutlineColours);
  print_ = new QCheckBox(QStringLiteral("&Print Outline Color Scheme"), this);
  print_->setChecked(fields_.printOutlineColours);
  layout->addWidget(use_);
  layout->addWidget(print_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFormatOutlineDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFormatOutlineDlg::reject);
  // The pointer is captured by value, as the constructor's parameter is gone when Help is clicked.
  // Without a context the click does nothing.
  connect(help, &QPushButton::clicked, this, [context] {
    if (context != nullptr) ShowHelpTopic(*context, "dlgf_outlines.html");
  });
  layout->addWidget(buttons);
}

// Copies all swatches back, changed or not, before QDialog::accept() ends the run that the caller
// is waiting on.
void CFormatOutlineDlg::accept() {
  for (std::size_t level = 0; level < backgrounds_.size(); ++level) {
    fields_.backgroundColours[level] = static_cast<ColourRef>(backgrounds_[level]->Colour());
    fields_.textColours[level] = static_cast<ColourRef>(texts_[level]->Colour());
  }
  fields_.useOutlineColours = use_->isChecked();
  fields_.printOutlineColours = print_->isChecked();
  QDialog::accept();
}

bool FormatOutlineColours(CViewBarchart& view, QWidget* parent, const std::function<bool(CFormatOutlineDlg&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  OutlineColourFields fields = OutlineColourFields::FromSettings(view.Settings());
  CFormatOutlineDlg dialog(fields, plan != nullptr ? &plan->Context() : nullptr, parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) TakeOutlineColourFields(view, fields);
  // The repaint is requested after Cancel as well.
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel

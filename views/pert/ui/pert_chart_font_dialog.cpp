/*
 * Unpacks the font choice's parallel arrays into one record per task type for the embedded page to
 * edit, and packs the records back into the caller's choice on OK. Cancel goes to reject and skips
 * the packing, so the style bits and colours in the choice stay as they were.
 */
#include "views/pert/ui/pert_chart_font_dialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace quel {

// One index runs over both the choice's arrays and the page's records, so the two counts must
// agree.
static_assert(kPertFontEntryCount == CDefaultTaskTabFont::kKinds);

CPertChartFont::CPertChartFont(PertFontChoice& choice, ApplicationContext* context, QWidget* parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("Precedence Network Fonts"));
  for (std::size_t entry = 0; entry < fonts_.size(); ++entry)
    fonts_[entry] = {choice_.bold[entry], choice_.italic[entry], choice_.underline[entry], choice_.colour[entry]};
  auto* layout = new QVBoxLayout(this);
  page_ = new CDefaultTaskTabFont(fonts_, choice_.faceName, choice_.pointSize, context, this);
  layout->addWidget(page_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPertChartFont::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPertChartFont::reject);
  layout->addWidget(buttons);
}

void CPertChartFont::accept() {
  // Must come before the loop, which would otherwise copy the styles from before the edit.
  page_->StoreFonts();
  for (std::size_t entry = 0; entry < fonts_.size(); ++entry) {
    choice_.bold[entry] = fonts_[entry].bold;
    choice_.italic[entry] = fonts_[entry].italic;
    choice_.underline[entry] = fonts_[entry].underline;
    choice_.colour[entry] = fonts_[entry].colour;
  }
  QDialog::accept();
}

}  // namespace quel

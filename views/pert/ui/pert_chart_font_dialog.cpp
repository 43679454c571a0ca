#include "views/pert/ui/pert_chart_font_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/ui/colour_picker.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Rows in the order the user reads them; the entries are by task type
// (normal, summary, start milestone, monitor, hammock, finish milestone).
constexpr std::array<int, kPertFontEntryCount> kRowEntries = {0, 1, 2, 5, 3, 4};
constexpr std::array<const char*, kPertFontEntryCount> kRowLabels = {
    "&Normal", "S&ummary", "&Start Milestone", "&Finish Milestone", "M&onitor", "Hammoc&k"};

}  // namespace

CPertChartFont::CPertChartFont(PertFontChoice& choice, ApplicationContext* context, QWidget* parent)
    : QDialog(parent), choice_(choice), context_(context) {
  setWindowTitle(QStringLiteral("Precedence Network Fonts"));
  auto* layout = new QVBoxLayout(this);
  auto* fontGroup = new QGroupBox(QStringLiteral("Task Font"), this);
  auto* fontRow = new QHBoxLayout(fontGroup);
  fontText_ = new QLineEdit(fontGroup);
  fontText_->setReadOnly(true);
  fontButton_ = new QPushButton(QStringLiteral("Font..."), fontGroup);
  fontRow->addWidget(fontText_, 1);
  fontRow->addWidget(fontButton_);
  connect(fontButton_, &QPushButton::clicked, this, [this] { PickFont(); });
  layout->addWidget(fontGroup);
  auto* grid = new QGridLayout;
  const char* headings[] = {"Bold", "Italics", "Underline", "Color"};
  for (int column = 0; column < 4; ++column)
    grid->addWidget(new QLabel(QString::fromLatin1(headings[column]), this), 0, column + 1);
  for (int row = 0; row < kPertFontEntryCount; ++row) {
    const auto entry = static_cast<std::size_t>(kRowEntries[static_cast<std::size_t>(row)]);
    auto* label = new QLabel(QString::fromLatin1(kRowLabels[static_cast<std::size_t>(row)]), this);
    grid->addWidget(label, row + 1, 0);
    const bool values[] = {choice_.bold[entry], choice_.italic[entry], choice_.underline[entry]};
    for (int bit = 0; bit < 3; ++bit) {
      auto* box = new QCheckBox(this);
      box->setChecked(values[bit]);
      boxes_[entry][static_cast<std::size_t>(bit)] = box;
      if (bit == 0) label->setBuddy(box);
      grid->addWidget(box, row + 1, bit + 1);
    }
    auto* colour = new ColourButton(this);
    colour->SetColour(static_cast<int>(choice_.colour[entry]));
    colour->setMinimumWidth(50);
    colours_[entry] = colour;
    grid->addWidget(colour, row + 1, 4);
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPertChartFont::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPertChartFont::reject);
  layout->addWidget(buttons);
  ShowFont();
}

QCheckBox* CPertChartFont::StyleBox(int entry, int bit) const {
  return boxes_.at(static_cast<std::size_t>(entry)).at(static_cast<std::size_t>(bit));
}

void CPertChartFont::ShowFont() {
  fontText_->setText(QString::fromStdString(
      Format(LoadResString(kStrTaskFontDescription), choice_.faceName.c_str(), choice_.pointSize)));
}

void CPertChartFont::PickFont() {
  if (context_ == nullptr) return;
  CFontDlg dialog(*context_, this);
  dialog.colorEnabled = false;
  dialog.stylesEnabled = false;
  dialog.faceName = choice_.faceName;
  dialog.pointSize = choice_.pointSize;
  dialog.Load();
  const bool ok = fontExec_ ? fontExec_(dialog) : dialog.exec() == QDialog::Accepted;
  if (!ok) return;
  choice_.faceName = dialog.faceName;
  choice_.pointSize = dialog.pointSize;
  ShowFont();
}

void CPertChartFont::accept() {
  for (std::size_t entry = 0; entry < static_cast<std::size_t>(kPertFontEntryCount); ++entry) {
    choice_.bold[entry] = boxes_[entry][kBold]->isChecked();
    choice_.italic[entry] = boxes_[entry][kItalic]->isChecked();
    choice_.underline[entry] = boxes_[entry][kUnderline]->isChecked();
    if (colours_[entry]->Colour() >= 0) choice_.colour[entry] = static_cast<ColourRef>(colours_[entry]->Colour());
  }
  QDialog::accept();
}

}  // namespace quel

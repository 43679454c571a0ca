/*
 * Keeps the caller's fonts, face name and point size by reference and edits them through widgets
 * at two different moments. The constructor fills the boxes and colour buttons from the fonts,
 * storing each widget by task kind although the rows appear in another order. A font chosen with
 * the button reaches the caller's face and size as soon as that dialog is confirmed. The boxes and
 * colours stay in the widgets until StoreFonts copies them, so the owner calls it before reading
 * the fonts. The referenced values must outlive the page.
 */
#include "views/barchart/ui/default_task_tab_font.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/ui/colour_picker.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// The rows in the order the user reads them: Normal, Summary, Start
// Milestone, Finish Milestone, Monitor, Hammock, by task kind.
constexpr std::array<int, CDefaultTaskTabFont::kKinds> kTabFontRowKinds = {0, 1, 2, 5, 3, 4};
// Parallel to kTabFontRowKinds, so the two arrays change together: index 3 is "&Finish Milestone"
// here and kind 5 there. Each label has a different letter after its ampersand, which keeps the
// row shortcuts distinct.
constexpr std::array<const char*, CDefaultTaskTabFont::kKinds> kTabFontRowLabels = {
    "&Normal", "S&ummary", "&Start Milestone", "&Finish Milestone", "M&onitor", "Hammoc&k"};

}  // namespace

CDefaultTaskTabFont::CDefaultTaskTabFont(KindFonts& fonts, std::string& faceName, int& pointSize,
                                         ApplicationContext* context, QWidget* parent)
    : QWidget(parent), fonts_(fonts), faceName_(faceName), pointSize_(pointSize), context_(context) {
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
  // Column 0 belongs to the row labels, so heading n goes into column n + 1, above the widgets
  // added below.
  const char* headings[] = {"Bold", "Italics", "Underline", "Color"};
  for (int column = 0; column < 4; ++column)
    grid->addWidget(new QLabel(QString::fromLatin1(headings[column]), this), 0, column + 1);
  for (std::size_t row = 0; row < kTabFontRowKinds.size(); ++row) {
    // Widgets are filed under the kind, not the row. For row 3 the kind is 5: its widgets sit in
    // grid row 4 but are kept in boxes_[5] and colours_[5], which lets StoreFonts walk the fonts
    // without knowing the row order.
    const auto kind = static_cast<std::size_t>(kTabFontRowKinds[row]);
    const TaskKindFont& font = fonts_[kind];
    const int gridRow = static_cast<int>(row) + 1;
    auto* label = new QLabel(QString::fromLatin1(kTabFontRowLabels[row]), this);
    grid->addWidget(label, gridRow, 0);
    // The order must match kBold, kItalic and kUnderline (0, 1, 2), because StoreFonts reads the
    // boxes back by those indexes.
    const bool values[] = {font.bold, font.italic, font.underline};
    for (std::size_t bit = 0; bit < 3; ++bit) {
      auto* box = new QCheckBox(this);
      box->setChecked(values[bit]);
      boxes_[kind][bit] = box;
      // A label cannot take the focus itself, so its shortcut goes to the first box of the row.
      if (bit == 0) label->setBuddy(box);
      grid->addWidget(box, gridRow, static_cast<int>(bit) + 1);
    }
    auto* colour = new ColourButton(this);
    colour->SetColour(static_cast<int>(font.colour));
    colour->setMinimumWidth(50);
    colours_[kind] = colour;
    grid->addWidget(colour, gridRow, 4);
  }
  layout->addLayout(grid);
  layout->addStretch(1);
  ShowFont();
}

// Throws std::out_of_range for a kind outside 0 to 5 or a bit outside 0 to 2; a negative argument
// becomes a huge index in the cast and is caught as well.
QCheckBox* CDefaultTaskTabFont::StyleBox(int kind, int bit) const {
  return boxes_.at(static_cast<std::size_t>(kind)).at(static_cast<std::size_t>(bit));
}

void CDefaultTaskTabFont::StoreFonts() {
  for (std::size_t kind = 0; kind < fonts_.size(); ++kind) {
    TaskKindFont& font = fonts_[kind];
    font.bold = boxes_[kind][kBold]->isChecked();
    font.italic = boxes_[kind][kItalic]->isChecked();
    font.underline = boxes_[kind][kUnderline]->isChecked();
    if (colours_[kind]->Colour() >= 0) font.colour = static_cast<ColourRef>(colours_[kind]->Colour());
  }
}

void CDefaultTaskTabFont::ShowFont() {
  fontText_->setText(
      QString::fromStdString(Format(LoadResString(kStrTaskFontDescription), faceName_.c_str(), pointSize_)));
}

void CDefaultTaskTabFont::PickFont() {
  // The font dialog takes the context by reference, so without one the button does nothing.
  if (context_ == nullptr) return;
  CFontDlg dialog(*context_, this);
  // Colour and styles are set per kind in the grid, so only face and size are open to choice here.
  // All these fields must be set before Load, which copies them into the dialog's controls.
  dialog.colorEnabled = false;
  dialog.stylesEnabled = false;
  dialog.faceName = faceName_;
  dialog.pointSize = pointSize_;
  dialog.Load();
  const bool ok = fontExec_ ? fontExec_(dialog) : dialog.exec() == QDialog::Accepted;
  if (!ok) return;
  faceName_ = dialog.faceName;
  pointSize_ = dialog.pointSize;
  ShowFont();
}

}  // namespace quel

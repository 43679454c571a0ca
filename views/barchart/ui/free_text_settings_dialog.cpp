#include "views/barchart/ui/free_text_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "platform/ui/colour_picker.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

constexpr int kMarginMaximum = 100;
constexpr int kLineWeightMaximum = 20;
constexpr int kBoxSizeMinimum = 5;
constexpr int kBoxSizeMaximum = 100;
constexpr int kLineStyleCount = 6;

QSpinBox* MakeSpin(QWidget* parent, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(minimum, maximum);
  spin->setValue(std::clamp(value, minimum, maximum));
  return spin;
}

QComboBox* MakeChoices(QWidget* parent, unsigned int number, int value) {
  auto* combo = new QComboBox(parent);
  StringArray texts;
  LoadStringList(texts, number);
  for (const std::string& text : texts) combo->addItem(QString::fromStdString(text));
  combo->setCurrentIndex(std::clamp(value, 0, combo->count() - 1));
  return combo;
}

}  // namespace

CFreeTextSheet::CFreeTextSheet(CFreeTextItem& item, QWidget* parent) : QDialog(parent), item_(item) {
  setWindowTitle(QString::fromStdString(LoadResString(kStrFreeTextSettings)));
  tabs_ = new QTabWidget(this);

  auto* textPage = new QWidget(tabs_);
  auto* textLayout = new QVBoxLayout(textPage);
  textLayout->addWidget(new QLabel(QStringLiteral("Box Contents:"), textPage));
  contents_ = new QPlainTextEdit(QString::fromStdString(item.text), textPage);
  textLayout->addWidget(contents_);
  auto* marginBox = new QGroupBox(QStringLiteral("Internal Margin"), textPage);
  auto* marginLayout = new QGridLayout(marginBox);
  const std::array<int, 4> margins{item.marginLeft, item.marginTop, item.marginBottom, item.marginRight};
  const std::array<const char*, 4> marginNames{"Left", "Top", "Bottom", "Right"};
  for (std::size_t side = 0; side < margins_.size(); ++side) {
    margins_[side] = MakeSpin(marginBox, 0, kMarginMaximum, margins[side]);
    const int row = static_cast<int>(side) / 2;
    const int column = static_cast<int>(side) % 2 * 2;
    marginLayout->addWidget(new QLabel(QString::fromLatin1(marginNames[side]), marginBox), row, column);
    marginLayout->addWidget(margins_[side], row, column + 1);
  }
  textLayout->addWidget(marginBox);
  auto* justifyRow = new QFormLayout();
  justification_ = MakeChoices(textPage, kStrJustificationChoices, item.justification);
  justifyRow->addRow(QStringLiteral("Justification:"), justification_);
  textLayout->addLayout(justifyRow);
  tabs_->addTab(textPage, QStringLiteral("&Text"));

  auto* stylePage = new QWidget(tabs_);
  auto* styleLayout = new QFormLayout(stylePage);
  backColour_ = new ColourButton(stylePage);
  backColour_->SetColour(static_cast<int>(item.boxBackColor));
  styleLayout->addRow(QStringLiteral("&Back Color"), backColour_);
  transparent_ = new QCheckBox(QStringLiteral("&Transparent"), stylePage);
  transparent_->setChecked(item.transparent != 0);
  styleLayout->addRow(transparent_);
  lineColour_ = new ColourButton(stylePage);
  lineColour_->SetColour(static_cast<int>(item.lineColor));
  styleLayout->addRow(QStringLiteral("Line &Color"), lineColour_);
  lineStyle_ = new QComboBox(stylePage);
  for (const char* name : {"None", "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"})
    lineStyle_->addItem(QString::fromLatin1(name));
  lineStyle_->setCurrentIndex(std::clamp(item.lineStyle, 0, kLineStyleCount - 1));
  styleLayout->addRow(QStringLiteral("Line &Style"), lineStyle_);
  lineWeight_ = MakeSpin(stylePage, 1, kLineWeightMaximum, item.lineWeight);
  styleLayout->addRow(QStringLiteral("Line &Weight"), lineWeight_);
  tabs_->addTab(stylePage, QStringLiteral("Box Style"));

  auto* sizePage = new QWidget(tabs_);
  auto* sizeLayout = new QFormLayout(sizePage);
  height_ = MakeSpin(sizePage, kBoxSizeMinimum, kBoxSizeMaximum, item.extentBottom);
  width_ = MakeSpin(sizePage, kBoxSizeMinimum, kBoxSizeMaximum, item.extentRight);
  sizeLayout->addRow(QStringLiteral("Height:"), height_);
  sizeLayout->addRow(QStringLiteral("Width:"), width_);
  tabs_->addTab(sizePage, QStringLiteral("Size && Position"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFreeTextSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFreeTextSheet::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  tabs_->setCurrentIndex(0);
}

void CFreeTextSheet::accept() {
  item_.text = contents_->toPlainText().toStdString();
  item_.marginLeft = margins_[0]->value();
  item_.marginTop = margins_[1]->value();
  item_.marginBottom = margins_[2]->value();
  item_.marginRight = margins_[3]->value();
  item_.justification = justification_->currentIndex();
  if (backColour_->Colour() >= 0) item_.boxBackColor = static_cast<ColourRef>(backColour_->Colour());
  item_.transparent = transparent_->isChecked() ? 1 : 0;
  if (lineColour_->Colour() >= 0) item_.lineColor = static_cast<ColourRef>(lineColour_->Colour());
  item_.lineStyle = lineStyle_->currentIndex();
  item_.lineWeight = lineWeight_->value();
  // The size is kept unless the user changed it: a box sized with the mouse
  // may lie outside the page's range.
  if (height_->value() != std::clamp(item_.extentBottom, kBoxSizeMinimum, kBoxSizeMaximum))
    item_.extentBottom = height_->value();
  if (width_->value() != std::clamp(item_.extentRight, kBoxSizeMinimum, kBoxSizeMaximum))
    item_.extentRight = width_->value();
  QDialog::accept();
}

bool RunFreeTextSheet(CFreeTextItem& item, QWidget* parent, const std::function<bool(CFreeTextSheet&)>& exec) {
  CFreeTextSheet sheet(item, parent);
  return exec ? exec(sheet) : sheet.exec() == QDialog::Accepted;
}

}  // namespace quel

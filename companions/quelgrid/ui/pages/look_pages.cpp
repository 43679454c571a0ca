/*
 * Three property pages that edit copies of a grid's look: fonts, colours and a picture. Load
 * copies the values from the grid into the page, the pickers go through Choose, ChooseFile or
 * Clear, which change the copy and emit Edited, and Apply writes the copy back. The grid itself is
 * therefore untouched between Load and Apply. The colour page is driven by one table whose order
 * also fixes the list rows and the stored colour positions.
 */
#include "companions/quelgrid/ui/pages/look_pages.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/colours/ole_colour.h"
#include "platform/ui/dib_image.h"

namespace quel {

namespace {

// Converts a grid font for display and for preselecting the font dialog;
// QuelGridWidget::GridFontOf goes the other way.
QFont QtFontOfGrid(const GridFont& font) {
  QFont qt(QString::fromStdString(font.Name));
  // Qt rejects point sizes of zero or less, so such a font is shown at 8 points, the same fallback
  // GridFontOf uses.
  qt.setPointSizeF(font.Size > 0 ? font.Size : 8.0);
  qt.setBold(font.Bold);
  qt.setItalic(font.Italic);
  qt.setUnderline(font.Underline);
  qt.setStrikeOut(font.Strikethrough);
  return qt;
}

// Splits a translated colour into its bytes, red lowest: 0x00FF8040 gives red 0x40, green 0x80 and
// blue 0xFF. A value that cannot be translated is shown as black.
QColor QtColourOfGrid(std::int32_t colour) {
  const std::optional<ColourRef> rgb = OleTranslateColor(colour);
  const auto value = rgb ? static_cast<std::uint32_t>(*rgb) : 0u;
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// The grid's colour properties the page lists, with their getters and setters.
struct GridColourProperty {
  const char* name;
  // The getter and setter must belong to the same property, since Apply compares through one and
  // writes through the other.
  std::int32_t (QuelGrid::*get)() const;
  void (QuelGrid::*set)(std::int32_t);
};

// Row i of the page's list, colours_[i] and entry i here are the same property. Load, Apply and
// the constructor walk the table in this order, so a new entry needs no other change on the page.
const GridColourProperty kGridColours[] = {
    {"BackColor", &QuelGrid::BackColor, &QuelGrid::SetBackColor},
    {"BackColorSel", &QuelGrid::BackColorSel, &QuelGrid::SetBackColorSel},
    {"ForeColorSel", &QuelGrid::ForeColorSel, &QuelGrid::SetForeColorSel},
    {"DefaultBkColor", &QuelGrid::DefaultBkColor, &QuelGrid::SetDefaultBkColor},
    {"DefaultForeColor", &QuelGrid::DefaultForeColor, &QuelGrid::SetDefaultForeColor},
    {"DefaultBkColorFixed", &QuelGrid::DefaultBkColorFixed, &QuelGrid::SetDefaultBkColorFixed},
    {"DefaultForeColorFixed", &QuelGrid::DefaultForeColorFixed, &QuelGrid::SetDefaultForeColorFixed},
    {"DefaultLineColor", &QuelGrid::DefaultLineColor, &QuelGrid::SetDefaultLineColor},
    {"MaskColor", &QuelGrid::MaskColor, &QuelGrid::SetMaskColor},
};

}  // namespace

FontPageWidget::FontPageWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  const char* labels[] = {"Font:", "FontFixed:"};
  for (int i = 0; i < 2; ++i) {
    layout->addWidget(new QLabel(labels[i], this), i, 0);
    shown_[i] = new QLabel(this);
    layout->addWidget(shown_[i], i, 1);
    auto* pick = new QPushButton("Choose...", this);
    layout->addWidget(pick, i, 2);
    // The index is captured by value because the loop variable is gone by the time the button is
    // clicked. Row 0 is the normal font and row 1 the fixed one, hence i == 1 below.
    connect(pick, &QPushButton::clicked, this, [this, i] {
      bool ok = false;
      const QFont font = QFontDialog::getFont(&ok, QtFontOfGrid(fonts_[i]), this);
      // A cancelled dialog leaves ok false, so the stored font stays and Edited is not emitted.
      if (ok) Choose(i == 1, QuelGridWidget::GridFontOf(font));
    });
  }
  layout->setRowStretch(2, 1);
}

void FontPageWidget::Load(const QuelGrid& grid) {
  fonts_[0] = grid.Font();
  fonts_[1] = grid.FontFixed();
  Show();
}

void FontPageWidget::Choose(bool fixed, const GridFont& font) {
  fonts_[fixed ? 1 : 0] = font;
  Show();
  emit Edited();
}

void FontPageWidget::Show() {
  for (int i = 0; i < 2; ++i) {
    shown_[i]->setText(QString("%1, %2 pt").arg(QString::fromStdString(fonts_[i].Name)).arg(fonts_[i].Size));
    // The label is drawn in the font it names and so serves as a sample.
    shown_[i]->setFont(QtFontOfGrid(fonts_[i]));
  }
}

// Both fonts are written whether or not they were edited, unlike the colours, which are compared
// first.
void FontPageWidget::Apply(QuelGrid& grid) const {
  grid.SetFont(fonts_[0]);
  grid.SetFontFixed(fonts_[1]);
}

ColorsPageWidget::ColorsPageWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  for (const GridColourProperty& property : kGridColours) list_->addItem(property.name);
  layout->addWidget(list_, 1);
  auto* pick = new QPushButton("Choose colour...", this);
  layout->addWidget(pick);
  // The vector gets its full size here, because Load assigns by position and Choose takes its size
  // as the upper limit for an index.
  colours_.assign(std::size(kGridColours), 0);
  connect(pick, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    // With no row selected currentRow is -1, and there is no colour to edit.
    if (row < 0) return;
    const QColor colour = QColorDialog::getColor(QtColourOfGrid(colours_[static_cast<std::size_t>(row)]), this);
    // A cancelled dialog returns an invalid colour. Otherwise the bytes are packed with red
    // lowest, the reverse of QtColourOfGrid: red 0x40, green 0x80, blue 0xFF become 0x00FF8040.
    if (colour.isValid()) Choose(row, colour.red() | (colour.green() << 8) | (colour.blue() << 16));
  });
}

// The member pointers are called through a reference to their element, not
// through kGridColours[i]: under UBSan, GCC's array bounds check reads a
// wrong index when a member pointer is called straight out of an indexed
// element.
void ColorsPageWidget::Load(const QuelGrid& grid) {
  std::size_t i = 0;
  for (const GridColourProperty& property : kGridColours) colours_[i++] = (grid.*property.get)();
  Show();
}

void ColorsPageWidget::Choose(int index, std::int32_t colour) {
  // An index outside the list is ignored without emitting Edited.
  if (index < 0 || static_cast<std::size_t>(index) >= colours_.size()) return;
  colours_[static_cast<std::size_t>(index)] = colour;
  Show();
  emit Edited();
}

void ColorsPageWidget::Show() {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    QPixmap swatch(16, 16);
    swatch.fill(QtColourOfGrid(colours_[i]));
    // Relies on the list holding one item for each stored colour, in the same order.
    list_->item(static_cast<int>(i))->setIcon(QIcon(swatch));
  }
}

void ColorsPageWidget::Apply(QuelGrid& grid) const {
  std::size_t i = 0;
  for (const GridColourProperty& property : kGridColours) {
    // Writes just the colours that differ from the grid's. In design-time mode a Default* setter
    // also rewrites existing cells, so setting an unchanged value would not be harmless.
    if ((grid.*property.get)() != colours_[i]) (grid.*property.set)(colours_[i]);
    ++i;
  }
}

PicturePageWidget::PicturePageWidget(QuelGridWidget& view, QWidget* parent) : QWidget(parent), view_(view) {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("Picture:", this), 0, 0);
  preview_ = new QLabel("(none)", this);
  preview_->setMinimumSize(96, 96);
  layout->addWidget(preview_, 0, 1, 2, 1);
  auto* browse = new QPushButton("Browse...", this);
  auto* clear = new QPushButton("Clear", this);
  layout->addWidget(browse, 0, 2);
  layout->addWidget(clear, 1, 2, Qt::AlignTop);
  layout->setRowStretch(2, 1);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString file =
        QFileDialog::getOpenFileName(this, "Picture", QString(), "Pictures (*.png *.bmp *.jpg *.jpeg *.gif)");
    if (!file.isEmpty()) ChooseFile(file);
  });
  connect(clear, &QPushButton::clicked, this, &PicturePageWidget::Clear);
}

void PicturePageWidget::Load(const QuelGrid& grid) {
  picture_ = grid.Picture();
  // The page has no image to draw from the grid's opaque picture pointer, so it shows a text;
  // setText also removes a preview left by ChooseFile.
  preview_->setText(picture_ ? "(the grid's picture)" : "(none)");
}

bool PicturePageWidget::ChooseFile(const QString& file) {
  const QImage image(file);
  CDIB bitmap;
  // Both the reading and the conversion are checked before any member changes, so a failure keeps
  // the earlier picture and preview.
  if (image.isNull() || !bitmap.SetBitmap(ImageToDib(image))) return false;
  // The view remembers the bitmap by a weak pointer only, so picture_ is what keeps it alive until
  // Apply hands it to the grid.
  picture_ = view_.MakePicture(std::move(bitmap));
  preview_->setPixmap(QPixmap::fromImage(image.scaled(96, 96, Qt::KeepAspectRatio)));
  emit Edited();
  return true;
}

void PicturePageWidget::Clear() {
  picture_.reset();
  preview_->setPixmap(QPixmap());
  preview_->setText("(none)");
  emit Edited();
}

void PicturePageWidget::Apply(QuelGrid& grid) const {
  // Compares the pointers, not the pixels: choosing the same file again makes a new picture and is
  // written.
  if (grid.Picture() != picture_) grid.SetPicture(picture_);
}

}  // namespace quel

/*
 * Shows the colour of the chosen link category as a swatch and lets the user pick another one. The
 * form keeps the category and its colour; the dialog passes it the text and the picked colour,
 * then reads the swatch colour back.
 */
#include "modules/user_field_linker/ui/frm_link_colors.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "modules/user_field_linker/link_colors_window.h"

namespace quel::userfields {

namespace {

// 0x00BBGGRR as the colour it stands for, and back.
QColor ColourOf(std::uint32_t value) {
  // Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}
// The top byte stays 0, as the colour's alpha is not carried over.
std::uint32_t ValueOf(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

}  // namespace

frmLinkColors::frmLinkColors(LinkColorsWindow& form, QWidget* parent,
                             std::function<QColor(const QColor&, QWidget*)> chooseColour)
    : QDialog(parent),
      form_(form),
      chooseColour_(chooseColour ? std::move(chooseColour)
                                 : [](const QColor& initial, QWidget* owner) { return QColorDialog::getColor(initial, owner); }),
      cmbUserType_(new QComboBox),
      lblColor_(new QLabel),
      cmdColor_(new QPushButton(QStringLiteral("..."))) {
  setWindowTitle(QStringLiteral("Link Colors"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  cmbUserType_->setEditable(true);
  cmbUserType_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& entry : form_.CategoryEntries()) cmbUserType_->addItem(QString::fromStdString(entry));
  lblColor_->setFixedSize(40, 20);
  // Without this the label would not paint the Window colour that ShowSwatch sets.
  lblColor_->setAutoFillBackground(true);
  auto* close = new QPushButton(QStringLiteral("Close"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Set color of links with category:")), 0, 0, 1, 3);
  layout->addWidget(cmbUserType_, 1, 0);
  layout->addWidget(lblColor_, 1, 1);
  layout->addWidget(cmdColor_, 1, 2);
  layout->addWidget(close, 2, 2);
  // Connected after the entries are added, so filling the box does not reach the form. Typing in
  // the editable box does, with each change of the text.
  connect(cmbUserType_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    form_.CategoryTextChanged(text.toStdString());
    ShowSwatch();
  });
  connect(cmdColor_, &QPushButton::clicked, this, [this] {
    std::uint32_t current = 0;
    if (!form_.BeginColourChoice(current)) return;
    const QColor chosen = chooseColour_(ColourOf(current), this);
    // A cancelled chooser hands back the colour it began with, so a choice that was begun is also
    // ended.
    form_.EndColourChoice(chosen.isValid() ? ValueOf(chosen) : current);
    ShowSwatch();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  ShowSwatch();
}

void frmLinkColors::ShowSwatch() {
  QPalette palette = lblColor_->palette();
  palette.setColor(QPalette::Window, ColourOf(form_.SwatchColour()));
  lblColor_->setPalette(palette);
}

void ShowLinkColors(LinkColorsWindow& form, QWidget* parent) {
  frmLinkColors dialog(form, parent);
  dialog.exec();
}

}  // namespace quel::userfields

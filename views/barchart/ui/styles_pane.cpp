/*
 * Builds the controls for one shape style and keeps them in step with a StylesPaneModel, which
 * holds the style and its rules. A user's edit goes from the control to the model, and the change
 * code then goes to the owner through Notify(). UpdateControls() works the other way and copies
 * the model's state into the controls. The constructor does not call it, so the owner does so
 * after setting the style and the modes.
 */
#include "views/barchart/ui/styles_pane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "platform/string_ids.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/style_list_delegate.h"
#include "views/barchart/ui/style_item_icon.h"

namespace quel {

namespace {

// These lists show drawn samples; the others show texts from the model.
bool IsSampleList(PaneList list) {
  return list == PaneList::fill || list == PaneList::barStyle || list == PaneList::symbol;
}

// Meant for lists that pass IsSampleList(): anything but a bar style or symbol list comes back as
// fill patterns.
StyleListKind KindOf(PaneList list) {
  if (list == PaneList::barStyle) return StyleListKind::barShapes;
  if (list == PaneList::symbol) return StyleListKind::symbols;
  return StyleListKind::fillPatterns;
}

}  // namespace

// model_ is set up before the body runs, because MakeList() asks it for entries and for whether a
// default is allowed.
CStylesPane::CStylesPane(bool defaultAllowed, QWidget* parent) : QWidget(parent), model_(defaultAllowed) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* interior = new QGroupBox(QStringLiteral("Interior"), this);
  auto* interiorGrid = new QGridLayout(interior);
  colour1_ = MakeColour(ShapeStyle::kColor1, interior);
  colour2_ = MakeColour(ShapeStyle::kColor2, interior);
  colour3_ = MakeColour(ShapeStyle::kColor3, interior);
  auto* interiorLabel = new QLabel(QStringLiteral("C&olor"), interior);
  interiorLabel->setBuddy(colour1_);
  interiorGrid->addWidget(interiorLabel, 0, 0);
  interiorGrid->addWidget(colour1_, 0, 1);
  interiorGrid->addWidget(colour2_, 0, 2);
  interiorGrid->addWidget(colour3_, 0, 3);
  interiorDefault_ = MakeDefault(kPaneInteriorColours, interior);
  interiorGrid->addWidget(interiorDefault_, 0, 4);
  auto* fillLabel = new QLabel(QStringLiteral("F&ill Style"), interior);
  fill_ = MakeList(PaneList::fill, interior);
  fillLabel->setBuddy(fill_);
  interiorGrid->addWidget(fillLabel, 1, 0);
  interiorGrid->addWidget(fill_, 1, 1, 1, 3);
  backColour_ = MakeColour(ShapeStyle::kBackColor, interior);
  interiorGrid->addWidget(new QLabel(QStringLiteral("Background "), interior), 2, 0);
  interiorGrid->addWidget(backColour_, 2, 1);
  backDefault_ = MakeDefault(kPaneBackColour, interior);
  interiorGrid->addWidget(backDefault_, 2, 4);
  barLabel_ = new QLabel(QStringLiteral("Bar St&yle"), interior);
  barStyle_ = MakeList(PaneList::barStyle, interior);
  barLabel_->setBuddy(barStyle_);
  symbolLabel_ = new QLabel(QStringLiteral("Symbol"), interior);
  symbol_ = MakeList(PaneList::symbol, interior);
  symbolLabel_->setBuddy(symbol_);
  // The bar style and symbol rows share grid row 3. UpdateControls() decides which of them is
  // visible.
  interiorGrid->addWidget(barLabel_, 3, 0);
  interiorGrid->addWidget(barStyle_, 3, 1, 1, 3);
  interiorGrid->addWidget(symbolLabel_, 3, 0);
  interiorGrid->addWidget(symbol_, 3, 1, 1, 3);
  layout->addWidget(interior);

  auto* border = new QGroupBox(QStringLiteral("Border"), this);
  auto* borderGrid = new QGridLayout(border);
  borderColour_ = MakeColour(ShapeStyle::kBorderColor, border);
  auto* borderLabel = new QLabel(QStringLiteral("C&olor"), border);
  borderLabel->setBuddy(borderColour_);
  borderGrid->addWidget(borderLabel, 0, 0);
  borderGrid->addWidget(borderColour_, 0, 1);
  borderDefault_ = MakeDefault(kPaneBorderColour, border);
  borderGrid->addWidget(borderDefault_, 0, 2);
  borderSize_ = MakeList(PaneList::borderSize, border);
  borderGrid->addWidget(new QLabel(QStringLiteral("Border Size"), border), 1, 0);
  borderGrid->addWidget(borderSize_, 1, 1);
  layout->addWidget(border);

  auto* effects = new QGroupBox(QStringLiteral("Special Effects"), this);
  auto* effectsGrid = new QGridLayout(effects);
  shadow_ = MakeList(PaneList::shadow, effects);
  transparency_ = MakeList(PaneList::transparency, effects);
  effectsGrid->addWidget(new QLabel(QStringLiteral("Shadow"), effects), 0, 0);
  effectsGrid->addWidget(shadow_, 0, 1);
  effectsGrid->addWidget(new QLabel(QStringLiteral("Transparency"), effects), 1, 0);
  effectsGrid->addWidget(transparency_, 1, 1);
  layout->addWidget(effects);
  layout->addStretch(1);

  // Without "not set" the Default buttons have nothing to store.
  for (QPushButton* button : {interiorDefault_, backDefault_, borderDefault_}) button->setVisible(defaultAllowed);
}

// Creates a list and connects it to Chose(). An entry's position is also its stored data and the
// index given to the model.
QComboBox* CStylesPane::MakeList(PaneList list, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  const bool hasDefault = model_.DefaultAllowed();
  const std::vector<std::string> texts = model_.Texts(list);
  if (IsSampleList(list)) {
    const StyleListKind kind = KindOf(list);
    // The delegate draws the open list, while the icons added below serve the closed box. The
    // combo is the delegate's parent, so they go together.
    combo->setItemDelegate(new StyleListDelegate(kind, hasDefault, DrawCentredListSymbol, combo));
    combo->setIconSize(QSize(kStyleSampleWidth, kStyleSampleHeight));
    for (int index = 0; index < model_.Count(list); ++index)
      combo->addItem(StyleItemIcon(kind, hasDefault, index), QString(), index);
  } else {
    for (std::size_t index = 0; index < texts.size(); ++index)
      combo->addItem(QString::fromStdString(texts[index]), static_cast<int>(index));
  }
  // activated is sent for the user's choices, including picking the current entry again, and not
  // for setCurrentIndex().
  connect(combo, qOverload<int>(&QComboBox::activated), this, [this, list](int index) { Chose(list, index); });
  return combo;
}

// n is the number of a value in ShapeStyle. It also forms the object name, so the name follows the
// style's numbering and not the member's name.
ColourButton* CStylesPane::MakeColour(int n, QWidget* parent) {
  auto* button = new ColourButton(parent);
  button->setObjectName(QStringLiteral("colour%1").arg(n));
  button->SetEmptyText(LoadResString(kStrDefaultEntry));
  button->setMinimumWidth(40);
  // Runs after the button's own colour dialog: a changed colour is stored.
  connect(button, &QPushButton::clicked, this, [this, button, n] {
    // An unchanged colour, as after a cancelled choice, stops here, so the owner hears nothing.
    if (button->Colour() == model_.GetStyle().Value(n)) return;
    Notify(model_.SetColour(n, button->Colour()));
  });
  return button;
}

QPushButton* CStylesPane::MakeDefault(int code, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("&Default"), parent);
  connect(button, &QPushButton::clicked, this, [this, code] {
    // The model changes first, then the controls, then the owner is told, so a notified owner
    // finds the pane already showing the default.
    model_.SetDefault(code);
    UpdateControls();
    Notify(code);
  });
  return button;
}

// Stores the choice and passes on the change code the model gives for it. Calls made while
// UpdateControls() is filling the lists are ignored.
void CStylesPane::Chose(PaneList list, int index) {
  if (updating_) return;
  const int code = model_.Choose(list, index);
  // A new fill changes which colours it uses.
  if (list == PaneList::fill) UpdateControls();
  Notify(code);
}

// An owner that has set no callback is allowed; the edit is still in the model.
void CStylesPane::Notify(int code) {
  if (notify_) notify_(code);
}

// Copies selections, visibility, enabled states and colours from the model. Call it after changing
// the model from outside, since the controls do not watch it.
void CStylesPane::UpdateControls() {
  updating_ = true;
  for (PaneList list : {PaneList::fill, PaneList::shadow, PaneList::borderSize, PaneList::transparency,
                        PaneList::barStyle, PaneList::symbol})
    List(list)->setCurrentIndex(model_.Selection(list));
  // Both lists lie in the same grid cell, so showing them together would put one over the other.
  barStyle_->setVisible(model_.BarListShown());
  barLabel_->setVisible(model_.BarListShown());
  symbol_->setVisible(model_.SymbolListShown());
  symbolLabel_->setVisible(model_.SymbolListShown());
  barStyle_->setEnabled(model_.StyleListEnabled());
  borderColour_->setEnabled(model_.borderEnabled);
  borderDefault_->setEnabled(model_.borderEnabled);
  borderSize_->setEnabled(model_.borderEnabled);
  shadow_->setEnabled(model_.shadowEnabled);
  // The second and third colours depend on the model's state, which is why Chose() comes back here
  // after a new fill.
  colour2_->setEnabled(model_.Colour2Enabled());
  colour3_->setEnabled(model_.Colour3Enabled());
  const ShapeStyle& style = model_.GetStyle();
  for (int n : {ShapeStyle::kColor1, ShapeStyle::kColor2, ShapeStyle::kColor3, ShapeStyle::kBackColor,
                ShapeStyle::kBorderColor})
    ColourOf(n)->SetColour(style.Value(n));
  updating_ = false;
}

// Transparency leaves the switch by break and is returned below, so all paths return a list.
QComboBox* CStylesPane::List(PaneList list) const {
  switch (list) {
    case PaneList::fill: return fill_;
    case PaneList::barStyle: return barStyle_;
    case PaneList::symbol: return symbol_;
    case PaneList::borderSize: return borderSize_;
    case PaneList::shadow: return shadow_;
    case PaneList::transparency: break;
  }
  return transparency_;
}

// A number other than the four named here gives the border colour's button.
ColourButton* CStylesPane::ColourOf(int n) const {
  switch (n) {
    case ShapeStyle::kColor1: return colour1_;
    case ShapeStyle::kColor2: return colour2_;
    case ShapeStyle::kColor3: return colour3_;
    case ShapeStyle::kBackColor: return backColour_;
    default: return borderColour_;
  }
}

// Codes other than the background and border ones give the interior button.
QPushButton* CStylesPane::DefaultButton(int code) const {
  if (code == kPaneBackColour) return backDefault_;
  if (code == kPaneBorderColour) return borderDefault_;
  return interiorDefault_;
}

}  // namespace quel

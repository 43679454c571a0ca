/*
 * Lays the behavior settings out as check boxes, lists and number boxes and keeps them in step
 * with a page model. Each user edit takes one path: the widget's signal sets the model, Show
 * writes the model back to the widgets, then Edited tells the owner. Load enters the same path at
 * Show, so loading a grid emits nothing. The widgets hold no state of their own that outlasts a
 * call to Show.
 */
#include "companions/quelgrid/ui/pages/behavior_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "companions/quelgrid/ui/pages/page_fields.h"

namespace quel {

namespace {

using BehaviorNumber = BehaviorPageModel::Number;
using BehaviorList = BehaviorPageModel::List;
using BehaviorCheck = BehaviorPageModel::Check;

}  // namespace

// The three helpers create a widget, store it under its enumerator and connect it. Show walks the
// arrays in full, so each enumerator below a count needs its add call here before the first Load.
BehaviorPageWidget::BehaviorPageWidget(IPrompt* prompt, QWidget* parent) : QWidget(parent), model_(prompt) {
  setObjectName("prpSCGridBehavior");
  auto* layout = new QGridLayout(this);
  const auto addCheck = [&](BehaviorCheck field, int row, int column) {
    checks_[field] = new QCheckBox(BehaviorPageModel::CheckLabel(field), this);
    layout->addWidget(checks_[field], row, column, 1, 2);
    // The field is captured by value because the helper's parameters are gone when the click
    // comes. clicked fires for the user only, not for setChecked, so Show can't start the handler
    // again.
    connect(checks_[field], &QCheckBox::clicked, this, [this, field](bool ticked) {
      model_.SetTicked(field, ticked);
      Show();
      emit Edited();
    });
  };
  const auto addList = [&](BehaviorList field, int row) {
    layout->addWidget(new QLabel(BehaviorPageModel::ListLabel(field), this), row, 0);
    lists_[field] = MakePageList(BehaviorPageModel::ListTexts(field), this);
    layout->addWidget(lists_[field], row, 1);
    connect(lists_[field], &QComboBox::activated, this, [this, field](int position) {
      model_.SetPosition(field, position);
      Show();
      emit Edited();
    });
  };
  // The label goes to the given column and the box to the next one: the scroll bar size at column
  // 2 has its box, with the unit label beside it, in column 3.
  const auto addNumber = [&](BehaviorNumber field, int row, int column, bool pixels) {
    layout->addWidget(new QLabel(BehaviorPageModel::NumberLabel(field), this), row, column);
    numbers_[field] = new QLineEdit(this);
    auto* place = new QHBoxLayout;
    place->addWidget(numbers_[field], 1);
    if (pixels) place->addWidget(new QLabel("pixels", this));
    layout->addLayout(place, row, column + 1);
    connect(numbers_[field], &QLineEdit::textEdited, this, [this, field](const QString& text) {
      model_.SetText(field, text.toStdString());
      Show();
      emit Edited();
    });
  };
  addCheck(BehaviorPageModel::kRedraw, 0, 0);
  addCheck(BehaviorPageModel::kShowSplit, 0, 2);
  addList(BehaviorPageModel::kAdjustLast, 1);
  addList(BehaviorPageModel::kFocusRect, 2);
  addList(BehaviorPageModel::kResizeMode, 3);
  addCheck(BehaviorPageModel::kResizingRows, 3, 2);
  addList(BehaviorPageModel::kSelectMode, 4);
  addCheck(BehaviorPageModel::kSelectByRowCol, 4, 2);
  addList(BehaviorPageModel::kScrollBarStyle, 5);
  addNumber(BehaviorPageModel::kScrollBarSize, 5, 2, true);
  addList(BehaviorPageModel::kScrollHBar, 6);
  addList(BehaviorPageModel::kScrollVBar, 7);
  addNumber(BehaviorPageModel::kVirtualPageSize, 8, 0, false);
  // Row 9 is empty and takes the spare height, which keeps the fields together at the top.
  layout->setRowStretch(9, 1);
}

void BehaviorPageWidget::Load(const QuelGrid& grid) {
  model_.Load(grid);
  Show();
}

// Rewrites the whole page rather than the edited field alone, so a change the model makes to
// another field, or to its refused mark, shows at once.
void BehaviorPageWidget::Show() {
  for (int f = 0; f < BehaviorPageModel::kNumberCount; ++f) {
    ShowPageText(numbers_[f], model_.Text(static_cast<BehaviorNumber>(f)));
    MarkPageField(numbers_[f], model_.Refused(static_cast<BehaviorNumber>(f)));
  }
  for (int f = 0; f < BehaviorPageModel::kListCount; ++f) ShowPagePosition(lists_[f], model_.Position(static_cast<BehaviorList>(f)));
  for (int f = 0; f < BehaviorPageModel::kCheckCount; ++f) {
    const QSignalBlocker quiet(checks_[f]);
    checks_[f]->setChecked(model_.Ticked(static_cast<BehaviorCheck>(f)));
  }
}

}  // namespace quel

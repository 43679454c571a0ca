/*
 * Builds the general settings page from a table of cells and ties each field to the page model. A
 * user's edit sets the model, Show refreshes all fields from it, and Edited is emitted last. The
 * alignment buttons join that path with the picker's result in place of typed text. Saving isn't
 * done here: the button's click is passed on as SaveRequested, without touching the model.
 */
#include "companions/quelgrid/ui/pages/general_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "companions/quelgrid/ui/pages/alignment_picker_dialog.h"
#include "companions/quelgrid/ui/pages/page_fields.h"

namespace quel {

namespace {

using GeneralNumber = GeneralPageModel::Number;
using GeneralList = GeneralPageModel::List;

// Row by row, left column first, as the page lays its fields out.
struct GeneralCell {
  int row;
  // Counts pairs of label and field, not grid columns; the constructor multiplies it by 3.
  int column;
  bool isList;
  // A list or a number enumerator, as isList says. Both kinds count from zero, so the value alone
  // doesn't tell which field is meant.
  int field;
  bool pixels;
};

}  // namespace

GeneralPageWidget::GeneralPageWidget(IPrompt* prompt, QWidget* parent) : QWidget(parent), model_(prompt) {
  setObjectName("prpSCGridGen");
  auto* layout = new QGridLayout(this);
  // Show walks all numbers and lists, so a new enumerator in the model needs an entry here, or its
  // pointer stays null.
  const GeneralCell cells[] = {
      {0, 0, true, GeneralPageModel::kBorderStyle, false},
      {1, 0, false, GeneralPageModel::kRows, false},
      {1, 1, false, GeneralPageModel::kFixedRows, false},
      {2, 0, false, GeneralPageModel::kCols, false},
      {2, 1, false, GeneralPageModel::kFixedCols, false},
      {3, 0, false, GeneralPageModel::kDefaultHeight, true},
      {3, 1, false, GeneralPageModel::kDefaultHeightFixed, true},
      {4, 0, false, GeneralPageModel::kDefaultWidth, true},
      {4, 1, false, GeneralPageModel::kDefaultWidthFixed, true},
      {5, 0, false, GeneralPageModel::kDefaultTextAlign, false},
      {5, 1, false, GeneralPageModel::kDefaultTextAlignFixed, false},
      {6, 0, true, GeneralPageModel::kGridLines, false},
      {6, 1, false, GeneralPageModel::kGridLineWidth, true},
      {7, 0, true, GeneralPageModel::kPictureMode, false},
      {7, 1, false, GeneralPageModel::kPictureBrightness, false},
      {8, 0, true, GeneralPageModel::kUseMask, false},
      {8, 1, false, GeneralPageModel::kOpacity, false},
  };
  for (const GeneralCell& cell : cells) {
    // Pair 0 uses grid columns 0 and 1, pair 1 uses 3 and 4, and column 2 stays empty between
    // them.
    const int column = cell.column * 3;
    QWidget* field = nullptr;
    if (cell.isList) {
      const auto list = static_cast<GeneralList>(cell.field);
      layout->addWidget(new QLabel(GeneralPageModel::ListLabel(list), this), cell.row, column);
      lists_[list] = MakePageList(GeneralPageModel::ListTexts(list), this);
      field = lists_[list];
      connect(lists_[list], &QComboBox::activated, this, [this, list](int position) {
        model_.SetPosition(list, position);
        Show();
        emit Edited();
      });
    } else {
      const auto number = static_cast<GeneralNumber>(cell.field);
      layout->addWidget(new QLabel(GeneralPageModel::NumberLabel(number), this), cell.row, column);
      numbers_[number] = new QLineEdit(this);
      field = numbers_[number];
      connect(numbers_[number], &QLineEdit::textEdited, this, [this, number](const QString& text) {
        model_.SetText(number, text.toStdString());
        Show();
        emit Edited();
      });
    }
    // The field shares one grid cell with its unit label or picker button, and the stretch of 1
    // gives the field the spare width.
    auto* place = new QHBoxLayout;
    place->addWidget(field, 1);
    if (cell.pixels) place->addWidget(new QLabel("pixels", this));
    // isList has to be tested first, because a list enumerator can have the same value as one of
    // the two alignment numbers.
    const bool alignField = !cell.isList && (cell.field == GeneralPageModel::kDefaultTextAlign ||
                                             cell.field == GeneralPageModel::kDefaultTextAlignFixed);
    if (alignField) {
      const bool fixed = cell.field == GeneralPageModel::kDefaultTextAlignFixed;
      auto* button = new QPushButton("...", this);
      button->setObjectName(fixed ? "cmdTxtAlign(1)" : "cmdTxtAlign(0)");
      align_[fixed ? 1 : 0] = button;
      const auto number = static_cast<GeneralNumber>(cell.field);
      connect(button, &QPushButton::clicked, this, [this, number] {
        const QString picked = PickAlignment(AlignmentPickerModel::Mode::Text, numbers_[number]->text(), this);
        // setText doesn't emit textEdited, so the handler above stays silent and the model must be
        // told on the next line.
        numbers_[number]->setText(picked);
        model_.SetText(number, picked.toStdString());
        Show();
        emit Edited();
      });
      place->addWidget(button);
    }
    layout->addLayout(place, cell.row, column + 1);
  }
  caption_ = new QCheckBox("Use caption", this);
  caption_->setToolTip("Needs a fixed row");
  // The table leaves row 0 without a second pair, and the caption box spans that gap, columns 3
  // and 4.
  layout->addWidget(caption_, 0, 3, 1, 2);
  connect(caption_, &QCheckBox::clicked, this, [this](bool ticked) {
    model_.SetCaptionTicked(ticked);
    Show();
    emit Edited();
  });
  save_ = new QPushButton("Save to registry", this);
  save_->setToolTip("Apply before saving!");
  layout->addWidget(save_, 9, 0, 1, 2);
  // One signal feeds the other directly. Edits not yet applied to the grid aren't applied by this
  // click, hence the tooltip.
  connect(save_, &QPushButton::clicked, this, &GeneralPageWidget::SaveRequested);
  layout->setRowStretch(10, 1);
}

void GeneralPageWidget::Load(const QuelGrid& grid) {
  model_.Load(grid);
  Show();
}

// Refreshes text, refused marks, list positions and the caption box together, since an edit to one
// field can alter how another stands.
void GeneralPageWidget::Show() {
  for (int f = 0; f < GeneralPageModel::kNumberCount; ++f) {
    const auto field = static_cast<GeneralNumber>(f);
    ShowPageText(numbers_[field], model_.Text(field));
    MarkPageField(numbers_[field], model_.Refused(field));
  }
  for (int f = 0; f < GeneralPageModel::kListCount; ++f) {
    ShowPagePosition(lists_[f], model_.Position(static_cast<GeneralList>(f)));
  }
  // Lives to the end of the function and so covers both caption calls below.
  const QSignalBlocker quiet(caption_);
  caption_->setChecked(model_.CaptionTicked());
  // The model decides whether a caption is possible, so the box is enabled or greyed again after
  // each edit, not just on Load.
  caption_->setEnabled(model_.CaptionEnabled());
}

}  // namespace quel

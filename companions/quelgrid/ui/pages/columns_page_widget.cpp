/*
 * Edits the columns of one setting set at a time: the left side picks the set, its column count
 * and a column, the right side edits that column. Handlers pass the user's input to the page model
 * and then call Show, which rewrites all widgets from it. Edited follows only where a column field
 * or the count text was changed, not when another set or column is picked. The count is typed
 * first and applied in a second step through the button beside it, which needs a grid from Load.
 */
#include "companions/quelgrid/ui/pages/columns_page_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/pages/alignment_picker_dialog.h"
#include "companions/quelgrid/ui/pages/page_fields.h"

namespace quel {

namespace {

using ColumnsText = ColumnsPageModel::TextField;
using ColumnsList = ColumnsPageModel::ListField;
using ColumnsCheck = ColumnsPageModel::CheckField;

}  // namespace

ColumnsPageWidget::ColumnsPageWidget(IPrompt* prompt, QWidget* parent) : QWidget(parent), model_(prompt) {
  setObjectName("prpSCGridColumns");
  auto* layout = new QGridLayout(this);
  // Left part: the set, its column count and its columns.
  layout->addWidget(new QLabel("Setting index:", this), 0, 0);
  auto* indexPlace = new QHBoxLayout;
  index_ = new QLineEdit(this);
  upDown_ = new QSpinBox(this);
  upDown_->setObjectName("UpDown1");
  upDown_->setRange(0, 10);
  // As wide as it is high, the spin box is little more than its arrows; the index itself is read
  // and typed in the line edit beside it.
  upDown_->setFixedWidth(upDown_->sizeHint().height());
  upDown_->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  indexPlace->addWidget(index_, 1);
  indexPlace->addWidget(upDown_);
  layout->addLayout(indexPlace, 0, 1);
  layout->addWidget(new QLabel("Cols:", this), 1, 0);
  auto* colsPlace = new QHBoxLayout;
  cols_ = new QLineEdit(this);
  colsButton_ = new QToolButton(this);
  colsButton_->setObjectName("cmdCols");
  colsButton_->setArrowType(Qt::RightArrow);
  colsButton_->setToolTip("Take the number of columns");
  colsPlace->addWidget(cols_, 1);
  colsPlace->addWidget(colsButton_);
  layout->addLayout(colsPlace, 1, 1);
  list_ = new QListWidget(this);
  // Nine rows from row 2 reach row 10, the one that stretches, so the list grows with the page
  // while the fields on the right stay at the top.
  layout->addWidget(list_, 2, 0, 9, 2);

  // Right part: the chosen column's fields.
  const auto addCheck = [&](ColumnsCheck field, const char* label, QBoxLayout* place) {
    checks_[field] = new QCheckBox(label, this);
    if (place != nullptr) place->addWidget(checks_[field]);
    connect(checks_[field], &QCheckBox::clicked, this, [this, field](bool ticked) {
      model_.SetTicked(field, ticked);
      Show();
      emit Edited();
    });
  };
  auto* flags = new QHBoxLayout;
  addCheck(ColumnsPageModel::kDisable, "Disable", flags);
  addCheck(ColumnsPageModel::kHide, "Hide", flags);
  addCheck(ColumnsPageModel::kNoResize, "No resize", flags);
  layout->addLayout(flags, 0, 2, 1, 3);
  // Places only the label and returns the box, so the caller chooses its cell and span: a caption
  // covers columns 3 and 4, a margin just column 3.
  const auto addText = [&](ColumnsText field, const char* label, int row, int column) {
    layout->addWidget(new QLabel(label, this), row, column);
    texts_[field] = new QLineEdit(this);
    connect(texts_[field], &QLineEdit::textEdited, this, [this, field](const QString& text) {
      model_.SetText(field, text.toStdString());
      Show();
      emit Edited();
    });
    return texts_[field];
  };
  const auto addList = [&](ColumnsList field, const char* label, int row) {
    layout->addWidget(new QLabel(label, this), row, 2);
    lists_[field] = MakePageList(ColumnsPageModel::ListTexts(field), this);
    connect(lists_[field], &QComboBox::activated, this, [this, field](int position) {
      model_.SetPosition(field, position);
      Show();
      emit Edited();
    });
    return lists_[field];
  };
  layout->addWidget(addText(ColumnsPageModel::kCaption, "Caption:", 1, 2), 1, 3, 1, 2);
  layout->addWidget(addText(ColumnsPageModel::kSource, "Column source:", 2, 2), 2, 3, 1, 2);
  layout->addWidget(addList(ColumnsPageModel::kMode, "Mode:", 3), 3, 3, 1, 2);
  layout->addWidget(addList(ColumnsPageModel::kStyle, "Style:", 4), 4, 3);
  addCheck(ColumnsPageModel::kCustom, "Custom", nullptr);
  layout->addWidget(checks_[ColumnsPageModel::kCustom], 4, 4);
  layout->addWidget(addText(ColumnsPageModel::kFormat, "Format:", 5, 2), 5, 3, 1, 2);
  const auto addAlignment = [&](ColumnsText field, const char* label, int row, AlignmentPickerModel::Mode mode) {
    layout->addWidget(addText(field, label, row, 2), row, 3);
    auto* button = new QPushButton("...", this);
    button->setObjectName(mode == AlignmentPickerModel::Mode::Text ? "cmdTxtAlign" : "cmdPicAlign");
    layout->addWidget(button, row, 4);
    // The picked value goes to the model and reaches the box through Show. PickAlignment returns a
    // number after Cancel too, so the handler runs to its end however the dialog was closed.
    connect(button, &QPushButton::clicked, this, [this, field, mode] {
      const QString picked = PickAlignment(mode, texts_[field]->text(), this);
      model_.SetText(field, picked.toStdString());
      Show();
      emit Edited();
    });
    align_[mode == AlignmentPickerModel::Mode::Text ? 0 : 1] = button;
  };
  addAlignment(ColumnsPageModel::kTextAlign, "Text alignment:", 6, AlignmentPickerModel::Mode::Text);
  addAlignment(ColumnsPageModel::kPicAlign, "Pic. alignment:", 7, AlignmentPickerModel::Mode::Picture);
  layout->addWidget(addText(ColumnsPageModel::kMarginLeft, "Text margin Left:", 8, 2), 8, 3);
  auto* right = new QHBoxLayout;
  right->addWidget(new QLabel("Right:", this));
  // Built by hand because this box shares its cell with a label on either side; its handler must
  // match the one in addText. The pixel width below is made the same way.
  texts_[ColumnsPageModel::kMarginRight] = new QLineEdit(this);
  right->addWidget(texts_[ColumnsPageModel::kMarginRight]);
  right->addWidget(new QLabel("pixels", this));
  layout->addLayout(right, 8, 4);
  connect(texts_[ColumnsPageModel::kMarginRight], &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetText(ColumnsPageModel::kMarginRight, text.toStdString());
    Show();
    emit Edited();
  });
  layout->addWidget(addText(ColumnsPageModel::kWidthPercent, "Column width:", 9, 2), 9, 3);
  auto* width = new QHBoxLayout;
  width->addWidget(new QLabel("%", this));
  texts_[ColumnsPageModel::kWidth] = new QLineEdit(this);
  width->addWidget(texts_[ColumnsPageModel::kWidth]);
  width->addWidget(new QLabel("pixels", this));
  layout->addLayout(width, 9, 4);
  connect(texts_[ColumnsPageModel::kWidth], &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.SetText(ColumnsPageModel::kWidth, text.toStdString());
    Show();
    emit Edited();
  });
  layout->setRowStretch(10, 1);

  connect(index_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.TypeIndex(text.toStdString());
    Show();
  });
  // A line edit has no signal for the Up and Down keys, so eventFilter catches them for the index.
  index_->installEventFilter(this);
  // valueChanged fires for setValue as well as for the user, unlike the other signals used here.
  // Show therefore has to block the spin box while it writes, or its own write would come back as
  // a step by the user.
  connect(upDown_, &QSpinBox::valueChanged, this, [this](int value) {
    model_.SetUpDown(value);
    Show();
  });
  connect(cols_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.TypeCols(text.toStdString());
    Show();
    emit Edited();
  });
  // The count is taken when the button beside "Cols:" gets the focus, clicked or tabbed to.
  colsButton_->setFocusPolicy(Qt::StrongFocus);
  colsButton_->installEventFilter(this);
  // A click on the unfocused button applies the count on FocusIn and again on clicked. A further
  // click, with the focus already there, has only clicked to rely on.
  connect(colsButton_, &QToolButton::clicked, this, &ColumnsPageWidget::ApplyCount);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    model_.ChooseColumn(list_->row(item));
    Show();
  });
}

// FocusIn is only observed and still reaches the button. Up and Down in the index box are consumed
// by returning true, so the line edit never sees them; other keys pass through as normal typing.
bool ColumnsPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == colsButton_ && event->type() == QEvent::FocusIn) ApplyCount();
  if (watched == index_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (key == Qt::Key_Up) {
        model_.IndexKeyUp();
      } else {
        model_.IndexKeyDown();
      }
      Show();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Does nothing until a grid has been loaded. The default width is read from the grid at this
// moment, not remembered from Load, and is passed to the model along with the request to apply the
// typed count.
void ColumnsPageWidget::ApplyCount() {
  if (grid_ == nullptr) return;
  model_.ApplyColumnCount(grid_->DefaultWidth());
  Show();
}

// Keeps the grid's address for ApplyCount, so the grid must outlive the page's use of it or be
// replaced by another Load.
void ColumnsPageWidget::Load(const QuelGrid& grid) {
  grid_ = &grid;
  model_.Load(grid);
  Show();
}

// Writes the model to all widgets, left side first. It runs inside the widgets' own signal
// handlers, so it must neither trigger them again nor destroy an item that is being handled.
void ColumnsPageWidget::Show() {
  ShowPageText(index_, model_.IndexText());
  {
    const QSignalBlocker quiet(upDown_);
    // setValue clamps to the range set in the constructor: a model value of 12 would show as 10,
    // and with signals blocked the model wouldn't hear of it.
    upDown_->setValue(model_.UpDownValue());
  }
  ShowPageText(cols_, model_.ColsText());
  QStringList entries;
  for (const std::string& entry : model_.ColumnList()) entries << QString::fromStdString(entry);
  QStringList shown;
  for (int i = 0; i < list_->count(); ++i) shown << list_->item(i)->text();
  // The list is rebuilt only when its texts differ. A click on a column ends up here too, and
  // rebuilding each time would delete the clicked item during its own signal and lose the scroll
  // position.
  if (shown != entries) {
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(entries);
  }
  {
    const QSignalBlocker quiet(list_);
    // Must follow the rebuild, since clearing the list also drops its current row.
    list_->setCurrentRow(model_.ChosenColumn());
  }
  for (int f = 0; f < ColumnsPageModel::kTextFieldCount; ++f) {
    const auto field = static_cast<ColumnsText>(f);
    ShowPageText(texts_[field], model_.Text(field));
    MarkPageField(texts_[field], model_.Refused(field));
  }
  // Comes after the loop above, which sets or removes the mark of each text field. This step only
  // adds marks, so a width refused for its own sake stays marked when there is no warning.
  for (QLineEdit* widthField : {texts_[ColumnsPageModel::kWidthPercent], texts_[ColumnsPageModel::kWidth]}) {
    if (model_.WidthWarning()) MarkPageField(widthField, true);
  }
  for (int f = 0; f < ColumnsPageModel::kListFieldCount; ++f) {
    ShowPagePosition(lists_[f], model_.Position(static_cast<ColumnsList>(f)));
  }
  for (int f = 0; f < ColumnsPageModel::kCheckFieldCount; ++f) {
    const QSignalBlocker quiet(checks_[f]);
    checks_[f]->setChecked(model_.Ticked(static_cast<ColumnsCheck>(f)));
  }
}

}  // namespace quel

/*
 * Connects the date, leveling option, user field and notes pages of the task box to their engine
 * pages. Load() brings a page's state into its widgets; edits in the limits and the notes are
 * committed when the control loses the focus, by event filters on these controls. A commit the
 * page takes is followed by Load(), while refused text stays in the control for the user to
 * correct. The two widgets with such filters set loading_ while they fill their controls, so that
 * nothing is committed from there.
 */
#include "document/task_edit/ui/split_user_pages_widgets.h"

#include <QComboBox>
#include <QTimer>

#include <algorithm>
#include <string>
#include <utility>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "document/task_edit/split_pages.h"
#include "document/task_edit/ui/page_widget_helpers.h"
#include "document/task_edit/user_field_pages.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// A narrower dates page is not laid out: its grid keeps the place it had.
constexpr int kMinimumWidth = 100;
// The spin range of the limits.
constexpr int kLimitMaximum = 9999;

}  // namespace

SplitDatesPageWidget::SplitDatesPageWidget(CTaskBoxSplitDates& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2325"));
  grid_ = new GridWidget(page_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("1586"));
  SetUpPageGrid(*grid_);
}

// Qt deletes child widgets in the base destructor, when this class's own members are already gone,
// so the children are detached first.
SplitDatesPageWidget::~SplitDatesPageWidget() { DetachChildrenFromOwner(*this); }

// The page is updated before its grid is laid out and refreshed, so the grid shows the rows of the
// current task.
void SplitDatesPageWidget::Load() {
  page_.UpdatePage();
  grid_->SetDatePlan(DateEntryOf(page_.GetDocument()));
  page_.Layout(grid_->viewport()->width());
  grid_->ItemModel().Refresh();
}

void SplitDatesPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() < kMinimumWidth) return;
  // The grid follows the page up to 500 pixels: a page 400 wide gives it 400, one 800 wide gives
  // it 500.
  grid_->setGeometry(0, 0, width() < 500 ? width() : 500, height());
  // The viewport has its new width only after setGeometry(), and the columns are worked out from
  // that.
  page_.Layout(grid_->viewport()->width());
  grid_->ApplyLayout();
}

SplitOptionsPageWidget::SplitOptionsPageWidget(CTaskBoxSplitOptions& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2326"));
  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Resource Leveling Options"), this);
  outer->addWidget(group);
  outer->addStretch(1);
  auto* form = new QFormLayout(group);
  choice_ = new QComboBox(group);
  choice_->setObjectName(QStringLiteral("482"));
  for (const std::string& text : CTaskBoxSplitOptions::ChoiceTexts()) choice_->addItem(ToQt(text));
  // No choice is shown until Load() has asked the page for one.
  choice_->setCurrentIndex(-1);
  form->addRow(choice_);
  const struct {
    int id;
    const char* label;
  } limits[] = {{1566, "Maximum number of suspends allowed"},
                {1567, "Mimimum duration for each work period"},
                {1568, "Maximum duration for each non-work period"}};
  // The loop index is both the Limit value and the slot in limits_ and spinButtons_, so the
  // table's rows must stay in the order of that enum.
  for (int i = 0; i < 3; ++i) {
    auto* line = new QLineEdit(group);
    line->setObjectName(QString::number(limits[i].id));
    line->installEventFilter(this);
    limits_[i] = line;
    const auto limit = static_cast<CTaskBoxSplitOptions::Limit>(i);
    // The spin buttons at the box's right, and the arrow keys, step its number.
    const SpinShown shown = [limit](const QString& stepped) {
      // A stepped number goes through the same test as a typed one, so both ways of entering it
      // show the same text.
      return CTaskBoxSplitOptions::ShowsUnlimited(limit, stepped.toStdString())
                 ? ToQt(CTaskBoxSplitOptions::UnlimitedText())
                 : stepped;
    };
    form->addRow(QString::fromLatin1(limits[i].label), AddSpinButtons(*line, kLimitMaximum, shown, &spinButtons_[i]));
    // textEdited comes only from the user's editing, so the setText() inside doesn't call this
    // handler again.
    connect(line, &QLineEdit::textEdited, this, [this, line, limit](const QString& text) {
      if (!loading_ && CTaskBoxSplitOptions::ShowsUnlimited(limit, text.toStdString()))
        line->setText(ToQt(CTaskBoxSplitOptions::UnlimitedText()));
    });
  }
  // activated comes only from the user's pick, not from setCurrentIndex(). Load() follows because
  // the choice can change which limits are enabled and what they show.
  connect(choice_, &QComboBox::activated, this, [this](int index) {
    if (loading_) return;
    page_.OnChoice(index);
    Load();
  });
}

SplitOptionsPageWidget::~SplitOptionsPageWidget() { DetachChildrenFromOwner(*this); }

void SplitOptionsPageWidget::ShowEnabled() {
  for (int i = 0; i < 3; ++i) {
    limits_[i]->setEnabled(page_.LimitsEnabled());
    for (QToolButton* button : spinButtons_[i]) button->setEnabled(page_.LimitsEnabled());
  }
}

void SplitOptionsPageWidget::Load() {
  page_.UpdatePage();
  // Without a task the controls keep what they last showed.
  if (page_.GetTask() == nullptr) return;
  loading_ = true;
  for (int i = 0; i < 3; ++i) limits_[i]->setText(ToQt(page_.LimitText(static_cast<CTaskBoxSplitOptions::Limit>(i))));
  choice_->setCurrentIndex(page_.GetChoice());
  ShowEnabled();
  loading_ = false;
}

// Commits a limit when its line loses the focus. Other events pass through untouched, and so does
// everything that happens while Load() is filling the lines.
bool SplitOptionsPageWidget::eventFilter(QObject* watched, QEvent* event) {
  auto* line = qobject_cast<QLineEdit*>(watched);
  if (line == nullptr || loading_) return QWidget::eventFilter(watched, event);
  int limit = 0;
  while (limit < 3 && limits_[limit] != line) ++limit;
  if (limit == 3) return false;
  const auto which = static_cast<CTaskBoxSplitOptions::Limit>(limit);
  if (event->type() == QEvent::FocusOut && line->isEnabled()) {
    const std::string text = line->text().toStdString();
    // There are three outcomes: a committed text is shown again as the page now holds it; a text
    // that was not taken and differs from the field was refused and is kept; a text equal to the
    // field needs nothing.
    if (page_.CommitLimit(which, text)) Load();
    else if (page_.GetFieldText(CTaskBoxSplitOptions::FieldOfLimit(which)) != text) KeepRefusedText(*line);
  }
  // The line edit still has to see its own focus event, so the filter never swallows it.
  return false;
}

UserFieldsPageWidget::UserFieldsPageWidget(CTaskBoxUserFields& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QString::number(page_.GetPageId()));
  for (int i = 0; i < page_.GridCount(); ++i) {
    auto* grid = new GridWidget(page_.Grid(i).Cells(), this);
    SetUpPageGrid(*grid);
    CUserFieldGrid& cells = page_.Grid(i);
    // The grid model is captured by reference and belongs to the page, which has to outlive this
    // widget. A negative row or column is passed on to it as well, but there is no cell to repaint
    // then.
    grid->SetFocusCellHook([&cells, grid](int row, int column) {
      cells.SetFocusCell(row, column);
      if (row >= 0 && column >= 0) grid->ItemModel().CellChanged(row, column);
    });
    grids_[i] = grid;
  }
}

UserFieldsPageWidget::~UserFieldsPageWidget() { DetachChildrenFromOwner(*this); }

void UserFieldsPageWidget::Load() {
  page_.UpdatePage();
  for (int i = 0; i < page_.GridCount(); ++i) {
    grids_[i]->SetDatePlan(DateEntryOf(page_.GetDocument()));
    grids_[i]->ItemModel().Refresh();
  }
  // The columns are placed again because the update may have changed them.
  Place();
}

void UserFieldsPageWidget::Place() {
  const std::vector<CTaskBoxUserFields::GridPlace> places = page_.Layout(width());
  for (std::size_t i = 0; i < places.size(); ++i) {
    GridWidget& grid = *grids_[i];
    grid.setGeometry(places[i].left, 0, places[i].width, height());
    // The value column fills what the grid's frame leaves.
    GridCellModel& cells = page_.Grid(static_cast<int>(i)).Cells();
    // The frame takes part of the grid's width, so the viewport is measured after setGeometry():
    // with 298 inside and 120 for column 0, column 1 gets 178.
    cells.SetColumnWidth(1, grid.viewport()->width() - cells.GetColumnWidth(0));
    grid.ApplyLayout();
  }
}

void UserFieldsPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

UserNotesPageWidget::UserNotesPageWidget(CTaskBoxUserNotes& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2020"));
  const char* labels[] = {"Notes 1", "Notes 2"};
  const int ids[] = {125, 135};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
    // No layout manager sizes these labels, and resizeEvent() needs their height.
    label->adjustSize();
    labels_[i] = label;
    notes_[i] = new QPlainTextEdit(this);
    notes_[i]->setObjectName(QString::number(ids[i]));
    notes_[i]->installEventFilter(this);
  }
}

UserNotesPageWidget::~UserNotesPageWidget() { DetachChildrenFromOwner(*this); }

void UserNotesPageWidget::Load() {
  if (page_.GetTask() == nullptr) return;
  loading_ = true;
  for (int i = 0; i < 2; ++i) {
    const QString text = ToQt(page_.GetFieldText(CTaskBoxUserNotes::FieldOfBox(i)));
    // Replacing equal text would lose the cursor position and the undo history.
    if (notes_[i]->toPlainText() != text) notes_[i]->setPlainText(text);
  }
  loading_ = false;
}

bool UserNotesPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::FocusOut || loading_) return QWidget::eventFilter(watched, event);
  for (int i = 0; i < 2; ++i) {
    if (watched != notes_[i]) continue;
    const std::string text = notes_[i]->toPlainText().toStdString();
    if (page_.CommitNotes(i, text)) {
      Load();
    } else if (page_.GetFieldText(CTaskBoxUserNotes::FieldOfBox(i)) != text) {
      // Refused: the text stays, all selected, with the focus.
      notes_[i]->selectAll();
      QPlainTextEdit* box = notes_[i];
      // The focus is still moving elsewhere during FocusOut, so taking it back waits for the event
      // loop. With the box as context, the call is dropped if the box is deleted first.
      QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
  }
  return false;
}

void UserNotesPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const std::vector<CTaskBoxUserNotes::BoxPlace> places = CTaskBoxUserNotes::Layout(width());
  // No places means there is nothing to lay out at this width, and the boxes stay where they are.
  if (places.empty()) return;
  // One label's height serves both columns, which keeps the tops of the two boxes level.
  const int top = labels_[1]->height();
  for (int i = 0; i < 2; ++i) {
    labels_[i]->move(places[static_cast<std::size_t>(i)].left, 0);
    notes_[i]->setGeometry(places[static_cast<std::size_t>(i)].left, top, places[static_cast<std::size_t>(i)].width,
                           height() - top);
  }
}

}  // namespace quel

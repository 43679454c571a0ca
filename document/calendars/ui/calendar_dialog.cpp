/*
 * Builds the Calendars window and keeps its widgets in step with CalendarDialogModel, which holds
 * the selection and makes the edits. A typical handler runs a small dialog, hands an accepted
 * result to the model and calls ShowModel, which redraws the month and the exceptions from it.
 * While widgets are filled from the model, filling_ is set, so that the list and grid signals this
 * raises are not taken for choices of the user. The constructor connects everything before the
 * first fill. Cancel goes through reject, which has the model restore its backup before the window
 * closes.
 */
#include "document/calendars/ui/calendar_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "document/calendars/calendar_edit_forms.h"
#include "document/calendars/calendar_files.h"
#include "document/calendars/ui/calendar_exception_dialog.h"
#include "document/calendars/ui/calendar_file_dialogs.h"
#include "document/options/plan_options_command.h"
#include "document/options/ui/plan_options_dialog.h"
#include "platform/ui/pictures/program_pictures.h"
#include "document/calendars/ui/calendar_name_dialogs.h"
#include "document/calendars/ui/calendar_nav_button.h"
#include "document/calendars/ui/calendar_week_dialogs.h"
#include "document/risk/summary/ui/risk_calendar_dialog.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/xml/xml_document_wrapper.h"
#include "scheduling/calendars/dialogs/calendar_day_colours.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

// Today's day number is bold and says "Today" as its tip.
class MonthDayDelegate final : public QStyledItemDelegate {
 public:
  MonthDayDelegate(CalendarDialogModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Entry can be null for a cell, so it is tested before the today flag is read, here and in the
    // tip.
    const CalendarDayEntry* entry = model_.MonthGrid().Entry(index.row(), index.column());
    if (entry != nullptr && entry->today) option->font.setBold(true);
    option->displayAlignment = Qt::AlignCenter;
  }
  // The selected day keeps its colour and gets a frame instead.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base class would paint the selection colour over the day's own, so it gets a copy of the
    // option without the selected and focus states.
    QStyleOptionViewItem plain = option;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);
    if (!selected || model_.MonthGrid().Entry(index.row(), index.column()) == nullptr) return;
    // The painter goes on to other cells after this one, so the pen is put back.
    painter->save();
    painter->setPen(QPen(Qt::black, 2));
    // A pen 2 wide reaches 1 to either side of its line, so the rectangle is drawn 1 inside the
    // cell. In a cell 64 wide from 0 the lines stand at 1 and 63 and cover 0 to 2 and 62 to 64,
    // all within the cell.
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
  }
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    const CalendarDayEntry* entry = model_.MonthGrid().Entry(index.row(), index.column());
    if (event->type() == QEvent::ToolTip && entry != nullptr && entry->today) {
      QToolTip::showText(event->globalPos(), QString::fromStdString(LoadResString(kStrTodayTip)), view);
      // True ends the event here; every other cell and event gets the base class's handling.
      return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }

 private:
  CalendarDialogModel& model_;
};

// Shared by the month grid and the exceptions grid: no headers, a default row height and the
// column widths kept in the cell model.
GridWidget* MakeDialogGrid(GridCellModel& cells, int rowHeight, QWidget* parent) {
  auto* grid = new GridWidget(cells, parent);
  grid->horizontalHeader()->hide();
  // Qt's own minimum would widen narrow columns; 1 lets the model's widths stand.
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // With no edit trigger a double click opens no cell editor and is left to the handlers connected
  // in the constructor.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->SetUseModelWidths(true);
  return grid;
}

QLabel* LegendSwatch(ColourRef colour, QWidget* parent) {
  auto* swatch = new QLabel(parent);
  swatch->setFixedSize(16, 16);
  // A label paints no background of its own; with this on it fills itself with the palette's
  // Window colour, which is set to the swatch colour below.
  swatch->setAutoFillBackground(true);
  QPalette colours = swatch->palette();
  colours.setColor(QPalette::Window, ToQColor(colour));
  swatch->setPalette(colours);
  swatch->setFrameStyle(QFrame::Box);
  return swatch;
}

}  // namespace

// Builds the window from top to bottom, connects the handlers and then fills it. The model is held
// by reference and must outlive the window.
CCalendarDlg::CCalendarDlg(CalendarDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Calendars"));
  setWindowIcon(ProgramPicture(QStringLiteral("Icons"), QStringLiteral("5044")));
  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
  connect(file->addAction(QStringLiteral("Delete Selected Calendar")), &QAction::triggered, this, [this] { OnDeleteCalendar(); });
  connect(file->addAction(QStringLiteral("Rename Selected Calendar...")), &QAction::triggered, this, [this] { OnRenameCalendar(); });
  connect(file->addAction(QStringLiteral("Probabilistic Data for Selected Calendar...")), &QAction::triggered, this,
          [this] { OnProbabilistic(); });
  connect(file->addAction(QStringLiteral("Import Calendars...")), &QAction::triggered, this, [this] { OnImport(); });
  connect(file->addAction(QStringLiteral("Export Calendars...")), &QAction::triggered, this, [this] { OnExport(); });
  layout->setMenuBar(menuBar_);

  auto* top = new QHBoxLayout;
  list_ = new QComboBox(this);
  list_->setMinimumWidth(200);
  auto* newCalendar = new QPushButton(QStringLiteral("&New Calendar..."), this);
  top->addWidget(list_, 1);
  top->addWidget(newCalendar);
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* monthColumn = new QVBoxLayout;
  auto* navigation = new QHBoxLayout;
  // One row per button: its text, its repeat time and the month step it asks for. The order is
  // that of nav_, where 0 and 1 go to the left of the month button and 2 and 3 to the right.
  const struct {
    const char* text;
    int repeat;
    CalendarMonthStep step;
  } steps[4] = {{"<<", CBtnCalNav::kYearRepeatMs, CalendarMonthStep::previousYear},
                {"<", CBtnCalNav::kMonthRepeatMs, CalendarMonthStep::previousMonth},
                {">", CBtnCalNav::kMonthRepeatMs, CalendarMonthStep::nextMonth},
                {">>", CBtnCalNav::kYearRepeatMs, CalendarMonthStep::nextYear}};
  month_ = new QPushButton(this);
  month_->setAutoDefault(false);
  for (int i = 0; i < 4; ++i) {
    // Captured by value below, because the button's function is called long after the steps array
    // is gone.
    const CalendarMonthStep step = steps[i].step;
    nav_[i] = new CBtnCalNav(QString::fromLatin1(steps[i].text), steps[i].repeat,
                             [this, step] {
                               // A step the model refuses leaves the window untouched, and the
                               // false result passes that on to the button.
                               if (!model_.Step(step)) return false;
                               ShowMonth();
                               return true;
                             },
                             this);
    nav_[i]->setMaximumWidth(36);
  }
  navigation->addWidget(nav_[0]);
  navigation->addWidget(nav_[1]);
  navigation->addWidget(month_, 1);
  navigation->addWidget(nav_[2]);
  navigation->addWidget(nav_[3]);
  monthColumn->addLayout(navigation);
  monthGrid_ = MakeDialogGrid(model_.MonthGrid().Cells(), CGridCalendar::kRowHeight, this);
  // The view does not take ownership of a delegate; the grid given as its parent is what deletes
  // it.
  monthGrid_->setItemDelegate(new MonthDayDelegate(model_, monthGrid_));
  monthGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  monthGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  monthGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The frame lies inside the widget's size, so it is added on both sides for the cells to fit
  // without scrolling, the scroll bars being off. A frame of 1 adds 2 to the width and 2 to the
  // height.
  monthGrid_->setFixedSize(CGridCalendar::kColumns * CGridCalendar::kColumnWidth + 2 * monthGrid_->frameWidth(),
                           CGridCalendar::kRows * CGridCalendar::kRowHeight + 2 * monthGrid_->frameWidth());
  monthColumn->addWidget(monthGrid_);
  auto* legend = new QHBoxLayout;
  const struct {
    ColourRef colour;
    const char* text;
  } swatches[3] = {{kCalendarWorkingColour, "Working"},
                   {kCalendarNonWorkingColour, "Nonworking"},
                   {kCalendarExceptionColour, "Exception"}};
  for (const auto& swatch : swatches) {
    legend->addWidget(LegendSwatch(swatch.colour, this));
    legend->addWidget(new QLabel(QString::fromLatin1(swatch.text), this));
  }
  legend->addStretch(1);
  monthColumn->addLayout(legend);
  middle->addLayout(monthColumn);

  auto* side = new QVBoxLayout;
  workingTimes_ = new QLabel(this);
  workingTimes_->setMinimumWidth(140);
  workingTimes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  side->addWidget(workingTimes_, 1);
  auto* probabilistic = new QPushButton(QStringLiteral("&Probabilistic..."), this);
  auto* workWeek = new QPushButton(QStringLiteral("&Workweek..."), this);
  timePeriods_ = new QPushButton(QStringLiteral("&Time Periods..."), this);
  // Set once; the functions that refresh the window leave this button alone.
  timePeriods_->setEnabled(model_.IsTimePeriodsEnabled());
  for (QPushButton* button : {probabilistic, workWeek, timePeriods_}) side->addWidget(button);
  middle->addLayout(side);
  layout->addLayout(middle);

  auto* exceptions = new QHBoxLayout;
  exceptionGrid_ = MakeDialogGrid(model_.ExceptionGrid().Cells(), 20, this);
  exceptionGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  exceptionGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  exceptionGrid_->setMinimumSize(420, 140);
  exceptions->addWidget(exceptionGrid_, 1);
  auto* exceptionButtons = new QVBoxLayout;
  auto* newException = new QPushButton(QStringLiteral("N&ew..."), this);
  edit_ = new QPushButton(QStringLiteral("&Edit..."), this);
  delete_ = new QPushButton(QStringLiteral("&Delete"), this);
  for (QPushButton* button : {newException, edit_, delete_}) exceptionButtons->addWidget(button);
  exceptionButtons->addStretch(1);
  exceptions->addLayout(exceptionButtons);
  layout->addLayout(exceptions);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* button : {ok, cancel, help}) bottom->addWidget(button);
  // Hidden, as nothing offers it: the plan's date options from here.
  auto* dateOptions = new QPushButton(QStringLiteral("&Date Options"), this);
  dateOptions->setObjectName(QStringLiteral("2254"));
  dateOptions->setAutoDefault(false);
  dateOptions->hide();
  // Placed ahead of the stretch, at the left end of the row. While hidden it takes no room in the
  // layout.
  bottom->insertWidget(0, dateOptions);
  layout->addLayout(bottom);
  // Push buttons in a QDialog start out auto-default, so Enter would press whichever of them has
  // the focus. Turning that off here leaves Enter to OK; a button added to the window needs the
  // same.
  for (QPushButton* button : {newCalendar, probabilistic, workWeek, timePeriods_, newException, edit_, delete_, cancel, help})
    button->setAutoDefault(false);

  connect(newCalendar, &QPushButton::clicked, this, [this] { OnNewCalendar(); });
  connect(dateOptions, &QPushButton::clicked, this, [this] { OnDateOptions(); });
  connect(probabilistic, &QPushButton::clicked, this, [this] { OnProbabilistic(); });
  connect(workWeek, &QPushButton::clicked, this, [this] { OnWorkWeek(); });
  connect(timePeriods_, &QPushButton::clicked, this, [this] { OnTimePeriods(); });
  connect(newException, &QPushButton::clicked, this, [this] { OnNewException(); });
  connect(edit_, &QPushButton::clicked, this, [this] { OnEditException(); });
  connect(delete_, &QPushButton::clicked, this, [this] { OnDeleteException(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(model_.Plan().Context(), "dlgp_calendar.html"); });
  connect(month_, &QPushButton::clicked, this, [this] {
    // Pressing the month's title goes back to today.
    model_.ShowToday();
    ShowModel();
  });
  connect(list_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Clearing and refilling the list raises this signal too, with -1 once the list is empty.
    // Neither may reach the model, or a refill would change the selected calendar.
    if (filling_ || index < 0) return;
    model_.SelectCalendar(index);
    ShowModel();
  });
  // Comes for moves by keyboard as well as by mouse. The month is not redrawn, as the grid already
  // shows its new current cell; only the working times and the exceptions follow the day. The
  // connection is to the selection model the grid has now, so giving the view another item model
  // would silence it.
  connect(monthGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (filling_) return;
    model_.SelectDayCell({current.row(), current.column()});
    workingTimes_->setText(QString::fromStdString(model_.WorkingTimesText()));
    ShowExceptions();
  });
  connect(monthGrid_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { OnDayDoubleClicked(index.row(), index.column()); });
  // The month is redrawn for the chosen exception. ShowExceptions is not called, as this grid
  // already has the row selected, so its two buttons are set here instead.
  connect(exceptionGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (filling_) return;
    model_.SelectExceptionRow(current.row());
    edit_->setEnabled(model_.CanEditException());
    delete_->setEnabled(model_.CanEditException());
    ShowMonth();
  });
  // A double click edits an exception, starts a new one on the empty row and does nothing
  // elsewhere. The row goes to the model first, because CanEditException and OnEditException work
  // from the model's selection.
  connect(exceptionGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    model_.SelectExceptionRow(index.row());
    if (model_.CanEditException())
      OnEditException();
    else if (index.row() == model_.ExceptionGrid().EmptyRow())
      OnNewException();
  });
  // The list comes first, as ShowModel only picks an item in it and adds none.
  FillCalendarList();
  ShowModel();
}

// Needed whenever the set of calendars changes. An item's position is the index the model uses for
// that calendar, so the names go in just as CalendarNames gives them; sorting the list would
// select the wrong calendars.
void CCalendarDlg::FillCalendarList() {
  filling_ = true;
  list_->clear();
  for (const std::string& name : model_.CalendarNames()) list_->addItem(QString::fromStdString(name));
  list_->setCurrentIndex(model_.SelectedCalendar());
  filling_ = false;
}

void CCalendarDlg::ShowMonth() {
  // Setting the current cell raises currentChanged; unguarded, that would send the model's own
  // selection back to it and refresh the exceptions as well.
  filling_ = true;
  // Refreshed before the selection is set, so that the index belongs to the cells now shown.
  monthGrid_->ItemModel().Refresh();
  const GridCellPos selected = model_.MonthGrid().SelectedCell();
  if (selected.IsValid())
    monthGrid_->setCurrentIndex(monthGrid_->ItemModel().index(selected.row, selected.column));
  else
    monthGrid_->clearSelection();
  filling_ = false;
  month_->setText(QString::fromStdString(model_.MonthTitle()));
  workingTimes_->setText(QString::fromStdString(model_.WorkingTimesText()));
}

// The row handler is silenced while the grid is filled, so the enabling of Edit and Delete that it
// would do is repeated at the end.
void CCalendarDlg::ShowExceptions() {
  filling_ = true;
  exceptionGrid_->ItemModel().Refresh();
  // A negative row means that no exception is selected.
  const int row = model_.SelectedExceptionRow();
  if (row >= 0)
    exceptionGrid_->selectRow(row);
  else
    exceptionGrid_->clearSelection();
  filling_ = false;
  edit_->setEnabled(model_.CanEditException());
  delete_->setEnabled(model_.CanEditException());
}

// The usual last step of a handler. It does not read the calendars' names again, so after an
// addition, a deletion or an import FillCalendarList has to run before it.
void CCalendarDlg::ShowModel() {
  if (list_->currentIndex() != model_.SelectedCalendar()) {
    filling_ = true;
    list_->setCurrentIndex(model_.SelectedCalendar());
    filling_ = false;
  }
  ShowMonth();
  ShowExceptions();
}

// Each of the three tests ends the command with the window as it was: no calendar can be added,
// the dialog was cancelled, or the model did not add it.
void CCalendarDlg::OnNewCalendar() {
  if (!model_.CanAddCalendar()) return;
  CCalendarNewDlg dialog(model_.Plan(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!model_.AddNewCalendar(dialog.Name(), dialog.CopyEntry())) return;
  FillCalendarList();
  ShowModel();
}

void CCalendarDlg::OnDeleteCalendar() {
  if (!model_.DeleteSelectedCalendar()) return;
  // A deletion can shift the positions of the other calendars, so the whole list is filled again.
  FillCalendarList();
  ShowModel();
}

void CCalendarDlg::OnRenameCalendar() {
  const std::vector<std::string> names = model_.CalendarNames();
  // The cast turns a selection of -1 into a huge number, so the single test against the size
  // covers both no selection and one past the end.
  const auto selected = static_cast<std::size_t>(model_.SelectedCalendar());
  if (selected >= names.size()) return;
  CCalendarRenameDlg dialog(model_.Plan(), names[selected], true, this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.RenameSelectedCalendar(dialog.Name());
  // A rename moves no calendar, so replacing one text is enough. The current index stays, and no
  // selection signal is raised.
  list_->setItemText(model_.SelectedCalendar(), QString::fromStdString(dialog.Name()));
}

void CCalendarDlg::OnWorkWeek() {
  // Kept before the dialog can change the week. AfterWorkWeek is called after Cancel as well and
  // gets the kept state with the answer and whether anything changed.
  const KeptWorkWeek kept = model_.KeepWorkWeek();
  CalWorkWeekModel week(model_.Plan(), model_.SelectedCalendar());
  CCalWorkWeekDlg dialog(week, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  model_.AfterWorkWeek(accepted, week.IsChanged(), kept);
  ShowModel();
}

void CCalendarDlg::OnTimePeriods() {
  CalTimePeriodsModel periods(model_.Plan(), model_.SelectedCalendar());
  CCalTimePeriodsDlg dialog(periods, this);
  dialog.exec();
}

void CCalendarDlg::OnDateOptions() {
  OnPlanOptions(model_.Plan(), [this](COptionsPlan& options) { return RunPlanOptionsDialog(options, this); });
  // The window is redrawn whatever the options dialog answered.
  ShowModel();
}

void CCalendarDlg::OnProbabilistic() {
  // Null when the model has no risk to offer; the command then ends without a dialog.
  CRisk* risk = model_.ProbabilisticCalendarRisk();
  if (risk == nullptr) return;
  CBrenmoDoc& plan = model_.Plan();
  // Lets the risk dialog ask for files through the plan's own prompt.
  const auto chooseFile = [&plan](int documentType, bool save, const std::string& name, const std::string& title) {
    return PromptPlanFile(plan, documentType, save, name, title).path;
  };
  // Cancel of this dialog gives the calendar risks back as they were.
  if (ShowProbabilisticCalendarDialog(*risk, plan, chooseFile, this)) plan.SetModifiedFlag(true);
}

void CCalendarDlg::OnImport() {
  std::filesystem::path path;
  if (!PromptCalendarFileToOpen(model_.Plan(), path)) return;
  // LoadCalendarFile has already shown its message when it returns null, so the command just ends.
  std::unique_ptr<CXmlDocumentWrapper> file = LoadCalendarFile(model_.Plan(), path);
  if (file == nullptr) return;
  // The import model takes over the loaded file, and the local pointer is empty from here on.
  CalendarImportModel import(model_.Plan(), std::move(file));
  CCalendarImportDlg dialog(import, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Calendars replaced in place are not in this count: three read, one of them a replacement, give
  // 2. The list is filled again after the model has been told.
  model_.AfterImport(import.AddedCount());
  FillCalendarList();
  ShowModel();
}

// No refresh follows, as an export writes a file and leaves the calendars as they are.
void CCalendarDlg::OnExport() {
  CalendarExportModel exporter(model_.Plan());
  CCalendarExportDlg dialog(exporter, this);
  dialog.exec();
}

void CCalendarDlg::OnNewException() {
  // A new exception starts from the selected day and has no record; OnEditException passes the
  // record and no day.
  CalendarExceptionModel exception(model_.Plan(), model_.SelectedDay(), nullptr);
  CCalendarExceptionDlg dialog(exception, model_.Plan(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.AddException(exception.Result());
  ShowModel();
}

void CCalendarDlg::OnEditException() {
  const CalendarExceptionRecord* selected = model_.SelectedException();
  if (selected == nullptr) return;
  CalendarExceptionModel exception(model_.Plan(), nullptr, selected);
  CCalendarExceptionDlg dialog(exception, model_.Plan(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog works on its own model, so the selected record changes only here, after OK.
  model_.UpdateSelectedException(exception.Result());
  ShowModel();
}

void CCalendarDlg::OnDeleteException() {
  // Not tested here, since Delete is enabled only while CanEditException holds.
  model_.DeleteSelectedException();
  ShowModel();
}

void CCalendarDlg::OnDayDoubleClicked(int row, int column) {
  // The model decides what the double click means. The window is shown again in every case, as the
  // click may have changed the model without opening the edit dialog.
  if (model_.DoubleClickDay({row, column}) == CalendarDayAction::editException) OnEditException();
  ShowModel();
}

// Escape and the window's close button come here as well as Cancel, so every way out but OK has
// the model restore its backup.
void CCalendarDlg::reject() {
  model_.Cancel();
  QDialog::reject();
}

bool RunCalendarDialog(CalendarDialogModel& model, QWidget* parent) {
  // exec returns only once the window is closed, so the dialog can live on the stack and the model
  // need only last that long.
  CCalendarDlg dialog(model, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace quel

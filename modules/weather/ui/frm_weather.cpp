/*
 * Builds a three-tab dialog over WeatherWindowModel and keeps its widgets in step with that model.
 * A user action goes to the model first, and then Show... methods read the result back into the
 * widgets, so the widgets hold no state of their own beyond two members. showing_ is set while
 * lists are refilled, so that the signals this causes are not taken for clicks. badBox_ points to
 * an edit box whose text failed its check, and many handlers do nothing while it is set. The check
 * runs in eventFilter when a box loses the focus, which comes before the click that took the focus
 * away is delivered.
 */
#include "modules/weather/ui/frm_weather.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "modules/weather/ui/frm_import.h"
#include "modules/weather/ui/frm_weather_dates.h"
#include "modules/weather/ui/weather_task_icons.h"
#include "modules/weather/workbooks/weather_sheet_import.h"
#include "modules/weather/workbooks/weather_workbook_export.h"
#include "modules/weather/workbooks/weather_workbook_import.h"

namespace quel::weather {

namespace {

// The window's client area as the program has always sized it (twips at
// 96 dpi).
constexpr int kWindowWidth = 881;
constexpr int kWindowHeight = 711;

// The text is wrapped so that a long sentence fits the fixed width of the window.
QLabel* HelpText(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

// The object name is set along with the caption, so the button can be looked up with findChild.
QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

// Column 0 carries the row's ID and is hidden, but it still counts: the first visible column is
// number 1. The edit boxes below a list rely on this, as box i belongs to column i + 1. Sections
// are made clickable because a header sends sectionClicked only for clickable ones, and sorting
// hangs on that signal.
QTreeWidget* ReportList(const QStringList& headers, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setHeaderLabels(headers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->header()->setSectionsClickable(true);
  list->setColumnHidden(0, true);
  return list;
}

}  // namespace

// The Build... methods create the widgets and store their pointers, so they must run before the
// Show... calls that fill them. ShowTaskCalendars, run inside ShowEverything, fills the combo box
// before ShowTaskChoices looks up the task's calendar in it.
frmWeather::frmWeather(WeatherWindowModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(QStringLiteral("Weather Modeling"));
  // A fixed window without a system menu or close box: Close is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(kWindowWidth, kWindowHeight);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(BuildEventsTab(), QStringLiteral("Weather Events"));
  tabs_->addTab(BuildWindowsTab(), QStringLiteral("Weather Windows"));
  tabs_->addTab(BuildAssignTab(), QStringLiteral("Assign to Tasks"));
  layout->addWidget(tabs_, 1);

  auto* bottom = new QHBoxLayout;
  chkIsWeather_ = new QCheckBox(QStringLiteral("Add weather modeling to this plan."), this);
  chkIsWeather_->setObjectName(QStringLiteral("chkIsWeather"));
  bottom->addWidget(chkIsWeather_);
  bottom->addStretch(1);
  QPushButton* importAll = Button("Import All Weather Data...", "cmdImport", this);
  bottom->addWidget(importAll);
  connect(importAll, &QPushButton::clicked, this, [this] {
    // Pressing the button can take the focus from an edit box, whose check has then already run
    // and set badBox_ if it failed. The import is skipped until that box passes.
    if (HoldsBadBox()) return;
    ImportAllWeatherData(model_);
    ShowEverything();
    // ShowEverything leaves the two tick lists on the assign tab alone, so they are refreshed
    // separately after the calendars may have changed.
    ShowCalendarChecks();
  });
  QPushButton* exportAll = Button("Export All Weather Data", "cmdExport", this);
  bottom->addWidget(exportAll);
  connect(exportAll, &QPushButton::clicked, this, [this] {
    if (!HoldsBadBox()) ExportCalendars(model_);
  });
  cmdClearAll_ = Button("Clear All...", "cmdClearAll", this);
  bottom->addWidget(cmdClearAll_);
  cmdHelp_ = Button("Help", "cmdHelp", this);
  cmdClose_ = Button("Close", "cmdClose", this);
  bottom->addWidget(cmdHelp_);
  bottom->addWidget(cmdClose_);
  layout->addLayout(bottom);

  tabs_->setCurrentIndex(0);
  ShowEverything();
  ShowTaskTree(false);
  ShowTaskChoices();

  // clicked is sent for the user's clicks but not for setChecked, so ShowEverything can set the
  // box without calling the model back. The tabs follow what the model answers, not the value of
  // checked.
  connect(chkIsWeather_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.ClickWeatherBox(checked);
    tabs_->setEnabled(model_.TabsEnabled());
  });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] {
    if (!HoldsBadBox()) model_.Help();
  });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { OnClose(); });
  connect(cmdClearAll_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    model_.ClearAll();
    ShowEverything();
    ShowCalendarChecks();
  });
}

// The page is created without a parent; addTab in the constructor gives it to the tab widget. The
// calendar list spans grid rows 3 to 5 beside its three buttons, and the period list in row 6
// takes the spare height.
QWidget* frmWeather::BuildEventsTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(HelpText("Use weather events to model the uncertainty in non-working time between two dates, "
                             "e.g. poor weather.",
                             page),
                    0, 0, 1, 3);
  layout->addWidget(HelpText("Enter a Probability of Occurrence less than 100% to model a single probabilistic "
                             "non-working event between the two dates, e.g. hurricane.",
                             page),
                    1, 0, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("Existing Weather Event Calendars"), page), 2, 0);
  lstWeatherCals_ = new QListWidget(page);
  lstWeatherCals_->setObjectName(QStringLiteral("lstWeatherCals"));
  layout->addWidget(lstWeatherCals_, 3, 0, 3, 1);
  cmdAddWeatherCal_ = Button("Add New Event Calendar...", "cmdAddWeatherCal", page);
  cmdDelCalendar_ = Button("Delete Event Calendar", "cmdDelCalendar", page);
  QPushButton* import = Button("Import Event Period Data...", "cmdImportWeather", page);
  connect(import, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    // The importer gets a callback for the choice of a sheet. ShowImportSheetDialog blocks until
    // its dialog is closed, so the choice has been settled by the time the callback returns.
    ImportEventPeriodData(model_, [this](ImportSheetChoice& choice) { ShowImportSheetDialog(choice, this); });
    ShowEverything();
    ShowCalendarChecks();
  });
  layout->addWidget(cmdAddWeatherCal_, 3, 1);
  layout->addWidget(cmdDelCalendar_, 4, 1);
  layout->addWidget(import, 5, 1);

  lstWeather_ = ReportList({QStringLiteral("ID"), QStringLiteral("Period Description"), QStringLiteral("Start"),
                            QStringLiteral("Finish"), QStringLiteral("Probability of Occurence"),
                            QStringLiteral("Minimum"), QStringLiteral("Likely"), QStringLiteral("Maximum")},
                           page);
  lstWeather_->setObjectName(QStringLiteral("lstWeather"));
  layout->addWidget(lstWeather_, 6, 0, 1, 3);

  auto* boxes = new QGridLayout;
  const char* const labels[kPeriodBoxCount] = {"Period Description", "Start",  "Finish", "Probability of Occurence",
                                               "Minimum",            "Likely", "Maximum"};
  const char* const names[kPeriodBoxCount] = {"txtDescription", "txtStart", "txtEnd", "txtFrequency",
                                              "txtMin",         "txtML",    "txtMax"};
  // The labels, the names and periodBoxes_ share one index, which must also follow the list's
  // columns after the hidden ID. For example i = 1 is txtStart, labelled "Start", and writes to
  // column 2, whose header is "Start". Adding a box means changing the headers, both arrays and
  // the count together.
  for (int i = 0; i < kPeriodBoxCount; ++i) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromUtf8(names[i]));
    box->installEventFilter(this);
    const int column = i + 1;
    // textEdited reports typing but not setText, so ShowPeriodBoxes can fill the boxes without
    // reaching the model. Each keystroke is stored and copied into the selected row at once; the
    // check waits until the box loses the focus. With no selected period the row is negative and
    // no list item is changed.
    connect(box, &QLineEdit::textEdited, this, [this, column](const QString& text) {
      model_.TypePeriodBox(column, text.toStdString());
      const int row = model_.SelectedPeriodRow();
      if (QTreeWidgetItem* item = row >= 0 ? lstWeather_->topLevelItem(row) : nullptr)
        item->setText(column, text);
    });
    boxes->addWidget(new QLabel(QString::fromUtf8(labels[i]), page), 0, i);
    boxes->addWidget(box, 1, i);
    periodBoxes_[static_cast<std::size_t>(i)] = box;
  }
  boxes->setColumnStretch(0, 3);
  layout->addLayout(boxes, 7, 0, 1, 3);
  auto* periodButtons = new QHBoxLayout;
  cmdAddNewPeriods_ = Button("Add New Period(s) to Calendar...", "cmdAddNewPeriods", page);
  cmdDelEventPeriod_ = Button("Delete Selected Period", "cmdDelEventPeriod", page);
  periodButtons->addStretch(1);
  periodButtons->addWidget(cmdAddNewPeriods_);
  periodButtons->addWidget(cmdDelEventPeriod_);
  layout->addLayout(periodButtons, 8, 0, 1, 3);
  layout->setRowStretch(6, 1);

  // Clearing and refilling the list also changes its current row, and Qt reports -1 when no row is
  // current. Both cases are passed over here, so the model hears only of a row that was really
  // chosen.
  connect(lstWeatherCals_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    model_.SelectEventCalendar(row);
    ShowPeriods();
  });
  connect(lstWeather_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // If the click took the focus from a box that failed its check, the model's selected period
    // stays put. Moving on would load another row into the boxes and replace the text that still
    // has to be corrected.
    if (HoldsBadBox()) return;
    model_.ClickPeriodRow(lstWeather_->indexOfTopLevelItem(item));
    ShowPeriodBoxes();
  });
  connect(lstWeather_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Sections count from 0 with the hidden ID included, while SortPeriods is given numbers from
    // 1. A click on "Start", section 2, is passed as 3.
    model_.SortPeriods(section + 1);
    ShowPeriods();
  });
  connect(cmdAddWeatherCal_, &QPushButton::clicked, this, [this] { OnAddCalendar(); });
  connect(cmdDelCalendar_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    // The model is changed first and then each view that shows calendar names is filled again: the
    // tick lists, the task calendar combo box and the list on this tab. ShowPeriods comes last
    // because the selected calendar may be another one now.
    model_.DeleteEventCalendar();
    ShowCalendarChecks();
    ShowTaskCalendars();
    ShowCalendars();
    ShowPeriods();
  });
  connect(cmdAddNewPeriods_, &QPushButton::clicked, this, [this] { OnAddPeriods(); });
  connect(cmdDelEventPeriod_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    model_.DeleteSelectedPeriod();
    ShowPeriods();
  });
  return page;
}

// Laid out and wired like the events tab, but the calls for rows and boxes go to model_.Windows().
// The list has a narrow empty column 5 that separates the start dates from the finish dates.
QWidget* frmWeather::BuildWindowsTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(HelpText("Use weather windows to define the uncertainty on the start date and finish date of a "
                             "non-working period, e.g. frozen canal.",
                             page),
                    0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Existing Weather Window Calendars"), page), 1, 0);
  lstWWCals_ = new QListWidget(page);
  lstWWCals_->setObjectName(QStringLiteral("lstWWCals"));
  layout->addWidget(lstWWCals_, 2, 0, 3, 1);
  cmdAddWWCal_ = Button("Add New Window Calendar...", "cmdAddWWCal", page);
  cmdDelWindowCal_ = Button("Delete Window Calendar", "cmdDelWindowCal", page);
  QPushButton* import = Button("Import Window Data...", "cmdImportWW", page);
  connect(import, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    ImportWindowData(model_, [this](ImportSheetChoice& choice) { ShowImportSheetDialog(choice, this); });
    ShowEverything();
    ShowCalendarChecks();
  });
  layout->addWidget(cmdAddWWCal_, 2, 1);
  layout->addWidget(cmdDelWindowCal_, 3, 1);
  layout->addWidget(import, 4, 1);
  lstWW_ = ReportList({QStringLiteral("ID"), QStringLiteral("Window Description"), QStringLiteral("Start (Earliest)"),
                       QStringLiteral("Start (Likely)"), QStringLiteral("Start (Latest)"), QString(),
                       QStringLiteral("Finish (Earliest)"), QStringLiteral("Finish (Likely)"),
                       QStringLiteral("Finish (Latest)")},
                      page);
  lstWW_->setObjectName(QStringLiteral("lstWW"));
  lstWW_->setColumnWidth(5, 7);
  layout->addWidget(lstWW_, 5, 0, 1, 2);

  auto* boxes = new QGridLayout;
  const char* const labels[kWindowBoxCount] = {"Window Description", "Start (Earliest)",  "Start (Likely)",
                                               "Start (Latest)",     "",                  "Finish (Earliest)",
                                               "Finish (Likely)",    "Finish (Latest)"};
  const char* const names[kWindowBoxCount] = {"txtDescrWW",   "txtEarlyStartWW", "txtLikelyStartWW", "txtLateStartWW",
                                              "txtDummy",     "txtEarlyEndWW",   "txtLikelyEndWW",   "txtLateEndWW"};
  for (int i = 0; i < kWindowBoxCount; ++i) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromUtf8(names[i]));
    const int column = i + 1;
    // The hidden spacer box is stored too, so that index column - 1 holds for the boxes after it.
    // Without it txtEarlyEndWW, column 6, would no longer be at index 5. The spacer gets no event
    // filter, no typing handler and no place in the layout.
    windowBoxes_[static_cast<std::size_t>(i)] = box;
    if (column == 5) {
      // The spacer between the start and finish groups.
      box->setVisible(false);
      continue;
    }
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, column](const QString& text) {
      model_.Windows().TypeWindowBox(column, text.toStdString());
      const int row = model_.Windows().SelectedWindowRow();
      if (QTreeWidgetItem* item = row >= 0 ? lstWW_->topLevelItem(row) : nullptr) item->setText(column, text);
    });
    boxes->addWidget(new QLabel(QString::fromUtf8(labels[i]), page), 0, i);
    boxes->addWidget(box, 1, i);
  }
  boxes->setColumnStretch(0, 3);
  layout->addLayout(boxes, 6, 0, 1, 2);
  auto* windowButtons = new QHBoxLayout;
  cmdAddWW_ = Button("Add Window to Calendar...", "cmdAddWW", page);
  cmdDelWW_ = Button("Delete Selected Window", "cmdDelWW", page);
  windowButtons->addStretch(1);
  windowButtons->addWidget(cmdAddWW_);
  windowButtons->addWidget(cmdDelWW_);
  layout->addLayout(windowButtons, 7, 0, 1, 2);
  layout->setRowStretch(5, 1);

  // Same guard as for the event calendars: changes made by refilling and the -1 of an empty
  // selection do not reach the model.
  connect(lstWWCals_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    model_.Windows().SelectWindowCalendar(row);
    ShowWindows();
  });
  connect(lstWW_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (HoldsBadBox()) return;
    model_.Windows().ClickWindowRow(lstWW_->indexOfTopLevelItem(item));
    ShowWindowBoxes();
  });
  connect(lstWW_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
    // As on the events tab, the section from 0 becomes a column number from 1, the hidden ID being
    // number 1.
    model_.Windows().SortWindows(section + 1);
    ShowWindows();
  });
  connect(cmdAddWWCal_, &QPushButton::clicked, this, [this] { OnAddWindowCalendar(); });
  connect(cmdDelWindowCal_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    model_.DeleteWindowCalendar();
    ShowCalendarChecks();
    ShowTaskCalendars();
    ShowWindowCalendars();
    ShowWindows();
  });
  connect(cmdAddWW_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    // No dialog is asked for here; the model adds the window by itself. The calendar list is
    // filled again as well as the windows, before ShowWindows reads the model's selected calendar
    // and rows.
    model_.AddWindow();
    ShowCalendarChecks();
    ShowWindowCalendars();
    ShowWindows();
  });
  connect(cmdDelWW_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    model_.Windows().DeleteSelectedWindow();
    ShowWindows();
  });
  return page;
}

// Leaves out the task tree, the tick lists and the choices of the selected task. Callers that
// change calendars follow it with ShowCalendarChecks, and the constructor adds ShowTaskTree and
// ShowTaskChoices.
void frmWeather::ShowEverything() {
  chkIsWeather_->setChecked(model_.WeatherChecked());
  tabs_->setEnabled(model_.TabsEnabled());
  ShowCalendars();
  ShowPeriods();
  ShowWindowCalendars();
  ShowWindows();
  ShowTaskCalendars();
}

// Fills the names and selects the model's calendar with showing_ set, so currentRowChanged does
// not load that calendar's windows. A caller that needs them shown calls ShowWindows afterwards.
void frmWeather::ShowWindowCalendars() {
  showing_ = true;
  lstWWCals_->clear();
  for (const std::string& name : model_.Windows().WindowCalendars()) lstWWCals_->addItem(QString::fromStdString(name));
  lstWWCals_->setCurrentRow(model_.Windows().SelectedWindowCalendar());
  showing_ = false;
}

void frmWeather::ShowWindows() {
  showing_ = true;
  // Brings the list back to the model's calendar if the two differ, still under showing_ so that
  // this does not count as a selection by the user.
  if (lstWWCals_->currentRow() != model_.Windows().SelectedWindowCalendar())
    lstWWCals_->setCurrentRow(model_.Windows().SelectedWindowCalendar());
  lstWW_->clear();
  for (const WeatherListRow& row : model_.Windows().WindowRows()) {
    auto* item = new QTreeWidgetItem(lstWW_);
    for (std::size_t c = 0; c < row.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
  }
  // topLevelItem gives null for an index outside the list, so a selected row of -1 leaves no row
  // marked.
  if (QTreeWidgetItem* item = lstWW_->topLevelItem(model_.Windows().SelectedWindowRow())) lstWW_->setCurrentItem(item);
  // The flag is cleared before the boxes are filled, which is fine because setText on a line edit
  // does not send textEdited.
  showing_ = false;
  ShowWindowBoxes();
}

// Columns run from 1 and the arrays from 0, hence column - 1. The hidden spacer is filled as well,
// which keeps the loop free of a special case.
void frmWeather::ShowWindowBoxes() {
  for (int column = 1; column <= kWindowBoxCount; ++column) {
    QLineEdit* box = windowBoxes_[static_cast<std::size_t>(column - 1)];
    box->setText(QString::fromStdString(model_.Windows().WindowBoxes()[static_cast<std::size_t>(column - 1)]));
    box->setEnabled(model_.Windows().WindowBoxEnabled(column));
  }
}

// The dialog's m_bOk decides whether to go on, not the result of exec(). The new calendar's name
// can appear in several places, so the tick lists and the combo box are refreshed along with this
// tab's own lists.
void frmWeather::OnAddWindowCalendar() {
  if (HoldsBadBox()) return;
  WeatherDatesDialog dialog(model_, WeatherDatesDialog::Asks::Name, this);
  dialog.exec();
  if (!dialog.m_bOk) return;
  model_.AddNewWindowCalendar(dialog.Name());
  ShowCalendarChecks();
  ShowTaskCalendars();
  ShowWindowCalendars();
  ShowWindows();
}

QWidget* frmWeather::BuildAssignTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* tasks = new QGroupBox(QStringLiteral("Tasks"), page);
  auto* tasksLayout = new QVBoxLayout(tasks);
  tvTasks_ = new QTreeWidget(tasks);
  tvTasks_->setObjectName(QStringLiteral("tvTasks"));
  tvTasks_->setHeaderHidden(true);
  tasksLayout->addWidget(tvTasks_, 1);
  auto* find = new QHBoxLayout;
  txtFind_ = new QLineEdit(tasks);
  txtFind_->setObjectName(QStringLiteral("txtFind"));
  find->addWidget(txtFind_, 1);
  cmdFind_ = Button("Find", "cmdFind", tasks);
  find->addWidget(cmdFind_);
  tasksLayout->addLayout(find);
  layout->addWidget(tasks, 0, 0, 3, 1);

  auto* calendar = new QGroupBox(QStringLiteral("Task Calendar"), page);
  auto* calendarLayout = new QVBoxLayout(calendar);
  cbAllCals_ = new QComboBox(calendar);
  cbAllCals_->setObjectName(QStringLiteral("cbAllCals"));
  cbAllCals_->setEditable(true);
  // Text typed into the editable combo box is not added to its list; the entries come from
  // ShowTaskCalendars alone.
  cbAllCals_->setInsertPolicy(QComboBox::NoInsert);
  chkSplit_ = new QCheckBox(QStringLiteral("Prevent task duration from splitting across its task calendar."), calendar);
  chkSplit_->setObjectName(QStringLiteral("chkSplit"));
  chkSplit_->setEnabled(false);
  calendarLayout->addWidget(cbAllCals_);
  calendarLayout->addWidget(chkSplit_);
  layout->addWidget(calendar, 0, 1);
  auto* events = new QGroupBox(QStringLiteral("Weather Event Calendars"), page);
  lstWCals1_ = new QListWidget(events);
  lstWCals1_->setObjectName(QStringLiteral("lstWCals1"));
  (new QVBoxLayout(events))->addWidget(lstWCals1_);
  layout->addWidget(events, 1, 1);
  auto* windows = new QGroupBox(QStringLiteral("Weather Window Calendars"), page);
  lstWCals3_ = new QListWidget(windows);
  lstWCals3_->setObjectName(QStringLiteral("lstWCals3"));
  (new QVBoxLayout(windows))->addWidget(lstWCals3_);
  layout->addWidget(windows, 2, 1);

  connect(tvTasks_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (HoldsBadBox()) return;
    // The item carries its node index, stored by ShowTaskTree under Qt::UserRole, because a tree
    // position does not give the index by itself.
    model_.Assign().ClickNode(item->data(0, Qt::UserRole).toInt());
    ShowTaskChoices();
  });
  // Shared by the Find button and the Enter key in the box. The tree is rebuilt from the model
  // after the search and fully expanded, so that nodes at any depth can be seen; the choices are
  // then read again for the node the model has selected.
  const auto runFind = [this] {
    model_.Assign().Find(txtFind_->text().toStdString());
    ShowTaskTree(true);
    ShowTaskChoices();
  };
  connect(cmdFind_, &QPushButton::clicked, this, runFind);
  connect(txtFind_, &QLineEdit::returnPressed, this, runFind);
  // Both tick lists use one handler. Which list it serves is settled when it is connected and
  // captured by value, so a tick goes to the right half of the model.
  for (QListWidget* list : {lstWCals1_, lstWCals3_}) {
    const bool windowList = list == lstWCals3_;
    connect(list, &QListWidget::itemChanged, this, [this, list, windowList](QListWidgetItem* item) {
      // Only a user's click counts, not the ticks of showing a task.
      if (showing_) return;
      const int row = list->row(item);
      const bool checked = item->checkState() == Qt::Checked;
      if (windowList) {
        model_.Assign().TickWindowCalendar(row, checked);
      } else {
        model_.Assign().TickEventCalendar(row, checked);
      }
      // Reads the ticks back, so the lists show what the model holds after the click.
      ShowCalendarChecks();
    });
  }
  connect(cbAllCals_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (showing_ || index < 0) return;
    // The name is taken from the chosen entry and not from the edit field. activated is sent when
    // the user picks an entry, not when code sets the index, so refilling the combo box does not
    // end up here.
    model_.Assign().ChooseTaskCalendar(cbAllCals_->itemText(index).toStdString());
    ShowTaskChoices();
  });
  connect(chkSplit_, &QCheckBox::clicked, this, [this](bool checked) { model_.Assign().ClickNoSplit(checked); });
  return page;
}

// Walks the model's nodes with a stack instead of recursion, starting from node 0, the root. items
// maps a node index to its tree item, so that a child can find the item of its parent. The old
// items are deleted by clear(), so a pointer to one must not be kept across this call.
void frmWeather::ShowTaskTree(bool expandAll) {
  showing_ = true;
  tvTasks_->clear();
  const std::vector<WeatherTaskNode>& nodes = model_.Assign().Tree().Nodes();
  std::vector<QTreeWidgetItem*> items(nodes.size(), nullptr);
  // Parents before children: walk from the root.
  std::vector<int> pending{0};
  while (!pending.empty()) {
    const int node = pending.back();
    pending.pop_back();
    const WeatherTaskNode& shown = nodes[static_cast<std::size_t>(node)];
    auto* item = node == 0 ? new QTreeWidgetItem(tvTasks_)
                           : new QTreeWidgetItem(items[static_cast<std::size_t>(shown.parent)]);
    item->setText(0, QString::fromStdString(shown.text));
    item->setData(0, Qt::UserRole, node);
    if (shown.icon > 0) item->setIcon(0, WeatherTaskIconPicture(shown.icon));
    items[static_cast<std::size_t>(node)] = item;
    // Children are pushed last to first because the stack hands back the latest one first. For
    // children 1 and 4 it pushes 4 and then 1, so 1 is taken first and the tree keeps the model's
    // order. They are pushed after their parent's item is stored, so items[shown.parent] is set
    // when they come up.
    for (auto child = shown.children.rbegin(); child != shown.children.rend(); ++child) pending.push_back(*child);
  }
  if (expandAll) {
    tvTasks_->expandAll();
  } else if (!items.empty()) {
    items.front()->setExpanded(true);
  }
  showing_ = false;
}

// Setting text or a tick sends itemChanged, which the handler ignores while showing_ is set.
// Without that, showing a task would write its ticks back to the model one by one.
void frmWeather::ShowCalendarChecks() {
  showing_ = true;
  const WeatherAssignTab& assign = model_.Assign();
  const auto fill = [](QListWidget* list, const std::vector<std::string>& names, const std::vector<bool>& ticks,
                       bool enabled) {
    // Items are rebuilt only when the number of calendars differs. With an equal count the loop
    // below rewrites text and ticks in place, so a calendar renamed among three needs no rebuild.
    // This also matters after a click: the item whose itemChanged is still being handled is not
    // deleted as long as the count stays the same.
    if (list->count() != static_cast<int>(names.size())) {
      list->clear();
      for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
      }
    }
    // Names and ticks are read by the same index, so the model must supply a tick for each name.
    for (int i = 0; i < list->count(); ++i) {
      list->item(i)->setText(QString::fromStdString(names[static_cast<std::size_t>(i)]));
      list->item(i)->setCheckState(ticks[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    }
    list->setEnabled(enabled);
  };
  fill(lstWCals1_, assign.EventCalendarItems(), assign.EventTicks(), assign.ListsEnabled());
  fill(lstWCals3_, assign.WindowCalendarItems(), assign.WindowTicks(), assign.ListsEnabled());
  showing_ = false;
}

void frmWeather::ShowTaskChoices() {
  ShowCalendarChecks();
  // Set after ShowCalendarChecks, not before: showing_ is a plain flag and not a counter, and that
  // call clears it on its way out.
  showing_ = true;
  const WeatherAssignTab& assign = model_.Assign();
  chkSplit_->setEnabled(assign.TaskControlsEnabled());
  // The combo box is greyed in just one case: the tick lists are enabled but the task controls are
  // not. With both off it stays enabled, unlike chkSplit_, which follows the task controls alone.
  cbAllCals_->setEnabled(assign.TaskControlsEnabled() || !assign.ListsEnabled());
  // For the root, node 0, or a negative selection the calendar text and the split box are left as
  // they were.
  if (assign.SelectedNode() > 0) {
    // findText gives -1 for a text that is not in the list, and index -1 empties the edit field.
    // The text is therefore set after the index, so a calendar name without an entry is still
    // shown.
    cbAllCals_->setCurrentIndex(cbAllCals_->findText(QString::fromStdString(assign.TaskCalendarText())));
    cbAllCals_->setEditText(QString::fromStdString(assign.TaskCalendarText()));
    chkSplit_->setChecked(assign.NoSplit());
  }
  showing_ = false;
}

// Needs no showing_ guard, as the combo box is connected through activated, which refilling does
// not send.
void frmWeather::ShowTaskCalendars() {
  cbAllCals_->clear();
  for (const std::string& name : model_.TaskCalendarNames()) cbAllCals_->addItem(QString::fromStdString(name));
}

// Selects the model's calendar without loading its periods, since currentRowChanged is ignored
// meanwhile; callers follow with ShowPeriods.
void frmWeather::ShowCalendars() {
  showing_ = true;
  lstWeatherCals_->clear();
  for (const clsWeatherCal& calendar : model_.EventCalendars())
    lstWeatherCals_->addItem(QString::fromStdString(calendar.strName));
  lstWeatherCals_->setCurrentRow(model_.SelectedEventCalendar());
  showing_ = false;
}

// Rebuilds the rows of the selected calendar, first moving the calendar list to the model's
// selection if it shows another. Cell 0 of a row is the ID and lands in the hidden column, so the
// other cells line up with the boxes. It ends with ShowPeriodBoxes, so callers need not refresh
// the boxes themselves.
void frmWeather::ShowPeriods() {
  showing_ = true;
  if (lstWeatherCals_->currentRow() != model_.SelectedEventCalendar())
    lstWeatherCals_->setCurrentRow(model_.SelectedEventCalendar());
  lstWeather_->clear();
  for (const WeatherListRow& row : model_.PeriodRows()) {
    auto* item = new QTreeWidgetItem(lstWeather_);
    for (std::size_t c = 0; c < row.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
  }
  if (QTreeWidgetItem* item = lstWeather_->topLevelItem(model_.SelectedPeriodRow())) lstWeather_->setCurrentItem(item);
  showing_ = false;
  ShowPeriodBoxes();
}

// The seven boxes are enabled or disabled together, while each window box is asked about
// separately.
void frmWeather::ShowPeriodBoxes() {
  for (int i = 0; i < kPeriodBoxCount; ++i) {
    QLineEdit* box = periodBoxes_[static_cast<std::size_t>(i)];
    box->setText(QString::fromStdString(model_.PeriodBoxes()[static_cast<std::size_t>(i)]));
    box->setEnabled(model_.PeriodBoxesEnabled());
  }
}

// Runs the model's check when the focus leaves an edit box. After a pass, the box and the selected
// row are read back from the model, so they show the text as the model now keeps it. After a
// failure the typed text is left standing for the user to correct. The event is then passed on, so
// the line edit still handles its own loss of focus.
bool frmWeather::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box or menu taking the focus is not the user leaving the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (int i = 0; i < kPeriodBoxCount; ++i) {
        QLineEdit* box = periodBoxes_[static_cast<std::size_t>(i)];
        if (watched != box) continue;
        const bool passed = model_.LeavePeriodBox(i + 1);
        if (passed) {
          box->setText(QString::fromStdString(model_.PeriodBoxes()[static_cast<std::size_t>(i)]));
          // The whole row is rewritten, cells 1 to kPeriodBoxCount, and not just the cell of this
          // box. Cell 0 is the ID and stays as it is.
          const int row = model_.SelectedPeriodRow();
          if (QTreeWidgetItem* item = row >= 0 ? lstWeather_->topLevelItem(row) : nullptr)
            for (int c = 1; c <= kPeriodBoxCount; ++c)
              item->setText(c, QString::fromStdString(model_.PeriodRows()[static_cast<std::size_t>(row)]
                                                                        [static_cast<std::size_t>(c)]));
        }
        LeftBox(box, passed);
      }
      for (int column = 1; column <= kWindowBoxCount; ++column) {
        QLineEdit* box = windowBoxes_[static_cast<std::size_t>(column - 1)];
        if (watched != box) continue;
        const bool passed = model_.Windows().LeaveWindowBox(column);
        if (passed) {
          const int row = model_.Windows().SelectedWindowRow();
          if (QTreeWidgetItem* item = row >= 0 ? lstWW_->topLevelItem(row) : nullptr)
            for (int c = 1; c <= kWindowBoxCount; ++c)
              item->setText(c, QString::fromStdString(model_.Windows().WindowRows()[static_cast<std::size_t>(row)]
                                                                                   [static_cast<std::size_t>(c)]));
          // Refreshes all the window boxes and whether they are enabled, where a period box
          // refreshes only its own text.
          ShowWindowBoxes();
        }
        LeftBox(box, passed);
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A failed box stays in badBox_ until a box passes its check on losing the focus; getting the
// focus back does not clear it.
void frmWeather::LeftBox(QLineEdit* box, bool passed) {
  if (passed) {
    badBox_ = nullptr;
    return;
  }
  badBox_ = box;
  // The focus is still moving while FocusOut is handled, so it is taken back only once control
  // returns to the event loop. With the box as context, the call is dropped if the box is
  // destroyed first.
  QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

void frmWeather::OnAddCalendar() {
  if (HoldsBadBox()) return;
  WeatherDatesDialog dialog(model_, WeatherDatesDialog::Asks::NameAndDates, this);
  dialog.exec();
  if (!dialog.m_bOk) return;
  model_.AddNewEventCalendar(dialog.Name(), dialog.From(), dialog.To());
  ShowCalendarChecks();
  ShowTaskCalendars();
  ShowCalendars();
  ShowPeriods();
}

// Periods go into the selected calendar, so nothing is asked when none is selected (a negative
// index). The combo box is not refilled here, as no calendar is added or removed.
void frmWeather::OnAddPeriods() {
  if (HoldsBadBox() || model_.SelectedEventCalendar() < 0) return;
  WeatherDatesDialog dialog(model_, WeatherDatesDialog::Asks::Dates, this);
  dialog.exec();
  if (!dialog.m_bOk) return;
  model_.AddNewPeriods(dialog.From(), dialog.To());
  ShowCalendarChecks();
  ShowCalendars();
  ShowPeriods();
}

// reject() does nothing in this class, so accept() is what ends the modal loop. The model is
// closed before that, while the window still exists, and a box that failed its check holds the
// window open.
void frmWeather::OnClose() {
  if (HoldsBadBox()) return;
  model_.Close();
  hide();
  accept();
}

// The cast is not checked at run time, so the window passed in must be a WeatherWindowModel,
// already opened. The call returns when the dialog has been closed; the model belongs to the
// caller and outlives the dialog.
void ShowWeatherWindow(ModuleWindow& window, QWidget* parent) {
  frmWeather dialog(static_cast<WeatherWindowModel&>(window), parent);
  dialog.exec();
}

}  // namespace quel::weather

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

#include "modules/weather/ui/frm_weather_dates.h"

namespace quel::weather {

namespace {

// The window's client area as the program has always sized it (twips at
// 96 dpi).
constexpr int kWindowWidth = 881;
constexpr int kWindowHeight = 711;

QLabel* HelpText(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  return label;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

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
  // The workbook commands come with the weather workbooks.
  for (const auto& [text, name] : {std::pair{"Import All Weather Data...", "cmdImport"},
                                   std::pair{"Export All Weather Data", "cmdExport"},
                                   std::pair{"Clear All...", "cmdClearAll"}}) {
    QPushButton* button = Button(text, name, this);
    button->setEnabled(false);
    bottom->addWidget(button);
  }
  cmdHelp_ = Button("Help", "cmdHelp", this);
  cmdClose_ = Button("Close", "cmdClose", this);
  bottom->addWidget(cmdHelp_);
  bottom->addWidget(cmdClose_);
  layout->addLayout(bottom);

  tabs_->setCurrentIndex(0);
  chkIsWeather_->setChecked(model_.WeatherChecked());
  tabs_->setEnabled(model_.TabsEnabled());
  ShowCalendars();
  ShowPeriods();
  ShowTaskCalendars();

  connect(chkIsWeather_, &QCheckBox::clicked, this, [this](bool checked) {
    model_.ClickWeatherBox(checked);
    tabs_->setEnabled(model_.TabsEnabled());
  });
  connect(cmdHelp_, &QPushButton::clicked, this, [this] {
    if (!HoldsBadBox()) model_.Help();
  });
  connect(cmdClose_, &QPushButton::clicked, this, [this] { OnClose(); });
}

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
  import->setEnabled(false);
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
  for (int i = 0; i < kPeriodBoxCount; ++i) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromUtf8(names[i]));
    box->installEventFilter(this);
    const int column = i + 1;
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

  connect(lstWeatherCals_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    model_.SelectEventCalendar(row);
    ShowPeriods();
  });
  connect(lstWeather_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (HoldsBadBox()) return;
    model_.ClickPeriodRow(lstWeather_->indexOfTopLevelItem(item));
    ShowPeriodBoxes();
  });
  connect(lstWeather_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
    model_.SortPeriods(section + 1);
    ShowPeriods();
  });
  connect(cmdAddWeatherCal_, &QPushButton::clicked, this, [this] { OnAddCalendar(); });
  connect(cmdDelCalendar_, &QPushButton::clicked, this, [this] {
    if (HoldsBadBox()) return;
    model_.DeleteEventCalendar();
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

QWidget* frmWeather::BuildWindowsTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(HelpText("Use weather windows to define the uncertainty on the start date and finish date of a "
                             "non-working period, e.g. frozen canal.",
                             page),
                    0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Existing Weather Window Calendars"), page), 1, 0);
  auto* calendars = new QListWidget(page);
  calendars->setObjectName(QStringLiteral("lstWWCals"));
  layout->addWidget(calendars, 2, 0, 3, 1);
  int row = 2;
  for (const auto& [text, name] : {std::pair{"Add New Window Calendar...", "cmdAddWWCal"},
                                   std::pair{"Delete Window Calendar", "cmdDelWindowCal"},
                                   std::pair{"Import Window Data...", "cmdImportWW"}}) {
    QPushButton* button = Button(text, name, page);
    button->setEnabled(false);
    layout->addWidget(button, row++, 1);
  }
  QTreeWidget* windows =
      ReportList({QStringLiteral("ID"), QStringLiteral("Window Description"), QStringLiteral("Start (Earliest)"),
                  QStringLiteral("Start (Likely)"), QStringLiteral("Start (Latest)"), QString(),
                  QStringLiteral("Finish (Earliest)"), QStringLiteral("Finish (Likely)"),
                  QStringLiteral("Finish (Latest)")},
                 page);
  windows->setObjectName(QStringLiteral("lstWW"));
  layout->addWidget(windows, 5, 0, 1, 2);
  layout->setRowStretch(5, 1);
  return page;
}

QWidget* frmWeather::BuildAssignTab() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* tasks = new QGroupBox(QStringLiteral("Tasks"), page);
  auto* tasksLayout = new QVBoxLayout(tasks);
  auto* tree = new QTreeWidget(tasks);
  tree->setObjectName(QStringLiteral("tvTasks"));
  tree->setHeaderHidden(true);
  tasksLayout->addWidget(tree, 1);
  auto* find = new QHBoxLayout;
  auto* findBox = new QLineEdit(tasks);
  findBox->setObjectName(QStringLiteral("txtFind"));
  find->addWidget(findBox, 1);
  find->addWidget(Button("Find", "cmdFind", tasks));
  tasksLayout->addLayout(find);
  layout->addWidget(tasks, 0, 0, 3, 1);

  auto* calendar = new QGroupBox(QStringLiteral("Task Calendar"), page);
  auto* calendarLayout = new QVBoxLayout(calendar);
  cbAllCals_ = new QComboBox(calendar);
  cbAllCals_->setObjectName(QStringLiteral("cbAllCals"));
  auto* split = new QCheckBox(QStringLiteral("Prevent task duration from splitting across its task calendar."), calendar);
  split->setObjectName(QStringLiteral("chkSplit"));
  split->setEnabled(false);
  calendarLayout->addWidget(cbAllCals_);
  calendarLayout->addWidget(split);
  layout->addWidget(calendar, 0, 1);
  auto* events = new QGroupBox(QStringLiteral("Weather Event Calendars"), page);
  (new QVBoxLayout(events))->addWidget(new QListWidget(events));
  layout->addWidget(events, 1, 1);
  auto* windows = new QGroupBox(QStringLiteral("Weather Window Calendars"), page);
  (new QVBoxLayout(windows))->addWidget(new QListWidget(windows));
  layout->addWidget(windows, 2, 1);
  return page;
}

void frmWeather::ShowTaskCalendars() {
  cbAllCals_->clear();
  for (const std::string& name : model_.TaskCalendarNames()) cbAllCals_->addItem(QString::fromStdString(name));
}

void frmWeather::ShowCalendars() {
  showing_ = true;
  lstWeatherCals_->clear();
  for (const clsWeatherCal& calendar : model_.EventCalendars())
    lstWeatherCals_->addItem(QString::fromStdString(calendar.strName));
  lstWeatherCals_->setCurrentRow(model_.SelectedEventCalendar());
  showing_ = false;
}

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

void frmWeather::ShowPeriodBoxes() {
  for (int i = 0; i < kPeriodBoxCount; ++i) {
    QLineEdit* box = periodBoxes_[static_cast<std::size_t>(i)];
    box->setText(QString::fromStdString(model_.PeriodBoxes()[static_cast<std::size_t>(i)]));
    box->setEnabled(model_.PeriodBoxesEnabled());
  }
}

bool frmWeather::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box or menu taking the focus is not the user leaving the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (int i = 0; i < kPeriodBoxCount; ++i) {
        QLineEdit* box = periodBoxes_[static_cast<std::size_t>(i)];
        if (watched != box) continue;
        if (model_.LeavePeriodBox(i + 1)) {
          badBox_ = nullptr;
          box->setText(QString::fromStdString(model_.PeriodBoxes()[static_cast<std::size_t>(i)]));
          const int row = model_.SelectedPeriodRow();
          if (QTreeWidgetItem* item = row >= 0 ? lstWeather_->topLevelItem(row) : nullptr)
            for (int c = 1; c <= kPeriodBoxCount; ++c)
              item->setText(c, QString::fromStdString(model_.PeriodRows()[static_cast<std::size_t>(row)]
                                                                        [static_cast<std::size_t>(c)]));
        } else {
          badBox_ = box;
          QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        }
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmWeather::OnAddCalendar() {
  if (HoldsBadBox()) return;
  WeatherDatesDialog dialog(model_, true, this);
  dialog.exec();
  if (!dialog.m_bOk) return;
  model_.AddNewEventCalendar(dialog.Name(), dialog.From(), dialog.To());
  ShowTaskCalendars();
  ShowCalendars();
  ShowPeriods();
}

void frmWeather::OnAddPeriods() {
  if (HoldsBadBox() || model_.SelectedEventCalendar() < 0) return;
  WeatherDatesDialog dialog(model_, false, this);
  dialog.exec();
  if (!dialog.m_bOk) return;
  model_.AddNewPeriods(dialog.From(), dialog.To());
  ShowCalendars();
  ShowPeriods();
}

void frmWeather::OnClose() {
  if (HoldsBadBox()) return;
  model_.Close();
  hide();
  accept();
}

void ShowWeatherWindow(ModuleWindow& window, QWidget* parent) {
  frmWeather dialog(static_cast<WeatherWindowModel&>(window), parent);
  dialog.exec();
}

}  // namespace quel::weather

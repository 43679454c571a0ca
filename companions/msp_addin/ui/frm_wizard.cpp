/*
 * Shows the state the wizard object keeps and passes clicks back to it. Buttons, calendar and
 * action choices call the wizard, which can refresh, show or end the display through the view
 * interface. Refresh() copies the wizard's state into the widgets under a flag that keeps the
 * signals this causes from being taken for user choices. ShowModal() blocks in an event loop of
 * its own until EndDisplay() quits it, and a stack of loops allows one display to begin inside
 * another.
 */
#include "companions/msp_addin/ui/frm_wizard.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "companions/msp_addin/progress_wizard/resource_texts.h"
#include "companions/quelgrid/quel_grid.h"
#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "core/dates/ole_date_time.h"

namespace quel {

namespace {

constexpr std::int32_t kWizardGridTxtCenter = 1;
// These are positions in pages_ and must match the order in which the constructor adds the pages:
// introduction 0, status date 1, question 2, finished 3.
constexpr int kQuestionStack = 2;
constexpr int kFinishedStack = 3;

QLabel* WizardHeading(const QString& text, QWidget* parent) {
  auto* heading = new QLabel(text, parent);
  QFont font = heading->font();
  font.setBold(true);
  // Scales the inherited font, so the window has to set its own font before the pages are made:
  // 8.25 points become about 10.7.
  font.setPointSizeF(font.pointSizeF() * 1.3);
  heading->setFont(font);
  return heading;
}

QLabel* WizardText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

frmWizardWindow::frmWizardWindow(frmWizard& wizard, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint), wizard_(wizard) {
  setObjectName(QStringLiteral("frmWizard"));
  setFixedSize(477, 337);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8.25);
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  QuelGrid1_ = new QuelGridWidget(this);
  QuelGrid1_->setObjectName(QStringLiteral("QuelGrid1"));
  QuelGrid1_->setFixedHeight(48);
  QuelGrid1_->hide();
  layout->addWidget(QuelGrid1_);
  pages_ = new QStackedWidget(this);
  pages_->addWidget(MakeIntroductionPage());
  pages_->addWidget(MakeStatusDatePage());
  pages_->addWidget(MakeQuestionPage());
  pages_->addWidget(MakeFinishedPage());
  layout->addWidget(pages_, 1);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  std::vector<ResourceTextControl> texts;
  // A button's position gives both its caption and its work: button 3 takes text 103 and is
  // connected to Next() below. Changing the order means changing both.
  for (int index = 0; index < 5; ++index) {
    auto* button = new QPushButton(this);
    // Without this, Enter could press a navigation button that the user did not choose.
    button->setAutoDefault(false);
    cmdNav_.push_back(button);
    bar->addWidget(button);
    // The pointer is captured by value, because the setter is called only after the loop, when its
    // local variable is gone.
    texts.push_back({std::to_string(100 + index), "", [button](const std::string& text) {
                       button->setText(QString::fromStdString(text));
                     }, {}});
  }
  layout->addLayout(bar);
  ApplyResourceTexts(AddinResourceTexts(), "10", [this](const std::string& text) { setWindowTitle(QString::fromStdString(text)); },
                     texts);
  // Set after the resource texts, so this title wins over the one loaded under "10".
  setWindowTitle(QStringLiteral("Progress Wizard"));
  // Help and Back have no action.
  cmdNav_[0]->hide();
  cmdNav_[2]->hide();
  connect(cmdNav_[1], &QPushButton::clicked, this, [this] { wizard_.Cancel(); });
  connect(cmdNav_[3], &QPushButton::clicked, this, [this] { wizard_.Next(); });
  connect(cmdNav_[4], &QPushButton::clicked, this, [this] { wizard_.Finish(); });
  // The window is handed to the wizard only now that all pages and buttons exist, since Refresh()
  // uses them without testing for null.
  wizard_.SetView(this);
  Refresh();
}

QWidget* frmWizardWindow::MakeIntroductionPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WizardHeading(QStringLiteral("Introduction"), page));
  layout->addWidget(WizardText(QStringLiteral("Use this wizard to identify and optionally adjust tasks that have not been "
                                              "progressed in line with the Project Status date."),
                               page));
  layout->addWidget(WizardText(QStringLiteral("For example, the wizard identifies tasks that are scheduled behind the "
                                              "status date but have no progress."),
                               page));
  layout->addStretch();
  return page;
}

QWidget* frmWizardWindow::MakeStatusDatePage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WizardHeading(QStringLiteral("Setting the Status Date"), page));
  layout->addWidget(WizardText(QStringLiteral("Please check the status date set for this project is correct."), page));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Status date:"), page));
  txtStatusDate_ = new QLineEdit(page);
  txtStatusDate_->setObjectName(QStringLiteral("txtStatusDate"));
  // Read-only, as the date is picked in the calendar; Refresh() supplies the text.
  txtStatusDate_->setReadOnly(true);
  row->addWidget(txtStatusDate_);
  layout->addLayout(row);
  calStatusDate_ = new QCalendarWidget(page);
  calStatusDate_->setObjectName(QStringLiteral("calStatusDate"));
  layout->addWidget(calStatusDate_);
  // A day picked sets the project's status date at once.
  connect(calStatusDate_, &QCalendarWidget::clicked, this, [this](const QDate& day) {
    if (!refreshing_) wizard_.PickStatusDate(day.year(), day.month(), day.day());
  });
  return page;
}

QWidget* frmWizardWindow::MakeQuestionPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  lblDescription_ = WizardText({}, page);
  layout->addWidget(lblDescription_);
  layout->addWidget(WizardHeading(QStringLiteral("Choose an Action"), page));
  // Three buttons serve every question. toggled also fires for the button that loses its mark, and
  // Refresh() sets marks itself, so only a button switched on by the user is passed on. The wizard
  // gets the option's own index, which need not equal its position here.
  for (int position = 0; position < 3; ++position) {
    auto* option = new QRadioButton(page);
    optAction_.push_back(option);
    layout->addWidget(option);
    connect(option, &QRadioButton::toggled, this, [this, position](bool on) {
      if (on && !refreshing_ && wizard_.Question())
        wizard_.ChooseOption(wizard_.Question()->options[static_cast<std::size_t>(position)].index);
    });
  }
  layout->addWidget(WizardHeading(QStringLiteral("Consequence"), page));
  layout->addStretch();
  return page;
}

QWidget* frmWizardWindow::MakeFinishedPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WizardHeading(QStringLiteral("Wizard Finished!"), page));
  layout->addWidget(new QLabel(QStringLiteral("Finish Date Before "), page));
  lblFinishBefore_ = new QLabel(page);
  layout->addWidget(lblFinishBefore_);
  layout->addWidget(new QLabel(QStringLiteral("Finish Date After"), page));
  lblFinishAfter_ = new QLabel(page);
  layout->addWidget(lblFinishAfter_);
  auto* change = new QHBoxLayout;
  change->addWidget(new QLabel(QStringLiteral("Project finish has changed by "), page));
  lblFinishChange_ = new QLabel(page);
  change->addWidget(lblFinishChange_);
  change->addWidget(new QLabel(QStringLiteral("Day(s)"), page));
  change->addStretch();
  layout->addLayout(change);
  auto* report = new QPushButton(QStringLiteral("Display details of changes made"), page);
  report->setObjectName(QStringLiteral("cmdProgressReport"));
  connect(report, &QPushButton::clicked, this, [this] { wizard_.DisplayChanges(); });
  layout->addWidget(report);
  lblReportPath_ = new QLabel(page);
  layout->addWidget(lblReportPath_);
  return page;
}

void frmWizardWindow::Refresh() {
  // setChecked() below fires toggled; without this flag, a refresh would come back to the wizard
  // as a new choice. It is cleared on the last line, so a return added in between would leave the
  // actions dead.
  refreshing_ = true;
  const int step = wizard_.CurrentStep();
  // Any step other than the three named ones is a question, and all questions share one page.
  pages_->setCurrentIndex(step == kWizardIntroductionPage   ? 0
                          : step == kWizardStatusDatePage   ? 1
                          : step == kWizardFinishedPage     ? kFinishedStack
                                                            : kQuestionStack);
  txtStatusDate_->setText(QString::fromStdString(wizard_.StatusDateText()));
  if (step == kWizardStatusDatePage) {
    // Without a status date the calendar selects today; the 0 only gives OleDateTime something to
    // convert. Selecting a day here writes nothing to the project, since clicked fires only for
    // the user's click.
    const std::optional<double> date = wizard_.StatusDate();
    const OleDateTime day(date.value_or(0));
    calStatusDate_->setSelectedDate(date ? QDate(day.GetYear(), day.GetMonth(), day.GetDay()) : QDate::currentDate());
  }
  if (const ProgressQuestion* question = wizard_.Question()) {
    // Copied by pointer and length, so the text needs no terminating null. Without a question the
    // page keeps its former texts.
    lblDescription_->setText(QString::fromUtf8(question->description.data(), static_cast<int>(question->description.size())));
    for (std::size_t i = 0; i < 3; ++i) {
      const ProgressOption& option = question->options[i];
      optAction_[i]->setText(QString::fromUtf8(option.caption.data(), static_cast<int>(option.caption.size())));
      // Marking the chosen button is what clears the others: Qt ignores setChecked(false) on the
      // marked button of an exclusive set.
      optAction_[i]->setChecked(option.index == wizard_.ChosenOption());
    }
  }
  const WizardTaskGrid& grid = wizard_.TaskGrid();
  QuelGrid1_->setVisible(wizard_.GridVisible());
  // One fixed row of headers above the task's one row, columns in percent.
  QuelGrid& cells = QuelGrid1_->Grid();
  cells.SetRedraw(false);
  cells.SetFixedRows(1);
  cells.SetFixedCols(0);
  cells.SetRows(1);
  cells.SetCols(static_cast<std::int16_t>(grid.columns.size()));
  // Headers go to the fixed row, -1, and values to row 0. Missing values are written as empty
  // text, so nothing stays from the previous task: with five columns and three values, columns 3
  // and 4 are blanked.
  for (std::size_t column = 0; column < grid.columns.size(); ++column) {
    const auto col = static_cast<std::int16_t>(column);
    const auto& [header, percent] = grid.columns[column];
    cells.SetColWidthPercent(col, static_cast<std::int16_t>(percent));
    cells.SetColTextAlign(col, kWizardGridTxtCenter);
    cells.SetText(-1, col, header);
    cells.SetText(0, col, column < grid.row.size() ? grid.row[column] : std::string());
  }
  cells.SetRedraw(true);
  lblFinishBefore_->setText(QString::fromStdString(wizard_.FinishBeforeText()));
  lblFinishAfter_->setText(QString::fromStdString(wizard_.FinishAfterText()));
  lblFinishChange_->setText(QString::fromStdString(wizard_.FinishChangeText()));
  lblReportPath_->setText(QString::fromStdString(wizard_.ReportPathText()));
  cmdNav_[3]->setEnabled(wizard_.NextEnabled());
  cmdNav_[4]->setEnabled(wizard_.FinishEnabled());
  refreshing_ = false;
}

void frmWizardWindow::ShowModal() {
  // Without this test a closed wizard would enter a loop that might have no EndDisplay() left to
  // quit it.
  if (wizard_.Closed()) return;
  Refresh();
  setWindowModality(Qt::ApplicationModal);
  show();
  QEventLoop loop;
  // The list points to a local variable. EndDisplay() removes the entry as it quits the loop, so
  // the pointer is gone before exec() returns from that.
  displays_.push_back(&loop);
  loop.exec();
}

void frmWizardWindow::EndDisplay() {
  hide();
  // Only the innermost loop is ended, since the outer ones belong to calls still waiting below it.
  // quit() does not return from exec() at once: that happens when control is back in the loop, so
  // a handler can end one display and open the next first.
  if (!displays_.empty()) {
    displays_.back()->quit();
    displays_.pop_back();
  }
  // A closed wizard ends every display still open.
  if (wizard_.Closed()) {
    // With three displays nested, the last was ended above and the other two are ended here; they
    // return from the inside out as the calls unwind.
    for (QEventLoop* loop : displays_) loop->quit();
    displays_.clear();
  }
}

void frmWizardWindow::closeEvent(QCloseEvent* event) {
  // The close box is Cancel: the examination must not go on unseen.
  if (!wizard_.Closed()) wizard_.Cancel();
  event->accept();
}

// Escape arrives here. The base method is left out on purpose of the loop: hiding the window alone
// would leave ShowModal() waiting, while EndDisplay() hides it and quits the loop together.
void frmWizardWindow::reject() {
  if (!wizard_.Closed()) wizard_.Cancel();
}

}  // namespace quel

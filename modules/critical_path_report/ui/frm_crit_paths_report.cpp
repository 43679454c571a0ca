/*
 * Puts the report's options on screen as a modal dialog over the rules object. The constructor
 * loads the controls from the rules, and the controls then hold the user's changes by themselves.
 * Only Show Report writes them back, before it tells the rules to go on, so a cancelled dialog
 * leaves the choices in the rules as they were.
 */
#include "modules/critical_path_report/ui/frm_crit_paths_report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace quel::critpath {
namespace {

// Positions and sizes below are in twips, 15 to a pixel, and are divided down where they are used.
constexpr int kTwipsPerPixel = 15;

// Whole-number division: a width of 7095 becomes 473 pixels, and a remainder would be dropped.
QRect Pixels(int left, int top, int width, int height) {
  return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The two columns of the list (60 and 250 points wide) side by side.
QString TaskChoiceText(const TaskChoice& task) {
  // Pads the id to 12 characters and never cuts it, so a longer id pushes its description to the
  // right.
  QString id = Text(task.id);
  return id.leftJustified(12, QLatin1Char(' ')) + Text(task.description);
}

}  // namespace

frmCritPathsReport::frmCritPathsReport(CritPathsReportDialog& rules, QWidget* parent) : QDialog(parent), rules_(rules) {
  setWindowTitle(Text(kCritPathTitle));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(7395 / kTwipsPerPixel, 2745 / kTwipsPerPixel);
  auto* label = new QLabel(QStringLiteral("Show Criticality Path for this task:"), this);
  label->setGeometry(Pixels(120, 120, 6855, 255));
  tasks_ = new QComboBox(this);
  tasks_->setGeometry(Pixels(120, 360, 7095, 375));
  // The id travels as the item's data, so reading the choice back never has to take the padded
  // text apart.
  for (const TaskChoice& task : rules_.Tasks()) tasks_->addItem(TaskChoiceText(task), Text(task.id));
  // Adding the first item selects it, so the choice is set afterwards; findData gives -1 for an id
  // not in the list, which leaves nothing selected.
  tasks_->setCurrentIndex(tasks_->findData(Text(rules_.ChosenTask())));
  predecessors_ = new QRadioButton(QStringLiteral("List Task Predecessors"), this);
  predecessors_->setGeometry(Pixels(120, 840, 3495, 255));
  successors_ = new QRadioButton(QStringLiteral("List Task Successors"), this);
  successors_->setGeometry(Pixels(120, 1080, 3615, 375));
  // Exactly one of the two starts checked; as radio buttons of one parent they then exclude each
  // other.
  predecessors_->setChecked(!rules_.ShowSuccessors());
  successors_->setChecked(rules_.ShowSuccessors());
  onlyCritical_ = new QCheckBox(QStringLiteral("Show only predecessors / successors where criticality > 0%"), this);
  onlyCritical_->setGeometry(Pixels(120, 1440, 4695, 375));
  onlyCritical_->setChecked(rules_.OnlyCriticalLinks());
  colours_ = new QCheckBox(QStringLiteral("Colored fields"), this);
  colours_->setGeometry(Pixels(120, 1800, 4815, 375));
  colours_->setChecked(rules_.ColouredFields());
  showReport_ = new QPushButton(QStringLiteral("Show Report"), this);
  showReport_->setGeometry(Pixels(4680, 2280, 1215, 375));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(Pixels(6000, 2280, 1215, 375));
  // Buttons in a dialog are auto-default unless told otherwise; with this off for both, Enter in
  // another control presses neither.
  showReport_->setAutoDefault(false);
  cancel_->setAutoDefault(false);

  connect(showReport_, &QPushButton::clicked, this, [this] {
    // Without a selection the empty id is passed on, which the options read as no task chosen. All
    // four choices must be in the rules before ShowReport is called on them.
    rules_.ChooseTask(tasks_->currentIndex() >= 0 ? tasks_->currentData().toString().toStdString() : std::string());
    rules_.SetShowSuccessors(successors_->isChecked());
    rules_.SetOnlyCriticalLinks(onlyCritical_->isChecked());
    rules_.SetColouredFields(colours_->isChecked());
    rules_.ShowReport();
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    rules_.Cancel();
    reject();
  });
}

void ShowCritPathsReportDialog(CritPathsReportDialog& rules, QWidget* parent) {
  frmCritPathsReport dialog(rules, parent);
  if (parent != nullptr) {
    const QRect over = parent->frameGeometry();
    dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
  dialog.exec();
}

}  // namespace quel::critpath

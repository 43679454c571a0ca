/*
 * Lays out the tab pages and copies their values to and from the model's page structures.
 * Positions are given in dialog units, which the base class turns into pixels. Load shows the
 * model's values and enabled states; Store reads the widgets back. A click that changes what may
 * be edited runs Store, then a rule on the model, then Load, so the rule sees what is on screen
 * and Load does not undo the planner's typing. These handlers hang on clicked, which setChecked
 * does not emit, so Load cannot set them off.
 */
#include "exchange/enterprise/dialogs/ui/import_settings_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/native_file_header.h"
#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/ui/mapping_control_widgets.h"

namespace quel::enterprise {

// ---- Common -------------------------------------------------------------------------

ImportSettingsPage::ImportSettingsPage(int width, int height, QWidget* parent) : QWidget(parent) {
  const QFontMetrics metrics(font());
  // This is the average letter width, rounded: an alphabet 364 pixels wide gives 364 / 26 = 14,
  // then (14 + 1) / 2 = 7. A horizontal unit is a quarter of it, a vertical unit an eighth of the
  // font height, so with 7 and 16 a page of 320 by 250 becomes 560 by 500 pixels. A base of 0
  // would give every control no size, hence the minimum of 1.
  baseX_ = std::max(1, (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2);
  baseY_ = std::max(1, metrics.height());
  setMinimumSize(width * baseX_ / 4, height * baseY_ / 8);
}

void ImportSettingsPage::keyPressEvent(QKeyEvent* event) {
  // A page's Cancel does nothing, so Escape never closes the dialog.
  if (event->key() == Qt::Key_Escape) {
    // Accepting the event stops it from climbing to the parent widgets, where QDialog would take
    // Escape as a reject.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Multiplying before dividing keeps the rounding small: 10 units at a base of 7 are 70 / 4 = 17
// pixels, while 7 / 4 first would leave 10. The bases are measured once in the constructor, so a
// later font change does not move the controls.
void ImportSettingsPage::Place(QWidget* control, int x, int y, int width, int height) {
  control->setGeometry(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

QLabel* ImportSettingsPage::Label(const char* text, int x, int y, int width, int height) {
  return Put(new QLabel(QString::fromUtf8(text), this), x, y, width, height);
}

QGroupBox* ImportSettingsPage::Group(const char* text, int x, int y, int width, int height) {
  auto* group = Put(new QGroupBox(QString::fromUtf8(text), this), x, y, width, height);
  // The controls seen inside a box are its siblings, not its children. Lowering the box keeps it
  // behind them, whichever was made first. It also follows that disabling a box does not disable
  // them, so Load switches each one itself.
  group->lower();
  return group;
}

// ---- General ------------------------------------------------------------------------

CVantryImportSettingsGeneral::CVantryImportSettingsGeneral(CVantryImportUDFMappings& model, QWidget* parent)
    : ImportSettingsPage(329, 289, parent), model_(model) {
  Group("Planning unit", 6, 3, 316, 76);
  auto* units = new QButtonGroup(this);
  const char* names[] = {"Day", "Hour", "Quarter Hour"};
  // Each row holds a button's top and its text width; the 8 units added below leave room for the
  // circle.
  const int rows[][2] = {{22, 37}, {40, 35}, {57, 61}};
  for (int unit = 0; unit < 3; ++unit) {
    auto* button = Put(new QRadioButton(QString::fromUtf8(names[unit]), this), 22, rows[unit][0], rows[unit][1] + 8, 10);
    units->addButton(button, unit);
    units_[static_cast<std::size_t>(unit)] = button;
    connect(button, &QRadioButton::clicked, this, [this] {
      Store();
      EnableHoursPerDay(model_.general);
      Load();
    });
  }
  oneDay_ = Label("One day equals", 83, 22, 50, 8);
  hours_ = Put(new QLineEdit(this), 138, 20, 18, 12);
  hoursLabel_ = Label("hours", 164, 22, 23, 8);
  Group("WBS", 6, 87, 315, 42);
  wbs_ = Put(new QCheckBox(QStringLiteral("Import the WBS Project Structure"), this), 22, 105, 140, 10);
  Group("Workspace template", 7, 136, 314, 34);
  workspace_ = Label("", 22, 151, 188, 10);
  select_ = Put(new QPushButton(QStringLiteral("Select Workspace..."), this), 224, 149, 87, 12);
  connect(select_, &QPushButton::clicked, this, &CVantryImportSettingsGeneral::SelectWorkspace);
}

void CVantryImportSettingsGeneral::Load() {
  const GeneralImportPage& page = model_.general;
  // A unit outside 0 to 2 is brought to the nearest one, so 7 shows as Quarter Hour and the next
  // Store writes 2 into the page.
  units_[static_cast<std::size_t>(std::clamp(page.planningUnit, 0, 2))]->setChecked(true);
  hours_->setText(QString::fromStdString(page.hoursText));
  for (QWidget* control : {static_cast<QWidget*>(oneDay_), static_cast<QWidget*>(hours_),
                           static_cast<QWidget*>(hoursLabel_)})
    control->setEnabled(page.hoursEnabled);
  wbs_->setChecked(page.importWbs);
  workspace_->setText(QString::fromStdString(page.workspaceLabel));
}

// The hours go over as typed, with no check here. The enabled state and the workspace label are
// not read back, as they are set in the model and just shown here.
void CVantryImportSettingsGeneral::Store() {
  GeneralImportPage& page = model_.general;
  for (int unit = 0; unit < 3; ++unit)
    if (units_[static_cast<std::size_t>(unit)]->isChecked()) page.planningUnit = unit;
  page.hoursText = hours_->text().toStdString();
  page.importWbs = wbs_->isChecked();
}

void CVantryImportSettingsGeneral::SelectWorkspace() {
  // The Load at the end rewrites the whole page, so hours typed before the selector opened must be
  // in the model first.
  Store();
  CDocFileSelectorDlg selector(model_.Context(), DocTypeWorkspace, model_.general.workspacePath, this);
  if (selector.exec() != QDialog::Accepted || selector.GetSelectedPath().empty()) return;
  UpdateWorkspaceLabel(model_.general, selector.GetSelectedPath(), model_.ProgramFolder());
  Load();
}

// ---- Tasks --------------------------------------------------------------------------

CVantryImportUDFDur::CVantryImportUDFDur(CVantryImportUDFMappings& model, QWidget* parent)
    : ImportSettingsPage(320, 250, parent), model_(model) {
  Group("Duration distribution", 7, 3, 302, 92);
  Label("Create Distribution", 14, 18, 80, 8);
  distribution_ = Put(new QCheckBox(this), 103, 17, 10, 9);
  rangeLabels_[0] = Label("Task, Minimum Duration", 14, 32, 88, 8);
  // Indexes 0 to 2 are minimum, most likely and maximum, 3 is the function and 4 the correlation.
  // The arrays in Load and Store list the model's boxes in the same order; a difference would put
  // one field's mapping into another.
  boxes_[0] = Put(new MappingComboBox(this), 103, 28, 148, 12);
  rangeLabels_[1] = Label("Task, Most Likely Duration", 14, 47, 88, 8);
  boxes_[1] = Put(new MappingComboBox(this), 103, 44, 148, 12);
  rangeLabels_[2] = Label("Task, Maximum Duration", 14, 63, 88, 8);
  boxes_[2] = Put(new MappingComboBox(this), 103, 60, 148, 12);
  Label("Varendel values have been entered in:", 14, 78, 131, 8);
  // "Days" and "Hours" keep themselves exclusive.
  days_ = Put(new QRadioButton(QStringLiteral("Days"), this), 146, 78, 32, 9);
  // Qt makes radio buttons of one parent exclusive by default. With that turned off, a click on
  // the checked button would clear it, so the handlers below set both buttons and one of the two
  // stays on.
  days_->setAutoExclusive(false);
  hours_ = Put(new QRadioButton(QStringLiteral("Hours"), this), 181, 78, 35, 9);
  hours_->setAutoExclusive(false);
  Group("Alternative duration distribution", 7, 106, 302, 51);
  Label("Create alternative distributions using a function contained within the following field:", 14, 120, 290, 10);
  boxes_[3] = Put(new MappingComboBox(this), 14, 135, 92, 12);
  Label("---> Task, Duration Function", 118, 137, 120, 8);
  Group("Duration Correlation", 7, 167, 302, 40);
  boxes_[4] = Put(new MappingComboBox(this), 14, 183, 92, 12);
  Label("---> Task, Duration Correlation", 118, 185, 120, 8);
  Group("Task ID", 7, 215, 302, 28);
  prefix_ = Put(new QCheckBox(QStringLiteral("Prefix Task ID with project name"), this), 14, 227, 140, 10);

  connect(distribution_, &QCheckBox::clicked, this, [this] {
    Store();
    EnableDurationRanges(model_.tasks);
    Load();
  });
  connect(days_, &QRadioButton::clicked, this, [this] {
    days_->setChecked(true);
    hours_->setChecked(false);
  });
  connect(hours_, &QRadioButton::clicked, this, [this] {
    hours_->setChecked(true);
    days_->setChecked(false);
  });
}

void CVantryImportUDFDur::Load() {
  const TasksImportPage& page = model_.tasks;
  distribution_->setChecked(page.createDistribution);
  const std::array<const MappingBox*, 5> boxes = {&page.minimum, &page.mostLikely, &page.maximum, &page.function,
                                                  &page.correlation};
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes_[i]->Show(*boxes[i]);
  // The enabled state covers the three range boxes; function and correlation can be mapped without
  // a created distribution.
  for (std::size_t i = 0; i < 3; ++i) {
    boxes_[i]->setEnabled(page.rangesEnabled);
    rangeLabels_[i]->setEnabled(page.rangesEnabled);
  }
  days_->setChecked(page.days);
  // One flag drives both buttons, which is why Store reads days_ alone.
  hours_->setChecked(!page.days);
  prefix_->setChecked(page.prefix);
  prefix_->setEnabled(page.prefixEnabled);
}

void CVantryImportUDFDur::Store() {
  TasksImportPage& page = model_.tasks;
  page.createDistribution = distribution_->isChecked();
  const std::array<MappingBox*, 5> boxes = {&page.minimum, &page.mostLikely, &page.maximum, &page.function,
                                            &page.correlation};
  for (std::size_t i = 0; i < boxes.size(); ++i) boxes_[i]->Take(*boxes[i]);
  page.days = days_->isChecked();
  page.prefix = prefix_->isChecked();
}

// ---- Probabilistic ------------------------------------------------------------------

CVantryImportUDFProb::CVantryImportUDFProb(CVantryImportUDFMappings& model, QWidget* parent)
    : ImportSettingsPage(320, 251, parent), model_(model) {
  Group("Probability an activity will occur", 7, 7, 303, 43);
  exists_ = Put(new MappingComboBox(this), 18, 26, 123, 12);
  Label("---> Task Exists", 150, 28, 106, 8);
  Group("Probabilistic branching", 7, 59, 303, 43);
  branching_ = Put(new MappingComboBox(this), 18, 77, 123, 12);
  Label("---> Task, Probabilistic Branch", 150, 79, 120, 8);
}

// Neither mapping enables or disables the other, so this page has no click handler and is just
// filled and read.
void CVantryImportUDFProb::Load() {
  exists_->Show(model_.probabilistic.exists);
  branching_->Show(model_.probabilistic.branching);
}

void CVantryImportUDFProb::Store() {
  exists_->Take(model_.probabilistic.exists);
  branching_->Take(model_.probabilistic.branching);
}

// ---- Resources and Costs ------------------------------------------------------------

CVantryImportUDFCosts::CVantryImportUDFCosts(CVantryImportUDFMappings& model, QWidget* parent)
    : ImportSettingsPage(320, 263, parent), model_(model) {
  const char* options[] = {"Do not import any Resources or Costs",
                           "Import Roles, Resources, Assignments and Activity Expense Costs",
                           "Import Activity Costs summarized as Labor, Non-Labor, Materials and Expenses as below:"};
  // The radio buttons of this page share one parent and would form a single exclusive set. One
  // button group for the options and one for each cost group keep the choices apart.
  auto* optionGroup = new QButtonGroup(this);
  for (int option = 0; option < 3; ++option) {
    auto* button = Put(new QRadioButton(QString::fromUtf8(options[option]), this), 7, 3 + 11 * option, 300, 10);
    optionGroup->addButton(button, option);
    options_[static_cast<std::size_t>(option)] = button;
    connect(button, &QRadioButton::clicked, this, [this] {
      Store();
      EnableCostControls(model_.costs);
      Load();
    });
  }
  const char* titles[] = {"Labor Costs", "Non-Labor Costs", "Material Costs", "Expenses"};
  const char* types[] = {"Duration Dependent", "Duration Independent", "Use Varendel Duration Type"};
  const char* ranges[] = {"Minimum", "Most Likely", "Maximum"};
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    GroupWidgets& widgets = groups_[group];
    // A box is 52 units high and the next starts 53 lower, so the tops are 36, 89, 142 and 195.
    // The last ends at 247, just above the function row.
    const int top = 36 + 53 * static_cast<int>(group);
    widgets.box = Group(titles[group], 6, top, 308, 52);
    widgets.typeGroup = new QButtonGroup(this);
    // A row holds one cost type on the left and one range on the right, which share the index for
    // the layout only. In the first group the rows lie at 48, 60 and 72.
    for (int type = 0; type < 3; ++type) {
      const int y = top + 12 + 12 * type;
      widgets.typeLabels[static_cast<std::size_t>(type)] = Label(types[type], 14, y, 95, 8);
      auto* button = Put(new QRadioButton(this), 111, y, 10, 9);
      widgets.typeGroup->addButton(button, type);
      widgets.types[static_cast<std::size_t>(type)] = button;
      widgets.rangeLabels[static_cast<std::size_t>(type)] = Label(ranges[type], 143, y, 60, 8);
      widgets.ranges[static_cast<std::size_t>(type)] = Put(new MappingComboBox(this), 211, y - 2, 97, 12);
    }
    widgets.distributionLabel = Label("Create Distribution", 137, top, 70, 8);
    widgets.distribution = Put(new QCheckBox(this), 211, top, 10, 9);
    connect(widgets.distribution, &QCheckBox::clicked, this, [this] {
      Store();
      EnableCostRanges(model_.costs);
      Load();
    });
  }
  functionLabel_ = Label("Create alternative distributions from a function in field :", 27, 251, 180, 8);
  function_ = Put(new MappingComboBox(this), 211, 250, 97, 12);
}

void CVantryImportUDFCosts::Load() {
  const CostsImportPage& page = model_.costs;
  // A value outside 0 to 2 leaves the options as they are; while none is checked, Store keeps the
  // model's value.
  if (page.resourceCosts >= 0 && page.resourceCosts < 3)
    options_[static_cast<std::size_t>(page.resourceCosts)]->setChecked(true);
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    const CostGroupControls& controls = page.groups[group];
    GroupWidgets& widgets = groups_[group];
    widgets.box->setEnabled(controls.groupEnabled);
    for (std::size_t type = 0; type < 3; ++type) {
      widgets.types[type]->setEnabled(controls.groupEnabled);
      widgets.typeLabels[type]->setEnabled(controls.groupEnabled);
      // An exclusive group refuses to clear its checked button. Going from type 0 to 1, the call
      // on button 0 has no effect, and checking button 1 then clears button 0. A cost type outside
      // 0 to 2 therefore leaves an earlier choice on screen.
      widgets.types[type]->setChecked(controls.costType == static_cast<int>(type));
      widgets.ranges[type]->Show(controls.ranges[type]);
      widgets.ranges[type]->setEnabled(controls.rangesEnabled);
      widgets.rangeLabels[type]->setEnabled(controls.rangesEnabled);
    }
    widgets.distribution->setChecked(controls.createDistribution);
    widgets.distribution->setEnabled(controls.distributionEnabled);
    widgets.distributionLabel->setEnabled(controls.distributionEnabled);
  }
  function_->Show(page.function);
  function_->setEnabled(page.functionEnabled);
  functionLabel_->setEnabled(page.functionEnabled);
}

void CVantryImportUDFCosts::Store() {
  CostsImportPage& page = model_.costs;
  for (int option = 0; option < 3; ++option)
    if (options_[static_cast<std::size_t>(option)]->isChecked()) page.resourceCosts = option;
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    CostGroupControls& controls = page.groups[group];
    GroupWidgets& widgets = groups_[group];
    // With no type checked checkedId is -1, and the model keeps its cost type.
    if (widgets.typeGroup->checkedId() >= 0) controls.costType = widgets.typeGroup->checkedId();
    controls.createDistribution = widgets.distribution->isChecked();
    for (std::size_t range = 0; range < 3; ++range) widgets.ranges[range]->Take(controls.ranges[range]);
  }
  function_->Take(page.function);
}

// ---- Activity Codes and User Defined Fields -----------------------------------------

ChoiceListPageWidget::ChoiceListPageWidget(ChoiceListPage& page, bool codeTypes, QWidget* parent)
    : ImportSettingsPage(320, 251, parent), page_(page) {
  // The codeTypes flag picks the wording and shifts the left list by a few units. The data comes
  // from page_ alone, so the caller must pass a page and a flag that belong together.
  Label(codeTypes ? "Please select the Activity Codes to be imported.\nNote: This can have a noticeable impact on the "
                    "time taken to import projects."
                  : "Please select the User Defined Fields to be imported.\nNote: This can have a noticeable impact "
                    "on the time taken to import projects.",
        7, 4, 304, 18)
      ->setWordWrap(true);
  // One title serves both lists; the run of blanks moves its second half towards the right-hand
  // list.
  Group(codeTypes ? "Available Activity Codes                                            Selected Activity Codes"
                  : "Available User Defined Fields                                      Selected User Defined Fields",
        7, 25, 303, 225);
  available_ = Put(new ItemListWidget(this), codeTypes ? 13 : 10, codeTypes ? 33 : 34, 132, 214);
  selected_ = Put(new ItemListWidget(this), 175, 35, 132, 214);
  Group("", 146, 31, 27, 218);
  const char* texts[] = {">", "<", ">>", "<<"};
  const int rows[] = {81, 102, 138, 158};
  // The arrays texts, rows and moves are read with the same index, so a button's sign, place and
  // step must keep the same position in each.
  void (*moves[])(ChoiceListPage&) = {MoveToSelected, MoveToAvailable, MoveAllToSelected, MoveAllToAvailable};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = Put(new QPushButton(QString::fromUtf8(texts[i]), this), 149, rows[i], 19, 18);
    // The step is captured by value, because moves is a local array that is gone by the time a
    // button is clicked.
    connect(buttons_[i], &QPushButton::clicked, this, [this, step = moves[i]] { Run(step); });
  }
  connect(available_, &QListWidget::itemDoubleClicked, this, [this] { Run(MoveToSelected); });
  connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { Run(MoveToAvailable); });
}

void ChoiceListPageWidget::Load() {
  available_->Show(page_.available);
  selected_->Show(page_.selected);
}

void ChoiceListPageWidget::Store() {
  available_->Take(page_.available);
  selected_->Take(page_.selected);
}

// The step changes the page's lists, not the widgets. Store brings those lists up to date first,
// and Load then shows the result; without the Store the step would work on what was last stored.
void ChoiceListPageWidget::Run(void (*step)(ChoiceListPage&)) {
  Store();
  step(page_);
  Load();
}

}  // namespace quel::enterprise

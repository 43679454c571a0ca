/*
 * Builds and runs the two modal dialogs for the resource graph's attributes and styles. Each
 * dialog works on its own copy of the fields: control handlers write to that copy and then refresh
 * the dependent controls from it. A few values are read from the controls only in accept(), so
 * that must run before the copy is fetched. QtResGraphDialogs hands the copy back to the caller
 * only after the dialog was accepted. The styles dialog can open the attributes dialog through a
 * callback, and keeps that result in its own copy until it is accepted itself.
 */
#include "views/resgraph/ui/res_graph_style_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/resgraph/res_graph_style_items.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr const char* kAttributesHelp = "dlgf_sheetGraphAttributes.html";
constexpr const char* kStylesHelp = "dlgf_graphStyles.html";
constexpr int kSampleItemWidth = 90;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Splits one resource string at '#'. The final resize pads with empty names or cuts extra ones, so
// a series number below kStyleCount can index the result whatever the string holds.
std::vector<std::string> StyleNames() {
  std::vector<std::string> names;
  std::istringstream tokens(LoadResString(kStrStyleNames));
  for (std::string name; std::getline(tokens, name, '#');) names.push_back(name);
  names.resize(ResStylesFields::kStyleCount);
  return names;
}

// QRect::right() and bottom() name the last pixel inside, while CanvasRect takes the edge after
// it: a rectangle at 0 with width 90 has right() 89 and becomes 90.
CanvasRect RectOf(const QRect& rect) { return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

// A combo item's picture, drawn by the engine's item drawer.
QIcon ItemIcon(void (*draw)(const OwnerDrawItem&), int data, int height) {
  QPixmap pixmap(kSampleItemWidth, height);
  // A new pixmap has undefined contents, so it needs a background before the drawer paints on it.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QtChartCanvas canvas(painter);
  OwnerDrawItem item;
  item.canvas = &canvas;
  item.rcItem = {0, 0, kSampleItemWidth, height};
  item.itemData = data;
  draw(item);
  return QIcon(pixmap);
}

QComboBox* SampleCombo(const char* name, void (*draw)(const OwnerDrawItem&), int count, int height, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setIconSize(QSize(kSampleItemWidth, height));
  // The items have no text, only a picture. Each item's index is the very number its picture is
  // drawn for, so the index from the combo can go straight to the field setters.
  for (int n = 0; n < count; ++n) combo->addItem(ItemIcon(draw, n, height), QString(), n);
  return combo;
}

// The series list: each item a sample in its style and its name.
class StyleItemDelegate final : public QStyledItemDelegate {
 public:
  // Keeps a reference to the fields but its own copy of the names. The fields passed in must
  // therefore outlive the delegate; in return, each repaint shows their current styles.
  StyleItemDelegate(const ResStylesFields& fields, std::vector<std::string> names, QObject* parent)
      : QStyledItemDelegate(parent), fields_(fields), names_(std::move(names)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The series comes from the item's user data and not from its text, which is empty. A number
    // outside the table draws nothing, as it would index past styles and names.
    const int series = index.data(Qt::UserRole).toInt();
    if (series < 0 || series >= ResStylesFields::kStyleCount) return;
    // The view paints its items with a shared painter, so pen, brush and other state changed here
    // must be put back before the next item.
    painter->save();
    QtChartCanvas canvas(*painter);
    OwnerDrawItem item;
    item.canvas = &canvas;
    item.rcItem = RectOf(option.rect);
    item.itemData = series;
    item.itemState = (option.state & QStyle::State_Selected) != 0 ? kItemSelected : 0U;
    DrawResGraphStyleItem(item, fields_.styles[static_cast<std::size_t>(series)],
                          names_[static_cast<std::size_t>(series)]);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The height is fixed to what the sample drawing uses; the width is at least 160, since the
    // items have no text to widen the default hint.
    return {std::max(QStyledItemDelegate::sizeHint(option, index).width(), 160), kResGraphTallItemHeight};
  }

 private:
  const ResStylesFields& fields_;
  std::vector<std::string> names_;
};

QDialogButtonBox* OkCancelHelp(QDialog& dialog, ApplicationContext* help, const char* topic) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  // accept() is virtual, so this connection reaches the dialog's own override, which collects the
  // remaining values before closing.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Without a context there is no Help button. The lambda keeps both raw pointers, so the context
  // must outlive the dialog and the topic must be a lasting string such as the constants above.
  if (help != nullptr) {
    QPushButton* helpButton = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    QObject::connect(helpButton, &QPushButton::clicked, &dialog, [help, topic] { ShowHelpTopic(*help, topic); });
  }
  return buttons;
}

// Returns the widget with its own type, so a control can be created, named and stored in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

// ---- Graph & Sheet Attributes ----

CResContentsDlg::CResContentsDlg(const ResContentsFields& fields, ApplicationContext* help, QWidget* parent)
    : QDialog(parent), fields_(fields) {
  setWindowTitle(QStringLiteral("Graph & Sheet Attributes"));
  auto* layout = new QGridLayout(this);

  auto* shown = new QGroupBox(QStringLiteral("Show"), this);
  auto* shownLayout = new QVBoxLayout(shown);
  // The order of these entries is shared by texts, names, values, shows_ and the flags array in
  // accept(). A change in one must be made in all of them, or a box would set another box's flag.
  const char* const texts[6] = {"&Supply", "&Remaining", "&Actual", "&Budget", "% &Utilisation", "&Over Demand "};
  const char* const names[6] = {"showSupply", "showRemaining", "showActual", "showBudget", "showUtilisation",
                                "showOverDemand"};
  const std::uint32_t values[6] = {fields_.showSupply, fields_.showRemaining, fields_.showActual,
                                   fields_.showBudget, fields_.showUtilisation, fields_.showOverDemand};
  for (int i = 0; i < 6; ++i) {
    shows_[i] = Named(new QCheckBox(QString::fromLatin1(texts[i]), shown), names[i]);
    // Any non-zero flag shows as checked; accept() writes it back as exactly 1.
    shows_[i]->setChecked(values[i] != 0);
    shownLayout->addWidget(shows_[i]);
    if (i == 4) shownLayout->addWidget(new QLabel(QStringLiteral("(Sheet Only)"), shown));
  }
  shownLayout->addStretch();
  layout->addWidget(shown, 0, 0, 3, 1);

  auto* calculate = new QGroupBox(QStringLiteral("Calculate"), this);
  auto* calculateLayout = new QVBoxLayout(calculate);
  // Radio buttons with the same parent exclude one another, so each set gets a group box of its
  // own; a shared parent would merge the choices.
  QRadioButton* modes[3] = {Named(new QRadioButton(QStringLiteral("&Total"), calculate), "total"),
                            Named(new QRadioButton(QStringLiteral("&Peak"), calculate), "peak"),
                            Named(new QRadioButton(QStringLiteral("A&verage"), calculate), "average")};
  for (int mode = 0; mode < 3; ++mode) {
    calculateLayout->addWidget(modes[mode]);
    // clicked comes from the user and not from setChecked(), so setting the initial state below
    // doesn't write to the fields.
    connect(modes[mode], &QRadioButton::clicked, this, [this, mode] { fields_.SetCalculateMode(mode); });
  }
  // CalculateChoice() indexes the array directly and so has to return 0, 1 or 2, the same numbers
  // that SetCalculateMode() receives.
  modes[fields_.CalculateChoice()]->setChecked(true);
  layout->addWidget(calculate, 0, 1);

  auto* cumulative = new QGroupBox(QStringLiteral("Cumulative"), this);
  auto* cumulativeLayout = new QVBoxLayout(cumulative);
  accumulate_ = Named(new QCheckBox(QStringLiteral("A&ccumulate Values from:"), cumulative), "accumulate");
  planStart_ = Named(new QRadioButton(QStringLiteral("&Plan Start"), cumulative), "planStart");
  dataDate_ = Named(new QRadioButton(QStringLiteral("Data &Date"), cumulative), "dataDate");
  cumulativeLayout->addWidget(accumulate_);
  cumulativeLayout->addWidget(planStart_);
  cumulativeLayout->addWidget(dataDate_);
  accumulate_->setChecked(fields_.Accumulating());
  (fields_.FromPlanStart() ? planStart_ : dataDate_)->setChecked(true);
  ShowFromRadios();
  // The field must change before the refresh, because ShowFromRadios() asks fields_ and not the
  // check box.
  connect(accumulate_, &QCheckBox::clicked, this, [this](bool on) {
    fields_.SetAccumulating(on);
    ShowFromRadios();
  });
  connect(planStart_, &QRadioButton::clicked, this, [this] { fields_.ClickPlanStart(planStart_->isChecked()); });
  connect(dataDate_, &QRadioButton::clicked, this, [this] { fields_.ClickDataDate(dataDate_->isChecked()); });
  layout->addWidget(cumulative, 1, 1);

  auto* display = new QGroupBox(QStringLiteral("Display Values as"), this);
  auto* displayLayout = new QVBoxLayout(display);
  auto* units = Named(new QRadioButton(QStringLiteral("&Resource Units"), display), "units");
  auto* costs = Named(new QRadioButton(QStringLiteral("Resource &Costs"), display), "costs");
  displayLayout->addWidget(units);
  displayLayout->addWidget(costs);
  (fields_.ShowsUnits() ? units : costs)->setChecked(true);
  connect(units, &QRadioButton::clicked, this, [this] { fields_.SetShowUnits(true); });
  connect(costs, &QRadioButton::clicked, this, [this] { fields_.SetShowUnits(false); });
  layout->addWidget(display, 2, 1);

  layout->addWidget(OkCancelHelp(*this, help, kAttributesHelp), 3, 0, 1, 2);
}

// Enables or greys both starting points together; which of them is checked stays visible while
// they are disabled.
void CResContentsDlg::ShowFromRadios() {
  planStart_->setEnabled(fields_.FromRadiosEnabled());
  dataDate_->setEnabled(fields_.FromRadiosEnabled());
}

// The six show flags have no click handlers, so they reach fields_ only here, while the radio
// choices and the accumulate switch are already stored by now. Cancelling skips this step.
void CResContentsDlg::accept() {
  std::uint32_t* const flags[6] = {&fields_.showSupply, &fields_.showRemaining, &fields_.showActual,
                                   &fields_.showBudget, &fields_.showUtilisation, &fields_.showOverDemand};
  for (int i = 0; i < 6; ++i) *flags[i] = shows_[i]->isChecked() ? 1U : 0U;
  QDialog::accept();
}

// ---- Resource Graph Styles ----

CResourceStylesDlg::CResourceStylesDlg(const ResStylesFields& fields, ResGraphNumberFormat numbers,
                                       std::function<bool(ResContentsFields&)> runAttributes, ApplicationContext* help,
                                       QWidget* parent)
    : QDialog(parent), fields_(fields), numbers_(std::move(numbers)), runAttributes_(std::move(runAttributes)) {
  setWindowTitle(QStringLiteral("Resource Graph Styles"));
  auto* layout = new QGridLayout(this);

  // The series and the controls of the selected one.
  auto* stylesBox = new QGroupBox(QStringLiteral("Styles"), this);
  auto* stylesLayout = new QGridLayout(stylesBox);
  styles_ = Named(new QListWidget(stylesBox), "styleList");
  // The delegate gets the member fields_, not the constructor's argument, because it reads them at
  // every repaint for as long as the dialog lives. The list doesn't own its delegate; the parent
  // given here deletes it.
  styles_->setItemDelegate(new StyleItemDelegate(fields_, StyleNames(), styles_));
  for (int series = 0; series < ResStylesFields::kStyleCount; ++series) {
    auto* item = new QListWidgetItem(styles_);
    // Rows are added in series order, so the row number equals the series number, which the
    // selection handler relies on.
    item->setData(Qt::UserRole, series);
  }
  styles_->setMinimumWidth(200);
  stylesLayout->addWidget(styles_, 0, 0, 4, 1);
  type_ = SampleCombo("typeCombo", DrawResGraphTypeItem, ResStylesFields::kTypeCount, kResGraphTallItemHeight,
                      stylesBox);
  line_ = SampleCombo("lineCombo", DrawResGraphLineItem, ResStylesFields::kLineCount, kResGraphItemHeight, stylesBox);
  fill_ = SampleCombo("fillCombo", DrawResGraphFillItem, ResStylesFields::kFillCount, kResGraphItemHeight, stylesBox);
  colour_ = Named(new ColourButton(stylesBox), "colourButton");
  const std::pair<const char*, QWidget*> rows[] = {{"&Type", type_}, {"&Line", line_}, {"&Fill", fill_}};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromLatin1(rows[row].first), stylesBox);
    label->setBuddy(rows[row].second);
    stylesLayout->addWidget(label, row, 1);
    stylesLayout->addWidget(rows[row].second, row, 2);
  }
  auto* colourLabel = new QLabel(QStringLiteral("C&olor"), stylesBox);
  colourLabel->setBuddy(colour_);
  stylesLayout->addWidget(colourLabel, 3, 1);
  stylesLayout->addWidget(colour_, 3, 2);
  layout->addWidget(stylesBox, 0, 0, 3, 1);

  connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
    fields_.SelectStyle(row);
    ShowCurrentStyle();
  });
  // activated fires only for a choice by the user. ShowCurrentStyle() can therefore set the combo
  // indexes without running these handlers again.
  connect(fill_, &QComboBox::activated, this, [this](int index) {
    fields_.SetFill(index);
    ShowCurrentStyle();
  });
  connect(line_, &QComboBox::activated, this, [this](int index) {
    fields_.SetLine(index);
    ShowCurrentStyle();
  });
  connect(type_, &QComboBox::activated, this, [this](int index) {
    fields_.SetType(index);
    ShowCurrentStyle();
  });
  // The button's own click runs the colour dialog on its colour; the pick
  // becomes the selected style's colour.
  disconnect(colour_, &QPushButton::clicked, nullptr, nullptr);
  connect(colour_, &QPushButton::clicked, this, [this] {
    // The picker works on a local colour, which is stored only if it returns true. The refresh
    // runs in both cases, so the button ends up showing the stored colour.
    ColourRef colour = fields_.Current().colour;
    if (PickColourForControl(this, colour_, colour)) fields_.SetColour(colour);
    ShowCurrentStyle();
  });

  // Downtime.
  auto* downtime = new QGroupBox(QStringLiteral("Downtime"), this);
  auto* downtimeLayout = new QVBoxLayout(downtime);
  showDowntime_ = Named(new QCheckBox(QStringLiteral("Show &Downtime"), downtime), "showDowntime");
  inFront_ = Named(new QRadioButton(QStringLiteral("In &Front of Graph"), downtime), "inFront");
  behind_ = Named(new QRadioButton(QStringLiteral("&Behind Graph"), downtime), "behind");
  downtimeLayout->addWidget(showDowntime_);
  downtimeLayout->addWidget(inFront_);
  downtimeLayout->addWidget(behind_);
  showDowntime_->setChecked(fields_.ShowsDowntime());
  (fields_.DowntimeBehind() ? behind_ : inFront_)->setChecked(true);
  ShowDowntime();
  // As with accumulation, the field is set first, since ShowDowntime() takes the enabled state
  // from fields_.
  connect(showDowntime_, &QCheckBox::clicked, this, [this](bool on) {
    fields_.SetShowDowntime(on);
    ShowDowntime();
  });
  connect(inFront_, &QRadioButton::clicked, this, [this] { fields_.ClickInFront(inFront_->isChecked()); });
  connect(behind_, &QRadioButton::clicked, this, [this] { fields_.ClickBehind(behind_->isChecked()); });
  layout->addWidget(downtime, 0, 1);

  // Value scale.
  auto* scale = new QGroupBox(QStringLiteral("Scale"), this);
  auto* scaleLayout = new QGridLayout(scale);
  automatic_ = Named(new QRadioButton(QStringLiteral("&Automatic"), scale), "automatic");
  valuesBetween_ = Named(new QRadioButton(QStringLiteral("Va&lues Between"), scale), "valuesBetween");
  // Each callback takes the edit's text, stores the value in fields_ and returns the text to show
  // instead, so the edit displays what was made of the input.
  minimum_ = AddNumberEdit("scaleMinimum", [this](std::string_view text) {
    return fields_.TakeScaleMinimum(text, numbers_);
  }, scale);
  maximum_ = AddNumberEdit("scaleMaximum", [this](std::string_view text) {
    return fields_.TakeScaleMaximum(text, numbers_);
  }, scale);
  ruleLines_ = Named(new QCheckBox(QStringLiteral("&Rule Lines Every"), scale), "ruleLines");
  ruleEvery_ = AddNumberEdit("ruleLinesEvery", [this](std::string_view text) {
    return fields_.TakeRuleLinesEvery(text);
  }, scale);
  useUnit_ = Named(new QCheckBox(QStringLiteral("Use Minimum &Scale Units of:"), scale), "useMinimumScaleUnit");
  unit_ = AddNumberEdit("minimumScaleUnit", [this](std::string_view text) {
    return fields_.TakeMinimumScaleUnit(text, numbers_);
  }, scale);
  scaleLayout->addWidget(automatic_, 0, 0, 1, 2);
  scaleLayout->addWidget(valuesBetween_, 1, 0);
  // The edit sits in a small box together with its arrows; placing parentWidget() rather than the
  // edit keeps the pair together.
  scaleLayout->addWidget(minimum_->parentWidget(), 1, 1);
  scaleLayout->addWidget(new QLabel(QStringLiteral("and"), scale), 1, 2);
  scaleLayout->addWidget(maximum_->parentWidget(), 1, 3);
  scaleLayout->addWidget(ruleLines_, 2, 0);
  scaleLayout->addWidget(ruleEvery_->parentWidget(), 2, 1);
  scaleLayout->addWidget(new QLabel(QStringLiteral("Scale Units"), scale), 2, 2);
  scaleLayout->addWidget(useUnit_, 3, 0);
  scaleLayout->addWidget(unit_->parentWidget(), 3, 1);
  (fields_.FixedScale() ? valuesBetween_ : automatic_)->setChecked(true);
  // Needs minimum_ and maximum_ to exist, so it can't move above the AddNumberEdit() calls.
  ShowScaleMode();
  connect(automatic_, &QRadioButton::clicked, this, [this] {
    fields_.SetFixedScale(false);
    ShowScaleMode();
  });
  connect(valuesBetween_, &QRadioButton::clicked, this, [this] {
    fields_.SetFixedScale(true);
    ShowScaleMode();
  });
  // setText() clears an edit's modified mark, so an edit the user never types in is passed over by
  // TakeEdits() and its stored value keeps full precision.
  minimum_->setText(Q(numbers_.format(fields_.scaleMinimum)));
  maximum_->setText(Q(numbers_.format(fields_.scaleMaximum)));
  ruleLines_->setChecked(fields_.ruleLines != 0);
  ruleEvery_->setText(QString::number(fields_.ruleLinesEvery));
  useUnit_->setChecked(fields_.useMinimumScaleUnit != 0);
  unit_->setText(Q(numbers_.format(fields_.minimumScaleUnit)));
  connect(useUnit_, &QCheckBox::clicked, this, [this](bool on) { fields_.useMinimumScaleUnit = on ? 1U : 0U; });
  layout->addWidget(scale, 1, 1);

  auto* attributes = Named(new QPushButton(QStringLiteral("&Attributes..."), this), "attributes");
  connect(attributes, &QPushButton::clicked, this, [this] {
    // The attributes dialog gets a copy, which replaces the contents only when the callback
    // reports success; an empty callback makes the button do nothing. Cancelling the styles dialog
    // afterwards discards these changes too.
    ResContentsFields copy = fields_.contents;
    if (runAttributes_ && runAttributes_(copy)) fields_.contents = copy;
  });
  layout->addWidget(attributes, 2, 1, Qt::AlignLeft);
  layout->addWidget(OkCancelHelp(*this, help, kStylesHelp), 3, 0, 1, 2);

  // Selecting the row runs the handler connected above, which also selects the style in fields_.
  // It stays at the end because the refresh touches the combos and the colour button, which must
  // all exist by then.
  styles_->setCurrentRow(kSeriesDowntime);
  // Fills the controls even if setting the row signalled no change.
  ShowCurrentStyle();
}

// Builds one number field and returns the edit, whose parent is the box holding it and its arrows.
// Typing, the arrows and OK all pass through the same take callback, so a value is stored and
// shown alike whichever way it was entered.
QLineEdit* CResourceStylesDlg::AddNumberEdit(const char* name, std::function<std::string(std::string_view)> take,
                                            QWidget* parent) {
  // The edit with its up and down arrows; the layout places the pair.
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto* edit = Named(new QLineEdit(box), name);
  row->addWidget(edit);
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  for (const int step : {1, -1}) {
    auto* button = new QToolButton(box);
    button->setObjectName(QString::fromLatin1(name) + (step > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
    button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    button->setFixedSize(16, 11);
    // Holding an arrow down keeps stepping, and each repeat stores the new value at once.
    button->setAutoRepeat(true);
    arrows->addWidget(button);
    // The arrows step whole numbers within the spin range.
    connect(button, &QToolButton::clicked, this, [this, edit, take, step] {
      // The step starts from the text now in the edit, typed or not. The stepped text goes through
      // take, and setText() leaves the edit unmodified, so OK doesn't take it a second time.
      edit->setText(Q(take(ResStylesFields::StepSpinText(edit->text().toStdString(), step, numbers_))));
    });
  }
  row->addLayout(arrows);
  // Remembered so that TakeEdits() can reach every number edit with its own callback; an edit
  // created without this entry could lose its text on OK.
  edits_.emplace_back(edit, take);
  // editingFinished comes on Enter or when the focus leaves, so the value isn't taken at each
  // keystroke and half-typed numbers aren't rewritten.
  connect(edit, &QLineEdit::editingFinished, this, [edit, take] { edit->setText(Q(take(edit->text().toStdString()))); });
  return edit;
}

// Brings the controls into line with the selected style. It only reads fields_, so it can be
// called after any change to the style or the selection.
void CResourceStylesDlg::ShowCurrentStyle() {
  const ResGraphStyle& style = fields_.Current();
  // A stored fill with no matching item leaves the combo blank with -1; the field itself keeps its
  // value until the user picks another.
  fill_->setCurrentIndex(style.fill < ResStylesFields::kFillCount ? style.fill : -1);
  const bool lineAndType = fields_.LineAndTypeEnabled();
  line_->setEnabled(lineAndType);
  type_->setEnabled(lineAndType);
  // A series that has no line and type of its own shows both combos blank as well as disabled,
  // whatever numbers its style holds.
  line_->setCurrentIndex(lineAndType && style.line < ResStylesFields::kLineCount ? style.line : -1);
  type_->setCurrentIndex(lineAndType && style.type < ResStylesFields::kTypeCount ? style.type : -1);
  colour_->SetColour(static_cast<int>(style.colour));
  // The list's items don't change when a style does, so the list wouldn't repaint by itself; this
  // makes the delegate draw the samples afresh.
  styles_->viewport()->update();
}

void CResourceStylesDlg::ShowScaleMode() {
  // Disabling the box disables the edit and its two arrows together; disabling only the edit would
  // leave the arrows able to change the value.
  minimum_->parentWidget()->setEnabled(fields_.FixedScale());
  maximum_->parentWidget()->setEnabled(fields_.FixedScale());
}

void CResourceStylesDlg::ShowDowntime() {
  inFront_->setEnabled(fields_.DowntimePositionEnabled());
  behind_->setEnabled(fields_.DowntimePositionEnabled());
}

// Collects text whose editing hasn't finished yet. Setting the returned text clears the modified
// mark, so calling this again takes nothing twice.
void CResourceStylesDlg::TakeEdits() {
  // Only typed text: reading a shown value back could round it.
  for (auto& [edit, take] : edits_)
    if (edit->isModified()) edit->setText(Q(take(edit->text().toStdString())));
}

void CResourceStylesDlg::accept() {
  // OK may come straight from the keyboard, while an edit still has the focus.
  TakeEdits();
  // The rule lines box has no click handler, unlike the scale unit box beside it, so its state is
  // read here.
  fields_.ruleLines = ruleLines_->isChecked() ? 1U : 0U;
  QDialog::accept();
}

// ---- Running them ----

QtResGraphDialogs::QtResGraphDialogs(CBrenmoDoc* plan, QWidget* parent)
    : plan_(plan), parent_(parent), runner_([](QDialog& dialog) { return dialog.exec(); }) {}

// The caller's fields change only on acceptance. Without a plan there is no context, and the
// dialog then comes without a Help button.
bool QtResGraphDialogs::RunContents(ResContentsFields& fields) {
  CResContentsDlg dialog(fields, plan_ != nullptr ? &plan_->Context() : nullptr, parent_);
  if (runner_(dialog) != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

bool QtResGraphDialogs::RunStyles(ResStylesFields& fields) {
  // Formatting and parsing are passed in as a pair so that shown text can be read back by the same
  // rules: the plan's own when there is one, plain double conversion otherwise. The lambdas
  // capture this, which must outlive the dialog.
  ResGraphNumberFormat numbers;
  numbers.format = [this](double value) {
    return plan_ != nullptr ? plan_->FormatDecimalTrimmed(value) : FormatDouble(value);
  };
  numbers.parse = [this](std::string_view text) {
    return plan_ != nullptr ? plan_->ParseNumber(text, true) : ParseDoublePrefix(text);
  };
  // The Attributes button runs RunContents() on the copy handed to it, so the nested dialog uses
  // the same runner_ and the same parent_ as one opened directly.
  CResourceStylesDlg dialog(fields, numbers, [this](ResContentsFields& contents) { return RunContents(contents); },
                            plan_ != nullptr ? &plan_->Context() : nullptr, parent_);
  if (runner_(dialog) != QDialog::Accepted) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace quel

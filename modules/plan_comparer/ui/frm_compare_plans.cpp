/*
 * Lays out the fixed-size comparison dialog and passes what the user does to the rules object it
 * holds by reference. Choosing a base plan or pressing Open changes the rules first, and ShowRules
 * then copies their state back into the widgets. Ticks and typed text go to the rules directly.
 * The outcome also stays with the rules, since ShowComparePlansDialog returns nothing, so they
 * must outlive the dialog.
 */
#include "modules/plan_comparer/ui/frm_compare_plans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quel::comparer {
namespace {

// The dialog's design places in twips (left, top, width, height).
struct TwipRect {
  int left, top, width, height;
};

// A twip is 1/1440 inch, so 15 of them make one pixel at 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

// Integer division drops any remainder. The measures used here are multiples of 15, so nothing is
// lost: a frame 8535 twips wide becomes 569 pixels.
QRect Pixels(const TwipRect& twips) {
  return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
          twips.height / kTwipsPerPixel};
}

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The boxes' places in the categories' order; the plan boxes relative to
// their frame.
constexpr std::array<TwipRect, kCategoryCount> kBoxPlaces = {{
    {120, 360, 1815, 195},  {120, 720, 1935, 255},  {120, 1080, 1935, 255}, {2160, 360, 1695, 255},
    {2160, 720, 2295, 255}, {2160, 1080, 1935, 255}, {240, 3120, 1815, 255}, {240, 3480, 1815, 255},
    {240, 3840, 1815, 255}, {2280, 3120, 1695, 255}, {2280, 3480, 1455, 255}, {2280, 3840, 1935, 255},
    {4080, 3840, 1935, 255}, {4080, 3120, 1935, 255}, {240, 4200, 1695, 255}, {2280, 4200, 1575, 255},
    {4080, 3480, 1695, 255}, {4080, 4200, 1695, 255}, {6240, 3120, 1935, 255}, {6240, 3480, 1935, 255},
    {6240, 3840, 1935, 255},
}};

// Tab order: the plan boxes, then the task boxes column by column.
constexpr std::array<CompareCategory, kCategoryCount> kTabOrder = {
    CompareCategory::StartDate,      CompareCategory::TimeNow,        CompareCategory::PlanCalendar,
    CompareCategory::PlanResources,  CompareCategory::PlanEscalution, CompareCategory::PlanEscalutionVal,
    CompareCategory::Description,    CompareCategory::RemDur,         CompareCategory::Calendar,
    CompareCategory::ParentTask,     CompareCategory::Type,           CompareCategory::Constraints,
    CompareCategory::Logic,          CompareCategory::ScheduledDates, CompareCategory::ResAss,
    CompareCategory::TaskUserFields, CompareCategory::RiskDur,        CompareCategory::RiskExis,
    CompareCategory::RiskProbBranch, CompareCategory::RiskProbLinks,  CompareCategory::RiskResources,
};

}  // namespace

// One index i links a category's caption, place, check box and state in the rules, so kBoxPlaces
// must keep the order of kCompareCategories. The widgets are children of the dialog or of its
// frame, and Qt deletes them with it.
frmComparePlans::frmComparePlans(ComparePlansDialog& rules, QWidget* parent) : QDialog(parent), rules_(rules) {
  setWindowTitle(Text(kComparerTitle));
  // CustomizeWindowHint switches off the default title bar controls, which leaves the caption
  // without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(8850 / kTwipsPerPixel, 5250 / kTwipsPerPixel);
  QFont bold = font();
  bold.setBold(true);
  auto* baseLabel = new QLabel(QStringLiteral("Base Plan:"), this);
  baseLabel->setFont(bold);
  baseLabel->setGeometry(Pixels({120, 150, 1935, 255}));
  basePlan_ = new QComboBox(this);
  basePlan_->setGeometry(Pixels({2160, 120, 5295, 315}));
  auto* compareLabel = new QLabel(QStringLiteral("Plan to compare:"), this);
  compareLabel->setFont(bold);
  compareLabel->setGeometry(Pixels({120, 630, 1935, 255}));
  comparePlan_ = new QLineEdit(this);
  comparePlan_->setGeometry(Pixels({2160, 600, 5295, 315}));
  open_ = new QPushButton(QStringLiteral("Open"), this);
  open_->setGeometry(Pixels({7560, 600, 1095, 315}));
  auto* planFrame = new QGroupBox(QStringLiteral("Plan details to compare"), this);
  planFrame->setGeometry(Pixels({120, 1080, 8535, 1575}));
  auto* taskFrame = new QGroupBox(QStringLiteral("Task details to compare"), this);
  taskFrame->setGeometry(Pixels({120, 2760, 8535, 1935}));
  for (std::size_t i = 0; i < kCategoryCount; ++i) {
    // Plan boxes belong to their frame and are placed relative to it. Task boxes belong to the
    // dialog, so their places count from the dialog's own corner.
    QWidget* owner = IsTaskCategory(i) ? static_cast<QWidget*>(this) : planFrame;
    boxes_[i] = new QCheckBox(Text(kCompareCategories[i].caption), owner);
    boxes_[i]->setGeometry(Pixels(kBoxPlaces[i]));
    connect(boxes_[i], &QCheckBox::toggled, this, [this, i](bool on) { rules_.SetChecked(i, on); });
  }
  // The task boxes are siblings of this frame, not its children. It has to lie beneath them, or it
  // would cover them and take their clicks.
  taskFrame->lower();
  compare_ = new QPushButton(QStringLiteral("Compare"), this);
  compare_->setGeometry(Pixels({6360, 4800, 1095, 315}));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(Pixels({7560, 4800, 1095, 315}));
  // Push buttons in a QDialog are auto-default, so Enter in the text field would press one of
  // them.
  for (QPushButton* button : {open_, compare_, cancel_}) button->setAutoDefault(false);

  QWidget* previous = basePlan_;
  for (QWidget* next : std::initializer_list<QWidget*>{comparePlan_, open_}) {
    setTabOrder(previous, next);
    previous = next;
  }
  // Each call places one widget straight after the previous one, so the chain holds only if
  // `previous` moves on at every step.
  for (CompareCategory category : kTabOrder) {
    setTabOrder(previous, boxes_[IndexOf(category)]);
    previous = boxes_[IndexOf(category)];
  }
  setTabOrder(previous, compare_);
  setTabOrder(compare_, cancel_);

  // The base plan is chosen from the list only.
  basePlan_->setEditable(false);
  // `activated` is emitted for a user's choice only, so refilling the list in ShowRules does not
  // come back here.
  connect(basePlan_, &QComboBox::activated, this, [this](int index) {
    rules_.ChooseBasePlan(basePlan_->itemText(index).toStdString());
    ShowRules();
  });
  // `textEdited` is not emitted by setText, so ShowRules can write the field without reporting it
  // as typing.
  connect(comparePlan_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.SetComparePlanText(text.toStdString()); });
  connect(open_, &QPushButton::clicked, this, [this] {
    rules_.Open();
    ShowRules();
  });
  // When the rules refuse the comparison, the dialog stays open with its entries kept.
  connect(compare_, &QPushButton::clicked, this, [this] {
    if (rules_.Compare()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    rules_.Cancel();
    reject();
  });
  ShowRules();
  // The boxes are already connected, and `toggled` fires only on a change: a ticked category is
  // written back to the rules with the same value, an unticked one sends nothing.
  for (std::size_t i = 0; i < kCategoryCount; ++i) boxes_[i]->setChecked(rules_.Checked(i));
}

// Adding to an empty list selects its first entry, so the index is set afterwards. A base plan
// that is not in the list gives -1 from findText, which shows no selection.
void frmComparePlans::ShowRules() {
  basePlan_->clear();
  for (const std::string& path : rules_.PlanList()) basePlan_->addItem(QString::fromStdString(path));
  basePlan_->setCurrentIndex(basePlan_->findText(QString::fromStdString(rules_.BasePlanText())));
  comparePlan_->setText(QString::fromStdString(rules_.ComparePlanText()));
  open_->setEnabled(rules_.OpenEnabled());
}

void ShowComparePlansDialog(ComparePlansDialog& rules, QWidget* parent) {
  frmComparePlans dialog(rules, parent);
  if (parent != nullptr) {
    const QRect over = parent->frameGeometry();
    // The fixed size makes the width and height valid before the dialog is shown: at 590 by 350
    // the corner lies 295 left of and 175 above the parent's centre.
    dialog.move(over.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
  dialog.exec();
}

}  // namespace quel::comparer

/*
 * Runs the dialog that edits a view's custom task bars on a CustomBarsWorkingList, which holds the
 * definitions and the selection. The list widget contains only blank items: a delegate paints each
 * row from the working list, so after a value changes a repaint is enough. Selecting rows passes
 * them to the working list, and ShowSelection then fills the editing controls with the values the
 * selected definitions share. Edits go the other way, through SetInt, SetText or ApplyStyle, to
 * the selection. The showing_ flag keeps changes made by code from being taken as the user's, and
 * FormatCustomTaskBars applies the result on OK.
 */
#include "views/barchart/ui/custom_bars_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/drawing/style_list_items.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_chart_canvas.h"
#include "risk/string_ids.h"
#include "views/barchart/styles/custom_bars_working_list.h"
#include "views/barchart/styles/take_custom_bars.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr int kCustomBarItemHeight = 15;
// The sample bar runs from 10 to 70 within the row, which leaves a gap before the first text
// column at 95.
constexpr int kCustomBarSampleLeft = 10;
constexpr int kCustomBarSampleRight = 70;
constexpr int kCustomBarSymbolSide = 12;
constexpr int kCustomBarCentredAlign = 6;
// Where the list's text columns start: display, row, start, end, description.
constexpr int kCustomBarColumns[] = {95, 145, 185, 305, 425};
constexpr int kDateFieldTypes[] = {2, 3};
// The list's frame, between the headings' left edge and the items'.
constexpr int kCustomBarListFrame = 2;

std::size_t ValueIndex(CustomBarValue value) { return static_cast<std::size_t>(value); }

// Without a field table the reference's own text is shown. With one, a reference that matches no
// field gives the error word instead of a name.
std::string FieldNameOf(const CTaskFields* fields, const CFieldName& name) {
  if (fields == nullptr) return name.ToText();
  const int id = name.FindCurrentId(*fields);
  return id >= 0 ? fields->GetField(id).LongName : LoadResString(kStrErrorLowerCase);
}

// A definition's line: its bar and two symbols, then its values.
class CustomBarDelegate final : public QStyledItemDelegate {
 public:
  // Keeps a reference to the working list and reads it at each paint, so the list must outlive the
  // widget that uses this delegate.
  CustomBarDelegate(const CustomBarsWorkingList& list, const CTaskFields* fields, QObject* parent)
      : QStyledItemDelegate(parent), list_(list), fields_(fields) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto at = static_cast<std::size_t>(index.row());
    // The widget's rows and the working list are matched by index alone, so a row past the end of
    // the list draws nothing.
    if (at >= list_.Items().size()) return;
    const CCustomBars& bar = list_.Items()[at];
    // Paired with restore() at the end, so that the pen and whatever the drawing calls change do
    // not carry over to the next row.
    painter->save();
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(r, selected ? QColor(0, 0, 0x80) : QColor(Qt::white));
    {
      // The canvas exists only inside this block and is gone before the painter is used directly
      // for the texts.
      QtChartCanvas canvas(*painter);
      const int shape = bar.bar.Value(ShapeStyle::kBarStyle);
      const int left = r.left() + kCustomBarSampleLeft;
      const int right = r.left() + kCustomBarSampleRight;
      // The insets depend on the bar's shape and narrow the row from above and below, so different
      // shapes get different heights within the same 15 pixels.
      DrawStyledBar(canvas, nullptr, left, r.top() + BarShapeTopInset(shape), right,
                    r.top() + r.height() - BarShapeBottomInset(shape), bar.bar, false, false,
                    canvas.DeviceResolution());
      DrawSymbol(canvas, bar.startSymbol, kCustomBarSymbolSide, kCustomBarSymbolSide, left, r.top() + 1,
                 kCustomBarCentredAlign, false, false, canvas.DeviceResolution());
      DrawSymbol(canvas, bar.finishSymbol, kCustomBarSymbolSide, kCustomBarSymbolSide, right, r.top() + 1,
                 kCustomBarCentredAlign, false, false, canvas.DeviceResolution());
    }
    painter->setPen(selected ? Qt::white : Qt::black);
    const std::string texts[] = {LoadResString(bar.display != 0 ? kStrYes : kStrNo), std::to_string(bar.row),
                                 FieldNameOf(fields_, bar.startField), FieldNameOf(fields_, bar.endField),
                                 bar.description};
    for (std::size_t n = 0; n < std::size(texts); ++n) {
      const int x = r.left() + kCustomBarColumns[n];
      // Each text stops 4 pixels before the next column, so the first one runs from 95 to 141. The
      // last has no neighbour and runs to the row's right edge.
      const int end = n + 1 < std::size(texts) ? r.left() + kCustomBarColumns[n + 1] - 4 : r.right();
      painter->drawText(QRect(x, r.top(), end - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                        QString::fromStdString(texts[n]));
    }
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The width is the start of the description column plus 120, which makes 545.
    return {kCustomBarColumns[4] + 120, kCustomBarItemHeight};
  }

 private:
  const CustomBarsWorkingList& list_;
  const CTaskFields* fields_;
};

// Each part's position is stored as the item's data, because MakeCombo sorts the items by text
// later. From "b#a", the entry a moves to the top but still carries the value 1.
void FillFromString(QComboBox& combo, unsigned number) {
  StringArray texts;
  SplitTokens(texts, LoadResString(number), U'#');
  for (std::size_t n = 0; n < texts.size(); ++n) combo.addItem(QString::fromStdString(texts[n]), static_cast<int>(n));
}

}  // namespace

// The working list is held by reference and must outlive the dialog. With no fields the field
// boxes get no field entries, and with no context the help button does nothing.
CCustomBarsDlg::CCustomBarsDlg(CustomBarsWorkingList& list, const CTaskFields* fields, ApplicationContext* context,
                               QWidget* parent)
    : QDialog(parent), working_(list), fields_(fields), context_(context) {
  setWindowTitle(QStringLiteral("Custom Task Bars"));
  auto* layout = new QVBoxLayout(this);
  // The headings stand over the list's columns.
  auto* headings = new QWidget(this);
  const char* headingTexts[] = {"Visual Styles", "Display", "Row", "Start Position", "End Position", "Description"};
  int headingHeight = 0;
  for (std::size_t n = 0; n < std::size(headingTexts); ++n) {
    auto* heading = new QLabel(QString::fromLatin1(headingTexts[n]), headings);
    // The labels are placed by hand to match the delegate's columns. The first stands at 2 and the
    // third, Row, at 2 + 145 = 147.
    heading->move(kCustomBarListFrame + (n == 0 ? 0 : kCustomBarColumns[n - 1]), 0);
    headingHeight = std::max(headingHeight, heading->sizeHint().height());
  }
  // Child labels outside a layout give their parent no size, so the height is set from the tallest
  // label.
  headings->setFixedHeight(headingHeight);
  layout->addWidget(headings);
  list_ = new QListWidget(this);
  // Several definitions can be selected at once, and an edit then goes to all of them through the
  // working list.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setItemDelegate(new CustomBarDelegate(working_, fields_, list_));
  list_->setMinimumSize(560, 160);
  layout->addWidget(list_);

  auto* editing = new QGridLayout;
  const char* styleLabels[] = {"&Bar style", "&Start Symbol", "&Finish Symbol"};
  const CustomBarStyle styles[] = {CustomBarStyle::bar, CustomBarStyle::startSymbol, CustomBarStyle::finishSymbol};
  for (int n = 0; n < 3; ++n) {
    auto* button = new QPushButton(QString::fromLatin1(styleLabels[n]), this);
    // Slots 4 to 6 hold the style buttons and 0 to 3 the list buttons made further down. Button()
    // and ShowSelection depend on this order.
    buttons_[static_cast<std::size_t>(4 + n)] = button;
    const CustomBarStyle style = styles[n];
    connect(button, &QPushButton::clicked, this, [this, style] { EditStyle(style); });
    editing->addWidget(button, 0, n);
  }
  const auto labelled = [this, editing](const char* label, QWidget* field, int row, int column) {
    editing->addWidget(new QLabel(QString::fromLatin1(label), this), row, column);
    editing->addWidget(field, row, column + 1);
  };
  labelled("Visual Styles", MakeCombo(CustomBarValue::inFront, this), 1, 0);
  labelled("Display", MakeCombo(CustomBarValue::display, this), 1, 2);
  row_ = new QLineEdit(this);
  // The validator blocks impossible input but lets unfinished text through. An emptied box, for
  // instance, still raises textEdited and reaches SetText.
  row_->setValidator(new QIntValidator(CustomBarsWorkingList::kMinimumRow, CustomBarsWorkingList::kMaximumRow, row_));
  labelled("Row", row_, 2, 0);
  labelled("Start Position", MakeCombo(CustomBarValue::startField, this), 2, 2);
  labelled("End Position", MakeCombo(CustomBarValue::endField, this), 3, 0);
  description_ = new QLineEdit(this);
  labelled("Description", description_, 3, 2);
  layout->addLayout(editing);

  auto* texts = new QGroupBox(QStringLiteral("Text around Bars"), this);
  auto* textGrid = new QGridLayout(texts);
  const std::pair<const char*, CustomBarValue> textCombos[] = {{"&Left", CustomBarValue::leftText},
                                                              {"&Top", CustomBarValue::topText},
                                                              {"&Inside", CustomBarValue::insideText},
                                                              {"&Right", CustomBarValue::rightText}};
  for (int n = 0; n < 4; ++n) {
    auto* label = new QLabel(QString::fromLatin1(textCombos[n].first), texts);
    QComboBox* combo = MakeCombo(textCombos[n].second, texts);
    label->setBuddy(combo);
    // Two pairs fit on a grid row, each a label followed by its box. The fourth pair, n = 3, lands
    // in row 1, columns 2 and 3.
    textGrid->addWidget(label, n / 2, (n % 2) * 2);
    textGrid->addWidget(combo, n / 2, (n % 2) * 2 + 1);
  }
  layout->addWidget(texts);

  auto* conditions = new QGroupBox(QStringLiteral("Conditions"), this);
  auto* conditionRow = new QHBoxLayout(conditions);
  for (CustomBarValue value : {CustomBarValue::taskKind, CustomBarValue::conditionJoin,
                               CustomBarValue::conditionField, CustomBarValue::conditionOperator})
    conditionRow->addWidget(MakeCombo(value, conditions));
  value_ = new QLineEdit(conditions);
  conditionRow->addWidget(value_);
  layout->addWidget(conditions);

  const auto textEdited = [this](QLineEdit* edit, CustomBarValue value) {
    // textEdited is raised by the user's typing and not by setText, so showing a new selection
    // does not write its text back.
    connect(edit, &QLineEdit::textEdited, this, [this, value](const QString& text) {
      if (showing_) return;
      working_.SetText(value, text.toStdString());
      list_->viewport()->update();
    });
  };
  textEdited(row_, CustomBarValue::row);
  textEdited(description_, CustomBarValue::description);
  textEdited(value_, CustomBarValue::conditionValue);
  // What the definition keeps is what the box shows.
  connect(description_, &QLineEdit::textEdited, this, [this](const QString&) {
    // Connected after the handler that stores the text, and slots run in connection order, so the
    // working list already has the new description here. If it kept something different, the box
    // is corrected to match.
    if (const auto shared = working_.SharedText(CustomBarValue::description);
        shared.has_value() && QString::fromStdString(*shared) != description_->text()) {
      // setText moves the cursor to the end. The old position is put back, limited to the length
      // of the text that was kept.
      const int cursor = description_->cursorPosition();
      description_->setText(QString::fromStdString(*shared));
      description_->setCursorPosition(std::min(cursor, static_cast<int>(description_->text().size())));
    }
  });

  auto* buttonRow = new QHBoxLayout;
  const std::pair<const char*, int> listButtons[] = {
      {"&Add", 0}, {"&Delete", 1}, {"Move &Up", 2}, {"Move &Down", 3}};
  for (const auto& [label, slot] : listButtons) {
    auto* button = new QPushButton(QString::fromLatin1(label), this);
    buttons_[static_cast<std::size_t>(slot)] = button;
    buttonRow->addWidget(button);
  }
  // Adding and deleting change the number of rows, so the widget is refilled and not just
  // repainted.
  connect(buttons_[0], &QPushButton::clicked, this, [this] {
    working_.Add();
    FillList();
  });
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    working_.DeleteSelected();
    FillList();
  });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    // A false result means the order did not change, and the refill is skipped.
    if (working_.MoveUp()) FillList();
  });
  connect(buttons_[3], &QPushButton::clicked, this, [this] {
    if (working_.MoveDown()) FillList();
  });
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = box->addButton(QDialogButtonBox::Help);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (context_ != nullptr) ShowHelpTopic(*context_, "dlgf_customBars.html");
  });
  buttonRow->addStretch(1);
  buttonRow->addWidget(box);
  layout->addLayout(buttonRow);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { TakeListSelection(); });
  // Has to come last, since it ends in ShowSelection, which uses every box, edit and button
  // created above.
  FillList();
}

// Creates the box for one value, records it in combos_ and fills it. Each item carries the stored
// value or field id as its data, and the rest of the dialog works with that data and not with the
// item's position.
QComboBox* CCustomBarsDlg::MakeCombo(CustomBarValue value, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combos_[ValueIndex(value)] = combo;
  // Adds the fields that pass the given test, with the field id as data. Without a field table it
  // adds nothing.
  const auto offerFields = [this, combo](const auto& offered) {
    if (fields_ == nullptr) return;
    for (int id = 0; id < fields_->GetCount(); ++id)
      if (const CTaskField& field = fields_->GetField(id); offered(field))
        combo->addItem(QString::fromStdString(field.LongName), id);
  };
  switch (value) {
    case CustomBarValue::inFront: FillFromString(*combo, kStrCustomBarPlacements); break;
    case CustomBarValue::display: FillFromString(*combo, kStrNoYes); break;
    case CustomBarValue::taskKind: FillFromString(*combo, kStrCustomBarTaskKinds); break;
    case CustomBarValue::conditionJoin: FillFromString(*combo, kStrCustomBarJoins); break;
    case CustomBarValue::conditionOperator: FillFromString(*combo, kStrCustomBarOperators); break;
    case CustomBarValue::startField:
    case CustomBarValue::endField:
      offerFields([](const CTaskField& field) {
        return std::find(std::begin(kDateFieldTypes), std::end(kDateFieldTypes), field.Type) !=
               std::end(kDateFieldTypes);
      });
      break;
    case CustomBarValue::conditionField:
      // An extra entry for using no condition field. It carries a reserved value, so it can be
      // stored and found again like a field id.
      combo->addItem(QString::fromStdString(LoadResString(kStrIgnoreTaskFlags)), CCustomBars::kNoConditionField);
      // A field is offered for conditions only if it is marked for both sorting and filtering.
      offerFields([](const CTaskField& field) { return field.OfferSort && field.OfferFilter; });
      break;
    // Of the values this dialog makes boxes for, the four text positions around a bar end up here.
    default: offerFields([](const CTaskField& field) { return field.OfferBarText; }); break;
  }
  // Sorts by visible text. The data moves with its item, which is why lookups go through findData.
  combo->model()->sort(0);
  // activated is raised by a user's choice and not by setCurrentIndex, so ShowSelection does not
  // trigger it.
  connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo, value](int index) {
    if (showing_ || index < 0) return;
    working_.SetInt(value, combo->itemData(index).toInt());
    if (value == CustomBarValue::conditionField) {
      // The chosen field decides whether an operator and a value make sense. Where the working
      // list gives no answer, both controls are enabled.
      const bool usable = working_.ConditionUsable().value_or(true);
      Combo(CustomBarValue::conditionOperator)->setEnabled(usable);
      value_->setEnabled(usable);
    }
    list_->viewport()->update();
  });
  return combo;
}

QComboBox* CCustomBarsDlg::Combo(CustomBarValue value) const { return combos_[ValueIndex(value)]; }

// The ids are listed in the slot order of buttons_, so the two must be changed together. An
// unknown id gives null.
QPushButton* CCustomBarsDlg::Button(int id) const {
  const int ids[] = {kAddButton, kDeleteButton, kMoveUpButton, kMoveDownButton, kBarStyleButton, kStartSymbolButton,
                     kFinishSymbolButton};
  for (std::size_t n = 0; n < std::size(ids); ++n)
    if (ids[n] == id) return buttons_[n];
  return nullptr;
}

// Makes the widget match the working list in row count, selection and current row, then refreshes
// the controls. Used after changes to the number or order of the definitions.
void CCustomBarsDlg::FillList() {
  // Clearing the list and selecting rows both raise itemSelectionChanged. Without the flag,
  // TakeListSelection would overwrite the working list's selection with a half-built one.
  showing_ = true;
  list_->clear();
  for (std::size_t n = 0; n < working_.Items().size(); ++n) list_->addItem(QString());
  for (int at : working_.Selected()) list_->item(at)->setSelected(true);
  // The first selected row becomes the current one. NoUpdate leaves the selection alone, where a
  // plain setCurrentRow would reduce it to that single row.
  if (!working_.Selected().empty())
    list_->setCurrentRow(working_.Selected().front(), QItemSelectionModel::NoUpdate);
  showing_ = false;
  ShowSelection();
}

void CCustomBarsDlg::TakeListSelection() {
  if (showing_) return;
  std::vector<int> rows;
  const int caret = list_->currentRow();
  // The current row goes in front if it is selected, and the loop below adds it again in its turn.
  // With rows 1 and 3 selected and 3 current, Select receives 3 followed by both rows.
  if (caret >= 0 && list_->item(caret)->isSelected()) rows.push_back(caret);
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  working_.Select(std::move(rows));
  ShowSelection();
}

// Fills the controls from the selected definitions and enables the buttons that apply to them. It
// changes nothing in the working list.
void CCustomBarsDlg::ShowSelection() {
  showing_ = true;
  for (std::size_t n = 0; n < combos_.size(); ++n) {
    QComboBox* combo = combos_[n];
    // Values edited as text, such as the row and the description, have no box in their slot.
    if (combo == nullptr) continue;
    const std::optional<int> shared = working_.SharedInt(static_cast<CustomBarValue>(n));
    // When the selection has no shared value the box is left with no entry, and findData also
    // gives -1 for a value that is not offered.
    combo->setCurrentIndex(shared.has_value() ? combo->findData(*shared) : -1);
  }
  const auto showText = [this](QLineEdit* edit, CustomBarValue value) {
    edit->setText(QString::fromStdString(working_.SharedText(value).value_or(std::string())));
  };
  showText(row_, CustomBarValue::row);
  showText(description_, CustomBarValue::description);
  showText(value_, CustomBarValue::conditionValue);
  // If the working list gives no answer, the operator and value controls keep their present state.
  if (const std::optional<bool> usable = working_.ConditionUsable()) {
    Combo(CustomBarValue::conditionOperator)->setEnabled(*usable);
    value_->setEnabled(*usable);
  }
  buttons_[2]->setEnabled(working_.MoveEnabled());
  buttons_[3]->setEnabled(working_.MoveEnabled());
  const bool any = !working_.Selected().empty();
  // The three style buttons need a selection, as does Delete below. Add has no such condition and
  // stays enabled.
  for (std::size_t n = 4; n < buttons_.size(); ++n) buttons_[n]->setEnabled(any);
  buttons_[1]->setEnabled(any);
  list_->viewport()->update();
  showing_ = false;
}

// Opens the style dialog on the merged style of the selected definitions. Bar mode and symbol mode
// exclude each other, so the start and finish symbols share one mode.
void CCustomBarsDlg::EditStyle(CustomBarStyle style) {
  if (working_.Selected().empty()) return;
  CGraphicalStylesDlg dialog(this);
  dialog.barMode = style == CustomBarStyle::bar;
  dialog.symbolMode = style != CustomBarStyle::bar;
  dialog.SetStyle(working_.MergedStyle(style).GetMergedStyle());
  const bool ok = styleExec_ ? styleExec_(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) {
    // Only what the user changed: each definition keeps its own other values.
    ShapeStyleMerge changes = dialog.GetChangeMask();
    working_.ApplyStyle(style, changes);
  }
  // Runs after Cancel as well; after OK its repaint is what makes the new style visible in the
  // list.
  ShowSelection();
}

// A view without a plan is still accepted, in which case the dialog has neither fields nor help.
// The exec function, if given, takes the place of the modal run and its result counts as OK or
// Cancel.
bool FormatCustomTaskBars(CViewBarchart& view, QWidget* parent, const std::function<bool(CCustomBarsDlg&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  const CTaskFields* fields = plan != nullptr ? &plan->GetTaskFields() : nullptr;
  // Edits go to this working list, and its result is passed to the view only on OK. It is declared
  // before the dialog because the dialog and its delegate refer to it until they are destroyed.
  CustomBarsWorkingList working(view.Settings().m_customBars, fields);
  CCustomBarsDlg dialog(working, fields, plan != nullptr ? &plan->Context() : nullptr, parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) TakeCustomBars(view, working.Result());
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel

/*
 * Builds a tabbed dialog that edits a caller's DefaultTaskStyles in place: bar styles for the
 * selected list entries, fonts, and the texts and symbols of one task kind at a time. Changes on
 * the bar and text pages go into that object as they are made, while the fonts are stored on OK,
 * so cancelling works because the caller drops its working copy. ShowSelection and ShowKind carry
 * data from the styles to the controls, and signal handlers carry it back. The handlers are
 * connected after the controls are filled, and a flag silences them while another kind is loaded.
 * FormatDefaultTaskStyles makes the copy, runs the dialog and hands the copy to the view on OK.
 */
#include "views/barchart/ui/bars_dialog.h"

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
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/drawing/style_list_items.h"
#include "platform/outside_program.h"
#include "platform/ui/colour_picker.h"
#include "platform/ui/qt_chart_canvas.h"
#include "views/barchart/styles/default_task_styles.h"
#include "views/barchart/ui/default_task_tab_font.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/barchart/ui/styles_pane.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Pixel layout of a list row and of the symbol buttons. A bar sample spans 10 to 70 from the row's
// left edge and the name starts at 85, which leaves a gap of 15; a 14 pixel symbol drawn 1 below
// the top fits in the 18 pixel row.
constexpr int kBarItemHeight = 18;
constexpr int kBarSampleLeft = 10;
constexpr int kBarSampleRight = 70;
constexpr int kSymbolSampleCentre = 23;
constexpr int kSymbolSide = 14;
constexpr int kEntryNameLeft = 85;
constexpr int kSymbolButtonCentre = 18;
constexpr int kCentredSymbolAlign = 6;

QString BarsText(unsigned number) { return QString::fromStdString(LoadResString(number)); }

// An entry of the bar list: its sample (a symbol or a bar) and its name.
class BarEntryDelegate final : public QStyledItemDelegate {
 public:
  // Keeps a reference to the styles, so a repaint shows their current values; the styles must
  // outlive the delegate.
  BarEntryDelegate(const DefaultTaskStyles& styles, QObject* parent) : QStyledItemDelegate(parent), styles_(styles) {}

  // The row number doubles as the index into the styles, so the list must hold its entries in the
  // styles' order; a row past the end makes at() throw.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(r, selected ? QColor(0, 0, 0x80) : QColor(Qt::white));
    const int entry = index.row();
    const ShapeStyle& style = styles_.styles.at(static_cast<std::size_t>(entry));
    {
      // The canvas lives in its own block, so it is gone before the painter is used directly again
      // for the name.
      QtChartCanvas canvas(*painter);
      if (DefaultTaskStyles::IsSymbolEntry(entry)) {
        DrawSymbol(canvas, style, kSymbolSide, kSymbolSide, r.left() + kSymbolSampleCentre, r.top() + 1,
                   kCentredSymbolAlign, false, false, canvas.DeviceResolution());
      } else {
        const int shape = style.Value(ShapeStyle::kBarStyle);
        // In an 18 pixel row the bar runs from top + 2 to top + 17, less the insets its shape asks
        // for at each end.
        DrawStyledBar(canvas, nullptr, r.left() + kBarSampleLeft, r.top() + 2 + BarShapeTopInset(shape),
                      r.left() + kBarSampleRight, r.top() + r.height() - 1 - BarShapeBottomInset(shape), style, false,
                      false, canvas.DeviceResolution());
      }
    }
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->drawText(r.adjusted(kEntryNameLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
  // Fixes the height whatever the font, since the sample's offsets are absolute pixels; the width
  // still comes from the base class.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kBarItemHeight);
    return size;
  }

 private:
  const DefaultTaskStyles& styles_;
};

// A kind's symbol on white, opening the symbol's style dialog when pressed.
class KindSymbolButton final : public QPushButton {
 public:
  // Takes a reference to the pointer, not a copy of it: when ShowKind points the dialog's member
  // at another kind's symbol, the button draws that one at its next paint. The pointer variable
  // must therefore outlive the button's painting.
  KindSymbolButton(const ShapeStyle* const& style, QWidget* parent) : QPushButton(parent), style_(style) {
    // The minimum is 36 by 20, so at that width the symbol's centre at 18 is the middle of the
    // button.
    setMinimumSize(36, kSymbolSide + 6);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (style_ == nullptr) return;
    QtChartCanvas canvas(painter);
    DrawSymbol(canvas, *style_, kSymbolSide, kSymbolSide, kSymbolButtonCentre, 1, kCentredSymbolAlign, false, false,
               canvas.DeviceResolution());
  }

 private:
  const ShapeStyle* const& style_;
};

}  // namespace

// The pages must exist before ShowSelection and ShowKind run, since these use the pane, combos and
// buttons the pages create. Both are called here because the initial selection and the first tab
// were set before their signals were connected.
CDefaultTaskStyles::CDefaultTaskStyles(DefaultTaskStyles& styles, const CTaskFields* fields,
                                       ApplicationContext* context, QWidget* parent)
    : QDialog(parent), styles_(styles), fields_(fields), context_(context) {
  setWindowTitle(QStringLiteral("Bars"));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(MakeBarsPage(), BarsText(kStrBarsTabBarStyles));
  tabs_->addTab(MakeFontsPage(), BarsText(kStrBarsTabTaskFonts));
  tabs_->addTab(MakeTextPage(), BarsText(kStrBarsTabTaskText));
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* help = buttons->addButton(QDialogButtonBox::Help);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDefaultTaskStyles::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDefaultTaskStyles::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (context_ != nullptr) ShowHelpTopic(*context_, "dlgf_defaultStyles.html");
  });
  layout->addWidget(buttons);
  ShowSelection();
  ShowKind(0);
}

// The styles' stored selection is put into the list before the signal is connected, so filling the
// list doesn't write a partial selection back.
QWidget* CDefaultTaskStyles::MakeBarsPage() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  auto* group = new QGroupBox(QStringLiteral("Bar &Attributes"), page);
  auto* groupLayout = new QVBoxLayout(group);
  barList_ = new QListWidget(group);
  barList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  barList_->setItemDelegate(new BarEntryDelegate(styles_, barList_));
  barList_->setMinimumWidth(280);
  for (const std::string& name : DefaultTaskStyles::EntryNames()) barList_->addItem(QString::fromStdString(name));
  for (int entry : styles_.Selected()) barList_->item(entry)->setSelected(true);
  // NoUpdate moves the current row without touching the selection; a plain setCurrentRow could
  // reduce several selected entries to one.
  if (!styles_.Selected().empty()) barList_->setCurrentRow(styles_.Selected().front(), QItemSelectionModel::NoUpdate);
  groupLayout->addWidget(barList_);
  row->addWidget(group, 1);
  pane_ = new CStylesPane(false, page);
  row->addWidget(pane_);
  connect(barList_, &QListWidget::itemSelectionChanged, this, [this] {
    std::vector<int> rows;
    for (const QModelIndex& index : barList_->selectionModel()->selectedRows()) rows.push_back(index.row());
    styles_.Select(std::move(rows));
    ShowSelection();
  });
  // A pane change goes straight into the styles. The list items hold just names, so the model
  // reports no change and the samples have to be repainted by hand.
  pane_->SetNotify([this](int code) {
    styles_.TakePaneChange(code, pane_->GetStyle());
    barList_->viewport()->update();
  });
  return page;
}

// Loads the pane with the merged style of the selected entries. The modes are set before
// UpdateControls so that it works from the new selection, and with nothing selected the pane is
// disabled.
void CDefaultTaskStyles::ShowSelection() {
  StylesPaneModel& model = pane_->Model();
  model.symbolMode = styles_.SymbolMode();
  model.barMode = styles_.BarMode();
  pane_->SetStyle(styles_.SelectionMerge().GetMergedStyle());
  pane_->UpdateControls();
  pane_->setEnabled(!styles_.Selected().empty());
}

QWidget* CDefaultTaskStyles::MakeFontsPage() {
  fontsPage_ = new CDefaultTaskTabFont(styles_.fonts, styles_.fontFace, styles_.fontSize, context_);
  return fontsPage_;
}

QLineEdit* CDefaultTaskStyles::FontText() const { return fontsPage_->FontText(); }

QPushButton* CDefaultTaskStyles::FontButton() const { return fontsPage_->FontButton(); }

QCheckBox* CDefaultTaskStyles::StyleBox(int kind, int bit) const { return fontsPage_->StyleBox(kind, bit); }

void CDefaultTaskStyles::SetFontDialogRunner(std::function<bool(CFontDlg&)> exec) {
  fontsPage_->SetFontDialogRunner(std::move(exec));
}

QWidget* CDefaultTaskStyles::MakeTextPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  kindTabs_ = new QTabBar(page);
  StringArray kinds;
  SplitTokens(kinds, LoadResString(kStrTaskTypeNames), U'#');
  // Stops at the shorter of the kind count and the names found, so a tab's index is also a valid
  // index into the kinds.
  for (int kind = 0; kind < DefaultTaskStyles::kKinds && kind < static_cast<int>(kinds.size()); ++kind)
    kindTabs_->addTab(QString::fromStdString(kinds[static_cast<std::size_t>(kind)]));
  layout->addWidget(kindTabs_);

  // Lists the fields offered for dates or for bar text. Because others are skipped, an item's
  // position is not its field id, so the id is kept as item data: if ids 0 and 1 are skipped and 2
  // is offered, item 0 carries 2. Without fields the combo stays empty.
  const auto fieldCombo = [this, page](bool dates) {
    auto* combo = new QComboBox(page);
    if (fields_ == nullptr) return combo;
    for (int id = 0; id < fields_->GetCount(); ++id) {
      const CTaskField& field = fields_->GetField(id);
      if (dates ? field.OfferDatePoint : field.OfferBarText) combo->addItem(QString::fromStdString(field.LongName), id);
    }
    return combo;
  };
  auto* texts = new QGroupBox(QStringLiteral(" Text Around Bars "), page);
  auto* textGrid = new QGridLayout(texts);
  const char* textLabels[] = {"&Top", "&Left", "&Right", "&Inside"};
  for (int which = 0; which < 4; ++which) {
    textCombos_[static_cast<std::size_t>(which)] = fieldCombo(false);
    auto* label = new QLabel(QString::fromLatin1(textLabels[which]), texts);
    label->setBuddy(textCombos_[static_cast<std::size_t>(which)]);
    textGrid->addWidget(label, which, 0);
    textGrid->addWidget(textCombos_[static_cast<std::size_t>(which)], which, 1);
  }
  layout->addWidget(texts);
  auto* symbols = new QGroupBox(QStringLiteral(" Symbols Around Bars "), page);
  auto* symbolGrid = new QGridLayout(symbols);
  const char* showLabels[] = {"&Show", "Sho&w"};
  for (int which = 0; which < 2; ++which) {
    // Both branches name members of the same type, so the expression refers to the member itself
    // and the button's reference stays bound to it, not to a temporary.
    auto* button = new KindSymbolButton(which == 0 ? shownSymbol1_ : shownSymbol2_, symbols);
    symbolButtons_[static_cast<std::size_t>(which)] = button;
    connect(button, &QPushButton::clicked, this, [this, which] { ChangeSymbol(which); });
    // Slots 4 and 5 follow the four text combos, in the order that the change handler and ShowKind
    // use for their field arrays.
    textCombos_[static_cast<std::size_t>(4 + which)] = fieldCombo(true);
    auto* label = new QLabel(QString::fromLatin1(showLabels[which]), symbols);
    label->setBuddy(button);
    symbolGrid->addWidget(label, which, 0);
    symbolGrid->addWidget(button, which, 1);
    symbolGrid->addWidget(new QLabel(QStringLiteral("at"), symbols), which, 2);
    symbolGrid->addWidget(textCombos_[static_cast<std::size_t>(4 + which)], which, 3);
  }
  layout->addWidget(symbols);
  auto* column = new QGroupBox(QStringLiteral(" Gantt Chart Column Text "), page);
  auto* columnRow = new QHBoxLayout(column);
  auto* columnCombo = new QComboBox(column);
  StringArray columnTexts;
  SplitTokens(columnTexts, LoadResString(kStrColumnTextChoices), U'#');
  for (const std::string& text : columnTexts) columnCombo->addItem(QString::fromStdString(text));
  // Here the item's position is itself the stored value, so this combo needs no item data and is
  // handled apart from the other six.
  textCombos_[6] = columnCombo;
  auto* columnLabel = new QLabel(QStringLiteral("&Gantt Chart columns show:"), column);
  columnLabel->setBuddy(columnCombo);
  columnRow->addWidget(columnLabel);
  columnRow->addWidget(columnCombo, 1);
  layout->addWidget(column);
  layout->addStretch(1);

  // Connected after the combos are filled, because adding the first item to an empty combo moves
  // its index from -1 to 0 and would signal a change nobody made.
  for (int which = 0; which < 7; ++which) {
    connect(textCombos_[static_cast<std::size_t>(which)], qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this, which](int index) {
              // Ignores changes made by ShowKind while it loads a kind, and an index of -1, which
              // names no item.
              if (showing_ || index < 0) return;
              TaskKindDefaults& kind = styles_.kinds[static_cast<std::size_t>(shownKind_)];
              if (which == 6) {
                kind.m_hideCells = index;
                return;
              }
              // Built at each change, so the edit lands in the kind shown at that moment. The
              // order must match the combo slots 0 to 5 and the array in ShowKind.
              CFieldName* fieldsOf[] = {&kind.aboveText, &kind.leftText, &kind.rightText, &kind.centreText,
                                        &kind.symbol1Date, &kind.symbol2Date};
              if (fields_ != nullptr)
                fieldsOf[which]->SetField(*fields_, TextCombo(which)->itemData(index).toInt());
            });
  }
  connect(kindTabs_, &QTabBar::currentChanged, this, [this](int kind) { ShowKind(kind); });
  return page;
}

// Loads one kind's record into the page. The range check also covers the -1 a tab bar reports when
// it has no current tab. While showing_ is set, the index changes below don't write back into the
// record.
void CDefaultTaskStyles::ShowKind(int kind) {
  if (kind < 0 || kind >= DefaultTaskStyles::kKinds) return;
  shownKind_ = kind;
  showing_ = true;
  TaskKindDefaults& record = styles_.kinds[static_cast<std::size_t>(kind)];
  const CFieldName* fieldsOf[] = {&record.aboveText,  &record.leftText,    &record.rightText,
                                  &record.centreText, &record.symbol1Date, &record.symbol2Date};
  for (int which = 0; which < 6; ++which) {
    QComboBox* combo = TextCombo(which);
    const int id = fields_ != nullptr ? fieldsOf[which]->FindCurrentId(*fields_) : fieldsOf[which]->GetFieldId();
    // findData gives -1 for a field the combo doesn't offer; the combo then shows no choice and
    // the record keeps its field.
    combo->setCurrentIndex(combo->findData(id));
  }
  QComboBox* column = TextCombo(6);
  // With three choices, 0 to 2 select an item, while 3 or a negative value leaves the combo blank
  // and the stored value untouched.
  column->setCurrentIndex(record.m_hideCells >= 0 && record.m_hideCells < column->count() ? record.m_hideCells : -1);
  // These point into the styles' own records, so the kinds must stay in place while the dialog is
  // open. The buttons read them when they repaint.
  shownSymbol1_ = &record.symbol1Style;
  shownSymbol2_ = &record.symbol2Style;
  for (QPushButton* button : symbolButtons_) button->update();
  showing_ = false;
}

// The style dialog is given the symbol's style and the result is written back on OK alone. The
// assignment changes the object the button's pointer already refers to, so a repaint is enough.
void CDefaultTaskStyles::ChangeSymbol(int which) {
  ShapeStyle& symbol = which == 0 ? styles_.kinds[static_cast<std::size_t>(shownKind_)].symbol1Style
                                  : styles_.kinds[static_cast<std::size_t>(shownKind_)].symbol2Style;
  CGraphicalStylesDlg dialog(this);
  dialog.symbolMode = true;
  dialog.SetStyle(symbol);
  const bool ok = styleExec_ ? styleExec_(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) symbol = dialog.GetStyle();
  SymbolButton(which)->update();
}

// Fonts must be stored before the base call ends the dialog, since the caller reads the styles as
// soon as the run returns.
void CDefaultTaskStyles::accept() {
  fontsPage_->StoreFonts();
  QDialog::accept();
}

// The copy is declared before the dialog that refers to it, so it is destroyed after it. Without a
// document the dialog gets neither fields nor context: its field combos are empty and Help does
// nothing.
bool FormatDefaultTaskStyles(CViewBarchart& view, QWidget* parent,
                             const std::function<bool(CDefaultTaskStyles&)>& exec) {
  CBrenmoDoc* plan = view.GetDocument();
  DefaultTaskStyles styles(view.Settings());
  CDefaultTaskStyles dialog(styles, plan != nullptr ? &plan->GetTaskFields() : nullptr,
                            plan != nullptr ? &plan->Context() : nullptr, parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) view.TakeDefaultTaskStyles(styles);
  // The host is told to repaint after Cancel as well as after OK; a view without a host skips
  // this.
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  return ok;
}

}  // namespace quel

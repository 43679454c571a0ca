/*
 * Edits legend entries through a working CustomLegendList that the buttons, the text field and the
 * row selection all act on. The delegate paints straight from that list by row number, so view
 * rows and list entries must stay in the same order. Inserting or deleting therefore refills the
 * view through Rebuild, while a changed text or style needs only a repaint. The result is filled
 * on OK alone; after Cancel it is still empty.
 */
#include "views/common/ui/custom_legend_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <utility>

#include "document/print/custom_legend_list.h"
#include "platform/drawing/shape_drawing.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {

namespace {

constexpr int kItemHeight = 15;
constexpr int kSampleLeft = 10;
constexpr int kSampleRight = 70;
constexpr int kSymbolLeft = 23;
constexpr int kTextLeft = 85;
constexpr int kSelectionLeft = 80;
constexpr int kScreenResolution = 96;

// Each item: the entry's bar or symbol sample, then its text.
class LegendItemDelegate final : public QStyledItemDelegate {
 public:
  // The list is held by reference, so each paint shows its current texts and styles without the
  // view items being updated.
  LegendItemDelegate(const CustomLegendList& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto row = static_cast<std::size_t>(index.row());
    // Keeps EntryOf within the list. An invalid index has row -1, which turns into a huge unsigned
    // value and is stopped here too.
    if (row >= list_.Count()) return;
    const CustomLegendEntry& entry = list_.EntryOf(row);
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(r, Qt::white);
    // The highlight starts 5 pixels left of the text and leaves the sample on white, so its
    // colours look the same in a selected row.
    if (selected) painter->fillRect(QRect(r.left() + kSelectionLeft, r.top(), r.width() - kSelectionLeft, r.height()), QColor(0, 0, 128));
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->drawText(QRect(r.left() + kTextLeft, r.top(), r.width() - kTextLeft, r.height()), Qt::AlignVCenter,
                      QString::fromStdString(entry.name));
    QtChartCanvas canvas(*painter);
    // An entry with a bar style set is shown as a bar, any other as a symbol. QRect::bottom() is
    // top + height - 1, so a 15-pixel row at 30 ends at 44 and its bar spans 32 to 43.
    if (entry.style.Value(ShapeStyle::kBarStyle) != ShapeStyle::kNotSet)
      DrawStyledBar(canvas, nullptr, r.left() + kSampleLeft, r.top() + 2, r.left() + kSampleRight, r.bottom() - 1,
                    entry.style, false, false, kScreenResolution);
    else
      DrawSymbol(canvas, entry.style, r.height(), r.height(), r.left() + kSymbolLeft, r.top() + 1, 0, false, false,
                 kScreenResolution);
  }

 private:
  const CustomLegendList& list_;
};

}  // namespace

CLegendCustom::CLegendCustom(const std::vector<CustomLegendEntry>& entries, StyleEditor defineStyle, QWidget* parent)
    : QDialog(parent), list_(std::make_unique<CustomLegendList>(entries)), defineStyle_(std::move(defineStyle)) {
  setWindowTitle(QStringLiteral("Custom Legend"));
  auto* layout = new QVBoxLayout(this);
  view_ = new QListWidget(this);
  // setItemDelegate doesn't take ownership; the view as parent is what deletes the delegate.
  view_->setItemDelegate(new LegendItemDelegate(*list_, view_));
  layout->addWidget(view_);
  auto* textRow = new QHBoxLayout;
  textRow->addWidget(new QLabel(QStringLiteral("Text:"), this));
  text_ = new QLineEdit(QStringLiteral("Add your text here"), this);
  textRow->addWidget(text_, 1);
  layout->addLayout(textRow);
  auto* actions = new QHBoxLayout;
  insert_ = new QPushButton(QStringLiteral("Insert"), this);
  delete_ = new QPushButton(QStringLiteral("Delete"), this);
  define_ = new QPushButton(QStringLiteral("Define..."), this);
  actions->addWidget(insert_);
  actions->addWidget(delete_);
  actions->addWidget(define_);
  actions->addStretch(1);
  layout->addLayout(actions);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CLegendCustom::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CLegendCustom::reject);
  help_ = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  // The callback is looked up at the click, so SetHelp can be called after construction. Until
  // then the button does nothing.
  connect(help_, &QPushButton::clicked, this, [this] {
    if (showHelp_) showHelp_();
  });
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the text field
  // could then press one of these instead of OK.
  for (QPushButton* button : {insert_, delete_, define_}) button->setAutoDefault(false);

  connect(insert_, &QPushButton::clicked, this, [this] {
    if (list_->Insert(text_->text().toStdString())) Rebuild();
  });
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (list_->DeleteSelected()) Rebuild();
  });
  connect(define_, &QPushButton::clicked, this, [this] {
    if (list_->Selected() < 0 || !defineStyle_) return;
    // The editor works on a copy, so a cancelled edit leaves the entry as it was.
    ShapeStyle style = list_->EntryOf(static_cast<std::size_t>(list_->Selected())).style;
    if (defineStyle_(style, this) && list_->SetSelectedStyle(style)) view_->viewport()->update();
  });
  connect(view_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (rebuilding_) return;
    list_->Select(row);
    // With nothing selected the field keeps its text, which can still serve for the next Insert.
    if (list_->Selected() >= 0)
      text_->setText(QString::fromStdString(list_->EntryOf(static_cast<std::size_t>(row)).name));
  });
  // textEdited fires for the user's typing but not for setText, so loading an entry's name into
  // the field on selection doesn't come back as a rename.
  connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (list_->SetSelectedText(text.toStdString())) view_->viewport()->update();
  });
  Rebuild();
  // The text comes first; the list taking the focus would select an entry.
  text_->setFocus();
}

// Defined here because the header only forward-declares CustomLegendList, and unique_ptr needs the
// complete type to delete it.
CLegendCustom::~CLegendCustom() = default;

// Refilling changes the view's current row. The flag keeps those changes away from the selection
// handler, which would otherwise select again in the list and overwrite the text field.
void CLegendCustom::Rebuild() {
  rebuilding_ = true;
  view_->clear();
  for (std::size_t item = 0; item < list_->Count(); ++item)
    view_->addItem(QString::fromStdString(list_->EntryOf(item).name));
  // The list, not the view, decides what is selected; a row of -1 leaves the view without a
  // current item.
  view_->setCurrentRow(list_->Selected());
  rebuilding_ = false;
}

void CLegendCustom::accept() {
  // Taken before the dialog closes, so Entries() is ready once exec() returns or a slot connected
  // to accepted runs.
  result_ = list_->Result();
  QDialog::accept();
}

}  // namespace quel

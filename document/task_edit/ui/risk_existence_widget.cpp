/*
 * Shows the page for a task's probability of existing: an On box, a percentage with spin buttons,
 * two link options with pictures, and notes. Each user action goes to the page, and Load copies
 * the page's resulting state back into the controls. The page can also ask for a Load through
 * onRefresh. Since loading sets the same controls the user edits, loading_ is raised meanwhile and
 * the handlers ignore what they receive. Load ends with Layout, which also runs on every resize.
 */
#include "document/task_edit/ui/risk_existence_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

#include "platform/ui/static_bitmap.h"
#include "platform/ui/widgets/spin_buttons.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

constexpr int kMargin = 5;
// Layout does nothing below this width or the height after it.
constexpr int kSmallestWidth = 100;
constexpr int kSmallestHeight = 50;
constexpr int kEditWidth = 70;
constexpr int kPictureWidth = 56;
constexpr int kPictureHeight = 28;
// The least width of an option; a longer caption widens it, and the notes move right accordingly.
constexpr int kOptionWidth = 250;

// The task between a predecessor and a successor: as a zero-duration
// diamond when its links stay, crossed out with its links when they go. The
// magenta background becomes the button face.
QPixmap LinksPicture(bool remove) {
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(QColor(255, 0, 255));
  QPainter painter(&picture);
  const QColor bar(0, 0, 160);
  painter.fillRect(2, 4, 12, 6, bar);
  painter.fillRect(42, 18, 12, 6, bar);
  painter.setPen(QPen(Qt::black, 1));
  // The centre of the 56 by 28 picture; the task is drawn around it and the link lines end 5
  // pixels to either side, at x 23 and 33.
  const QPoint middle(28, 14);
  painter.drawLine(14, 7, middle.x() - 5, middle.y());
  painter.drawLine(middle.x() + 5, middle.y(), 42, 21);
  if (remove) {
    // The bar runs from x 21 to 35, and the red cross reaches 2 pixels beyond it on either side so
    // that it stays visible.
    painter.fillRect(middle.x() - 7, middle.y() - 3, 14, 6, bar);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(middle.x() - 9, middle.y() - 7, middle.x() + 9, middle.y() + 7);
    painter.drawLine(middle.x() - 9, middle.y() + 7, middle.x() + 9, middle.y() - 7);
  } else {
    painter.setBrush(bar);
    painter.drawPolygon(QPolygon({QPoint(middle.x(), middle.y() - 5), QPoint(middle.x() + 5, middle.y()),
                                  QPoint(middle.x(), middle.y() + 5), QPoint(middle.x() - 5, middle.y())}));
  }
  return picture;
}

}  // namespace

// Builds the controls, connects them and loads the page's state last, when every control that Load
// touches exists.
RiskExistenceWidget::RiskExistenceWidget(CTaskBoxRiskTaskExists& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2303"));
  on_ = new QCheckBox(QStringLiteral("On"), this);
  on_->setObjectName(QStringLiteral("2664"));
  label_ = new QLabel(QStringLiteral("Probability this task exists"), this);
  label_->setObjectName(QStringLiteral("1434"));
  spinRow_ = new QWidget(this);
  probability_ = new QLineEdit(spinRow_);
  probability_->setObjectName(QStringLiteral("1540"));
  probability_->setAlignment(Qt::AlignRight);
  // Fills spin_ with the buttons it creates; Load enables and disables them together with the
  // edit.
  QHBoxLayout* row = AddSpinButtons(*probability_, CTaskBoxRiskTaskExists::kSpinMaximum, {}, &spin_);
  row->setContentsMargins(0, 0, 0, 0);
  spinRow_->setLayout(row);
  if (!spin_.empty()) spin_.front()->setObjectName(QStringLiteral("1546"));
  percent_ = new QLabel(QStringLiteral("%"), this);
  percent_->setObjectName(QStringLiteral("1547"));
  keep_ = new QRadioButton(QStringLiteral("Keep Links to other tasks \n(task is modeled with zero duration)"), this);
  keep_->setObjectName(QStringLiteral("1541"));
  remove_ = new QRadioButton(QStringLiteral("Remove Links to other tasks\n(task is modeled with ignore task)"), this);
  remove_->setObjectName(QStringLiteral("1542"));
  auto* options = new QButtonGroup(this);
  options->addButton(keep_);
  options->addButton(remove_);
  keepPicture_ = new QLabel(this);
  keepPicture_->setObjectName(QStringLiteral("1544"));
  keepPicture_->setPixmap(LinksPicture(false));
  removePicture_ = new QLabel(this);
  removePicture_->setObjectName(QStringLiteral("1545"));
  removePicture_->setPixmap(LinksPicture(true));
  MakeStaticBitmapTransparent(keepPicture_);
  MakeStaticBitmapTransparent(removePicture_);
  notesLabel_ = new QLabel(QStringLiteral("Notes:"), this);
  notesLabel_->setObjectName(QStringLiteral("2165"));
  notes_ = new QPlainTextEdit(this);
  notes_->setObjectName(QStringLiteral("2164"));

  // The page has room for one refresh callback, so it can serve only one such widget at a time.
  page_.onRefresh = [this] { Load(); };
  // The page needs to know when the field gains and loses the focus, which eventFilter reports.
  probability_->installEventFilter(this);
  connect(on_, &QCheckBox::clicked, this, [this] {
    if (!loading_) page_.ToggleOn();
    // The box has already changed itself when the click arrives; loading again makes it show what
    // the page decided.
    Load();
  });
  // textChanged is also emitted when Load sets the text, so the loading_ test is what keeps that
  // from returning to the page as an edit.
  connect(probability_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!loading_) page_.ProbabilityChanged(text.toStdString());
  });
  for (QRadioButton* option : {keep_, remove_}) {
    connect(option, &QRadioButton::clicked, this, [this, option] {
      // One handler serves both options: a click on the second passes true, a click on the first
      // false.
      if (!loading_) page_.SetRemoveLinks(option == remove_);
      Load();
    });
  }
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loading_) page_.SetNotes(notes_->toPlainText().toStdString());
  });
  Load();
}

// The callback captures this widget, so it is cleared before the teardown; otherwise a later
// refresh of the page would reach a destroyed object.
RiskExistenceWidget::~RiskExistenceWidget() {
  page_.onRefresh = nullptr;
  DetachChildrenFromOwner(*this);
}

// Only observes the focus: the event goes on to the edit as usual. Disabling the field during Load
// can take the focus away, and the loading_ test keeps that from counting as the user leaving it.
bool RiskExistenceWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == probability_ && !loading_) {
    if (event->type() == QEvent::FocusIn) page_.ProbabilityFocused();
    if (event->type() == QEvent::FocusOut) page_.ProbabilityLeft();
  }
  return QWidget::eventFilter(watched, event);
}

// Can run while the user is typing, because a change to the page may refresh it. The text fields
// are therefore rewritten only when their content really differs, which preserves the caret and
// the undo history.
void RiskExistenceWidget::Load() {
  loading_ = true;
  const ExistenceControls& controls = page_.Controls();
  on_->setChecked(controls.onChecked);
  // What the user typed stays while it reads as the risk's value ("7." on
  // the way to "7.5").
  const QString probability = QString::fromStdString(controls.probability);
  // With a risk of 7 shown as "7", a typed "7." differs as text but still reads as the same value,
  // so it stays. A text that reads as another value is replaced.
  if (probability_->text() != probability && !page_.IsShownProbability(probability_->text().toStdString())) {
    const int caret = probability_->cursorPosition();
    probability_->setText(probability);
    // setText moves the caret to the end, so its old position is restored, limited to the new
    // length.
    probability_->setCursorPosition(std::min(caret, static_cast<int>(probability.size())));
  }
  probability_->setEnabled(controls.probabilityEnabled);
  for (QToolButton* button : spin_) button->setEnabled(controls.probabilityEnabled);
  // Neither option shows ticked without a risk.
  keep_->setAutoExclusive(false);
  remove_->setAutoExclusive(false);
  keep_->setChecked(controls.keepLinks);
  remove_->setChecked(controls.removeLinks);
  keep_->setAutoExclusive(true);
  remove_->setAutoExclusive(true);
  keep_->setEnabled(controls.optionsEnabled);
  remove_->setEnabled(controls.optionsEnabled);
  notes_->setEnabled(controls.notesEnabled);
  const QString notes = QString::fromStdString(controls.notes);
  // Rewriting identical notes would put the caret back at the start.
  if (notes_->toPlainText() != notes) notes_->setPlainText(notes);
  loading_ = false;
  // Runs after loading_ is lowered, since placing the controls does not change their content.
  Layout();
}

void RiskExistenceWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Stacks the box, the probability row and the two options on the left and gives the notes the
// remaining width. The left column is measured while it is placed, because the notes start where
// its widest row ends.
void RiskExistenceWidget::Layout() {
  if (width() < kSmallestWidth || height() < kSmallestHeight) return;
  const QSize onSize = on_->sizeHint();
  on_->setGeometry(kMargin, kMargin, onSize.width(), onSize.height());
  int top = kMargin + onSize.height() + kMargin;
  const QSize labelSize = label_->sizeHint();
  // The row is as high as the taller of label and edit, and all its parts get that height so that
  // they line up.
  const int rowHeight = std::max(spinRow_->sizeHint().height(), labelSize.height());
  label_->setGeometry(kMargin, top, labelSize.width(), rowHeight);
  int left = kMargin + labelSize.width() + kMargin;
  // The edit's 70 pixels are followed by room for the spin buttons, two row heights wide. With a
  // label of 150 and a row of 22, the row starts at 160, is 114 wide, and the percent sign goes to
  // 160 + 114 + 2 = 276.
  spinRow_->setGeometry(left, top, kEditWidth + 2 * rowHeight, rowHeight);
  left += kEditWidth + 2 * rowHeight + 2;
  percent_->setGeometry(left, top, percent_->sizeHint().width(), rowHeight);
  top += rowHeight + kMargin;
  int optionsRight = left + percent_->sizeHint().width();
  for (const auto& [option, picture] : {std::pair{keep_, keepPicture_}, std::pair{remove_, removePicture_}}) {
    // A two-line caption can be taller than its picture, so the larger height decides where the
    // next option starts.
    const int height = std::max(option->sizeHint().height(), kPictureHeight);
    picture->setGeometry(kMargin, top, kPictureWidth, kPictureHeight);
    option->setGeometry(kMargin + kPictureWidth + kMargin, top, std::max(kOptionWidth, option->sizeHint().width()), height);
    // right() is inclusive, hence the added one: an option at 66 with a width of 250 has right()
    // 315 and ends at 316, which puts the notes at 321.
    optionsRight = std::max(optionsRight, option->geometry().right() + 1);
    top += height + kMargin;
  }
  const int notesLeft = optionsRight + kMargin;
  // The notes start level with the probability row, not with the On box.
  const int notesTop = kMargin + onSize.height() + kMargin;
  const int labelHeight = notesLabel_->sizeHint().height();
  notesLabel_->setGeometry(notesLeft, notesTop, notesLabel_->sizeHint().width(), labelHeight);
  // A page too small for the left column leaves the notes a size of 0 instead of a negative one.
  notes_->setGeometry(notesLeft, notesTop + labelHeight, std::max(0, width() - notesLeft - kMargin),
                      std::max(0, height() - notesTop - labelHeight - kMargin));
}

}  // namespace quel

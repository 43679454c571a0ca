/*
 * Builds and runs the dialog that picks a link kind and its lag texts. Four kinds share five lag
 * boxes: the first three kinds have one each, and Ladder has boxes 3 and 4. Changing a text moves
 * the check to that box's kind, clicking a kind enables its boxes, and leaving a box or pressing
 * OK tests its text through PlanFormOfLag. The checking_ flag keeps these handlers from starting
 * each other during a test. The choice is filled in accept and reaches the caller only after OK.
 */
#include "document/editing/ui/serial_link_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace quel {

namespace {

constexpr int kPictureWidth = 56;
constexpr int kPictureHeight = 30;

// A link drawn from a bar's end out to `viaX`, down to the other bar's
// middle and across to `toX`, with an arrowhead there.
void DrawElbowLink(QPainter& painter, QPoint from, int viaX, int toY, int toX) {
  painter.drawPolyline(QVector<QPoint>{from, QPoint(viaX, from.y()), QPoint(viaX, toY), QPoint(toX, toY)});
  // The arrowhead points along the last stretch. In the Finish to Finish picture the link turns at
  // x 54 and ends at 35, so the direction is -1 and the head's base lies to the right, at 39.
  const int direction = toX >= viaX ? 1 : -1;
  const QPoint tip(toX, toY);
  painter.drawPolygon(QPolygon{tip, tip + QPoint(-4 * direction, -3), tip + QPoint(-4 * direction, 3)});
}

// Two task bars, the second below the first, and the link between the
// ends the kind joins (for Ladder both the starts and the finishes).
QPixmap LinkPicture(int kind) {
  QPixmap picture(kPictureWidth, kPictureHeight);
  // A new pixmap holds undefined pixels, so it has to be filled before drawing.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // QRect::right() is left + width - 1: this bar ends at x 28, and a link from its finish starts
  // at 29, just outside it.
  const QRect first(5, 4, 24, 7);
  const QRect second(kind == kSerialLinkFinishToStart ? 31 : 14, 19, 20, 7);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 90, 170));
  painter.drawRect(first);
  painter.drawRect(second);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(Qt::black);
  const int top = first.center().y();
  const int bottom = second.center().y();
  if (kind == kSerialLinkFinishToStart)
    DrawElbowLink(painter, QPoint(first.right() + 1, top), first.right() + 4, bottom, second.left() - 1);
  // Ladder passes this test and the next one, which gives it both links.
  if (kind == kSerialLinkStartToStart || kind == kSerialLinkLadder)
    DrawElbowLink(painter, QPoint(first.left() - 1, top), 1, bottom, second.left() - 1);
  if (kind == kSerialLinkFinishToFinish || kind == kSerialLinkLadder)
    DrawElbowLink(painter, QPoint(first.right() + 1, top), kPictureWidth - 2, bottom, second.right() + 2);
  return picture;
}

QFrame* Line(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

CSerialLinkDlg::CSerialLinkDlg(const CBrenmoDoc& plan, QWidget* parent) : QDialog(parent), plan_(plan) {
  setWindowTitle(QStringLiteral("Link Tasks"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Select link type:"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Lag:"), this), 0, 3);
  const char* const labels[] = {"&Finish to Start", "&Start to Start", "F&inish to Finish", "&Ladder "};
  auto* group = new QButtonGroup(this);
  // The grid row in use: the kinds start on rows 1, 3, 5 and 7 with a separating line on rows 2, 4
  // and 6, and the second Ladder box goes on row 8.
  int line = 1;
  for (int kind = 0; kind < 4; ++kind) {
    if (kind > 0) grid->addWidget(Line(this), line++, 0, 1, 5);
    auto* picture = new QLabel(this);
    picture->setPixmap(LinkPicture(kind));
    grid->addWidget(picture, line, 0);
    kinds_[static_cast<std::size_t>(kind)] = new QRadioButton(QString::fromUtf8(labels[kind]), this);
    group->addButton(kinds_[static_cast<std::size_t>(kind)], kind);
    grid->addWidget(kinds_[static_cast<std::size_t>(kind)], line, 1);
    const int boxes = kind == kSerialLinkLadder ? 2 : 1;
    for (int b = 0; b < boxes; ++b) {
      // The first three boxes carry the number of their kind; Ladder has 3 for SS and 4 for FF,
      // which accept relies on.
      const int box = kind == kSerialLinkLadder ? 3 + b : kind;
      if (kind == kSerialLinkLadder) grid->addWidget(new QLabel(b == 0 ? "SS" : "FF", this), line, 2);
      auto* edit = new QLineEdit(this);
      lags_[static_cast<std::size_t>(box)] = edit;
      auto* row = new QHBoxLayout;
      row->setSpacing(0);
      row->addWidget(edit, 1);
      for (const bool up : {true, false}) {
        auto* step = new QPushButton(up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"), this);
        // Clicking an arrow must not take the focus from a lag box, as that would set off the
        // check for leaving it.
        step->setFocusPolicy(Qt::NoFocus);
        step->setAutoRepeat(true);
        step->setFixedWidth(22);
        // Two buttons for each box, up before down: box 3 has 6 and 7. StepButton uses the same
        // formula.
        steps_[static_cast<std::size_t>(2 * box + (up ? 0 : 1))] = step;
        row->addWidget(step);
        connect(step, &QPushButton::clicked, this, [this, box, up] {
          QLineEdit* lag = lags_[static_cast<std::size_t>(box)];
          // setText emits textChanged, so a step also moves the check to this box's kind through
          // OnLagChanged.
          lag->setText(QString::fromStdString(StepLagUpDown(lag->text().toStdString(), up ? 1 : -1)));
        });
      }
      grid->addLayout(row, line, 3);
      edit->installEventFilter(this);
      connect(edit, &QLineEdit::textChanged, this, [this, box] { OnLagChanged(box); });
      if (b == 0 && boxes == 2) ++line;
    }
    connect(kinds_[static_cast<std::size_t>(kind)], &QRadioButton::clicked, this, [this, kind] { EnableRow(kind); });
    ++line;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  const QString zero = QString::fromStdString(ZeroLagText(plan_));
  // Each setText calls OnLagChanged, which does nothing until initialised_ is set; otherwise the
  // check would follow the boxes as they are filled.
  for (QLineEdit* lag : lags_) lag->setText(zero);
  CheckOnly(-1);
  EnableRow(kSerialLinkFinishToStart);
  kinds_[0]->setChecked(true);
  initialised_ = true;
}

QPushButton* CSerialLinkDlg::StepButton(int box, bool up) const {
  return steps_[static_cast<std::size_t>(2 * box + (up ? 0 : 1))];
}

void CSerialLinkDlg::CheckOnly(int kind) {
  // The buttons are exclusive: clearing them all takes the group's rule
  // off for a moment.
  QButtonGroup* group = kinds_[0]->group();
  group->setExclusive(false);
  // With -1 no button matches, so all of them are cleared.
  for (int k = 0; k < 4; ++k) kinds_[static_cast<std::size_t>(k)]->setChecked(k == kind);
  group->setExclusive(true);
}

// Only the boxes follow the check: the up-down buttons stay on, and a step
// in another row's box moves the check there.
void CSerialLinkDlg::EnableRow(int kind) {
  for (int box = 0; box < kBoxCount; ++box) lags_[static_cast<std::size_t>(box)]->setEnabled(KindOfBox(box) == kind);
}

void CSerialLinkDlg::OnLagChanged(int box) {
  if (!initialised_ || checking_) return;
  CheckOnly(KindOfBox(box));
  checking_ = true;
  // The result is dropped, so a half-typed lag stays as typed; only LeaveLag rewrites the text.
  PlanFormOfLag(plan_, lags_[static_cast<std::size_t>(box)]->text().toStdString(), true);
  checking_ = false;
}

bool CSerialLinkDlg::LeaveLag(int box) {
  QLineEdit* lag = lags_[static_cast<std::size_t>(box)];
  checking_ = true;
  const std::optional<std::string> form = PlanFormOfLag(plan_, lag->text().toStdString(), true);
  checking_ = false;
  bool passed = form.has_value();
  // A valid lag in another form than the plan's is rewritten but still counts as not passed. The
  // user sees the new text, selected, and has to leave the box or press OK again.
  if (passed && QString::fromStdString(*form) != lag->text()) {
    lag->setText(QString::fromStdString(*form));
    passed = false;
  }
  if (!passed) {
    lag->setFocus();
    lag->selectAll();
  }
  return passed;
}

bool CSerialLinkDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !checking_) {
    for (int box = 0; box < kBoxCount; ++box) {
      if (watched != lags_[static_cast<std::size_t>(box)]) continue;
      // Cancel never checks; OK checks the box itself.
      QWidget* next = QApplication::focusWidget();
      if (next == cancel_) break;
      // OK checks the box it took the focus from itself.
      if (next == ok_) {
        // When accept runs, the focus is already on OK and no longer tells which box was left, so
        // the box is remembered here.
        leftForOk_ = box;
        break;
      }
      LeaveLag(box);
      break;
    }
  }
  // The event is passed on in every case; the filter only watches it.
  return QDialog::eventFilter(watched, event);
}

void CSerialLinkDlg::accept() {
  // Taking the value also resets it, so a box remembered for one press of OK is not tested again
  // at the next.
  int checked = std::exchange(leftForOk_, -1);
  // Pressing Enter in a box triggers the default OK button without moving the focus, so the box
  // still has it and is found here.
  for (int box = 0; box < kBoxCount; ++box)
    if (focusWidget() == lags_[static_cast<std::size_t>(box)]) checked = box;
  // The dialog stays open, with the focus back in the box that did not pass.
  if (checked >= 0 && !LeaveLag(checked)) return;
  choice_ = SerialLinkChoice{-1, {}, {}};
  for (int kind = 0; kind < 4; ++kind) {
    if (!kinds_[static_cast<std::size_t>(kind)]->isChecked()) continue;
    choice_.kind = kind;
    choice_.lag = lags_[static_cast<std::size_t>(kind)]->text().toStdString();
    // For Ladder the lag set above is the SS text from box 3; box 4 adds the FF text.
    if (kind == kSerialLinkLadder) choice_.secondLag = lags_[4]->text().toStdString();
    break;
  }
  QDialog::accept();
}

bool RunSerialLinkDialog(const CBrenmoDoc& plan, QWidget* parent, SerialLinkChoice& choice) {
  CSerialLinkDlg dialog(plan, parent);
  // On Cancel the caller's choice is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.GetChoice();
  return true;
}

}  // namespace quel

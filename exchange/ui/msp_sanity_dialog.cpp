/*
 * Shows one scheduling problem with its tasks, a painted picture and a set of treatments, and
 * returns the index of the treatment picked. The request supplies the texts and options, while its
 * dialog ID decides the pictures and the layout. No treatment is preselected, so accept() can tell
 * a real choice from none and holds the dialog open until there is one.
 */
#include "exchange/ui/msp_sanity_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/document_messages.h"
#include "document/string_ids.h"
#include "exchange/msproject/msp_sanity_checks.h"

namespace quel {
namespace {

// A task bar against the data date line: where the bar lies shows the
// problem (`barLeft`, `barRight` in tenths of the width; `filled` its
// progress shading).
QPixmap MspSanityPicture(int barLeft, int barRight, bool filled) {
  QPixmap picture(72, 40);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  // Integer division makes a unit 7 pixels in the 72 pixel picture. A bar from 6 to 9 thus starts
  // at x = 42 and is 21 wide, to the right of the date line at x = 35.
  const int unit = picture.width() / 10;
  const QRect bar(barLeft * unit, 14, (barRight - barLeft) * unit, 12);
  painter.fillRect(bar, filled ? QColor(40, 90, 200) : QColor(170, 200, 240));
  painter.drawRect(bar);
  painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
  painter.drawLine(5 * unit, 3, 5 * unit, picture.height() - 4);
  return picture;
}

// The first dialog shows a shaded bar after the date line, the second a pale bar before it. The
// third shows a shaded bar across the line, which reaches one unit further for options other than
// the first.
QPixmap PictureOfMspDialog(int dialogId, int option) {
  if (dialogId == kMspSanityDialog1) return MspSanityPicture(6, 9, true);
  if (dialogId == kMspSanityDialog2) return MspSanityPicture(1, 4, false);
  return option == 0 ? MspSanityPicture(3, 8, true) : MspSanityPicture(3, 9, true);
}

}  // namespace

CMSPSanityDlg::CMSPSanityDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QString::fromStdString(request.caption));
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  top->addWidget(icon, 0, Qt::AlignTop);
  // The index must be below the group count before the group is read; without the group the intro
  // and the list stay empty.
  const bool hasLines = request.groups.size() > static_cast<std::size_t>(kMspSanityLinesGroup);
  auto* intro = new QLabel(hasLines ? QString::fromStdString(request.groups[kMspSanityLinesGroup].label) : QString(), this);
  intro->setWordWrap(true);
  top->addWidget(intro, 1);
  layout->addLayout(top);

  tasks_ = new QListWidget(this);
  // With sorting on, each line goes to its alphabetical place as it is added, whatever the order
  // in the request.
  tasks_->setSortingEnabled(true);
  if (hasLines)
    for (const std::string& line : request.groups[kMspSanityLinesGroup].options)
      tasks_->addItem(QString::fromStdString(line));
  layout->addWidget(tasks_);

  auto* explanation = new QLabel(QString::fromStdString(request.text), this);
  explanation->setWordWrap(true);
  options_ = new QButtonGroup(this);
  const std::vector<std::string> options =
      request.groups.empty() ? std::vector<std::string>{} : request.groups[kMspSanityOptionGroup].options;
  auto* grid = new QGridLayout;
  if (request.dialogId == kMspSanityDialog3) {
    // Each treatment beside its own picture.
    layout->addWidget(explanation);
    for (std::size_t i = 0; i < options.size(); ++i) {
      auto* picture = new QLabel(this);
      picture->setPixmap(PictureOfMspDialog(request.dialogId, static_cast<int>(i)));
      auto* radio = new QRadioButton(QString::fromStdString(options[i]), this);
      // The ID is the option index, which Answer() returns directly. An ID given explicitly also
      // keeps -1 free to mean that nothing is checked.
      options_->addButton(radio, static_cast<int>(i));
      grid->addWidget(picture, static_cast<int>(i), 0);
      grid->addWidget(radio, static_cast<int>(i), 1);
    }
  } else {
    auto* picture = new QLabel(this);
    picture->setPixmap(PictureOfMspDialog(request.dialogId, 0));
    // The picture spans the explanation in row 0 and the options below it: two options make three
    // rows. The options therefore start at row i + 1.
    grid->addWidget(picture, 0, 0, static_cast<int>(options.size()) + 1, 1, Qt::AlignTop);
    grid->addWidget(explanation, 0, 1);
    for (std::size_t i = 0; i < options.size(); ++i) {
      auto* radio = new QRadioButton(QString::fromStdString(options[i]), this);
      options_->addButton(radio, static_cast<int>(i));
      grid->addWidget(radio, static_cast<int>(i) + 1, 1);
    }
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // accept() is virtual, so this connection reaches the override below and its check for a choice.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

ChoicePromptAnswer CMSPSanityDlg::Answer() const {
  ChoicePromptAnswer answer;
  answer.result = kChoicePromptOk;
  // The second selection belongs to the task lines, which are only shown, so it is -1.
  answer.selections = {options_->checkedId(), -1};
  return answer;
}

void CMSPSanityDlg::accept() {
  if (options_->checkedId() < 0) {
    ShowDocumentMessage(context_, LoadResString(kStrSelectAnOption));
    return;
  }
  QDialog::accept();
}

}  // namespace quel

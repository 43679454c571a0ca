/*
 * Builds the About box from fixed texts and a picture drawn in code, so it needs no resource
 * files. MakeQuelGridAbout lays the picture to the left of a column of labels and fixes the size
 * last; ShowQuelGridAbout runs the box modally and deletes it.
 */
#include "companions/quelgrid/ui/quel_grid_about.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <memory>

namespace quel {

namespace {

// The library's version, as its type library states it.
constexpr int kQuelGridMajor = 1;
constexpr int kQuelGridMinor = 1;
constexpr int kQuelGridRevision = 0;
constexpr const char* kQuelGridProduct = "QuelGrid";
constexpr const char* kQuelGridCompany = "Quellarion Software";
constexpr const char* kQuelGridLegal = "Copyright (C)";
constexpr const char* kQuelGridOwner = "QuelGrid is the grid control of Quellarion Software's planning tools.";
constexpr const char* kQuelGridSupport = "Support: through your Quellarion Software support contact.";
constexpr const char* kQuelGridDisclaimer =
    "Warning: this program is protected by copyright law. Unauthorised copying or distribution of it, or of any "
    "part of it, is not permitted.";

QPixmap QuelGridProductPicture() {
  // A small grid of cells with a highlighted row.
  QPixmap picture(48, 48);
  // A new pixmap has undefined contents, so it is filled before anything is drawn on it.
  picture.fill(Qt::white);
  QPainter painter(&picture);
  // The highlight goes down before the lines, which would otherwise be painted over.
  painter.fillRect(4, 16, 40, 8, QColor(0x33, 0x66, 0xCC));
  painter.setPen(QColor(0x80, 0x80, 0x80));
  // Vertical lines stand at 4, 14, 24, 34 and 44, giving four columns; the horizontal ones run
  // from 4 to 44 in steps of 8, giving five rows.
  for (int x = 4; x <= 44; x += 10) painter.drawLine(x, 4, x, 44);
  for (int y = 4; y <= 44; y += 8) painter.drawLine(4, y, 44, y);
  return picture;
}

// A horizontal rule that looks cut into the box; the parent given here owns it.
QFrame* EtchedLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

// Creates the box with its labels as children, so deleting the box frees them too. The object
// names let a caller find the single labels with findChild.
QDialog* MakeQuelGridAbout(QWidget* parent) {
  auto* box = new QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint);
  box->setObjectName("frmAbout");
  // The display name is preferred for the title; the plain application name stands in when it is
  // empty.
  const QString title = QApplication::applicationDisplayName().isEmpty() ? QApplication::applicationName()
                                                                         : QApplication::applicationDisplayName();
  box->setWindowTitle("About " + title);
  auto* layout = new QHBoxLayout(box);
  auto* picture = new QLabel(box);
  picture->setPixmap(QuelGridProductPicture());
  picture->setAlignment(Qt::AlignTop);
  layout->addWidget(picture);
  // Made without a parent because addLayout on the next line gives it to the outer layout.
  auto* texts = new QVBoxLayout;
  layout->addLayout(texts, 1);
  auto* product = new QLabel(QString("%1\n%2 %3").arg(kQuelGridProduct, kQuelGridLegal, kQuelGridCompany), box);
  product->setObjectName("lblTitle");
  // Starts from the label's current font so that just the weight changes, not the family or size.
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);
  texts->addWidget(product);
  auto* version =
      new QLabel(QString("Version %1.%2.%3").arg(kQuelGridMajor).arg(kQuelGridMinor).arg(kQuelGridRevision), box);
  version->setObjectName("lblVersion");
  texts->addWidget(version);
  auto* description = new QLabel(QString("%1\n\n%2").arg(kQuelGridOwner, kQuelGridSupport), box);
  description->setObjectName("lblDescription");
  description->setWordWrap(true);
  texts->addWidget(description);
  texts->addWidget(EtchedLine(box));
  auto* disclaimer = new QLabel(kQuelGridDisclaimer, box);
  disclaimer->setObjectName("lblDisclaimer");
  disclaimer->setWordWrap(true);
  texts->addWidget(disclaimer);
  texts->addWidget(EtchedLine(box));
  // Measured after the last label is in place. The width is at least 420 while the height follows
  // the contents: a hint of 300 by 200 becomes 420 by 200.
  box->setFixedSize(box->sizeHint().expandedTo(QSize(420, 0)));
  return box;
}

void ShowQuelGridAbout(QWidget* parent) {
  // The box is centred on and modal to the top-level window, not the control inside it. The
  // unique_ptr deletes it once exec returns, so repeated calls do not pile up boxes under the
  // parent.
  const std::unique_ptr<QDialog> box(MakeQuelGridAbout(parent != nullptr ? parent->window() : nullptr));
  box->exec();
}

}  // namespace quel

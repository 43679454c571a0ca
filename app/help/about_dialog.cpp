/*
 * Builds three modal dialogs that lead into each other: the about box, a draw of numbers, and the
 * setup of that draw. A left double click inside the icon opens the next one through a
 * std::function member that the constructor fills. The draw's settings live in the profile and not
 * in the dialogs: the setup writes them on OK, and each draw reads them again. The generator
 * belongs to the draw dialog, so its sequence runs on from draw to draw while that dialog exists.
 */
#include "app/help/about_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr int kIconSize = 48;
// The title bar's own buttons and margins beside its caption.
constexpr int kTitleBarButtonsRoom = 160;

// Renders the SVG into a pixmap for the label. If the file is absent or not valid the label stays
// blank but keeps its 48 by 48 size, so the layout holds and the double click still has its
// target.
QLabel* ProgramIcon(const std::filesystem::path& programFolder, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFixedSize(kIconSize, kIconSize);
  QSvgRenderer renderer(QString::fromStdString((programFolder / "Icons" / "5004.svg").string()));
  if (renderer.isValid()) {
    QPixmap picture(kIconSize, kIconSize);
    // A new QPixmap has undefined contents, so it is cleared before the picture is drawn over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    label->setPixmap(picture);
  }
  return label;
}

// The icon's corner is mapped into the dialog's coordinates because the mouse position is given in
// those. With the icon at (10, 10) the area covers 10 to 57 in both directions.
bool InsideIcon(const QLabel* icon, const QWidget* dialog, const QPoint& point) {
  return QRect(icon->mapTo(dialog, QPoint(0, 0)), icon->size()).contains(point);
}

}  // namespace

CAbout::CAbout(Profile& profile, const std::string& version, const std::filesystem::path& programFolder,
               QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("About");
  icon_ = ProgramIcon(programFolder, this);
  auto* user = new QGroupBox("User details", this);
  userName_ = new QLabel(QString::fromStdString(profile.GetProfileString("User", "Name", "")), user);
  userName_->setAlignment(Qt::AlignCenter);
  auto* userLayout = new QVBoxLayout(user);
  userLayout->addWidget(userName_);
  version_ = new QLineEdit(QString::fromStdString(" " + version), this);
  version_->setReadOnly(true);
  notices_ = new QPlainTextEdit(QString::fromStdString(LoadResString(kStrLegalNotices)), this);
  notices_->setReadOnly(true);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  auto* maker = new QLabel("Varendel", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(icon_, 0, Qt::AlignTop);
  top->addWidget(user, 1);
  auto* versionRow = new QHBoxLayout;
  versionRow->addWidget(new QLabel("Version: ", this));
  versionRow->addWidget(version_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(versionRow);
  layout->addWidget(notices_, 1);
  layout->addWidget(line);
  layout->addWidget(maker);
  layout->addWidget(buttons);
  // The caption the desktop shows ("About" and the program's name) fits
  // its title bar beside the bar's buttons, instead of being cut short.
  const QString caption = windowTitle() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName();
  // The wider of the two needs wins: a caption of 200 pixels needs 200 + 160 = 360, which beats a
  // size hint of 300.
  setMinimumWidth(std::max(sizeHint().width(), fontMetrics().horizontalAdvance(caption) + kTitleBarButtonsRoom));
  // The folder is copied because the constructor's parameter may be gone when the click comes. The
  // profile is kept by reference and must outlive the dialog.
  openLottery = [this, &profile, programFolder] {
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    CLottery lottery(profile, programFolder, ticks);
    lottery.exec();
  };
}

void CAbout::mouseDoubleClickEvent(QMouseEvent* event) {
  // The last test matters because calling an empty std::function throws.
  if (event->button() == Qt::LeftButton && InsideIcon(icon_, this, event->position().toPoint()) && openLottery)
    openLottery();
  QDialog::mouseDoubleClickEvent(event);
}

CLottery::CLottery(Profile& profile, const std::filesystem::path& programFolder, std::int64_t ticks,
                   QWidget* parent)
    : QDialog(parent), profile_(profile), generator_(ticks) {
  setWindowTitle("Quellarion Lottery Numbers");
  icon_ = ProgramIcon(programFolder, this);
  numbers_ = new QLineEdit(this);
  numbers_->setReadOnly(true);
  numbers_->setAlignment(Qt::AlignCenter);
  // Room for the usual draw of six or seven numbers up to three digits.
  numbers_->setMinimumWidth(numbers_->fontMetrics().horizontalAdvance(QStringLiteral("000 - ")) * 8);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon_);
  row->addWidget(numbers_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  openSetup = [this, programFolder] {
    CLotterySetup setup(profile_, programFolder, this);
    setup.exec();
  };
  // Needs numbers_, so the first draw comes after the widgets are built.
  Draw();
}

// Reading the settings on each draw lets a change from the setup take effect at once, without the
// dialog keeping a copy.
void CLottery::Draw() {
  numbers_->setText(
      QString::fromStdString(JoinLotteryNumbers(DrawLotteryNumbers(generator_, ReadLotterySettings(profile_)))));
}

void CLottery::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && InsideIcon(icon_, this, event->position().toPoint()) && openSetup) {
    openSetup();
    // The setup is modal, so this draw uses the new settings after OK and the old ones after
    // Cancel.
    Draw();
  } else if (event->button() == Qt::RightButton) {
    // A right double click draws again and, unlike the left one, is not tied to the icon.
    Draw();
  }
  QDialog::mouseDoubleClickEvent(event);
}

CLotterySetup::CLotterySetup(Profile& profile, const std::filesystem::path& programFolder, QWidget* parent)
    : QDialog(parent), profile_(profile) {
  setWindowTitle("Lottery Setup");
  const LotterySettings settings = ReadLotterySettings(profile_);
  maxNumber_ = new QSpinBox(this);
  // The range comes before the value because setValue clamps to it: under a spin box's default
  // range of 0 to 99, a larger stored number would be cut to 99.
  maxNumber_->setRange(1, kMaximumLotteryNumber);
  maxNumber_->setValue(settings.maxNumber);
  choices_ = new QSpinBox(this);
  choices_->setRange(1, kMaximumLotteryChoices);
  choices_->setValue(settings.choices);
  auto* form = new QFormLayout;
  form->addRow("Maximum number", maxNumber_);
  form->addRow("Number of choices", choices_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(ProgramIcon(programFolder, this), 0, Qt::AlignTop);
  row->addLayout(form, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  showRefusal = [this](const std::string& message) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(message));
  };
}

// OK reaches this override because accept is virtual. The entries are checked before anything is
// written; a refusal leaves the profile untouched and the dialog open with the entries as typed.
void CLotterySetup::accept() {
  const LotterySettings settings{maxNumber_->value(), choices_->value()};
  if (const auto refusal = CheckLotterySetup(settings)) {
    showRefusal(*refusal);
    return;
  }
  WriteLotterySettings(profile_, settings);
  QDialog::accept();
}

}  // namespace quel

/*
 * Shows a fixed, frameless window in the middle of the primary screen, with the title and version
 * painted over a gradient. The partner picture is a child label, so it lies above what paintEvent
 * draws; whether it shows is settled once, in the constructor.
 */
#include "app/frame/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr int kWidth = 579;
constexpr int kHeight = 466;

}  // namespace

CHalvexSplash::CHalvexSplash(const Profile& profile, const std::string& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), version_(version) {
  setFixedSize(kWidth, kHeight);
  partner_ = new QLabel(QStringLiteral("KVOLT"), this);
  partner_->setObjectName(QStringLiteral("partnerPicture"));
  partner_->setGeometry(28, 348, 245, 78);
  partner_->setAlignment(Qt::AlignCenter);
  partner_->setStyleSheet(QStringLiteral("background: white; color: #1f3864; font-weight: bold;"));
  partner_->setVisible(profile.SectionExists("Software\\KVOLT"));
  // Takes the window's centre from the screen's. An available area of 1920 by 1040 at the origin
  // has its centre at (959, 519), the window at (289, 232), so it moves to (670, 287).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// Draws everything anew at each repaint, which is why version_ is kept.
void CHalvexSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient background(0, 0, 0, kHeight);
  background.setColorAt(0, QColor(0x1f, 0x38, 0x64));
  background.setColorAt(1, QColor(0x2e, 0x75, 0xb6));
  painter.fillRect(rect(), background);
  painter.setPen(Qt::white);
  QFont title = font();
  title.setPointSize(26);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 120, kWidth, 60), Qt::AlignCenter, QStringLiteral("Varendel Risk Analysis"));
  QFont small = font();
  small.setPointSize(11);
  painter.setFont(small);
  painter.drawText(QRect(0, 185, kWidth, 30), Qt::AlignCenter, QString::fromStdString(version_));
}

}  // namespace quel

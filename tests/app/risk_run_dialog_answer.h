#pragma once
// Answering the risk run dialog from a test.
#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>

#include "document/risk/ui/risk_run_dialog.h"

namespace quel {

// Presses Analyze on the run dialog once it is up; the timer belongs to
// `owner` so it goes with the program's window.
inline void PressAnalyzeWhenAsked(QObject* owner) {
  auto* timer = new QTimer(owner);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    if (auto* dialog = dynamic_cast<CRiskDlg*>(QApplication::activeModalWidget())) {
      timer->stop();
      QTest::mouseClick(dialog->AnalyzeButton(), Qt::LeftButton);
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace quel

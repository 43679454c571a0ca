#pragma once
// Runs a step on the modal dialog of a class once a test's action opens it:
// the action's own modal loop would otherwise never return.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace quel {

template <typename Dialog>
void WhenModalOpens(std::function<void(Dialog&)> step) {
  QTimer::singleShot(0, [step] {
    for (int tries = 0; tries < 50; ++tries) {
      if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        step(*dialog);
        return;
      }
      QTest::qWait(10);
    }
    ADD_FAILURE() << "no dialog opened";
  });
}

}  // namespace quel

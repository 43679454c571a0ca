#include "app/automation/client_command_run.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace quel {

namespace {

// How often a running command is looked at for a new modal window.
constexpr int kModalLookMs = 50;

}  // namespace

void RunCommandForClient(QObject* context, int command, std::function<bool(int)> execute,
                         std::function<void(bool ran)> answer) {
  QTimer::singleShot(0, context, [command, execute = std::move(execute), answer = std::move(answer)] {
    auto answered = std::make_shared<bool>(false);
    const auto answerOnce = [answered, &answer](bool ran) {
      if (*answered) return;
      *answered = true;
      answer(ran);
    };
    // A window that was already modal is not the command's.
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    QTimer look;
    look.setInterval(kModalLookMs);
    QObject::connect(&look, &QTimer::timeout, [&look, &answerOnce, &modalBefore] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal == modalBefore.data()) return;
      look.stop();
      answerOnce(true);
    });
    look.start();
    const bool ran = execute(command);
    look.stop();
    answerOnce(ran);
  });
}

}  // namespace quel

#include "platform/ui/qt_message_pump.h"

#include <QEventLoop>
#include <QTimer>

namespace quel {

void QtMessagePump::ProcessEvents(std::chrono::milliseconds maxWait) {
  // A local loop sleeps until an event or the timer arrives, rather than
  // polling.
  QEventLoop loop;
  QTimer::singleShot(maxWait, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace quel

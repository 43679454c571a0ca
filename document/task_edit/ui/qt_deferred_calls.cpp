/*
 * Queues each call on context_, whose destruction drops the calls still pending.
 */
#include "document/task_edit/ui/qt_deferred_calls.h"

#include <utility>

namespace quel {

void QtDeferredCalls::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
}

}  // namespace quel

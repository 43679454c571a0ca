#pragma once
// Deferred calls as queued events of the Qt event loop: they run after the
// current event, in the order posted.
#include <QObject>

#include "document/task_edit/cell_editor_ports.h"

namespace quel {

class QtDeferredCalls final : public IDeferredCalls {
 public:
  void Post(std::function<void()> call) override;

 private:
  QObject context_;
};

}  // namespace quel

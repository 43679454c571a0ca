#pragma once
// While the program waits (it called a module, or an automation client set
// its wait pointer) the plan views show that instead of the cursor their
// hover logic picks; the picked cursor comes back when the wait ends.
#include <QCursor>

#include "views/common/view_host.h"

class QWidget;

namespace quel {

enum class ProgramBusy { None, ModuleRunning, AutomationWait };

// The application-starting cursor while a module runs; the program's own
// wait picture while an automation client holds the wait pointer.
QCursor ProgramBusyCursor(ProgramBusy busy);

// Holds the cursor a view window asked for and what it shows.
class ViewCursorKeeper {
 public:
  explicit ViewCursorKeeper(QWidget& window) : window_(window) {}
  // The hover cursor: shown at once unless the program is busy.
  void Request(ViewCursor cursor);
  // The arrow again (a popup opens), unless the program is busy.
  void ShowArrow();
  void SetBusy(ProgramBusy busy);
  ProgramBusy Busy() const { return busy_; }
  ViewCursor Requested() const { return requested_; }

 private:
  void Apply();

  QWidget& window_;
  ViewCursor requested_ = ViewCursor::Arrow;
  ProgramBusy busy_ = ProgramBusy::None;
  bool applied_ = false;
};

// A view window that follows the program's waits.
class ProgramBusyView {
 public:
  virtual ~ProgramBusyView() = default;
  virtual void SetProgramBusy(ProgramBusy busy) = 0;

 protected:
  ProgramBusyView() = default;
  ProgramBusyView(const ProgramBusyView&) = default;
  ProgramBusyView& operator=(const ProgramBusyView&) = default;
};

// Every view window under `top` shows `busy`.
void ShowProgramBusyInViews(const QWidget& top, ProgramBusy busy);

}  // namespace quel

/*
 * Counts locks and external clients separately and asks for the end at most once, either when the
 * last client leaves or when the program unlocks after its main window closed.
 */
#include "app/shell/brenmo_module.h"

namespace quel {

int CBrenmoModule::Unlock() {
  if (lockCount_ > 0)
    --lockCount_;
  if (mainWindowClosed_ && clients_ == 0)
    QuitOnce();
  return lockCount_;
}

void CBrenmoModule::AddClient() {
  ++clients_;
  Lock();
}

void CBrenmoModule::ReleaseClient() {
  if (clients_ == 0)
    return;
  --clients_;
  if (lockCount_ > 0)
    --lockCount_;
  if (clients_ == 0 && (g_bStartedForAutomation || mainWindowClosed_))
    QuitOnce();
}

void CBrenmoModule::QuitOnce() {
  if (quitRequested_)
    return;
  // Set before the call, so that a quit_ that leads back here does nothing.
  quitRequested_ = true;
  if (quit_)
    quit_();
}

}  // namespace quel

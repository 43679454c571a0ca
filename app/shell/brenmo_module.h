#pragma once
// The automation module's lifetime. The program holds one lock for itself
// while its main window is up; every automation object holds one while it
// lives; each external client (a process that created an Application
// object) is counted on its own. A program started for automation ends when
// its last external client lets go; a program started by a user never ends
// by itself. Counting the clients, rather than expecting a fixed lock count
// at rest, keeps this true however many objects start-up created.
#include <functional>

namespace quel {

class CBrenmoModule {
 public:
  // `quit` ends the event loop (exit code 0); it is called at most once.
  explicit CBrenmoModule(std::function<void()> quit) : quit_(std::move(quit)) {}

  void SetStartedForAutomation(bool automation) { g_bStartedForAutomation = automation; }
  bool IsStartedForAutomation() const { return g_bStartedForAutomation; }

  int Lock() { return ++lockCount_; }
  // Unlocking the program's own lock after its main window closed ends the
  // program unless an external client still holds it.
  int Unlock();

  void AddClient();
  void ReleaseClient();
  int ClientCount() const { return clients_; }
  int LockCount() const { return lockCount_; }
  bool QuitRequested() const { return quitRequested_; }

  // The main window has closed: nothing keeps the program for the user.
  void SetMainWindowClosed() { mainWindowClosed_ = true; }

 private:
  void QuitOnce();

  std::function<void()> quit_;
  bool g_bStartedForAutomation = false;
  bool mainWindowClosed_ = false;
  bool quitRequested_ = false;
  int lockCount_ = 0;
  int clients_ = 0;
};

}  // namespace quel

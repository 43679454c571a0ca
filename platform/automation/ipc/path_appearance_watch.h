#pragma once
// Waiting for a path to appear (a server's socket renamed into place) without
// polling: the deepest folder of the path that exists is watched for new
// entries, and the watch moves down as the missing folders are made. Where
// the kernel offers no watch, a wait sleeps instead, a little longer each
// time, as a poll would.
#include <chrono>
#include <filesystem>

namespace quel {

class PathAppearanceWatch {
 public:
  // Watches from now on: an entry made after this is seen by the next Wait.
  explicit PathAppearanceWatch(std::filesystem::path target);
  ~PathAppearanceWatch();
  PathAppearanceWatch(const PathAppearanceWatch &) = delete;
  PathAppearanceWatch &operator=(const PathAppearanceWatch &) = delete;

  // Returns when an entry appeared in a watched folder since the last wait
  // (true) or after `limit` (false). The caller then looks at the target
  // itself: a new entry need not be the one it waits for.
  bool Wait(std::chrono::milliseconds limit);

  // False when the system gave no watch and waits only sleep.
  bool Watching() const { return inotify_ >= 0; }

 private:
  void WatchDeepestFolder();
  // Reads what came; true when it concerns the folder watched now.
  bool TakeEvents();

  std::filesystem::path target_;
  std::filesystem::path watched_;
  int inotify_ = -1;
  int watch_ = -1;
  std::chrono::milliseconds pause_{1};
};

}  // namespace quel

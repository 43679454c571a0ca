#include "platform/automation/ipc/path_appearance_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace quel {

namespace {

constexpr std::uint32_t kAppearanceEvents = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::chrono::milliseconds kLongestSleep{50};

// The target's nearest ancestor (or the target's folder) that is a folder now.
std::filesystem::path DeepestExistingFolder(const std::filesystem::path &target) {
  std::filesystem::path folder = target.parent_path();
  std::error_code error;
  while (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    const std::filesystem::path up = folder.parent_path();
    if (up == folder) return {};
    folder = up;
  }
  return folder;
}

// Closing a watch instance waits for the kernel to retire its watches, 10
// to 25 ms: a close on the way to the caller's first call is done aside.
void CloseWatchInstance(int instance) {
  if (instance < 0) return;
  try {
    std::thread([instance] { ::close(instance); }).detach();
  } catch (const std::system_error&) {
    ::close(instance);
  }
}

}  // namespace

PathAppearanceWatch::PathAppearanceWatch(std::filesystem::path target)
    : target_(std::move(target)), inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  WatchDeepestFolder();
}

PathAppearanceWatch::~PathAppearanceWatch() { CloseWatchInstance(inotify_); }

void PathAppearanceWatch::WatchDeepestFolder() {
  if (inotify_ < 0) return;
  const std::filesystem::path folder = DeepestExistingFolder(target_);
  if (watch_ >= 0 && folder == watched_) return;
  if (watch_ >= 0) ::inotify_rm_watch(inotify_, watch_);
  watch_ = -1;
  watch_ = folder.empty() ? -1 : ::inotify_add_watch(inotify_, folder.c_str(), kAppearanceEvents);
  watched_ = watch_ >= 0 ? folder : std::filesystem::path();
  if (watch_ < 0) {
    // Nothing to watch: waits sleep from now on.
    CloseWatchInstance(std::exchange(inotify_, -1));
  }
}

bool PathAppearanceWatch::Wait(std::chrono::milliseconds limit) {
  if (inotify_ < 0) {
    std::this_thread::sleep_for(std::min(pause_, limit));
    pause_ = std::min(2 * pause_, kLongestSleep);
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd waiting{inotify_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    if (TakeEvents()) return true;
  }
}

bool PathAppearanceWatch::TakeEvents() {
  // Which entry appeared the caller looks at itself. The end of a watch left
  // behind on the way down is no news.
  bool news = false;
  alignas(inotify_event) char events[4096];
  ssize_t got = 0;
  while ((got = ::read(inotify_, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // An overflowed queue may have lost the one that mattered.
      if (event->mask & IN_Q_OVERFLOW) news = true;
      if (event->wd != watch_) continue;
      news = true;
      if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) watch_ = -1;
    }
  }
  // A folder on the way may have been made or removed: the watch follows.
  if (news) WatchDeepestFolder();
  return news || inotify_ < 0;
}

}  // namespace quel

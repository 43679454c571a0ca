#pragma once
// What the HTTP tests share: a proxy-free environment (all traffic stays on
// 127.0.0.1), and counts of the process's threads and sockets to show that
// a request leaves none behind.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_config_dir.h"

namespace quel {

// Keeps any proxy of the environment away from the loopback servers.
class NoProxyScope {
 public:
  NoProxyScope() : lower_("no_proxy", "*"), upper_("NO_PROXY", "*") {}

 private:
  ScopedEnvironmentVariable lower_;
  ScopedEnvironmentVariable upper_;
};

inline int CountFolderEntries(const char* folder) {
  DIR* listing = ::opendir(folder);
  if (listing == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_name[0] != '.') ++count;
  }
  ::closedir(listing);
  return count;
}

inline int CountProcessThreads() { return CountFolderEntries("/proc/self/task"); }

inline int CountProcessSockets() {
  DIR* listing = ::opendir("/proc/self/fd");
  if (listing == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(listing)) {
    char target[64] = {};
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
    if (size > 0 && std::string(target, static_cast<std::size_t>(size)).starts_with("socket:")) ++count;
  }
  ::closedir(listing);
  return count;
}

}  // namespace quel

#pragma once
// Running test code in a forked child, and giving up root's rights there so
// that file permissions bind the code under test (tests run as root in CI).
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quel {

// Starts `body` in a forked child, whose exit code is what `body` returns.
// The child never returns into the test framework.
template <typename Body>
pid_t StartChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  return pid;
}

// The child's exit code, or -1 when it did not start or exit normally.
inline int WaitForChild(pid_t pid) {
  int status = 0;
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <typename Body>
int RunInChild(Body body) {
  return WaitForChild(StartChild(body));
}

// In a child: a process running as root becomes the unprivileged user
// "nobody" (no supplementary groups), so permission bits apply to it.
// False when that failed; true at once for any other user.
inline bool GiveUpRootRights() {
  if (::geteuid() != 0) return true;
  constexpr gid_t kNobodyGroup = 65534;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobodyGroup) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace quel

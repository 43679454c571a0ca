/*
 * Builds socket addresses, puts a listening socket in place and writes whole messages.
 * ListenAtSocketPath prepares the socket under a name of its own and renames it last.
 */
#include "platform/ipc/unix_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quel {

bool MakeSocketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // The terminating NUL has to fit too, so a path exactly as long as sun_path is refused.
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

FileDescriptor ListenAtSocketPath(const std::filesystem::path& path) {
  sockaddr_un address{};
  sockaddr_un staging{};
  if (!MakeSocketAddress(path, address)) return {};
  std::filesystem::path stagingPath = path;
  // The process id keeps two processes from sharing a temporary name: "a.socket" gives
  // "a.socket.4321.new".
  stagingPath += "." + std::to_string(::getpid()) + ".new";
  // A path with no room for the temporary name is bound where it is.
  const bool staged = MakeSocketAddress(stagingPath, staging);
  const sockaddr_un& bound = staged ? staging : address;
  // bind fails on an existing file, so without the rename step the old socket must go first.
  if (!staged) ::unlink(address.sun_path);
  ::unlink(bound.sun_path);
  FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.IsOpen()) return {};
  if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0) return {};
  // rename replaces an old socket file in one step, and the listener stays bound under the new
  // name.
  if (::listen(listener.Get(), 64) != 0 || (staged && ::rename(staging.sun_path, address.sun_path) != 0)) {
    ::unlink(bound.sun_path);
    return {};
  }
  return listener;
}

bool SendAll(int fd, std::string_view bytes) {
  // send may take only part of the bytes; the rest goes out in the next round.
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace quel

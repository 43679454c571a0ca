#include "platform/automation/ipc/socket_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

namespace quel {

namespace {

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

bool SendAll(int fd, std::string_view bytes) {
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

ReadOutcome ReadAvailable(int fd, std::string& buffer, std::chrono::milliseconds wait) {
  pollfd waiting{fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return ReadOutcome::Nothing;
  char chunk[65536];
  bool got = false;
  while (true) {
    const ssize_t size = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (size > 0) {
      buffer.append(chunk, static_cast<std::size_t>(size));
      got = true;
      if (static_cast<std::size_t>(size) < sizeof chunk) return ReadOutcome::Data;
      continue;
    }
    if (size < 0 && errno == EINTR) continue;
    if (size < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return got ? ReadOutcome::Data : ReadOutcome::Nothing;
    // End of the stream, or an error: data read before it still counts once.
    return got ? ReadOutcome::Data : ReadOutcome::Closed;
  }
}

bool PeerIsSameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

FileDescriptor ConnectToSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) return {};
  FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.IsOpen()) return {};
  if (::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return connection;
}

FileDescriptor ListenOnSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) return {};
  ::unlink(address.sun_path);
  FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.IsOpen()) return {};
  if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.Get(), 64) != 0)
    return {};
  return listener;
}

bool OpensAutomationConnection(int fd, std::chrono::milliseconds wait) {
  pollfd waiting{fd, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  char first = 0;
  if (::recv(fd, &first, 1, MSG_PEEK | MSG_DONTWAIT) != 1) return false;
  return first < '0' || first > '9';
}

FileDescriptor AcceptSameUser(int listenFd) {
  FileDescriptor connection(::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC));
  if (!connection.IsOpen() || !PeerIsSameUser(connection.Get())) return {};
  return connection;
}

}  // namespace quel

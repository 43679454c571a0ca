#include "platform/automation/ipc/socket_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

#include "platform/ipc/unix_socket.h"

namespace quel {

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

bool SendAllWhileReading(int fd, std::string_view bytes, std::string& input) {
  bool peerWrites = true;
  while (!bytes.empty()) {
    const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    pollfd waiting{fd, static_cast<short>(peerWrites ? POLLOUT | POLLIN : POLLOUT), 0};
    if (::poll(&waiting, 1, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (waiting.revents & (POLLERR | POLLNVAL)) return false;
    if ((waiting.revents & POLLIN) &&
        ReadAvailable(fd, input, std::chrono::milliseconds(0)) == ReadOutcome::Closed)
      peerWrites = false;
  }
  return true;
}

bool PeerIsSameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

FileDescriptor ConnectToSocket(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (!MakeSocketAddress(path, address)) return {};
  FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.IsOpen()) return {};
  if (::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return connection;
}

FileDescriptor ListenOnSocket(const std::filesystem::path& path) { return ListenAtSocketPath(path); }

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

/*
 * Decides which process is the running instance and carries requests to it over a Unix-domain
 * socket. Claim settles the role through a file lock, and the first instance then listens. A
 * sender writes its request as NUL-terminated fields and shuts down its writing side; that end of
 * stream tells ReadAll the request is complete. The other direction stays open, so an answer can
 * come back on the same connection, ended by its closing.
 */
#include "platform/ipc/hand_over_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "platform/files/private_folder.h"
#include "platform/ipc/unix_socket.h"

namespace quel {

namespace {

// A request is small; anything larger is refused unread.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;
// The longest wait for the next bytes, in milliseconds; ReadAll starts it afresh before each recv.
constexpr int kReadTimeoutMs = 2000;
// The value that marks a request whose sender waits for an answer.
constexpr std::string_view kAwaitsAnswerKey = "\x01AwaitsAnswer";

// The NUL ends the field, so an empty field is still visible as a lone NUL. A field must hold no
// NUL itself, or the decoder would split it there.
void AppendField(std::string& bytes, std::string_view field) {
  bytes.append(field);
  bytes.push_back('\0');
}

// Reads to the end of the connection, within the size and time limits.
std::optional<std::string> ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  while (true) {
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, kReadTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // The sender has shut down its writing side: the request is complete.
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxRequestBytes) return std::nullopt;
  }
}

}  // namespace

// With duplicate keys the first one wins. A key present with an empty value looks the same as an
// absent one.
std::string HandOverRequest::Value(std::string_view key) const {
  for (const auto& [name, value] : values) {
    if (name == key) return value;
  }
  return {};
}

// Command 7 with the pair "file", "a.txt" becomes the fields "7", "file" and "a.txt", each with
// its NUL: 13 bytes.
std::string EncodeHandOverRequest(const HandOverRequest& request) {
  std::string bytes;
  AppendField(bytes, std::to_string(request.command));
  for (const auto& [key, value] : request.values) {
    AppendField(bytes, key);
    AppendField(bytes, value);
  }
  return bytes;
}

std::optional<HandOverRequest> DecodeHandOverRequest(std::string_view bytes) {
  std::vector<std::string> fields;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    // Bytes after the last NUL mean the message was cut inside a field.
    if (end == std::string_view::npos) return std::nullopt;
    fields.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  // One command plus whole pairs makes an odd number of fields. At most nine digits keep the
  // command at 999999999 or below, so the sum built below fits an int.
  if (fields.empty() || fields.size() % 2 != 1 || fields[0].empty() || fields[0].size() > 9) return std::nullopt;
  HandOverRequest request;
  for (char digit : fields[0]) {
    if (digit < '0' || digit > '9') return std::nullopt;
    request.command = request.command * 10 + (digit - '0');
  }
  // The odd count guarantees that a value follows each key, so i + 1 stays in range.
  for (std::size_t i = 1; i < fields.size(); i += 2) request.values.emplace_back(fields[i], fields[i + 1]);
  return request;
}

HandOverChannel::HandOverChannel(std::filesystem::path folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

std::filesystem::path HandOverChannel::SocketPath() const { return folder_ / (name_ + ".socket"); }

// The role starts as Failed, so each early return reports that unless a later step has changed it.
HandOverChannel::Role HandOverChannel::Claim() {
  role_ = Role::Failed;
  if (!MakePrivateFolder(folder_)) return role_;
  const std::string lockPath = (folder_ / (name_ + ".lock")).string();
  // The lock belongs to this open file, and the kernel drops it when the process ends, however it
  // ends. O_CLOEXEC keeps a program started from here from inheriting the descriptor and holding
  // the lock on. O_NOFOLLOW makes the open fail on a symbolic link.
  FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.IsOpen()) return role_;
  // LOCK_NB returns at once instead of waiting for the holder. EWOULDBLOCK means another instance
  // has the lock; other errors say nothing about one and count as Failed.
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    role_ = errno == EWOULDBLOCK ? Role::Second : Role::Failed;
    return role_;
  }
  // The lock is ours: a socket left by a dead instance is replaced.
  FileDescriptor listener = ListenAtSocketPath(SocketPath());
  if (!listener.IsOpen()) return role_;
  // The members take the descriptors over only when both the lock and the listener are there.
  lock_ = std::move(lock);
  listen_ = std::move(listener);
  role_ = Role::First;
  return role_;
}

// The listening socket is non-blocking, so this returns at once when nobody waits. The accepted
// connection is itself blocking, which is why ReadAll polls before each recv.
FileDescriptor HandOverChannel::AcceptConnection() {
  if (!listen_.IsOpen()) return {};
  FileDescriptor connection(::accept4(listen_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!connection.IsOpen()) return {};
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies the peer's user id, not the peer's message, so it is checked before a byte
  // is read.
  if (::getsockopt(connection.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) return {};
  return connection;
}

std::optional<HandOverRequest> HandOverChannel::ReadRequest(int connection) {
  const std::optional<std::string> bytes = ReadAll(connection);
  if (!bytes) return std::nullopt;
  return DecodeHandOverRequest(*bytes);
}

// The connection is local to this call, so no answer can be sent on it. For a request that awaits
// one, use AcceptConnection, ReadRequest and Answer.
std::optional<HandOverRequest> HandOverChannel::AcceptRequest() {
  FileDescriptor connection = AcceptConnection();
  if (!connection.IsOpen()) return std::nullopt;
  return ReadRequest(connection.Get());
}

bool HandOverChannel::Send(const HandOverRequest& request, std::chrono::milliseconds patience) const {
  sockaddr_un address{};
  if (!MakeSocketAddress(SocketPath(), address)) return false;
  const std::string bytes = EncodeHandOverRequest(request);
  // The deadline is tested after a failed attempt, so even zero patience tries once. With 120 ms,
  // attempts come at about 0, 50, 100 and 150 ms.
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (true) {
    FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.IsOpen()) return false;
    if (::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      // True means the kernel took all bytes, not that the other side has read them. The shutdown
      // that follows gives the reader its end of stream.
      const bool sent = SendAll(connection.Get(), bytes);
      ::shutdown(connection.Get(), SHUT_WR);
      return sent;
    }
    // The running instance may still be starting: its socket comes soon.
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::optional<std::string> HandOverChannel::SendAndAwaitAnswer(HandOverRequest request,
                                                               std::chrono::milliseconds patience,
                                                               std::chrono::milliseconds answerLimit) const {
  sockaddr_un address{};
  if (!MakeSocketAddress(SocketPath(), address)) return std::nullopt;
  // The request was taken by value, so the mark goes into this copy and not into the caller's
  // request.
  request.values.emplace_back(std::string(kAwaitsAnswerKey), "1");
  const std::string bytes = EncodeHandOverRequest(request);
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (true) {
    FileDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.IsOpen()) return std::nullopt;
    if (::connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (!SendAll(connection.Get(), bytes)) return std::nullopt;
      ::shutdown(connection.Get(), SHUT_WR);
      // Collects the mark and the text: "=ok" returns "ok", and "=" alone returns an empty string.
      std::string answer;
      const auto answerBy = std::chrono::steady_clock::now() + answerLimit;
      char buffer[1024];
      while (true) {
        // Recomputed each round, so an answer arriving in several pieces shares one limit. A
        // negative timeout would make poll wait without end, hence the test before it.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(answerBy - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{connection.Get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t got = ::recv(connection.Get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        // The program closes the connection after its answer; closing it
        // unanswered (a program that does not know the mark) is no answer.
        if (got == 0) return answer.empty() ? std::nullopt : std::optional<std::string>(answer.substr(1));
        answer.append(buffer, static_cast<std::size_t>(got));
        if (answer.size() > kMaxRequestBytes) return std::nullopt;
      }
    }
    // Reached only after a failed connect; once connected, each path returns, so the request is
    // not sent twice.
    if (std::chrono::steady_clock::now() >= giveUp) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool HandOverChannel::AwaitsAnswer(const HandOverRequest& request) {
  return request.Value(kAwaitsAnswerKey) == "1";
}

// The caller must close the connection afterwards, because the waiting side reads until the end of
// the stream.
bool HandOverChannel::Answer(int connection, std::string_view answer) {
  // A leading mark tells an empty answer from none.
  return SendAll(connection, "=" + std::string(answer));
}

std::filesystem::path HandOverFolder() { return PerUserFolderPlace("quellarion"); }

}  // namespace quel

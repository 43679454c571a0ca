#pragma once
// Whole writes and waiting reads on a stream socket, and the user check of a
// peer: the pieces both ends of the automation protocol share.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"
#include "platform/ipc/unix_socket.h"

namespace quel {

enum class ReadOutcome { Data, Nothing, Closed };
// Appends what is waiting (up to `wait`; zero: only what is there) to `buffer`.
ReadOutcome ReadAvailable(int fd, std::string& buffer, std::chrono::milliseconds wait);
// Writes all of `bytes`; whenever the socket is full it appends what the
// peer sent meanwhile to `input`, so a peer that answers while it reads
// never waits on this end. False when the connection failed.
bool SendAllWhileReading(int fd, std::string_view bytes, std::string& input);
// True when the peer of a Unix-domain connection runs as this user.
bool PeerIsSameUser(int fd);
// Connects to the socket at `path`; closed descriptor on failure.
FileDescriptor ConnectToSocket(const std::filesystem::path& path);
// A listening socket at `path` (replacing a stale one), for servers that do
// not share the hand-over socket.
FileDescriptor ListenOnSocket(const std::filesystem::path& path);
// True when the connection's first byte (awaited up to `wait`) opens an
// automation connection: a hand-over request starts with a digit instead.
bool OpensAutomationConnection(int fd, std::chrono::milliseconds wait);
// Accepts one waiting connection from this user; closed descriptor when none
// waits or the peer is another user.
FileDescriptor AcceptSameUser(int listenFd);

}  // namespace quel

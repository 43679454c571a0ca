#pragma once
// The pieces every user of a Unix-domain stream socket here shares: the
// address of a socket file and a whole write.
#include <sys/un.h>

#include <filesystem>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace quel {

// False when the path is too long for a socket address.
bool MakeSocketAddress(const std::filesystem::path& path, sockaddr_un& address);
// A non-blocking listening socket at `path`, replacing a stale one there. It
// is bound under a temporary name and moved into place once it listens, so a
// client that finds the file never connects before the server accepts.
FileDescriptor ListenAtSocketPath(const std::filesystem::path& path);
// Writes every byte (no SIGPIPE); false when the peer is gone.
bool SendAll(int fd, std::string_view bytes);

}  // namespace quel

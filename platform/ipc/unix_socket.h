#pragma once
// The pieces every user of a Unix-domain stream socket here shares: the
// address of a socket file and a whole write.
#include <sys/un.h>

#include <filesystem>
#include <string_view>

namespace quel {

// False when the path is too long for a socket address.
bool MakeSocketAddress(const std::filesystem::path& path, sockaddr_un& address);
// Writes every byte (no SIGPIPE); false when the peer is gone.
bool SendAll(int fd, std::string_view bytes);

}  // namespace quel

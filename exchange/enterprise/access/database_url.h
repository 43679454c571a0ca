#pragma once
// The address of a PostgreSQL enterprise server, as the connection settings'
// modes name it (1 Standard, 2 Compression, 3 Encrypted, 4 HTTP, 5 HTTPS):
// "postgresql://<host>:<port>/?sslmode=..." with the encrypted modes
// verifying the server (verify-full), the others preferring TLS. A host
// starting with '/' is the folder of the server's Unix socket, written
// percent-encoded. An empty server gives an empty text (the local
// database of the settings).
#include <string>
#include <string_view>

namespace quel::enterprise {

std::string FormatDatabaseUrl(int mode, std::string_view server, int port);

}  // namespace quel::enterprise

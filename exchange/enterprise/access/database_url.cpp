#include "exchange/enterprise/access/database_url.h"

#include "core/text/percent_encode.h"

namespace quel::enterprise {

std::string FormatDatabaseUrl(int mode, std::string_view server, int port) {
  if (server.empty()) return {};
  std::string url = "postgresql://" + PercentEncode(server) + ":" + std::to_string(port) + "/";
  // A socket folder needs no TLS: the connection never leaves the machine.
  if (server.front() == '/') return url;
  const bool verified = mode == 3 || mode == 5;
  return url + (verified ? "?sslmode=verify-full" : "?sslmode=prefer");
}

}  // namespace quel::enterprise

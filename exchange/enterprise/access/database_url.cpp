#include "exchange/enterprise/access/database_url.h"

namespace quel::enterprise {
namespace {

// Percent-encodes every byte but the unreserved ones of a URI.
std::string EncodeHost(std::string_view host) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : host) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '.' || byte == '_' || byte == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace

std::string FormatDatabaseUrl(int mode, std::string_view server, int port) {
  if (server.empty()) return {};
  std::string url = "postgresql://" + EncodeHost(server) + ":" + std::to_string(port) + "/";
  // A socket folder needs no TLS: the connection never leaves the machine.
  if (server.front() == '/') return url;
  const bool verified = mode == 3 || mode == 5;
  return url + (verified ? "?sslmode=verify-full" : "?sslmode=prefer");
}

}  // namespace quel::enterprise

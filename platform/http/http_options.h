#pragma once
// How a web-service request is bounded: its timeouts, an extra file of
// certificate authorities trusted beside the system's (in-house authorities,
// tests), and the largest answer taken. The profile keeps the first three
// under "WebServices": "ConnectTimeout" and "RequestTimeout" in seconds,
// "CertificateAuthorityFile" a path.
#include <chrono>
#include <cstddef>
#include <string>

namespace quel {

class Profile;

inline constexpr std::size_t kHttpMaxAnswerBytes = std::size_t{256} * 1024 * 1024;

struct HttpOptions {
  std::chrono::milliseconds connectTimeout{15000};
  // The whole request, connecting included.
  std::chrono::milliseconds requestTimeout{120000};
  // Empty: the system's store only.
  std::string extraCaFile;
  std::size_t maxAnswerBytes = kHttpMaxAnswerBytes;
  // Integrated authentication (Negotiate) also over plain http; off, a
  // request over http carries no credentials of the user at all.
  bool negotiateOverHttp = true;
};

// The defaults above with the profile's values; a timeout below one second
// keeps its default.
HttpOptions ReadHttpOptions(const Profile& profile);

}  // namespace quel

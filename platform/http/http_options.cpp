/*
 * Overlays the profile's web-service settings on the built-in defaults; the size limit and the
 * Negotiate switch keep their defaults.
 */
#include "platform/http/http_options.h"

#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr const char* kWebServicesSection = "WebServices";

std::chrono::milliseconds ReadSeconds(const Profile& profile, const char* key, std::chrono::milliseconds fallback) {
  const int seconds = profile.GetProfileInt(kWebServicesSection, key, 0);
  // Zero and negative values fall back too; 30 becomes 30000 milliseconds.
  if (seconds < 1) return fallback;
  return std::chrono::seconds(seconds);
}

}  // namespace

HttpOptions ReadHttpOptions(const Profile& profile) {
  HttpOptions options;
  options.connectTimeout = ReadSeconds(profile, "ConnectTimeout", options.connectTimeout);
  options.requestTimeout = ReadSeconds(profile, "RequestTimeout", options.requestTimeout);
  options.extraCaFile = profile.GetProfileString(kWebServicesSection, "CertificateAuthorityFile");
  return options;
}

}  // namespace quel

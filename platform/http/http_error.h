#pragma once
// The error numbers of web-service requests, in the URL-moniker scheme the
// web-service clients test for, and their texts. An HTTP error status is no
// error here: its status and page come back as any answer does.
#include <cstddef>
#include <cstdint>
#include <string>

namespace quel {

// Host unknown, connection refused.
inline constexpr std::uint32_t kInetResourceNotFound = 0x800C0005;
inline constexpr std::uint32_t kInetInvalidUrl = 0x800C0002;
// The connection broke or closed without an answer; an answer too large.
inline constexpr std::uint32_t kInetDownloadFailure = 0x800C0008;
inline constexpr std::uint32_t kInetConnectionTimeout = 0x800C000B;
inline constexpr std::uint32_t kInetInvalidCertificate = 0x800C0019;
// The user cancelled (the operation-aborted number).
inline constexpr std::uint32_t kHttpRequestCancelled = 0x80004004;

struct HttpError {
  // 0: the exchange completed.
  std::uint32_t number = 0;
  std::string description;

  bool Failed() const { return number != 0; }
};

HttpError WebResourceNotFoundError();
HttpError WebTimeoutError(int seconds);
HttpError WebCertificateError(const std::string& reason);
HttpError WebCancelledError();
HttpError WebAnswerTooLargeError(std::size_t maxBytes);
HttpError WebTransportError(const std::string& reason);
HttpError WebAddressError(const std::string& reason);

}  // namespace quel

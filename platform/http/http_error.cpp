/*
 * Builds the error values for failed web requests, pairing a fixed number with a text from the
 * string resources. A broken transfer and an oversized answer share one number, so just the
 * description tells them apart.
 */
#include "platform/http/http_error.h"

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/string_ids.h"

namespace quel {

HttpError WebResourceNotFoundError() { return {kInetResourceNotFound, LoadResString(kStrWebResourceNotFound)}; }

HttpError WebTimeoutError(int seconds) {
  return {kInetConnectionTimeout, Format(LoadResString(kStrWebServiceTimeout), seconds)};
}

HttpError WebCertificateError(const std::string& reason) {
  return {kInetInvalidCertificate, Format(LoadResString(kStrWebCertificateNotVerified), reason)};
}

HttpError WebCancelledError() { return {kHttpRequestCancelled, LoadResString(kStrWebRequestCancelled)}; }

HttpError WebAnswerTooLargeError(std::size_t maxBytes) {
  // Whole megabytes, rounded down, for the message: the default limit of 268435456 bytes reads as
  // 256.
  const unsigned long long megabytes = maxBytes / (1024 * 1024);
  return {kInetDownloadFailure, Format(LoadResString(kStrWebAnswerTooLarge), megabytes)};
}

HttpError WebTransportError(const std::string& reason) {
  return {kInetDownloadFailure, Format(LoadResString(kStrWebTransportFailed), reason)};
}

HttpError WebAddressError(const std::string& reason) {
  return {kInetInvalidUrl, Format(LoadResString(kStrWebAddressInvalid), reason)};
}

}  // namespace quel

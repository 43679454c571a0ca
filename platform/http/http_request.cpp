/*
 * Makes one synchronous HTTP request at a time through libcurl and keeps its status, headers and
 * body for reading afterwards. The order is open, then any setRequestHeader calls, then send; send
 * uses up the opened state, so another request needs a new open. During send, libcurl hands the
 * answer to the two Transfer callbacks, which fill the body and header lines. Failures of every
 * kind end in error_, whose number stays 0 for a completed exchange.
 */
#include "platform/http/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/text.h"

namespace quel {
namespace {

// The longest wait between two looks at the cancel check while a transfer is idle.
constexpr long kPollMilliseconds = 50;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// libcurl's process-wide set-up, done once before the first handle.
void InitialiseCurlOnce() {
  // A function-local static runs its initialiser once even when several threads arrive together.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

// strchr also matches the terminating zero, so a zero byte would pass here; IsHeaderName rules it
// out first.
bool IsTokenCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsHeaderName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return c != '\0' && IsTokenCharacter(static_cast<unsigned char>(c));
  });
}

// A line break in a value would end the header and begin another. The explicit length 3 keeps the
// zero byte in the searched set.
bool IsHeaderValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Rounds up so that a short limit isn't reported as 0 seconds: 1500 ms gives 2, 15000 ms gives 15.
int RoundUpToSeconds(std::chrono::milliseconds time) { return static_cast<int>((time.count() + 999) / 1000); }

}  // namespace

// Owns the libcurl handles and the request's header list; the easy handle is reused from one send
// to the next.
struct HttpRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // The answer's header lines ("Name: value"), of its last response only.
  std::vector<std::string> answerHeaders;
  // Borrowed: points at the request's body_ while send runs and is null otherwise.
  std::string* body = nullptr;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  Transfer() {
    InitialiseCurlOnce();
    multi = curl_multi_init();
    easy = curl_easy_init();
  }
  ~Transfer() {
    curl_slist_free_all(headers);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
  }
  void ClearHeaders() {
    curl_slist_free_all(headers);
    headers = nullptr;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    // An answer of exactly maxBytes is still accepted. Returning 0 for a non-empty block makes
    // libcurl abort with a write error, and tooLarge lets send tell this from other failures.
    if (transfer->body->size() + bytes > transfer->maxBytes) {
      transfer->tooLarge = true;
      return 0;
    }
    transfer->body->append(data, bytes);
    return bytes;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A status line starts the headers of a new response (after a 401 or
    // a 100 Continue): only the last response's headers are kept.
    if (line.starts_with("HTTP/")) {
      transfer->answerHeaders.clear();
      // Drops the page of an earlier response, such as a 401 during authentication, so it isn't
      // joined to the final answer.
      transfer->body->clear();
    } else if (!line.empty()) {
      transfer->answerHeaders.emplace_back(line);
    }
    return size * count;
  }
};

HttpRequest::HttpRequest(HttpOptions options)
    : options_(std::move(options)), transfer_(std::make_unique<Transfer>()) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::SetCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }

bool HttpRequest::open(std::string_view method, std::string_view url, bool async) {
  // Everything from the previous request goes before the checks, so a refused open leaves no old
  // answer or headers behind, and a send after it fails as not opened.
  transfer_->ClearHeaders();
  transfer_->answerHeaders.clear();
  status_ = 0;
  body_.clear();
  error_ = {};
  opened_ = false;
  if (async) {
    error_ = WebAddressError("only synchronous requests are made");
    return false;
  }
  // A method follows the same character rules as a header name, which keeps spaces and line breaks
  // out of the request line.
  if (!IsHeaderName(method)) {
    error_ = WebAddressError("the method is not valid");
    return false;
  }
  // Only the scheme is checked here; a malformed remainder is reported by libcurl during send.
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    error_ = WebAddressError("only http and https addresses are requested");
    return false;
  }
  method_ = method;
  url_ = url;
  opened_ = true;
  return true;
}

// Headers are accepted only between a successful open and send. Setting a name twice adds a second
// line rather than replacing the first.
bool HttpRequest::setRequestHeader(std::string_view name, std::string_view value) {
  if (!opened_ || !IsHeaderName(name) || !IsHeaderValue(value)) return false;
  std::string line(name);
  // "Name;" is how libcurl sends a header whose value is empty.
  line += value.empty() ? ";" : ": ";
  line += value;
  // On failure libcurl returns null and leaves the old list intact, so the list pointer is
  // replaced only after the check.
  curl_slist* grown = curl_slist_append(transfer_->headers, line.c_str());
  if (grown == nullptr) return false;
  transfer_->headers = grown;
  return true;
}

const HttpError& HttpRequest::send(std::string_view body) {
  status_ = 0;
  body_.clear();
  transfer_->answerHeaders.clear();
  error_ = {};
  if (!opened_) {
    error_ = WebAddressError("the request was not opened");
    return error_;
  }
  Transfer& transfer = *transfer_;
  if (transfer.multi == nullptr || transfer.easy == nullptr) {
    error_ = WebTransportError("the HTTP library could not be started");
    return error_;
  }
  CURL* easy = transfer.easy;
  // A reset keeps the handle's open connections and caches.
  curl_easy_reset(easy);
  transfer.errorText[0] = '\0';
  transfer.body = &body_;
  transfer.maxBytes = options_.maxAnswerBytes;
  transfer.tooLarge = false;
  // libcurl's own 100-continue wait would delay every larger POST.
  curl_slist* headers = curl_slist_append(transfer.headers, "Expect:");
  if (headers != nullptr) transfer.headers = headers;

  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects aren't followed: a 302 comes back as the status, with its Location header readable.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Stops libcurl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.requestTimeout.count()));
  // The certificate must chain to a known authority and, by the next option, also match the host
  // name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.extraCaFile.empty()) {
    // The extra file takes the place of the system's bundle file; the
    // system's certificate folder stays searched beside it.
    char* systemFolder = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAPATH, &systemFolder);
    curl_easy_setopt(easy, CURLOPT_CAINFO, options_.extraCaFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, systemFolder != nullptr ? systemFolder : "/etc/ssl/certs");
  }
  if (options_.negotiateOverHttp || StartsWithNoCase(url_, "https://")) {
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_NEGOTIATE));
    // Negotiate takes the user's ticket; libcurl starts it only with a
    // (here empty) user name set.
    curl_easy_setopt(easy, CURLOPT_USERPWD, ":");
  }
  // Lets libcurl refuse an answer whose declared length is too large; OnBody counts the bytes when
  // no length is announced.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  // A GET with a body takes the other branch, which sends the body and then restores the method
  // name through CUSTOMREQUEST.
  if (EqualsNoCase(method_, "GET") && body.empty()) {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl keeps this pointer without copying, so the body must outlive the transfer, as it
    // does within this call. The explicit size lets zero bytes through.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    if (!EqualsNoCase(method_, "POST")) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
  }

  // The multi interface runs the one transfer so that the cancel check is
  // polled at a steady pace (the easy interface wakes up once a second).
  bool cancelled = cancelCheck_ && cancelCheck_();
  CURLcode result = CURLE_OK;
  if (!cancelled && curl_multi_add_handle(transfer.multi, easy) == CURLM_OK) {
    int running = 1;
    while (running != 0) {
      // Progress comes before the cancel check, so a transfer that has just finished counts as
      // finished.
      if (curl_multi_perform(transfer.multi, &running) != CURLM_OK) break;
      if (running == 0) break;
      if (cancelCheck_ && cancelCheck_()) {
        cancelled = true;
        break;
      }
      if (curl_multi_poll(transfer.multi, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) break;
    }
    // Stands unless a completion message replaces it, so leaving the loop early isn't taken for
    // success.
    result = CURLE_FAILED_INIT;
    int left = 0;
    // Messages must be read before the handle is removed, because removal discards them.
    while (CURLMsg* message = curl_multi_info_read(transfer.multi, &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    // Removing an unfinished transfer closes its connection.
    curl_multi_remove_handle(transfer.multi, easy);
  }
  // libcurl uses the list without copying it, so it is freed after the transfer has left the multi
  // handle.
  curl_slist_free_all(transfer.headers);
  transfer.headers = nullptr;
  transfer.body = nullptr;
  opened_ = false;

  // The error buffer usually has more detail; the general text for the code serves when it is
  // empty.
  const std::string reason = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
  // Cancelling and the size limit are tested first because both also leave a failing result code,
  // which would otherwise be reported as a transport error.
  if (cancelled) {
    error_ = WebCancelledError();
  } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    error_ = WebAnswerTooLargeError(options_.maxAnswerBytes);
  } else if (result == CURLE_OK) {
    // Any HTTP status counts as a completed exchange, so a 404 returns here with its page and
    // error number 0.
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    status_ = static_cast<int>(code);
    return error_;
  } else if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_CONNECT ||
             result == CURLE_COULDNT_RESOLVE_PROXY) {
    error_ = WebResourceNotFoundError();
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    curl_off_t connected = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
    // A connect time of 0 means no connection was made, so the shorter limit is the one that ran
    // out: by default 15 seconds, against 120 once connected.
    const auto limit = connected == 0 ? std::min(options_.connectTimeout, options_.requestTimeout)
                                      : options_.requestTimeout;
    error_ = WebTimeoutError(RoundUpToSeconds(limit));
  } else if (result == CURLE_PEER_FAILED_VERIFICATION || result == CURLE_SSL_CACERT_BADFILE ||
             result == CURLE_SSL_INVALIDCERTSTATUS || result == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
    error_ = WebCertificateError(reason);
  } else if (result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL) {
    error_ = WebAddressError(reason);
  } else {
    error_ = WebTransportError(reason);
  }
  // Nothing half-read comes back.
  body_.clear();
  transfer.answerHeaders.clear();
  return error_;
}

// The byte order mark is removed from the returned copy; body_ keeps the answer as received.
std::string HttpRequest::responseText() const {
  std::string_view text(body_);
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return std::string(text);
}

// Finds the first line with that name, ignoring case: "Content-Type: text/xml" gives "text/xml". A
// missing header and one with an empty value both give an empty string.
std::string HttpRequest::getResponseHeader(std::string_view name) const {
  for (const std::string& line : transfer_->answerHeaders) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !EqualsNoCase(std::string_view(line).substr(0, colon), name)) continue;
    std::string_view value = std::string_view(line).substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    return std::string(value);
  }
  return {};
}

}  // namespace quel

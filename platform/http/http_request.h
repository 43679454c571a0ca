#pragma once
// One synchronous HTTP request with the members the web-service clients
// call on their HTTP object: open, setRequestHeader, send, status,
// responseText and the answer's raw bytes (responseBody).
//
// What every request keeps to, whoever calls it:
// - only http and https; redirects are not followed; a proxy comes from the
//   environment (http_proxy, https_proxy, no_proxy) as libcurl reads it;
// - TLS always verifies the peer and its host name, against the system's
//   store and the options' extra authority file; nothing turns that off;
// - the options' timeouts bound connecting and the whole request, and the
//   cancel check, polled while the request runs, ends it;
// - an answer larger than the options allow is refused, not kept in part;
// - integrated authentication is Negotiate, and only when the server asks
//   for it; Basic is never answered, so no password goes out in the clear;
//   nothing of a request is logged.
//
// An HTTP error status (404, 500) completes the exchange: its status and page
// come back. A transport failure leaves status 0 and no answer.
//
// The connection stays open between sends of one object and is reused for
// the next request to the same server.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/http_error.h"
#include "platform/http/http_options.h"

namespace quel {

class HttpRequest {
 public:
  explicit HttpRequest(HttpOptions options = {});
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Polled about every 50 ms while a request runs; true ends the request
  // with the cancelled error (a progress window's Cancel).
  void SetCancelCheck(std::function<bool()> check);

  // Starts a new request: the method ("POST", "GET" ...) and the address;
  // headers and the answer of the previous request are dropped. Only
  // synchronous requests exist: `async` true is refused, as is an address
  // that is not http or https.
  bool open(std::string_view method, std::string_view url, bool async = false);
  // A header of the request; a name or value that would break the header
  // block (line breaks, a name that is no token) is refused.
  bool setRequestHeader(std::string_view name, std::string_view value);
  // Sends the request with the body and waits for the whole answer; the
  // error has number 0 when an answer came, whatever its status.
  const HttpError& send(std::string_view body = {});

  // The answer's status; 0 before an answer or after a failure.
  int status() const { return status_; }
  // The answer as text (UTF-8 expected), without a UTF-8 byte-order mark.
  std::string responseText() const;
  // The answer's bytes exactly as they came.
  const std::string& responseBody() const { return body_; }
  // The value of the answer's header of that name (compared without regard
  // to case); empty when it has none.
  std::string getResponseHeader(std::string_view name) const;
  const HttpError& LastError() const { return error_; }
  const HttpOptions& Options() const { return options_; }

 private:
  struct Transfer;

  HttpOptions options_;
  std::unique_ptr<Transfer> transfer_;
  std::function<bool()> cancelCheck_;
  std::string method_;
  std::string url_;
  bool opened_ = false;
  int status_ = 0;
  std::string body_;
  HttpError error_;
};

}  // namespace quel

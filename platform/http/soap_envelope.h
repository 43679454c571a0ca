#pragma once
// SOAP requests as text: the fixed parts of a request go out byte for byte
// as the client writes them, each value escaped; and the POST that carries
// an envelope to its service.
#include <string>
#include <string_view>

namespace quel {

class HttpRequest;
struct HttpError;

inline constexpr std::string_view kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// The value with "&", "<", ">", '"' and "'" written as references, so that
// it stands as element text or inside an attribute of either quote.
std::string EscapeSoapValue(std::string_view value);

class SoapEnvelopeBuilder {
 public:
  // Text of the envelope itself: tags, declarations, fixed content.
  SoapEnvelopeBuilder& Raw(std::string_view text);
  // A value, escaped.
  SoapEnvelopeBuilder& Value(std::string_view value);
  // "<name>", the value escaped, "</name>".
  SoapEnvelopeBuilder& Element(std::string_view name, std::string_view value);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// POSTs the envelope to the address with the headers "Content-Type" and
// "SOAPAction" as given, synchronously.
const HttpError& PostSoapEnvelope(HttpRequest& request, std::string_view url, std::string_view contentType,
                                  std::string_view soapAction, std::string_view envelope);

}  // namespace quel

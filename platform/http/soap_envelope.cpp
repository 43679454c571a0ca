/*
 * Assembles request text piece by piece and posts it through an HttpRequest. The builder's methods
 * append to one string and return the builder, so calls chain in the order the text is to have;
 * only values pass through EscapeSoapValue.
 */
#include "platform/http/soap_envelope.h"

#include "platform/http/http_request.h"

namespace quel {

// Each source character is looked at once, so the ampersand of a reference just written is not
// escaped again: "a&b" becomes "a&amp;b".
std::string EscapeSoapValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

SoapEnvelopeBuilder& SoapEnvelopeBuilder::Raw(std::string_view text) {
  text_ += text;
  return *this;
}

SoapEnvelopeBuilder& SoapEnvelopeBuilder::Value(std::string_view value) {
  text_ += EscapeSoapValue(value);
  return *this;
}

// The name is written unescaped in both tags, so it must already be a valid element name.
SoapEnvelopeBuilder& SoapEnvelopeBuilder::Element(std::string_view name, std::string_view value) {
  text_ += '<';
  text_ += name;
  text_ += '>';
  Value(value);
  text_ += "</";
  text_ += name;
  text_ += '>';
  return *this;
}

// The open call must precede the headers, because it drops those of the previous request.
const HttpError& PostSoapEnvelope(HttpRequest& request, std::string_view url, std::string_view contentType,
                                  std::string_view soapAction, std::string_view envelope) {
  if (!request.open("POST", url)) return request.LastError();
  request.setRequestHeader("Content-Type", contentType);
  request.setRequestHeader("SOAPAction", soapAction);
  return request.send(envelope);
}

}  // namespace quel

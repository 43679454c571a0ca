#pragma once
// The SOAP client of the Project Data Service: initialised from the
// service description ("pds.wsdl"), it posts SoapXMLRequest(cookie,
// request) as a SOAP envelope to the service's address with the
// operation's SOAPAction and returns the result's text. A fault's code and
// text are kept for the caller's error text.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/http_options.h"

namespace quel {

// A failure of the exchange, with its description.
class PdsSoapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PdsSoapClient {
 public:
  explicit PdsSoapClient(HttpOptions options = {}) : options_(std::move(options)) {}

  // Fetches and reads the description; throws PdsSoapError when it cannot
  // be fetched or names no SoapXMLRequest operation and address.
  void MSSoapInit(const std::string& wsdlUrl);
  // The request's result text; throws PdsSoapError on a transport failure
  // or a fault (whose code and text are then kept).
  std::string SoapXMLRequest(std::string_view cookie, std::string_view request);

  const std::string& FaultCode() const { return faultCode_; }
  const std::string& FaultString() const { return faultString_; }

 private:
  HttpOptions options_;
  std::string address_;
  std::string soapAction_;
  std::string targetNamespace_;
  std::vector<std::string> parameters_;
  std::string faultCode_;
  std::string faultString_;
};

}  // namespace quel

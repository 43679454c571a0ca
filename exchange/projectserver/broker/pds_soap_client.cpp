/*
 * Reads the service description to learn the address, action, namespace and parameter names of one
 * operation, then uses them to post requests and take the result text out of the answers.
 * Initialisation has to come first, because a request is refused while the address is empty.
 * Elements are found by local name at any depth, so the prefixes chosen by the server do not
 * matter. Failures leave as PdsSoapError.
 */
#include "exchange/projectserver/broker/pds_soap_client.h"

#include <optional>

#include "core/xml/xml_element.h"
#include "platform/http/http_request.h"
#include "platform/http/soap_envelope.h"

namespace quel {
namespace {

constexpr std::string_view kPdsOperation = "SoapXMLRequest";
constexpr std::string_view kPdsResult = "SoapXMLRequestResult";

// Names compared without their prefix ("soap:address" is "address").
std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Walks depth first, so matches come in document order and callers can take the first. The
// pointers refer into the tree, which must outlive the list.
void CollectNamed(const XmlElement& element, std::string_view name, std::vector<const XmlElement*>& out) {
  for (const XmlElement& child : element.children) {
    if (LocalName(child.name) == name) out.push_back(&child);
    CollectNamed(child, name, out);
  }
}

std::vector<const XmlElement*> ElementsNamed(const XmlElement& root, std::string_view name) {
  std::vector<const XmlElement*> found;
  CollectNamed(root, name, found);
  return found;
}

// The text of a whole answer body: the element's text and its children's.
std::string InnerText(const XmlElement& element) {
  // Nested markup is dropped and the texts are joined: an element with text "1" and a child with
  // text "2" gives "12".
  std::string text = element.text;
  for (const XmlElement& child : element.children) text += InnerText(child);
  return text;
}

std::string Fetch(const HttpOptions& options, const std::string& method, const std::string& url,
                  std::string_view body = {}, std::string_view soapAction = {}) {
  HttpRequest request(options);
  if (!request.open(method, url)) throw PdsSoapError("The address " + url + " cannot be requested.");
  const HttpError* error = nullptr;
  if (method == "POST")
    error = &PostSoapEnvelope(request, url, "text/xml; charset=utf-8", soapAction, body);
  else
    error = &request.send();
  // A failed exchange becomes the same exception type as a fault, so callers handle one kind of
  // error.
  if (error->Failed()) throw PdsSoapError(error->description);
  return request.responseText();
}

}  // namespace

void PdsSoapClient::MSSoapInit(const std::string& wsdlUrl) {
  const std::optional<XmlElement> wsdl = ParseXmlDocument(Fetch(options_, "GET", wsdlUrl));
  if (!wsdl) throw PdsSoapError("The service description " + wsdlUrl + " is not XML.");
  targetNamespace_ = wsdl->GetAttribute("targetNamespace");
  // The first nonempty location wins; later ports of the service are passed over.
  for (const XmlElement* address : ElementsNamed(*wsdl, "address"))
    if (address_.empty()) address_ = address->GetAttribute("location");
  // The binding's operation gives the action; the input message its
  // parameters in order.
  for (const XmlElement* operation : ElementsNamed(*wsdl, "operation")) {
    // The search also finds the nested binding elements that carry the action; the name test
    // passes over those without this operation's name.
    if (operation->GetAttribute("name") != kPdsOperation) continue;
    // The operation is listed in the port type and again in the binding, but the one with a nested
    // operation element supplies the action.
    for (const XmlElement& child : operation->children)
      if (LocalName(child.name) == "operation" && soapAction_.empty()) soapAction_ = child.GetAttribute("soapAction");
  }
  for (const XmlElement* message : ElementsNamed(*wsdl, "message")) {
    if (message->GetAttribute("name") != kPdsOperation) continue;
    for (const XmlElement& part : message->children)
      if (LocalName(part.name) == "part") parameters_.push_back(part.GetAttribute("name"));
  }
  // The action is required as well as the address, so an empty soapAction also ends the
  // initialisation.
  if (address_.empty() || soapAction_.empty())
    throw PdsSoapError("The service description names no " + std::string(kPdsOperation) + " operation.");
  // Requests index exactly two names, cookie first, so any other count is replaced by the usual
  // pair.
  if (parameters_.size() != 2) parameters_ = {"sCookie", "sXML"};
}

std::string PdsSoapClient::SoapXMLRequest(std::string_view cookie, std::string_view request) {
  // The last fault is cleared first; otherwise a transport failure now would be reported with the
  // fault of an earlier request.
  faultCode_.clear();
  faultString_.clear();
  if (address_.empty()) throw PdsSoapError("The SOAP client was not initialised.");
  SoapEnvelopeBuilder envelope;
  envelope.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"")
      .Raw(kSoapEnvelopeNamespace)
      .Raw("\"><SOAP-ENV:Body><")
      .Raw(kPdsOperation)
      .Raw(" xmlns=\"")
      .Value(targetNamespace_)
      .Raw("\">")
      .Element(parameters_[0], cookie)
      .Element(parameters_[1], request)
      .Raw("</")
      .Raw(kPdsOperation)
      .Raw("></SOAP-ENV:Body></SOAP-ENV:Envelope>");
  const std::string answer = Fetch(options_, "POST", address_, envelope.Text(), soapAction_);
  const std::optional<XmlElement> reply = ParseXmlDocument(answer);
  if (!reply) throw PdsSoapError("The answer of the MSP Server is not XML.");
  const std::vector<const XmlElement*> faults = ElementsNamed(*reply, "Fault");
  // Faults are looked for before results, and the code and text are stored before the throw so
  // that the caller can still read them.
  if (!faults.empty()) {
    if (const XmlElement* code = faults.front()->FindChild("faultcode")) faultCode_ = code->text;
    if (const XmlElement* text = faults.front()->FindChild("faultstring")) faultString_ = text->text;
    throw PdsSoapError(faultString_.empty() ? "The server answered with a fault." : faultString_);
  }
  const std::vector<const XmlElement*> results = ElementsNamed(*reply, kPdsResult);
  // An answer with neither fault nor result is an empty text, not an error.
  if (results.empty()) return {};
  return InnerText(*results.front());
}

}  // namespace quel

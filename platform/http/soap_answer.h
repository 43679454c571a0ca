#pragma once
// Reading a web service's answer: parsed by the XML layer (no DTD, no
// entity, nothing fetched), its fault read by the names SOAP 1.1 and the
// services write.
#include <string>
#include <string_view>

namespace quel {

class CXmlDocumentWrapper;

// False with the parser's reason in the document's parse error when the
// bytes are no well-formed XML (an HTML page, a document declaring
// entities).
bool LoadSoapAnswer(std::string_view bytes, CXmlDocumentWrapper& document);

struct SoapFault {
  std::string faultcode;
  std::string faultstring;
  // The service's own detail ("List does not exist", "0x82000006"), found
  // by name in whatever default namespace the detail puts them.
  std::string errorstring;
  std::string errorcode;
};

// True when the answer holds a fault: an element written "soap:Fault", or a
// "Fault" of the SOAP envelope namespace under another prefix. The texts
// are those of the first elements written "faultcode", "faultstring",
// "errorstring" and "errorcode" anywhere in the answer; a missing one is
// empty.
bool ReadSoapFault(const CXmlDocumentWrapper& answer, SoapFault& fault);

}  // namespace quel

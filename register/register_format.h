#pragma once
// The fixed parts of the risk register's XML documents: the root element and
// its namespace, the register element below it, and the plan data entry that
// keeps a plan's register.
#include <string_view>

namespace quel {

inline constexpr std::string_view kRiskRegisterRootPrefix = "qlrr";
inline constexpr std::string_view kRiskRegisterRootName = "Quellarion";
inline constexpr std::string_view kRiskRegisterNamespace = "urn:quellarion:riskregister";
inline constexpr std::string_view kRiskRegisterElement = "RiskRegister";
// The plan data entry that keeps the plan's risk register.
inline constexpr std::string_view kRiskRegisterPlanData = "RR2-XML";
// The schema of the register's files, in the program folder.
inline constexpr std::string_view kRiskRegisterSchemaFile = "RiskRegister/RiskRegister.xsd";

class CAnyDate;
class CBrenmoDoc;
class CXmlDocumentWrapper;
class CXmlNodeWrapper;

// Gives the empty document its declaration, the root `qlrr:Quellarion` in
// the register namespace with the version, and below it the `RiskRegister`
// element (in no namespace), which it returns. Throws XmlError on failure.
CXmlNodeWrapper CreateRiskRegisterRoot(CXmlDocumentWrapper& document, std::string_view version);
// The `RiskRegister` element under the document's root; empty when absent.
CXmlNodeWrapper FindRiskRegisterElement(const CXmlDocumentWrapper& document);
// A date child in the given sense; blank when it is missing, empty or no date.
CAnyDate ReadRegisterDate(const CXmlNodeWrapper& element, std::string_view name, bool finish,
                          const CBrenmoDoc& document);

}  // namespace quel

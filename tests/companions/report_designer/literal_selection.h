#pragma once
// The selection as its steps are told, node by node and risk by risk (the
// tests' oracle and the benchmark's baseline), and registers made for them.
#include <string>

#include "companions/report_designer/cls_level.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {

// The refined register's text, with the same two mends as the designer: a
// risk keeps its own element and passes when it passed every level that
// has conditions.
std::string LiteralRefinedRegister(CXmlDocumentWrapper& document, const clsLevels& levels);
// A register of that many risks ("R1", "R2", ...) with that many response
// actions each, and the Proximity levels.
std::string GeneratedRegister(int riskCount, int actionsPerRisk);

}  // namespace quel

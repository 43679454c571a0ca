/*
 * Parses a settings text and compares its root name with the expected one, changing nothing but
 * the problem text.
 */
#include "automation/graphs/graph_settings_text.h"

#include "core/resource_strings.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

bool CheckGraphSettingsText(std::string_view text, std::string_view root, std::string& problem) {
  CXmlDocumentWrapper document;
  if (!document.LoadXml(text)) {
    problem = document.GetParseError().reason;
    // A parser that gives no reason still yields a message, so a refusal is not left unexplained.
    if (problem.empty()) problem = LoadResString(kStrValidationProblem);
    return false;
  }
  if (document.GetRoot().GetBaseName() != root) {
    problem = LoadResString(kStrValidationProblem);
    return false;
  }
  return true;
}

}  // namespace quel

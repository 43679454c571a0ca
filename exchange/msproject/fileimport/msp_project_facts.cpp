/*
 * Looks up project facts in the parsed XML elements at each call, caching nothing, and answers a
 * missing element or an unusable number with an empty name or a default instead of an error.
 */
#include "exchange/msproject/fileimport/msp_project_facts.h"

#include <string>

#include "exchange/msproject/facade/msp_project_file.h"

namespace quel {

std::string MspProjectFileFacts::CustomFieldName(long fieldConstant) const {
  const XmlElement* attributes = project_.Collection("ExtendedAttributes");
  if (attributes == nullptr) return {};
  const std::string field = std::to_string(fieldConstant);
  for (const XmlElement* attribute : attributes->ChildrenNamed("ExtendedAttribute"))
    if (ChildText(*attribute, "FieldID") == field) return std::string(ChildText(*attribute, "Alias"));
  return {};
}

double MspProjectFileFacts::HoursPerDay() const {
  double minutes = 0;
  // Zero, a negative number and a text that does not parse all take the default; 450 minutes give
  // 7.5 hours.
  if (!ParseMspNumber(ChildText(project_.Root(), "MinutesPerDay"), minutes) || minutes <= 0) return 8.0;
  return minutes / 60.0;
}

}  // namespace quel

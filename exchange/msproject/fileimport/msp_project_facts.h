#pragma once
// The custom field names and hours per day of a project held by the
// Microsoft Project stand-in, as the import mappings ask for them.
#include "exchange/msp_xml/msp_file_import_mappings.h"

namespace quel {

class MspProjectFile;

class MspProjectFileFacts final : public IMspProjectFacts {
 public:
  explicit MspProjectFileFacts(const MspProjectFile& project) : project_(project) {}
  // The "Alias" of the extended attribute with that "FieldID".
  std::string CustomFieldName(long fieldConstant) const override;
  // "MinutesPerDay" / 60; 8 when the project does not say.
  double HoursPerDay() const override;

 private:
  const MspProjectFile& project_;
};

}  // namespace quel

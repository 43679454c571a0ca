#pragma once
// The mappings of a Microsoft Project file imported through its object
// model: asked with the "User Defined Fields" page and the file import's
// own settings, and handed to the readers as field constants.
#include <string>
#include <vector>

#include "exchange/msp_xml/msp_mapping_settings.h"
#include "exchange/msp_xml/msp_user_fields.h"

namespace quel {

class ApplicationContext;

// What the import asks of the project it opened.
class IMspProjectFacts : public IMspCustomFieldNames {
 public:
  // The hours one working day has in the project.
  virtual double HoursPerDay() const = 0;
};

struct MspFileImportMappings {
  MspMappingScope scope{false, true};
  MspMappingSettings settings;
  MspDerivedFields fields;
  std::vector<long> chosenUserFields;
  MspCustomFields customFields;
  // "constant#label|" of every offered custom field, the renamed first.
  std::string candidateText;
  double hoursPerDay = 8;
  std::string hoursPerDayText = "8.0";
};

// Reads the settings, offers the project's custom fields and asks (unless
// "ShowMappingDlg" is 0: then the stored choices stand and nothing is
// written). False on Cancel or a missing or empty data map; the row
// settings and resource choices are then none.
bool AskMspFileImportMappings(ApplicationContext& context, const IMspProjectFacts* project, bool masterProject,
                              MspFileImportMappings& mappings);

}  // namespace quel

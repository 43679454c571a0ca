/*
 * Collects what an import of a project file needs before its fields are read. Stored settings and
 * user fields come first, then the data map rows, then the custom fields the project offers. The
 * dialog, when it is shown, works on a separate choice, whose settings and chosen fields are
 * copied back only once it was accepted. The field constants are derived last, because they depend
 * on the final settings and on the same rows.
 */
#include "exchange/msp_xml/msp_file_import_mappings.h"

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "platform/profile/profile.h"

namespace quel {

bool AskMspFileImportMappings(ApplicationContext& context, const IMspProjectFacts* project, bool masterProject,
                              MspFileImportMappings& mappings) {
  Profile* profile = context.GetProfile();
  mappings.settings = ReadMspMappingSettings(profile, mappings.scope);
  const std::vector<long> stored = ReadMspStoredUserFields(profile, mappings.scope);
  mappings.hoursPerDay = project != nullptr ? project->HoursPerDay() : 8.0;
  mappings.hoursPerDayText = Format("%.1f", mappings.hoursPerDay);
  std::vector<std::string> rows;
  if (!LoadMspDataMapReporting(context, rows)) {
    CancelMspMappingSettings(mappings.settings);
    return false;
  }
  mappings.customFields = BuildMspCustomFields(rows);
  MspMappingsChoice choice;
  choice.scope = mappings.scope;
  choice.settings = mappings.settings;
  choice.hoursPerDayText = mappings.hoursPerDayText;
  choice.masterProject = masterProject;
  choice.candidates = CollectMspUserFieldCandidates(project);
  // A stored constant for which this project has no label drops out here, so choices kept from
  // another project cannot select a field that is not offered.
  choice.chosenUserFields = PreselectMspUserFields(stored, choice.candidates);
  mappings.candidateText = choice.candidates.CandidateText();
  if (MspMappingDialogShown(profile, mappings.scope)) {
    choice.lists = BuildMspMappingLists(rows);
    if (!RunMspMappingsDialog(context, choice)) {
      CancelMspMappingSettings(mappings.settings);
      return false;
    }
    mappings.hoursPerDayText = choice.hoursPerDayText;
    // Parsed again from the accepted text so that number and text agree: "7.5" gives 7.5.
    mappings.hoursPerDay = ParseDoublePrefix(choice.hoursPerDayText);
    if (choice.box && profile != nullptr)
      WriteMspMappingSettings(*profile, choice.settings, mappings.scope, choice.chosenUserFields);
  }
  mappings.settings = choice.settings;
  mappings.chosenUserFields = choice.chosenUserFields;
  LabelChosenMspFields(mappings.customFields, mappings.chosenUserFields, choice.candidates);
  mappings.fields = DeriveMspFieldConstants(mappings.settings, rows, true);
  return true;
}

}  // namespace quel

/*
 * Turns the data map text into rows and runs the mappings dialog over them, once for an import and
 * once for editing the defaults. Both ways load the map first and stop if it yields no row,
 * because the row settings are positions in that list. They then read the profile, repeat the
 * dialog until its answer is accepted or given up, and write to the profile only after acceptance.
 */
#include "exchange/msp_xml/msp_import_mappings.h"

#include <algorithm>
#include <optional>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"

namespace quel {
std::vector<std::string> ParseMspDataMap(std::string_view text, int fields, std::string_view start,
                                         std::string_view end) {
  std::vector<std::string> rows;
  bool collecting = false;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Markers must match the whole line, after a carriage return was cut off. A text may hold
    // several marked sections; their rows are joined in order.
    if (line == start) {
      collecting = true;
    } else if (line == end) {
      // Five fields mean four bars, so "a|b|DUR|c|d" is a row and "a|b|DUR|c" is passed over.
      // Passed-over lines get no number, so adding a valid row in the middle of the map shifts the
      // stored settings behind it.
      collecting = false;
    } else if (collecting && std::count(line.begin(), line.end(), '|') + 1 == fields) {
      std::string row(line);
      std::erase(row, '\t');
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

bool LoadMspDataMap(const std::filesystem::path& file, std::vector<std::string>& rows) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) return false;
  rows = ParseMspDataMap(bytes);
  return !rows.empty();
}

MspImportMappings LoadMspImportMappings(const Profile* profile, const std::vector<std::string>& rows) {
  return DeriveMspImportMappings(ReadMspMappingSettings(profile), rows);
}

bool LoadMspDataMapReporting(ApplicationContext& context, std::vector<std::string>& rows, bool server) {
  const std::filesystem::path file =
      context.m_strProgramFolder / (server ? kMspServerDataMapFileName : kMspDataMapFileName);
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) {
    ShowDocumentMessage(context, Format(LoadResString(kStrMspDataMapMissing), file.string().c_str()));
    return false;
  }
  rows = ParseMspDataMap(bytes, server ? kMspServerDataMapFields : kMspDataMapFields);
  if (rows.empty()) {
    ShowDocumentMessage(context, Format(LoadResString(kStrMspDataMapEmpty), file.string().c_str()));
    return false;
  }
  return true;
}

bool RunMspMappingsDialog(ApplicationContext& context, MspMappingsChoice& choice) {
  std::optional<ChoicePromptAnswer> previous;
  for (;;) {
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeMspMappingsRequest(choice));
    if (answer.result != kChoicePromptOk) return false;
    const MspMappingsProblem problem = TakeMspMappingsAnswer(answer, choice);
    if (!problem) return true;
    ShowDocumentMessage(context, LoadResString(problem.messageId));
    // An unchanged answer would fail the same check again, so a second one in a row ends the loop
    // instead of repeating the message endlessly. A rejected answer has not touched the choice,
    // which therefore still holds the caller's settings.
    if (previous && previous->selections == answer.selections && previous->checks == answer.checks &&
        previous->texts == answer.texts)
      return false;
    previous = answer;
  }
}

bool AskMspImportMappings(ApplicationContext& context, MspImportMappings& mappings, bool server) {
  Profile* profile = context.GetProfile();
  std::vector<std::string> rows;
  if (!LoadMspDataMapReporting(context, rows, server)) return false;
  MspMappingsChoice choice;
  choice.settings = ReadMspMappingSettings(profile);
  // Must come before the dialog question and the write below, since both go by the scope.
  if (server) UseServerSection(profile, choice.settings, choice.scope);
  if (MspMappingDialogShown(profile, choice.scope)) {
    choice.lists = BuildMspMappingLists(rows, server ? kMspServerDataMapFields : kMspDataMapFields);
    if (!RunMspMappingsDialog(context, choice)) return false;
    if (choice.box && profile != nullptr) WriteMspMappingSettings(*profile, choice.settings, choice.scope);
  }
  mappings = DeriveMspImportMappings(choice.settings, rows);
  return true;
}

bool EditMspDefaultMappings(ApplicationContext& context, bool server) {
  Profile* profile = context.GetProfile();
  std::vector<std::string> rows;
  if (!LoadMspDataMapReporting(context, rows, server)) return false;
  MspMappingsChoice choice;
  choice.scope.server = server;
  choice.settings = ReadMspMappingSettings(profile, choice.scope);
  choice.lists = BuildMspMappingLists(rows, server ? kMspServerDataMapFields : kMspDataMapFields);
  choice.forImport = false;
  // In this dialog the box tells whether imports ask, while during an import it tells whether to
  // remember. The settings are therefore written below whatever the box says, and the box itself
  // is stored beside them.
  choice.box = MspMappingDialogShown(profile, choice.scope);
  if (!RunMspMappingsDialog(context, choice)) return false;
  if (profile != nullptr) {
    WriteMspMappingSettings(*profile, choice.settings, choice.scope);
    profile->WriteProfileInt(choice.scope.Section(), "ShowMappingDlg", choice.box ? 1 : 0);
  }
  return true;
}

}  // namespace quel

#include "exchange/projectserver/import/msp_server_open.h"

#include <optional>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/projectserver/import/msp_broker_calls.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

constexpr const char* kOpenCaption = "Open from Microsoft Project Server";

std::string JoinColumns(const std::vector<std::string>& columns) {
  std::string line;
  for (const std::string& column : columns) {
    if (!line.empty()) line += '\t';
    // A tab inside a value would shift the columns after it.
    for (char c : column) line += c == '\t' ? ' ' : c;
  }
  return line;
}

}  // namespace

std::vector<MspServerProjectRow> ListMspServerProjects(MspBrokerCalls& broker) {
  std::vector<MspServerProjectRow> rows;
  MspServerProject project;
  std::string error;
  ModuleCallResult failure;
  for (bool first = true;; first = false) {
    if (!broker.GetNextProject(first, project, error, failure) || project.name.empty()) break;
    if (!project.allowedAccess) continue;
    MspServerProjectRow row;
    row.id = project.id;
    row.name = project.prefix;
    row.version = project.version;
    row.checkedOut = LoadResString(project.checkedOut ? kStrYes : kStrNo);
    row.checkedOutBy = project.checkedOutUser;
    const std::optional<std::string> modified = FormatServerTimestamp(project.lastModified);
    row.lastModified = modified ? *modified : project.lastModified;
    rows.insert(rows.begin(), std::move(row));
  }
  return rows;
}

ChoicePromptRequest MspServerOpenRequest(const std::vector<MspServerProjectRow>& rows) {
  ChoicePromptRequest request;
  request.dialogId = kMspServerOpenDialogId;
  request.caption = kOpenCaption;
  ChoiceGroup projects;
  projects.label = JoinColumns({LoadResString(kStrMspServerColumnName), LoadResString(kStrMspServerColumnVersion),
                                LoadResString(kStrMspServerColumnCheckedOut),
                                LoadResString(kStrMspServerColumnCheckedOutBy),
                                LoadResString(kStrMspServerColumnModified)});
  for (const MspServerProjectRow& row : rows)
    projects.options.push_back(JoinColumns({row.name, row.version, row.checkedOut, row.checkedOutBy, row.lastModified}));
  // No row is chosen when the dialog opens.
  projects.selected = -1;
  request.groups.push_back(std::move(projects));
  ChoiceGroup access;
  access.options = {"&Read-only to view", "Read/&write to check out"};
  access.selected = kMspAccessCheckOut;
  request.groups.push_back(std::move(access));
  return request;
}

MspServerOpenChoice RunMspServerOpen(ApplicationContext& context, MspBrokerCalls& broker) {
  const std::vector<MspServerProjectRow> rows = ListMspServerProjects(broker);
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MspServerOpenRequest(rows));
  MspServerOpenChoice choice;
  if (answer.result == kMspServerOpenFromFile) {
    choice.result = kMspServerOpenFromFile;
    return choice;
  }
  if (answer.result != kChoicePromptOk || answer.selections.empty()) return choice;
  const int row = answer.selections[0];
  if (row < 0 || row >= static_cast<int>(rows.size())) return choice;
  choice.result = kChoicePromptOk;
  choice.projectId = rows[static_cast<std::size_t>(row)].id;
  if (answer.selections.size() > 1) choice.access = answer.selections[1] == kMspAccessReadOnly ? kMspAccessReadOnly : kMspAccessCheckOut;
  return choice;
}

}  // namespace quel

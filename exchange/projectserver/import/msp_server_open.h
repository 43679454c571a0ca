#pragma once
// The project choice ("Open from Microsoft Project Server", dialog 2450):
// the projects the user may open, newest of the server's order first, and
// the access: read-only, or checked out so that results can be written back.
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"

namespace quel {

class ApplicationContext;
class MspBrokerCalls;

inline constexpr int kMspServerOpenDialogId = 2450;
// The dialog's result for "Open from &File...".
inline constexpr int kMspServerOpenFromFile = 106;
// The access group's choices.
inline constexpr int kMspAccessReadOnly = 0;
inline constexpr int kMspAccessCheckOut = 1;

// One row of the list: the texts of its five columns and the project's id.
struct MspServerProjectRow {
  long id = 0;
  std::string name;
  std::string version;
  std::string checkedOut;
  std::string checkedOutBy;
  std::string lastModified;
};

// The server's projects the user may open, in the reverse of the server's
// order; a failing server gives an empty list.
std::vector<MspServerProjectRow> ListMspServerProjects(MspBrokerCalls& broker);

// The request: group 0 the rows (each option its columns joined by tabs,
// the label the column headings joined by tabs), group 1 the access.
ChoicePromptRequest MspServerOpenRequest(const std::vector<MspServerProjectRow>& rows);

struct MspServerOpenChoice {
  // OK, Cancel or kMspServerOpenFromFile.
  int result = kChoicePromptCancel;
  long projectId = 0;
  int access = kMspAccessCheckOut;
};

// Lists the projects and asks; OK needs a chosen row (without one the
// answer counts as Cancel).
MspServerOpenChoice RunMspServerOpen(ApplicationContext& context, MspBrokerCalls& broker);

}  // namespace quel

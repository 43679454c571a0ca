#pragma once
// One publish of the active plan's risk register into a reporting
// database: the plan checked (and saved when the user says so), the file
// chosen, the options asked, the pipeline run and its outcome told. The
// user's plan stays open under its own path with its unsaved changes; the
// register window opens again once the choice of file was made.
#include <memory>
#include <string>

#include "core/app/clock.h"
#include "platform/automation/dispatch.h"

namespace quel::dbsaver {

class clsDatabase;

// Export of the plan to the work folder's "db.plnx", the reporting XML
// "db.xml" stamped with the project ID and the clock's time, and the
// import into the chosen file. None after a told failure.
std::unique_ptr<clsDatabase> WriteRiskDatabase(Dispatch& application, bool overwrite, const std::string& projectId,
                                               const std::string& databasePath, const IClock& clock);

void PublishNow(Dispatch& application, const IClock& clock);

}  // namespace quel::dbsaver

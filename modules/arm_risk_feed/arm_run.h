#pragma once
// One retrieval of the ARM web-service module: the retrieval dialog (with
// the options first when the service is not set up), the project summary
// task, the merge of the fetched risks into the plan's register XML, and
// the register window opened again on every path.
#include <filesystem>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel::arm {

struct ArmRunState;

// `Load` against the program's Application.
void LoadArmRisks(Dispatch& application);

// The retrieval dialog for the response file, owner id and key name; false
// when the retrieval did not go through (told to the user).
bool GetARMRiskInfo(Dispatch& application, const std::string& responseFile, const std::string& ownerId,
                    const std::string& keyName);

// Gives the active plan a task "PROJECT" above every parentless task,
// unless it has one or exactly one summary task.
void CreateProjectSummary(Dispatch& application);

// The minutes of one sub-unit of the active plan.
int PlanMinsPerSubUnit(Dispatch& application, int units);

// The transform and merge with the active plan's unit and tasks.
std::string TransformArmAnswer(Dispatch& application, const std::string& xmlFile, const std::string& xslFile);
std::string AppendArmRisks(Dispatch& application, const std::string& existing, const std::string& newRisks,
                           const std::string& defaultFile);

}  // namespace quel::arm

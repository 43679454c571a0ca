#pragma once
// One task record of a version-7 plan: fixed fields, texts and the record's
// own tab-separated extension list, with the version-7 codes turned into
// the current ones.
#include <cstdint>

namespace quel {

class CArchive;
class CTask;
struct PlanFileParts;

// Reads one record into the task (not added to the plan). The fixed user
// slots that hold a value become values of plan user fields, made on first
// use.
void ReadTaskRecordV7(CArchive& archive, PlanFileParts& parts, CTask& task);

// The task type of a version-7 type letter (either case).
int TaskTypeOfLetterV7(std::uint8_t letter);
// The percent-complete definition of a progress method letter (lower case
// only), for a milestone or any other task.
int ProgressMethodOfLetterV7(std::uint8_t letter, bool milestone);

}  // namespace quel

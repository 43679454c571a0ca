#pragma once
// What a plan document keeps about its file: the path, the lock on the
// file, the values the plan file stores beside the document's components,
// the result of the last load, and the application's hooks around opening,
// saving and closing.
#include <filesystem>

#include "document/files/native/native_plan_loader.h"
#include "document/files/plan_file_lock.h"
#include "document/files/native/plan_file_parts.h"

namespace quel {

class IPlanDocumentShell;
class IPlanFileEvents;
class IPlanForeignWriter;

struct DocumentFileState {
  PlanFileCompanion companion;
  PlanFileLock lock;
  // The plan's file; empty for a plan never saved.
  std::filesystem::path pathName;
  // The file the plan was opened from, when it opened read-only through its
  // password: Save As may not write over it.
  std::filesystem::path protectedPath;
  // The file had no native plan header when it was opened.
  bool compoundFile = false;
  PlanLoadResult lastLoad;
  // Not owned; null: none.
  IPlanDocumentShell* shell = nullptr;
  IPlanFileEvents* events = nullptr;
  IPlanForeignWriter* foreignWriter = nullptr;
};

}  // namespace quel

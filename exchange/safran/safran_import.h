#pragma once
// The import of a Safran project export into the run's new plan: plans,
// calendars with their non-working time, activities with dates, progress
// and constraints, and links.
#include <filesystem>
#include <functional>
#include <memory>

namespace quel {

class CImport;
class ImportReaders;
class IProgressWindow;

using SafranProgressWindows = std::function<std::unique_ptr<IProgressWindow>()>;

// 1 when the file was read into the run's plan; 0, after "The file could
// not be loaded.", when it cannot be opened or its reading failed.
int ImportSafran(CImport& run, const std::filesystem::path& path, const SafranProgressWindows& makeProgressWindow = {});

void RegisterSafranReader(ImportReaders& readers, SafranProgressWindows makeProgressWindow = {});

}  // namespace quel

#pragma once
// The resource exchange file: a "ResourceExport" root holding the plan
// file's "Resources" section alone, written from one plan and read into
// another, either replacing its resources or merging into them.
#include <filesystem>

namespace quel {

class CBrenmoDoc;
class CImport;

// Deletes every resource of the plan without asking (system ones too).
void DeleteAllResources(CBrenmoDoc& plan);

// Writes the plan's resources to the file (a temporary file renamed over
// it): false, the file untouched, when that fails.
bool WriteResourceExport(CBrenmoDoc& plan, const std::filesystem::path& path);

// Reads the file's resources into the run's plan: false, with the reason in
// the run's warnings and the plan unchanged, when the file cannot be read
// or is not a resource exchange file.
bool ReadResourceExport(CImport& run, const std::filesystem::path& path, bool replace);

}  // namespace quel

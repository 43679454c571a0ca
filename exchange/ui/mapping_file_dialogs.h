#pragma once
// Saving and loading the mapping files of the update dialogs through the
// definition dialogs of their document type: the file is asked for, and a
// file that cannot be written or found is reported by its name.
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace quel {

class ApplicationContext;

// Asks for the file to save into and writes it with `save`; a failed write
// (errno, else EIO) is reported. Nothing happens when the user cancels.
void SaveMappingFileAsked(ApplicationContext& context, int docType, QWidget* parent,
                          const std::function<bool(const std::filesystem::path&)>& save);
// The file chosen to load; none when cancelled or, reported as not found,
// when the chosen file does not exist.
std::optional<std::filesystem::path> AskMappingFileToLoad(ApplicationContext& context, int docType, QWidget* parent);
// Reports the file as not found (a chosen file whose mappings cannot be read).
void ReportMappingFileNotFound(ApplicationContext& context, const std::filesystem::path& path);

}  // namespace quel

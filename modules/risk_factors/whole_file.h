#pragma once
// Whole files of the module: read at once, and written so that a good file
// is never replaced by a part of a new one (a temporary file beside it,
// then a rename).
#include <filesystem>
#include <optional>
#include <string>

namespace quel::riskfactors {

// None when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// False with `problem` naming the file and what failed.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& text, std::string& problem);

}  // namespace quel::riskfactors

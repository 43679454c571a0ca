#pragma once
// The folder where generated HTML reports and the XML layer's working files
// go: a folder of the user's own (mode 0700), in $XDG_RUNTIME_DIR when set,
// else in the temporary folder under a name with the user's id.
#include <filesystem>
#include <string_view>

namespace quel {

// Created when missing; empty when it cannot be made or is not the user's
// own folder (a link or another user's folder in its place).
std::filesystem::path GetHtmlReportsFolder();
// The folder and the file name; empty when there is no folder.
std::filesystem::path GetHtmlReportPath(std::string_view fileName);

}  // namespace quel

#pragma once
// The stand-in Project Server database of the risk import's tests: a
// SQLite file with the server's web tables beside a read view, holding
// project "Tower" (three risk objects on list "R&D Risks" of site
// "sites/Tower", linked to Project Server tasks 11, 12 and 13), "O'Brien"
// (one risk object, no links) and "Empty" (none).
#include <filesystem>
#include <string>
#include <string_view>

namespace quel::sharepoint {

// The server row names 127.0.0.1 and `port`.
void WriteServerDatabase(const std::filesystem::path& file, int port);
// Runs statements on the file; fails the test when they do not run.
void RunServerStatements(const std::filesystem::path& file, std::string_view statements);

}  // namespace quel::sharepoint

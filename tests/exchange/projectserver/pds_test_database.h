#pragma once
// The Project Server database of the tests: a project database made by the
// stand-in's writer from a Project XML text (its project is PROJ_ID 1), in
// which every MSP_ table is also seen through its read view
// ("<table>_PROJ_READVIEW"), as the server shows a project to its readers,
// and the write views of the write-back are tables of their own
// ("MSP_TEXT_FIELDS_PROJ_WRITEVIEW" ..., "MSP_PROJECTS_PROJ_WRITEVIEW" with
// the project's minutes per day and its five edited flags).
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

// False with `error` set when the database cannot be made.
bool WritePdsTestDatabase(const std::filesystem::path& file, const std::string& projectXml, std::string& error);
// Runs the statements in the database; false on any error.
bool RunPdsTestStatements(const std::filesystem::path& file, std::string_view statements);

}  // namespace quel

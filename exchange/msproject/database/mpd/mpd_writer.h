#pragma once
// A project of a Project XML file written as a project database: the MSP_
// tables Microsoft Project 2000-2003 save (project 1), in a SQLite file.
// Durations and lags are kept in tenths of minutes, work in thousandths of
// a minute, costs in hundredths, dates and times as OLE dates, as those
// versions keep them.
#include <filesystem>
#include <string>

namespace quel {

class MspProjectFile;

// Writes the database into a temporary file beside `file`, then renames it
// over `file`; false with `error` set when anything fails (an old file is
// then left as it was). `name` is the project's PROJ_NAME.
bool WriteMspProjectDatabase(const MspProjectFile& project, const std::string& name,
                             const std::filesystem::path& file, std::string& error);

}  // namespace quel

#pragma once
// The frame every table reader of the database import shares: the table
// named with the view suffix, the progress line "Reading from table...%s",
// and the chosen project's rows.
#include <optional>
#include <string_view>

#include "exchange/msproject/database/record_source.h"

namespace quel {

class CImport;
struct MspDatabaseState;

// The project's rows of the table ("select <columns> from <table> where
// PROJ_ID = <id>"); nothing when the progress window was cancelled or
// closed. A table that cannot be read throws.
std::optional<Recordset> OpenMspTable(CImport& run, RecordConnection& connection, const MspDatabaseState& state,
                                      std::string_view table, std::string_view columns = "*");
// Every row of a table that holds no project's rows.
std::optional<Recordset> OpenMspWholeTable(CImport& run, RecordConnection& connection,
                                           const MspDatabaseState& state, std::string_view table);

}  // namespace quel

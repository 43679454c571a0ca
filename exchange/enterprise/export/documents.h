#pragma once
// Documents attached to enterprise objects: a row of DOCUMENT with the
// object's id, the title and the private location (a path or address the
// user keeps the document at).
#include <string>

#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

// Attaches a document to the project or activity of that id (read by the
// strtol rule); false, writing nothing, when no such object exists. Throws
// MissingDataError when the database has no DOCUMENT table, SqlError.
bool CreateDocument(SqlConnection& connection, const std::string& objectId, const std::string& title,
                    const std::string& privateLocation);

}  // namespace quel::enterprise

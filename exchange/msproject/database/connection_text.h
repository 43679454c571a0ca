#pragma once
// Connection texts of the server form ("Provider=SQLOLEDB; Data Source= srv;
// Initial Catalog= db; User Id= u; Password = p;"): keywords and values
// separated by ";", a value holding ";", "=", a quote or blanks at its ends
// written in double quotes with inner quotes doubled, as OLE DB reads them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

// The value as a connection text must hold it (quoted when it needs it).
std::string QuoteConnectionValue(std::string_view value);

// The keyword/value pairs, keywords and values trimmed of blanks, quoted
// values unquoted; none when a quote is not closed.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseConnectionText(std::string_view text);

// The value of the keyword (compared without regard to case and inner
// blanks: "User Id" and "userid"); empty when the text has none.
std::string ConnectionValue(const std::vector<std::pair<std::string, std::string>>& pairs, std::string_view keyword);

// True for a text naming the SQL Server provider.
bool IsServerConnectionText(std::string_view text);

}  // namespace quel

#pragma once
// The answers the loopback web servers send, kept in one place: the HTTP
// tests script the servers with them and the fuzz target soap_response is
// seeded with them. The service elements stand in default namespaces, as
// real services write them, so that readers must select by written names.
#include <string>

namespace quel {

// A list service's answer with two rows ("z:row" in the rowset namespace),
// starting with a UTF-8 byte-order mark and using "\r\n" line ends.
std::string ListItemsAnswerText();
// The same service answering with no row.
std::string EmptyListItemsAnswerText();
// A SOAP 1.1 fault whose detail holds errorstring "List does not exist" and
// errorcode "0x82000006" in the namespace "urn:x".
std::string SoapFaultAnswerText();
// The item summaries of a risk service: `count` elements "ItemSummary"
// with their "ID" (101, 102, ...) in a default namespace.
std::string ItemSummaryAnswerText(int count);
// An HTML page (a login or error page a proxy may send).
std::string HtmlPageAnswerText();
// A web server's not-found page, holding "The resource cannot be found.".
std::string NotFoundPageAnswerText();
// An answer whose DTD declares an entity that names a local file.
std::string EntityAnswerText();

}  // namespace quel

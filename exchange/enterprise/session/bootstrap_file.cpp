/*
 * Reads and writes the XML file that lists an installation's databases and its version. Reading
 * parses the whole document with libxml2 and checks each database element; the first bad one
 * throws, so callers do not get a partial list. Writing streams the contents to a temporary file
 * and renames it over the old one once it is complete. Callers that change one part read, alter
 * and write the whole contents.
 */
#include "exchange/enterprise/session/bootstrap_file.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>
#include <unistd.h>

#include <charconv>
#include <memory>
#include <system_error>

namespace quel::enterprise {
namespace {

// Lets unique_ptr free the tree, so the many throws while reading need no clean-up of their own.
struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// xmlGetProp returns a copy that has to go back through xmlFree. A missing attribute and an empty
// one both come out as an empty string.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The type test also drops the text nodes that indentation leaves between elements.
bool Named(xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// libxml2's last parse error, one line.
std::string ParseReason() {
  const xmlError* error = xmlGetLastError();
  if (error == nullptr || error->message == nullptr) return "not well-formed XML";
  std::string text = error->message;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text + (error->line > 0 ? " (line " + std::to_string(error->line) + ")" : "");
}

}  // namespace

BootstrapContents ReadBootstrapFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    throw BootstrapError("The bootstrap file " + file.string() + " does not exist.");
  // libxml2 keeps its last error; clearing it stops ParseReason from reporting one left by an
  // earlier parse.
  xmlResetLastError();
  // No network, no entity expansion: the file is only read.
  std::unique_ptr<xmlDoc, DocumentFree> doc(
      xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) throw BootstrapError("The bootstrap file " + file.string() + " is not XML: " + ParseReason());
  xmlNode* root = xmlDocGetRootElement(doc.get());
  // A wrong root has its own exception type, so a caller can tell it from a file that is not XML.
  if (root == nullptr || !Named(root, "VantryIntegration"))
    throw BootstrapRootMissing("The bootstrap file " + file.string() + " has no VantryIntegration element.");
  BootstrapContents contents;
  // Attribute cannot tell a missing version from an empty one, so presence is asked for separately
  // and an absent version stays unset.
  if (xmlHasProp(root, reinterpret_cast<const xmlChar*>("version")) != nullptr)
    contents.version = Attribute(root, "version");
  std::vector<DatabaseEntry>& entries = contents.databases;
  for (xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (!Named(node, "database")) continue;
    DatabaseEntry entry;
    entry.id = Attribute(node, "id");
    entry.name = Attribute(node, "name");
    const std::string engine = Attribute(node, "engine");
    const std::string where = "The bootstrap file " + file.string() + ", line " + std::to_string(node->line);
    if (entry.id.empty()) throw BootstrapError(where + ": a database without an id.");
    // An entry without an engine counts as SQLite.
    if (engine == "sqlite" || engine.empty()) {
      entry.engine = SqlEngine::kSqlite;
      std::filesystem::path database = Attribute(node, "file");
      if (database.empty()) throw BootstrapError(where + ": a SQLite database without a file.");
      // A relative file is taken from the bootstrap file's folder, not the working directory:
      // "PMDB.sqlite" listed in a file in /srv/plan means /srv/plan/PMDB.sqlite.
      entry.file = database.is_absolute() ? database : file.parent_path() / database;
    } else if (engine == "postgresql") {
      entry.engine = SqlEngine::kPostgreSql;
      entry.host = Attribute(node, "host");
      entry.database = Attribute(node, "dbname");
      entry.sslMode = Attribute(node, "sslmode");
      const std::string port = Attribute(node, "port");
      // Without the attribute the port keeps its default. "0" and "70000" are numbers but lie
      // outside 1 to 65535, so they are refused.
      if (!port.empty() &&
          (std::from_chars(port.data(), port.data() + port.size(), entry.port).ec != std::errc() ||
           entry.port <= 0 || entry.port > 65535))
        throw BootstrapError(where + ": the port \"" + port + "\" is no port number.");
    } else {
      throw BootstrapError(where + ": the engine \"" + engine + "\" is neither sqlite nor postgresql.");
    }
    entries.push_back(std::move(entry));
  }
  return contents;
}

void WriteBootstrapFile(const std::filesystem::path& file, const BootstrapContents& contents) {
  std::filesystem::path temporary = file;
  // The temporary file lies in the same folder because a rename is a single step only within one
  // file system; readers then find the old file or the new one whole. The process id keeps two
  // processes from writing to the same temporary file.
  temporary += ".tmp" + std::to_string(::getpid());
  xmlTextWriterPtr writer = xmlNewTextWriterFilename(temporary.c_str(), 0);
  if (writer == nullptr) throw BootstrapError("Cannot write the bootstrap file " + temporary.string());
  // The pointer lives only as long as the string. A temporary such as entry.file.string() lasts to
  // the end of the full expression, which covers the call, so the result must not be stored for
  // later.
  auto text = [](const std::string& value) { return reinterpret_cast<const xmlChar*>(value.c_str()); };
  auto name = [](const char* value) { return reinterpret_cast<const xmlChar*>(value); };
  // Failures are carried in ok instead of thrown, so every libxml2 result leads to the one place
  // below that frees the writer.
  bool ok = xmlTextWriterSetIndent(writer, 1) >= 0 && xmlTextWriterStartDocument(writer, "1.0", "UTF-8", nullptr) >= 0 &&
            xmlTextWriterStartElement(writer, name("VantryIntegration")) >= 0;
  // Attributes must follow the start of their element at once, so the version is written before
  // the first database.
  if (ok && contents.version) ok = xmlTextWriterWriteAttribute(writer, name("version"), text(*contents.version)) >= 0;
  for (const DatabaseEntry& entry : contents.databases) {
    if (!ok) break;
    ok = xmlTextWriterStartElement(writer, name("database")) >= 0 &&
         xmlTextWriterWriteAttribute(writer, name("id"), text(entry.id)) >= 0 &&
         xmlTextWriterWriteAttribute(writer, name("name"), text(entry.name)) >= 0;
    if (entry.engine == SqlEngine::kSqlite) {
      ok = ok && xmlTextWriterWriteAttribute(writer, name("engine"), name("sqlite")) >= 0 &&
           xmlTextWriterWriteAttribute(writer, name("file"), text(entry.file.string())) >= 0;
    } else {
      ok = ok && xmlTextWriterWriteAttribute(writer, name("engine"), name("postgresql")) >= 0 &&
           xmlTextWriterWriteAttribute(writer, name("host"), text(entry.host)) >= 0 &&
           xmlTextWriterWriteAttribute(writer, name("port"), text(std::to_string(entry.port))) >= 0 &&
           xmlTextWriterWriteAttribute(writer, name("dbname"), text(entry.database)) >= 0;
      // An empty mode is left out and reads back as empty.
      if (ok && !entry.sslMode.empty())
        ok = xmlTextWriterWriteAttribute(writer, name("sslmode"), text(entry.sslMode)) >= 0;
    }
    ok = ok && xmlTextWriterEndElement(writer) >= 0;
  }
  // Ending the document also closes the root element, which is still open.
  ok = ok && xmlTextWriterEndDocument(writer) >= 0;
  // Freeing the writer flushes and closes the file, so it has to come before the rename.
  xmlFreeTextWriter(writer);
  std::error_code error;
  if (ok) std::filesystem::rename(temporary, file, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    throw BootstrapError("Cannot write the bootstrap file " + file.string());
  }
}

}  // namespace quel::enterprise

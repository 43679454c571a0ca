// An XER file loaded into a new enterprise database as vantry-db loads it,
// then every kind of business object exported from the rows it left, as
// the bridge hands them to an import. A file the loader refuses must leave
// the database as it was (the load is one transaction).
#include <optional>
#include <string>
#include <vector>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

using enterprise::BusinessObject;

long long EnterpriseRowCount(enterprise::SqlConnection& db) {
  long long rows = 0;
  for (std::string_view table : enterprise::EnterpriseTables()) {
    const auto value = db.QueryValue("SELECT count(*) FROM " + std::string(table));
    if (value && *value) rows += std::stoll(**value);
  }
  return rows;
}

std::vector<enterprise::ExportPart> EveryObjectKind() {
  std::vector<enterprise::ExportPart> parts;
  for (int kind = static_cast<int>(BusinessObject::kEps); kind <= static_cast<int>(BusinessObject::kProjectPortfolio);
       ++kind)
    parts.push_back({static_cast<BusinessObject>(kind), std::nullopt, {}, {}, std::nullopt, {}});
  // Activities with a code and a user field child each, and those of one
  // project, as the import asks for them.
  parts.push_back({BusinessObject::kActivity,
                   std::string("1"),
                   {},
                   {},
                   std::nullopt,
                   {{enterprise::ExtraChild::Kind::kCode, "1"}, {enterprise::ExtraChild::Kind::kUdf, "1"}}});
  return parts;
}

std::string EnterpriseFileBytes(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, bytes, error)) FuzzFailure("a file the target wrote or bundles cannot be read");
  return bytes;
}

// Loads the XER bytes and exports the parts (every kind of object when
// none); the export's file text, or none when the loader refused the file
// or the export failed.
std::optional<std::string> LoadAndExport(std::span<const std::uint8_t> xerBytes,
                                         std::vector<enterprise::ExportPart> parts = {}) {
  const std::filesystem::path xer = WriteFuzzFile("load.xer", xerBytes);
  enterprise::SqliteConnection db(":memory:", {.create = true});
  enterprise::CreateEnterpriseSchema(db);
  const long long before = EnterpriseRowCount(db);
  try {
    enterprise::LoadXerIntoDatabase(xer, db);
  } catch (const enterprise::XerLoadError&) {
    if (EnterpriseRowCount(db) != before) FuzzFailure("a refused XER file left rows in the database");
    return std::nullopt;
  }
  const std::filesystem::path out = xer.parent_path() / "objects.xml";
  std::optional<std::string> exported;
  try {
    enterprise::ExportBusinessObjects(db, parts.empty() ? EveryObjectKind() : std::move(parts), out);
    exported = EnterpriseFileBytes(out);
  } catch (const enterprise::ExportError&) {
    // The database refused a statement: reported to the import, no file.
    if (std::filesystem::exists(out)) FuzzFailure("a failed export left a file");
  }
  std::filesystem::remove(out);
  return exported;
}

std::vector<std::string> BundledXerFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SourceTreePath("tests/data/xer")))
    if (entry.path().extension() == ".xer") files.push_back(EnterpriseFileBytes(entry.path()));
  return files;
}

}  // namespace

void FuzzEnterpriseDatabase(std::span<const std::uint8_t> input) { (void)LoadAndExport(input); }

std::vector<std::string> EnterpriseDatabaseSeeds() { return BundledXerFiles(); }

namespace {

std::vector<std::string> ExportsOfBundledFiles(const std::vector<enterprise::ExportPart>& parts) {
  std::vector<std::string> exports;
  for (const std::string& xer : BundledXerFiles()) {
    const auto bytes = std::as_bytes(std::span(xer));
    if (auto text = LoadAndExport({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, parts))
      exports.push_back(std::move(*text));
  }
  return exports;
}

}  // namespace

std::vector<std::string> ExportedBusinessObjectFiles() { return ExportsOfBundledFiles({}); }

std::vector<std::string> ExportedCalendarAnswers() {
  // As the bridge's calendar export writes them: every calendar, every field.
  return ExportsOfBundledFiles({{BusinessObject::kCalendar, std::nullopt, {}, {}, std::nullopt, {}}});
}

}  // namespace quel

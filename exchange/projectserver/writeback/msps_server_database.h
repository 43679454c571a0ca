#pragma once
// The Project Server database as the write-back writes it: the SQLite file
// that stands in for the server database (the one a server connection text
// names), its write views being tables of that file. Every value goes in as
// a bound parameter of a statement prepared once per view and kind and
// reused; names of views and columns come from the installed data map and
// are refused unless they are plain names. One transaction per run.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace quel {

struct MspsDefinition;

// A value as the view's column takes it: text, a number, a whole number.
using MspsValue = std::variant<std::string, double, std::int64_t>;

class MspsServerDatabase {
 public:
  MspsServerDatabase() = default;
  ~MspsServerDatabase();
  MspsServerDatabase(const MspsServerDatabase&) = delete;
  MspsServerDatabase& operator=(const MspsServerDatabase&) = delete;

  // Opens the database of the connection text; false with the reason.
  bool Open(std::string_view connectionText, std::string& error);
  bool Begin(std::string& error);
  bool Commit(std::string& error);
  void Rollback();

  // PROJ_OPT_MINUTES_PER_DAY of the project in MSP_PROJECTS_PROJ_WRITEVIEW:
  // true with the value (480 for an empty one), false without a row; a
  // database error gives false with `error` set.
  bool MinutesPerDay(long project, int& minutes, std::string& error);
  // "Update MSP_PROJECTS_PROJ_WRITEVIEW set <column> = 1 where PROJ_ID = ?".
  bool SetEditedFlag(std::string_view column, long project, std::string& error);

  // The row of the project, category 0, the reference and the definition's
  // field gets the value: updated when it exists, else inserted; a
  // duration's row also DUR_FMT = 7 (days).
  bool WriteValue(const MspsDefinition& definition, long project, long reference, const MspsValue& value,
                  std::string& error);
  bool DeleteValue(const MspsDefinition& definition, long project, long reference, std::string& error);

  // How the statements read in the log (their values shown).
  static std::string WriteText(const MspsDefinition& definition, long project, long reference, const std::string& value);
  static std::string DurationFormatText(const MspsDefinition& definition, long project, long reference);

 private:
  // The statement of the text, prepared once; null with `error` set.
  sqlite3_stmt* Prepared(const std::string& text, std::string& error);
  // Runs a bound statement to its end: the rows it changed, -1 on an error.
  int Run(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  bool inTransaction_ = false;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// Whether a definition's prefix and kind are plain names and its field a
// number, so that they may name a view and its columns.
bool IsUsableMspsDefinition(const MspsDefinition& definition);

}  // namespace quel

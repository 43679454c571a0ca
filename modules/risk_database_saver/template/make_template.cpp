// Builds the reporting database template from its SQL at build time: a new
// file with the tables, replaced only when complete.
//   quel_make_reporting_template <tables.sql> <template.db>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <tables.sql> <template.db>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream sql;
  sql << in.rdbuf();
  if (!in && !in.eof()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::filesystem::path target = argv[2];
  const std::filesystem::path partial = target.string() + ".part";
  std::filesystem::remove(partial);
  sqlite3* db = nullptr;
  char* message = nullptr;
  const bool made = sqlite3_open(partial.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!made) std::fprintf(stderr, "%s\n", message != nullptr ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  sqlite3_close(db);
  if (!made) return 1;
  std::filesystem::rename(partial, target);
  return 0;
}

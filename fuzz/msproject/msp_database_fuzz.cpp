// Project database files, Jet or SQLite: any bytes are opened and read or
// refused with a record source error; every table read gives rows as long
// as its columns.
#include <string>
#include <vector>

#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"
#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"

namespace quel {

// Opens the input through a provider string and reads three sources from it: a bare table name, a
// select with one condition, and one with named columns and two conditions. A RecordSourceError
// must carry a description at either level. An exception of another type is not caught here and
// ends the run as a crash.
void FuzzMspDatabase(std::span<const std::uint8_t> input) {
  const std::filesystem::path file = WriteFuzzFile("fuzz.mpd", input);
  try {
    auto connection = RecordConnection::Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.string());
    for (const char* source : {"MSP_PROJECTS", "select * from MSP_CALENDARS where PROJ_ID = 1",
                               "select CAL_UID, CAL_NAME from MSP_CALENDARS where PROJ_ID = 3 and CAL_IS_BASE_CAL = -1"}) {
      // The inner try keeps a refused source from ending the loop, so the remaining sources are
      // still tried on the same connection.
      try {
        Recordset rows = connection->OpenRecordset(source);
        const std::size_t width = rows.GetTable().columns.size();
        for (const std::vector<Variant>& row : rows.GetTable().rows)
          if (row.size() != width) FuzzFailure("a row not as long as its columns");
        // The rows were checked directly above; this pass reaches them again through the cursor
        // and by column name.
        for (bool more = rows.MoveFirst(); more; more = rows.MoveNext()) {
          for (const std::string& column : rows.GetTable().columns) (void)rows.GetField(column).BaseType();
        }
      } catch (const RecordSourceError& error) {
        if (error.Description().empty()) FuzzFailure("a refused table without a reason");
      }
    }
  } catch (const RecordSourceError& error) {
    if (error.Description().empty()) FuzzFailure("a refused file without a reason");
  }
}

std::vector<std::string> MspDatabaseSeeds() {
  std::vector<std::string> seeds;
  const std::filesystem::path file = WriteFuzzFile("seed.mpd", {});
  std::string error, bytes;
  if (WriteSqliteFixture(file, kTwoProjectsSql) && ReadWholeFile(file, bytes, error)) seeds.push_back(bytes);
  // The length 20 is needed because the literal holds zero bytes and would otherwise end at the
  // first, giving an empty string. With 4076 more zeros the seed is 4096 bytes.
  seeds.push_back(std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(4076, '\0'));
  return seeds;
}

}  // namespace quel

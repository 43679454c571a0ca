/*
 * Returns the XER table readers as one ordered list of callables taking the import.
 */
#include "exchange/xer/xer_table_readers.h"

namespace quel {

std::vector<std::function<void(XerImport&)>> XerTableReaders() {
  return {ReadXERProjects,   [](XerImport& xer) { ReadXERCalendars(xer); }, ReadXERWBS, ReadXERScheduleOptions,
          ReadXERActivities, ReadXERRelationships};
}

}  // namespace quel

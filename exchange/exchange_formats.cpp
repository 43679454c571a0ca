#include "exchange/exchange_formats.h"

#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_table_readers.h"

namespace quel {

// The XML plan file reader does not read tasks and resources yet.
void RegisterImportFormats(ImportReaders& readers) { RegisterXerReader(readers, {.makeProgressWindow = {}, .tableReaders = XerTableReaders()}); }

}  // namespace quel

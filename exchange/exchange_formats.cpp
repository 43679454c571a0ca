#include "exchange/exchange_formats.h"

#include "exchange/framework/import_reader_table.h"

namespace quel {

// The XML plan file and XER readers do not read tasks and resources yet.
void RegisterImportFormats(ImportReaders& /*readers*/) {}

}  // namespace quel

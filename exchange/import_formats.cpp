#include "exchange/import_formats.h"

#include "exchange/framework/import_reader_table.h"

namespace quel {

void RegisterImportFormats(ImportReaders& /*readers*/) {}

}  // namespace quel

#include "exchange/exchange_formats.h"

#include "exchange/framework/import_reader_table.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_table_readers.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {

void RegisterImportFormats(ImportReaders& readers) {
  RegisterXerReader(readers, {.makeProgressWindow = {}, .tableReaders = XerTableReaders()});
  RegisterXmlPlanReader(readers);
  RegisterMpxReader(readers);
}

}  // namespace quel

#include "exchange/exchange_formats.h"

#include "exchange/framework/import_reader_table.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {

// The XER reader does not read tasks and resources yet.
void RegisterImportFormats(ImportReaders& readers) { RegisterXmlPlanReader(readers); }

}  // namespace quel

/*
 * Passes the caller's table on to the XML plan reader, which registers itself there.
 */
#include "exchange/import_formats.h"

#include "exchange/framework/import_reader_table.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {

void RegisterImportFormats(ImportReaders& readers) { RegisterXmlPlanReader(readers); }

}  // namespace quel

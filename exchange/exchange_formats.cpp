#include "exchange/exchange_formats.h"

#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {

void RegisterImportFormats(ImportReaders& readers) {
  RegisterXmlPlanReader(readers);
  RegisterXerReader(readers);
}

bool ExchangeFileWriters::CanWrite(PlanSaveFormat format) const { return xmlPlan_.CanWrite(format); }

bool ExchangeFileWriters::Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) {
  return xmlPlan_.CanWrite(format) && xmlPlan_.Write(plan, format, path);
}

}  // namespace quel

/*
 * Registers the readers of the imported file formats in one table and sends each foreign save to
 * the writer that accepts its format. The two halves share no state: registration fills the
 * caller's table, while saving goes through one dispatcher that owns its writers.
 */
#include "exchange/exchange_formats.h"

#include <array>

#include "exchange/framework/import_reader_table.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "exchange/olderplanner/mallor_import.h"
#include "exchange/safran/safran_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/xer_plan_foreign_writer.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xml/xml_plan_foreign_writer.h"
#include "exchange/xml/xml_plan_reader.h"

namespace quel {
namespace {

// Hands each save to the writer of its format.
class ForeignWriters final : public IPlanForeignWriter {
 public:
  bool CanWrite(PlanSaveFormat format) const override { return Find(format) != nullptr; }
  bool Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) override {
    // A format that no writer accepts gives false here, without the path being touched.
    IPlanForeignWriter* writer = Find(format);
    return writer != nullptr && writer->Write(plan, format, path);
  }

 private:
  IPlanForeignWriter* Find(PlanSaveFormat format) const {
    // Writers are asked in array order, so the first to accept a format gets it.
    for (IPlanForeignWriter* writer : writers_)
      if (writer->CanWrite(format)) return writer;
    return nullptr;
  }

  XmlPlanForeignWriter xml_;
  XerPlanForeignWriter xer_;
  // Points at the two members above, so a copied object would still refer to the original's
  // writers.
  std::array<IPlanForeignWriter*, 2> writers_{&xml_, &xer_};
};

}  // namespace

void RegisterImportFormats(ImportReaders& readers, const ImportProgressWindows& makeProgressWindow) {
  // The XER reader also takes its table readers here.
  RegisterXerReader(readers, {.makeProgressWindow = makeProgressWindow, .tableReaders = XerTableReaders()});
  RegisterXmlPlanReader(readers, makeProgressWindow);
  RegisterProjectXmlReader(readers);
  RegisterProjectDatabaseReader(readers, makeProgressWindow);
  RegisterProjectAutomationReader(readers, makeProgressWindow);
  RegisterMpxReader(readers);
  RegisterSafranReader(readers, makeProgressWindow);
  RegisterMallorReader(readers, makeProgressWindow);
}

IPlanForeignWriter& PlanForeignWriters() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for documents that hold it.
  static ForeignWriters writers;
  return writers;
}

}  // namespace quel

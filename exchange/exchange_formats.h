#pragma once
// The file formats of other programs that plans are read from and saved as:
// their readers registered in one table, their writers behind the document's
// one port for foreign saves.
#include "document/files/plan_save_format.h"
#include "exchange/xml/xml_plan_foreign_writer.h"

namespace quel {

class ImportReaders;

void RegisterImportFormats(ImportReaders& readers);

class ExchangeFileWriters final : public IPlanForeignWriter {
 public:
  bool CanWrite(PlanSaveFormat format) const override;
  bool Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) override;

 private:
  XmlPlanForeignWriter xmlPlan_;
};

}  // namespace quel

/*
 * Saves by constructing a CXERExport, which takes plan, path and version together, then asks it
 * whether writing succeeded; other formats return false before one is created.
 */
#include "exchange/xer/xer_plan_foreign_writer.h"

#include "exchange/xer/export/xer_export.h"

namespace quel {

bool XerPlanForeignWriter::CanWrite(PlanSaveFormat format) const { return format == PlanSaveFormat::Xer; }

bool XerPlanForeignWriter::Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) {
  if (!CanWrite(format)) return false;
  const CXERExport writer(plan, path, kXerExportVersion5);
  return writer.Written();
}

}  // namespace quel

/*
 * Answers a save request for the XML plan format by running an exporter and reporting any result
 * but Written as false; other formats are refused first.
 */
#include "exchange/xml/xml_plan_foreign_writer.h"

#include "exchange/xml/quellarion_xml_export.h"

namespace quel {

bool XmlPlanForeignWriter::CanWrite(PlanSaveFormat format) const { return format == PlanSaveFormat::XmlPlan; }

bool XmlPlanForeignWriter::Write(CBrenmoDoc& plan, PlanSaveFormat format, const std::filesystem::path& path) {
  if (!CanWrite(format)) return false;
  const CQuellarionXMLExport writer(plan, path, nullptr);
  return writer.GetResult() == XmlPlanWriteResult::Written;
}

}  // namespace quel

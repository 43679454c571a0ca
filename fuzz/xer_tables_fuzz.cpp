// The XER table access and the choices read from it: any bytes read
// without a crash or a hang, every table record by record and every value
// decoded under a double-byte and a single-byte code page.
#include <string>
#include <vector>

#include "core/application_context.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_project_choice.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/xer_udf_mappings.h"
#include "fuzz/fuzz_targets.h"

namespace quel {

void FuzzXerTables(std::span<const std::uint8_t> input) {
  XerTableAccess file(WriteFuzzFile("plan.xer", input));
  file.ReadXERHeader();
  (void)file.GetHeaderVersion();
  (void)file.HasEndLine();
  for (int table = 0; table <= 19; ++table) {
    file.SetCodePage(table % 2 == 0 ? 932 : 1252);
    if (!file.SeekXERTable(table)) continue;
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      for (const std::string& name : file.GetFieldNames()) {
        const std::string value = file.GetXERValue(name);
        (void)ParseXerDateText(value);
        (void)XerIdentifier(value);
      }
    }
  }
  ApplicationContext context;
  XerProjectChoice choice;
  OpenXerProjectChoice(context, file, choice);
  (void)CheckXerProjectChoice(choice);
  XerUdfMappingChoice mappings;
  OpenXerUdfMappings(file, choice.listedProjectCount, mappings);
}

std::vector<std::string> XerTablesSeeds() {
  return {
      "ERMHDR\t6.0.0\t2009-03-01\tProject\ta\tb\tdb\tProject Management\tUSD\r\n"
      "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\t\r\n%R\t1\tNORTH\tY\t\r\n%R\t2\t\x82\xA0\tY\t\r\n"
      "%T\tUDFTYPE\r\n%F\tudf_type_id\ttable_name\tudf_type_label\tlogical_data_type\t\r\n"
      "%R\t5\tTASK\tRisk\tFT_TEXT\t\r\n"
      "%T\tTASK\r\n%F\ttask_id\ttask_name\tact_start_date\t\r\n%R\t1\t\"a\tb\"\"c\"\t2009-03-02 08:00\t\r\n%R\t2\r\n"
      "%E\r\n",
      "\xEF\xBB\xBF" "ERMHDR\t7.0.0\n%T\t TASK \n%F\ta\n%R\t\"open\n",
  };
}

}  // namespace quel

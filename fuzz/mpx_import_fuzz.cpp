// The MPX reader: any bytes imported into a new plan of days and one of
// hours without a crash or a hang.
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/mpx/mpx_import.h"
#include "exchange/mpx/mpx_import_driver.h"
#include "fuzz/fuzz_targets.h"

namespace quel {

// Imports the same bytes twice, each time with its own context, plan and import run, so nothing
// carries over between passes. The text is handed over in memory, and no file called plan.mpx is
// written here. The context is declared first because locals are destroyed in reverse order, so it
// outlives the plan and readers built on it.
void FuzzMpxImport(std::span<const std::uint8_t> input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  // One unit per day gives the plan of days, 24 the plan of hours.
  for (int unitsPerDay : {1, 24}) {
    ApplicationContext context;
    CBrenmoDoc plan(context);
    plan.OnNewDocument();
    CImport run(context, plan);
    CMPXImport mpx(run, "plan.mpx");
    mpx.SetSubUnitsPerDay(unitsPerDay);
    mpx.SetText(bytes);
    ReadMpxFile(mpx);
  }
}

std::vector<std::string> MpxImportSeeds() {
  // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
  // the b would otherwise join it.
  return {
      "MPX,Microsoft Project for Windows,4.0,ANSI\r\n10,$,0,2,\",\",.\r\n11,2,1,0,8,40\r\n"
      "12,1,0,480,/,:,am,pm,1\r\n20,Standard,0,1,1,1,1,1,0\r\n25,2,8:00am,12:00pm,1:00pm,5:00pm\r\n"
      "26,25/12/09,26/12/09,0\r\n30,Plan,Co,Me,Standard,02/03/09,,,16/03/09\r\n41,40,1,48,41,42\r\n"
      "50,3,Fred,Standard,1,$40.00/h\r\n55,Standard,2,2,2,2,2,2,0\r\n56,7,8:00am,12:00pm\r\n"
      "57,01/04/09,,1,9:00am,1:00pm\r\n61,90,1,40,3,70,91,68,58,59,44,81,46,47,48\r\n"
      "70,1,A,10d,1,,,,02/03/09,,30\r\n71,a\x7f" "b\r\n75,3,1\r\n70,2,B,5d,2,\"1,3SS+2d\",Must Start On,04/03/09\r\n"
      "70,3,C,1h,0,2FF-1d,,,,05/03/09,,Yes,2d,3d,5d\r\n",
      "MPX;x\r\n12;0;1;0;-;:;am;pm;13\r\n40;ID;Name\r\n50;R;R\r\n60;ID;Outline Level;Predecessors\r\n"
      "70;A;150;\"B;\"\r\n70;B;-3;A%\r\n70;\"\r\n",
  };
}

}  // namespace quel

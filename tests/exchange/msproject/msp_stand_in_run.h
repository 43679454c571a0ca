#pragma once
// Import runs with the Microsoft Project stand-in in the process's class
// registry and the object-model reader registered beside the Project XML
// one: files read as File > Open does, or as the program's Microsoft
// Project commands do.
#include <filesystem>
#include <optional>

#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {

class MspStandInRun : public MspXmlImportRun {
 protected:
  MspStandInRun() {
    RegisterMSProjectClass(registry_);
    SetProcessClassRegistry(&registry_);
    RegisterProjectXmlReader(test_.Readers());
    RegisterProjectAutomationReader(test_.Readers());
  }
  ~MspStandInRun() override { SetProcessClassRegistry(nullptr); }

  // Imports the file into a new plan: `type` the import type the run starts
  // with (5 reads ".xml" through Microsoft Project), `fromAddIn` the add-in's
  // hand-over.
  int ImportFile(const std::filesystem::path& file, std::optional<int> type = kImportEntryMsProject,
                 bool fromAddIn = false) {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = test_.Files() / "imported.plan";
    options.importType = type;
    return run.Import(file, fromAddIn, options);
  }

  ClassRegistry registry_;
};

}  // namespace quel

#pragma once
// xmllint's verdict on a register text against the register's schema.
#include <fstream>
#include <string>

#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::regimport {

inline bool OfTheRegisterSchema(const std::string& text) {
  TempDir folder;
  std::ofstream(folder.path() / "register.xml") << text;
  return ProgramOutput("xmllint", {"--noout", "--schema", SourceTreePath("resources/RiskRegister/RiskRegister.xsd").string(),
                                   (folder.path() / "register.xml").string()})
      .has_value();
}

}  // namespace quel::regimport

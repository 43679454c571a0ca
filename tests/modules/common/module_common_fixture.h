#pragma once
#include "tests/modules/module_program_fixture.h"

namespace quel {

using ModuleCommonTest = ModuleProgramTest;

}  // namespace quel

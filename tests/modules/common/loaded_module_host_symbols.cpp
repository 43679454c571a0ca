// The program the modules load into carries the platform's progress windows.
// A module built with the undefined-behaviour checks names their type
// information, so this suite, standing in for the program, carries them too.
#include <typeinfo>

#include "platform/widgets/progress_window.h"

namespace quel::loaded_module_host {

[[maybe_unused]] const std::type_info& kRecordingProgressWindowType = typeid(RecordingProgressWindow);

}  // namespace quel::loaded_module_host

#pragma once
// The program's own template plan, from which File > New makes new plans
// when the user has no template of their own.
#include <filesystem>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;

// Makes `plan` the template's content: a new empty plan whose new tasks
// work on its "Standard" calendar.
void MakeNewPlanTemplate(CBrenmoDoc& plan);

// Writes that template to `path`; false (the reason in the context's last
// error) when it cannot be written.
bool WriteNewPlanTemplate(ApplicationContext& context, const std::filesystem::path& path);

}  // namespace quel

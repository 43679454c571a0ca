// Writes a new, empty plan to the path given: the template from which the
// program makes new plans when the user has none of their own.
#include <cstdio>
#include <filesystem>

#include "core/application_context.h"
#include "document/files/new_plan_template.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <template path>\n", argv[0]);
    return 2;
  }
  quel::ApplicationContext context;
  if (!quel::WriteNewPlanTemplate(context, std::filesystem::path(argv[1]))) {
    std::fprintf(stderr, "cannot write the template plan %s: %s\n", argv[1], context.m_strLastError.c_str());
    return 1;
  }
  return 0;
}

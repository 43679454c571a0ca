#pragma once
// A parameter handed to an XSL style sheet, and what running a sheet gave.
#include <string>

namespace quel {

struct xslParameterStruct {
  std::string name;
  std::string value;
};

enum class StyleSheetOutcome {
  Done,
  // The sheet's file is missing or is not well-formed XML.
  NotLoaded,
  // The sheet is XML but not a style sheet libxslt accepts.
  NotCompiled,
  // The transformation itself failed.
  Failed,
};

struct StyleSheetRun {
  StyleSheetOutcome outcome = StyleSheetOutcome::Failed;
  // The bytes the sheet produced, in its output encoding.
  std::string output;
  // What the processor reported: its errors, and the messages of a sheet
  // that stopped itself.
  std::string message;
  // The sheet stopped itself (a terminating message).
  bool stoppedBySheet = false;
};

}  // namespace quel

/*
 * Sets up the libraries once for the process, then silences the error handlers of each calling
 * thread on its first call.
 */
#include "platform/xml/xml_library.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxslt/xsltutils.h>

#include <mutex>

namespace quel {
namespace {

void IgnoreMessage(void*, const char*, ...) {}
void IgnoreError(void*, xmlError*) {}

}  // namespace

void InitialiseXmlLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    // The xmlThrDef functions set the defaults that threads started later begin with; threads
    // already running need the calls further down.
    xmlThrDefSetGenericErrorFunc(nullptr, IgnoreMessage);
    xmlThrDefSetStructuredErrorFunc(nullptr, IgnoreError);
  });
  // The handlers are kept per thread.
  thread_local bool threadDone = false;
  if (threadDone) return;
  threadDone = true;
  xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
  xmlSetStructuredErrorFunc(nullptr, IgnoreError);
  xsltSetGenericErrorFunc(nullptr, IgnoreMessage);
}

}  // namespace quel

#pragma once
// What the XML layer tells the user: a status text with the wait cursor for
// the length of an operation, messages from the string table, and the
// message for a document that failed to load.
#include <string>

#include "platform/xml/xml_error.h"


namespace quel {

class ApplicationContext;

// Shows the status text (a string-table number) and the wait cursor; clears
// both when it goes. Does nothing without a context.
class XmlBusyScope {
 public:
  XmlBusyScope(const ApplicationContext* context, unsigned int statusText);
  ~XmlBusyScope();
  XmlBusyScope(const XmlBusyScope&) = delete;
  XmlBusyScope& operator=(const XmlBusyScope&) = delete;

 private:
  const ApplicationContext* context_;
};

// A message box with an OK button; the application's title as caption when
// none is given. Nothing without a context.
void ShowXmlMessage(ApplicationContext* context, const std::string& text, const std::string& caption = {});
// "The document failed to load for the following reasons. ..." with the
// code, reason, line, position, source text and address.
void ShowXmlParseError(ApplicationContext* context, const XmlParseError& error);

}  // namespace quel

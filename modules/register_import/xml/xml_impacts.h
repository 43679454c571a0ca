#pragma once
// The builders of a risk's or an action's impact values and of a risk's
// user field values, with their collections.
#include <string>

#include "modules/register_import/xml/keyed_builders.h"
#include "modules/register_import/xml/xml_build_context.h"

namespace quel::regimport {

class clsXmlImpact {
 public:
  std::string m_strName;
  // The level's short name; written as its position.
  std::string m_strValue;

  CXmlNodeWrapper GetNode(XmlBuildContext& context);
};

class clsXmlImpacts : public KeyedBuilders<clsXmlImpact> {};

class clsXmlUserfield {
 public:
  std::string m_strID;
  std::string m_strName;
  std::string m_strValue;
  // "Start Date" or "Finish Date" (exactly) write the value as a date.
  std::string m_strType;

  CXmlNodeWrapper GetNode(XmlBuildContext& context);
};

class clsXMLUserfields : public KeyedBuilders<clsXmlUserfield> {
 public:
  // Without a user field an empty member is given back and nothing added.
  clsXmlUserfield& Add(const clsXmlUserfield* userfield, std::string_view key = {});

 private:
  clsXmlUserfield unadded_;
};

// Appends the members' elements to the parent, in collection order.
template <typename Collection>
void AppendMembers(CXmlNodeWrapper& parent, Collection& members, XmlBuildContext& context) {
  members.ForEach([&](auto& member) { parent.AppendChild(member.GetNode(context)); });
}

}  // namespace quel::regimport

#pragma once
// Open Plan databases for tests, written by the fixture loader from a
// description text (exchange/openplan/fixture/openplan_fixture.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/xml/xml_element.h"
#include "exchange/openplan/fixture/openplan_fixture.h"

namespace quel::openplan {

inline void WriteTestOpenPlanDatabase(const std::filesystem::path& database, const std::string& body) {
  const std::optional<XmlElement> root = ParseXmlDocument("<openplan><user user_id=\"PLANNER\" password=\"planner\"/>" +
                                                          body + "</openplan>");
  ASSERT_TRUE(root) << "the description is not well-formed";
  WriteOpenPlanFixture(*root, database);
}

}  // namespace quel::openplan

#include "platform/automation/class_registry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/automation/enum_variant.h"

namespace quel {
namespace {

constexpr const char* kRegistryTestClassId = "{5D1C7A40-8E2B-4C71-9A3F-0B6E2D4C8A11}";

std::string RegistryTestText() {
  return std::string("# comment\n") + "class\t" + kRegistryTestClassId + "\tApplication Class\n" +
         "progid\tQuellarion8.Application.1\t" + kRegistryTestClassId + "\n" +
         "progid\tQuellarion8.Application\t" + kRegistryTestClassId + "\tQuellarion8.Application.1\n" +
         "local\t" + kRegistryTestClassId + "\t/opt/q/VarendelRiskAnalysis\t/run/q.socket\t-Automation\n" +
         "progid\tbroken line\n" + "inproc\t{not-a-class-id}\tlib.so\tEntry\r\n";
}

TEST(ClassRegistry, ResolvesProgIdsThroughTheCurrentVersion) {
  ClassRegistry registry;
  registry.LoadText(RegistryTestText(), "test");
  EXPECT_EQ(registry.ResolveClassId("quellarion8.application"), kRegistryTestClassId);
  EXPECT_EQ(registry.ResolveClassId("Quellarion8.Application.1"), kRegistryTestClassId);
  EXPECT_FALSE(registry.ResolveClassId("Quellarion8.Plan"));
  EXPECT_EQ(registry.ProgIdOf(kRegistryTestClassId), "Quellarion8.Application.1");
  const ClassEntry* entry = registry.FindClass(kRegistryTestClassId);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->executable, "/opt/q/VarendelRiskAnalysis");
  EXPECT_EQ(entry->endpoint, "/run/q.socket");
  EXPECT_EQ(entry->arguments, std::vector<std::string>{"-Automation"});
  EXPECT_EQ(entry->description, "Application Class");
  ASSERT_EQ(registry.Problems().size(), 2u) << "both damaged lines are noted, the rest counts";
  EXPECT_NE(registry.Problems()[0].find("test:6"), std::string::npos) << registry.Problems()[0];
}

TEST(ClassRegistry, CreatesThroughTheRunningFactoryOrRefuses) {
  ClassRegistry registry;
  registry.LoadText(RegistryTestText(), "test");
  Ref<Dispatch> object;
  EXPECT_EQ(registry.CreateInProcess("No.Such.Class", object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(registry.CreateInProcess("Quellarion8.Application", object), CO_E_SERVER_EXEC_FAILURE)
      << "only a local server is registered";
  Ref<Dispatch> live = MakeRef<EnumVariant>(std::vector<Variant>{});
  registry.RegisterRunningFactory(kRegistryTestClassId, [live] { return live; });
  EXPECT_EQ(registry.CreateInProcess("Quellarion8.Application", object), S_OK);
  EXPECT_EQ(object, live);
  registry.RevokeRunningFactory(kRegistryTestClassId);
  EXPECT_EQ(registry.CreateInProcess("Quellarion8.Application", object), CO_E_SERVER_EXEC_FAILURE);
}

TEST(ClassRegistry, WritesARegistrationThatReadsBack) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quel_registry_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  ClassEntry entry;
  entry.classId = kRegistryTestClassId;
  entry.description = "Application Class";
  entry.executable = "/opt/q/VarendelRiskAnalysis";
  entry.endpoint = "/run/q.socket";
  entry.arguments = {"-Automation"};
  ASSERT_TRUE(WriteRegistrationFile(
      folder / "Quellarion8.registration",
      FormatLocalServerRegistration(entry, "Quellarion8.Application.1", "Quellarion8.Application")));
  ClassRegistry registry;
  registry.LoadFolder(folder);
  EXPECT_TRUE(registry.Problems().empty());
  EXPECT_EQ(registry.ResolveClassId("Quellarion8.Application"), kRegistryTestClassId);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quel

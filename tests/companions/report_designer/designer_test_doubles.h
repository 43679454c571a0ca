#pragma once
// What the designer's tests stand in for the user: save dialogs answered in
// order (an empty text is a cancel), and a small register the program could
// have written.
#include <string>
#include <vector>

#include "platform/file_dialog_system.h"

namespace quel {

class ScriptedDesignerDialogs final : public IFileDialogSystem {
 public:
  FileDialogAnswer Run(const FileDialogRequest& request) override;
  std::vector<std::string> answers;
  std::vector<FileDialogRequest> shown;
};

// A register with impacts Cost and Time, owners Smith, smith and Jones, a
// list user field Region, a date user field "Start On" and a "Code" field.
inline FileDialogAnswer ScriptedDesignerDialogs::Run(const FileDialogRequest& request) {
  shown.push_back(request);
  FileDialogAnswer answer;
  if (answers.empty()) return answer;
  const std::string path = answers.front();
  answers.erase(answers.begin());
  if (path.empty()) return answer;
  answer.accepted = true;
  answer.paths = {path};
  return answer;
}

inline std::string SampleRegisterText() {
  return R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister" Version="2.1"><RiskRegister><Risks>)"
         R"(<Risk IsVisible="true" ID="R1"><ID>R1</ID><Title>Flood</Title><Owner>Smith</Owner><RBS>Site</RBS>)"
         R"(<ResponseActions><ResponseAction><Description>Pump</Description><Responsibility>Ann</Responsibility>)"
         R"(</ResponseAction></ResponseActions></Risk>)"
         R"(<Risk IsVisible="true" ID="R2"><ID>R2</ID><Title>Strike</Title><Owner>smith</Owner>)"
         R"(<ResponseActions><ResponseAction><Description>Talk</Description><Responsibility>ann</Responsibility>)"
         R"(</ResponseAction></ResponseActions></Risk>)"
         R"(<Risk IsVisible="true" ID="R3"><ID>R3</ID><Title>Frost</Title><Owner>Jones</Owner></Risk>)"
         R"(</Risks><PID><LevelTypes><LevelType Name="Manageability"><Levels><Level Position="0"><ShortName>E</ShortName>)"
         R"(<FullName>Easy</FullName><Color>#00FF00</Color></Level><Level Position="1"><ShortName>H</ShortName>)"
         R"(<FullName>Hard</FullName><Color>#FF0000</Color></Level></Levels></LevelType>)"
         R"(<LevelType Name="Proximity"><Levels><Level Position="0"><ShortName>S</ShortName><FullName>Soon</FullName>)"
         R"(<Color>#FF0000</Color></Level></Levels></LevelType></LevelTypes>)"
         R"(<ImpactDefinitions><ImpactDefinition Name="Cost"><Name>Cost</Name></ImpactDefinition>)"
         R"(<ImpactDefinition Name="Time"><Name>Time</Name></ImpactDefinition></ImpactDefinitions></PID>)"
         R"(<UserFieldDefinitions><UserFieldDefinition ID="U0"><ID>U0</ID><Name>Region</Name><Type>List</Type>)"
         R"(<ListValues><Value>North</Value><Value>South</Value></ListValues></UserFieldDefinition>)"
         R"(<UserFieldDefinition ID="U1"><ID>U1</ID><Name>Start On</Name><Type>Start Date</Type></UserFieldDefinition>)"
         R"(<UserFieldDefinition ID="U2"><ID>U2</ID><Name>Code</Name><Type>Code</Type></UserFieldDefinition>)"
         R"(</UserFieldDefinitions></RiskRegister></qlrr:Quellarion>)";
}

}  // namespace quel

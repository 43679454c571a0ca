#pragma once
// The commands with more than a few steps, each in its own file.
namespace quel {

class CRiskRegisterDlg;
class IRegisterCommandHost;

// File > Export Risk Register As...: the register document, the editor page
// or the spreadsheet module, by the chosen file's extension.
void OnExportRegister(CRiskRegisterDlg& reg, IRegisterCommandHost& host);
// Tools > Build Exposure Risk Plan...: the builder over the register's own
// plan, which is marked changed whatever the builder did.
void OnBuildExposure(CRiskRegisterDlg& reg, IRegisterCommandHost& host);

}  // namespace quel

// Albums, players and opening files.
#include "app/frmMainForm.h"

void TfrmMain::OpenSelected1Click() {}
void TfrmMain::BuildAlbum1Click() {}
void TfrmMain::Configure1Click() {}
void TfrmMain::Tools1Click() {}
void TfrmMain::SendToWinAmp1Click(QObject*) {}
void TfrmMain::WinAmp1Click(QObject*) {}

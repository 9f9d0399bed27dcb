// Editing the catalogue: tracks, discs and applications.
#include "app/frmMainForm.h"

void TfrmMain::AddApplication1Click() {}
void TfrmMain::btnDelTrackClick() {}
void TfrmMain::btnEditTrackClick() {}
void TfrmMain::BatchEdit1Click() {}
void TfrmMain::btnDelDiscClick() {}
void TfrmMain::EditDisc1Click() {}

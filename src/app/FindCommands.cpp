// Find: the results grid over the catalogue.
#include "app/frmMainForm.h"

void TfrmMain::Filter1Click() {}

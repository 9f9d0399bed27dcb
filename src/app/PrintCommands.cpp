// Printing the grid in view, and the About window.
#include "app/frmMainForm.h"

void TfrmMain::Print1Click() {}
void TfrmMain::About1Click() {}

#include "app/WindowCommands.h"

void WindowCommands::SetForms(const WindowForms& forms)
{
    DriveMapDialog* driveMapEdit = forms_.DriveMapEdit;
    forms_ = forms;
    forms_.DriveMapEdit = driveMapEdit;
}

void WindowCommands::SetDriveMapDialog(DriveMapDialog* form, DriveMap* map)
{
    forms_.DriveMapEdit = form;
    driveMap_ = map;
}

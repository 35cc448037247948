#pragma once
// What a screen reader calls the program's windows: the main window and the help window are
// frames, the Modify LBA dialog a dialog. Installed once, before the windows are made.

void InstallWindowRoles();

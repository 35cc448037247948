#pragma once
// The window in the user's language: its own texts and Qt's (the standard buttons, the file
// dialog, the fields' context menus), where a translation exists; otherwise English.

namespace vexmar::inspector {

// Once the application object is made, before any window: the locale's languages are tried in
// the order the user prefers them (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG).
void LoadWindowTranslations();

} // namespace vexmar::inspector

#pragma once
// Qt's own texts in the user's language: the fields' standard context menu, the help page's, the
// names of keys. The program's own texts are not translated; they stay as designed.

namespace vexmar {

// Installs Qt's translations for the user's locale, where Debian's qt6-translations-l10n has
// put them; without them, or for a language they lack, Qt's texts stay in English.
void LoadQtTranslations();

} // namespace vexmar

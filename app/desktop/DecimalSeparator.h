#pragma once
// The decimal separator of the user's locale, as the number text wants it. It is read at
// start and again whenever Qt announces that the locale has changed.

namespace vexmar {

char CurrentDecimalSeparator();
void RefreshDecimalSeparator();
void FollowLocaleChanges();

} // namespace vexmar

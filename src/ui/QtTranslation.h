#pragma once
// Qt's own texts (standard buttons, the print dialog) in Japanese, from Debian's qt6-translations-l10n.

namespace kavrel {

// Installs qtbase_ja for the running application; false when the translation is not installed.
bool installQtJapanese();

} // namespace kavrel

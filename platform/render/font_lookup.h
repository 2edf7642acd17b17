// Font files found the way the desktop finds them: through fontconfig, so a family name works on
// any distribution's font layout and a path still works where someone wants one exact file.
#pragma once
#include <string>

namespace engine {

/// The font file for `fontName`. A font name with a '/' in it is a path and is returned as it is (opening
/// it reports a missing file). Anything else is a fontconfig pattern ("DejaVu Sans",
/// "DejaVu Sans:bold"), answered with fontconfig's best match among the installed fonts, as every
/// desktop program does. Empty, with the reason in `error`, when the font name is empty, the pattern
/// does not parse or no font is installed at all.
std::string FindFontFile(const std::string& fontName, std::string* error = nullptr);

}  // namespace engine

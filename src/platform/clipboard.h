// The system clipboard, plain text only. The program empties the clipboard only while it
// still holds the text the program itself put there: text that the user copied from another
// program since then is the user's and is left alone.
#pragma once

#include <string>

namespace platform {

class Clipboard {
public:
    static void put_text(const std::string& text);  // UTF-8, line breaks as given
    static std::string text();
    // True while the clipboard holds the text this program last put there.
    static bool holds_ours();
    // Empties the clipboard when it holds our text; otherwise changes nothing.
    static void empty_if_ours();
};

}  // namespace platform

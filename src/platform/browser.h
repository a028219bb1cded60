// The web browser: the desktop's default one, asked to show an address. Only web addresses
// (http, https) are handed on; anything else could start an arbitrary program or open a
// local file, and is refused.
#pragma once

#include <functional>
#include <string>

class QUrl;

namespace platform {

class Browser {
public:
    // True for an http or https address with a host.
    static bool acceptable(const std::string& address);
    // Opens an acceptable address in the default browser. False when the address is refused
    // or the desktop could not start a browser.
    static bool open(const std::string& address);
    // Replaces the desktop call (tests); an empty function restores it.
    static void set_opener(std::function<bool(const QUrl&)> opener);
};

}  // namespace platform

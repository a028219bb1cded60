/*
 * Checks that only complete http and https addresses reach the desktop's browser, using a
 * replaceable opener so that no browser starts.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "platform/browser.h"

using platform::Browser;

TEST(Browser, OnlyWebAddressesAreHandedOn) {
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://www.example.org/", true},
        {"https://example.org/zedoza?x=1", true},
        {"  HTTPS://Example.org  ", true},
        {"", false},
        {"example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"c:\\windows\\system32\\cmd.exe", false},
        {"ftp://example.org/", false},
        {"http://", false},
    };
    std::vector<QUrl> seen;
    Browser::set_opener([&](const QUrl& u) {
        seen.push_back(u);
        return true;
    });
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(Browser::open(c.address), c.opened) << c.address;
        EXPECT_EQ(seen.size(), c.opened ? 1u : 0u) << c.address;
    }
    // The opener is shared by the whole program, so it is reset for later tests.
    Browser::set_opener({});
}

TEST(Browser, ADesktopThatCannotStartABrowserIsReported) {
    Browser::set_opener([](const QUrl&) { return false; });
    // The address is acceptable, so the false can only come from the opener.
    EXPECT_FALSE(Browser::open("https://example.org/"));
    Browser::set_opener({});
}

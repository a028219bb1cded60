/*
 * Parses an address strictly as a URL and hands it to a replaceable opener function, or to the
 * desktop when none is set.
 */
#include "platform/browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}
}  // namespace

bool Browser::acceptable(const std::string& address) {
    const QUrl url(QString::fromStdString(address).trimmed(), QUrl::StrictMode);
    // An address such as mailto:name can parse as valid but has no host, so it is refused here
    // before its scheme is looked at.
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

bool Browser::open(const std::string& address) {
    if (!acceptable(address)) return false;
    const QUrl url(QString::fromStdString(address).trimmed(), QUrl::StrictMode);
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void Browser::set_opener(std::function<bool(const QUrl&)> f) { opener() = std::move(f); }

}  // namespace platform

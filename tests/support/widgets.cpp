/*
 * Puts the platform layer's replaceable hooks and shared state back to a known start, and turns
 * PDFs into text that tests can compare. Text goes from the external pdftotext through pdf_text; a
 * caller may then pass it to squeezed, which applies spelled_out before it folds blanks.
 */
#include "widgets.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <utility>

#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/report.h"
#include "platform/screenshot.h"

namespace zdtest {

void reset_platform_seams() {
    // As the program starts it: taken at the first reset, before any test has changed it.
    static const double transient_seconds = platform::Notices::transient_seconds();
    reset_store_seams();
    platform::set_shots_dir(fs::path(ZD_BUILD_DIR) / "shots");
    platform::ModalRunner::clear_scripts();
    platform::ModalRunner::set_headless(true);
    platform::ModalRunner::default_session().close_all();
    platform::Random::set_source({});
    platform::Notices::set_capture(true);
    platform::Notices::clear_captured();
    // The accessor gives a reference, so this assignment writes the setting itself.
    platform::Notices::transient_seconds() = transient_seconds;
    platform::HotKeys::disarm_all();
    platform::Keyboard::clear_buffer();
    platform::Browser::set_opener({});
    platform::set_printer_dialog_hook({});
    platform::set_printer_check({});
    platform::Clipboard::empty_if_ours();
}

std::string pdf_text(const fs::path& pdf, PdfLines lines) {
    QStringList args;
    if (lines == PdfLines::AsLaidOut) args << "-layout";
    // The final "-" sends the text to standard output, where it is read below.
    args << QString::fromStdString(pdf.string()) << "-";
    QProcess p;
    p.start("pdftotext", args);
    // The wait, at most 60 seconds, also gives false when pdftotext could not be started.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext cannot read " << pdf << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput().toStdString();
}

std::string spelled_out(std::string text) {
    // Each ligature is three UTF-8 bytes. Searching again from the same place ends because the
    // plain letters never match one.
    for (const auto& [lig, plain] : {std::pair<std::string, std::string>{"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}})
        for (size_t at = text.find(lig); at != std::string::npos; at = text.find(lig, at))
            text.replace(at, lig.size(), plain);
    return text;
}

std::string squeezed(std::string text) {
    std::string out;
    for (char c : spelled_out(std::move(text))) {
        // Form feeds count as blanks, so text running over a page end joins up: "a \f\nb" becomes
        // "a b". Blanks at either end shrink to one but are not trimmed.
        if (c == '\n' || c == '\r' || c == '\t' || c == '\f') c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

}  // namespace zdtest

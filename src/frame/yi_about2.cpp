/*
 * Lays out the about box, fills it from the tables `version` and `fuxi`, and hands the web address
 * found in `fuxi` to the desktop. The constructor leaves the version, build and install labels
 * blank; Load opens the tables the session lacks, and Init, which needs `fuxi` open, fills the
 * labels. Init also stops the main window from repainting, and both the Close button and Unload
 * let it paint again. The session is the opener's, so two flags remember what was opened here and
 * Unload closes just that.
 */
#include "frame/yi_about2.h"

#include "controls/kit.h"
#include "controls/util.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/tables.h"
#include "platform/browser.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace frame {

using controls::q;

yi_about2::yi_about2() : controls::yiborder("yi_about2", platform::SessionKind::Opener) {
    using controls::label;
    Image3 = controls::picture(this, {.name = "Image3",
                                      .picture = "bmps\\yiabout1.gif",
                                      .place = {60, 60, 240, 180},
                                      .fit = platform::Fit::Stretch});
    lblyi1 =
        label(this, {.name = "lblyi1", .text = "Ze Doza", .place = {330, 60, 400, 40}, .points = 22, .bold = true});
    lblyi2 = label(this, {.name = "lblyi2", .text = "Rad Ivuz ur Arirido", .place = {330, 102, 400, 28}, .points = 14});
    lblVersion = label(this, {.name = "lblVersion", .place = {330, 150, 400, 24}, .points = 11});
    lblBuildDate = label(this, {.name = "lblBuildDate", .place = {330, 176, 400, 24}, .points = 11});
    lblInstall = label(this, {.name = "lblInstall", .place = {330, 202, 400, 24}, .points = 11});
    Booklist1 = new booklist(this);
    Booklist1->setObjectName("Booklist1");
    Booklist1->setGeometry(60, 270, 680, 200);
    cmdWeb = controls::button(
        this,
        {.name = "cmdWeb", .caption = "WebSite", .place = {500, 500, 110, 32}, .on_click = [this] { cmdWeb_Click(); }});
    cmdclose = controls::button(
        this, {.name = "cmdclose", .caption = "Close", .place = {630, 500, 110, 32}, .on_click = [this] {
                   cmdclose_Click();
               }});
}

bool yi_about2::Load() {
    controls::yiborder::Load();
    store::DataSession& s = session();
    // `version` may be absent, and Init then shows its two labels without values. `fuxi` has no
    // such test, because Init and cmdWeb_Click take its area without checking for it.
    if (!s.used("version") && platform::Paths::table_exists("version")) {
        s.use(platform::Paths::table("version"), "version");
        opened_version_ = true;
    }
    if (!s.used("fuxi")) {
        // The table `fu_xi` goes by the alias `fuxi` in the session. The flag is set after `use`,
        // so an open that throws leaves it false.
        s.use(platform::Paths::table("fu_xi"), "fuxi");
        opened_fuxi_ = true;
    }
    return true;
}

bool yi_about2::Init() {
    store::WorkArea& fuxi = session().area("fuxi");
    fuxi.go_top();
    Booklist1->get_date_format(fuxi.text("datefmt"));
    Booklist1->check_books1();
    if (QWidget* main = platform::ModalRunner::main_window()) main->setUpdatesEnabled(false);
    const std::string& fmt = oapp().gcdatefmt;
    if (store::WorkArea* v = session().find("version")) {
        v->go_top();
        lblVersion->setText(q("Version " + store::alltrim(v->text("build"))));
        lblBuildDate->setText(q("Build Date " + date_text(v->date("date"), fmt)));
    } else {
        lblVersion->setText("Version ");
        lblBuildDate->setText("Build Date ");
    }
    cmdclose->setFocus();  // Enter closes the box; the web page opens only when asked for
    // The state is tested before the date is formatted, so an unreadable install date gives
    // "Installed on unknown".
    lblInstall->setText(
        q("Installed on " + (install_date_state(fuxi) == InstallDate::Unreadable ? std::string("unknown")
                                                                                 : date_text(fuxi.date("date"), fmt))));
    return true;
}

void yi_about2::cmdWeb_Click() {
    store::WorkArea& fuxi = session().area("fuxi");
    // The opener shares this area and its position may have changed since Init, so it is put back
    // on the first row before the address is read.
    fuxi.go_top();
    const std::string address = website_address(fuxi.row());
    // Only a web address is handed to the desktop; anything else is refused like a browser
    // that cannot start.
    if (!platform::Browser::acceptable(address)) {
        report(250);
        return;
    }
    // The notice only once the desktop has taken the address, so that it never stands beside
    // the warning.
    if (platform::Browser::open(address)) platform::Notices::transient("Opening the web browser with ..." + address);
    else report(250);
}

void yi_about2::cmdclose_Click() {
    if (QWidget* main = platform::ModalRunner::main_window()) main->setUpdatesEnabled(true);
    release();
}

void yi_about2::Unload() {
    // Covers a box that ends without its Close button; otherwise the main window would stay
    // without repainting.
    if (QWidget* main = platform::ModalRunner::main_window()) main->setUpdatesEnabled(true);
    // An area the opener already had must stay open, since closing it here would take it from the
    // opener too.
    if (opened_version_) session().close("version");
    if (opened_fuxi_) session().close("fuxi");
}

ZD_RAISES_MESSAGE(250, Notice, "about box, the web browser cannot start");

}  // namespace frame

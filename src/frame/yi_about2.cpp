#include "frame/yi_about2.h"

#include "frame/app.h"
#include "frame/tables.h"
#include "platform/browser.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace frame {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

yi_about2::yi_about2() : controls::yiborder("yi_about2", platform::SessionKind::Opener) {
    Image3 = new controls::xpct(this);
    Image3->setObjectName("Image3");
    Image3->setGeometry(60, 60, 240, 180);
    Image3->set_picture("bmps\\yiabout1.gif", platform::Fit::Stretch);
    auto label = [this](const char* name, QRect r, int size, bool bold) {
        auto* l = new controls::xlblstd(this);
        l->setObjectName(name);
        l->setGeometry(r);
        QFont f = l->font();
        f.setPointSize(size);
        f.setBold(bold);
        l->setFont(f);
        l->setText({});
        return l;
    };
    lblyi1 = label("lblyi1", {330, 60, 400, 40}, 22, true);
    lblyi1->setText("Ze Doza");
    lblyi2 = label("lblyi2", {330, 102, 400, 28}, 14, false);
    lblyi2->setText("Rad Ivuz ur Arirido");
    lblVersion = label("lblVersion", {330, 150, 400, 24}, 11, false);
    lblBuildDate = label("lblBuildDate", {330, 176, 400, 24}, 11, false);
    lblInstall = label("lblInstall", {330, 202, 400, 24}, 11, false);
    Booklist1 = new booklist(this);
    Booklist1->setObjectName("Booklist1");
    Booklist1->setGeometry(60, 270, 680, 200);
    cmdWeb = new controls::xcmdstd(this);
    cmdWeb->setObjectName("cmdWeb");
    cmdWeb->set_caption("WebSite");
    cmdWeb->setGeometry(500, 500, 110, 32);
    connect(cmdWeb, &QToolButton::clicked, this, &yi_about2::cmdWeb_Click);
    cmdclose = new controls::xcmdstd(this);
    cmdclose->setObjectName("cmdclose");
    cmdclose->set_caption("Close");
    cmdclose->setGeometry(630, 500, 110, 32);
    connect(cmdclose, &QToolButton::clicked, this, &yi_about2::cmdclose_Click);
}

bool yi_about2::Load() {
    controls::yiborder::Load();
    store::DataSession& s = session();
    if (!s.used("version") && platform::Paths::table_exists("version")) {
        s.use(platform::Paths::table("version"), "version");
        opened_version_ = true;
    }
    if (!s.used("fuxi")) {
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
    lblInstall->setText(q("Installed on " + (install_date_state(fuxi) == InstallDate::Unreadable
                                                  ? std::string("unknown")
                                                  : date_text(fuxi.date("date"), fmt))));
    return true;
}

void yi_about2::cmdWeb_Click() {
    store::WorkArea& fuxi = session().area("fuxi");
    fuxi.go_top();
    const std::string address = website_address(fuxi.row());
    // Only a web address is handed to the desktop; anything else is refused like a browser
    // that cannot start.
    if (!platform::Browser::acceptable(address)) {
        platform::Notices::warning("Sorry, I can't start the web browser");
        return;
    }
    // The notice only once the desktop has taken the address, so that it never stands beside
    // the warning.
    if (platform::Browser::open(address))
        platform::Notices::transient("Opening the web browser with ..." + address);
    else
        platform::Notices::warning("Sorry, I can't start the web browser");
}

void yi_about2::cmdclose_Click() {
    if (QWidget* main = platform::ModalRunner::main_window()) main->setUpdatesEnabled(true);
    release();
}

void yi_about2::Unload() {
    if (QWidget* main = platform::ModalRunner::main_window()) main->setUpdatesEnabled(true);
    if (opened_version_) session().close("version");
    if (opened_fuxi_) session().close("fuxi");
}

ZD_REGISTER_FORM("yi_about2", yi_about2);

}  // namespace frame

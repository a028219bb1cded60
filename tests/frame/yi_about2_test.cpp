#include <QLabel>
#include <QTest>
#include <QUrl>
#include <SQLiteCpp/SQLiteCpp.h>

#include "frame/presence.h"
#include "frame/tables.h"
#include "frame/yi_about2.h"
#include "panels_fixture.h"
#include "platform/browser.h"

using frame::oapp;
using platform::ModalRunner;
using platform::Notices;
using store::FieldDef;

namespace {

class YiAbout2Test : public PanelsFixture {
protected:
    void SetUp() override {
        // Goes first: the tables below are written with the base fixture's helper and folder.
        PanelsFixture::SetUp();
        table("version", frame::version_def(), {{"build", "1.0.3"}, {"date", store::Date{2026, 1, 15}}});
        table("gua", {{FieldDef::chr("kua", 6)}, {}});
        table("aterms", {{FieldDef::chr("term1", 40)}, {}});
        // an installation without the Ba Gua table
        platform::Browser::set_opener([this](const QUrl& u) {
            // Recorded before the result is given, so an attempt counts as opened even when the
            // browser fails to start.
            opened.push_back(u.toString().toStdString());
            return browser_starts;
        });
    }
    // The settings row as the bookcase has it open, with this web address.
    void settings(const std::string& website, const std::string& datefmt = "DMY") {
        // The session may still hold the table from an earlier call, as in the loop over web
        // addresses; it is closed before its file is removed and written anew.
        ModalRunner::default_session().close_all();
        std::filesystem::remove(root / "data" / "fu_xi.db");
        table("fu_xi", {{FieldDef::date("date"), FieldDef::chr("datefmt", 3), FieldDef::chr("website", 120)}, {}},
              {{"date", store::Date{2025, 11, 3}}, {"datefmt", datefmt}, {"website", website}});
        ModalRunner::default_session().use(root / "data" / "fu_xi.db", "fuxi");
    }
    void about(const std::function<void(frame::yi_about2&)>& inside) {
        // The script has to be registered before run(). The cast holds only because it is
        // registered under the name of this form.
        ModalRunner::script("yi_about2", [&](platform::Form& f) { inside(static_cast<frame::yi_about2&>(f)); });
        frame::yi_about2 form;
        ModalRunner::run(form);
    }

    std::vector<std::string> opened;
    bool browser_starts = true;
};

}  // namespace

TEST_F(YiAbout2Test, ShowsVersionDatesAndTheBooksPresent) {
    draw_pictures();
    settings("https://example.org/", "MDY");
    about([&](frame::yi_about2& a) {
        EXPECT_EQ(a.lblVersion->text(), "Version 1.0.3");
        // The stored date 2026-01-15 is shown month first because the settings say MDY; the
        // helper's default is DMY.
        EXPECT_EQ(a.lblBuildDate->text(), "Build Date 01/15/2026");
        EXPECT_EQ(a.lblInstall->text(), "Installed on 11/03/2025");
        // The leading blank is part of the label's text.
        EXPECT_EQ(a.Booklist1->lblBaGua->text(), " Ba Gua is missing");
        EXPECT_TRUE(a.Booklist1->lblYi->text().startsWith("Ze Doza ["));
        shot(a, "yi_about2");
        a.cmdclose->click();
        EXPECT_TRUE(a.released());
    });
    EXPECT_FALSE(oapp().glbagua);
    // The gua table was made without rows, so an empty table still counts as present.
    EXPECT_TRUE(oapp().glgua);
    EXPECT_TRUE(ModalRunner::default_session().used("fuxi"));  // the opener's table stays open
}

TEST_F(YiAbout2Test, AnInstallDateThatIsNoCalendarDayShowsAsUnknown) {
    draw_pictures();
    settings("https://example.org/");
    ModalRunner::default_session().close_all();
    {
        // Writes 30 February straight into the file: eight digits of the right form, but no real
        // day. The inner block closes this connection before the session opens the table again.
        SQLite::Database db((root / "data" / "fu_xi.db").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE records SET date = '20250230'");
    }
    ModalRunner::default_session().use(root / "data" / "fu_xi.db", "fuxi");
    about([&](frame::yi_about2& a) {
        EXPECT_EQ(a.lblInstall->text(), "Installed on unknown");
        a.cmdclose->click();
    });
}

// A refused address and a browser that cannot start are told in the program's own message
// box, also with the messages switched off; the box stays open either way.
TEST_F(YiAbout2Test, WebSiteOpensOnlyWebAddresses) {
    // opened tells whether the opener is reached at all. A browser that fails to start still
    // counts as reached; file: and calc.exe are turned away before it.
    struct Case {
        const char* website;
        bool starts;
        bool messages_on;
        bool opened;
        std::string notice;  // else message 250
    } cases[] = {
        {"https://example.org/ze-doza/", true, true, true,
         "transient: Opening the web browser with ...https://example.org/ze-doza/"},
        {"https://example.org/ze-doza/", false, true, true, ""},
        {"https://example.org/ze-doza/", false, false, true, ""},
        {"file:///etc/passwd", true, true, false, ""},
        {"calc.exe", true, false, false, ""},
        // none stored: the installation's placeholder address
        {"", true, true, true, std::string("transient: Opening the web browser with ...") + frame::website_placeholder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.website) + (c.messages_on ? "" : ", messages off"));
        settings(c.website);
        browser_starts = c.starts;
        oapp().gl_sconf = oapp().gl_smess = c.messages_on;
        opened.clear();
        // The captured notices and the message log outlast a case, so both are emptied, or an
        // earlier case's entries would be counted here.
        Notices::clear_captured();
        frame::message_script().log.clear();
        about([&](frame::yi_about2& a) {
            a.cmdWeb->click();
            EXPECT_FALSE(a.released());
        });
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        const auto& log = frame::message_script().log;
        if (c.notice.empty()) {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0].id, 250);
            // Holds for the cases with messages off too: message 250 is not silenced by those
            // switches.
            EXPECT_TRUE(log[0].dialog);
            EXPECT_EQ(log[0].notices, std::vector<std::string>{"Sorry, I can't start the web browser"});
            EXPECT_TRUE(Notices::captured().empty());
        } else {
            EXPECT_TRUE(log.empty());
            // back() needs at least one notice, hence the ASSERT.
            ASSERT_FALSE(Notices::captured().empty());
            EXPECT_EQ(Notices::captured().back(), c.notice);
        }
    }
}

// The box opens with the focus on Close, so that Enter closes it and opens no web page.
TEST_F(YiAbout2Test, EnterClosesTheBoxAsItOpens) {
    settings("https://example.org/");
    about([&](frame::yi_about2& a) {
        // The key below goes to whichever widget has the focus, so this must hold first; a null
        // focus would also end the test here.
        ASSERT_EQ(a.focusWidget(), a.cmdclose);
        QTest::keyClick(a.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(a.released());
    });
    EXPECT_TRUE(opened.empty());
}

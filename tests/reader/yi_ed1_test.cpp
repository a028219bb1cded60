// The hidden text-editing mode: only for the editor of the sign-in, the greeting in the main
// window's caption, the moves and their ends, the All Yao page, Go to, and every change written
// when its box is left or the record changes (and nothing written for a box left unchanged).
#include <QFocusEvent>
#include <QTest>

#include "frame/main_window.h"
#include "gua/gua_text.h"
#include "guaop00_fixture.h"
#include "reader/yi_ed1.h"

using namespace contentstest;
using platform::Form;
using platform::ModalRunner;
using reader::yi_ed1;

namespace {

yi_ed1& ed(Form& f) { return dynamic_cast<yi_ed1&>(f); }

class EditMode : public Contents {
protected:
    void SetUp() override {
        Contents::SetUp();
        frame::oapp().gl_editor = true;
        frame::oapp().gceditname = "EDITOR";
        frame::main_window().setWindowTitle("Vi Zava, Rad Ivuz ur Arirido");
    }
    store::Row stored(long long recno) { return store::Table::open(root / "data" / "gua.db")->read(recno); }
    static std::string hexno(yi_ed1& e) { return store::alltrim(e.gua_area().text("hexno")); }
    static void type_into(QWidget* box, const QString& text) {
        if (auto* l = qobject_cast<QLineEdit*>(box)) l->selectAll();
        if (auto* t = qobject_cast<QPlainTextEdit*>(box)) t->selectAll();
        QTest::keyClicks(box, text);
    }
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    static void go_to(yi_ed1& e, const std::string& entry) {
        e.cmdGoto->click();
        e.txtGoto->setText(QString::fromStdString(entry));
        e.txtGoto_Valid();
    }
};

}  // namespace

TEST(EditModeEntries, GoToNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"2", "02"}, {"02", "02"}, {" 7 ", "07"}, {"64", "64"}, {"1", "01"}, {"65", ""},
        {"0", ""},   {"", ""},     {"7x", ""},    {"064", ""},  {"-1", ""},  {"4.5", ""},
    };
    for (const auto& [entry, want] : cases) EXPECT_EQ(reader::goto_hexno(entry), want) << entry;
}

TEST_F(EditMode, OnlyTheEditorOpensIt) {
    frame::oapp().gl_editor = false;
    bool shown = false;
    ModalRunner::script("yi_ed1", [&](Form&) { shown = true; });
    ASSERT_TRUE(ModalRunner::open("yi_ed1"));
    EXPECT_FALSE(shown);
    ModalRunner::clear_scripts();
}

TEST_F(EditMode, GreetingMovesAndTheAllYaoPage) {
    auto& w = frame::main_window();
    ModalRunner::script("yi_ed1", [&w](Form& f) {
        auto& e = ed(f);
        EXPECT_EQ(w.windowTitle().toStdString(), "Hello EDITOR, you are in EDIT GUA MODE");
        EXPECT_EQ(hexno(e), "01");
        EXPECT_TRUE(e.pgfPages->isTabEnabled(yi_ed1::kAllYaoPage));
        EXPECT_EQ(e.pgfPages->tabText(yi_ed1::kAllYaoPage).toStdString(), "All Yao");
        platform::save_screenshot(f, "yi_ed1");
        e.cmdPrior->click();
        EXPECT_EQ(hexno(e), "01");
        e.cmdNext->click();
        EXPECT_EQ(hexno(e), "02");
        EXPECT_TRUE(e.pgfPages->isTabEnabled(yi_ed1::kAllYaoPage));
        e.cmdNext->click();
        EXPECT_EQ(hexno(e), "03");
        EXPECT_FALSE(e.pgfPages->isTabEnabled(yi_ed1::kAllYaoPage));
        go_to(e, "64");
        e.cmdNext->click();
        EXPECT_EQ(hexno(e), "64");
        e.cmdLexicon->click();  // no action
        EXPECT_EQ(hexno(e), "64");
        EXPECT_FALSE(f.released());
        e.cmdQuit->click();
        EXPECT_TRUE(f.released());
    });
    ASSERT_TRUE(ModalRunner::open("yi_ed1"));
    EXPECT_EQ(w.windowTitle().toStdString(), "Vi Zava, Rad Ivuz ur Arirido");
}

TEST_F(EditMode, GoToKeepsTheHexagramOnABadEntryAndClosesTheBox) {
    ModalRunner::script("yi_ed1", [](Form& f) {
        auto& e = ed(f);
        EXPECT_FALSE(e.txtGoto->isEnabled());
        e.cmdGoto->click();
        EXPECT_TRUE(e.txtGoto->isEnabled());
        e.txtGoto->setText("2");
        e.txtGoto_Valid();
        EXPECT_EQ(hexno(e), "02");
        EXPECT_FALSE(e.txtGoto->isEnabled());
        for (const char* bad : {"65", "0", "", "7x"}) {
            go_to(e, bad);
            EXPECT_EQ(hexno(e), "02") << bad;
            EXPECT_FALSE(e.txtGoto->isEnabled());
        }
    });
    ASSERT_TRUE(ModalRunner::open("yi_ed1"));
}

TEST_F(EditMode, ChangesAreWrittenOnLeavingOrMoving) {
    const store::Row before10 = stored(10), before11 = stored(11);
    ModalRunner::script("yi_ed1", [&, this](Form& f) {
        auto& e = ed(f);
        go_to(e, "10");
        type_into(e.box("gs2ml4"), "Treading on the tail, with care.");
        EXPECT_EQ(stored(10).text("gs2ml4"), before10.text("gs2ml4"));  // not yet: the box is still open
        e.cmdNext->click();                                             // the record changes: the box is stored
        EXPECT_EQ(stored(10).text("gs2ml4"), "Treading on the tail, with care.");
        type_into(e.txtHenname, "Renamed Eleven");
        leave(e.txtHenname);  // leaving the box stores it
        EXPECT_EQ(store::rtrim(stored(11).text("henname")), "Renamed Eleven");
        e.cmdNext->click();
        e.cmdPrior->click();
        EXPECT_EQ(e.txtHenname->text().toStdString(), "Renamed Eleven");
        e.cmdQuit->click();
    });
    ASSERT_TRUE(ModalRunner::open("yi_ed1"));
    // Only the two changed fields differ; the boxes that were shown and left alone wrote nothing.
    const store::Row after11 = stored(11);
    for (const auto& [field, value] : before11.values)
        if (field != "henname") {
            EXPECT_EQ(after11.get(field), value) << field;
        }
    // The reader's Translation shows the new line text.
    std::string point = " ";
    const store::Row r10 = stored(10);
    const auto a = gua::gua_text(gua::fields_of(r10), 1, 0, 80, point);
    EXPECT_NE(a.text.find("Treading on the tail, with care."), std::string::npos);
}

TEST_F(EditMode, UnchangedVisitsWriteNothing) {
    // A stored text with CRLF breaks would be rewritten with CR if a box were written back
    // without a change.
    auto gua = store::Table::open(root / "data" / "gua.db");
    gua->replace(2, {{"structx", std::string("line one\r\nline two")}});
    gua.reset();
    ModalRunner::script("yi_ed1", [](Form& f) {
        auto& e = ed(f);
        e.cmdNext->click();
        for (const auto& b : e.bound()) leave(b.box);
        e.cmdNext->click();
        e.cmdQuit->click();
    });
    ASSERT_TRUE(ModalRunner::open("yi_ed1"));
    EXPECT_EQ(stored(2).text("structx"), "line one\r\nline two");
}

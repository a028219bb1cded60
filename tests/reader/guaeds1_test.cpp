// The personal-editions editor: nothing reaches `gua` before Save, Save commits the edition of
// the hexagram (and the reader then reads it), Cancel reverts, a refused commit keeps the
// buffer, the edition switch keeps the hexagram, the ends of the strip, and the locks while
// editing.
#include <QTest>

#include "frame/handoff_reader.h"
#include "guaop00_fixture.h"
#include "platform/notice.h"
#include "platform/picture.h"
#include "reader/gua_form.h"
#include "reader/guaeds1.h"

using namespace contentstest;
using platform::Form;
using platform::ModalRunner;
using reader::guaeds1;

namespace {

guaeds1& eds(Form& f) { return dynamic_cast<guaeds1&>(f); }

// The tests edit through the form and compare with `stored`, which reads the file through a table
// of its own and so shows what has been committed, not what the form holds.
class Editions : public Contents {
protected:
    void SetUp() override {
        // Runs first because the path below is built on `root`, which belongs to the base fixture.
        Contents::SetUp();
        gua_file = root / "data" / "gua.db";
        auto gua = store::Table::open(gua_file);
        // Hexagram 5 gets a second edition with a line break in it. Hexagram 64 gets a first and a
        // third with different names, so a switch of edition can be seen in the boxes.
        gua->replace(5, {{"ed2hen", "Waiting"}, {"ed2txt", std::string("Stored text\rof five.")}});
        gua->replace(64, {{"ed1hen", "Not Yet One"}, {"ed3hen", "Not Yet Three"}, {"ed3txt", "Third of 64."}});
    }
    store::Row stored(long long recno) { return store::Table::open(gua_file)->read(recno); }
    static void go_to(guaeds1& e, int n) {
        // Starts from the first hexagram, so the result does not depend on where the form was: for
        // 5 it clicks Next four times. The strip is locked during an edit, so this must come
        // before cmdEdit.
        e.Navigate->cmdFirst->click();
        for (int i = 1; i < n; ++i) e.Navigate->cmdNext->click();
    }
    // Types into the two boxes as a user would.
    static void type(guaeds1& e, const QString& name, const QString& text) {
        // With the old content selected, the first key replaces it; otherwise the typing would be
        // mixed into the stored name. The boxes take keys only during an edit.
        e.txtEdName->selectAll();
        QTest::keyClicks(e.txtEdName, name);
        e.edtEdText->selectAll();
        QTest::keyClicks(e.edtEdText, text);
    }
    std::filesystem::path gua_file;
};

}  // namespace

TEST_F(Editions, CancelRevertsAndNothingIsWrittenBeforeSave) {
    ModalRunner::script("guaeds1", [this](Form& f) {
        auto& e = eds(f);
        EXPECT_EQ(e.lblTitle->text().toStdString(), "Personal First Edition");
        go_to(e, 5);
        e.cmdEdition2->click();
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Waiting");
        e.cmdEdit->click();
        type(e, "Changed", "A new text");
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Changed");
        // The name field comes back padded with spaces, hence the rtrim; the text field is
        // compared as it is.
        EXPECT_EQ(store::rtrim(stored(5).text("ed2hen")), "Waiting");  // still only in the form
        EXPECT_EQ(stored(5).text("ed2txt"), "Stored text\rof five.");
        e.cmdCancel->click();
        EXPECT_FALSE(e.editing());
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Waiting");
        EXPECT_EQ(e.edtEdText->value(), "Stored text\rof five.");
        EXPECT_FALSE(e.txtEdName->isEnabled());
    });
    ASSERT_TRUE(ModalRunner::open("guaeds1"));
    // Checked again after the form has closed, so closing does not write the abandoned text
    // either.
    EXPECT_EQ(store::rtrim(stored(5).text("ed2hen")), "Waiting");
    EXPECT_EQ(stored(5).text("ed2txt"), "Stored text\rof five.");
}

TEST_F(Editions, SaveCommitsAndTheReaderShowsTheEdition) {
    ModalRunner::script("guaeds1", [this](Form& f) {
        auto& e = eds(f);
        go_to(e, 5);
        e.cmdEdition2->click();
        e.cmdEdit->click();
        type(e, "Patience", "Rain will come.");
        // Adds a new paragraph, which is stored with \r between the lines, as the check on ed2txt
        // below shows.
        e.edtEdText->appendPlainText("Wait by the river.");
        e.cmdSave->click();
        EXPECT_FALSE(e.editing());
        EXPECT_EQ(store::rtrim(stored(5).text("ed2hen")), "Patience");
        EXPECT_EQ(stored(5).text("ed2txt"), "Rain will come.\rWait by the river.");
        EXPECT_EQ(store::rtrim(stored(5).text("ed1hen")), "");  // the other editions untouched
        // The hexagram before it is unchanged, so the save went to the record on screen.
        EXPECT_EQ(stored(4).text("ed2txt"), "");
        platform::save_screenshot(f, "guaeds1");
        e.Cmdcontents->click();
    });
    ASSERT_TRUE(ModalRunner::open("guaeds1"));

    auto& a = frame::oapp();
    // The edition and hexagram to show are handed over through the application object, so they are
    // set before the reader form opens.
    a.reader().gc_guanum = "05";
    a.gn_gua_ed = 8;
    a.reader().gl_guagroup = false;
    std::string texts;
    // The text is copied out because the form is at hand only while the script runs.
    ModalRunner::script("gua", [&](Form& f) { texts = dynamic_cast<reader::gua&>(f).gc_texts; });
    ASSERT_TRUE(ModalRunner::open("gua"));
    EXPECT_NE(texts.find("Patience"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Wait by the river."), std::string::npos) << texts;
}

TEST_F(Editions, ARefusedCommitKeepsTheBuffer) {
    // Everything here runs on one thread and the lock is released only after the Save click
    // returns, so a longer timeout would merely delay the refusal.
    store::Table::busy_timeout_ms() = 0;  // the editor's table gives up at once, not in 5 s
    ModalRunner::script("guaeds1", [this](Form& f) {
        auto& e = eds(f);
        e.cmdEdit->click();
        type(e, "Held", "Held text");
        // Another program holds the table for writing while Save runs.
        auto other = store::Table::open(gua_file);
        other->transaction([&] {
            // This write takes the lock, which is held until the lambda ends. It touches another
            // record and another edition, so Save is refused because of the lock and not because
            // both change the same data.
            other->replace(2, {{"ed3hen", "Other"}});
            e.cmdSave->click();
        });
        EXPECT_TRUE(e.editing());
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Held");
        // Must stop the test if it fails, since the next line reads the first notice.
        ASSERT_EQ(platform::Notices::captured().size(), 1u);
        EXPECT_EQ(platform::Notices::captured()[0].rfind("warning: The edition could not be saved", 0), 0u);
        EXPECT_EQ(store::rtrim(stored(1).text("ed1hen")), "");
        // Nothing is typed again: the second Save writes what the form kept after the refusal.
        e.cmdSave->click();  // once the table is free again
        EXPECT_FALSE(e.editing());
        EXPECT_EQ(store::rtrim(stored(1).text("ed1hen")), "Held");
    });
    ASSERT_TRUE(ModalRunner::open("guaeds1"));
}

TEST_F(Editions, EditionSwitchKeepsTheHexagramAndTheStripStopsAtTheEnds) {
    ModalRunner::script("guaeds1", [](Form& f) {
        auto& e = eds(f);
        e.Navigate->cmdLast->click();
        EXPECT_EQ(e.gua_area().recno(), 64);
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Not Yet One");
        // The names stored for 64 in SetUp tell the editions apart, while the record number must
        // stay the same.
        e.cmdEdition3->click();
        EXPECT_EQ(e.gnedition, 3);
        EXPECT_EQ(e.gua_area().recno(), 64);
        EXPECT_EQ(e.lblTitle->text().toStdString(), "Personal Third Edition");
        EXPECT_EQ(e.txtEdName->text().toStdString(), "Not Yet Three");
        EXPECT_EQ(e.edtEdText->value(), "Third of 64.");
        EXPECT_EQ(e.txtHexno->value(), "64");
        EXPECT_EQ(e.guaname->picture_name(), "c:\\ze_doza\\bmps\\ygunm64.gif");
        // Next on 64 and, below, Previous on 1 stay where they are; the strip does not wrap.
        e.Navigate->cmdNext->click();
        EXPECT_EQ(e.gua_area().recno(), 64);
        e.Navigate->cmdFirst->click();
        e.Navigate->cmdPrevious->click();
        EXPECT_EQ(e.gua_area().recno(), 1);
        EXPECT_EQ(e.txtHexno->value(), "01");
    });
    ASSERT_TRUE(ModalRunner::open("guaeds1"));
}

TEST_F(Editions, WhileEditingTheFormCannotMoveSwitchOrClose) {
    ModalRunner::script("guaeds1", [](Form& f) {
        auto& e = eds(f);
        for (auto* b : {e.cmdEdition1, e.cmdEdition2, e.cmdEdition3, e.cmdEdit, e.cmdSave, e.cmdCancel})
            EXPECT_TRUE(platform::picture_exists(b->picture_name())) << b->picture_name();
        EXPECT_FALSE(e.cmdSave->isEnabled());
        EXPECT_FALSE(e.edtEdText->isEnabled());
        e.cmdEdit->click();
        // The controls have different classes, and a braced list in a range-for needs one common
        // type, hence the casts.
        for (QWidget* w : {static_cast<QWidget*>(e.Cmdcontents), static_cast<QWidget*>(e.cmdEdit),
                           static_cast<QWidget*>(e.cmdEdition1), static_cast<QWidget*>(e.cmdEdition2),
                           static_cast<QWidget*>(e.cmdEdition3), static_cast<QWidget*>(e.Navigate->cmdFirst),
                           static_cast<QWidget*>(e.Navigate->cmdLast), static_cast<QWidget*>(e.Navigate->cmdPrevious),
                           static_cast<QWidget*>(e.Navigate->cmdNext)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.cmdSave->isEnabled());
        EXPECT_TRUE(e.cmdCancel->isEnabled());
        EXPECT_TRUE(e.txtEdName->isEnabled());
        // Even called directly, the moves and the close wait for Save or Cancel.
        e.Navigate_Click(controls::NavMove::Next);
        e.edition_Click(2);
        e.Cmdcontents_Click();
        EXPECT_EQ(e.gua_area().recno(), 1);
        EXPECT_EQ(e.gnedition, 1);
        EXPECT_FALSE(f.released());
        // The edit must end first; after that the same Contents button closes the form.
        e.cmdCancel->click();
        e.Cmdcontents->click();
        EXPECT_TRUE(f.released());
    });
    ASSERT_TRUE(ModalRunner::open("guaeds1"));
}

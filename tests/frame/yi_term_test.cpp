/*
 * Checks the glossary table that one installation step builds, and the modal form that shows it.
 * build_glossary runs that step alone, so the table test and the form fixture start from the same
 * data. The fixture then adds one row marked as deleted, and the form tests open the form through
 * open_glossary, whose callback runs while the form is up. Values captured by reference carry
 * results out of the callback, to be compared after closing or in a second opening.
 */
#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <set>

#include "frame/yi_term.h"
#include "panels_fixture.h"

using platform::ModalRunner;

namespace {

// Runs only the glossary step of the installation builder into `root`.
void build_glossary(const std::filesystem::path& root) {
    // The tests open the table under this folder; the call does nothing if the folder is already
    // there.
    std::filesystem::create_directories(root / "data");
    for (const auto& step : installation::steps())
        if (step.name == "glossary") step.run(root, {});
}

}  // namespace

TEST(Aterms, TheGlossaryTableHoldsTheTermsInTitleOrder) {
    const zdtest::TempFolder folder("zd-aterms");
    const std::filesystem::path root = folder.path();
    build_glossary(root);
    {
        // The inner block drops this handle on the table before `folder` is destroyed.
        auto t = store::Table::open(root / "data" / "aterms.db");
        // These three stop the test on failure, since the walk below depends on the tag and on
        // both fields.
        ASSERT_TRUE(t->has_tag("title"));
        ASSERT_EQ(t->field("term1")->width, 40);
        ASSERT_EQ(t->field("term2")->kind, store::FieldKind::Memo);
        EXPECT_GE(t->reccount(), 50);
        std::set<std::string> seen;
        std::string previous;
        for (auto r = t->first("title", false); r; r = t->next("title", *r, false)) {
            const store::Row row = t->read(*r);
            const std::string key = store::upper(store::rtrim(row.text("term1")));
            // `previous` starts empty, so the first key passes. Equal neighbours pass here too and
            // are caught by the insert that follows.
            EXPECT_LE(previous, key);
            EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
            EXPECT_GT(store::alltrim(row.text("term2")).size(), 40u) << key;
            previous = key;
        }
        // Fewer keys than records would mean that the walk by tag missed a row or met a title
        // twice.
        EXPECT_EQ(seen.size(), static_cast<size_t>(t->reccount()));
        EXPECT_TRUE(seen.count("NUCLEAR HEXAGRAM"));
        EXPECT_TRUE(seen.count("MOVING LINE"));
        EXPECT_TRUE(seen.count("HOUSE"));
    }
}

namespace {

class YiTermTest : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        build_glossary(root);
        auto t = store::Table::open(root / "data" / "aterms.db");
        // a marked row that the list must not show
        deleted = t->append({{"term1", "Aaa Withdrawn"}, {"term2", "Gone."}});
        t->mark_deleted(deleted);
        // The marked row is part of this count, so the list has to show total - 1 entries.
        total = t->reccount();
    }

    // Opens the glossary; `inside` runs while it is open.
    void open_glossary(const std::function<void(frame::yi_term&)>& inside) {
        // The script has to be in place before run, which hands it the form. The cast is
        // unchecked, so the name must belong to a yi_term form.
        ModalRunner::script("yi_term", [&](platform::Form& f) { inside(static_cast<frame::yi_term&>(f)); });
        frame::yi_term form;
        ModalRunner::run(form);
    }

    long long deleted = 0, total = 0;
};

}  // namespace

TEST_F(YiTermTest, ListsTheTermsInTitleOrderWithoutMarkedRows) {
    draw_pictures();
    open_glossary([&](frame::yi_term& g) {
        EXPECT_EQ(g.lst_terms->count(), total - 1);
        // rows() holds record numbers, so the marked record can be looked for directly.
        EXPECT_EQ(std::count(g.rows().begin(), g.rows().end(), deleted), 0);
        for (int i = 1; i < g.lst_terms->count(); ++i)
            EXPECT_LE(g.lst_terms->item(i - 1)->text().toUpper(), g.lst_terms->item(i)->text().toUpper());
        // opens on the first term and its explanation
        EXPECT_EQ(g.lst_terms->currentRow(), 0);
        EXPECT_EQ(g.txt_title1->text(), g.lst_terms->item(0)->text());
        EXPECT_FALSE(g.edt_terms->toPlainText().isEmpty());
        EXPECT_FALSE(g.txt_title1->isEnabled());
        // arrow keys choose a term and show its explanation at once
        const QString first = g.edt_terms->toPlainText();
        g.lst_terms->setFocus();
        QTest::keyClick(g.lst_terms, Qt::Key_Down);
        EXPECT_EQ(g.txt_title1->text(), g.lst_terms->item(1)->text());
        EXPECT_NE(g.edt_terms->toPlainText(), first);
        shot(g, "yi_term");
    });
}

TEST_F(YiTermTest, F2IsInertWhileOpenAndArmedAfterClose) {
    int f2_opened = 0;
    platform::HotKeys::arm(Qt::Key_F2, [&] { ++f2_opened; });  // as the book check leaves it
    open_glossary([&](frame::yi_term& g) {
        // The opening form must take the armed key away, or F2 pressed inside it would run the
        // counter above.
        EXPECT_FALSE(platform::HotKeys::armed(Qt::Key_F2));
        QTest::keyClick(&g, Qt::Key_F2);
        EXPECT_EQ(f2_opened, 0);
        g.cmdclose->click();
    });
    EXPECT_EQ(f2_opened, 0);
    EXPECT_TRUE(platform::HotKeys::armed(Qt::Key_F2));
    // F2 now opens the glossary again, over any form
    int opened = 0;
    ModalRunner::script("yi_term", [&](platform::Form&) { ++opened; });
    QWidget other;
    other.show();
    // The key goes to an unrelated widget, so `opened` rises only if the hot key works outside the
    // glossary.
    QTest::keyClick(&other, Qt::Key_F2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(platform::HotKeys::armed(Qt::Key_F2));
}

TEST_F(YiTermTest, CloseSlidesAwayToTheLeft) {
    // Steps of 5 from 95 down to -160 make (95 + 160) / 5 + 1 = 52 positions. From -151 only -156
    // fits, as the next would be -161.
    const auto steps = frame::yi_term::slide_steps(100);
    EXPECT_EQ(steps.size(), 52u);
    EXPECT_EQ(steps.front(), 95);
    EXPECT_EQ(steps.back(), -160);
    EXPECT_EQ(frame::yi_term::slide_steps(-151), (std::vector<int>{-156}));
    open_glossary([&](frame::yi_term& g) {
        g.move(100, 50);
        g.cmdclose->click();
        // The slide is over when click returns, so the last position can be read at once.
        EXPECT_EQ(g.x(), -160);
        EXPECT_TRUE(g.released());
    });
}

TEST_F(YiTermTest, TypedExplanationIsKeptForTheNextOpening) {
    QString term;
    open_glossary([&](frame::yi_term& g) {
        g.lst_terms->setCurrentRow(3);
        term = g.txt_title1->text();
        g.edt_terms->setFocus();
        // The typed text has to land at the end, because the second opening tests the ending.
        g.edt_terms->moveCursor(QTextCursor::End);
        QTest::keyClicks(g.edt_terms, " My own note.");
        g.cmdclose->click();
    });
    // This is a new form object, so the note cannot be left over in the first form's editor.
    open_glossary([&](frame::yi_term& g) {
        g.lst_terms->setCurrentRow(3);
        EXPECT_EQ(g.txt_title1->text(), term);
        EXPECT_TRUE(g.edt_terms->toPlainText().endsWith(" My own note."));
    });
}

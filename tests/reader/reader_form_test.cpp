// The reader form, driven headless through the modal runner on a real installation.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/upgrades.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/gua_form.h"
#include "readings.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace reader;
using namespace gua;
using frame::oapp;

namespace {

// Gives the installation two users with opposite ruler settings. The tests run as the first; the
// ruler test switches to the second by setting gn_usernumber to 2.
class ReaderForm : public zdtest::ReaderTest {
protected:
    void SetUp() override {
        zdtest::ReaderTest::SetUp();
        auto users = store::Table::open(yiuser_file());
        users->replace(user, {{"ruler", true}});
        users->append({{"pass1", "BOB"}, {"ruler", false}});
    }
    // Character fields come back padded to their width, so the code is trimmed before it is
    // compared or handed to the gua functions.
    static std::string kua(reader::gua& g) { return store::alltrim(g.current().text("kua")); }
    static std::vector<int> shown_messages() { return messages(); }
};

// The King Wen numbers of the sequence 1..3 in its order.
std::vector<int> order_of(int seq) {
    // Pairs of place and King Wen number. Sorting compares the place first, so reading off the
    // second halves afterwards gives the numbers in the order of the sequence; for sequence 1 the
    // place is the number itself.
    std::vector<std::pair<int, int>> places;
    for (int n = 1; n <= 64; ++n)
        places.push_back({seq == 1 ? n : seq == 2 ? ma_wang_dui_place(n) : shao_yung_place(n), n});
    std::sort(places.begin(), places.end());
    std::vector<int> out;
    for (auto& p : places) out.push_back(p.second);
    return out;
}

}  // namespace

TEST_F(ReaderForm, OpensOnTheHexagramInEachSequenceAndMovesInItsOrder) {
    for (int seq = 1; seq <= 3; ++seq) {
        oapp().gc_guaseq = seq;
        const std::vector<int> order = order_of(seq);
        // The index of hexagram 24 counted from 0. In sequence 1 it is 23, so Next must show
        // order[24], which is 25, and the step before 24 must show order[22], which is 23.
        const auto at = std::find(order.begin(), order.end(), 24) - order.begin();
        run([&](reader::gua& g) {
            EXPECT_EQ(hexno(g), "24") << seq;
            const std::string place = hexno_text(seq == 1   ? 24
                                                 : seq == 2 ? ma_wang_dui_place(24)
                                                            : shao_yung_place(24));
            // The heading starts with the place in the current sequence, while hexno stays the
            // King Wen number; the two agree in sequence 1.
            EXPECT_TRUE(g.lbl_guaheading->text().startsWith(QString::fromStdString(place + ": "))) << seq;
            g.Navigate->cmdNext->click();
            // The index is held to 0..63 here and below, matching the buttons, which stay put at
            // either end.
            EXPECT_EQ(hexno(g), hexno_text(order[std::min<size_t>(at + 1, 63)])) << seq;
            g.Navigate->cmdPrevious->click();
            // The first press undoes the Next above, the second goes one before 24.
            g.Navigate->cmdPrevious->click();
            EXPECT_EQ(hexno(g), hexno_text(order[std::max<long>(at - 1, 0)])) << seq;
            g.Navigate->cmdFirst->click();
            EXPECT_EQ(hexno(g), hexno_text(order.front()));
            g.Navigate->cmdPrevious->click();  // stays on the first
            EXPECT_EQ(hexno(g), hexno_text(order.front()));
            g.Navigate->cmdLast->click();
            g.Navigate->cmdNext->click();  // stays on the last
            EXPECT_EQ(hexno(g), hexno_text(order.back()));
        });
        EXPECT_EQ(oapp().reader().gc_guaseq_txt, sequence_text(seq));
    }
}

TEST_F(ReaderForm, GroupsKeepToTheirMembersInTheirOrder) {
    // One group as it is handed to the reader, with what must come out. HS and YY rows set select,
    // YY rows also yao, TRI rows trival and pos, and ANA rows the filter; what a group does not
    // use stays empty or 0. The member test works on the six-character code alone, so it does not
    // lean on the form's own filtering.
    struct Case {
        std::string code;
        std::string trival;
        int pos;
        std::string yao;
        int select;
        std::string filter;
        size_t members;
        std::function<bool(const std::string&)> member;
    };
    const Case cases[] = {
        {"HS", "", 0, "", 3, "", 8, [](const std::string& k) { return house_of(k).house == 3; }},
        {"TRI", "787", 1, "", 0, "", 8, [](const std::string& k) { return upper_trigram(k) == "787"; }},
        {"CHA", "", 0, "", 0, "", 9, [](const std::string& k) { return is_character_hexagram(k); }},
        {"CAL", "", 0, "", 0, "", 12, [](const std::string& k) { return calendar_place(k) > 0; }},
        {"NUC", "", 0, "", 0, "", 12, [](const std::string& k) { return nuclear_family(k) != 0; }},
        {"YY", "", 0, "8", 1, "", 6, [](const std::string& k) { return in_family(k, "faml01"); }},
        {"YY", "", 0, "7", 5, "", 6, [](const std::string& k) { return in_family(k, "faml01"); }},
        {"EH", "", 0, "", 0, "", 8, [](const std::string& k) { return in_early_heaven_group(k); }},
        {"LH", "", 0, "", 0, "", 8, [](const std::string& k) { return in_later_heaven_group(k); }},
        {"CH", "", 0, "", 0, "", 8, [](const std::string& k) { return in_combined_heaven_group(k); }},
        {"ANA", "", 0, "", 0, "l1 = '8' .AND. l3 = '7'", 16,
         [](const std::string& k) { return k[0] == '8' && k[2] == '7'; }},
    };
    for (const Case& c : cases) {
        auto& app = oapp();
        app.reader().gl_guagroup = true;
        app.reader().gcwhichguagroup = c.code;
        app.reader().lc_trival = c.trival;
        app.reader().ln_posval = c.pos;
        app.reader().lc_yaoval = c.yao;
        app.reader().ln_yy_select = c.select;
        app.reader().gchlafilter = c.filter;
        // No hexagram is handed over, so the group has to supply its own first one, and the number
        // checked after the HS run can only have been written by the form.
        app.reader().gc_guanum = "";
        run([&](reader::gua& g) {
            std::vector<std::string> seen;
            g.Navigate->cmdFirst->click();
            // Next stays on the last member, so seeing the same code twice in a row ends the walk,
            // before that code is counted again. The limit of 70 lies above the 64 hexagrams and
            // stops the loop if Next never comes to rest.
            for (int i = 0; i < 70; ++i) {
                const std::string k = kua(g);
                if (!seen.empty() && seen.back() == k) break;
                seen.push_back(k);
                g.Navigate->cmdNext->click();
            }
            // The count catches members left out, the member test catches hexagrams let in.
            EXPECT_EQ(seen.size(), c.members) << c.code;
            for (const auto& k : seen) EXPECT_TRUE(c.member(k)) << c.code << " " << k;
            EXPECT_FALSE(g.Placemover1->isVisible()) << c.code;  // no line mover in a group
        });
        if (c.code == "HS") {  // the first of GEN's house in house order, written back
            EXPECT_EQ(oapp().reader().gc_guanum, hexno_text(king_wen_number(house_member(3, 1))));
        }
    }
}

TEST_F(ReaderForm, CalendarGroupMovesInItsAnnualOrder) {
    auto& app = oapp();
    app.reader().gl_guagroup = true;
    app.reader().gcwhichguagroup = "CAL";
    app.reader().gc_guanum = "";
    run([&](reader::gua& g) {
        for (int place = 1; place <= 12; ++place) {
            // The places run from 1 to 12 without a gap, so a wrong order fails here as well as a
            // step outside the group. The last Next falls on the twelfth member and is not
            // checked.
            EXPECT_EQ(calendar_place(kua(g)), place);
            g.Navigate->cmdNext->click();
        }
    });
}

TEST_F(ReaderForm, HandOffOutsideTheGroupOpensOnItsFirstMember) {
    auto& app = oapp();
    app.reader().gl_guagroup = true;
    app.reader().gcwhichguagroup = "HS";
    app.reader().ln_yy_select = 1;  // the house of QIAN
    app.reader().gc_guanum = "02";  // Kun belongs to another house
    run([&](reader::gua& g) {
        // The handed-over 02 is replaced by the first member of house 1, a note is left about it,
        // and the number in the shared state is rewritten to 01 once the run is over.
        EXPECT_EQ(kua(g), house_member(1, 1));
        EXPECT_FALSE(g.note.empty());
    });
    EXPECT_EQ(app.reader().gc_guanum, "01");
}

TEST_F(ReaderForm, SwitchingReadingKeepsTheHexagram) {
    run([&](reader::gua& g) {
        EXPECT_EQ(g.lbl_pagetitle->text(), "The Translation");
        QTest::keyClick(&g, Qt::Key_F12);  // shown even while the command strip was not
        EXPECT_TRUE(g.Guamenureading->isVisible());
        // Shown over the page, the reading strip's keys win: Translation takes T from Turn.
        EXPECT_EQ(g.Guamenureading->cmd_readtrans->text(), "&Translation");
        EXPECT_EQ(g.Pageturner->cmdForward->text(), "Turn");
        g.Guamenureading->cmd_readliteral->click();
        EXPECT_EQ(hexno(g), "24");
        EXPECT_EQ(oapp().reader().gn_guareading, 3);
        EXPECT_EQ(g.lbl_pagetitle->text(), "The Transliteration");
        // A sign of its own for the comparison, so that building the expected text leaves the
        // program's own point alone.
        std::string point = " ";
        EXPECT_EQ(g.gc_texts, gua_text(fields_of(g.current()), 3, 0, 80, point).text);
        EXPECT_TRUE(g.Guamenureading->isVisible());  // the strip stays after a change
        g.Guamenureading->cmd_readchengl->click();   // no lexicon: notice 164, reading unchanged
        EXPECT_EQ(oapp().reader().gn_guareading, 3);
        g.Guamenureading->cmd_readexpliteral->click();
        EXPECT_EQ(g.lbl_texttitle->text(), "The Hexagram Structure");
        // The button for all lines is off for hexagram 24 and comes on for Qian further down, so
        // its state has to be worked out again on each move.
        EXPECT_FALSE(g.Textviewer1->cmdLineAll->isEnabled());
        g.Textviewer1->cmdLine3->click();
        EXPECT_EQ(g.lbl_texttitle->text(), "The Third Line");
        g.Navigate->cmdFirst->click();  // Qian: All lines offered, segment back to Structure
        EXPECT_TRUE(g.Textviewer1->cmdLineAll->isEnabled());
        EXPECT_EQ(g.gc_whichtext, 1);
        // The mouse handlers are called directly, here and in the other tests, so no pointer has
        // to be moved over the hot spots.
        g.Shape1_MouseMove();
        EXPECT_FALSE(g.Guamenureading->isVisible());
    });
    // Notice 164 is looked for among all those shown, so other notices in the run do not matter.
    const auto ids = shown_messages();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 164), ids.end());
}

TEST_F(ReaderForm, F12IsAHotKeyOfTheReaderOnTopOnly) {
    run([&](reader::gua& g) {
        EXPECT_TRUE(platform::HotKeys::armed(Qt::Key_F12));
        platform::Form over("over_the_reader");  // a dialog opened over the reader
        // The script has to be registered before the dialog runs, since run does not return until
        // the dialog has closed. The key is sent while the dialog is on top, and the reader
        // beneath must not answer it.
        platform::ModalRunner::script("over_the_reader", [&](platform::Form& f) {
            QTest::keyClick(&f, Qt::Key_F12);
            EXPECT_FALSE(g.Guamenureading->isVisible());
        });
        platform::ModalRunner::run(over);
        QTest::keyClick(g.Edtpage, Qt::Key_F12);  // whichever control has the key
        EXPECT_TRUE(g.Guamenureading->isVisible());
    });
    // The key is given up with the form; left armed, it would outlive the reader it acts on.
    EXPECT_FALSE(platform::HotKeys::armed(Qt::Key_F12));
}

TEST_F(ReaderForm, TranslationPagesAtItsSizeAndGoesToTheClipboard) {
    // Set before the run because the script presses nothing: the text must reach the clipboard as
    // the form opens.
    oapp().glcliptexton = true;
    run([&](reader::gua& g) {
        EXPECT_EQ(oapp().edtwidth, 80);
        EXPECT_EQ(oapp().edtheight, 25);
        EXPECT_EQ(platform::Clipboard::text(), g.gc_texts);
        EXPECT_TRUE(g.pctClipText->isVisible());
        // Matches the start of the text only, as the number of pages depends on the length of the
        // reading.
        EXPECT_TRUE(g.Text2->value().rfind("Page 1 of ", 0) == 0);
    });
}

TEST_F(ReaderForm, CommandStripShowsAndHidesWithTheHotSpots) {
    run([&](reader::gua& g) {
        EXPECT_FALSE(g.Gua_menu->isVisible());
        g.Shape2_MouseMove();
        EXPECT_TRUE(g.Gua_menu->isVisible());
        EXPECT_TRUE(g.Gua_menu->cmd_print->isEnabled());
        // Reading and Reference share R: the first listed keeps it.
        EXPECT_EQ(g.Gua_menu->cmd_reading->text(), "&Reading");
        EXPECT_EQ(g.Gua_menu->Cmdreference1->text(), "Reference");
        g.Gua_menu->cmd_reading->click();
        EXPECT_FALSE(g.Gua_menu->isVisible());
        EXPECT_TRUE(g.Guamenureading->isVisible());
        g.Shape2_MouseMove();  // still active: the command strip does not come back
        EXPECT_TRUE(g.Guamenureading->isVisible());
        EXPECT_FALSE(g.Gua_menu->isVisible());
        // Leaving through the first hot spot puts the reading strip away, and only then does the
        // second bring the command strip back.
        g.Shape1_MouseMove();
        g.Shape2_MouseMove();
        EXPECT_TRUE(g.Gua_menu->isVisible());
        g.Shape1_MouseMove();
        EXPECT_FALSE(g.Gua_menu->isVisible());
    });
}

TEST_F(ReaderForm, LineMoverTurnsToEachNeighbourAndItsTooltipLeavesTheRecord) {
    oapp().reader().gc_guanum = "01";
    run([&](reader::gua& g) {
        EXPECT_TRUE(g.Placemover1->isVisible());
        for (int n = 1; n <= 6; ++n) {
            // The click at the end of each round moves to the neighbour, so every round goes back
            // to Qian, whose code is 777777.
            g.Navigate->cmdFirst->click();
            // The tooltip needs the name of another hexagram from the same table. The record
            // number is kept to show that looking it up leaves the page's own record current.
            const long long rec = g.gua_area().recno();
            // Changing one line of Qian turns that 7 into an 8: for n = 1 the code becomes 877777.
            const std::string changed = change_line("777777", n);
            g.Placemover1->displaytooltip(n);
            EXPECT_EQ(g.gua_area().recno(), rec) << n;
            const QString tip = g.Placemover1->p[n - 1]->toolTip();
            EXPECT_TRUE(tip.startsWith(QString::fromStdString(placemover::tooltip_prefix(n)))) << n;
            // The table is read by King Wen number, which works because the records stand in that
            // order.
            store::Row target = g.gua_area().table().read(king_wen_number(changed));
            EXPECT_TRUE(tip.endsWith(QString::fromStdString(store::alltrim(target.text("henname"))))) << n;
            g.Placemover1->p[n - 1]->click();
            EXPECT_EQ(kua(g), changed) << n;
        }
    });
}

// The ink rows of a six-line picture as shown, bottom line first: the centre of each run of
// dark pixels down a column through the left half of every line.
std::vector<int> drawn_line_centres(const QImage& shown) {
    std::vector<int> centres;
    // A broken line has its gap in the middle, so a column at 30 percent of the width crosses
    // solid and broken lines alike.
    const int x = shown.width() * 30 / 100;
    int start = -1;
    // Goes one row past the top edge. Row -1 counts as blank and is never read from the image, so
    // a run of ink that touches the edge is closed as well.
    for (int y = shown.height() - 1; y >= -1; --y) {
        const QRgb c = y >= 0 ? shown.pixel(x, y) : 0xffffffff;
        const bool ink = y >= 0 && qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;  // not the red frame
        if (ink && start < 0) start = y;
        if (!ink && start >= 0) {
            // Here y is the first blank row above the run, so the ink covers y + 1 to start. With
            // start at 100 and y at 89 the centre is (100 + 90) / 2 = 95.
            centres.push_back((start + y + 1) / 2);
            start = -1;
        }
    }
    return centres;
}

// Pointing at the middle of a drawn line changes that line, and its ruler marks stand beside it,
// for every hexagram's picture.
TEST_F(ReaderForm, TheLineMoverAndTheRulersMeetTheDrawnLines) {
    oapp().reader().gc_guanum = "01";
    run([&](reader::gua& g) {
        for (int n = 1; n <= 64; ++n) {
            SCOPED_TRACE(n);
            // The reader opens on hexagram 1, so the first round must not move; the 63 steps after
            // it reach the rest.
            if (n > 1) g.Navigate->cmdNext->click();
            const QImage shown = g.gualines->grab().toImage();
            const std::vector<int> centres = drawn_line_centres(shown);
            // The loop below takes the centres by place, so a picture with fewer than six must
            // stop the script here. ASSERT leaves the script and not the whole test.
            ASSERT_EQ(centres.size(), 6u);
            for (int place = 1; place <= 6; ++place) {
                // The picture, the line mover and the rulers each count from their own corner, so
                // the point is carried to the form first and from there into the line mover.
                const QPoint at = g.gualines->mapTo(&g, QPoint(shown.width() * 30 / 100, centres[size_t(place - 1)]));
                // childAt gives the visible child under the point, or null where there is none, so
                // this finds what a click at that spot would reach. The null check must come
                // before the name is asked for in the message below.
                QWidget* hit = g.Placemover1->childAt(g.Placemover1->mapFrom(&g, at));
                ASSERT_NE(hit, nullptr) << "place " << place;
                EXPECT_EQ(hit, g.Placemover1->p[place - 1])
                    << "place " << place << " hits " << hit->objectName().toStdString();
                const QRect mark(g.Ruler1->g[place - 1]->mapTo(&g, QPoint(0, 0)), g.Ruler1->g[place - 1]->size());
                // Only the height is compared, because the marks stand beside the lines and not on
                // them. The rectangle is known for hidden marks too, so all six places are checked
                // for every hexagram.
                EXPECT_TRUE(mark.top() <= at.y() && at.y() <= mark.bottom()) << "ruler of place " << place;
            }
        }
    });
}

TEST_F(ReaderForm, RulerFollowsTheSignedInUsersPreference) {
    run([&](reader::gua& g) {
        EXPECT_TRUE(g.Ruler1->isVisible());
        // The expected marks come from the record's own field, so the test holds for whichever
        // hexagram the reader opens on.
        const RulerMarks m = ruler_marks(g.current().text("rulers"));
        for (int n = 0; n < 6; ++n) {
            EXPECT_EQ(g.Ruler1->g[n]->isVisible(), m.governing[n]);
            EXPECT_EQ(g.Ruler1->c[n]->isVisible(), m.constituting[n]);
        }
    });
    // The second user has rulers switched off. The reader is opened afresh, so the setting is
    // taken from the new user's row.
    oapp().gn_usernumber = 2;
    run([&](reader::gua& g) { EXPECT_FALSE(g.Ruler1->isVisible()); });
}

// A ruler mark is its disc or ring alone on the page: no square of the picture's ground
// around it.
TEST_F(ReaderForm, RulerMarksStandOnThePageWithoutTheirGround) {
    oapp().reader().gc_guanum = "24";
    run([&](reader::gua& g) {
        int marks = 0;
        for (int n = 0; n < 6; ++n)
            for (controls::xpct* mark : {g.Ruler1->g[n], g.Ruler1->c[n]}) {
                // Hidden marks are passed over, and the count after the loops makes sure that at
                // least one was examined.
                if (!mark->isVisible()) continue;
                ++marks;
                const QImage drawn = mark->pixmap().toImage();
                ASSERT_FALSE(drawn.isNull());
                // A disc or ring does not reach the corners of its square, so clear corners show
                // that the ground is gone.
                for (const QPoint corner : {QPoint(0, 0), QPoint(drawn.width() - 1, drawn.height() - 1)})
                    EXPECT_EQ(qAlpha(drawn.pixel(corner)), 0) << mark->objectName().toStdString();
                // One fully opaque pixel is enough to show that the mark itself was not cleared
                // along with its ground.
                bool inked = false;
                for (int y = 0; y < drawn.height() && !inked; ++y)
                    for (int x = 0; x < drawn.width() && !inked; ++x) inked = qAlpha(drawn.pixel(x, y)) == 255;
                EXPECT_TRUE(inked) << mark->objectName().toStdString();
            }
        EXPECT_GT(marks, 0);
        platform::save_screenshot(g, "reader_ruler_marks");
    });
}

TEST(ReaderRulerMarks, LettersMarkTheirLines) {
    const RulerMarks m = ruler_marks("Ee");
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(m.governing[n], n == 4);
        EXPECT_EQ(m.constituting[n], n == 4);
    }
    const RulerMarks none = ruler_marks("");
    for (int n = 0; n < 6; ++n) EXPECT_FALSE(none.governing[n] || none.constituting[n]);
}

TEST_F(ReaderForm, PrintWritesTheReadingToPdf) {
    const fs::path pdf = root / "reports" / "reader-print.pdf";
    // The call returns a reference to the setting, so assigning to it sends the printout to this
    // file. It has to be in place before the button is pressed.
    reader::gua::print_to_pdf() = pdf;
    // The answers are used up in order: No for the first press of Print, Yes for the second.
    frame::message_script().answers = {frame::Press::No, frame::Press::Yes};
    run([&](reader::gua& g) {
        g.Gua_menu->cmd_print->click();  // No: nothing printed
        EXPECT_FALSE(fs::exists(pdf));
        g.Gua_menu->cmd_print->click();
        // The file is read next, so a failed print stops the script here and shows its error.
        ASSERT_TRUE(g.last_print.ok()) << g.last_print.error;
        const std::string text = zdtest::pdf_text(pdf);
        ASSERT_FALSE(text.empty());
        // The first words of the Judgement and of the top line's translation.
        for (const char* field : {"gs2tuan", "gs2ml6"}) {
            // Twelve characters are few enough to stand on one printed line, so wrapping does not
            // break the search.
            std::string words = store::alltrim(g.current().text(field)).substr(0, 12);
            EXPECT_NE(text.find(words), std::string::npos) << field << ": " << words;
        }
        EXPECT_NE(text.find("24: "), std::string::npos);
    });
}

// A printout that cannot be written and a diary that cannot be read each show one warning
// through the notices, on screen and offscreen alike.
TEST_F(ReaderForm, AFailedPrintAndAnUnreadableDiaryWarn) {
    reader::gua::print_to_pdf() = root / "data" / "gua.db" / "reader.pdf";  // under a file: cannot be made
    fs::create_directories(root / "diary");
    // The unnamed stream is closed at the end of the statement, so the bad file is complete before
    // the reader opens it.
    std::ofstream(root / "diary" / "ANNE1.db") << "not a table";
    // Print still asks first, and without a Yes it would never come to the writing that has to
    // fail.
    answer({frame::Press::Yes});
    run([&](reader::gua& g) {
        g.Gua_menu->cmd_print->click();
        ASSERT_EQ(g.last_print.status, platform::PrintResult::Status::Error);
        // The size is asserted before the element is taken, and it also rules out a second warning
        // for the same failure.
        ASSERT_EQ(platform::Notices::captured().size(), 1u);
        EXPECT_EQ(platform::Notices::captured()[0], "warning: " + g.last_print.error);

        g.Gua_menu->cmd_oracle->click();
        ASSERT_EQ(platform::Notices::captured().size(), 2u);
        EXPECT_EQ(platform::Notices::captured()[1].rfind("warning: ", 0), 0u) << platform::Notices::captured()[1];
        // The title shows that the page was not turned to a history after the diary failed to
        // open.
        EXPECT_NE(g.lbl_texttitle->text(), kOracleHistoryTitle) << "no history shown";
    });
}

TEST_F(ReaderForm, OracleHistoryListsTheUsersOraclesOfTheHexagram) {
    using store::FieldDef;
    // The line fields are six characters wide, which is why a stored 6 shows up as '6     ' with
    // five blanks in the text expected below.
    store::TableDef def{{FieldDef::date("date"), FieldDef::memo("question"), FieldDef::chr("hexno", 2),
                         FieldDef::chr("kua", 6), FieldDef::chr("kua2", 6), FieldDef::chr("kua3", 6),
                         FieldDef::chr("l1", 6), FieldDef::chr("l2", 6), FieldDef::chr("l3", 6), FieldDef::chr("l4", 6),
                         FieldDef::chr("l5", 6), FieldDef::chr("l6", 6), FieldDef::num("oracleid", 6)},
                        {}};
    const fs::path file = root / "diary" / "ANNE1.db";
    // Clears away a diary left by an earlier test, so the table starts empty and the count of
    // occasions is exact.
    fs::remove(file);
    {
        // The table lives in a block of its own, so it is closed before the reader opens the same
        // file.
        auto diary = store::Table::create(file, def);
        const std::string k24 = king_wen_code(24), k2 = king_wen_code(2);
        // The first and third entries have hexagram 24 as their kua and make the two occasions;
        // the second has hexagram 2 and must stay out of the list.
        diary->append(
            {{"date", store::Date{2024, 3, 7}}, {"question", "First?"}, {"kua", k24}, {"kua2", k24}, {"oracleid", 1}});
        diary->append(
            {{"date", store::Date{2024, 3, 8}}, {"question", "Other?"}, {"kua", k2}, {"kua2", k2}, {"oracleid", 2}});
        diary->append({{"date", store::Date{2024, 3, 9}},
                       {"question", "Second?"},
                       {"kua", k24},
                       {"kua2", k2},
                       {"l1", "6"},
                       {"oracleid", 3}});
    }
    run([&](reader::gua& g) {
        g.Gua_menu->cmd_oracle->click();
        EXPECT_EQ(g.lbl_texttitle->text(), kOracleHistoryTitle);
        // A reference into the shared state, good for the checks that follow at once; it changes
        // with the next page.
        const std::string& t = oapp().textfield;
        EXPECT_NE(t.find("in divination on 2 occasions"), std::string::npos);
        EXPECT_NE(t.find("07/03/2024: First?"), std::string::npos);
        EXPECT_NE(t.find("09/03/2024: Second? [L1 = '6     '] :  02 "), std::string::npos);
        EXPECT_EQ(t.find("Other?"), std::string::npos);
        g.Navigate->cmdNext->click();  // hexagram 25: no oracle, the page stays
        // A copy this time, since the comparison needs the text as it stood before the click.
        const std::string before = oapp().textfield;
        g.Gua_menu->cmd_oracle->click();
        EXPECT_EQ(oapp().textfield, before);
    });
    const auto ids = shown_messages();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 102), ids.end());
    fs::remove(file);
}

TEST_F(ReaderForm, ContentsAsksAndSetsTheSignBack) {
    // The first press of Contents is answered No and leaves the reader open, the second is
    // answered Yes and closes it.
    frame::message_script().answers = {frame::Press::No, frame::Press::Yes};
    bool still_open = false, closed = false;
    run([&](reader::gua& g) {
        g.Cmdcontents->click();
        // Kept in locals declared outside the script, so the outcome can be checked after the form
        // is gone.
        still_open = !g.released();
        EXPECT_EQ(oapp().point, kHeadingSign);  // the Translation set it
        g.Cmdcontents->click();
        closed = g.released();
    });
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(closed);
    // The heading sign has to survive the refused close and give way to a blank once the reader
    // really closes; otherwise it would carry over into the rest of the program.
    EXPECT_EQ(oapp().point, " ");
}

TEST_F(ReaderForm, Screenshots) {
    // The reading is set before each run, because the reader takes it up when it opens.
    for (int reading : {1, 2, 4}) {
        oapp().gn_gua_ed = reading;
        run([&](reader::gua& g) {
            if (reading == 4) g.Textviewer1->cmdTuan->click();  // with its segment title
            else g.Shape2_MouseMove();
            const fs::path shot = platform::save_screenshot(g, "reader_reading" + std::to_string(reading));
            EXPECT_TRUE(fs::exists(shot));
        });
    }
    // Reading 4's two longest segment titles.
    oapp().gn_gua_ed = 4;
    run([&](reader::gua& g) {
        g.Textviewer1->cmdStructure->click();
        platform::save_screenshot(g, "reader_reading4_structure");
        g.Textviewer1->cmdTexts->click();
        platform::save_screenshot(g, "reader_reading4_texts");
    });
}

// The written readings reach the page: Translation and Annotated Translation of two hexagrams.
TEST_F(ReaderForm, WrittenReadingsShowInReadingsOneAndTwo) {
    const auto& written = installation::gua::written_readings();
    const struct {
        const char* hexagram;
        int reading;
        const char* field;
    } cases[] = {{"03", 1, "gs2tuan"}, {"03", 2, "tuan2x"}, {"24", 1, "gs2tuan"}, {"24", 2, "tuan2x"}};
    for (const auto& c : cases) {
        // The readings are filed by number, so "03" is looked up as 3. The check below has to come
        // before the entry is used.
        const auto it = written.find(std::stoi(c.hexagram));
        ASSERT_NE(it, written.end()) << c.hexagram;
        const std::string text = it->second.text(c.field);
        const std::string opening = text.substr(0, 40);  // short of where the page wraps
        oapp().reader().gc_guanum = c.hexagram;
        oapp().gn_gua_ed = c.reading;
        run([&](reader::gua& g) {
            // Both readings are tested on the same segment: reading 1 must show the text of
            // gs2tuan there and reading 2 that of tuan2x.
            g.Textviewer1->cmdTuan->click();
            EXPECT_EQ(hexno(g), c.hexagram);
            EXPECT_NE(g.Edtpage->value().find(opening), std::string::npos) << c.hexagram << " " << c.field;
            const std::string name =
                "reader_written_" + std::string(c.hexagram) + "_reading" + std::to_string(c.reading);
            EXPECT_TRUE(fs::exists(platform::save_screenshot(g, name)));
        });
    }
}

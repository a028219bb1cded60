// Section I: every way of naming one hexagram, driven through the scripted forms, ends in the
// reader with the right King Wen number, the footer of the sequence and no group.
#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "frame/handoff_reader.h"
#include "gua/gua_table.h"
#include "gua/sequences.h"
#include "guaop00_fixture.h"
#include "reader/guaop00.h"
#include "reader/guaop01.h"
#include "reader/guatkey.h"
#include "reader/wenenter.h"

using namespace contentstest;
using frame::Press;
using platform::Form;
using platform::ModalRunner;

namespace {

// Opens Section I over the contents menu and runs `body` in it.
void in_section_one(const std::function<void(reader::guaop01&)>& body) {
    // The two scripts nest: item 1 of the menu opens Section I, whose script runs `body`. Both
    // forms have closed when open returns, so callers may let `body` capture their locals by
    // reference. The ASSERT leaves only this helper; a caller's later checks still run.
    ModalRunner::script("guaop00", [](Form& f) { dynamic_cast<reader::guaop00&>(f).lblItem1->click(); });
    ModalRunner::script("guaop01", [body](Form& f) { body(dynamic_cast<reader::guaop01&>(f)); });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
}

}  // namespace

TEST(WenEntry, OnlyOneOrTwoDigitsFrom1To64) {
    // A null second value marks an entry that must be refused. The digits are counted as well as
    // valued: "064" is refused although it equals 64, while "7" is padded to "07", the two-digit
    // form of hexno.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "01"},     {"7", "07"},     {"24", "24"},     {"64", "64"},     {" 12", "12"},    {"12 ", "12"},
        {"0", nullptr},  {"00", nullptr}, {"65", nullptr},  {"100", nullptr}, {"064", nullptr}, {"ab", nullptr},
        {"1a", nullptr}, {"", nullptr},   {"   ", nullptr}, {"-1", nullptr},  {"+5", nullptr}};
    for (const auto& [typed, want] : cases) {
        const auto got = reader::wen_entry(typed);
        if (want) {
            // Stops before an empty optional is dereferenced on the next line.
            ASSERT_TRUE(got) << typed;
            EXPECT_EQ(*got, want) << typed;
        } else {
            EXPECT_FALSE(got) << typed;
        }
    }
}

TEST(TrigramKey, EveryCellNamesTheHexagramOfItsTwoTrigrams) {
    for (int u = 0; u < 8; ++u)
        for (int l = 0; l < 8; ++l) {
            // The upper trigram is the first argument and the lower one the second; for example
            // (0, 7), Qian over Dui, gives 10.
            const int n = gua::trikey_number(u, l);
            // The number is checked before it is used to look up a line code.
            ASSERT_GE(n, 1);
            // The line code: lower trigram first (bottom line first), then upper.
            EXPECT_EQ(gua::king_wen_code(n), std::string(gua::trigram_codes[l]) + std::string(gua::trigram_codes[u]))
                << "upper " << u << " lower " << l;
        }
    // Fixed numbers back up the loop above, which only compares the library's own tables with each
    // other. first_column keeps upper trigram 0 and varies the lower, first_row does the reverse,
    // so both begin at the shared cell, 1.
    const int first_column[8] = {1, 25, 6, 33, 12, 44, 13, 10};
    const int first_row[8] = {1, 34, 5, 26, 11, 9, 14, 43};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(gua::trikey_number(0, i), first_column[i]);
        EXPECT_EQ(gua::trikey_number(i, 0), first_row[i]);
    }
    // Trigrams run from 0 to 7; an index outside them gives 0, which is no hexagram.
    EXPECT_EQ(gua::trikey_number(8, 0), 0);
}

TEST(TrigramKey, HotSpotsLieOverTheCellsOfTheChart) {
    reader::guatkey f;
    EXPECT_EQ(f.pctChart->geometry(), gua::kTrikeyChartPlace);
    for (int u = 0; u < 8; ++u)
        for (int l = 0; l < 8; ++l) {
            auto* b = f.Trikey[static_cast<size_t>(u)]->Xcmdstd[static_cast<size_t>(l)];
            // A button's position is relative to its parent, the group for one upper trigram, so
            // mapTo brings it to the form's coordinates before comparing.
            const QRect on_form(b->mapTo(&f, QPoint(0, 0)), b->size());
            // trikey_cell is measured from the chart's corner; adding the chart's own place puts
            // it in the same coordinates as the button.
            EXPECT_EQ(on_form, gua::trikey_cell(u, l).translated(gua::kTrikeyChartPlace.topLeft()));
        }
}

TEST_F(Contents, FirstHexagramAfterConfirmation) {
    record("gua");
    answer({Press::Yes});
    in_section_one([](reader::guaop01& s) {
        s.lblItem1->click();
        platform::save_screenshot(s, "guaop01");
    });
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].gc_guanum, "01");
    EXPECT_EQ(opened()[0].gc_gua_footer, "The 64 Hexagrams in the King Wen Sequence");
    EXPECT_FALSE(opened()[0].gl_guagroup);
    // Only the question 94 is logged; its Yes opens the reader on hexagram 1.
    EXPECT_EQ(messages(), std::vector<int>({94}));
}

TEST_F(Contents, FirstHexagramDeclinedOpensNothing) {
    // Openings are still recorded here, so a reader that opened in spite of the No would show up
    // in the list.
    record("gua");
    answer({Press::No});
    in_section_one([](reader::guaop01& s) { s.lblItem1->click(); });
    EXPECT_TRUE(opened().empty());
}

TEST_F(Contents, KingWenEntries) {
    // Eight openings for seven entries: a number wrongly accepted would be recorded and counted,
    // not left without a script.
    record("gua", 8);
    std::vector<std::string> typed = {"1", "24", "64", "0", "65", "064", "ab"};
    std::vector<bool> panel_after;
    in_section_one([&](reader::guaop01& s) {
        for (const auto& t : typed) {
            s.lblItem2->click();
            // The field must come up empty each time, even after a refused entry has left its text
            // standing in it.
            EXPECT_TRUE(s.Wenenter1->txtWen->text().isEmpty());
            EXPECT_EQ(s.cmdlistclose->text(), "e&Xit Wen");
            if (t == "24") platform::save_screenshot(s, "guaop01_wenenter");
            QTest::keyClicks(s.Wenenter1->txtWen, QString::fromStdString(t));
            s.Wenenter1->txtWen_Enter();
            // isVisibleTo asks whether the panel would show if the form were shown, so the result
            // does not depend on the form itself being on screen.
            panel_after.push_back(s.Wenenter1->isVisibleTo(&s));
            if (s.Wenenter1->isVisibleTo(&s)) {
                // A refused entry keeps the panel open with the typed text unchanged, ready to be
                // corrected.
                EXPECT_EQ(s.Wenenter1->txtWen->text().toStdString(), t);
            }
        }
    });
    ASSERT_EQ(opened().size(), 3u);
    EXPECT_EQ(opened()[0].gc_guanum, "01");
    EXPECT_EQ(opened()[1].gc_guanum, "24");
    EXPECT_EQ(opened()[2].gc_guanum, "64");
    for (const auto& o : opened()) EXPECT_FALSE(o.gl_guagroup);
    // The three valid entries close the panel; the four refused ones leave it open.
    EXPECT_EQ(panel_after, std::vector<bool>({false, false, false, true, true, true, true}));
}

// The instruction's first line ends at its break, as written, with no word wrapped alone.
TEST_F(Contents, TheKingWenInstructionKeepsItsFirstLineWhole) {
    record("gua");
    in_section_one([](reader::guaop01& s) {
        s.lblItem2->click();
        auto* box = s.Wenenter1->edtInstruction;
        const QTextBlock first = box->document()->firstBlock();
        ASSERT_TRUE(first.text().startsWith("If you know"));
        box->document()->documentLayout()->blockBoundingRect(first);  // laid out at the box's width
        // lineCount counts laid-out lines, so a word pushed over by wrapping would make it 2.
        EXPECT_EQ(first.layout()->lineCount(), 1);
    });
}

TEST_F(Contents, TrigramKeyCellOpensItsHexagramAndContentsNothing) {
    record("gua");
    // Three scripts are queued for guatkey and used in order, one for each click on item 3 below:
    // a mouse click on a cell, a direct click on a cell, and leaving without a choice.
    ModalRunner::script("guatkey", [](Form& f) {
        auto& k = dynamic_cast<reader::guatkey&>(f);
        platform::save_screenshot(k, "guatkey");
        QTest::mouseClick(k.Trikey[0]->Xcmdstd[7], Qt::LeftButton);  // upper Qian, lower Dui
    });
    ModalRunner::script("guatkey", [](Form& f) { dynamic_cast<reader::guatkey&>(f).Trikey[4]->Xcmdstd[4]->click(); });
    ModalRunner::script("guatkey", [](Form& f) { dynamic_cast<reader::guatkey&>(f).Cmdcontents1->click(); });
    in_section_one([](reader::guaop01& s) {
        s.lblItem3->click();
        s.lblItem3->click();
        s.lblItem3->click();
    });
    // Two readers for three visits, since leaving the key by its contents button opens nothing.
    ASSERT_EQ(opened().size(), 2u);
    EXPECT_EQ(opened()[0].gc_guanum, "10");
    EXPECT_EQ(opened()[1].gc_guanum, "02");
    EXPECT_EQ(opened()[1].gc_gua_footer, "The 64 Hexagrams in the King Wen Sequence");
    EXPECT_FALSE(frame::oapp().reader().gl_gua_okay.has_value());
}

TEST_F(Contents, ListInMaWangDuiOpensTheReaderOnTheRowsKingWenHexagram) {
    set_user({{"guaseq", 2}});
    record("gua", 4);
    std::string first_details, kw_first_row;
    std::vector<std::string> mwd_order;
    in_section_one([&](reader::guaop01& s) {
        s.lblItem4->click();
        EXPECT_EQ(s.cmdlistclose->text(), "e&Xit List");
        auto* l = s.Gualist1;
        EXPECT_EQ(l->lblTitle->text(), "List of Hexagrams in the Ma Wang-dui Sequence");
        // The button for the order already shown is disabled.
        EXPECT_FALSE(l->cmdMaWangDui->isEnabled());
        first_details = l->lblDetails->text().toStdString();
        platform::save_screenshot(s, "guaop01_gualist");
        // Row 10 of the Ma Wang-dui list.
        l->lstGua->setCurrentRow(9);
        mwd_order.push_back(store::alltrim(s.session().area("c_gua").text("hexno")));
        // Opens the reader on the selected row and takes the list down, so item 4 has to be
        // clicked again for the second part.
        l->gotogua();
        EXPECT_FALSE(l->isVisibleTo(&s));
        // After "King Wen" the list shows King Wen numbers.
        s.lblItem4->click();
        l->cmdKingWen->click();
        EXPECT_EQ(l->lblTitle->text(), "List of Hexagrams in King Wen's Sequence");
        kw_first_row = l->lstGua->item(0)->text().toStdString();
        // Rows count from 0, so row 23 is hexagram 24 once the list is in King Wen order.
        l->lstGua->setCurrentRow(23);
        l->pctGua->click();
    });
    // The first row of the Ma Wang-dui order and its details.
    const auto gua = store::Table::open(root / "data" / "gua.db");
    long long first = 0, tenth = 0;
    // Records count from 1 and stand in King Wen order, so the row for a Ma Wang-dui place has to
    // be searched for by its mwdno.
    for (long long r = 1; r <= gua->reccount(); ++r) {
        const int place = std::stoi(store::alltrim(gua->read(r).text("mwdno")));
        if (place == 1) first = r;
        if (place == 10) tenth = r;
    }
    // Zero means that no record was found; reading it would make no sense.
    ASSERT_GT(first, 0);
    const store::Row fr = gua->read(first);
    EXPECT_EQ(first_details, "01, " + store::alltrim(fr.text("hchname")) + "\n" + store::alltrim(fr.text("henname")));
    ASSERT_EQ(opened().size(), 2u);
    // The reader is handed the King Wen number of the tenth row, not its place in the list.
    EXPECT_EQ(opened()[0].gc_guanum, store::alltrim(gua->read(tenth).text("hexno")));
    EXPECT_EQ(opened()[0].gc_guaseq, 2);
    EXPECT_EQ(opened()[0].gc_gua_footer, "The 64 Hexagrams in the Ma Wang-dui Sequence");
    EXPECT_EQ(kw_first_row.substr(0, 4), "01, ");
    EXPECT_EQ(opened()[1].gc_guanum, "24");
    EXPECT_EQ(opened()[1].gc_guaseq, 2);  // the buttons never change the sequence in force
}

TEST_F(Contents, LastOracleOfAnEmptyAndOfAFilledDiary) {
    record("gua");
    // One answer is enough: 93 is a notice and takes none, so the Yes is still there for question
    // 92.
    answer({Press::Yes});
    in_section_one([&](reader::guaop01& s) {
        s.lblItem5->click();  // empty diary: notice 93
        diary->append({{"date", store::Date{2024, 1, 2}}, {"kua", std::string("888888")}, {"oracleid", 1}});
        diary->append({{"date", store::Date{2024, 1, 3}}, {"kua", std::string("777777")}, {"oracleid", 2}});
        s.lblItem5->click();
    });
    EXPECT_EQ(messages(), std::vector<int>({93, 92}));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].gc_guanum, "01");
}

TEST_F(Contents, RandomReadingIsAnEvenDrawOverThe64Records) {
    record("gua", 80);
    // The expected numbers fit one plus the whole part of 64 times the draw: 0.5 gives 33 and
    // 0.984 gives 62.976, so 63. The draw 1/126 tells this from rounding over 63 steps, which
    // would give 2 where 1 is wanted.
    std::vector<double> draws = {0.0, 1.0 / 126, 0.5, 0.984, 0.999999};
    // Midpoints of the 64 equal parts, clear of their edges: i = 23 gives 23.5/64, which must
    // reach hexagram 24.
    for (int i = 0; i < 64; ++i) draws.push_back((i + 0.5) / 64.0);
    size_t next = 0;
    // The draws are served in order, one per click; the remainder keeps the index in range if more
    // are taken than listed.
    platform::Random::set_source([&] { return draws[next++ % draws.size()]; });
    // Each click asks for confirmation, so each of the 69 draws needs its own Yes.
    for (size_t i = 0; i < draws.size(); ++i) answer({Press::Yes});
    in_section_one([&](reader::guaop01& s) {
        for (size_t i = 0; i < draws.size(); ++i) s.lblItem6->click();
    });
    ASSERT_EQ(opened().size(), draws.size());
    EXPECT_EQ(opened()[0].gc_guanum, "01");
    EXPECT_EQ(opened()[1].gc_guanum, "01");
    EXPECT_EQ(opened()[2].gc_guanum, "33");
    EXPECT_EQ(opened()[3].gc_guanum, "63");
    EXPECT_EQ(opened()[4].gc_guanum, "64");
    std::set<std::string> seen;
    // The five chosen draws at the front are skipped; only the even series is checked for reaching
    // every record.
    for (size_t i = 5; i < opened().size(); ++i) seen.insert(opened()[i].gc_guanum);
    EXPECT_EQ(seen.size(), 64u);  // one draw in each 64th of [0, 1) reaches each record once
    // The numbers are two-digit strings, so the set's text order is also their numeric order and
    // its ends are the lowest and highest.
    EXPECT_EQ(*seen.begin(), "01");
    EXPECT_EQ(*seen.rbegin(), "64");
}

TEST_F(Contents, OpeningMeditationSetsTheAnnotatedTranslationForTheRun) {
    record("gua");
    // Starts true, so the false expected below can only come from the script having run.
    bool enabled_without = true;
    in_section_one([&](reader::guaop01& s) { enabled_without = s.lblItem7->isEnabled(); });
    EXPECT_FALSE(enabled_without);

    // The meditation is held as a line code, not a number; with one present item 7 becomes
    // available.
    frame::oapp().gc_opmed = gua::king_wen_code(24);
    answer({Press::Yes});
    in_section_one([&](reader::guaop01& s) {
        EXPECT_TRUE(s.lblItem7->isEnabled());
        s.lblItem7->click();
    });
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].gc_guanum, "24");
    // The fixture signs JOHN in with reading 1, so 2 shows that item 7 switched it before the
    // reader opened; the next check shows that it stays so after the way back.
    EXPECT_EQ(opened()[0].gn_gua_ed, 2);
    EXPECT_EQ(frame::oapp().gn_gua_ed, 2);
    EXPECT_EQ(messages(), std::vector<int>({91}));
}

TEST_F(Contents, BackToContentsOnlyAfterConfirmation) {
    answer({Press::No, Press::Yes});
    bool stayed = false;
    in_section_one([&](reader::guaop01& s) {
        s.lblItem8->click();
        // Read between the two clicks: after the No the form must still be open, and only the Yes
        // to the second 95 releases it.
        stayed = !s.released();
        s.Cmdcontents1->click();
        EXPECT_TRUE(s.released());
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages(), std::vector<int>({95, 95}));
}

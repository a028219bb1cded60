// The divination session driven headless through the modal runner: queries, the four casting
// methods, the store of each oracle, identification, the guide, the notes, the diary viewer's
// hand-off, a failed store, and the line pictures of the casting display.
#include <QScreen>
#include <QTest>
#include "oracle/yi_diar2.h"

#include "divs_fixture.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "gua/gua_table.h"
#include "oracle/cntyao.h"
#include "oracle/yi_divs.h"

using namespace divstest;
using frame::Press;
using oracle::yi_divs;
using platform::Form;
using platform::ModalRunner;

namespace {

std::string text(const QLabel* l) { return l->text().toStdString(); }

// Runs the session with `body`, then leaves by BooKshelf (60 Yes).
void in_session(const std::function<void(yi_divs&)>& body) {
    // The body runs inside open, while the form exists, so later checks in the caller may rely on
    // it having finished. The lambda keeps its own copy of body. The Yes for leaving is queued
    // only after body returns, so a body should use up every answer it queues, or a leftover would
    // be there when BooKshelf asks.
    ModalRunner::script("yi_divs", [body](Form& f) {
        auto& d = dynamic_cast<yi_divs&>(f);
        body(d);
        frame::message_script().answers.push_back(Press::Yes);
        d.Cmdbookshelf1->click();
        EXPECT_TRUE(d.released());
    });
    // A failed ASSERT leaves only the function it stands in. Here that is the helper, so the
    // calling test goes on to its own checks. An ASSERT inside a body likewise ends just that
    // lambda, and the session is still left by BooKshelf.
    ASSERT_TRUE(ModalRunner::open("yi_divs"));
}

// Query with `question` accepted (70 Yes).
void accept_query(yi_divs& d, const char* question) {
    // Goes from the session page to the casting screen. The text arrives as key events, so it is
    // added to whatever the box already holds. The question needs more than blanks: Okay refuses a
    // blank one with 81 and the query panel stays open, so the casting controls a test uses next
    // would not be ready.
    d.cmd_query->click();
    QTest::keyClicks(d.Divquery->txt_query, question);
    frame::message_script().answers.push_back(Press::Yes);
    d.cmdQueryOk->click();
}

std::string shown_lines(const oracle::cntyao& c) {
    std::string s;
    // Place 1 is the bottom line, so the string reads upwards. shown gives 0 for a place without a
    // line, written here as a dash: two lines of 7 cast so far read "77----", and a hidden
    // hexagram reads "------".
    for (int p = 1; p <= 6; ++p) s += c.shown(p) ? std::to_string(c.shown(p)) : "-";
    return s;
}

}  // namespace

TEST_F(Divination, OpeningShowsTheSessionPage) {
    in_session([](yi_divs& d) {
        EXPECT_EQ(d.lbl_divstitle->text(), "Divination and Oracles Notebook");
        EXPECT_EQ(text(d.lbl_sessdate), "Session on " + oracle::long_date(store::Date::today()));
        EXPECT_TRUE(d.cmd_query->isEnabled());
        EXPECT_FALSE(d.cmd_read->isEnabled());
        EXPECT_TRUE(d.cmd_notes->isEnabled());
        EXPECT_TRUE(d.Cmdbookshelf1->isEnabled());
        EXPECT_EQ(d.edt_sesspage->value(),
                  "A divination session can comprise no more than six separate queries of the Ze Doza oracle.  "
                  "These are shown on this page.\r\rTo write down the text of your first query, use the 'Query' "
                  "control in the left margin.");
        // The session flag and the header are shared state that the diary viewer reads while a
        // session runs. They are checked once inside the session and again after it, because a
        // value left behind would make a later opening of the viewer look like part of a session.
        EXPECT_TRUE(frame::oapp().divination().gl_indivsession);
        EXPECT_EQ(frame::oapp().gn_dia_ed, 2);
        EXPECT_EQ(frame::oapp().divination().gc_idxheader.value_or(""), "All Oracles");
        platform::save_screenshot(d, "yi_divs_session");
    });
    EXPECT_FALSE(frame::oapp().divination().gl_indivsession);
    EXPECT_FALSE(frame::oapp().divination().gc_idxheader.has_value());
    // Opening the page asks nothing; the one message logged is the 60 of leaving.
    EXPECT_EQ(messages(), (std::vector<int>{60}));
}

TEST_F(Divination, ASessionOfSeveralQuestionsStoresEachOracle) {
    in_session([this](yi_divs& d) {
        // 1: cast line by line; a draw of 0.1 gives 9 on every line.
        accept_query(d, "  Will the harvest be good?  ");
        EXPECT_EQ(text(d.lbl_query[0]), "1: Will the harvest be good?");
        // BooKshelf is shut from the accepted question until the sixth line has fallen, so a half
        // cast hexagram can be left only through Interrupt.
        EXPECT_FALSE(d.Cmdbookshelf1->isEnabled());
        EXPECT_TRUE(d.Divcaster->isVisible());
        EXPECT_EQ(d.Divq2->lblQheader->text(), "Casting the Hexagram");
        // The fixed draw stays in force until it is replaced. It therefore also serves the lines
        // of later queries that set no draw of their own, such as the two lines of the third
        // query, which run on 0.2.
        constant_draw(0.1);
        for (int i = 1; i <= 6; ++i) {
            d.cmdCast->click();
            // The first line cast by hand commits the hexagram to that method: Self is off from
            // then on, so the two cannot be mixed.
            EXPECT_FALSE(d.cmdSelf->isEnabled());
            EXPECT_EQ(text(d.Divcaster->lbl_castline[static_cast<size_t>(i - 1)]), oracle::line_label(9, i));
            if (i == 2) platform::save_screenshot(d, "yi_divs_casting");
        }
        EXPECT_EQ(shown_lines(*d.Divcaster->Cntyao1), "999999");
        EXPECT_TRUE(d.Divcmdident1->isVisible());
        EXPECT_TRUE(d.Cmdbookshelf1->isEnabled());
        ASSERT_EQ(diary_rows().size(), 1u);  // stored before any identification
        EXPECT_EQ(diary_rows()[0].text("kua3"), "999999");
        answer({Press::Yes});
        d.cmdIdentify->click();
        EXPECT_EQ(d.Divq2->lblQheader->text(), "The Cast Hexagram & Second Hexagram");
        // Six moving lines all turn over, each 9 becoming an 8, so the second display shows
        // 888888. The first display must keep the lines as cast, which the next check confirms. As
        // hexagrams these are number 01, all yang, and number 02, all yin.
        EXPECT_EQ(shown_lines(*d.Divcaster->Cntyao2), "888888");
        EXPECT_EQ(shown_lines(*d.Divcaster->Cntyao1), "999999");
        EXPECT_EQ(d.lc_hexno_cast, "01");
        EXPECT_EQ(d.lc_hexno_second, "02");
        EXPECT_TRUE(d.Divcaster->pctGua2->isVisible());
        EXPECT_EQ(text(d.Divcaster->lbl_gua_cast), d.lc_hchname_cast);
        EXPECT_TRUE(d.Divcmdtext1->isVisible());
        EXPECT_FALSE(d.Divcmdaltern1->isVisible());
        const std::string guide = d.Divq2->edt_identpage->value();
        EXPECT_NE(guide.find(", changing to " + d.lc_hchname_second + ", " + d.lc_henname_second), std::string::npos);
        EXPECT_NE(guide.find("Click on <Texts> or press 'T' to read the oracle texts ...."), std::string::npos);
        platform::save_screenshot(d, "yi_divs_identified");
        answer({Press::Yes});
        d.cmdSession_text->click();
        EXPECT_FALSE(d.Divcaster->isVisible());
        EXPECT_TRUE(d.cmd_read->isEnabled());

        // 2: Self cast, which asks for the identification itself; 0.2 gives 7 everywhere.
        accept_query(d, "What of the journey?");
        constant_draw(0.2);
        answer({Press::Yes});
        d.cmdSelf->click();
        // Self casts the six lines in one go and raises question 72 by itself, so a single Yes,
        // queued before the click, covers both the casting and the identification.
        EXPECT_EQ(messages().back(), 72);
        EXPECT_EQ(d.Divq2->lblQheader->text(), "The Cast Hexagram");
        // Six 7s hold no moving line, so there is no second hexagram. Its name, picture and lines
        // must all be empty, including what the first query left there: that one had filled the
        // second display with 888888.
        EXPECT_TRUE(d.Divcaster->lbl_gua_second->text().isEmpty());
        EXPECT_FALSE(d.Divcaster->pctGua2->isVisible());
        EXPECT_EQ(shown_lines(*d.Divcaster->Cntyao2), "------");
        answer({Press::Yes});
        d.cmdSession_text->click();

        // 3: interrupted after two lines.
        accept_query(d, "And the third?");
        d.cmdCast->click();
        d.cmdCast->click();
        answer({Press::Yes});
        // An interrupted query still uses up one of the six places on the page, but it stores no
        // row. That is why six queries leave five rows, numbered 1 to 5 without a gap.
        d.CmdInterrupt->click();
        EXPECT_EQ(text(d.lbl_query[2]), "3: This divination was interrupted or cancelled...");

        // 4: One 6 or 9 with the real source.
        platform::Random::set_source({});
        accept_query(d, "One moving line at most");
        answer({Press::Yes});
        d.cmd69->click();
        answer({Press::Yes});
        d.cmdSession_text->click();

        // The tooltips of the labels: the summary of a stored oracle, nothing for the interrupted.
        d.lbl_query_MouseMove(1);
        EXPECT_NE(d.lbl_query[0]->toolTip().toStdString().find("   (changing to)   "), std::string::npos);
        d.lbl_query_MouseMove(2);
        EXPECT_FALSE(d.lbl_query[1]->toolTip().isEmpty());
        EXPECT_EQ(d.lbl_query[1]->toolTip().toStdString().find("changing"), std::string::npos);
        d.lbl_query_MouseMove(3);
        EXPECT_TRUE(d.lbl_query[2]->toolTip().isEmpty());
        d.lbl_query_MouseMove(5);
        EXPECT_TRUE(d.lbl_query[4]->toolTip().isEmpty());

        // 5 and 6, then no seventh.
        accept_query(d, "Fifth");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdSession_text->click();
        accept_query(d, "Sixth");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdSession_text->click();
        // The count includes the interrupted query, so the limit is reached with five oracles
        // stored. The page text then loses its closing sentence about writing down a query, as no
        // further one can be asked.
        EXPECT_EQ(d.gn_queryno, 6);
        EXPECT_FALSE(d.cmd_query->isEnabled());
        EXPECT_EQ(d.edt_sesspage->value(),
                  "A divination session can comprise no more than six separate queries of the Ze Doza oracle.  "
                  "These are shown on this page.\r\r");
        platform::save_screenshot(d, "yi_divs_six_queries");
    });
    // The rows are read after the session has closed, so they show what really reached the diary
    // file and not what the form still holds in memory.
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 5u);  // six queries, one interrupted
    const char* questions[5] = {"Will the harvest be good?", "What of the journey?", "One moving line at most", "Fifth",
                                "Sixth"};
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::Row& r = rows[i];
        EXPECT_EQ(r.text("question"), questions[i]);
        EXPECT_EQ(r.number("oracleid"), static_cast<double>(i + 1));
        EXPECT_EQ(r.date("date"), store::Date::today());
        const std::string lines = store::rtrim(r.text("kua3"));
        // The codes are worked out again from the stored lines, so the row is checked against
        // itself. This also covers the queries cast with the real source, whose lines the test
        // cannot know beforehand.
        const auto codes = oracle::cast_codes(lines);
        EXPECT_EQ(r.text("kua"), codes.ident);
        EXPECT_EQ(r.text("kua2"), codes.second);
        // Each line field holds the digit followed by five blanks, six characters in all. For the
        // first oracle l1 is therefore a 9 and five blanks, and a comparison with the bare digit
        // would fail.
        for (int p = 0; p < 6; ++p) EXPECT_EQ(r.text("l" + std::to_string(p + 1)), lines.substr(p, 1) + "     ");
    }
    EXPECT_EQ(rows[1].text("kua3"), "777777");
    // One 6 or 9 never gives two moving lines.
    const std::string one69 = rows[2].text("kua3");
    EXPECT_LE(std::count(one69.begin(), one69.end(), '6') + std::count(one69.begin(), one69.end(), '9'), 1);
}

TEST_F(Divination, OneSixOrNineKeepsOnlyTheFirstMovingLine) {
    // 0.53 gives 6 from the sixteen table (draw 9), then 8 from the twelve table (draw 7).
    in_session([](yi_divs& d) {
        accept_query(d, "q");
        // The record drawn is one more than the whole part of the draw times the table size: 0.53
        // * 16 = 8.48 gives record 9, and 0.53 * 12 = 6.36 gives record 7. Once the first line has
        // come out as a moving 6, the other five are taken from the twelve table, hence 688888.
        constant_draw(0.53);
        answer({Press::Yes});
        d.cmd69->click();
        EXPECT_EQ(d.gc_guacastlines, "688888");
        answer({Press::Yes});
        d.cmdSession_text->click();
    });
    EXPECT_EQ(diary_rows().at(0).text("kua3"), "688888");
}

// An empty question is refused at Okay itself, before 70 could announce the casting.
TEST_F(Divination, AnEmptyQuestionIsRefusedAndCancelKeepsTheCount) {
    in_session([](yi_divs& d) {
        d.cmd_query->click();
        QTest::keyClicks(d.Divquery->txt_query, "    ");
        // No answer is queued here, because the refusal has to come before question 70. The panel
        // stays open and the query count stays at 0.
        d.cmdQueryOk->click();
        EXPECT_EQ(frame::message_script().log.back().id, 81);
        EXPECT_TRUE(d.Divquery->isVisible());
        EXPECT_TRUE(d.Divquery->geometry().contains(d.edt_sesspage->geometry()));  // the page hidden to its foot
        EXPECT_EQ(d.gn_queryno, 0);
        // The whole insertion is turned away, not only the part from the line break on: the box
        // still holds just its four blanks.
        d.Divquery->txt_query->insert("two\rlines");  // the question is one line
        EXPECT_EQ(d.Divquery->txt_query->text(), "    ");
        frame::message_script().answers.push_back(Press::Yes);
        d.cmdQueryReDo->click();
        EXPECT_TRUE(d.Divquery->txt_query->text().isEmpty());
        QTest::keyClicks(d.Divquery->txt_query, "typed, then dropped");
        platform::save_screenshot(d, "yi_divs_query");
        frame::message_script().answers.push_back(Press::Yes);
        d.cmdQueryCanc->click();
        EXPECT_FALSE(d.Divquery->isVisible());
        EXPECT_EQ(d.gn_queryno, 0);
        // A cancelled query leaves no trace: it takes no number, its label stays hidden and Read
        // remains off. An interrupted one differs, since it keeps its number and label.
        EXPECT_FALSE(d.cmd_read->isEnabled());
        EXPECT_TRUE(d.Cmdbookshelf1->isEnabled());
        EXPECT_FALSE(d.lbl_query[0]->isVisible());
    });
    // The log in order: 81 refuses the blank question, 76 asks before the box is cleared, 75 asks
    // before the query is cancelled and 60 asks before the session is left.
    EXPECT_EQ(messages(), (std::vector<int>{81, 76, 75, 60}));
    EXPECT_TRUE(diary_rows().empty());
}

TEST_F(Divination, TrigramsOnlyWithTheBaGua) {
    in_session([](yi_divs& d) {
        accept_query(d, "No Ba Gua");
        EXPECT_FALSE(d.cmdTri->isEnabled());
        EXPECT_TRUE(d.cmdSelf->isEnabled());
        answer({Press::Yes});
        d.CmdInterrupt->click();
    });
    // The trigram table and the flag are both set before the second session opens. The first
    // session ran without them and found the trigram method off while Self was on.
    make_tri();
    frame::oapp().glbagua = true;
    in_session([](yi_divs& d) {
        accept_query(d, "Two trigrams");
        ASSERT_TRUE(d.cmdTri->isEnabled());
        // 0.3 draws record 3 (Kan) twice.
        constant_draw(0.3);
        answer({Press::Yes});
        d.cmdTri->click();
        EXPECT_EQ(d.gc_guacastlines, "878878");
        answer({Press::Yes});
        d.cmdSession_text->click();
        accept_query(d, "Again");
        constant_draw(0.99);  // record 8 (Dui)
        answer({Press::Yes});
        d.cmdTri->click();
        EXPECT_EQ(d.gc_guacastlines, "778778");
        answer({Press::Yes});
        d.cmdSession_text->click();
    });
    const auto rows = diary_rows();
    // The interrupted query of the first session stored nothing, so just the two trigram oracles
    // are here. Their lines are 7s and 8s, none of them moving, and so the cast and the second
    // code are equal.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("kua3"), "878878");
    EXPECT_EQ(rows[0].text("kua"), rows[0].text("kua2"));
}

TEST_F(Divination, AFailedStoreLeavesTheDiaryUnchanged) {
    {
        // The block closes the diary again before the session opens it. The row written here is
        // the witness: it has to come through both failures unchanged.
        auto d = store::Table::open(diary_file);
        d->append({{"question", std::string("an earlier oracle")}, {"oracleid", 1}});
    }
    // The hook throws at the last moment before the commit, when an incomplete write would do the
    // most harm. It does not belong to one form, so it stays set for later sessions until it is
    // cleared.
    yi_divs::before_commit() = [] { throw store::StoreError("The disk is full."); };
    in_session([](yi_divs& d) {
        accept_query(d, "Will it be written?");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdSession_text->click();
        // The failure does not end the session: the identification and the way back to the page
        // still work. The query merely has no stored oracle, so its label gives no summary.
        d.lbl_query_MouseMove(1);
        EXPECT_TRUE(d.lbl_query[0]->toolTip().isEmpty());
    });
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("question"), "an earlier oracle");
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_NE(platform::Notices::captured()[0].find("could not be written"), std::string::npos);

    // A diary held exclusively elsewhere: the same.
    yi_divs::before_commit() = {};
    platform::Notices::clear_captured();
    auto holder = store::Table::open(diary_file, store::OpenMode::Exclusive);
    in_session([](yi_divs& d) {
        accept_query(d, "Locked");
        answer({Press::Yes});
        d.cmdSelf->click();
    });
    // The exclusive opening has to go before diary_rows reads the file again.
    holder.reset();
    EXPECT_EQ(diary_rows().size(), 1u);
    EXPECT_EQ(platform::Notices::captured().size(), 1u);
}

TEST_F(Divination, ReadAndTextsHandTheFilteredDiaryToTheViewer) {
    {
        auto d = store::Table::open(diary_file);
        d->append({{"date", store::Date{2020, 5, 1}}, {"question", std::string("old")}, {"oracleid", 1}});
        d->append(
            {{"date", store::Date{2020, 5, 2}}, {"question", std::string("older day, last row")}, {"oracleid", 2}});
    }
    // What the viewer sees is copied out while its script runs, because the filter, the row
    // pointer and the hand-off last only as long as the viewer is open.
    struct Seen {
        bool filtered = false, in_session = false;
        long long recno = 0, visible = 0;
        store::Date day;
        std::string header;
    };
    std::vector<Seen> seen;
    zdtest::FormStandIn viewer("yi_diar2");
    // Three scripts are laid ready although two openings are expected. If the No at the end opened
    // the viewer after all, the third script would record it and the count of seen would be wrong.
    for (int i = 0; i < 3; ++i)
        ModalRunner::script("yi_diar2", [&seen](Form& f) {
            auto& diary = f.session().area("diary");
            const auto& a = frame::oapp();
            seen.push_back({diary.has_filter(), a.divination().gl_indivsession, diary.recno(), diary.count(),
                            a.diary().dia ? a.diary().dia->ld_sessiondate : store::Date{},
                            a.divination().gc_idxheader.value_or("")});
        });
    in_session([](yi_divs& d) {
        // The first query interrupted: the viewer shows the date of the diary's last row.
        accept_query(d, "Interrupted");
        answer({Press::Yes});
        d.CmdInterrupt->click();
        answer({Press::Yes});
        d.cmd_read->click();
        // When the viewer closes, the session must have let go of the diary and cleared the
        // hand-off. The next store then finds the diary free, and the next opening gets no old
        // date.
        EXPECT_FALSE(d.session().used("diary"));
        EXPECT_FALSE(frame::oapp().diary().dia.has_value());
        // A stored oracle: the viewer opens on it, with today's oracles.
        accept_query(d, "Stored");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdTexts->click();
        answer({Press::No});
        d.cmdTexts->click();  // No: nothing opens
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].filtered);
    EXPECT_TRUE(seen[0].in_session);
    // Nothing was stored by the interrupted query, so the day comes from the last row, 2 May 2020.
    // The filter on that day hides row 1 and leaves row 2 as the single visible one.
    EXPECT_EQ(seen[0].day, (store::Date{2020, 5, 2}));
    EXPECT_EQ(seen[0].recno, 2);
    EXPECT_EQ(seen[0].visible, 1);
    EXPECT_EQ(seen[0].header, "All Oracles");
    // Self has added row 3 with today's date. The viewer stands on it, and the filter on today
    // hides both rows of 2020.
    EXPECT_EQ(seen[1].day, store::Date::today());
    EXPECT_EQ(seen[1].recno, 3);
    EXPECT_EQ(seen[1].visible, 1);
}

TEST_F(Divination, TheViewerFindsTheSignedInUsersRowAndReading) {
    long long ann = 0;
    {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        // append returns the number of the new row. It serves as the user number below and is what
        // the viewer's yiuser area must stand on.
        ann = yiuser->append({{"pass1", std::string("ANN")}, {"dia_ed", 4}, {"dlstyle", std::string("2")}});
    }
    // The user's own tables have to exist before the session opens, as the oracle is stored there
    // and not in the common diary.
    frame::create_user_tables(root, "ANN");
    auto& a = frame::oapp();
    a.gc_username = "ANN";
    a.gn_usernumber = ann;
    long long seen_row = 0;
    int seen_reading = 0;
    zdtest::FormStandIn viewer("yi_diar2");
    ModalRunner::script("yi_diar2", [&](Form& f) {
        seen_row = f.session().area("yiuser").recno();
        seen_reading = frame::oapp().gn_dia_ed;
    });
    in_session([](yi_divs& d) {
        accept_query(d, "Ann asks");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdTexts->click();
    });
    EXPECT_EQ(seen_row, ann);
    // The reading comes from dia_ed in Ann's row. Its 4 differs from the 2 that the opening test
    // finds, so a reading that was never loaded would show up here.
    EXPECT_EQ(seen_reading, 4);
    // Ann's oracle went into Ann's diary only.
    EXPECT_TRUE(diary_rows().empty());
    EXPECT_EQ(store::Table::open(frame::user_table_file(root, "ANN", 1))->reccount(), 1);
}

TEST_F(Divination, WithoutTheViewerReadDoesNothing) {
    // An installation without the viewer: taken out of the registry for this test only.
    const auto no_viewer = zdtest::FormStandIn::absent("yi_diar2");
    in_session([](yi_divs& d) {
        accept_query(d, "q");
        answer({Press::Yes});
        d.cmdSelf->click();
        answer({Press::Yes});
        d.cmdTexts->click();
        // The click on Texts must leave nothing half done: no open diary area, no hand-off, and
        // the Texts controls still there to go on with.
        EXPECT_FALSE(d.session().used("diary"));
        EXPECT_FALSE(frame::oapp().diary().dia.has_value());
        EXPECT_TRUE(d.Divcmdtext1->isVisible());
    });
}

TEST_F(Divination, TheGuideStaysHiddenAcrossTheCast) {
    in_session([](yi_divs& d) {
        accept_query(d, "q");
        EXPECT_EQ(d.cmdGuide_cast->text(), "hide &Guide");
        d.cmdGuide_cast->click();
        EXPECT_FALSE(d.Divq2->isVisible());
        // gndivq2hide is 2 while the guide is hidden and 1 while it is shown. The Guide buttons of
        // the casting, identification and text stages share this one state, so their captions have
        // to change together, whichever of them was clicked.
        EXPECT_EQ(d.gndivq2hide, 2);
        constant_draw(0.2);
        for (int i = 0; i < 6; ++i) d.cmdCast->click();
        answer({Press::Yes});
        d.cmdIdentify->click();
        EXPECT_FALSE(d.Divq2->isVisible());
        for (auto* b : {d.cmdGuide_cast, d.cmdGuide_ident, d.cmdGuide_text}) EXPECT_EQ(b->text(), "show &Guide");
        d.cmdGuide_text->click();
        EXPECT_TRUE(d.Divq2->isVisible());
        for (auto* b : {d.cmdGuide_cast, d.cmdGuide_ident, d.cmdGuide_text}) EXPECT_EQ(b->text(), "hide &Guide");
    });
}

TEST_F(Divination, TheGuidanceNamesTheNextPlace) {
    in_session([](yi_divs& d) {
        accept_query(d, "q");
        constant_draw(0.0);  // verb phrase 1, wording 1, the sixth place called "sixth"
        const char* words[5] = {"second", "third", "fourth", "fifth", "sixth"};
        for (int i = 0; i < 5; ++i) {
            d.cmdCast->click();
            // The guidance names the place after the line just cast: after the first cast i is 0
            // and the text says "second", after the fifth it says "sixth".
            EXPECT_EQ(d.Divq2->edt_identpage->value(),
                      d.gcyaocasttext +
                          "\rClick on <Cast> in the left hand margin or press 'A' to divine the line in the " +
                          words[i] + " place.");
            // The marker climbs 21 pixels with each line cast, from y = 137 after the first to y =
            // 53 after the fifth.
            EXPECT_EQ(d.Divq2->shpPos->y(), 158 - 21 * (i + 1));
        }
        constant_draw(0.5);  // the top place by its middle word
        answer({Press::Yes});
        d.CmdInterrupt->click();
        accept_query(d, "again");
        // Five casts are needed, because the sixth place is the only one with several names to
        // choose from, and the guidance names it after the fifth line.
        for (int i = 0; i < 5; ++i) d.cmdCast->click();
        EXPECT_NE(d.Divq2->edt_identpage->value().find(" top "), std::string::npos);
        constant_draw(0.99);
        d.cmdCast->click();
        EXPECT_NE(d.Divq2->edt_identpage->value().find("You have cast the six lines of your hexagram.\r\r"
                                                       "To ascertain which hexagram you have received"),
                  std::string::npos);
        EXPECT_EQ(d.Divq2->lblQheader->text(), "The Cast Hexagram");
        EXPECT_EQ(d.Divq2->edt_identpage->width(), 545);
        // Session from the identify screen, before identification: the display and codes go.
        answer({Press::Yes});
        // The six lines are already in the diary at this point, as the store does not wait for the
        // identification. Leaving now clears only the display and the codes, so that the next
        // query starts without them.
        d.cmdSession_ident->click();
        EXPECT_FALSE(d.Divcaster->isVisible());
        EXPECT_TRUE(d.Divcaster->lbl_casttitle->text().isEmpty());
        EXPECT_TRUE(d.gc_guacastident.empty());
        EXPECT_TRUE(d.cmd_query->isVisible());
        EXPECT_TRUE(d.Cmdbookshelf1->isEnabled());
    });
}

TEST_F(Divination, NotesSavedAreShownAgainAndCancelRestores) {
    in_session([](yi_divs& d) {
        answer({Press::Yes});
        d.cmd_notes->click();
        EXPECT_TRUE(d.Divnotes1->isVisible());
        EXPECT_FALSE(d.Cmdbookshelf1->isEnabled());
        EXPECT_FALSE(d.cmdNotesSave->isEnabled());
        EXPECT_FALSE(d.Divnotes1->edt_sess_notes->isEnabled());
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(),
                  "Write your notes on this divination session here.\rPress <Edit> to get started .....");
        d.CmdNotesEdit->click();
        EXPECT_TRUE(d.cmdNotesSave->isEnabled());
        d.Divnotes1->edt_sess_notes->set_value("Calm today.");
        answer({Press::Yes});
        // The diary has no row for these notes, so they wait for a first oracle that never comes
        // in this test. The Yes that in_session queues at the end therefore answers 201 and not
        // 60.
        d.cmdNotesSave->click();
        EXPECT_FALSE(d.Divnotes1->isVisible());
        EXPECT_TRUE(d.Cmdbookshelf1->isEnabled());
        EXPECT_EQ(d.gc_sessnotes, "Calm today.");
        answer({Press::Yes});
        d.cmd_notes->click();
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(), "Calm today.");
        platform::save_screenshot(d, "yi_divs_notes");
        d.cmdSize->click();
        EXPECT_EQ(d.Divnotes1->geometry(), QRect(150, 70, 620, 465));
        EXPECT_EQ(d.cmdSize->text(), "si&Ze down");
        d.CmdNotesEdit->click();
        d.Divnotes1->edt_sess_notes->set_value("dropped");
        answer({Press::No});
        d.cmdNotesCancel->click();
        EXPECT_TRUE(d.Divnotes1->isVisible());  // No: the panel stays
        answer({Press::Yes});
        d.cmdNotesCancel->click();
        // gc_sessnotes changes at Save and not while typing, so Cancel has a text to go back to
        // and "dropped" never reaches it.
        EXPECT_EQ(d.gc_sessnotes, "Calm today.");
        EXPECT_TRUE(d.CmdNotesEdit->isEnabled());
    });
}

// Notes saved reach the diary: into the first row of the day, or, with none yet, into the first
// oracle the session stores; the notice that they are kept follows the write.
TEST_F(Divination, SavedNotesReachTheFirstRowOfTheDay) {
    struct Case {
        const char* name;
        int oracles_before;
    };
    for (const Case c : {Case{"rows of the day already", 2}, Case{"no row of the day yet", 0}}) {
        SCOPED_TRACE(c.name);
        // The test framework sets the fixture up once for the whole test. Doing it again by hand
        // gives each case an empty diary and an empty message log, without which the second case
        // would find the rows of the first.
        TearDown();
        SetUp();
        if (c.oracles_before) {
            auto diary = store::Table::open(diary_file);
            auto gua = store::Table::open(root / "data" / "gua.db");
            // A row of an earlier day comes first, so that the first row of today is not also the
            // first row of the file. Notes written simply to the first row would be caught by the
            // checks at the end.
            oracle::store_oracle(*diary, *gua, oracle::cast_codes("777888"), "yesterday", {2020, 1, 1});
            for (int i = 0; i < c.oracles_before; ++i)
                oracle::store_oracle(*diary, *gua, oracle::cast_codes("787878"), "earlier", store::Date::today());
        }
        in_session([&](yi_divs& d) {
            answer({Press::Yes});
            d.cmd_notes->click();
            d.CmdNotesEdit->click();
            d.Divnotes1->edt_sess_notes->set_value("Calm today.\rA second line.");
            answer({Press::Yes});
            d.cmdNotesSave->click();
            EXPECT_FALSE(d.Divnotes1->isVisible());
            if (c.oracles_before) {
                EXPECT_EQ(frame::message_script().log.back().notices,
                          std::vector<std::string>{"The notes are kept with the session."});
            } else {
                // Not kept yet: the program says they wait, and 79 says nothing of keeping them.
                const auto& log = frame::message_script().log;
                // With no row of today to write to, Save still closes the panel, but 200 follows
                // 79 to say that the notes are waiting.
                ASSERT_EQ(log.back().id, 200);
                EXPECT_NE(log.back().notices.at(0).find("held until the first oracle"), std::string::npos);
                for (const auto& m : log) {
                    if (m.id == 79) {
                        EXPECT_TRUE(m.notices.empty());
                    }
                }
                EXPECT_EQ(diary_rows().size(), 0u);
                accept_query(d, "The first of the day");
                constant_draw(0.2);
                answer({Press::Yes});
                // Storing this oracle also writes the waiting notes into its new row. Leaving then
                // asks the ordinary 60, where notes still waiting would have brought 201.
                d.cmdSelf->click();
            }
        });
        EXPECT_EQ(messages().back(), 60);  // written: nothing waits as the session ends
        const auto rows = diary_rows();
        // Rows count from 0 here: with oracles stored before, row 0 is the one of 2020 and today
        // begins at row 1. Otherwise the oracle of this session is row 0.
        const size_t first_of_day = c.oracles_before ? 1 : 0;
        ASSERT_GT(rows.size(), first_of_day);
        EXPECT_EQ(rows[first_of_day].text("divnotes"), "Calm today.\rA second line.");
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == first_of_day) continue;
            EXPECT_EQ(store::rtrim(rows[i].text("divnotes")), "") << "row " << i + 1;
        }
    }
}

// A second visit on the same day opens the notes on what the first one stored, and Save writes
// what the panel shows.
TEST_F(Divination, ASecondVisitOpensOnTheNotesStoredForTheDay) {
    {
        auto diary = store::Table::open(diary_file);
        auto gua = store::Table::open(root / "data" / "gua.db");
        // The notes of an earlier day are there to be passed over: the panel must open on those of
        // today, and the save must leave these as they are.
        oracle::store_oracle(*diary, *gua, oracle::cast_codes("777888"), "yesterday", {2020, 1, 1}, {}, "Old notes");
        for (int i = 0; i < 2; ++i)
            oracle::store_oracle(*diary, *gua, oracle::cast_codes("787878"), "this morning", store::Date::today(), {},
                                 i == 0 ? "Morning notes" : "");
    }
    in_session([](yi_divs& d) {
        answer({Press::Yes});
        d.cmd_notes->click();
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(), "Morning notes");
        d.CmdNotesEdit->click();
        // Save replaces the stored notes with the whole text of the panel. The morning's words
        // survive because the panel opened with them and they are still part of the text.
        d.Divnotes1->edt_sess_notes->set_value("Morning notes\rSecond visit the same day");
        answer({Press::Yes});
        d.cmdNotesSave->click();
        answer({Press::Yes});
        d.cmd_notes->click();
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(), "Morning notes\rSecond visit the same day");
        answer({Press::Yes});
        d.cmdNotesCancel->click();
    });
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text("divnotes"), "Old notes");
    EXPECT_EQ(rows[1].text("divnotes"), "Morning notes\rSecond visit the same day");
    EXPECT_EQ(store::rtrim(rows[2].text("divnotes")), "");
}

// Notes that wait for the session's first oracle are not dropped unasked: BooKshelf asks 201
// in place of 60, and No keeps the session open with them.
TEST_F(Divination, LeavingWithNotesWaitingAsksFirst) {
    // Starts as true so that the check fails if the script never reaches the first click on
    // BooKshelf. The script is set up without in_session because that helper expects a single
    // click on BooKshelf to release the form.
    bool released_on_no = true;
    ModalRunner::script("yi_divs", [&](Form& f) {
        auto& d = dynamic_cast<yi_divs&>(f);
        answer({Press::Yes});
        d.cmd_notes->click();
        d.CmdNotesEdit->click();
        d.Divnotes1->edt_sess_notes->set_value("Thoughts before the first cast");
        answer({Press::Yes});
        d.cmdNotesSave->click();  // 79, then 200
        answer({Press::No});
        d.Cmdbookshelf1->click();  // 201: stay
        released_on_no = d.released();
        answer({Press::Yes});
        d.cmd_notes->click();
        // Saved notes are shown again though no row holds them yet. Cancelling this second visit
        // to the panel does not drop them either, which is why the last click on BooKshelf asks
        // 201 once more.
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(), "Thoughts before the first cast");
        answer({Press::Yes});
        d.cmdNotesCancel->click();
        answer({Press::Yes});
        d.Cmdbookshelf1->click();  // 201: leave without them
        EXPECT_TRUE(d.released());
    });
    ASSERT_TRUE(ModalRunner::open("yi_divs"));
    EXPECT_FALSE(released_on_no);
    EXPECT_EQ(messages(), (std::vector<int>{77, 79, 200, 201, 77, 80, 201}));
    EXPECT_TRUE(diary_rows().empty());
}

TEST_F(Divination, NotesThatCannotBeWrittenStayInTheBox) {
    {
        auto diary = store::Table::open(diary_file);
        auto gua = store::Table::open(root / "data" / "gua.db");
        oracle::store_oracle(*diary, *gua, oracle::cast_codes("787878"), "earlier", store::Date::today());
    }
    in_session([&](yi_divs& d) {
        answer({Press::Yes});
        d.cmd_notes->click();
        d.CmdNotesEdit->click();
        d.Divnotes1->edt_sess_notes->set_value("Not to be lost.");
        // Another opening holds the diary.
        auto held = store::Table::open(diary_file, store::OpenMode::Exclusive);
        answer({Press::Yes});
        d.cmdNotesSave->click();
        EXPECT_TRUE(d.Divnotes1->isVisible());
        EXPECT_TRUE(d.Divnotes1->edt_sess_notes->isEnabled());
        EXPECT_EQ(d.Divnotes1->edt_sess_notes->value(), "Not to be lost.");
        EXPECT_TRUE(frame::message_script().log.back().notices.empty()) << "kept said before the write";
        EXPECT_EQ(platform::Notices::captured().size(), 1u);
        // The kept text may change only after a successful write. Were it set earlier, Cancel
        // would restore notes that the diary does not have.
        EXPECT_NE(d.gc_sessnotes, "Not to be lost.");
        held.reset();
        answer({Press::Yes});
        d.cmdNotesCancel->click();
    });
    EXPECT_EQ(store::rtrim(diary_rows()[0].text("divnotes")), "");
}

TEST_F(Divination, TheUsersLineStyleInBothControls) {
    // The style is set before the session opens, since the two line displays take it up as they
    // are prepared.
    frame::oapp().gc_dlstyle = "3";
    in_session([](yi_divs& d) {
        // The casting display gives no place tooltips.
        d.Divcaster->Cntyao1->Xshpstd_MouseMove(2);
        EXPECT_TRUE(d.Divcaster->Cntyao1->Xshpstd[2]->toolTip().isEmpty());
        for (auto* c : {d.Divcaster->Cntyao1, d.Divcaster->Cntyao2}) {
            EXPECT_EQ(c->style(), 3);
            // member takes a place and a line value. The value picks the picture, 9 for old yang
            // and 6 for old yin, and the style is the digit at the end of its name. A placeholder
            // would mean that the picture itself was not found.
            EXPECT_EQ(c->member(4, 9)->picture_name(), "c:\\ze_doza\\bmps\\oldyang3.bmp");
            EXPECT_FALSE(c->member(4, 9)->is_placeholder());
            EXPECT_EQ(c->member(1, 6)->picture_name(), "c:\\ze_doza\\bmps\\oldyin3.bmp");
        }
    });
}

TEST_F(Divination, LinePicturesOfEveryStyleAndPlaceTips) {
    oracle::cntyao c;
    frame::oapp().gcyaostylecaller = "MUTATE";
    frame::oapp().gc_dlstyle = "4";
    c.setdefaultlinestyle();
    // For the caller "MUTATE" the user's style 4 is passed over and style 2 is used. Both globals
    // must be set before setdefaultlinestyle, which reads them when it is called.
    EXPECT_EQ(c.member(2, 7)->picture_name(), "c:\\ze_doza\\bmps\\yang2.bmp");
    for (int style = 1; style <= 4; ++style) {
        frame::oapp().gcyaostylecaller = "DIARY";
        frame::oapp().gc_dlstyle = std::to_string(style);
        c.setdefaultlinestyle();
        for (int v = 6; v <= 9; ++v) EXPECT_FALSE(c.member(3, v)->is_placeholder()) << style << " " << v;
        const char* cast = "968796";
        // Taking '0' from the character turns the digit into its line value. 968796 contains each
        // of the four values, so every saved picture shows the complete set of its style.
        for (int p = 1; p <= 6; ++p) c.show_line(p, cast[p - 1] - '0');
        platform::save_screenshot(c, "cntyao_style" + std::to_string(style));
    }
    c.hide_all();
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(c.shown(p), 0);
    const char* lines = "978866";
    for (int p = 1; p <= 6; ++p) c.show_line(p, lines[p - 1] - '0');
    EXPECT_EQ(shown_lines(c), "978866");
    c.Xshpstd_MouseMove(0);
    EXPECT_TRUE(c.Xshpstd[0]->toolTip().isEmpty());
    c.clplacetips = true;
    c.Xshpstd_MouseMove(0);
    // The index runs from the top down while places count from the bottom up, so the place is 6
    // minus the index: index 0 is the sixth place and index 5 the first.
    EXPECT_EQ(c.Xshpstd[0]->toolTip(), "The top or sixth place of the hexagram");
    c.Xshpstd_MouseMove(5);
    EXPECT_EQ(c.Xshpstd[5]->toolTip(), "The bottom or first place of the hexagram");
}

// Right after one cast the new line is on the screen: the release of the screen hold paints it,
// without waiting for a later repaint.
TEST_F(Divination, OneCastShowsItsLineAtOnce) {
    in_session([](yi_divs& d) {
        accept_query(d, "Where next?");
        constant_draw(0.99);
        // Paints still waiting from the query are dealt with first, so that the cast line is the
        // only thing that could be missing from the screen afterwards.
        QCoreApplication::processEvents();
        d.cmdCast->click();  // no event is handled between the click and the look
        const QRect place(d.Divcaster->mapTo(&d, QPoint(0, 0)), d.Divcaster->size());
        // grabWindow reads what is on the screen now, while grab draws the form afresh. If the new
        // line had not been painted yet, the two pictures of the casting display would differ.
        const QImage on_screen = d.screen()->grabWindow(d.winId()).toImage().copy(place);
        const QImage drawn = d.grab(place).toImage();
        ASSERT_FALSE(on_screen.isNull());
        // Both pictures are brought to the same format, because a difference in pixel format alone
        // could make equal pictures compare as unequal.
        EXPECT_EQ(on_screen.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32))
            << "the screen still shows the display before the cast";
        answer({Press::Yes});
        d.CmdInterrupt->click();
    });
}

// The guide's keys: on the casting screen, while no text box has the focus, 'A' casts the next
// line, 'I' identifies and 'T' opens the texts, as the buttons do; a cast keeps the focus on
// cAst, so that Enter casts on.
TEST_F(Divination, TheGuidesLettersGiveTheirCommandsAndTheFocusStaysOnCast) {
    zdtest::FormStandIn viewer("yi_diar2");
    int texts_opened = 0;
    ModalRunner::script("yi_diar2", [&](Form&) { ++texts_opened; });
    in_session([&](yi_divs& d) {
        // In a text box the letters are typed, not taken as commands.
        d.cmd_query->click();
        QTest::keyClicks(d.Divquery->txt_query, "Ait");
        EXPECT_EQ(d.Divquery->txt_query->text(), "Ait");
        EXPECT_EQ(d.gn_yaocount, 0) << "nothing cast";
        answer({Press::Yes});
        d.cmdQueryOk->click();
        constant_draw(0.3);
        // Keys go to the widget that has the focus, as they would from a keyboard, or to the form
        // itself when none has it.
        auto type = [&d](Qt::Key key) { QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key); };
        type(Qt::Key_A);
        // gn_yaocount is the place to be cast next, not the number of lines cast: 2 after the
        // first line and 7 once all six are there.
        EXPECT_EQ(d.gn_yaocount, 2);
        ASSERT_EQ(d.focusWidget(), d.cmdCast);
        type(Qt::Key_Return);
        EXPECT_EQ(d.gn_yaocount, 3);
        EXPECT_EQ(d.focusWidget(), d.cmdCast);
        EXPECT_EQ(d.gndivq2hide, 1) << "the guide stays";
        type(Qt::Key_T);  // no Texts yet: nothing
        type(Qt::Key_I);  // no Identify yet: nothing
        EXPECT_TRUE(frame::message_script().log.empty() || frame::message_script().log.back().id != 72);
        for (int i = 0; i < 4; ++i) type(Qt::Key_A);
        EXPECT_EQ(d.gn_yaocount, 7);
        ASSERT_TRUE(d.cmdIdentify->isVisible());
        answer({Press::Yes});
        type(Qt::Key_I);
        EXPECT_EQ(frame::message_script().log.back().id, 72);
        ASSERT_TRUE(d.cmdTexts->isVisible());
        answer({Press::Yes});
        type(Qt::Key_T);
        EXPECT_EQ(texts_opened, 1);
    });
}

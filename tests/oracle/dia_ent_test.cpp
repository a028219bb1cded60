// The manual entry of an oracle: the row it appends is the row a cast stores (with the typed
// date), numbered on from the last; a date that is not a real day, a failing write and Contents
// before Save append nothing; the list of the visit; the pictures whatever the user's style.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "oracle/cntyao.h"
#include "oracle/diary_books.h"
#include "yi_opdia_fixture.h"

using namespace opdiatest;
using oracle::dia_ent;
using platform::Form;
using platform::ModalRunner;
using store::Date;

namespace {

// Fills in an entry without saving it. Add comes first because it starts the entry; the lines then
// go in from the bottom up, one click per digit. An empty query leaves the box's default text in
// place, while an empty date really empties the date box.
void enter(dia_ent& e, const std::string& date, const std::string& query, const std::string& lines) {
    e.cmd_record_Click();
    e.txt_date->setText(QString::fromStdString(date));
    if (!query.empty()) e.txt_query->setText(QString::fromStdString(query));
    for (char c : lines) e.cmd_line_Click(c - '0');
}

}  // namespace

class ManualEntry : public OptionsMenu {
protected:
    // Opens the entry form on its own (it then opens the diary itself) and runs `body` in it.
    void with_entry(const std::function<void(dia_ent&)>& body) {
        ModalRunner::script("dia_ent", [body](Form& f) { body(dynamic_cast<dia_ent&>(f)); });
        ASSERT_TRUE(ModalRunner::open("dia_ent"));
    }
};

TEST_F(ManualEntry, StoresTheRowACastStores) {
    std::string oracle_text;
    with_entry([&](dia_ent& e) {
        enter(e, "24/12/2026", "Shall I go?", "978886");
        EXPECT_EQ(e.gc_guacastident, "778888");
        EXPECT_EQ(e.gc_guacastsecond, "878887");
        EXPECT_TRUE(e.gl_gua_changing);
        // Copied out while the form is alive, since the comparison comes after it has closed.
        oracle_text = e.edt_oracle->value();
        EXPECT_TRUE(e.cmd_save1->isEnabled());
        // Six lines are in, so the line buttons are off and Save is on. After saving it is the
        // other way round for Save and Add.
        EXPECT_FALSE(e.cmd_6->isEnabled());
        platform::save_screenshot(e, "dia_ent");
        e.cmd_save1_Click();
        EXPECT_FALSE(e.cmd_save1->isEnabled());
        EXPECT_TRUE(e.cmd_record->isEnabled());
    });
    // The same oracle stored by the divination's engine into a second diary.
    const auto twin_file = root / "diary" / "TWIN1.db";
    {
        // The twin uses the same table definition and is empty like the real diary, so both rows
        // get oracleid 1 and can be compared whole. The block closes the twin before it is read
        // back.
        auto twin = store::Table::create(twin_file, frame::diary_def());
        auto gua = store::Table::open(root / "data" / "gua.db");
        oracle::store_oracle(*twin, *gua, oracle::cast_codes("978886"), "Shall I go?", Date{2026, 12, 24});
    }
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 1u);
    const store::Row want = store::Table::open(twin_file)->read(1);
    // Comparing the full list of values also covers columns not named below, so a field filled by
    // one path and not by the other shows up here.
    EXPECT_EQ(rows[0].values, want.values);
    EXPECT_EQ(rows[0].text("kua3"), "978886");
    EXPECT_EQ(rows[0].text("kua"), "778888");
    EXPECT_EQ(rows[0].text("kua2"), "878887");
    EXPECT_EQ(store::rtrim(rows[0].text("l1")), "9");
    EXPECT_EQ(rows[0].get("oracleid").integer(), 1);
    EXPECT_EQ(rows[0].date("date"), (Date{2026, 12, 24}));

    auto gua = store::Table::open(root / "data" / "gua.db");
    const auto cast = oracle::gua_names(*gua, "778888"), second = oracle::gua_names(*gua, "878887");
    EXPECT_EQ(oracle_text, "\rThe oracle hexagram is " + cast.hchname + ", " + cast.henname + " [KW" + cast.hexno +
                               "], changing to " + second.hchname + ", " + second.henname + " [KW" + second.hexno +
                               "].");
}

TEST_F(ManualEntry, NumbersFollowOnAndTheDefaultQueryIsStoredAsTyped) {
    add_oracle({2026, 1, 1}, "cast", "777777");
    {  // numbered on from the last row in record order
        auto d = store::Table::open(diary_file);
        // With 41 in the last record the two entries must become 42 and 43, although their dates
        // lie before that record's date: the order of the records decides, not the calendar.
        d->replace(1, {{"oracleid", 41}});
    }
    std::string text;
    with_entry([&](dia_ent& e) {
        enter(e, "01/02/2025", "", "777888");
        text = e.edt_oracle->value();
        EXPECT_FALSE(e.gl_gua_changing);
        e.cmd_save1_Click();
        enter(e, "02/02/2025", "second", "888777");
        e.cmd_save1_Click();
    });
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].get("oracleid").integer(), 42);
    EXPECT_EQ(rows[2].get("oracleid").integer(), 43);
    // The trailing blank is part of the default text and is stored with it, untrimmed.
    EXPECT_EQ(rows[1].text("question"), "the text of your query ");
    EXPECT_EQ(rows[1].text("kua"), rows[1].text("kua2"));
    EXPECT_EQ(rows[1].date("date"), (Date{2025, 2, 1}));  // a past date as typed
    // 777888 has no moving line, so the sentence ends after the first hexagram, still with its
    // full stop.
    EXPECT_EQ(text.find("changing"), std::string::npos);
    EXPECT_EQ(text.back(), '.');
}

// The query box takes what an oracle's question holds: 80 characters on one line, however they
// come (typed or pasted).
TEST_F(ManualEntry, TheQueryIsEightyCharactersOnOneLine) {
    with_entry([&](dia_ent& e) {
        e.cmd_record_Click();
        QLineEdit* box = e.txt_query;
        // Selecting first makes the typing replace the default text; otherwise that text would
        // take up part of the 80 characters.
        box->selectAll();
        QTest::keyClicks(box, QString(81, 'q'));
        EXPECT_EQ(box->text().toStdString(), std::string(80, 'q'));
        box->clear();
        // LF, CR, CR LF and the Unicode paragraph separator. A paste holding one of them is
        // refused whole: the box stays empty and does not keep the part before the break.
        for (const char* pasted : {"first line\nsecond line", "a\rb", "a\r\nb", "para\u2029graph"}) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
            box->paste();
            EXPECT_EQ(box->text().toStdString(), "") << pasted;
        }
        // The same paste without a break goes in, which shows that the refusals above came from
        // the break and not from pasting as such.
        QGuiApplication::clipboard()->setText("Shall I go?");
        box->paste();
        EXPECT_EQ(box->text().toStdString(), "Shall I go?");
        for (char c : std::string("978886")) e.cmd_line_Click(c - '0');
        e.cmd_save1_Click();
    });
    ASSERT_EQ(diary_rows().size(), 1u);
    EXPECT_EQ(diary_rows()[0].text("question"), "Shall I go?");
}

TEST_F(ManualEntry, ABadDateIsRefusedAndNothingIsAppended) {
    // Besides days missing from the calendar, the list has a two-digit year, the year first, an
    // empty box, letters, day 0 and year 0.
    for (const char* bad : {"31/02/2026", "29/02/2025", "12/13/2026", "1/1/26", "2026/01/01", "", "ab/cd/efgh",
                            "00/01/2026", "01/01/0000"}) {
        platform::Notices::clear_captured();
        with_entry([&](dia_ent& e) {
            enter(e, bad, "q", "777777");
            e.cmd_save1_Click();
            EXPECT_TRUE(e.cmd_save1->isEnabled()) << bad;  // the entry stays to be mended
            // Only the date is retyped; the query and the six lines survive the refusal, so the
            // second Save stores the same entry.
            e.txt_date->setText("29/02/2024");
            e.cmd_save1_Click();
        });
        // The notices are cleared in each round, so exactly one means that the bad Save reported
        // and the mended one did not.
        ASSERT_EQ(platform::Notices::captured().size(), 1u) << bad;
        EXPECT_NE(platform::Notices::captured()[0].find("is not a valid date"), std::string::npos);
    }
    const auto rows = diary_rows();
    // Nine bad dates, each followed by one good Save, give nine rows; a bad date that slipped
    // through would add a tenth.
    ASSERT_EQ(rows.size(), 9u);  // only the mended ones
    for (const auto& r : rows) EXPECT_EQ(r.date("date"), (Date{2024, 2, 29}));
}

TEST_F(ManualEntry, TypedDatesInBothOrders) {
    // The format alone decides the order: 12/24/2026 under DMY is refused, not swapped into a
    // valid date. Slash, colon and full stop all separate, one-digit days and months pass, and
    // outer blanks are ignored. A trailing letter or a count of parts other than three is refused.
    // 29/02/2100 fails because a century year is a leap year only when divisible by 400.
    const std::tuple<const char*, const char*, std::optional<Date>> cases[] = {
        {"24/12/2026", "DMY", Date{2026, 12, 24}},
        {"24:12:2026", "DMY", Date{2026, 12, 24}},
        {"4.7.2026", "DMY", Date{2026, 7, 4}},
        {"12/24/2026", "DMY", std::nullopt},
        {"12/24/2026", "MDY", Date{2026, 12, 24}},
        {"24/12/2026", "MDY", std::nullopt},
        {"02/29/2024", "MDY", Date{2024, 2, 29}},
        {"29/02/2100", "DMY", std::nullopt},
        {" 01/01/2000 ", "DMY", Date{2000, 1, 1}},
        {"01/01/2000x", "DMY", std::nullopt},
        {"1/2", "DMY", std::nullopt},
        {"01/02/2003/04", "DMY", std::nullopt},
    };
    for (const auto& [text, fmt, want] : cases) EXPECT_EQ(oracle::parse_typed_date(text, fmt), want) << text << fmt;
}

TEST_F(ManualEntry, AFailedWriteLeavesTheDiaryAsItWas) {
    add_oracle({2026, 1, 1}, "kept", "777777");
    // The hook is static, shared by the forms and not owned by one, so it can be set before the
    // form exists.
    oracle::dia_ent::before_commit() = [] { throw store::StoreError("The disk is full."); };
    with_entry([&](dia_ent& e) {
        enter(e, "02/01/2026", "lost?", "787878");
        e.cmd_save1_Click();
        EXPECT_TRUE(e.cmd_save1->isEnabled());
        // Without emptying the hook the second Save would fail too. The entry is not retyped in
        // between, so a failed write must leave the form filled.
        oracle::dia_ent::before_commit() = {};
        e.cmd_save1_Click();  // again, now it goes through
    });
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_NE(platform::Notices::captured()[0].find("nothing was stored"), std::string::npos);
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 2u);
    // The failed attempt used up no number: the kept oracle is 1 and this one is 2.
    EXPECT_EQ(rows[1].get("oracleid").integer(), 2);
    EXPECT_EQ(rows[1].text("question"), "lost?");
}

TEST_F(ManualEntry, SixLinesAtMostAndContentsBeforeSaveStoresNothing) {
    with_entry([&](dia_ent& e) {
        // The state on opening: Add is the way in, while List, Clear all, Save and the line
        // buttons wait.
        EXPECT_TRUE(e.cmd_record->isEnabled());
        EXPECT_FALSE(e.cmd_list->isEnabled());
        EXPECT_FALSE(e.cmd_clear->isEnabled());
        EXPECT_FALSE(e.cmd_save1->isEnabled());
        EXPECT_FALSE(e.cmd_9->isEnabled());
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "How to write in your Oracles");
        e.cmd_record_Click();
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "Step 1 : The Date of the Oracle");
        EXPECT_NE(e.edt_instruct->value().find("<dd:mm:yyyy> format"), std::string::npos);
        for (int v : {7, 8, 9, 6, 7}) e.cmd_line_Click(v);
        EXPECT_FALSE(e.cmd_save1->isEnabled());
        // txt_yao counts from 0, so index 3 is the fourth place and shows the fourth click, 6.
        EXPECT_EQ(e.txt_yao[3]->value(), "6 in the fourth place");
        e.cmd_line_Click(8);
        // The extra 7 is ignored: the place stays at 6, the top line keeps its 8 and the code
        // stays 789678.
        e.cmd_line_Click(7);  // a seventh line
        EXPECT_EQ(e.gn_yaoplace, 6);
        EXPECT_EQ(e.txt_yao[0]->value(), "7 at the beginning");
        EXPECT_EQ(e.txt_yao[5]->value(), "8 at the top");
        EXPECT_EQ(e.gc_guacastlines, "789678");
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "Step 4 : Check the details carefully");
        // The entry is complete and could be saved, so the empty diary below shows that leaving
        // does not save it.
        e.Cmdcontents1->click();
        EXPECT_TRUE(e.released());
    });
    EXPECT_TRUE(diary_rows().empty());
}

TEST_F(ManualEntry, ClearAllStartsAgain) {
    with_entry([&](dia_ent& e) {
        enter(e, "24/12/2026", "q", "999");
        e.cmd_clear_Click();
        EXPECT_EQ(e.gn_yaoplace, 0);
        for (int p = 1; p <= 6; ++p) {
            // After clearing, gc_yao holds "8" at each place though no line is entered. How many
            // lines are in must therefore be read from gn_yaoplace, not from these values.
            EXPECT_EQ(e.gc_yao[static_cast<size_t>(p - 1)], "8");
            EXPECT_TRUE(e.txt_yao[static_cast<size_t>(p - 1)]->value().empty());
            for (int v = 6; v <= 9; ++v) EXPECT_TRUE(e.img(p, v)->isHidden());
        }
        EXPECT_TRUE(e.txt_date->isHidden());
        EXPECT_TRUE(e.cmd_record->isEnabled());
        // Clear all turns List on even with nothing added, unlike on a freshly opened form, where
        // it is off.
        EXPECT_TRUE(e.cmd_list->isEnabled());
        EXPECT_FALSE(e.cmd_9->isEnabled());
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "How to write in your Oracles");
    });
    EXPECT_TRUE(diary_rows().empty());
}

TEST_F(ManualEntry, ListShowsTheOraclesOfThisVisit) {
    add_oracle({2026, 1, 1}, "an older one", "777777");
    std::string list;
    with_entry([&](dia_ent& e) {
        enter(e, "03/04/2026", "first query", "777777");
        e.cmd_save1_Click();
        enter(e, "05/06/2026", "second query", "888888");
        e.cmd_save1_Click();
        ASSERT_TRUE(e.cmd_list->isEnabled());
        e.cmd_list_Click();
        list = e.edt_added->value();
        EXPECT_FALSE(e.edt_added->isHidden());
        EXPECT_TRUE(e.edt_instruct->isHidden());
        // The same button shows and hides the list, and its caption tells which comes next. Add is
        // off while the list covers the instructions.
        EXPECT_EQ(e.cmd_list->text().toStdString(), "Hide &List");
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "List of Added Oracles");
        EXPECT_FALSE(e.cmd_record->isEnabled());
        platform::save_screenshot(e, "dia_ent_list");
        e.cmd_list_Click();
        EXPECT_EQ(e.cmd_list->text().toStdString(), "&List");
        EXPECT_EQ(e.lbl_heading->text().toStdString(), "Writing your Oracles into the Diary");
        EXPECT_TRUE(e.cmd_record->isEnabled());
    });
    const auto rows = diary_rows();
    // The text starts with a single blank, which is also the whole text of an empty list; each
    // saved oracle then adds \r, date, query and Chinese name. The name keeps the padding of its
    // field, so it is taken from the row. rows[0], stored before the form opened, must not appear.
    const std::string want = " \r03/04/2026        first query       " + rows[1].text("hchname") +
                             "\r05/06/2026        second query       " + rows[2].text("hchname");
    EXPECT_EQ(list, want);
    // A fresh visit: List waits for the first Save or Clear all.
    with_entry([&](dia_ent& e) {
        EXPECT_FALSE(e.cmd_list->isEnabled());
        // The list belongs to one opening of the form, so the two oracles saved above are gone
        // from it though they are in the diary.
        EXPECT_EQ(e.added_list_text(), " ");
    });
}

TEST_F(ManualEntry, PicturesInStyleFourWithAStyleTwoLegend) {
    // Set to a style that neither the lines nor the legend use, so a form that followed the user's
    // setting would show the wrong file names.
    frame::oapp().gc_dlstyle = "1";
    with_entry([&](dia_ent& e) {
        enter(e, "24/12/2026", "q", "6789");
        const char* const placed[4] = {"bmps\\oldyin4.bmp", "bmps\\yang4.bmp", "bmps\\yin4.bmp", "bmps\\oldyang4.bmp"};
        for (int p = 1; p <= 4; ++p) {
            const int v = p + 5;
            EXPECT_FALSE(e.img(p, v)->isHidden());
            EXPECT_EQ(e.img(p, v)->picture_name(), placed[v - 6]);
            EXPECT_FALSE(e.img(p, v)->is_placeholder()) << placed[v - 6];
        }
        // A place has one picture per value, stacked up as four; the one for 7 must stay hidden
        // where a 6 was entered.
        EXPECT_TRUE(e.img(1, 7)->isHidden());
        for (int v = 6; v <= 9; ++v) {
            EXPECT_EQ(e.imgLegend[static_cast<size_t>(v - 6)]->picture_name(),
                      "bmps\\" + oracle::yao_picture_file(v, 2));
            EXPECT_FALSE(e.imgLegend[static_cast<size_t>(v - 6)]->is_placeholder());
        }
        EXPECT_EQ(e.cmd_9->toolTip().toStdString(), "A moving Yang line, value 9");
        EXPECT_EQ(e.cmd_6->toolTip().toStdString(), "A moving Yin line, value 6");
    });
}

TEST_F(ManualEntry, InstructionsFollowTheDateOrder) {
    // The step numbers here run one ahead of the headings: text 2, with the date format, belongs
    // under "Step 1 : The Date of the Oracle", and text 1 is the introduction shown before Add.
    EXPECT_NE(oracle::instruct_text(2, "MDY").find("<mm:dd:yyyy> format, that is to say, the number of the month, "
                                                   "followed by the day of the month, and lastly the year in four "
                                                   "digits.  Ensure this is a valid date."),
              std::string::npos);
    EXPECT_EQ(oracle::instruct_text(1, "DMY").substr(0, 1), "Y");  // step 1 has no empty line first
    for (int step = 2; step <= 5; ++step) EXPECT_EQ(oracle::instruct_text(step, "DMY").substr(0, 1), "\r");
    EXPECT_NE(oracle::instruct_text(1, "DMY").find("Press <Add> to begin entering your oracle ....."),
              std::string::npos);
}

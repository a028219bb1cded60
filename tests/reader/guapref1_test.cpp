// The reader preferences: every choice written into the user's row the moment it is made, the
// lines' captions, notice 164 for the Chinese readings without the lexicon, Cancel writing
// nothing, the rulers box, and the stored preferences copied back when the form closes.
#include "reader/guapref1.h"
#include "frame/upgrades.h"
#include "guaop00_fixture.h"
#include "reader/guaop00.h"

using namespace contentstest;
using platform::Form;
using platform::ModalRunner;
using reader::guapref1;

namespace {

// A reference cast throws std::bad_cast when the runner hands over some other form, so a script
// tied to the wrong form fails at once instead of working on a null pointer.
guapref1& prefs(Form& f) { return dynamic_cast<guapref1&>(f); }
std::string text(const QLabel* l) { return l->text().toStdString(); }

class Preferences : public Contents {
protected:
    void SetUp() override {
        Contents::SetUp();
        frame::alter_yiuser();  // the rulers switch comes with the start-up upgrade
    }
    // Opens the table from disk on each call, so the answer comes from the stored row and not from
    // anything the form holds. This lets a script check a write while the form is still open.
    bool user_logical(const std::string& f) {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        return yiuser->read(user).logical(f);
    }
};

}  // namespace

TEST_F(Preferences, SequenceChoiceIsWrittenAtOnceAndReachesTheContents) {
    std::string heading_after;
    // Registered before the contents opens, because this form runs inside the click on lblItem5
    // scripted further down.
    ModalRunner::script("guapref1", [this](Form& f) {
        auto& p = prefs(f);
        EXPECT_EQ(text(p.lblSequence), "2. Hexagrams are in the King Wen Sequence");
        EXPECT_FALSE(p.cmdcancel->isEnabled());
        p.lblSequence->click();
        EXPECT_TRUE(p.cmdcancel->isEnabled());
        EXPECT_TRUE(p.Guaprefseq1->isVisibleTo(&p));
        EXPECT_FALSE(p.Guaprefread1->isVisibleTo(&p));
        // The options count from 0 and the stored sequences from 1, so options[1] stores 2.
        p.Guaprefseq1->options[1]->click();  // "2. The Ma Wang-dui Sequence"
        EXPECT_EQ(user_field("guaseq"), 2);  // already in the row, before the form closes
        EXPECT_EQ(text(p.lblSequence), "2. Hexagrams are in the Ma Wang-dui Sequence");
        EXPECT_FALSE(p.Guaprefseq1->isVisibleTo(&p));
        EXPECT_FALSE(p.cmdcancel->isEnabled());
        p.Cmdcontents->click();
    });
    ModalRunner::script("guaop00", [&](Form& f) {
        dynamic_cast<reader::guaop00&>(f).lblItem5->click();
        // Read after the click has returned, when the preferences form has closed and the contents
        // has had its chance to rewrite the heading.
        heading_after = text(dynamic_cast<reader::guaop00&>(f).lblHeading);
    });
    ASSERT_TRUE(ModalRunner::open("guaop00"));
    EXPECT_EQ(frame::oapp().gc_guaseq, 2);
    EXPECT_EQ(heading_after, "The Translation in the Ma Wang-dui Sequence");
}

// Choosing 5 or 6 without the lexicon ends with reading 1 in the row and notice 164 raised; with
// the lexicon the same choices are stored as 5 and 6 and raise nothing. The other readings are
// tried without the lexicon and are stored as chosen.
TEST_F(Preferences, ReadingChoicesAndTheLexicon) {
    // reading chosen, lexicon present, stored afterwards, notice 164 raised
    const std::tuple<int, bool, int, bool> cases[] = {
        {2, false, 2, false}, {4, false, 4, false}, {5, false, 1, true}, {6, false, 1, true},
        {7, false, 7, false}, {9, false, 9, false}, {5, true, 5, false}, {6, true, 6, false},
    };
    // Slot 0 is a filler, so a reading's number is also its index.
    const char* const captions[10] = {"",
                                      "1. Ze Doza Reading is the Translation",
                                      "1. Ze Doza Reading is the Annotated Translation",
                                      "1. Ze Doza Reading is the Transliteration",
                                      "1. Ze Doza Reading is the Expounded Transliteration",
                                      "1. Ze Doza Reading is the Chinese - English",
                                      "1. Ze Doza Reading is the Lexical Chinese",
                                      "1. Ze Doza Reading is the First Personal Edition",
                                      "1. Ze Doza Reading is the Second Personal Edition",
                                      "1. Ze Doza Reading is the Third Personal Edition"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(reader::reading_line_caption(n), captions[n]);
    for (const auto& [choice, lexicon, stored, notice] : cases) {
        // Each case starts from reading 1 and an empty log, so a value or notice left by the case
        // before cannot satisfy its checks.
        set_user({{"gua_ed", 1}});
        frame::message_script().log.clear();
        frame::oapp().gllexicon = lexicon;
        int checked_after = 0;
        ModalRunner::script("guapref1", [&, choice = choice](Form& f) {
            auto& p = prefs(f);
            p.lblReading->click();
            // The options count from 0: reading 7 is options[6].
            p.Guaprefread1->options[static_cast<size_t>(choice - 1)]->click();
            EXPECT_EQ(user_field("gua_ed"), stored) << choice;
            p.lblReading->click();  // reopened: the stored reading is the chosen option
            // After a refused 5 the reopened panel has to mark 1, so the form may not go on
            // showing the option that was clicked.
            checked_after = p.Guaprefread1->choice();
            EXPECT_EQ(text(p.lblReading), captions[stored]);
            p.Cmdcontents->click();
        });
        ASSERT_TRUE(ModalRunner::open("guapref1"));
        EXPECT_EQ(checked_after, stored);
        // The whole log is compared, so a stray notice fails the case just as a missing 164 does.
        EXPECT_EQ(messages(), notice ? std::vector<int>{164} : std::vector<int>{}) << choice;
        EXPECT_EQ(frame::oapp().gn_gua_ed, stored);
    }
}

TEST_F(Preferences, CancelWritesNothingAndHidesBothPanels) {
    set_user({{"gua_ed", 3}, {"guaseq", 3}});
    ModalRunner::script("guapref1", [this](Form& f) {
        auto& p = prefs(f);
        p.lblReading->click();
        p.lblSequence->click();
        EXPECT_TRUE(p.Guaprefread1->isVisibleTo(&p));  // the panels do not hide each other
        EXPECT_TRUE(p.Guaprefseq1->isVisibleTo(&p));
        platform::save_screenshot(f, "guapref1_panels");
        p.cmdcancel->click();
        EXPECT_FALSE(p.Guaprefread1->isVisibleTo(&p));
        EXPECT_FALSE(p.Guaprefseq1->isVisibleTo(&p));
        EXPECT_FALSE(p.cmdcancel->isEnabled());
        // Read with the form still open: neither opening the panels nor Cancel has touched the
        // row.
        EXPECT_EQ(user_field("gua_ed"), 3);
        EXPECT_EQ(user_field("guaseq"), 3);
        EXPECT_EQ(text(p.lblReading), "1. Ze Doza Reading is the Transliteration");
        EXPECT_EQ(text(p.lblSequence), "2. Hexagrams are in the Shao Yung Sequence");
    });
    ASSERT_TRUE(ModalRunner::open("guapref1"));
}

TEST_F(Preferences, ChosenOptionIsDrawnInDarkRed) {
    set_user({{"guaseq", 2}});
    ModalRunner::script("guapref1", [](Form& f) {
        auto& p = prefs(f);
        p.lblSequence->click();
        // Sequence 2 sits at index 1, so that option is expected in dark red and its two
        // neighbours in black.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(p.Guaprefseq1->options[i]->palette().color(QPalette::WindowText),
                      i == 1 ? QColor(128, 0, 0) : QColor(0, 0, 0));
        platform::save_screenshot(f, "guapref1");
    });
    ASSERT_TRUE(ModalRunner::open("guapref1"));
}

TEST_F(Preferences, RulersBoxWritesEachClick) {
    EXPECT_TRUE(user_logical("ruler"));
    ModalRunner::script("guapref1", [this](Form& f) {
        auto& p = prefs(f);
        EXPECT_TRUE(p.chkRuler->isChecked());
        p.chkRuler->click();
        EXPECT_FALSE(user_logical("ruler"));
        p.chkRuler->click();
        EXPECT_TRUE(user_logical("ruler"));
        // An odd number of clicks leaves the box off, so the check after closing also shows that
        // closing does not put the starting value back.
        p.chkRuler->click();
    });
    ASSERT_TRUE(ModalRunner::open("guapref1"));
    EXPECT_FALSE(user_logical("ruler"));
}

TEST_F(Preferences, ClosingCopiesTheStoredPreferences) {
    set_user({{"gua_ed", 1},
              {"guaseq", 3},
              {"dia_ed", 4},
              {"dlstyle", "B"},
              {"opmed", true},
              {"sconf", false},
              {"smessage", false}});
    auto& a = frame::oapp();
    // The run's values are made to differ from the row's (2 against 1 here, 1 against 3 below), so
    // the checks after closing can tell a copy from a value that was merely left alone.
    a.gn_gua_ed = 2;  // the opening meditation set the run's reading to 2
    a.gc_guaseq = 1;
    // No option is touched, so closing alone has to do the copying.
    ModalRunner::script("guapref1", [](Form& f) { prefs(f).Cmdcontents->click(); });
    ASSERT_TRUE(ModalRunner::open("guapref1"));
    EXPECT_EQ(a.gn_gua_ed, 1);
    EXPECT_EQ(a.gc_guaseq, 3);
    EXPECT_EQ(a.gn_dia_ed, 4);
    EXPECT_EQ(a.gc_dlstyle, "B");
    EXPECT_TRUE(a.gl_opmed);
    EXPECT_FALSE(a.gl_sconf);
    EXPECT_FALSE(a.gl_smess);
}

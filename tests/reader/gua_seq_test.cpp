// The timed sequence show: the headings and texts, the opening state, a whole run, Space and
// other keys during a wait, the layouts, the manual strip and the switch of sequence. The wait
// is injected (it records what was on screen) except in the one test of the platform's wait.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "gua/gua_facts.h"
#include "guaop00_fixture.h"
#include "platform/input.h"
#include "reader/gua_seq.h"

using namespace contentstest;
using platform::Form;
using platform::ModalRunner;
using reader::gua_seq;

namespace {

// The cast is to a reference, so a form of another class throws std::bad_cast and no check runs on
// the wrong form.
gua_seq& show(Form& f) { return dynamic_cast<gua_seq&>(f); }
std::string text(const QLabel* l) { return l->text().toStdString(); }

// One wait as the show asked for it: its length, the hexagram on screen and the sequence label.
struct Waited {
    // As asked for by the show: 0.1 for each hexagram at speed one, 2 for the closing pause.
    double seconds;
    std::string hexno, label;
};

// The tests click inside a ModalRunner script while the form is open. The injected wait fills
// `waits` during the run, and the checks on it follow once open() has returned. Each test gets a
// new fixture object, so `waits` starts empty.
class SequenceShow : public Contents {
protected:
    // Injects a wait that records each call and answers `key_at(hexno)` (0: the time ran out).
    void inject(gua_seq*& form, std::function<int(const std::string&)> key_at = {}) {
        // The pointer is captured by reference because it is still null when inject() is called.
        // The script must set it before Start is clicked, as the wait reads the form through it,
        // and it must live as long as the run.
        gua_seq::wait() = [this, &form, key_at](double s) {
            const std::string hexno = store::alltrim(form->gua_area().text("hexno"));
            waits.push_back({s, hexno, text(form->lblSequence)});
            // The `s < 2` test keeps the key out of the closing pause: with a key set for "20", a
            // 0.1 s wait on 20 returns it, but a 2 s wait returns 0 whatever is on screen.
            return key_at && s < 2 ? key_at(hexno) : 0;
        };
    }
    // In call order, so the index of an entry is its place in the run.
    std::vector<Waited> waits;
};

// One row in a cursor of its own, so the text functions are tested without the installed table.
// The three sequence numbers differ (05, 12, 23), so a heading that mixes them up cannot match.
store::Row fixture_row() {
    auto t = store::Table::create_cursor(
        {{store::FieldDef::chr("hexno", 2), store::FieldDef::chr("mwdno", 2), store::FieldDef::chr("syno1", 2),
          store::FieldDef::chr("hchname", 12), store::FieldDef::chr("henname", 30), store::FieldDef::memo("gstuan"),
          store::FieldDef::memo("gs2tuan"), store::FieldDef::memo("gshsuan"), store::FieldDef::memo("gs2hsuan")},
         {}});
    t->append({{"hexno", "05"},
               {"mwdno", "12"},
               {"syno1", "23"},
               {"hchname", "Xu"},
               {"henname", "Waiting"},
               {"gstuan", "xu you fu"},
               {"gs2tuan", "Waiting, with trust."},
               {"gshsuan", "yun shang yu tian"},
               {"gs2hsuan", "Clouds rise to heaven."}});
    // Record numbers start at 1.
    return t->read(1);
}

}  // namespace

TEST(SequenceShowTexts, HeadingsAndPageTexts) {
    const store::Row r = fixture_row();
    // The number of the chosen sequence leads and the other two follow in brackets. The Ma
    // Wang-dui tag is MW in front but MWD in brackets, and sequence 3 puts [MWD12] before [KW05].
    const std::pair<int, std::string> headings[] = {{1, "KW05: Xu, Waiting, [MWD12], [SY23]"},
                                                    {2, "MW12: Xu, Waiting, [KW05], [SY23]"},
                                                    {3, "SY23: Xu, Waiting, [MWD12], [KW05]"}};
    for (const auto& [seq, want] : headings) EXPECT_EQ(gua::gua_seq_heading(r, seq), want);
    // A title line, the first text, an empty line and the translation, broken by \r alone. Only
    // the title has the leading space.
    EXPECT_EQ(gua::gua_seq_text(r, 1, " "), " The Judgement\rxu you fu\r\rWaiting, with trust.");
    EXPECT_EQ(gua::gua_seq_text(r, 2, " "), " The Image\ryun shang yu tian\r\rClouds rise to heaven.");
    EXPECT_EQ(gua::gua_seq_footer(2),
              "Sequence is automatic 2 : Press <Start> to run, or <0> to set sequence to manual.");
    // Speed 0 has a sentence of its own; for an automatic speed such as 2 the number is put into
    // the text.
    EXPECT_EQ(gua::gua_seq_footer(0),
              "Sequence is manual : Use controls <First>, <Last>, <Prev>, <Next> to move, or <1>, <2>, or <3> to set "
              "sequence to automatic.");
}

TEST_F(SequenceShow, OpensOnKingWenOneAtSpeedOne) {
    ModalRunner::script("gua_seq", [](Form& f) {
        auto& s = show(f);
        EXPECT_EQ(text(s.lblSequence), "Hexagrams are in the King Wen Sequence");
        EXPECT_EQ(text(s.lblFooter), gua::gua_seq_footer(1));
        // This compares doubles exactly, which works while the form holds the literal 0.1 and not
        // a computed value.
        EXPECT_EQ(s.gn_seqwait, 0.1);
        // At an automatic speed the strip is off and Start is on; speed 0 turns both round.
        EXPECT_FALSE(s.Navigate->isEnabled());
        EXPECT_TRUE(s.cmdStart->isEnabled());
        // The captions name what a click will bring, not what is shown: the Judgement is on the
        // page while the button offers the Image.
        EXPECT_EQ(s.cmdText->text().toStdString(), "&Read Image");
        EXPECT_EQ(s.cmdLayout->text().toStdString(), "&Gua only");
        EXPECT_EQ(s.gua_area().order(), "hexno");
        EXPECT_EQ(s.gua_area().recno(), 1);
        EXPECT_EQ(text(s.lblHeading).substr(0, 6), "KW01: ");
        // rfind with position 0 can match only at the very start, so a result of 0 means "begins
        // with".
        EXPECT_EQ(s.gc_texts.rfind(" The Judgement\r", 0), 0u);
        // The page size is kept in the application object, not in the form; the page test below
        // counts on these 14 lines.
        EXPECT_EQ(frame::oapp().edtheight, 14);
        EXPECT_EQ(frame::oapp().edtwidth, 80);
        EXPECT_EQ(s.gualines->size(), QSize(145, 145));
        platform::save_screenshot(f, "gua_seq");
        // The text button shows the Image and back.
        s.cmdText->click();
        EXPECT_EQ(s.gc_texts.rfind(" The Image\r", 0), 0u);
        EXPECT_EQ(s.cmdText->text().toStdString(), "&Read Judgement");
        s.cmdText->click();
        EXPECT_EQ(s.gc_texts.rfind(" The Judgement\r", 0), 0u);
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
}

TEST_F(SequenceShow, StartRunsAllSixtyFourThenFinishes) {
    gua_seq* form = nullptr;
    inject(form);
    ModalRunner::script("gua_seq", [&](Form& f) {
        form = &show(f);
        // The injected wait returns at once, so the whole run happens inside this click and the
        // checks below see the state after it.
        form->cmdStart->click();
        EXPECT_EQ(text(form->lblSequence), "Hexagrams are in the King Wen Sequence");
        EXPECT_EQ(text(form->lblFooter), gua::gua_seq_footer(1));
        // The run ends on hexagram 64, so record 1 here shows that the form went back to the
        // start.
        EXPECT_EQ(form->gua_area().recno(), 1);
        EXPECT_TRUE(form->cmdStart->isEnabled());
        EXPECT_TRUE(form->cmdText->isEnabled());
        EXPECT_TRUE(form->cmdKingWen->isEnabled());
        EXPECT_FALSE(form->Navigate->isEnabled());
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
    // 64 hexagrams and one closing pause. A shorter run must stop the test here, because the loop
    // below indexes the vector directly.
    ASSERT_EQ(waits.size(), 65u);
    for (int n = 1; n <= 64; ++n) {
        EXPECT_EQ(waits[n - 1].seconds, 0.1);
        EXPECT_EQ(waits[n - 1].hexno, gua::hexno_text(n));
        EXPECT_EQ(waits[n - 1].label, "Hexagrams are running in the King Wen Sequence");
    }
    EXPECT_EQ(waits[64].seconds, 2);
    EXPECT_EQ(waits[64].label, "The King Wen Sequence is finished");
    // The form is already back on the first hexagram when the closing pause begins.
    EXPECT_EQ(waits[64].hexno, "01");
}

TEST_F(SequenceShow, SpaceEndsTheRunOtherKeysOnlyCutTheWait) {
    // The key, the number of hexagrams shown and the closing label. Only Space shortens the run:
    // 20 hexagrams and the pause give 21 waits, the other two cases 65.
    const std::tuple<int, size_t, std::string> cases[] = {
        {' ', 20, "The King Wen Sequence has been cancelled"},                 // Space at hexagram 20
        {'x', 64, "The King Wen Sequence is finished"},                        // another key
        {platform::kMouseClickCode, 64, "The King Wen Sequence is finished"},  // a click
    };
    for (const auto& [key, shown, label] : cases) {
        waits.clear();
        // A pointer for each case. The wait injected for the case before refers to a variable that
        // is gone, so inject() must run again before the next Start.
        gua_seq* form = nullptr;
        // `key` is a structured binding, which C++17 does not let a lambda capture by plain name,
        // hence the copy under the same name.
        inject(form, [key = key](const std::string& hexno) { return hexno == "20" ? key : 0; });
        ModalRunner::script("gua_seq", [&](Form& f) {
            form = &show(f);
            form->cmdStart->click();
        });
        ASSERT_TRUE(ModalRunner::open("gua_seq"));
        ASSERT_EQ(waits.size(), shown + 1) << key;
        // The last hexagram waited on: "20" for Space, "64" for the other keys.
        EXPECT_EQ(waits[shown - 1].hexno, gua::hexno_text(static_cast<int>(shown)));
        EXPECT_EQ(waits.back().label, label);
    }
}

TEST_F(SequenceShow, PictureOnlyLayoutKeepsTheTextButtonOffThroughARun) {
    gua_seq* form = nullptr;
    inject(form);
    ModalRunner::script("gua_seq", [&](Form& f) {
        form = &show(f);
        form->cmdLayout->click();
        EXPECT_EQ(form->gn_textgua, 2);
        // Qt shows the doubled ampersand as one; the single one marks the shortcut letter.
        EXPECT_EQ(form->cmdLayout->text().toStdString(), "&Gua && Texts");
        EXPECT_EQ(form->gualines->size(), QSize(300, 300));
        // isVisibleTo asks whether the widget would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_FALSE(form->Edtpage->isVisibleTo(form));
        EXPECT_FALSE(form->Pageturner->isVisibleTo(form));
        EXPECT_FALSE(form->cmdText->isEnabled());
        platform::save_screenshot(f, "gua_seq_picture_only");
        form->cmdStart->click();
        // The end of a run turns the text button on again in the full layout. Here it must stay
        // off, since no text is on the page to switch.
        EXPECT_FALSE(form->cmdText->isEnabled());
        EXPECT_TRUE(form->cmdLayout->isEnabled());
        form->cmdLayout->click();
        EXPECT_TRUE(form->cmdText->isEnabled());
        EXPECT_TRUE(form->Edtpage->isVisibleTo(form));
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
}

TEST_F(SequenceShow, SpeedsAndTheManualStrip) {
    ModalRunner::script("gua_seq", [](Form& f) {
        auto& s = show(f);
        // The order of the rows matters. Speed 0 keeps the wait of the speed before it, so it is
        // tried once after speed 3 (still 3) and once after speed 1 (still 0.1).
        const std::tuple<controls::xcmdstd*, int, double> speeds[] = {{s.cmdSpeed2, 2, 1},
                                                                      {s.cmdSpeed3, 3, 3},
                                                                      {s.cmdSpeed0, 0, 3},
                                                                      {s.cmdSpeed1, 1, 0.1},
                                                                      {s.cmdSpeed0, 0, 0.1}};
        for (const auto& [button, speed, wait] : speeds) {
            button->click();
            EXPECT_EQ(s.gn_seqwait, wait) << speed;
            EXPECT_EQ(text(s.lblFooter), gua::gua_seq_footer(speed));
            EXPECT_EQ(s.Navigate->isEnabled(), speed == 0);
            EXPECT_EQ(s.cmdStart->isEnabled(), speed != 0);
        }
        // The last row left the form on speed 0, which the strip needs: click() on a disabled
        // button does nothing.
        s.Navigate->cmdLast->click();
        EXPECT_EQ(s.gua_area().recno(), 64);
        // Next on the last hexagram stays there and does not wrap to the first.
        s.Navigate->cmdNext->click();
        EXPECT_EQ(s.gua_area().recno(), 64);
        EXPECT_EQ(text(s.lblHeading).substr(0, 6), "KW64: ");
        s.Navigate->cmdFirst->click();
        s.Navigate->cmdPrevious->click();
        EXPECT_EQ(s.gua_area().recno(), 1);
        s.Navigate->cmdNext->click();
        EXPECT_EQ(s.gua_area().recno(), 2);
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
}

TEST_F(SequenceShow, MaWangDuiAndShaoYungOrders) {
    ModalRunner::script("gua_seq", [](Form& f) {
        auto& s = show(f);
        const auto gua = store::Table::open(platform::Paths::table("gua"));
        s.cmdSpeed0->click();
        // Leaves the first hexagram, so the "01" checked after the switch comes from a return to
        // the start of the new order.
        s.Navigate->cmdNext->click();
        s.cmdMaWangDui->click();
        EXPECT_EQ(text(s.lblSequence), "Hexagrams are in the Ma Wang-dui Sequence");
        EXPECT_EQ(s.gua_area().order(), "mwdno");
        EXPECT_EQ(store::alltrim(s.gua_area().text("mwdno")), "01");
        const store::Row& r = s.gua_area().row();
        // The expected heading is built from the row itself, so the test does not depend on which
        // hexagram comes first in this order.
        EXPECT_EQ(text(s.lblHeading),
                  "MW01: " + store::alltrim(r.text("hchname")) + ", " + store::alltrim(r.text("henname")) + ", [KW" +
                      store::alltrim(r.text("hexno")) + "], [SY" + store::alltrim(r.text("syno1")) + "]");
        s.Navigate->cmdNext->click();
        EXPECT_EQ(store::alltrim(s.gua_area().text("mwdno")), "02");
        s.cmdShaoYung->click();
        EXPECT_EQ(s.gua_area().order(), "syno1");
        EXPECT_EQ(text(s.lblHeading).substr(0, 4), "SY01");
        EXPECT_NE(text(s.lblHeading).find("[KW"), std::string::npos);
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
}

// The platform's own wait: a Space pressed while the run waits on its third hexagram stops it
// there, and the closing pause, a platform wait too, holds until a key ends it.
TEST_F(SequenceShow, ThePlatformWaitStopsOnSpace) {
    int stopped_at = 0;
    std::string stopped_on, closing;
    ModalRunner::script("gua_seq", [&](Form& f) {
        auto& s = show(f);
        // Watches from outside the form, whose own timers stop while it waits.
        QTimer watch;
        // Far shorter than the 0.1 s wait, so the watcher sees the third hexagram while the run is
        // still on it.
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const std::string label = text(s.lblSequence);
            // An empty `stopped_on` marks the first stage, waiting for hexagram 3; once it is
            // filled, the watcher looks for the closing label.
            if (stopped_on.empty() && label == "Hexagrams are running in the King Wen Sequence" &&
                s.gua_area().recno() == 3) {
                // Filled before the key is sent, which moves the watcher to its second stage and
                // keeps it from sending Space again.
                stopped_on = store::alltrim(s.gua_area().text("hexno"));
                QTest::keyClick(&s, Qt::Key_Space);
            } else if (!stopped_on.empty() && label.rfind("The King Wen Sequence", 0) == 0) {
                closing = label;
                // Stopped first, so that X is sent once.
                watch.stop();
                QTest::keyClick(&s, Qt::Key_X);
            }
        });
        watch.start();
        s.cmdStart->click();
        // The expected value is the Space although X comes later: the key that ends the closing
        // pause does not replace the one that ended the run.
        stopped_at = s.lastkey;
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
    EXPECT_EQ(stopped_at, ' ');
    EXPECT_EQ(stopped_on, "03");
    EXPECT_EQ(closing, "The King Wen Sequence has been cancelled");
}

TEST_F(SequenceShow, PagesOfFourteenLines) {
    std::string long_text;
    for (int i = 1; i <= 20; ++i) long_text += "Line " + std::to_string(i) + "\r";
    // Written before the form opens, because it shows record 1 as soon as it starts.
    store::Table::open(platform::Paths::table("gua"))->replace(1, {{"gs2tuan", long_text}});
    ModalRunner::script("gua_seq", [](Form& f) {
        auto& s = show(f);
        // 2 heading lines + 1 + 1 blank + 20: two pages of 14.
        EXPECT_EQ(frame::oapp().mpagenos, 2);
        // Before the first turn of a page the box holds the bare number; after one it reads "Page
        // 2 of 2".
        EXPECT_EQ(s.Text2->value(), "1");
        EXPECT_FALSE(s.Pageturner->cmdBack->isEnabled());
        EXPECT_TRUE(s.Pageturner->cmdForward->isEnabled());
        EXPECT_FALSE(s.Pageturner->cmdFirstPage->isVisibleTo(&s));
        s.Pageturner->cmdForward->click();
        EXPECT_EQ(s.Text2->value(), "Page 2 of 2");
        EXPECT_NE(s.Edtpage->value().find("Line 20"), std::string::npos);
        s.Pageturner->cmdBack->click();
        EXPECT_EQ(s.Text2->value(), "Page 1 of 2");
        // A new hexagram starts again from its first page.
        s.cmdText->click();
        // The click brings up the Image of the same hexagram, which fits on one page, so the page
        // count is worked out again for each text.
        EXPECT_EQ(frame::oapp().mpagenos, 1);
        EXPECT_EQ(s.Text2->value(), "1");
    });
    ASSERT_TRUE(ModalRunner::open("gua_seq"));
}

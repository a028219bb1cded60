/*
 * Runs the opening meditation form against a gua table of 64 rows, with the random source fixed by
 * each test. meditate() installs the source, scripts what happens while the form is open and then
 * runs it, so checks passed in as a callback see the live form and later ones see what it left
 * behind. That outcome is read from the shared oapp() and from message_script(), which supplies
 * the answers and logs the message ids.
 */
#include <QLabel>

#include <set>

#include "frame/opmed1.h"
#include "gua/sequences.h"
#include "panels_fixture.h"
#include "platform/random.h"

using frame::oapp;
using frame::opmed1;
using frame::Press;
using platform::ModalRunner;
using store::FieldDef;

namespace {

class Opmed1Test : public PanelsFixture {
protected:
    void SetUp() override {
        PanelsFixture::SetUp();
        auto gua = table("gua", {{FieldDef::chr("hexno", 2), FieldDef::chr("kua", 6), FieldDef::chr("hchname", 20),
                                  FieldDef::chr("henname", 40), FieldDef::memo("gs2hsuan")},
                                 {}});
        gua->transaction([&] {
            // Appending in number order makes record n hold hexagram n, so the tests can use the
            // drawn record number as the hexagram number. Numbers below 10 are padded, 9 giving
            // "09".
            for (int n = 1; n <= 64; ++n) {
                const std::string no = (n < 10 ? "0" : "") + std::to_string(n);
                gua->append({{"hexno", no},
                             {"kua", gua::king_wen_code(n)},
                             {"hchname", "Name" + no},
                             {"henname", "English " + no},
                             {"gs2hsuan", "  Image of " + no + "  "}});
            }
        });
    }

    // Opens the meditation with the random source giving `r`; `inside` runs while it is open.
    long long meditate(double r, const std::function<void(opmed1&)>& inside = {}) {
        // Captures r by value, because the source stays installed after this call returns.
        platform::Random::set_source([r] { return r; });
        long long drawn = 0;
        ModalRunner::script("opmed1", [&](platform::Form& f) {
            auto& m = static_cast<opmed1&>(f);
            drawn = m.drawn();
            if (inside) inside(m);
        });
        opmed1 form;
        ModalRunner::run(form);
        return drawn;
    }
};

}  // namespace

TEST_F(Opmed1Test, TheDrawHitsEveryRecordAndOnlyThose) {
    std::set<long long> hit;
    // Takes the middle of each 64th: k = 0 gives about 0.008 and k = 63 about 0.992. With 64
    // different results, a lowest of 1 and a highest of 64, no record is missed.
    for (int k = 0; k < 64; ++k) hit.insert(meditate((k + 0.5) / 64));
    EXPECT_EQ(hit.size(), 64u);
    EXPECT_EQ(*hit.begin(), 1);
    EXPECT_EQ(*hit.rbegin(), 64);
    // the ends of the source's range stay inside the table, each as likely as any other
    EXPECT_EQ(meditate(0.0), 1);
    EXPECT_EQ(meditate(0.9999999), 64);
    // Both sides of a boundary: 1/64 is the first value of the second slice, and a hair below
    // 63/64 still belongs to slice 63.
    EXPECT_EQ(meditate(1.0 / 64), 2);
    EXPECT_EQ(meditate(63.0 / 64 - 1e-9), 63);
}

TEST_F(Opmed1Test, ShowsTheDrawnHexagramAndKeepsItsLineCode) {
    draw_pictures();
    struct Case {
        double r;
        const char* kingwen;
        int number;
    } cases[] = {{23.5 / 64, "King Wen number 24", 24}, {8.5 / 64, "King Wen number 09", 9}};
    for (const auto& c : cases) {
        meditate(c.r, [&](opmed1& m) {
            EXPECT_EQ(m.lblkingwen->text().toStdString(), c.kingwen);
            // "King Wen number " is 16 characters long, so substr(16) leaves the padded number,
            // "24" or "09".
            EXPECT_EQ(m.lblhchname->text().toStdString(), "Name" + std::string(c.kingwen).substr(16));
            EXPECT_EQ(m.lblxuan->text().toStdString(), "Image of " + std::string(c.kingwen).substr(16));
            EXPECT_EQ(m.lblmedtit->text(), "Opening Meditation");
            if (c.number == 24) shot(m, "opmed1");
        });
        EXPECT_EQ(oapp().gc_opmed, gua::king_wen_code(c.number));
    }
}

TEST_F(Opmed1Test, OpenAnnouncesAndExitAsks) {
    // Open: notice 7, then the form closes whatever the answer.
    bool released = false;
    meditate(0.5, [&](opmed1& m) {
        m.cmdcontinue->click();
        released = m.released();
    });
    EXPECT_TRUE(released);
    ASSERT_EQ(frame::message_script().log.size(), 1u);
    EXPECT_EQ(frame::message_script().log[0].id, 7);
    EXPECT_TRUE(oapp().pass_ok);

    // eXit answered No stays open; answered Yes ends the program through the bookcase.
    frame::message_script().log.clear();
    // Used up in order: the first click gets No, the second Yes, and each leaves one entry in the
    // log.
    frame::message_script().answers = {Press::No, Press::Yes};
    meditate(0.5, [&](opmed1& m) {
        m.cmdmed_close->click();
        EXPECT_FALSE(m.released());
        EXPECT_TRUE(oapp().pass_ok);
        m.cmdmed_close->click();
        EXPECT_TRUE(m.released());
    });
    EXPECT_FALSE(oapp().pass_ok);
    ASSERT_EQ(frame::message_script().log.size(), 2u);
    EXPECT_EQ(frame::message_script().log[1].id, 6);
}

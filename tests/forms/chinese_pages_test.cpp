// Pages that hold Chinese characters, drawn as the reader's two Chinese readings and the lexicon
// draw them: every line of every page stays inside its page box, at each scale the forms run at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/layout_check.h"
#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/upgrades.h"
#include "library/yi_lex1.h"
#include "reader/gua_form.h"
#include "support/support.h"

namespace {

using frame::oapp;

class ChinesePages : public zdtest::ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        frame::alter_yiuser();  // the reader's user gets the supplied lexicon, as at every start
        oapp().gllexicon = true;
        oapp().gclexed = "yidic";
    }
};

// Every page of the text in view, from the one shown to the last, each checked.
void every_page(controls::pageturner& turner, const controls::edtpage& page, const std::string& what) {
    for (int n = 1;; ++n) {
        for (const auto& fault : formtest::page_faults(page)) ADD_FAILURE() << what << ", page " << n << ": " << fault;
        if (!turner.cmdForward->isEnabled()) return;
        turner.cmdForward->click();
    }
}

// Opens a page host and hands it `show`, which pages a text and checks each of its pages.
using Show = std::function<void(const std::string& text, const std::string& what)>;
void with_host(const std::string& host, const std::function<void(const Show&)>& body) {
    if (host == "lexicon") {
        platform::ModalRunner::script("yi_lex1", [&](platform::Form& f) {
            auto& l = dynamic_cast<library::yi_lex1&>(f);
            body([&](const std::string& text, const std::string& what) {
                oapp().textfield = text;
                l.Pageturner->open_text(l.Edtpage);
                every_page(*l.Pageturner, *l.Edtpage, what);
            });
            l.release();
        });
        ASSERT_TRUE(platform::ModalRunner::open("yi_lex1"));
        return;
    }
    oapp().gn_gua_ed = host == "reading 5" ? 5 : 6;
    zdtest::with_reader(1, [&](reader::gua& g) {
        ASSERT_EQ(oapp().reader().gn_guareading, oapp().gn_gua_ed);
        body([&](const std::string& text, const std::string& what) {
            oapp().textfield = text;
            g.Pageturner->open_text(g.Edtpage);
            every_page(*g.Pageturner, *g.Edtpage, what);
        });
    });
}

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(ChinesePages, MixedLinesStayInsideThePageBoxOfEachHost) {
    // A wide character right at the end of a line of each width the hosts cut to.
    std::string at_the_edge;
    for (int width : {60, 90})
        for (int before : {width - 3, width - 2, width - 1, width})
            at_the_edge += std::string(static_cast<size_t>(before), 'x') + "濟 濟\r";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a line of the book", "乾 below 天 heaven - 乾 above 天 heaven : strength on strength ."},
        {"words of both kinds", repeated("既濟 jì jì: already across; 濟 jì, to ford a river, 既 jì already. ", 6)},
        {"Chinese without a blank", repeated("乾坤屯蒙需訟師比小畜履泰否同人大有謙豫隨蠱臨觀噬嗑賁剝復無妄", 4)},
        {"fullwidth punctuation", repeated("天行健，君子以自強不息。", 9)},
        {"a wide character at the edge", at_the_edge},
        {"Latin lines of full width", repeated(std::string(90, 'M') + " ", 4)},
    };
    for (const char* host : {"reading 5", "reading 6", "lexicon"})
        with_host(host, [&](const Show& show) {
            for (const Case& c : cases) show(c.text, std::string(host) + ", " + c.what);
        });
}

// The supplied texts as they are read: every segment of the Chinese-English reading, the panel
// of the Lexical Chinese reading on each character of hexagrams 1, 38 and 63, and the lexicon's
// definitions and concordance of every entry.
TEST_F(ChinesePages, TheSuppliedTextsStayInsideTheirPages) {
    auto segments = [](reader::gua& g, const std::function<void(const std::string&)>& each) {
        for (auto* segment : g.Textviewer1->buttons()) {
            if (!segment->isEnabled()) continue;
            segment->click();
            each(segment->objectName().toStdString());
        }
    };
    oapp().gn_gua_ed = 5;
    zdtest::with_reader(1, [&](reader::gua& g) {
        for (int n = 1; n <= 64; ++n, g.Navigate->cmdNext->click())
            segments(g, [&](const std::string& s) { every_page(*g.Pageturner, *g.Edtpage, hexno(g) + " " + s); });
    });
    oapp().gn_gua_ed = 6;
    for (int n : {1, 38, 63})
        zdtest::with_reader(n, [&](reader::gua& g) {
            segments(g, [&](const std::string& s) {
                for (int slot = 1; slot <= 40 && g.pct_guach[static_cast<size_t>(slot - 1)]->isEnabled(); ++slot) {
                    g.pct_guach_Click(slot);
                    const std::string what = hexno(g) + " " + s + " character " + std::to_string(slot);
                    every_page(*g.Pageturner, *g.Edtpage, what + " definitions");
                    g.Lexdefconc->cmdConc->click();
                    every_page(*g.Pageturner, *g.Edtpage, what + " concordance");
                    g.Lexdefconc->cmdDef->click();
                }
            });
        });
    platform::ModalRunner::script("yi_lex1", [](platform::Form& f) {
        auto& l = dynamic_cast<library::yi_lex1&>(f);
        for (long long r = 1; r <= l.yidic().table().reccount(); ++r) {
            l.yidic().go(r);
            l.show_entry();
            every_page(*l.Pageturner, *l.Edtpage, "entry " + std::to_string(r));
            l.cmdConc_Click();
            every_page(*l.Pageturner, *l.Edtpage, "entry " + std::to_string(r) + " concordance");
        }
        l.release();
    });
    ASSERT_TRUE(platform::ModalRunner::open("yi_lex1"));
}

// The book's own words where the user meets them, shot at the scale the forms run at.
TEST_F(ChinesePages, TheChineseReadingsAndTheLexiconShowTheBooksWords) {
    struct Case {
        int hexagram, slot;
        const char* pinyin;
        const char* wgiles;
        const char* english;
    };
    const Case cases[] = {
        {1, 1, "qián", "ch'ien2", "first hexagram"},
        {38, 1, "kuí", "k'uei2", "Estrangement"},
        {63, 2, "jì", "chi4", "to help, aid, relieve"},  // 濟
    };
    for (int reading : {5, 6})
        for (const Case& c : cases) {
            oapp().gn_gua_ed = reading;
            zdtest::with_reader(c.hexagram, [&](reader::gua& g) {
                const std::string name = "chinese_reading" + std::to_string(reading) + "_" + hexno(g);
                if (reading == 6) {
                    g.pct_guach_Click(c.slot);
                    EXPECT_EQ(g.lbl_lexpinyin->text(), QString::fromUtf8("Pinyin: ") + QString::fromUtf8(c.pinyin));
                    EXPECT_EQ(g.lbl_lexwgiles->text(), QString("Wade Giles: ") + c.wgiles);
                    EXPECT_EQ(g.lbl_lexpmgs->text(), QString("English Transliteration: ") + c.english);
                }
                for (const auto& fault : formtest::page_faults(*g.Edtpage)) ADD_FAILURE() << name << ": " << fault;
                platform::save_screenshot(g, name);
            });
        }
    platform::ModalRunner::script("yi_lex1", [](platform::Form& f) {
        auto& l = dynamic_cast<library::yi_lex1&>(f);
        l.set_index(2);
        ASSERT_TRUE(l.search("ji ji"));
        EXPECT_EQ(l.txtentry1->value(), "jì jì");
        EXPECT_EQ(l.txtentry2->value(), "Already Across");
        EXPECT_EQ(l.txtentry3->value(), "chi4 chi4");
        for (const auto& fault : formtest::page_faults(*l.Edtpage)) ADD_FAILURE() << fault;
        platform::save_screenshot(l, "chinese_lexicon_jiji");
        l.cmdConc_Click();
        platform::save_screenshot(l, "chinese_lexicon_jiji_concordance");
        l.release();
    });
    ASSERT_TRUE(platform::ModalRunner::open("yi_lex1"));
}

}  // namespace

// The supplied message table against the ids the system uses and the ids the code raises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "frame/message_ids.h"
#include "frame/yi_msg.h"
#include "frame_fixture.h"
#include "platform/screenshot.h"
#include "store/store.h"

using frame::MessageKind;

// Adds nothing to its base; the name gives the tests below one suite, and their supplied table is
// opened from what the base sets up.
class MessageTable : public frametest::Installation {};

// Proves that the catalogue and the table hold the same ids: both have 126 distinct ones, and each
// catalogue id is found among the rows, so neither side can have an extra.
TEST_F(MessageTable, EveryIdHasOneRowOfItsKind) {
    const auto& catalogue = frame::message_catalogue();
    std::set<int> unique;
    for (const auto& m : catalogue) unique.insert(m.id);
    // Both sizes are needed: an id listed twice would leave the list at 126 while the set fell to
    // 125.
    EXPECT_EQ(catalogue.size(), 126u);
    EXPECT_EQ(unique.size(), 126u);

    auto t = store::Table::open(data("messconf"));
    std::map<int, store::Row> rows;
    // Record numbers start at 1, so the last one read is reccount() itself.
    for (long long n = 1; n <= t->reccount(); ++n) {
        store::Row r = t->read(n);
        // emplace keeps the first row of an id and returns false for a later one, so a duplicate
        // is named here and also lowers the row count checked below.
        EXPECT_TRUE(rows.emplace(r.get("id").integer(), r).second) << "id twice: " << r.get("id").integer();
    }
    EXPECT_EQ(rows.size(), 126u);
    // Ids whose messtext must be YES. The check compares two truth values, so it fails both for a
    // listed id without YES and for a YES on an id that is not listed.
    const std::set<int> extra_line = {174, 175, 176, 177, 178, 179, 180, 181, 185, 203, 260, 261, 262, 263};
    for (const auto& m : catalogue) {
        SCOPED_TRACE(m.id);
        // A fatal check, because rows.at() would throw for an id that has no row.
        ASSERT_TRUE(rows.count(m.id));
        const store::Row& r = rows.at(m.id);
        const std::string q = store::alltrim(r.text("conftext")), yes = store::alltrim(r.text("messyes"));
        EXPECT_FALSE(yes.empty());  // the notice, or the follow-up that also stands for the question
        if (m.kind == MessageKind::Confirmation) {
            EXPECT_FALSE(q.empty());
            EXPECT_EQ(q.back(), '?');
        } else {
            EXPECT_TRUE(q.empty());
        }
        EXPECT_LE(q.size(), 70u);
        EXPECT_EQ(store::alltrim(r.text("messtext")) == "YES", extra_line.count(m.id) == 1);
    }
    EXPECT_EQ(store::alltrim(rows.at(16).text("conftext")), "Do you wish to open the Ze Doza?");
}

namespace {

struct RaisedMessage {
    int id;
    MessageKind kind;
    std::string where;  // file:line, and who raises it
};

// The ids the sources declare raised (ZD_RAISES_MESSAGE lines, which leave nothing in the
// program). A line the scan cannot read fails the test rather than being passed over.
std::vector<RaisedMessage> raised_in_sources() {
    namespace fs = std::filesystem;
    // Groups 1 to 3 are the id, the kind and the quoted text. The raw string needs its "re"
    // delimiter because the pattern itself contains a parenthesis followed by a quote, which would
    // end a plain one.
    const std::regex line_re(
        R"re(\s*ZD_RAISES_MESSAGE\(\s*(\d+)\s*,\s*(Confirmation|Notice)\s*,\s*"([^"]+)"\s*\)\s*;\s*)re");
    std::vector<RaisedMessage> raised;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZD_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        // The increment also runs on continue, so n stays the true line number for the failure
        // text.
        for (int n = 1; std::getline(in, line); ++n) {
            // Cuts a trailing comment, which the whole-line match would reject, and drops
            // declarations that are commented out. Without a comment find() gives npos and the
            // line is kept whole.
            const std::string code = line.substr(0, line.find("//"));
            // The macro's own definition contains the name too and would otherwise be reported as
            // unreadable.
            if (code.find("ZD_RAISES_MESSAGE") == std::string::npos || code.find("#define") != std::string::npos)
                continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(n);
            std::smatch m;
            // regex_match must consume the entire line, so a declaration split over two lines, or
            // two on one line, is reported. The failure is not fatal, so one run lists every bad
            // line.
            if (!std::regex_match(code, m, line_re)) {
                ADD_FAILURE() << where << ": write it on one line, as ZD_RAISES_MESSAGE(16, Confirmation, \"by\");";
                continue;
            }
            raised.push_back({std::stoi(m[1]), m[2] == "Notice" ? MessageKind::Notice : MessageKind::Confirmation,
                              where + " " + m[3].str()});
        }
    }
    return raised;
}

}  // namespace

TEST_F(MessageTable, EveryRaisedIdHasARowOfTheKindItIsRaisedAs) {
    const std::vector<RaisedMessage> raised_messages = raised_in_sources();
    // Without this lower bound a scan that found nothing would let the loop below pass without
    // checking anything.
    EXPECT_GT(raised_messages.size(), 100u) << "the scan read the declarations";
    auto t = store::Table::open(data("messconf"));
    for (const auto& raised : raised_messages) {
        SCOPED_TRACE(raised.where);
        MessageKind kind;
        // Fatal, since kind has no initial value and is read on the next line.
        ASSERT_TRUE(frame::catalogue_kind(raised.id, kind)) << raised.id;
        EXPECT_EQ(kind, raised.kind) << raised.id;
        store::DataSession s;
        auto& area = s.use(t, "messconf");
        // Leaves the area on the matching record, which the conftext check then reads; a failed
        // search has to stop before that.
        ASSERT_TRUE(area.locate([&](const store::Row& r) { return r.get("id").integer() == raised.id; }));
        EXPECT_EQ(store::alltrim(area.text("conftext")).empty(), raised.kind == MessageKind::Notice);
    }
}

// Message 16 as the user sees it, through the real dialog with the installation's pictures.
TEST_F(MessageTable, BookQuestionInTheRealDialog) {
    frame::message_script().headless = false;  // the message form itself, not the script
    std::string question, follow;
    bool sheet_drawn = false;
    // The script is only stored here and runs inside ask(16) below, so the captured locals are
    // filled once that call returns. The question is read before the first click and the follow-up
    // after it.
    platform::ModalRunner::script("yi_msg", [&](platform::Form& f) {
        auto& d = dynamic_cast<frame::yi_msg&>(f);
        question = d.lbl_conftxt->text().toStdString();
        sheet_drawn = !d.pct_conf->is_placeholder();
        platform::save_screenshot(d, "yi_msg_16");
        d.cmd_confyn1->click();
        follow = d.LBL_MESSTXT->text().toStdString();
        d.cmd_messokay->click();
    });
    EXPECT_TRUE(frame::ask(16));
    EXPECT_EQ(question, "Do you wish to open the Ze Doza?");
    EXPECT_FALSE(follow.empty());
    EXPECT_TRUE(sheet_drawn);
}

// Every id the sources raise by number has its row: a call standing alone as a statement drops
// the answer and must be a notice; one whose answer an "if" tests must be a confirmation.
TEST_F(MessageTable, EveryIdRaisedInTheSourcesHasARowOfItsKind) {
    namespace fs = std::filesystem;
    // Matches only calls with a literal number. The optional prefix belongs to the match, so for
    // "frame::ask(7);" the text before it is still blank and the call counts as standing alone.
    const std::regex call(R"((?:frame::)?\b(?:ask|confirm)\(\s*(\d+)\s*\))");
    // The end anchor ties the "if (" or "if (!" directly to the call. A call deeper in a
    // condition, as in "if (a && ask(5))", is not recognised as tested.
    const std::regex tested(R"(\bif\s*\(\s*!?\s*$)");
    auto t = store::Table::open(data("messconf"));
    std::map<int, std::string> conftext;
    for (long long n = 1; n <= t->reccount(); ++n) {
        const store::Row r = t->read(n);
        conftext.emplace(static_cast<int>(r.get("id").integer()), store::alltrim(r.text("conftext")));
    }
    int calls = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZD_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const int id = std::stoi((*it)[1]);
            SCOPED_TRACE(entry.path().filename().string() + ": " + std::to_string(id));
            ++calls;
            MessageKind kind;
            ASSERT_TRUE(frame::catalogue_kind(id, kind));
            ASSERT_TRUE(conftext.count(id));
            EXPECT_EQ(conftext.at(id).empty(), kind == MessageKind::Notice);
            const size_t at = static_cast<size_t>(it->position(0));
            // For "x;", a newline and "  ask(7);" the match is at 5 and the newline at 2, so
            // before is the two blanks from 3 and after is 11, the semicolon. On the first line
            // rfind() gives npos and the text starts at 0.
            const size_t line = text.rfind('\n', at);
            const std::string before =
                text.substr(line == std::string::npos ? 0 : line + 1, at - (line == std::string::npos ? 0 : line + 1));
            const size_t after = at + static_cast<size_t>(it->length(0));
            // Other uses, such as "return ask(5);", fit neither branch and get only the row and
            // kind checks above.
            if (std::regex_search(before, tested)) {
                EXPECT_EQ(kind, MessageKind::Confirmation);
            } else if (store::alltrim(before).empty() && text.compare(after, 1, ";") == 0) {
                EXPECT_EQ(kind, MessageKind::Notice);
            }
        }
    }
    EXPECT_GT(calls, 0);
}

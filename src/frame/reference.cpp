/*
 * Composes the reference lines and writes one into the notebook table. The `callers` table ties
 * each host code to its enum value, confirmation number and tooltip; `ref_caller` searches it by
 * code, and the two other lookups search it by enum value through `info`. The composing functions
 * just build text from rows or strings, and `reference_in_notebook` stores whatever line it is
 * given.
 */
#include "frame/reference.h"

#include "frame/message_ids.h"
#include "frame/messages.h"

namespace frame {

using store::alltrim;
using store::rtrim;

// These seven numbers are also the confirmation column of `callers`; a change in one place needs
// the same change in the other.
ZD_RAISES_MESSAGE(46, Confirmation, "Reference button, hexagram reader");
ZD_RAISES_MESSAGE(42, Confirmation, "Reference button, text viewer");
ZD_RAISES_MESSAGE(45, Confirmation, "Reference button, Oracles Diary viewer");
ZD_RAISES_MESSAGE(40, Confirmation, "Reference button, lexicon");
ZD_RAISES_MESSAGE(41, Confirmation, "Reference button, essay reader");
ZD_RAISES_MESSAGE(43, Confirmation, "Reference button, trigram essays");
ZD_RAISES_MESSAGE(44, Confirmation, "Reference button, trigram diagrams");

namespace {
struct CallerInfo {
    const char* code;
    RefCaller caller;
    int confirmation;
    const char* tooltip;
};
// The codes must stay in upper case, because `ref_caller` raises its input to upper case before
// comparing.
const CallerInfo callers[] = {
    {"GUA", RefCaller::Gua, 46, "Insert a reference to this gua into your study diary"},
    {"BASIC", RefCaller::Basic, 42, "Insert a reference to this text in your Notebook"},
    {"DIARY", RefCaller::Diary, 45, "Place a reference to this oracle in your Study Diary"},
    {"LEXICON", RefCaller::Lexicon, 40, "Insert a reference to this entry in your notebook"},
    {"ESSAY", RefCaller::Essay, 41, "Insert a Reference to this Essay in your NoteBook"},
    {"TRIESS", RefCaller::Triess, 43, "Insert a Reference to this trigram in your NoteBook"},
    {"TRIDIAG", RefCaller::Tridiag, 44, "Insert a Reference to this diagram in your NoteBook"},
};
// Unknown has no row, so it gives nullptr; both callers test for that and return their own
// fallback.
const CallerInfo* info(RefCaller c) {
    for (const auto& i : callers)
        if (i.caller == c) return &i;
    return nullptr;
}
}  // namespace

// " gua " becomes "GUA" and is found; "TRI" is only the start of two codes and gives Unknown.
RefCaller ref_caller(const std::string& gcrefcaller) {
    const std::string code = store::upper(alltrim(gcrefcaller));
    for (const auto& i : callers)
        if (code == i.code) return i.caller;
    return RefCaller::Unknown;
}

int reference_confirmation(RefCaller c) {
    const CallerInfo* i = info(c);
    return i ? i->confirmation : 0;
}

const char* reference_tooltip(RefCaller c) {
    const CallerInfo* i = info(c);
    return i ? i->tooltip : "";
}

// Title "T" and footer "F" begin the line with "# The Ze Doza, T,  F.", then three blanks before
// "Looking", as the two joined pieces bring blanks of their own.
std::string gua_reference(const std::string& page_title, const std::string& footer, const store::Row& gua) {
    return "# The Ze Doza, " + alltrim(page_title) + ",  " + alltrim(footer) + ".  " +
           " Looking at Hexagram : " + alltrim(gua.text("hchname")) + ", " + alltrim(gua.text("henname")) +
           ", number " + alltrim(gua.text("hexno")) + " in the King Wen sequence.";
}

std::string basic_reference(const store::Row& misc) {
    return "# Looking at the Article: " + alltrim(misc.text("title1"));
}

// Only the query is trimmed here; the date and the two labels go in as the caller passes them.
std::string diary_reference(long long recno, const std::string& lc_thisentry_date,
                            const std::string& lc_thisentry_query, const std::string& hchname_label,
                            const std::string& henname_label) {
    return "# Reading my Oracles Diary.  Looking at oracle number " + std::to_string(recno) + ", " + lc_thisentry_date +
           ", '" + alltrim(lc_thisentry_query) + "'.  The oracle received was " + hchname_label + ", " + henname_label;
}

// Just the blanks at the end are cut, so leading blanks in a field stay in the line.
std::string lexicon_reference(const store::Row& yidic) {
    return "# Looking at Lexicon entry: " + rtrim(yidic.text("pmgs")) + " : " + rtrim(yidic.text("pinyin"));
}

// The titles are joined as they come, with one blank between them; an empty title still leaves its
// blank.
std::string essay_reference(const std::string& lc_title1, const std::string& lc_title2, const std::string& lc_title3) {
    return "# Reading the Volume of Essays: " + lc_title1 + " " + lc_title2 + " " + lc_title3;
}

std::string triess_reference(const store::Row& tri) {
    return "# Looking at the Trigram essays and attributes: " + rtrim(tri.text("tchname1")) + " : " +
           rtrim(tri.text("tattrib1"));
}

// Differs from the essays line in its wording and in having two blanks after the first colon.
std::string tridiag_reference(const store::Row& tri) {
    return "# Looking at the Trigram diagrams and arrangements:  " + rtrim(tri.text("tchname1")) + " : " +
           rtrim(tri.text("tattrib1"));
}

void reference_in_notebook(const std::filesystem::path& notebook, const std::string& line, store::Date today) {
    auto dnotes = store::Table::open(notebook, store::OpenMode::Shared);
    dnotes->transaction([&] {
        const long long last = dnotes->reccount();
        // Record numbers start at 1, so the count is also the number of the last record. An empty
        // notebook has no record to read and goes straight to the append.
        if (last > 0) {
            const store::Row page = dnotes->read(last);
            if (page.date("date") == today) {
                // An entry "abc  " and the line "# X" become "abc", a CR and "# X". The `return`
                // after it leaves the lambda only, which ends the transaction's work without
                // adding a page.
                dnotes->replace(last, {{"entry", alltrim(page.text("entry")) + "\r" + line}});
                return;
            }
        }
        // Reached when the notebook is empty or its last page has another date.
        dnotes->append({{"date", today}, {"entry", line}});
    });
}

}  // namespace frame

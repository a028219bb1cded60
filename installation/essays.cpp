// The essays table `yi_res1` and the layout `yi_ess1` that prints an essay.
#include "essays.h"

#include <QFile>

#include <map>
#include <regex>
#include <set>

#include "builder.h"
#include "library/essays.h"
#include "store/store.h"

namespace installation::essays {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw EssaysError(file + ":" + std::to_string(line) + ": " + what);
}

// Dropping the carriage return lets a file with CR LF line ends parse alike. A line of blanks
// alone becomes empty and so separates paragraphs.
std::string right_trimmed(const std::string& s) {
    const auto e = s.find_last_not_of(" \t\r");
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

enum class Rank { Section, Part, Chapter };
// The keys shift with the rank. A Section has the keys O, A; its Part A, 1; a Chapter of that Part
// x, A, 1, its own key first and then Section and Part. Since a leading O in key1 decides first, a
// Part under a Section keyed "OB" would be taken for a Section, which is why tree_faults() bars
// such Section keys.
Rank rank_of(const Entry& e) {
    if (e.key1.rfind('O', 0) == 0) return Rank::Section;
    return e.key3.empty() ? Rank::Part : Rank::Chapter;
}

}  // namespace

std::vector<Entry> parse_essays(const std::string& text, const std::string& file) {
    // The six values come in this order with one space between them, and none can hold a double
    // quote. regex_match() needs the whole line to fit.
    static const std::regex header(
        R"re(== key1="([^"]*)" key2="([^"]*)" key3="([^"]*)" key4="([^"]*)" heading="([^"]*)" title="([^"]*)")re");
    std::vector<Entry> out;
    std::vector<std::string> paragraphs;
    // Gives the gathered paragraphs to the newest entry and empties the list, so it has to run
    // before the next entry is pushed. Before the first header there is nothing to give.
    auto close = [&] {
        if (out.empty()) return;
        std::string t;
        for (const auto& p : paragraphs) t += (t.empty() ? "" : "\r\r") + p;
        out.back().text = t;
        paragraphs.clear();
    };
    bool top = true, new_paragraph = true;
    int number = 0;
    size_t from = 0;
    while (from < text.size()) {
        ++number;
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = right_trimmed(text.substr(from, nl - from));
        from = nl + 1;
        // Blank lines and # lines are skipped only above the first other line. Further down, # is
        // ordinary text and a blank line ends a paragraph.
        if (top && (line.empty() || line[0] == '#')) continue;
        top = false;
        // A line that begins with == is taken as a header or refused, so the text of an essay
        // cannot begin a line that way.
        if (line.rfind("==", 0) == 0) {
            std::smatch m;
            if (!std::regex_match(line, m, header))
                fail(file, number,
                     "a header reads == key1=\"..\" key2=\"..\" key3=\"..\" key4=\"..\" heading=\"..\" title=\"..\"");
            close();
            out.push_back({m[1], m[2], m[3], m[4], m[5], m[6], {}, number});
            new_paragraph = true;
            continue;
        }
        if (out.empty()) fail(file, number, "text before the first header");
        if (line.empty()) {
            new_paragraph = true;
            continue;
        }
        // Lines of one paragraph are joined by a space: "one", "two", a blank line and "three"
        // give "one two", CR CR, "three".
        if (new_paragraph || paragraphs.empty()) paragraphs.push_back(line);
        else paragraphs.back() += " " + line;
        new_paragraph = false;
    }
    // No header follows the last entry, so its text is stored here.
    close();
    if (out.empty()) fail(file, number, "no entry");
    return out;
}

// Goes through the entries twice. The first pass checks each entry by its keys and by what came
// before it, and counts children; the second compares those counts, which are complete only when
// the first has ended. Faults are gathered, not thrown, so one entry may give several.
std::vector<std::string> tree_faults(const std::vector<Entry>& entries) {
    std::vector<std::string> faults;
    std::set<std::string> sections;                       // Section keys seen so far
    std::set<std::pair<std::string, std::string>> parts;  // (Section, Part) seen so far
    std::set<std::string> chapters;                       // Section|Part|Chapter seen so far
    std::map<std::string, int> children;                  // an entry's own path -> children listed
    auto fault = [&](const Entry& e, const std::string& what) {
        faults.push_back("line " + std::to_string(e.line) + " (" + e.title + "): " + what);
    };
    for (const Entry& e : entries) {
        // An empty key passes here; the checks by rank below decide where one is allowed. The
        // width is counted in bytes.
        for (const std::string* k : {&e.key1, &e.key2, &e.key3})
            if (k->size() > static_cast<size_t>(library::kEssayKeyWidth) || (!k->empty() && (*k)[0] == ' '))
                fault(e, "the key \"" + *k + "\" is not one of up to three characters");
        if (e.key4 != "A" && e.key4 != "M") fault(e, "key4 is \"A\" (an article) or \"M\" (an entry with children)");
        const bool section_word = e.heading.find("Section") != std::string::npos;
        const bool part_word = e.heading.find("Part") != std::string::npos;
        const bool chapter_word = e.heading.find("Chapter") != std::string::npos;
        std::string path;
        switch (rank_of(e)) {
            case Rank::Section:
                if (e.key1 != "O") fault(e, "a Section's key1 is \"O\"");
                if (e.key2.empty() || e.key2[0] == 'O')
                    fault(e, "a Section's key is not blank and does not begin with \"O\"");
                if (!e.key3.empty()) fault(e, "a Section has no key3");
                if (!sections.insert(e.key2).second) fault(e, "a second Section keyed " + e.key2);
                if (!section_word) fault(e, "a Section's heading says \"Section\"");
                path = e.key2;
                break;
            case Rank::Part:
                if (!sections.count(e.key1)) fault(e, "no Section " + e.key1 + " comes before this Part");
                if (e.key2.empty()) fault(e, "a Part has a key of its own");
                if (!parts.insert({e.key1, e.key2}).second)
                    fault(e, "a second Part " + e.key2 + " in Section " + e.key1);
                if (section_word || !part_word) fault(e, "a Part's heading says \"Part\" and not \"Section\"");
                ++children[e.key1];
                path = e.key1 + "|" + e.key2;
                break;
            case Rank::Chapter:
                if (sections.count(e.key1)) fault(e, "a Chapter's key is a Section's key");
                if (!parts.count({e.key2, e.key3}))
                    fault(e, "no Part " + e.key2 + "/" + e.key3 + " comes before this Chapter");
                // The path includes Section and Part, so a Chapter x may stand in A|1 and again in
                // A|2.
                if (!chapters.insert(e.key2 + "|" + e.key3 + "|" + e.key1).second)
                    fault(e, "a second Chapter " + e.key1 + " in this Part");
                if (section_word || part_word || !chapter_word) fault(e, "a Chapter's heading says \"Chapter\" only");
                if (e.key4 != "A") fault(e, "a Chapter is an article");
                ++children[e.key2 + "|" + e.key3];
                break;
        }
        // emplace() leaves a count that is already there and otherwise enters zero. For a Chapter
        // the path is still empty, as no entries are counted under one.
        if (!path.empty()) children.emplace(path, 0);
        if (e.key4 == "A" && e.text.empty()) fault(e, "an article without text");
        if (e.key4 == "M" && !e.text.empty()) fault(e, "an entry with children holds no text");
    }
    size_t section_count = 0;
    for (const Entry& e : entries) {
        if (rank_of(e) == Rank::Chapter) continue;
        const bool section = rank_of(e) == Rank::Section;
        section_count += section;
        // Builds the path as the first pass did: Section A finds the count of its Parts under "A",
        // and its Part 1 that of its Chapters under "A|1".
        const std::string path = section ? e.key2 : e.key1 + "|" + e.key2;
        if (e.key4 == "M" && children[path] == 0) fault(e, "an entry with children has none");
        if (e.key4 == "A" && children[path] > 0) fault(e, "an article has entries under it that no list would show");
        // The contents lists a level only as far as its ten items reach.
        const size_t most = library::listed_whole(section ? 2 : 3);
        if (static_cast<size_t>(children[path]) > most)
            fault(e, "it holds " + std::to_string(children[path]) + (section ? " Parts" : " Chapters") +
                         ", and its list in the contents shows " + std::to_string(most) + " and the way back");
    }
    if (section_count > library::listed_whole(1))
        faults.push_back("the tree holds " + std::to_string(section_count) + " Sections, and the main contents lists " +
                         std::to_string(library::listed_whole(1)));
    return faults;
}

const std::vector<Entry>& supplied_essays() {
    // When the lambda throws, the static stays unset and the next call tries again.
    static const std::vector<Entry> all = [] {
        QFile f(":/essays/essays.txt");
        if (!f.open(QIODevice::ReadOnly)) throw EssaysError("cannot read the built-in essays.txt");
        std::vector<Entry> e = parse_essays(f.readAll().toStdString(), "essays/essays.txt");
        const auto faults = tree_faults(e);
        if (!faults.empty()) throw EssaysError("essays/essays.txt: " + faults.front());
        return e;
    }();
    return all;
}

namespace {

// memo1 is the column that build_essays() fills with the article, so the name has to agree in both
// places.
const char* const kYiEss1 = R"(report 1
# an essay: the current record of yi_res1, with its Section, Part and Chapter lines
page A4 portrait
margins 25 20 25 20
font title "DejaVu Serif" 13 bold
font small "DejaVu Sans" 8
header fixed "Ze Doza, Essays & Articles" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
text var title1 font=title
text var title2 font=title
text var title3 font=title
rule space=3
text field memo1 space=4
)";

void build_essays(const fs::path& root, const Options&) {
    // Fetched before the table is created, so a faulty essays file stops the step before
    // yi_res1.db is made.
    const std::vector<Entry>& entries = supplied_essays();
    auto table = store::Table::create(root / "data" / "yi_res1.db", library::yi_res1_def());
    // The rows go in as one transaction, in the order of the essays file. The line number of an
    // entry serves messages and is not stored.
    table->transaction([&] {
        for (const Entry& e : entries)
            table->append({{"key1", e.key1},
                           {"key2", e.key2},
                           {"key3", e.key3},
                           {"key4", e.key4},
                           {"heading", e.heading},
                           {"title1", e.title},
                           {"memo1", e.text}});
    });
    write_report(root, "yi_ess1", kYiEss1);
}

}  // namespace

}  // namespace installation::essays

// run_steps() puts this name into its message when the step fails. The table name has to match the
// file stem that build_essays() creates.
installation::Step installation::essays_step() {
    return {"the essays and their report layout", 67, installation::essays::build_essays, {"yi_res1"}};
}

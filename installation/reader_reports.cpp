// The reader's report layouts: one per printable reading, and the mutation appendix's. Each
// reading prints the hexagram's heading (the report variable `lcguaheading`, numbered in the
// reader's sequence) and the reading's texts from the current `gua` record and the print words
// the reader sets, with the hexagram's figure beside the heading.
#include <string>

#include "builder.h"

namespace fs = std::filesystem;

namespace {

// The common start of the five reading layouts. Later lines use the fonts title, head, notes and
// small by name, so they must stay declared here. The heading is 140 wide and the figure begins at
// x=146 on the same line, which leaves 6 between them; a wider heading would run into the figure.
const char* const kHead = R"(report 1
page A4 portrait
margins 22 18 22 18
font title "DejaVu Serif" 16 bold
font head "DejaVu Serif" 11 bold
font notes "DejaVu Serif" 10 italic
font small "DejaVu Sans" 8
header fixed "Ze Doza" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
text var lcguaheading font=title width=140
picture field icon x=146 width=20 height=20 line=same
)";

// Adds the fixed name of the reading and a rule below the heading. The title is put between quotes
// as it is, so it must not contain a double quote. The result ends in a line break, and callers
// can append whole lines.
std::string titled(const std::string& title) {
    return std::string(kHead) + "text fixed \"" + title + "\" font=small space=1\nrule space=2\n";
}

const char* const kPlaceVars[6] = {"mfirst", "msec", "mthir", "mfour", "mfive", "mtop"};

// Line n's heading as the screen writes it, the place words and the line word ("In the first
// place a six"), kept on the page of its text.
std::string line_heading(int n) {
    return std::string("text fixed \"{") + kPlaceVars[n - 1] + "} {ml" + std::to_string(n) +
           "val}\" font=head space=4 keep=next\n";
}

std::string gua2c() {  // the Translation
    std::string s = titled("The Translation");
    s += "text fixed \"The Judgement\" font=head space=4 keep=next\ntext field gs2tuan space=1\n";
    s += "text fixed \"The Image\" font=head space=4 keep=next\ntext field gs2hsuan space=1\n";
    for (int n = 1; n <= 6; ++n) s += line_heading(n) + "text field gs2ml" + std::to_string(n) + " space=1\n";
    s += "text var mallhead font=head space=4 keep=next\ntext var malltext space=1\n";
    return s;
}

std::string gua6c() {  // the Annotated Translation
    std::string s = titled("The Annotated Translation");
    s += "text fixed \"The Judgement\" font=head space=4 keep=next\ntext field gs2tuan space=1\n"
         "text fixed \"Notes on the Judgement\" font=notes space=2 keep=next\n"
         "text field tuan2x space=1\nrule space=2\n";
    s += "text fixed \"The Image\" font=head space=4 keep=next\ntext field gs2hsuan space=1\n"
         "text fixed \"Notes on the Image\" font=notes space=2 keep=next\ntext field hsuan2x space=1\nrule space=2\n";
    const char* const ord[6] = {"first", "second", "third", "fourth", "fifth", "top"};
    for (int n = 1; n <= 6; ++n) {
        const std::string k = std::to_string(n);
        s += line_heading(n) + "text field gs2ml" + k + " space=1\n" + "text fixed \"Notes on the " + ord[n - 1] +
             " line\" font=notes space=2 keep=next\ntext field mlx2" + k + " space=1\nrule space=2\n";
    }
    s += "text var mallhead font=head space=4 keep=next\ntext var malltext space=1\n"
         "text var mallnotehead font=notes space=2 keep=next\ntext var mallnotes space=1\n";
    return s;
}

std::string gua3c() {  // the Transliteration
    std::string s = titled("The Transliteration");
    s += "text fixed \"The Judgement\" font=head space=4 keep=next\ntext field gstuan space=1\n";
    s += "text field gshsuan space=4\n";
    for (int n = 1; n <= 6; ++n) s += "text field gsml" + std::to_string(n) + " space=4\n";
    s += "text var malllit space=4\n";
    return s;
}

std::string gua1c() {  // the Expounded Transliteration
    std::string s = titled("The Expounded Transliteration");
    s += "text fixed \"The Hexagram Structure\" font=head space=4 keep=next\n"
         "text field structx space=1\nrule space=2\n";
    s += "text fixed \"The Judgement\" font=head space=4 keep=next\ntext field gstuan space=1\n"
         "text fixed \"Explanatory Notes on the Judgement text\" font=notes space=2 keep=next\n"
         "text field tuanx space=1\n"
         "rule space=2\n";
    s += "text fixed \"The Great Image\" font=head space=4 keep=next\ntext field gshsuan space=1\n"
         "text fixed \"Explanatory Notes on the Image text\" font=notes space=2 keep=next\ntext field hsuanx space=1\n"
         "rule space=2\n";
    const char* const title[6] = {"The First Line",  "The Second Line", "The Third Line",
                                  "The Fourth Line", "The Fifth Line",  "The Top Line"};
    const char* const ord[6] = {"first", "second", "third", "fourth", "fifth", "top"};
    for (int n = 1; n <= 6; ++n) {
        const std::string k = std::to_string(n);
        s += std::string("text fixed \"") + title[n - 1] + "\" font=head space=4 keep=next\ntext field gsml" + k +
             " space=1\ntext fixed \"Explanatory Notes on the text to the " + ord[n - 1] +
             " line\" font=notes space=2 keep=next\ntext field mlx" + k + " space=1\nrule space=2\n";
    }
    s += "text var mallhead font=head space=4 keep=next\ntext var malllit space=1\n"
         "text var mallnotehead font=notes space=2 keep=next\ntext var mallnotes space=1\n";
    return s;
}

std::string gua7c() {  // the personal editions
    std::string s = kHead;
    s += "text var lcpersedhenname font=head space=2 keep=next\nrule space=2\ntext var lcpersedtext space=3\n";
    return s;
}

// The mutation appendix's text on view, under the numbered name of the cycle's start
// (`gctitlegua`); the text is the one field of its one-row cursor.
std::string guamut1() {
    // Written out in full and not built on kHead, because it has its own header line and no
    // figure.
    return "report 1\n"
           "page A4 portrait\n"
           "margins 22 18 22 18\n"
           "font title \"DejaVu Serif\" 16 bold\n"
           "font small \"DejaVu Sans\" 8\n"
           "header fixed \"Ze Doza - Mutation of the Hexagram\" font=small align=right\n"
           "footer fixed \"Page {page} of {pages}\" font=small align=center\n"
           "text fixed \"The mutation cycle of\" font=small\n"
           "text var gctitlegua font=title space=1\n"
           "rule space=2\n"
           "text field guatext space=3\n";
}

// The names given here are the ones the printing code must use. The calls do not depend on each
// other's order.
void build_reader_reports(const fs::path& root, const installation::Options&) {
    installation::write_report(root, "gua1c", gua1c());
    installation::write_report(root, "gua2c", gua2c());
    installation::write_report(root, "gua3c", gua3c());
    installation::write_report(root, "gua6c", gua6c());
    installation::write_report(root, "gua7c", gua7c());
    installation::write_report(root, "guamut1", guamut1());
}

}  // namespace

installation::Step installation::reader_reports_step() {
    return {"reader report layouts", 40, build_reader_reports, {}};
}

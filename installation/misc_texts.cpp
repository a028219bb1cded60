// The table `misc` of the introduction and foreword texts, and the layout `yi_ess2` that prints
// one of them. Record 1 is the introduction to the Ze Doza, record 2 the introduction to the Ba
// Gua; the Foreword articles follow, flagged "F" in `key1`. The texts are written for this
// installation.
#include <string>

#include "builder.h"
#include "library/misc.h"
#include "store/store.h"

namespace fs = std::filesystem;

namespace {

// One record of `misc`, filled by position from the braces below. Both titles and keys are
// pointers to literals; none may be null, because build_misc makes a std::string of each.
struct Text {
    // Tells the kinds of text apart. The two introductions have a word of their own, "INTRO" and
    // "BAGUA", while the five Foreword articles share "F", so this key alone does not single out
    // one article.
    const char* key1;
    // A different number in each record. It matches the record number for the introductions (1 and
    // 2) but not after them: the first Foreword article is the third record and has 10.
    int key2;
    // Stored apart from the body, which does not repeat it; the printed page takes its heading
    // from here.
    const char* title1;
    // The whole body in one string. The compiler joins the adjacent literals with nothing between
    // them, so each piece that breaks off inside a sentence must end in a space or two words run
    // together. Line ends are written as \r throughout, without \n; a rule is "*\r" after an empty
    // line, with the next paragraph following directly.
    const char* memo1;
};

// Paragraphs are separated by an empty line (two CRs); "*" alone on a line draws a rule.
const Text texts[] = {
    {"INTRO", 1, "Introduction to the Ze Doza",
     "The Ze Doza is a working edition of the Book of Changes, the Yi Jing, made to be read slowly and "
     "returned to often. It holds the sixty-four hexagrams with their judgements, images and line texts, "
     "several readings of each, and the tools to compare them.\r\r"
     "A hexagram is a figure of six lines, each either whole (yang) or broken (yin), counted from the "
     "bottom up. Two trigrams of three lines make one hexagram: the lower one speaks of what is inside or "
     "near, the upper one of what is outside or coming. Every line may be at rest or in motion, and a "
     "moving line turns into its opposite, so that one figure leads to another.\r\r"
     "The old text attached to each figure is short. It names the hexagram, gives a judgement on the "
     "whole, and adds a saying for each line. Around these grew the commentaries: the image of the two "
     "trigrams, remarks on the judgement, and notes on the place and the meaning of the lines. The readings "
     "in this edition follow these layers: an English rendering of the judgement, the image and the lines, "
     "notes that explain them, and the Chinese names of each figure, its trigrams and its lines. They were "
     "all written for this edition, as a way into the old text rather than a copy of it.\r\r"
     "*\r"
     "How to begin. Open the contents of the Ze Doza and choose a hexagram by its number, by its two "
     "trigrams, or from a list in one of the three sequences. The reader shows the figure, its names and "
     "the text of the reading you prefer. The segment buttons take you to the judgement, the image or a "
     "single line; the page turner moves through longer texts.\r\r"
     "The reader keeps a bookmark for you, and the Reference button writes a line about the place you "
     "are reading into your Study Notebook, dated today. Over weeks these lines become a record of what "
     "you studied and when.\r\r"
     "Casting. The divination book lets you ask a question and build a hexagram line by line, as with "
     "coins or yarrow stalks. Every oracle is kept in your own diary with its date and question, so that "
     "you can read it again later and see how the answer looked in hindsight.\r\r"
     "*\r"
     "A word of advice. The Changes reward patience more than cleverness. Read a hexagram whole before "
     "you read its parts; read it again a day later; note what changed in you rather than in the text. "
     "The book does not decide for you. It offers images to think with, and it is at its best when the "
     "question is honest and the reader is willing to be surprised.\r\r"
     "The other books on the shelf support this reading: the lexicon of the Chinese characters, the essays, "
     "the Ba Gua of the eight trigrams, the appendices on related hexagrams, and the Yi Lin, where you "
     "write and link your own notes."},
    {"BAGUA", 2, "Introduction to the Ba Gua",
     "The Ba Gua are the eight trigrams: every way of stacking three lines that are whole or broken. They "
     "are older than the hexagrams in the telling, and they are the letters from which the sixty-four "
     "figures are spelled.\r\r"
     "Each trigram carries an image from nature and a place in a family. Qian, three whole lines, is "
     "heaven and the father; Kun, three broken lines, is earth and the mother. Between them stand the "
     "three sons, Zhen, Kan and Gen, and the three daughters, Xun, Li and Dui, each named by the one line "
     "that differs from the others.\r\r"
     "The trigrams are also set round a circle in two arrangements. In the Early Heaven order opposites "
     "face each other across the centre. In the Later Heaven order they follow the seasons and the "
     "directions, and describe how things come about in time.\r\r"
     "This book shows each trigram with its attributes and a short essay, and the diagrams of the "
     "arrangements. Read it beside the Ze Doza: knowing the two trigrams of a hexagram is often the "
     "quickest way into its meaning."},
    {"F", 10, "Foreword",
     "This edition began as a set of study notes and grew into a small library. Its aim is modest: to put "
     "the text of the Changes, its readings and the reader's own notes in one place, so that study can go "
     "on without a pile of books on the table.\r\r"
     "Nothing here replaces a teacher or a good printed translation. The readings are offered for "
     "comparison; where they differ, the difference is worth thinking about. The tools for casting and "
     "keeping a diary are there for those who use the book as an oracle, and can be left alone by those "
     "who read it as philosophy or poetry."},
    {"F", 11, "How the Books are Arranged",
     "The bookcase holds every part of the edition as a book on a shelf. The Ze Doza is the main text. "
     "The diary and the divination book keep your oracles. The Study Notebook keeps your dated pages. "
     "The lexicon, the essays, the Ba Gua and this Foreword are books of reference, and the Yi Lin holds "
     "resources that you write yourself.\r\r"
     "Each book opens on its own contents page and closes back to the shelf. A book that is not installed "
     "shows an empty place on the shelf."},
    {"F", 12, "On Asking a Question",
     "A clear question makes a clear reading. Ask about one matter at a time, in words you would be "
     "willing to read again in a year. Questions that ask what to understand tend to work better than "
     "questions that ask only yes or no.\r\r"
     "Write the question down before you cast, and write down afterwards what you made of the answer. "
     "The diary keeps both, and the notebook is the place for second thoughts."},
    {"F", 13, "Keeping a Study Notebook",
     "The notebook is a book of dated pages. Write freely: a thought about a line, a comparison of two "
     "readings, a question to come back to. The Reference buttons of the other books add a line to the "
     "page of the day, so your reading leaves a trail without any effort.\r\r"
     "Every word you type is written to the notebook at once. Pages can be added at any time and deleted "
     "when they are no longer wanted; the first page always stays."},
    {"F", 14, "A Note on Names and Spellings",
     "Chinese names in this edition are given in Pinyin, with the older Wade-Giles spelling in the lexicon "
     "where it helps to find a word in older books. Hexagram names are given both in Chinese and in a "
     "short English rendering; the rendering is a reminder, not a definition."},
};

// The layout as a raw string: its line breaks are real newlines, and the "#" line is part of what
// is written out. "report 1" follows the opening parenthesis directly so that no empty line comes
// before it. The two `text field` lines name columns of `misc` and must follow any renaming there.
// The fonts `title` and `small` are declared above the lines that use them. {page} and {pages}
// mean nothing to C++ and are written as they stand.
const char* const kYiEss2 = R"(report 1
# an introduction or foreword text: the current record of misc
page A4 portrait
margins 25 20 25 20
font title "DejaVu Serif" 16 bold
font small "DejaVu Sans" 8
header fixed "Ze Doza" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
text field title1 font=title
rule space=3
text field memo1 space=4
)";

// Makes both results of this step, the table and the layout that prints from it. The options are
// not used, so the texts are the same in every installation.
void build_misc(const fs::path& root, const installation::Options&) {
    // The column set comes from library::misc_def(); the four names in the append below have to
    // match it.
    auto table = store::Table::create(root / "data" / "misc.db", library::misc_def());
    // The seven records go in through one transaction call, as one unit of work.
    table->transaction([&] {
        // The order of the array becomes the order of the records, and the two introductions are
        // expected as records 1 and 2. New articles therefore belong after them; one placed in
        // front would shift both.
        for (const Text& t : texts)
            table->append({{"key1", std::string(t.key1)},
                           {"key2", t.key2},
                           {"title1", std::string(t.title1)},
                           {"memo1", std::string(t.memo1)}});
    });
    // Stands outside the transaction because the layout is not part of the table. It holds column
    // names only and none of the texts, so editing an article needs no change to it.
    installation::write_report(root, "yi_ess2", kYiEss2);
}

}  // namespace

// The only entry to this file from outside, since build_misc and the texts are in the unnamed
// namespace.
installation::Step installation::misc_texts_step() {
    // build_misc is passed along to be run later, not called here. The list at the end names
    // tables, so it holds `misc` alone and not the layout `yi_ess2`, although the same step writes
    // both.
    return {"introduction and foreword texts", 65, build_misc, {"misc"}};
}

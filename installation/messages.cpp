// The message table `messconf`: one row for every numbered message. A confirmation has its
// question and the follow-up shown after Yes (also shown alone when confirmations are off);
// a notice has its text in `messyes`. "YES" in `messtext` appends the caller's extra line.
#include "builder.h"
#include "frame/tables.h"
#include "store/store.h"

namespace {

// One message as it is written in the list below, before make_messconf turns it into a row. It is
// a plain aggregate, so the braces fill the members by position. The three texts share one type,
// and swapping two of them would compile without a word and show the wrong text on screen. The
// unnamed namespace keeps this type apart from the other `Text` that the installation defines for
// its introductions.
struct Text {
    // The number is stored as a column of its own and does not follow from the position in the
    // list. The rows are grouped by subject, so id 9 is the third one appended. No number occurs
    // twice in the list; a new message needs one that is still free, because nothing here checks
    // for a duplicate.
    int id;
    // The question to ask. An empty string marks the row as a notice: id 4 has none and goes
    // straight to its text, while id 6 asks first. Use "" for a missing text and not a null
    // pointer, since make_messconf builds a std::string from each of the three, and that is
    // undefined for null.
    const char* conftext;
    // Filled in every row, whichever kind it is. For a confirmation the wording has to make sense
    // without its question as well, because it can be shown alone: "The index is deleted." (id
    // 140) still tells the reader what happened when nobody was asked.
    const char* messyes;
    // The follow-up for the answer No. Only ids 202 and 203 have one, where declining has a result
    // worth telling: the changed notes are let go, or nothing was made. In the other rows it is
    // empty.
    const char* messno;
    // True where the message needs a detail known only at run time, such as a resource name. The
    // fixed text is worded to lead up to it: "The new resource is ready:" (id 178) ends in a colon
    // for that reason. With false, `messtext` stays empty.
    bool extra;
};

// The rows stand under the part of the program they serve, and this is also the order in which
// they are appended. Opposite settings have separate numbers, each with its own question and
// answer: 131 turns the confirmations off and 130 turns them on. A new message needs only a new
// row, as the loop in make_messconf runs over the whole array without a count. The strings are
// literals, so the pointers stay valid for the whole run.
const Text texts[] = {
    // sign-in and leaving
    {1, "Do you wish to enter the Ze Doza as a new reader?", "Choose a name and a password for yourself.", "", false},
    {3, "Do you wish to enter the Ze Doza under your own name?", "Give your name and your password.", "", false},
    {9, "Do you wish to put aside your name and password?", "The entry is put aside.", "", false},
    {4, "", "You are now known to the Ze Doza.", "", false},
    {10, "", "Your Oracles Diary, your Study Notebook and your diary indexes are ready.", "", false},
    {8, "", "Welcome. The bookshelf awaits you.", "", false},
    {6, "Do you wish to leave the Ze Doza?", "Go well. The Ze Doza will be here when you return.", "", false},
    {2, "", "Be still for a moment: the opening meditation follows.", "", false},
    {7, "", "Now to the bookshelf.", "", false},
    // the books of the bookcase
    {15, "Do you wish to consult the oracle?", "Still the mind and hold the question.", "", false},
    {16, "Do you wish to open the Ze Doza?", "The Ze Doza opens at its contents.", "", false},
    {17, "Do you wish to open the Oracles Diary?", "The Oracles Diary opens.", "", false},
    {18, "Do you wish to open the Ba Gua?", "The Ba Gua opens.", "", false},
    {19, "Do you wish to open the Lexicon?", "The Lexicon opens.", "", false},
    {20, "Do you wish to open the Essays?", "The Essays open at their contents.", "", false},
    {21, "Do you wish to open the Study Notebook?", "The Study Notebook opens.", "", false},
    {22, "Do you wish to open the Glossary?", "The Glossary opens.", "", false},
    {23, "Do you wish to open the Foreword?", "The Foreword opens.", "", false},
    {28, "Do you wish to open the Yi Lin?", "The Yi Lin opens.", "", false},
    // bookcase preferences
    {131, "Do you wish to turn the confirmations off?", "The Ze Doza will no longer ask before it acts.", "", false},
    {130, "Do you wish to turn the confirmations on?", "The Ze Doza will ask before it acts.", "", false},
    {133, "Do you wish to turn the messages off?", "The Ze Doza will no longer tell you what it has done.", "", false},
    {132, "Do you wish to turn the messages on?", "The Ze Doza will tell you what it has done.", "", false},
    {134, "Do you wish to open without the meditation?", "The opening meditation is set aside.", "", false},
    {135, "Do you wish to open with the meditation?", "The opening meditation will greet you.", "", false},
    {139, "Do you wish the Ze Doza to open slowly?", "The Ze Doza will open slowly, with its opening screens.", "",
     false},
    {138, "Do you wish the Ze Doza to open fast?", "The Ze Doza will open fast, straight to your name.", "", false},
    // Ze Doza contents, Sections I and II, reader
    {55, "Do you wish to close the Ze Doza?", "The Ze Doza returns to the bookshelf.", "", false},
    {101, "", "The Ze Doza opens at your bookmark.", "", false},
    {128, "", "No bookmark has been placed in this book.", "", false},
    {94, "Do you wish to read the first hexagram of the sequence?", "The reading begins at the first hexagram.", "",
     false},
    {92, "Do you wish to read the hexagram of your last oracle?", "The hexagram of your last oracle opens.", "", false},
    {93, "", "Your Oracles Diary holds no oracle yet.", "", false},
    {90, "Do you wish to read a hexagram chosen by chance?", "Chance has chosen a hexagram.", "", false},
    {91, "Do you wish to read the hexagram of this opening meditation?",
     "The meditation hexagram opens in the Annotated Translation.", "", false},
    {95, "Do you wish to return to the main contents?", "The main contents open.", "", false},
    {96, "Do you wish to read the nine character hexagrams?", "The nine character hexagrams open.", "", false},
    {97, "Do you wish to read the twelve calendar hexagrams?", "The twelve calendar hexagrams open.", "", false},
    {106, "Do you wish to read the nuclear hexagrams?", "The nuclear hexagrams open.", "", false},
    {98, "Do you wish to read the hexagrams of the Early Heaven?", "The Early Heaven hexagrams open.", "", false},
    {99, "Do you wish to read the hexagrams of the Later Heaven?", "The Later Heaven hexagrams open.", "", false},
    {100, "Do you wish to read the hexagrams of the Combined Heaven?", "The Combined Heaven hexagrams open.", "",
     false},
    {102, "", "None of your oracles has this hexagram.", "", false},
    {104, "Do you wish to print this hexagram?", "The hexagram goes to the printer.", "", false},
    {164, "", "The Lexicon is not on your bookshelf.", "", false},
    {165, "", "The Ba Gua is not on your bookshelf.", "", false},
    // bookmark dialog
    {125, "Do you wish to place your Ze Doza bookmark here?", "Your bookmark marks this hexagram.", "", false},
    {123, "Do you wish to place your Oracles Diary bookmark here?", "Your bookmark marks this oracle.", "", false},
    {124, "Do you wish to place your Essays bookmark here?", "Your bookmark marks this essay.", "", false},
    {122, "Do you wish to place your Lexicon bookmark here?", "Your bookmark marks this character.", "", false},
    {126, "Do you wish to remove this bookmark?", "The bookmark is removed.", "", false},
    {127, "Do you wish to turn to your bookmarked hexagram?", "The Ze Doza opens at your bookmark.", "", false},
    // Reference button
    {46, "Do you wish to note this hexagram in your Study Notebook?",
     "The reference is written in your Study Notebook.", "", false},
    {42, "Do you wish to note this text in your Study Notebook?", "The reference is written in your Study Notebook.",
     "", false},
    {45, "Do you wish to note this oracle in your Study Notebook?", "The reference is written in your Study Notebook.",
     "", false},
    {40, "Do you wish to note this character in your Study Notebook?",
     "The reference is written in your Study Notebook.", "", false},
    {41, "Do you wish to note this essay in your Study Notebook?", "The reference is written in your Study Notebook.",
     "", false},
    {43, "Do you wish to note this trigram in your Study Notebook?", "The reference is written in your Study Notebook.",
     "", false},
    {44, "Do you wish to note this diagram in your Study Notebook?", "The reference is written in your Study Notebook.",
     "", false},
    // Oracles Diary
    {53, "Do you wish to close the Oracles Diary?", "The Oracles Diary returns to the bookshelf.", "", false},
    {143, "", "Indexes and the moving-lines selection need at least 20 oracles in your diary.", "", false},
    {140, "Do you wish to delete this index?", "The index is deleted.", "", false},
    {141, "Do you wish to view the oracles of this index?", "The oracles of this index open.", "", false},
    {142, "Do you wish to close the indexes?", "The indexes are closed.", "", false},
    {144, "Do you wish to view the oracles with these moving lines?", "The oracles with these moving lines open.", "",
     false},
    {145, "Do you wish to close the moving-lines selection?", "The selection is closed.", "", false},
    {146, "Do you wish to set this index aside?", "All your oracles are shown again.", "", false},
    {147, "Do you wish to set this session aside?", "All your oracles are shown again.", "", false},
    {148, "Do you wish to set these moving lines aside?", "All your oracles are shown again.", "", false},
    {62, "Do you wish to close the diary and return to your session?", "Back to your session.", "", false},
    {63, "Do you wish to close the diary?", "The diary is closed.", "", false},
    {105, "Do you wish to print this oracle?", "The oracle goes to the printer.", "", false},
    {152, "Do you wish to print this session?", "The session goes to the printer.", "", false},
    // divination session
    {60, "Do you wish to end this divination session?", "The session has ended.", "", false},
    {70, "Is this the question you wish to ask?", "Now cast the lines, one by one.", "", false},
    {81, "", "The question is empty. Write the question you hold in mind.", "", false},
    {76, "Do you wish to clear the question and phrase it anew?", "The question is cleared.", "", false},
    {75, "Do you wish to let this question go?", "The question is let go.", "", false},
    {71, "Do you wish to interrupt the casting?", "The casting is interrupted.", "", false},
    {72, "Do you wish to identify the hexagrams?", "The hexagrams are identified.", "", false},
    {73, "Do you wish to return to the session page?", "Back to the session page.", "", false},
    {74, "Do you wish to read the texts of this session's oracles?", "The texts of the session open.", "", false},
    {78, "Do you wish to read this session's oracles in your diary?", "The oracles of the session open.", "", false},
    {77, "Do you wish to write notes on this session?", "Write your notes on the session.", "", false},
    {79, "Do you wish to keep these notes?", "The notes are kept with the session.", "", false},
    {80, "Do you wish to let these notes go?", "The notes are let go.", "", false},
    // Study Notebook, closing books, text viewer, printing
    {54, "Do you wish to close the Study Notebook?", "The Study Notebook is closed.", "", false},
    {111, "Do you wish to delete this page?", "The page is deleted.", "", false},
    {50, "Do you wish to close the Lexicon?", "The Lexicon returns to the bookshelf.", "", false},
    {51, "Do you wish to close the Essays?", "The Essays return to the bookshelf.", "", false},
    {52, "Do you wish to close the Ba Gua?", "The Ba Gua returns to the bookshelf.", "", false},
    {56, "Do you wish to close the Foreword?", "The Foreword returns to the bookshelf.", "", false},
    {61, "Do you wish to close this text?", "Back to the contents.", "", false},
    {151, "Do you wish to print this page?", "The page goes to the printer.", "", false},
    {154, "Do you wish to print this text?", "The text goes to the printer.", "", false},
    // Yi Lin
    {172, "Do you wish to leave the Yi Lin?", "The Yi Lin returns to the bookshelf.", "", false},
    {173, "Do you wish to begin a new resource?", "Give the new resource a name.", "", false},
    {174, "Do you wish to delete this resource?", "The resource will be deleted.", "", true},
    {175, "Do you wish to rename this resource?", "Give the resource its new name.", "", true},
    {176, "Do you wish to copy this resource?", "Give the copy a name.", "", true},
    {177, "Do you wish to open this resource?", "The resource opens.", "", true},
    {182, "Do you wish to stop making the new resource?", "The new resource is not made.", "", false},
    {184, "Do you wish to stop copying the resource?", "The resource is not copied.", "", false},
    {183, "Do you wish to stop renaming the resource?", "The resource keeps its name.", "", false},
    {178, "", "The new resource is ready:", "", true},
    {179, "", "The resource is deleted:", "", true},
    {181, "", "The resource is copied:", "", true},
    {180, "", "The resource is renamed:", "", true},
    {185, "", "That name cannot be used: it is empty, holds \"@\" or is already taken.", "", true},
    {186, "", "A resource name must be 3 to 8 characters long.", "", false},
    {260, "", "A resource name is made of 3 to 8 of the letters a to z, the digits 0 to 9 and \"_\", and nothing else:",
     "", true},
    {261, "", "This resource belongs to the Yi Lin and keeps its name:", "", true},
    {262, "", "This resource belongs to the Yi Lin and cannot be deleted:", "", true},
    {263, "", "The Yi Lin takes pictures of up to 8 MB, so this file was not stored:", "", true},
    {192, "Do you wish to add an article?", "Write the new article.", "", false},
    {191, "Do you wish to update the links?", "The links are updated.", "", false},
    {190, "Do you wish to remove all the links?", "All the links are removed.", "", false},
    {189, "Do you wish to delete this article?", "The article is deleted.", "", false},
    {188, "Do you wish to insert a picture?", "Choose the picture to insert.", "", false},
    {187, "Do you wish to remove the picture?", "The picture is removed.", "", false},
    // unsaved notes and edits, missing tables
    {200, "",
     "Your notes are held until the first oracle of this session is stored; they are then written into "
     "your Oracles Diary with it.",
     "", false},
    {201, "Your notes wait for an oracle. Do you wish to leave without them?",
     "The session has ended; its notes were let go.", "", false},
    {202, "Do you wish to save the notes you have changed?", "The notes are saved.",
     "The changes to the notes are let go.", false},
    {203, "Do you wish to begin anew, empty, what your diary folder lacks?", "What was missing is begun anew, empty.",
     "Nothing was made.", true},
    {204, "Your changes are not saved. Do you wish to leave without them?", "The changes are let go.", "", false},
    {250, "", "Sorry, I can't start the web browser", "", false},
};

// Creates the table file under `root` and fills it from `texts`. The options parameter has no name
// because the content does not depend on it: every installation gets the same messages. It stays
// in the signature so that the function has the same form as the other build functions handed to a
// Step.
void make_messconf(const std::filesystem::path& root, const installation::Options&) {
    // The columns come from frame::messconf_def(), not from this file. The names used in the
    // append below have to agree with that definition, so a column renamed there must be renamed
    // here too. The file name is also the table name that messages_step reports.
    auto t = store::Table::create(root / "data" / "messconf.db", frame::messconf_def());
    // All rows are appended inside one transaction call, so the table is filled as a single unit
    // of work and not row by row. The lambda borrows `t` by reference, which holds good because
    // `t` belongs to this function and outlives the call.
    t->transaction([&] {
        // Each pass makes one row. The pointers are turned into std::string explicitly, so that
        // text is handed over and not a bare pointer. The flag becomes a word on the way: id 174
        // has `extra` true and gets "YES" in `messtext`, while id 173 has false and gets an empty
        // string. Both outcomes are strings, so the column keeps one type of value.
        for (const Text& m : texts)
            t->append({{"id", m.id},
                       {"conftext", std::string(m.conftext)},
                       {"messyes", std::string(m.messyes)},
                       {"messno", std::string(m.messno)},
                       {"messtext", std::string(m.extra ? "YES" : "")}});
    });
}

}  // namespace

// Describes the work without doing it: make_messconf is only named here, not called, and nothing
// is written until the step is run. As that function sits in the unnamed namespace, this is the
// one way for other files to reach it. The last member lists the table the step makes, under the
// same name as its file without the extension; the two belong together when either changes.
installation::Step installation::messages_step() { return {"the message table", 11, make_messconf, {"messconf"}}; }

// The table `tri` of the Ba Gua book, as the book is supplied: the eight trigrams (records 1
// to 8) and the seven diagrams and arrangements (9 to 15), with their facts, essays and the
// stored names of their pictures. The start-up upgrade turns those names into the paths
// `triname` and `trilines` and empties the two picture fields. Also the two report layouts
// `triess1` (a trigram, with its prologue) and `tridiag` (a diagram). The essays are written
// for this installation.
#include <string>

#include "builder.h"
#include "library/bagua.h"
#include "store/store.h"

namespace fs = std::filesystem;
using store::FieldDef;

namespace {

// Paragraphs are separated by an empty line (two CRs).
const char* const kEssays[library::kTriRecords] = {
    // Qian
    "Qian is the trigram of three whole lines, the figure of heaven. Nothing in it yields; each line "
    "repeats the strength of the one below, so that the figure is pure activity without rest. In the "
    "picture of the family Qian is the father, the one who begins things and carries them through.\r\r"
    "Heaven here is not a place but a way of moving: the steady turning of the days and the seasons, "
    "which never stops and never hurries. When Qian appears in a hexagram it brings this quality with it: "
    "initiative, persistence, the will to start. It brings its danger too. Strength that meets no "
    "resistance can overreach, and the top of the figure is the point where force has gone too far.\r\r"
    "In the Early Heaven arrangement Qian stands at the top, in the south, opposite Kun. In the Later "
    "Heaven arrangement it moves to the north-west, where the year grows cold and the work of the harvest "
    "is judged. Read in a hexagram, Qian asks what is being started and whether the one who starts it can "
    "also keep going.",
    // Kun
    "Kun is the trigram of three broken lines, the figure of the earth. Where Qian begins, Kun receives "
    "and completes: it takes the seed and gives it a body, takes the plan and gives it ground to stand on. "
    "In the family it is the mother.\r\r"
    "Its openness is not weakness. The broken lines leave room, and what has room can hold and carry. "
    "Kun's virtue is devotion to what is already under way: it follows well, and by following it makes "
    "things real. Its danger is the opposite of Qian's: to give way so far that nothing is held at all.\r\r"
    "In the Early Heaven arrangement Kun lies at the bottom, in the north, facing Qian across the circle. "
    "In the Later Heaven arrangement it stands in the south-west, in the late summer, when the fields are "
    "full and the work is to gather. In a hexagram Kun asks what is being supported, and by whom.",
    // Kan
    "Kan is one whole line held between two broken ones: strength caught in the middle of softness, like "
    "a current running in a deep channel. Its image is water, above all water that flows on through a "
    "gorge, filling each hollow before it moves to the next. In the family it is the middle son.\r\r"
    "The trigram carries the sense of danger, of a place that must be passed through rather than avoided. "
    "Yet the whole line at its centre is also sincerity: the firm heart that does not lose itself in the "
    "pit. Water never stops at the difficulty; it keeps its nature and finds the way out by going on.\r\r"
    "Kan stands in the west in the Early Heaven arrangement, and in the north, at midwinter and midnight, "
    "in the Later Heaven arrangement. In a hexagram it asks where the danger lies and what steadiness "
    "will carry one through it.",
    // Li
    "Li is one broken line held between two whole ones: an empty centre within bright edges, like a "
    "flame, which is light outside and hollow within. Its image is fire and the sun, and also what fire "
    "needs: something to cling to. In the family it is the middle daughter.\r\r"
    "Li brings clarity. Things become visible, forms stand out, the eye can judge. But the flame cannot "
    "burn alone; it depends on the wood it feeds on. So the trigram speaks of dependence rightly chosen, "
    "of giving light by holding to what is worth holding to.\r\r"
    "In the Early Heaven arrangement Li stands in the east, where the sun rises, opposite Kan. In the "
    "Later Heaven arrangement it holds the south, midsummer and midday, the height of light. In a "
    "hexagram Li asks what is being made clear and what the clarity rests on.",
    // Zhen
    "Zhen is one whole line beneath two broken ones: a single force rising from below, pushing up through "
    "what lies quiet above it. Its image is thunder, the first storm of spring that wakes the sleeping "
    "ground. In the family it is the eldest son, the first to take up the father's strength.\r\r"
    "Zhen is the moment when movement begins: shock, surprise, a sudden start. What it startles may be "
    "frightened at first, but the same thunder brings rain and growth. The trigram asks for composure in "
    "the face of the jolt, and for the courage to move when the time to move has come.\r\r"
    "In the Early Heaven arrangement Zhen stands in the north-east, where the light half of the year "
    "begins to grow. In the Later Heaven arrangement it stands in the east, at dawn and in the spring, "
    "where the year sets out. In a hexagram Zhen asks what is waking and whether one is ready to answer.",
    // Gen
    "Gen is one whole line above two broken ones: a firm top resting on a broad soft base, the outline of "
    "a mountain. Its image is the mountain that does not move, and its quality is stopping: knowing where "
    "to come to rest. In the family it is the youngest son.\r\r"
    "Stillness in Gen is not idleness. The mountain keeps its place while the weather passes over it, and "
    "in the same way the trigram speaks of a mind that can halt at the right point, neither pushing past "
    "its limit nor falling back from it. It is the gate that closes at evening, the pause between two "
    "breaths, the end of one cycle that already holds the next.\r\r"
    "Gen stands in the north-west in the Early Heaven arrangement and in the north-east in the Later "
    "Heaven arrangement, at the turn from winter to spring, where the old year ends and the new one "
    "begins. In a hexagram Gen asks where one should stop.",
    // Xun
    "Xun is one broken line beneath two whole ones: a soft base under a strong surface, the figure of the "
    "wind and of the roots of a tree. Its image is both wind and wood, two things that advance by slow and "
    "steady entry rather than by force. In the family it is the eldest daughter.\r\r"
    "The wind enters every gap; the root finds its way through the hardest soil. So Xun speaks of "
    "influence that works gently and without pause, of gradual progress, of a purpose pursued by "
    "adapting to what is met. Its weakness is the same gentleness turned to indecision: the wind that "
    "veers with every change.\r\r"
    "In the Early Heaven arrangement Xun stands in the south-west, where the dark half of the year begins "
    "to grow. In the Later Heaven arrangement it holds the south-east, the late spring, when everything "
    "grows and spreads. In a hexagram Xun asks what is quietly entering and how to keep its direction.",
    // Dui
    "Dui is one broken line above two whole ones: a firm body with an open surface, like a lake whose "
    "still water lies on solid ground. Its image is the lake, and its quality is joy, the pleasure that "
    "comes from openness and exchange. In the family it is the youngest daughter.\r\r"
    "The open top line is a mouth: Dui speaks, sings, persuades and delights. Two lakes joined keep each "
    "other fresh, and so the trigram also means friendly talk and learning shared. Its danger is pleasure "
    "sought for its own sake, the smile that flatters; true joy in Dui rests on the firm lines beneath.\r\r"
    "Dui stands in the south-east in the Early Heaven arrangement. In the Later Heaven arrangement it "
    "holds the west, the autumn and the evening, the season of harvest and contentment. In a hexagram Dui "
    "asks what brings joy and whether that joy is firm at heart.",
    // Fu Xi Arrangement
    "The Fu Xi or Early Heaven arrangement sets the eight trigrams in a circle in which each stands "
    "opposite its complement: Qian facing Kun, Kan facing Li, Zhen facing Xun, Gen facing Dui. Drawn in the "
    "Chinese way, with the south at the top, Qian holds the south and Kun the north; Li rises in the east "
    "and Kan sinks in the west.\r\r"
    "Going round the circle from Zhen through Li and Dui to Qian, the whole lines grow from one to three; "
    "going from Xun through Kan and Gen to Kun, the broken lines grow in the same way. The arrangement "
    "shows a balance of forces rather than a course of events: every trigram is answered by its "
    "opposite, and the whole is at rest.\r\r"
    "Tradition gives this circle to the legendary sage Fu Xi and calls it the order before heaven, the "
    "pattern of things before they begin to move. The diagram draws each trigram with its bottom line "
    "towards the centre.",
    // King Wen Arrangement
    "The King Wen or Later Heaven arrangement places the trigrams in the order in which they act through "
    "the year. Starting in the east with Zhen, the thunder of spring, the course runs to Xun in the "
    "south-east, Li in the south at midsummer, Kun in the south-west, Dui in the west at autumn, Qian in "
    "the north-west, Kan in the north at midwinter and Gen in the north-east, where the year ends and "
    "begins again.\r\r"
    "Where the Early Heaven circle shows balance, this one shows change: each trigram hands its work on "
    "to the next, as season follows season and hour follows hour. The opposites no longer face each "
    "other; instead, neighbours pass the year between them.\r\r"
    "This order bears the name of King Wen, to whom tradition gives the sequence of the sixty-four "
    "hexagrams. It is the arrangement that the directions, seasons and hours in the attributes of each "
    "trigram follow. The diagram shows it with the south at the top.",
    // Elemental Arrangement
    "The Elemental arrangement reads the Later Heaven circle through the five elements: wood, fire, "
    "earth, metal and water. Zhen and Xun in the east and south-east belong to wood; Li in the south is "
    "fire; Kun in the south-west and Gen in the north-east are earth; Dui in the west and Qian in the "
    "north-west are metal; Kan in the north is water.\r\r"
    "The elements follow one another in the cycle of production: wood feeds fire, fire leaves earth as "
    "ash, earth bears metal in its veins, metal gathers water as dew, and water nourishes wood. The "
    "diagram marks this cycle with arrows between the groups, so that the course of the seasons can be "
    "read as the course of the elements.\r\r"
    "Earth has two trigrams because it stands between the others: in the year it marks the turns, in the "
    "late summer and at the end of winter.",
    // Family Arrangement
    "The Family arrangement reads the eight trigrams as a household. Qian, three whole lines, is the "
    "father; Kun, three broken lines, the mother. The other six are their children, each named by the "
    "single line that differs from the other two.\r\r"
    "When the father's line enters the mother's figure once, a son is born: Zhen, with its whole line at "
    "the bottom, is the eldest son, Kan, whole in the middle, the middle son, and Gen, whole at the top, "
    "the youngest. When the mother's line enters the father's figure, a daughter is born: Xun, broken at "
    "the bottom, is the eldest daughter, Li, broken in the middle, the middle daughter, and Dui, broken at "
    "the top, the youngest.\r\r"
    "The diagram draws the parents above, the three sons under the father and the three daughters under "
    "the mother. The rule that the single line gives a trigram its character runs through every later "
    "reading of the figures.",
    // Ho Tu Map
    "The Ho Tu or River Map is a figure of dots which, the legend says, appeared on the back of a "
    "horse-dragon rising from the Yellow River. It sets the numbers from one to ten in pairs: one and six "
    "in the north, two and seven in the south, three and eight in the east, four and nine in the west, "
    "five and ten in the centre. Odd numbers, drawn as light circles, belong to heaven; even numbers, "
    "drawn as dark circles, to earth.\r\r"
    "Each pair joins a number of heaven and a number of earth that differ by five, and each pair belongs "
    "to an element: water in the north, fire in the south, wood in the east, metal in the west and earth "
    "in the centre. The map shows numbers and elements in harmony, with heaven and earth matched in every "
    "direction.\r\r"
    "Later scholars linked the River Map with the Early Heaven arrangement of the trigrams. The diagram "
    "shows it with the south at the top.",
    // The Lo Shu
    "The Lo Shu, the Writing from the River Lo, is a square of nine numbers said to have been seen on the "
    "shell of a tortoise. Its rows, its columns and both its diagonals each add up to fifteen: four, nine "
    "and two across the top; three, five and seven through the middle; eight, one and six across the "
    "bottom.\r\r"
    "Five stands in the centre, and the eight numbers around it lie over the eight directions. With the "
    "south at the top, nine is in the south and one in the north, three in the east and seven in the west; "
    "the even numbers hold the corners. Laid over the Later Heaven arrangement, the square gives each "
    "trigram a number: Kan one, Kun two, Zhen three, Xun four, Qian six, Dui seven, Gen eight and Li "
    "nine.\r\r"
    "The Lo Shu is the root of the nine halls used in calendars and in the planning of houses and "
    "cities. The diagram draws its numbers as groups of dots.",
    // Fu Xi & King Wen
    "The two arrangements are often drawn together, one circle inside the other, so that each direction "
    "shows both its Early Heaven and its Later Heaven trigram. The inner ring here is the Fu Xi order, "
    "the outer ring the King Wen order, both with the south at the top.\r\r"
    "Read this way, the figure tells a story of change: Qian, which held the south before heaven, moves to "
    "the north-west after it, and Li takes its place; Kun leaves the north for the south-west, and Kan "
    "comes to the north. Each direction pairs a trigram of the world at rest with a trigram of the world "
    "at work.\r\r"
    "The pairs return in the groups of hexagrams of the reader: a hexagram whose lower trigram is the "
    "Early Heaven trigram of a direction and whose upper trigram is the Later Heaven trigram of the same "
    "direction belongs to the combined heaven group. The diagram lets one find those pairs at a glance.",
};

// Spells out a compass abbreviation for the prologue by looking it up in two parallel lists: "NW"
// is found at index 3 and gives "North-west". The match is exact, so case and spelling have to
// agree with what library::direction_in returns.
const char* direction_word(const std::string& d) {
    // Entry i here and entry i of words name the same direction, so the two lists are to be
    // changed together. Both run clockwise as seen with the south at the top, though the search
    // needs only that they agree.
    static const char* const abbrev[8] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
    static const char* const words[8] = {"South", "South-west", "West", "North-west",
                                         "North", "North-east", "East", "South-east"};
    for (int i = 0; i < 8; ++i)
        if (d == abbrev[i]) return words[i];
    // An abbreviation outside the list, the empty one included, yields an empty word rather than
    // an error; the prologue then has nothing between "Early Heaven: " and the full stop.
    return "";
}

// `triess2`: the few lines printed before a trigram's essay.
std::string prologue(const library::TriFacts& f) {
    // A single CR ends a line here, whereas the essays put two between paragraphs, so the parts of
    // the prologue follow one another as lines.
    const std::string cr = "\r";
    std::string s = std::string(f.tchname1) + ", " + f.tattrib1 + cr;
    // An empty line code marks a diagram or arrangement, which has no lines, family place or
    // directions to report. Returning here also keeps the loop below from reading past the end of
    // an empty string.
    if (!*f.tl) return s + "One of the seven diagrams and arrangements of the Ba Gua.";
    std::string lines;
    // The code is read from the bottom line up, 7 for a whole line and anything else for a broken
    // one. The comma goes before each word but the first, so "788" becomes "whole, broken,
    // broken".
    for (int i = 0; i < 3; ++i) lines += std::string(i ? ", " : "") + (f.tl[i] == '7' ? "whole" : "broken");
    s += "Lines from the bottom: " + lines + "." + cr;
    // The labels fix what the first two attributes mean: the facts have to keep the natural
    // phenomenon at index 0 and the family member at index 1. For a trigram both must be non-null,
    // since they are joined to the text directly.
    s += std::string("Natural phenomenon: ") + f.attributes[0] + ". Family Member: " + f.attributes[1] + "." + cr;
    // The same line code is looked up in each of the two circles, so the sentence follows the
    // library's arrangements and not wording kept here. Qian, "777", stands in the north-west of
    // the later circle and so gets "Later Heaven: North-west." The opening literal is wrapped in
    // std::string because two C strings cannot be joined with +.
    s += std::string("Early Heaven: ") + direction_word(library::direction_in(library::kEarlyHeaven, f.tl)) +
         ". Later Heaven: " + direction_word(library::direction_in(library::kLaterHeaven, f.tl)) + ".";
    return s;
}

// Layout for records 1 to 8. The heading lines come from the current record but the body from a
// variable, so mguatxt has to be set before printing and must belong to the same trigram as the
// record. A change to the stored prologue or essay reaches the page only through that variable.
// The line starting with # is inside the string and goes to write_report with the rest.
const char* const kTriess1 = R"(report 1
# a trigram of the Ba Gua: the current record of tri, with mguatxt (prologue and essay)
page A4 portrait
margins 25 20 25 20
font title "DejaVu Serif" 18 bold
font sub "DejaVu Serif" 12 italic
font small "DejaVu Sans" 8
header fixed "Ba Gua, The Eight Trigrams" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
text field tchname1 font=title
text field tattrib1 font=sub space=1
rule space=3
text var mguatxt space=4
)";

// Layout for records 9 to 15. It takes the essay straight from the memo triess1, so it needs the
// right current record and no variable. The prologue, which is stored for diagrams too, is not
// printed by it. Fonts and margins repeat those of the trigram layout, so a change of style has to
// be made in both.
const char* const kTridiag = R"(report 1
# a diagram or arrangement of the Ba Gua: the current record of tri
page A4 portrait
margins 25 20 25 20
font title "DejaVu Serif" 18 bold
font sub "DejaVu Serif" 12 italic
font small "DejaVu Sans" 8
header fixed "Ba Gua, Diagrams and Arrangements" font=small align=right
footer fixed "Page {page} of {pages}" font=small align=center
text field tchname1 font=title
text field tattrib1 font=sub space=1
rule space=3
text field triess1 space=4
)";

// The layout of `tri` as supplied, before the start-up upgrade adds `triname` and `trilines`.
store::TableDef tri_supplied_def() {
    // tl holds the whole three-character line code and tl1 to tl3 its characters singly, the
    // bottom line first. build_tri addresses these fields by name, so a field renamed here has to
    // be renamed there as well.
    std::vector<FieldDef> f = {FieldDef::chr("tl", 3),  FieldDef::chr("tl1", 1),       FieldDef::chr("tl2", 1),
                               FieldDef::chr("tl3", 1), FieldDef::chr("tchname1", 30), FieldDef::chr("tattrib1", 40)};
    // The attribute columns come from the same library list that build_tri walks when it fills
    // them, so an attribute added to that list gets its column and its value under one name.
    for (const auto& a : library::kAttributeFields) f.push_back(FieldDef::chr(a.field, 60));
    // triess1 takes the essay and triess2 the prologue. They are memos because an essay runs to
    // several paragraphs, far beyond the widths of the character fields here.
    for (const char* m : {"triess1", "triess2"}) f.push_back(FieldDef::memo(m));
    // These hold names of pictures. A stored name takes 10 characters for the folder, 3 for the
    // prefix, then the stem and 4 for ".bmp", so a width of 40 leaves 23 for the stem.
    for (const char* c : {"guanm1", "tricon1", "tricon2"}) f.push_back(FieldDef::chr(c, 40));
    // The picture fields belong to the layout as supplied; build_tri lists no values for them,
    // since it gives the pictures by name in guanm1, tricon1 and tricon2.
    for (const char* p : {"tricon3", "trinm3"}) f.push_back(FieldDef::picture(p));
    return {f, {}};
}

// The stored picture names: a ten-character folder of the old installation, the file's stem,
// an ending the upgrade drops.
std::string tri_stored_name(const std::string& stem) { return "c:\\yi\\bmp\\" + stem + ".bmp"; }

// Creates data/tri.db under root, fills it and then writes the two layouts that print its records.
// The library's facts and kEssays have to stand in the same order, so an entry inserted or moved
// in one must be inserted or moved in the other. The trigrams have to come first, because the
// record's number decides which pictures it names. The options are left unnamed as nothing here
// depends on them; the parameter stays so that the function fits a Step.
void build_tri(const fs::path& root, const installation::Options&) {
    auto table = store::Table::create(root / "data" / "tri.db", tri_supplied_def());
    table->transaction([&] {
        // n counts from 1 as the records do, while facts and essays are indexed from 0: record 9,
        // the Fu Xi arrangement, takes kEssays[8]. The array is declared with kTriRecords places,
        // so an essay left out would still compile but leave a null pointer at the end, from which
        // std::string cannot be built.
        for (int n = 1; n <= library::kTriRecords; ++n) {
            const library::TriFacts& f = library::tri_facts()[static_cast<size_t>(n - 1)];
            const std::string tl = f.tl, stem = f.stem;
            // Decided by the number, while prologue decides by the line code; the two agree as
            // long as exactly the first kTrigramRecords facts carry a code. Record 8 is still a
            // trigram, record 9 the first diagram.
            const bool trigram = n <= library::kTrigramRecords;
            // The character of a trigram is "bgc" + stem, its lines "bgl" + stem; a diagram "bgd" + stem.
            const std::string name_pic = tri_stored_name((trigram ? "bgc" : "bgd") + stem);
            // The test for an empty code is needed for tl2 and tl3: substr(1, 1) on an empty
            // string throws std::out_of_range, and a diagram is to get empty fields. With "788"
            // the three become 7, 8 and 8. guanm1 and tricon1 receive the same name; tricon2 names
            // the picture of a trigram's lines and is empty for a diagram. A stem "x" gives a
            // trigram the files bgcx.bmp and bglx.bmp, a diagram bgdx.bmp.
            store::Values v = {{"tl", tl},
                               {"tl1", tl.empty() ? "" : tl.substr(0, 1)},
                               {"tl2", tl.empty() ? "" : tl.substr(1, 1)},
                               {"tl3", tl.empty() ? "" : tl.substr(2, 1)},
                               {"tchname1", std::string(f.tchname1)},
                               {"tattrib1", std::string(f.tattrib1)},
                               {"triess1", std::string(kEssays[n - 1])},
                               {"triess2", prologue(f)},
                               {"guanm1", name_pic},
                               {"tricon1", name_pic},
                               {"tricon2", trigram ? tri_stored_name("bgl" + stem) : std::string()}};
            // Added in a loop because the library list sets how many attributes there are.
            // attributes[i] belongs to kAttributeFields[i], so the facts need an entry for each
            // field in the same order. A null entry is stored as empty text, since std::string
            // cannot be built from a null pointer.
            for (size_t i = 0; i < library::kAttributeFields.size(); ++i)
                v.emplace_back(library::kAttributeFields[i].field, std::string(f.attributes[i] ? f.attributes[i] : ""));
            // No number is stored as a field, so a record's place in the table rests on the order
            // of these calls.
            table->append(v);
        }
    });
    // This report shares its name with the memo field triess1 but does not read it; tridiag is the
    // layout that does.
    installation::write_report(root, "triess1", kTriess1);
    installation::write_report(root, "tridiag", kTridiag);
}

}  // namespace

// Defined outside the unnamed namespace so that other source files can link to it, while build_tri
// stays private to this one and is handed out only through the Step.
installation::Step installation::tri_data_step() {
    // The closing list names tri, the one table build_tri creates; the step for the reader's
    // layouts creates none and gives an empty list.
    return {"the Ba Gua table and its report layouts", 35, build_tri, {"tri"}};
}

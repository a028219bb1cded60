// The glossary table `aterms`: the terms of the field with a short explanation each, listed
// by the tag `title` (the term in capitals).
#include <utility>

#include "builder.h"
#include "store/store.h"

namespace fs = std::filesystem;

namespace {

// Each entry pairs a term with its explanation, and the build loop copies both unchanged. Adjacent
// string literals are joined with nothing between them, so a piece that ends in mid-sentence must
// keep its trailing space or two words run together. The entries follow the subject, not the
// alphabet. They also lean on each other and must agree on the line codes: a cast of 7, 8, 9, 7,
// 8, 6 from the bottom reads at rest as 787788, and its second hexagram is 788787, since 9 becomes
// 8 and 6 becomes 7.
const std::pair<const char*, const char*> terms[] = {
    {"Yang",
     "The firm, active principle. In a hexagram it is drawn as an unbroken line and its line "
     "code is 7. Yang stands for what initiates, moves outward and lights up."},
    {"Yin",
     "The yielding, receptive principle. It is drawn as a line broken in the middle and its line "
     "code is 8. Yin stands for what completes, gathers inward and gives shelter."},
    {"Line",
     "One of the six strokes of a hexagram, either yang or yin. Lines are counted from the "
     "bottom up, so the first line is the lowest and the sixth the top one."},
    {"Moving Line",
     "A line cast as an old yang (9) or an old yin (6). Such a line is about to turn into "
     "its opposite, and its own line text is read as part of the answer."},
    {"Old Yang",
     "The cast value 9: a yang line at its fullest, ready to change into yin. It is read as a "
     "moving line and becomes yin in the second hexagram."},
    {"Old Yin",
     "The cast value 6: a yin line at its fullest, ready to change into yang. It is read as a "
     "moving line and becomes yang in the second hexagram."},
    {"Young Yang",
     "The cast value 7: a yang line at rest. It keeps its nature and is the same in the "
     "cast and in the second hexagram."},
    {"Young Yin",
     "The cast value 8: a yin line at rest. It keeps its nature and is the same in the cast "
     "and in the second hexagram."},
    {"Trigram",
     "A figure of three lines. There are eight of them, and every hexagram is read as one "
     "trigram placed above another."},
    {"Ba Gua",
     "The eight trigrams taken together, with their names, images, family roles and the "
     "arrangements in which they are set out round a circle."},
    {"Hexagram",
     "A figure of six lines, yang or yin, read from the bottom up. There are sixty-four, and "
     "each has a name, a judgement, an image and six line texts."},
    {"Gua",
     "The Chinese word for a figure of lines, used both for the trigrams and for the hexagrams. "
     "The book's hexagram table is named after it."},
    {"Lower Trigram",
     "The three bottom lines of a hexagram, also called the inner trigram. It often "
     "stands for what is near, inward or at its beginning."},
    {"Upper Trigram",
     "The three top lines of a hexagram, also called the outer trigram. It often stands "
     "for what is further off, outward or coming."},
    {"Nuclear Hexagram",
     "The hexagram hidden inside another: lines two to four give its lower trigram and "
     "lines three to five its upper one. It points to the inner working of a situation."},
    {"Nuclear Trigram",
     "One of the two trigrams formed by the middle lines of a hexagram: lines two to four "
     "below, lines three to five above."},
    {"Primary Nuclear Hexagrams",
     "The four hexagrams to which the nuclear step leads in the end: the Creative, "
     "the Receptive, After Completion and Before Completion."},
    {"Inverse Hexagram",
     "The hexagram seen upside down, its lines read from the top down. In the King Wen "
     "sequence most hexagrams stand beside their inverse."},
    {"Opposite Hexagram",
     "The hexagram in which every line has changed into its opposite, yang for yin and "
     "yin for yang."},
    {"Second Hexagram",
     "The hexagram that results when all the moving lines of a cast have changed. It "
     "shows where the situation is heading."},
    {"Cast Hexagram",
     "The hexagram as it was cast, with its moving lines still read at rest: old yang as "
     "yang and old yin as yin."},
    {"King Wen Sequence",
     "The received order of the sixty-four hexagrams, from the Creative to Before "
     "Completion. The hexagram numbers commonly used follow it."},
    {"Ma Wang-dui Sequence",
     "An order of the hexagrams found on a silk manuscript recovered from a tomb. It "
     "groups them in eights by their upper trigram."},
    {"Shao Yung Sequence",
     "An order of the hexagrams that counts through them as six-digit binary numbers, "
     "from the all-yang to the all-yin figure."},
    {"Calendar Sequence",
     "Twelve hexagrams that follow the waxing and waning of the year: yang lines rise "
     "one by one to the Creative, then yin lines rise to the Receptive."},
    {"Sovereign Hexagrams",
     "Another name for the twelve hexagrams of the calendar sequence, each linked with "
     "one month of the year."},
    {"House",
     "One of eight families of hexagrams, each headed by a doubled trigram. The other seven are "
     "reached by changing its lines step by step from the bottom."},
    {"Doubled Trigram",
     "A hexagram whose upper and lower trigrams are the same. There are eight, and each "
     "heads one of the houses."},
    {"Judgement",
     "The text that follows the name of a hexagram and speaks of the situation as a whole. It "
     "is read for every cast."},
    {"Image",
     "The short text that sets the two trigrams of a hexagram side by side as a picture from "
     "nature, and draws from it a counsel for the noble person."},
    {"Great Image Commentary",
     "The commentary that gives each hexagram its image, the Da Xuan Zhuan. It "
     "joins the pictures of the two trigrams to a line of conduct."},
    {"Line Texts",
     "The six short texts that belong to the lines of a hexagram. Only the texts of the moving "
     "lines are read for a cast."},
    {"Ruler",
     "A line that governs the meaning of its hexagram. A hexagram may have a constituting ruler, a "
     "governing ruler or both."},
    {"Correct Place",
     "A line stands in its correct place when a yang line holds an odd place or a yin line "
     "an even one."},
    {"Correspondence",
     "The relation between lines that stand three places apart: the first and fourth, the "
     "second and fifth, the third and sixth. One yang and one yin answer each other."},
    {"Holding Together",
     "The relation between two neighbouring lines, the lower one supporting the one "
     "above it."},
    {"Central Line",
     "The second or the fifth line, the middle of its trigram. A central line is usually "
     "favourable, whatever its nature."},
    {"Oracle",
     "The answer that a cast gives to a question: the cast hexagram with its moving lines and the "
     "second hexagram they lead to."},
    {"Divination", "Asking the book a question and casting lines to find the hexagram that answers it."},
    {"Yarrow Stalks",
     "Fifty dried stems, sorted by hand through a slow counting ritual, that give one line "
     "value for each round."},
    {"Coin Method",
     "A quicker way to cast: three coins are thrown for each line and the heads and tails "
     "give the value 6, 7, 8 or 9."},
    {"Qian",
     "The trigram of three yang lines, named the Creative. Its image is heaven and its family role "
     "the father."},
    {"Kun",
     "The trigram of three yin lines, named the Receptive. Its image is the earth and its family role "
     "the mother."},
    {"Zhen",
     "The trigram with one yang line below two yin lines, the Arousing. Its image is thunder and its "
     "family role the eldest son."},
    {"Kan",
     "The trigram with one yang line between two yin lines, the Abysmal. Its image is water and its "
     "family role the middle son."},
    {"Gen",
     "The trigram with one yang line above two yin lines, Keeping Still. Its image is the mountain and "
     "its family role the youngest son."},
    {"Xun",
     "The trigram with one yin line below two yang lines, the Gentle. Its image is wind and wood and "
     "its family role the eldest daughter."},
    {"Li",
     "The trigram with one yin line between two yang lines, the Clinging. Its image is fire and its "
     "family role the middle daughter."},
    {"Dui",
     "The trigram with one yin line above two yang lines, the Joyous. Its image is the lake and its "
     "family role the youngest daughter."},
    {"Early Heaven Arrangement",
     "The order of the trigrams round a circle in which opposites face each "
     "other: heaven across from earth, fire across from water."},
    {"Later Heaven Arrangement",
     "The order of the trigrams round a circle that follows the seasons and the "
     "compass, used for time and change."},
    {"Fu Xi",
     "The legendary sage to whom the trigrams are ascribed. The Early Heaven arrangement carries "
     "his name."},
    {"Tai Ji",
     "The Supreme Ultimate: the one source from which yin and yang divide. It is drawn as a circle "
     "of light and dark halves, each holding a seed of the other."},
    {"Ten Wings",
     "The ten old commentaries appended to the book, among them the Great Image and the "
     "commentary on the judgements."},
    {"Mutation Cycle",
     "The twelve stages through which yang waxes and wanes in the calendar hexagrams, read "
     "as one turning of the year."},
    {"Phase Hexagram",
     "A hexagram reached from another by letting only its yang or only its yin lines move. "
     "It shows one side of the change at work."},
    {"Lexicon",
     "The book of the Chinese characters of the text, with their readings, meanings and the places "
     "where they occur."},
};

// The table is made in two stages: its fields and tag are described first, then the table is
// created from that description and filled from the array above. The root folder alone decides
// where the result goes. The options parameter is left unnamed because nothing here depends on it,
// but it has to stay in the signature so that the function fits the step description, as the
// picture builders do.
void build_aterms(const fs::path& root, const installation::Options&) {
    // The definition is filled in completely before the create call, which receives it as an
    // argument. A field or tag added after that call would come too late to take part in it.
    store::TableDef def;
    // The longest term in the array, "Primary Nuclear Hexagrams", has 25 characters and so fits
    // the declared 40; check a longer new term against that width. The explanations differ widely
    // in length and run to several lines of source, so they go into a memo field, which is
    // declared without a width. The names given here are used again as plain strings in the tag
    // and in the append call, where the compiler cannot notice a mismatch, so a renamed field has
    // to be changed in all three places.
    def.fields = {store::FieldDef::chr("term1", 40), store::FieldDef::memo("term2")};
    // The tag has a single key part, built from the term in its upper-case form: "Ba Gua" gives
    // the key "BA GUA". Capitals exist only in the key, because the append below passes the term
    // as it is written in the array. A reader of the table can therefore show "Ba Gua" while the
    // listing pays no heed to letter case. It is also this tag, not the order of the array, that
    // brings related spellings such as "Line" and "Line Texts" together.
    def.tags = {{"title", {{"term1", store::KeyPart::Form::Upper}}}};
    // The path operator puts in the separators, so a root of "out" leads to "out/data/aterms.db".
    // The file name without its extension is the same word that the step lists at the end of this
    // file; keep the two alike when renaming.
    auto table = store::Table::create(root / "data" / "aterms.db", def);
    // All the rows are appended inside one transaction instead of one for each row, which makes
    // the filling a single unit of work. The lambda captures by reference and uses the local
    // table, so it relies on being run during this call, before the function returns.
    table->transaction([&] {
        // The binding refers to the array's pair without copying it, and both halves are pointers
        // to literals that last as long as the program. Rows are appended in array order, the
        // first being "Yang". The range loop takes its length from the array, so a new entry needs
        // no count to be updated. The values are matched to fields by name, not by position.
        for (const auto& [term, text] : terms) table->append({{"term1", term}, {"term2", text}});
    });
}

}  // namespace

// Calling this function writes nothing: it only returns the description of the step, with the
// builder as a function to be called later. As that builder sits in the unnamed namespace, this is
// how code outside the file reaches it. The closing list names the table that the step makes,
// whereas the picture steps, which make none, leave theirs empty.
installation::Step installation::aterms_step() { return {"glossary", 50, build_aterms, {"aterms"}}; }

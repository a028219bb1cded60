// The Essays & Articles, kept as data in installation/essays/essays.txt (the tree and the texts,
// one entry after another) and built into the program, so that setup needs no source tree.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace installation::essays {

// A fault in the essays file, with "<file>:<line>: " before the message.
class EssaysError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string key1, key2, key3, key4, heading, title;
    std::string text;  // the article: paragraphs joined by an empty line (CR CR)
    int line = 0;      // of its header, for messages
};

// Parses the file format described at the top of essays.txt. Throws EssaysError.
std::vector<Entry> parse_essays(const std::string& text, const std::string& file);

// What is wrong with a tree (empty when nothing is): every key at most three characters and
// without a blank before it; a Section keyed "O" with a key of its own not beginning with "O";
// a Part under a Section listed before it; a Chapter under a Part listed before it, its own key
// never a Section's; no entry twice; each heading naming its rank and no higher one; Chapters
// articles; an article with text and an entry with children holding some and no text.
std::vector<std::string> tree_faults(const std::vector<Entry>& entries);

// The supplied essays, parsed once; throws EssaysError when the file or its tree is faulty.
const std::vector<Entry>& supplied_essays();

}  // namespace installation::essays

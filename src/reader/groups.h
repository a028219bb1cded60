// The hexagram groups the reader moves through in group mode: their members and order from
// the hand-off variables, the line analyser's condition and place flags, and a hexagram with one
// line changed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "store/store.h"

namespace frame {
struct ReaderHandoff;
}

namespace reader {

// The members and order of a group (group mode), from the reader's hand-off and the sequence.
struct GroupSpec {
    store::Predicate members;  // empty: every hexagram
    std::string order;         // index tag
};
GroupSpec group_spec(const frame::ReaderHandoff& h, int gc_guaseq);
// The line analyser's condition ("l1 = '8' .AND. l3 = '7'") as a predicate; nullopt when it
// holds no term it can read.
std::optional<store::Predicate> line_condition(const std::string& gchlafilter);
// `kua` with line n changed: "7" becomes "8", anything else "7".
std::string changed_code(const std::string& kua, int line);
// The line analyser's place flags (`c_yin`, `c_yang`): one row of six logical fields `l1` ..
// `l6`, all false.
std::shared_ptr<store::Table> place_cursor();

}  // namespace reader

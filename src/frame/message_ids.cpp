/*
 * Holds a fixed table of message ids with their kinds and finds the kind of a given id in it.
 */
#include "frame/message_ids.h"

#include <algorithm>

namespace frame {

namespace {
constexpr auto C = MessageKind::Confirmation;
constexpr auto N = MessageKind::Notice;
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<MessageId>& message_catalogue() {
    // Rows are grouped by the part of the program they belong to and are not sorted by id (1, 3,
    // 9, 4), so a binary search would miss entries. Each id stands here once; a second row with
    // the same id would never be found, because the lookup stops at the first match. A new row
    // also changes the count of 126 given in the header.
    static const std::vector<MessageId> ids = {
        // sign-in, leaving, opening screens
        {1, C},
        {3, C},
        {9, C},
        {4, N},
        {10, N},
        {8, N},
        {6, C},
        {2, N},
        {7, N},
        // bookcase books
        {15, C},
        {16, C},
        {17, C},
        {18, C},
        {19, C},
        {20, C},
        {21, C},
        {22, C},
        {23, C},
        {28, C},
        // bookcase preferences
        {131, C},
        {130, C},
        {133, C},
        {132, C},
        {134, C},
        {135, C},
        {139, C},
        {138, C},
        // Ze Doza contents, Sections I and II, reader
        {55, C},
        {101, N},
        {128, N},
        {94, C},
        {92, C},
        {93, N},
        {90, C},
        {91, C},
        {95, C},
        {96, C},
        {97, C},
        {106, C},
        {98, C},
        {99, C},
        {100, C},
        {102, N},
        {104, C},
        {164, N},
        {165, N},
        // bookmark dialog
        {125, C},
        {123, C},
        {124, C},
        {122, C},
        {126, C},
        {127, C},
        // Reference button
        {46, C},
        {42, C},
        {45, C},
        {40, C},
        {41, C},
        {43, C},
        {44, C},
        // Oracles Diary
        {53, C},
        {143, N},
        {140, C},
        {141, C},
        {142, C},
        {144, C},
        {145, C},
        {146, C},
        {147, C},
        {148, C},
        {62, C},
        {63, C},
        {105, C},
        {152, C},
        // divination session
        {60, C},
        {70, C},
        {81, N},
        {76, C},
        {75, C},
        {71, C},
        {72, C},
        {73, C},
        {74, C},
        {78, C},
        {77, C},
        {79, C},
        {80, C},
        // Study Notebook, closing books, text viewer, printing
        {54, C},
        {111, C},
        {50, C},
        {51, C},
        {52, C},
        {56, C},
        {61, C},
        {151, C},
        {154, C},
        // Yi Lin manager and reader
        {172, C},
        {173, C},
        {174, C},
        {175, C},
        {176, C},
        {177, C},
        {182, C},
        {184, C},
        {183, C},
        {178, N},
        {179, N},
        {181, N},
        {180, N},
        {185, N},
        {186, N},
        {260, N},
        {261, N},
        {262, N},
        {192, C},
        {191, C},
        {190, C},
        {189, C},
        {188, C},
        {187, C},
        {263, N},
        // unsaved notes and edits, missing tables
        {200, N},
        {201, C},
        {202, C},
        {203, C},
        {204, C},
        // about box
        {250, N},
    };
    return ids;
}

// On failure `kind` is left untouched, so a caller that passes an uninitialised variable must test
// the result before reading it. Id 81 returns true with Notice; id 5 is not listed, so it returns
// false.
bool catalogue_kind(int id, MessageKind& kind) {
    const auto& ids = message_catalogue();
    // A linear scan is needed because of the order of the rows, and the list is short enough for
    // it.
    auto it = std::find_if(ids.begin(), ids.end(), [id](const MessageId& m) { return m.id == id; });
    if (it == ids.end()) return false;
    kind = it->kind;
    return true;
}

}  // namespace frame

// The numbered messages: every id the message table holds with its kind. A form that raises a
// message declares the id beside the code that raises it (ZD_RAISES_MESSAGE), and a data test
// reads those lines from the sources to check that every raised id has a row of the right kind
// in `messconf`.
#pragma once

#include <string>
#include <vector>

namespace frame {

enum class MessageKind { Confirmation, Notice };

struct MessageId {
    int id;
    MessageKind kind;
};

// The 126 ids of the message table, with their kinds.
const std::vector<MessageId>& message_catalogue();
// The kind of `id` in the catalogue; false when the id is not in it.
bool catalogue_kind(int id, MessageKind& kind);

constexpr bool raisable(int id, MessageKind) { return id > 0; }

}  // namespace frame

// ZD_RAISES_MESSAGE(16, Confirmation, "bookcase, Ze Doza book"), on one line as the test reads
// it. It leaves nothing in the program: the compiler only checks a number, a kind and a text.
#define ZD_RAISES_MESSAGE(id, kind, by) static_assert(::frame::raisable(id, ::frame::MessageKind::kind), by)

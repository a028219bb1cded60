// The numbered messages: every id the message table holds with its kind, and the list of ids
// that the code raises. A form that raises a message registers the id beside the code that
// raises it (ZD_RAISES_MESSAGE), so one data test checks that every raised id has a row of
// the right kind in `messconf`.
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

struct RaisedMessage {
    int id;
    MessageKind kind;
    std::string raised_by;
};
std::vector<RaisedMessage>& raised_messages();

struct RaisedMessageRegistration {
    RaisedMessageRegistration(int id, MessageKind kind, std::string raised_by);
};

}  // namespace frame

#define ZD_RAISES_CAT2(a, b) a##b
#define ZD_RAISES_CAT(a, b) ZD_RAISES_CAT2(a, b)
// ZD_RAISES_MESSAGE(16, Confirmation, "bookcase, Ze Doza book")
#define ZD_RAISES_MESSAGE(id, kind, by)                                            \
    static ::frame::RaisedMessageRegistration ZD_RAISES_CAT(zd_raises_, __LINE__)( \
        id, ::frame::MessageKind::kind, by)

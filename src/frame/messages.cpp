/*
 * Decides how a numbered message is shown and what answer it leaves. A row is loaded from the
 * message table, a small state machine turns it into a question, a notice or both, and `run_row`
 * drives that machine from queued answers or through the installed dialog. The answer goes to
 * `gl_conf_yn` in the application object and a record of the exchange to the script's log.
 * `gnmessnum` must be set before `run_row`, which takes the id it logs from there.
 */
#include "frame/messages.h"

#include <cstdio>

#include "frame/app.h"
#include "frame/message_ids.h"
#include "platform/paths.h"
#include "store/store.h"

namespace frame {

// Case and surrounding blanks do not matter, and text after the word is allowed: " yes, name"
// counts, "NO" does not.
bool MessageRow::wants_extra_line() const { return store::upper(store::alltrim(messtext)).starts_with("YES"); }

MessageRow load_message_row(int id) {
    MessageRow row;
    row.id = id;
    try {
        auto file = platform::Paths::find_table("messconf");
        if (!file) return row;
        store::DataSession session;  // the dialog reads the table in a session of its own
        oapp().set_env(session);
        auto& area = session.use(*file, "messconf");
        if (area.locate([id](const store::Row& r) { return r.get("id").integer() == id; })) {
            row.found = true;
            row.conftext = store::alltrim(area.text("conftext"));
            row.messyes = store::alltrim(area.text("messyes"));
            row.messno = store::alltrim(area.text("messno"));
            row.messtext = store::alltrim(area.text("messtext"));
        }
    } catch (const store::StoreError&) {
        // Reset because a failing field read can throw after `found` was already set to true.
        row.found = false;  // an unreadable table counts as a missing row
    }
    return row;
}

MessageFlow::MessageFlow(MessageRow row, bool sconf, bool smess, const std::string& msgplus)
    : row_(std::move(row)), smess_(smess) {
    // The extra line goes to whichever text is shown first. With `messtext` "YES", `conftext`
    // "Delete?" and `msgplus` " Note 3 ", the question is "Delete?", then `cr`, then "Note 3".
    const std::string extra = row_.wants_extra_line() ? oapp().cr + store::alltrim(msgplus) : std::string();
    if (sconf && !row_.conftext.empty()) {
        asked_ = true;
        state_ = State::Question;
        question_ = row_.conftext + extra;
    } else {
        // With questions switched off, or no question text, the row goes straight to its notice
        // and counts as Yes. `smess` is not tested here; it governs the follow-up to a question.
        state_ = State::Notice;
        notice_ = row_.messyes + extra;
        answer_ = true;
    }
}

void MessageFlow::press(Press p) {
    switch (state_) {
        case State::Question:
            if (p == Press::Yes || p == Press::No) {
                answer_ = p == Press::Yes;
                const std::string& follow = answer_ ? row_.messyes : row_.messno;
                if (smess_ && !follow.empty()) {
                    state_ = State::Notice;
                    notice_ = follow;  // a follow-up never carries the extra line
                } else {
                    state_ = State::Closed;
                }
            } else if (p == Press::Invisible) {
                state_ = State::Closed;  // closed without an answer: counts as No
            }
            break;
        case State::Notice:
            // Yes and No are ignored here, so the answer given to the question stands.
            if (p == Press::Okay || p == Press::Invisible) state_ = State::Closed;
            break;
        case State::Closed: break;
    }
}

MessageScript& message_script() {
    static MessageScript s;
    return s;
}

MessageDialogRunner& message_dialog_runner() {
    static MessageDialogRunner r;
    return r;
}

namespace {
bool is_notice(int id) {
    MessageKind kind;
    return catalogue_kind(id, kind) && kind == MessageKind::Notice;
}

// The row as the switches `sconf` and `smess` let it be shown.
void run_row(MessageRow row, bool sconf, bool smess) {
    yi_app& app = oapp();
    ShownMessage shown;
    shown.id = app.gnmessnum;
    // With both switches off the answer is Yes without a look at the row, and the message leaves
    // its trace only in the log.
    if (!smess && !sconf) {
        app.gl_conf_yn = true;
        shown.answer = true;
        message_script().log.push_back(shown);
        return;
    }
    if (!row.found) {
        // Without its row there is nothing to ask: a question is answered No, never Yes, so a
        // damaged table cannot let a destructive step through.
        std::fprintf(stderr, "The message table has no row for message %d; %s\n", app.gnmessnum,
                     is_notice(app.gnmessnum) ? "the notice is not shown." : "the question is answered No.");
        app.gl_conf_yn = false;
        shown.answer = false;
        message_script().log.push_back(shown);
        return;
    }
    MessageFlow flow(std::move(row), sconf, smess, app.gcmsgplus);
    // The flag holds No while the dialog is open and takes the real answer once the flow has
    // ended.
    app.gl_conf_yn = false;
    shown.dialog = true;
    auto& script = message_script();
    if (flow.state() == MessageFlow::State::Question) shown.question = flow.question();
    if (script.headless || !script.answers.empty() || !message_dialog_runner()) {
        // The loop ends even with unsuitable queued answers: an Okay put to a question is ignored
        // but used up, and once the queue is empty Invisible closes the flow.
        while (flow.state() != MessageFlow::State::Closed) {
            if (flow.state() == MessageFlow::State::Notice) {
                shown.notices.push_back(flow.notice());
                flow.press(Press::Okay);
            } else if (!script.answers.empty()) {
                Press p = script.answers.front();
                script.answers.pop_front();
                flow.press(p);
            } else {
                flow.press(Press::Invisible);
            }
        }
    } else {
        message_dialog_runner()(flow, shown);
    }
    app.gl_conf_yn = flow.answer();
    shown.answer = flow.answer();
    script.log.push_back(shown);
}

}  // namespace

void run_message_service() { run_row(load_message_row(oapp().gnmessnum), oapp().gl_sconf, oapp().gl_smess); }

void report(int id) {
    oapp().gnmessnum = id;
    // Passing false for `sconf` makes the flow start as a notice showing `messyes`, even if the
    // row has a question text.
    run_row(load_message_row(id), false, true);
}

bool ask_then(int id, const std::function<bool()>& act) {
    yi_app& app = oapp();
    MessageRow row = load_message_row(id);
    const std::string kept = row.messyes;
    app.gnmessnum = id;
    if (app.gl_sconf && !row.conftext.empty()) {
        MessageRow question = row;
        // Without its `messyes` the question closes directly on Yes, so the follow-up cannot
        // appear before `act` has run. A No still shows `messno`.
        question.messyes.clear();
        run_row(question, app.gl_sconf, app.gl_smess);
        if (!app.gl_conf_yn) return false;
    }
    if (!row.found && app.gl_sconf) {
        app.gl_conf_yn = false;  // the question has no row: answered No, nothing done
        return false;
    }
    // Reached after a Yes, or with no question put when `sconf` is off or the row has no question
    // text. A failure turns the answer into No and skips the follow-up.
    if (!act()) {
        app.gl_conf_yn = false;
        return false;
    }
    if (app.gl_smess && !kept.empty()) {
        MessageRow notice = row;
        // An empty question text sends the flow to its notice branch, so the user is not asked a
        // second time.
        notice.conftext.clear();
        notice.messtext.clear();  // the extra line belongs to the question
        run_row(notice, app.gl_sconf, app.gl_smess);
    }
    // Set explicitly because, when neither the question nor the notice ran, the flag would still
    // hold the value of an earlier message.
    app.gl_conf_yn = true;
    return true;
}

bool ask(int id) {
    oapp().gnmessnum = id;
    oapp().yi_mess();
    return oapp().gl_conf_yn;
}

}  // namespace frame

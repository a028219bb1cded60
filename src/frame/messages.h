// The numbered message service behind `oapp().yi_mess()`: a row of `messconf`, the rules by
// which it is shown (the two user switches, the extra line, the follow-ups) and the seam
// through which tests answer the next questions without a window.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace frame {

struct MessageRow {
    int id = 0;
    bool found = false;
    std::string conftext, messyes, messno, messtext;  // trimmed
    bool wants_extra_line() const;                    // `messtext` begins with "YES"
};

// The first row of `messconf` (data folder of the installation) with this id; a row with
// `found` false when there is none or the table cannot be read.
MessageRow load_message_row(int id);

enum class Press { Yes, No, Okay, Invisible };

// What the dialog shows and answers, step by step, for one row and the user's switches.
class MessageFlow {
public:
    enum class State { Question, Notice, Closed };
    MessageFlow(MessageRow row, bool sconf, bool smess, const std::string& msgplus);

    State state() const { return state_; }
    const std::string& question() const { return question_; }  // shown in the Question state
    const std::string& notice() const { return notice_; }      // shown in the Notice state
    bool answer() const { return answer_; }
    bool asked() const { return asked_; }  // the row was put as a question
    // A press that the current state does not offer is ignored.
    void press(Press p);

private:
    MessageRow row_;
    bool smess_;
    State state_ = State::Closed;
    std::string question_, notice_;
    bool answer_ = false;
    bool asked_ = false;
};

// One message as it went: for tests and for the callers' own tests.
struct ShownMessage {
    int id = 0;
    bool dialog = false;   // false: both switches off, nothing shown
    std::string question;  // empty when the row was shown as a notice
    std::vector<std::string> notices;
    bool answer = false;
};

// The seam: while answers are queued (or `headless` is on) no dialog opens; each question
// takes the next queued answer (none left: closed unanswered, so No) and a notice is passed
// by Okay. Otherwise the real dialog opens.
struct MessageScript {
    std::deque<Press> answers;
    bool headless = false;
    std::vector<ShownMessage> log;
    void clear() {
        answers.clear();
        log.clear();
        headless = false;
    }
};
MessageScript& message_script();

// Opens the real dialog for a flow and runs it modally; installed by the dialog's own file.
using MessageDialogRunner = std::function<void(MessageFlow&, ShownMessage&)>;
MessageDialogRunner& message_dialog_runner();

// The service: reads the switches and `gnmessnum` of the application object and leaves the
// answer in `gl_conf_yn`. A message whose row is missing shows nothing and answers No; its id
// goes to standard error.
void run_message_service();

// Sets `gnmessnum`, runs the service and returns `gl_conf_yn`.
bool ask(int id);

// Shows the notice `id` whatever the user's switches: a failure that stopped what the user
// asked for is never hidden.
void report(int id);

// The same for a question whose Yes follow-up tells that something was done: after Yes, `act`
// runs, and the follow-up is shown only when it returned true (it shows its own warning when
// not). True when asked Yes (or not asked) and `act` succeeded.
bool ask_then(int id, const std::function<bool()>& act);

}  // namespace frame

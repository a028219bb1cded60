// The message dialog `yi_msg`: shows one row of `messconf` as a question (Yes, No) or a notice
// (Okay), then the follow-up of the answer, as the message flow decides. Opened by the message
// service through the modal runner, so tests can script it like any form.
#pragma once

#include <QPushButton>

#include "controls/base.h"
#include "frame/messages.h"
#include "platform/form.h"

namespace frame {

class yi_msg : public platform::Form {
    Q_OBJECT
public:
    yi_msg(MessageFlow& flow, ShownMessage& shown);

    controls::xpct* pct_conf;
    controls::xlblstd* lbl_conftxt;
    controls::xcmdstd* cmd_confyn1;  // "Yes"
    controls::xcmdstd* cmd_confyn2;  // "No"
    controls::xpct* pct_mess;
    controls::xlblstd* LBL_MESSTXT;
    controls::xcmdstd* cmd_messokay;  // "Okay"
    QPushButton* Command3;            // invisible: closes the dialog without an answer
    controls::xlblstd* Label1;
    bool gl_confirmation_text = false;  // the row is being asked as a question

    void cmd_confyn1_Click();
    void cmd_confyn2_Click();
    void cmd_messokay_Click();
    void Command3_Click();

protected:
    bool Load() override;
    bool Init() override;
    void Destroy() override;

private:
    void show_state();
    MessageFlow& flow_;
    ShownMessage& shown_;
};

}  // namespace frame

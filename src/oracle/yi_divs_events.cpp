// The divination session's buttons and keys.
#include "oracle/yi_divs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <optional>

#include "controls/util.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "oracle/diary_queries.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace oracle {

using controls::q;
using frame::oapp;
using store::alltrim;

// ---------------------------------------------------------------- events

void yi_divs::cmd_query_Click() {
    // A session takes six queries at most, one for each entry of lbl_query. With gn_queryno
    // already at 6 the click is ignored without a message.
    if (gn_queryno >= 6) return;
    Divquery->txt_query->clear();
    divs_menu_query();
}

void yi_divs::cmdQueryOk_Click() {
    // Blanks at both ends are cut before the test, so a query made only of spaces counts as empty
    // and is refused like an untouched box.
    gc_querytext = alltrim(Divquery->txt_query->text().toStdString());
    // Refused before it is confirmed: a Yes to 70 would already announce the casting.
    if (gc_querytext.empty()) {
        ask(81);
        Divquery->txt_query->setFocus();
        return;
    }
    if (!ask(70)) return;
    // Painting is held until the handler returns, so the change from query panel to casting panel
    // shows as one step.
    controls::ScreenHold lock(this);
    // The three six-line methods are enabled again for each new query, because cmdCast_Click and
    // the methods themselves switch them off.
    for (auto* b : {cmdSelf, cmd69, cmdTri}) b->setEnabled(true);
    // The number goes up before the store and the menus run, so they already work with the new
    // query: the first confirmed query is number 1.
    ++gn_queryno;
    divs_query_store();
    Divquery->hide();
    divs_menu_session();
    divs_menu_cast();
}

void yi_divs::cmdQueryReDo_Click() {
    if (!ask(76)) return;
    Divquery->txt_query->clear();
    Divquery->txt_query->setFocus();
}

void yi_divs::cmdQueryCanc_Click() {
    if (!ask(75)) return;
    Divquery->hide();
    divs_menu_session();
}

void yi_divs::CmdInterrupt_Click() {
    if (!ask(71)) return;
    Divcaster->clear_and_hide(false);
    empty_codes();
    Divq2->hide();
    // Labels are numbered from 1 and the array from 0, so query 3 is entry 2. A query must have
    // been confirmed first, otherwise gn_queryno is 0 and the index has no entry.
    lbl_query[static_cast<size_t>(gn_queryno - 1)]->setText(q(std::to_string(gn_queryno) + ": " + kInterrupted));
    // An interrupted query still takes a row, so that row n of this table goes on matching query n
    // in lbl_query_MouseMove. Its oracleid of 0 marks it as having no oracle, and no tooltip is
    // shown for it. gn_queryno is not lowered either, so the query uses up one of the six.
    coracle_->append({{"oracleid", 0}, {"question", std::string(kInterrupted)}});
    divs_menu_session();
}

void yi_divs::cmdCast_Click() {
    // gn_yaocount is the place of the next line, 1 to 6. After the sixth line it stands at 7, and
    // a further click does nothing.
    if (gn_yaocount < 1 || gn_yaocount > 6) return;
    method_ = Method::Cast;
    // Disabled while the line is drawn, cAst would hand the focus on to the Guide button.
    const bool had_focus = focusWidget() == cmdCast;
    // The other three methods stay off once a single line is cast, because each of them starts
    // again at place 1 and would overwrite the lines already drawn.
    for (auto* b : {cmdSelf, cmd69, cmdTri, cmdCast}) b->setEnabled(false);
    {
        controls::ScreenHold lock(this);
        cast_random_sixteen();
        cast_yao_number();
        place_line();
        // place_line moves on to the next place, so a count of 7 means that the line just drawn
        // was the sixth and the hexagram is complete.
        if (gn_yaocount == 7) complete_cast();
        else cast_result_message();
        pause()(0.2);
    }
    cmdCast->setEnabled(true);
    // The focus returns to the cast button while it is shown; if completing the hexagram has
    // hidden it, Identify takes the focus, as the next step.
    if (had_focus) (cmdCast->isVisibleTo(this) ? cmdCast : cmdIdentify)->setFocus();
}

void yi_divs::cmdSelf_Click() {
    method_ = Method::Self;
    // The pauses below let a key or click through while the loop runs, so each button that could
    // start or break off a casting is disabled first.
    for (auto* b : {cmdSelf, cmd69, cmdTri, cmdCast, CmdInterrupt}) b->setEnabled(false);
    glsinglemovedone = false;
    gn_yaocount = 1;
    for (int i = 0; i < 6; ++i) {
        cast_random_sixteen();
        pause()(0.2);
        cast_yao_number();
        place_line();
        pause()(0.5);
    }
    complete_cast();
}

void yi_divs::cmd69_Click() {
    method_ = Method::One69;
    for (auto* b : {cmdSelf, cmd69, cmdTri, cmdCast, CmdInterrupt}) b->setEnabled(false);
    // The flag can still be true from an earlier query. Left so, this casting would use the second
    // kind of draw from its first line on.
    glsinglemovedone = false;
    gn_yaocount = 1;
    for (int i = 0; i < 6; ++i) {
        // Lines are drawn from sixteen until glsinglemovedone is true, and from twelve with
        // cast_yao_number2 afterwards. If the flag turns true at place 3, places 4 to 6 take the
        // second way, which keeps the hexagram to one moving line at most.
        if (!glsinglemovedone) {
            cast_random_sixteen();
            pause()(0.2);
            cast_yao_number();
        } else {
            cast_random_twelve();
            pause()(0.2);
            cast_yao_number2();
        }
        place_line();
        pause()(0.5);
    }
    complete_cast();
}

void yi_divs::cmdTri_Click() {
    // The number drawn below is used as a row number of the trigram table, so all eight rows must
    // be there before anything is changed.
    if (!tri_ || tri_->table().reccount() < 8) return;
    method_ = Method::Trigrams;
    for (auto* b : {cmdSelf, cmd69, cmdTri, cmdCast, CmdInterrupt}) b->setEnabled(false);
    gn_yaocount = 1;
    // The first trigram fills places 1 to 3 and the second places 4 to 6, as place_line moves on
    // by one place for each line.
    for (int t = 0; t < 2; ++t) {
        gnrandno = 0;
        cast_random_eight();
        const store::Row row = tri_->table().read(gnrandno);
        for (const char* f : {"tl1", "tl2", "tl3"}) {
            // A field holding 7 gives a 7 and other content gives an 8. A row with 7, 8, 8
            // therefore places those three numbers in that order, and this method yields no 6 or
            // 9, the numbers of moving lines.
            gn_divnum = alltrim(row.text(f)) == "7" ? 7 : 8;
            place_line();
        }
        pause()(0.5);
    }
    complete_cast();
}

void yi_divs::cmdGuide_Click() {
    gndivq2hide = gndivq2hide == 1 ? 2 : 1;
    apply_guide_visibility();
}

void yi_divs::cmdIdentify_Click() {
    if (!ask(72)) return;
    controls::ScreenHold lock(this);
    for (auto* l : Divcaster->lbl_castline) l->hide();
    // Identification comes before the headings, labels and sentences below, which are built from
    // the hexagram names and numbers.
    oracles_identify();
    Divq2->lblQheader->setText(gl_gua_changing ? "The Cast Hexagram & Second Hexagram" : "The Cast Hexagram");
    if (gl_gua_changing) oracle_secondgraphic();
    Divcaster->lbl_gua_cast->setText(q(lc_hchname_cast));
    // Without a changing line the second label is set to an empty text, so that no name from an
    // earlier query remains in it.
    Divcaster->lbl_gua_second->setText(q(gl_gua_changing ? lc_hchname_second : std::string()));
    Divcaster->lbl_gua_cast->show();
    Divcaster->lbl_gua_second->show();
    Divcmdident1->hide();
    Divcmdaltern1->hide();
    Divcmdtext1->show();
    Divq2->move(150, Divcaster->y() + Divcaster->height() + 4);
    apply_guide_visibility();

    const std::string& cr = oapp().cr;
    // The first draw picks the wording of the sentence. It has to be used up here, because the
    // second draw below overwrites gnrandno.
    cast_random_three();
    std::string sentence;
    switch (gnrandno) {
        case 1:
            sentence = "Your hexagram is " + lc_hchname_cast + ", " + lc_henname_cast + ", hexagram number " +
                       lc_hexno_cast + " in the King Wen sequence";
            break;
        case 2:
            sentence = "You have received hexagram number " + lc_hexno_cast + " in the King Wen sequence, " +
                       lc_hchname_cast + ", " + lc_henname_cast;
            break;
        default:
            sentence = "You have received hexagram " + lc_hchname_cast + ", " + lc_henname_cast + ", hexagram number " +
                       lc_hexno_cast + " in the King Wen sequence";
    }
    std::string t;
    // The second draw picks the reading advice independently of the sentence, so each of the two
    // branches can produce nine different texts.
    cast_random_three();
    if (gl_gua_changing) {
        t = sentence + ", changing to " + lc_hchname_second + ", " + lc_henname_second;
        switch (gnrandno) {
            case 1:
                t += ", King Wen sequence number " + lc_hexno_second + ".  " + cr +
                     "Read the Judgement text, and the Image commentary of the first hexagram, " +
                     "and also the texts of the moving or changing lines.  In addition, you should " +
                     "read the Judgement text and the Image text of the second hexagram.";
                break;
            case 2:
                t += ", hexagram number " + lc_hexno_second + " in the King Wen sequence.  " + cr +
                     "You should read the Judgement and Image texts of the first hexagram, " +
                     "and also the texts of any moving or changing lines.  In addition, you should " +
                     "read the Judgement and Image texts of the second hexagram.";
                break;
            default:
                t += ", hexagram number " + lc_hexno_second + " in the King Wen sequence.  " + cr +
                     "The following texts are to be considered : in the first hexagram the Judgement and Image "
                     "texts, " +
                     "as well as the texts of any moving lines; in the second hexagram, " +
                     "the Judgement and Image texts.";
        }
    } else {
        t = cr + sentence + "." + cr;
        // Here draws 2 and 3 share their opening and differ only in the last sentence, which
        // speaks of moving or of changing lines.
        if (gnrandno == 1)
            t += "Read the Judgement text, and the Image commentary of the cast hexagram.  " + cr + cr +
                 "Because this hexagram has no moving lines, none of the lines texts of the hexagram are " +
                 "to be considered.  Furthermore, there is no second hexagram.";
        else
            t += "You should read the Judgement text, and the Image commentary of the cast hexagram.  " + cr + cr +
                 "None of the lines texts of the hexagram are to be taken into account, " +
                 (gnrandno == 2 ? "because there are no moving lines. Furthermore, there is no second hexagram."
                                : "because there are no changing lines. Furthermore, there is no second hexagram.");
    }
    t += cr + "Click on <Texts> or press 'T' to read the oracle texts ....";
    Divq2->edt_identpage->set_value(t);
}

void yi_divs::cmdSession_Click() {
    if (!ask(73)) return;
    Divcaster->clear_and_hide(true);
    Divq2->hide();
    empty_codes();
    divs_menu_session();
}

void yi_divs::cmdTexts_Click() {
    if (ask(74)) open_diary_viewer();
}

void yi_divs::cmd_read_Click() {
    if (ask(78)) open_diary_viewer();
}

void yi_divs::open_diary_viewer() {
    auto& app = oapp();
    app.divination().gl_indivsession = true;
    app.dia_mems_init();
    auto& s = session();
    try {
        const auto file = frame::signed_in_table(1);
        auto& diary = s.use(file, "diary", store::OpenMode::Shared);
        // The day shown is taken from the last row of the diary, not from the clock. An empty
        // diary gives a blank date, and no row is then selected.
        const long long last = diary.table().reccount();
        const store::Date day = last > 0 ? diary.table().read(last).date("date") : store::Date{};
        app.diary().dia->ld_sessiondate = day;
        diary.set_filter(diary_filters::date_is(day));
        if (last > 0) diary.go(last);
        s.select("diary");
        {
            controls::ScreenHold lock(this);
            platform::ModalRunner::open("yi_diar2");
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(e.what());
    }
    // This part runs after a normal close and after a store error alike. The diary may have failed
    // to open, hence the tests; the casting tables' yao1 is selected again, and dia_mems_release
    // balances the dia_mems_init above.
    if (auto* d = s.find("diary")) d->clear_filter();
    if (s.used("diary")) s.close("diary");
    s.select("yao1");
    app.dia_mems_release();
}

void yi_divs::cmd_notes_Click() {
    if (ask(77)) divs_menu_notes();
}

// The notes already stored for the day (a second visit, or the sessions book) are what the panel
// shows and Save replaces; notes still waiting for an oracle are newer.
void yi_divs::read_stored_notes() {
    if (!notes_waiting_.empty()) return;
    auto& s = session();
    try {
        const auto file = frame::signed_in_table(1);
        auto& diary = s.use(file, "diary", store::OpenMode::Shared);
        const std::optional<std::string> stored = session_notes(diary.table(), gd_divsdate);
        // Stored notes made only of blanks do not replace what the session already knows.
        if (stored && !alltrim(*stored).empty()) gc_sessnotes = *stored;
    } catch (const std::exception&) {
        // unreadable now: the panel shows what this visit knows; Save reports what it meets
    }
    if (s.used("diary")) s.close("diary");
    s.select("yao1");
}

void yi_divs::divs_menu_notes() {
    read_stored_notes();
    // The copy is taken after the stored notes are read, so Cancel goes back to the diary's text
    // and not to an older one.
    gc_notes_beforeedit = gc_sessnotes;
    Divnotes1->edt_sess_notes->set_value(gc_sessnotes);
    Divnotes1->edt_sess_notes->setEnabled(false);
    Divcmdnotes1->show();
    for (auto* b : {CmdNotesEdit, cmdNotesSave, cmdNotesCancel}) b->show();
    CmdNotesEdit->setEnabled(true);
    cmdNotesCancel->setEnabled(true);
    // Save stays disabled until Edit is clicked, as there is nothing to save before the box can be
    // changed.
    cmdNotesSave->setEnabled(false);
    size_notes();
    Divnotes1->show();
    Divnotes1->raise();
    // The way back to the bookshelf is closed while the panel is open, so the session cannot end
    // over unsaved text; close_notes opens it again.
    Cmdbookshelf1->setEnabled(false);
}

void yi_divs::CmdNotesEdit_Click() {
    Divnotes1->edt_sess_notes->setEnabled(true);
    CmdNotesEdit->setEnabled(false);
    cmdNotesSave->setEnabled(true);
    Divnotes1->edt_sess_notes->setFocus();
}

void yi_divs::cmdNotesSave_Click() {
    const std::string text = Divnotes1->edt_sess_notes->value();
    // Three outcomes are told apart below: written to the diary, no row of the date to hold the
    // notes (waiting), and neither of these, where the panel stays open.
    bool waiting = false;
    const bool kept = controls::holding_screen(this, [&] {
        // The follow-up says the notes are kept only once they are in the diary.
        return frame::ask_then(79, [&] {
            auto& s = session();
            try {
                const auto file = frame::signed_in_table(1);
                auto& diary = s.use(file, "diary", store::OpenMode::Exclusive);
                // Without a row for the date the write reports false. The action then returns
                // false too, so that the follow-up does not claim the notes were kept.
                waiting = !write_session_notes(diary.table(), gd_divsdate, text);
                s.close("diary");
                s.select("yao1");
                return !waiting;
            } catch (const std::exception& e) {
                // Opening the table may itself be what failed, so it is closed only if it is in
                // use.
                if (s.used("diary")) s.close("diary");
                platform::Notices::warning(
                    "Your notes could not be written to your Oracles Diary; they stay in the "
                    "notes box.\n" +
                    std::string(e.what()));
                return false;
            }
        });
    });
    if (waiting) {
        // No oracle of the day holds them yet: the first one this session stores takes them.
        ask(200);
    } else if (!kept) {
        return;  // the text stays in the box for another try
    }
    gc_sessnotes = text;
    // A successful write empties the waiting text. read_stored_notes then reads the diary again,
    // and leaving the session asks its ordinary question.
    notes_waiting_ = waiting ? text : std::string();
    close_notes();
}

void yi_divs::cmdNotesCancel_Click() {
    if (!ask(80)) return;
    // The old text must be put back before close_notes, which clears the copy.
    gc_sessnotes = gc_notes_beforeedit;
    close_notes();
}

void yi_divs::close_notes() {
    Divcmdnotes1->hide();
    Divnotes1->hide();
    Divnotes1->edt_sess_notes->setEnabled(false);
    CmdNotesEdit->setEnabled(true);
    cmdNotesCancel->setEnabled(true);
    cmdNotesSave->setEnabled(false);
    Cmdbookshelf1->setEnabled(true);
    gc_notes_beforeedit.clear();
}

void yi_divs::size_notes() {
    // The panel and its box take the size chosen last.
    if (gndnsize == 2) {
        // The large panel ends at 70 + 465 = 535 and the small one at 312 + 220 = 532, so the
        // panel grows upward while its lower edge nearly stays in place. The box is resized with
        // it, 28 pixels narrower than the panel in both sizes.
        Divnotes1->setGeometry(150, 70, 620, 465);
        Divnotes1->edt_sess_notes->resize(592, 414);
    } else {
        Divnotes1->setGeometry(150, 312, 620, 220);
        Divnotes1->edt_sess_notes->resize(592, 168);
    }
}

void yi_divs::cmdSize_Click() {
    gndnsize = gndnsize == 1 ? 2 : 1;
    size_notes();
    // Caption and tooltip name what the next click will do, not the present size.
    if (gndnsize == 2) {
        cmdSize->set_caption("si&Ze down");
        cmdSize->setToolTip("Reduce the size of the Notes window ....");
    } else {
        cmdSize->set_caption("si&Ze up");
        cmdSize->setToolTip("Enlarge the size of the Notes window ....");
    }
}

void yi_divs::Cmdbookshelf1_Click() {
    // Notes that wait for an oracle would go with the session: the user decides.
    if (!notes_waiting_.empty()) {
        // Message 201 takes the place of the usual question 60, so the user answers only one
        // question on leaving.
        if (!ask(201)) return;
    } else if (!ask(60)) {
        return;
    }
    oapp().divination().gl_indivsession = false;
    release();
}

void yi_divs::lbl_query_MouseMove(int n) {
    auto* l = lbl_query[static_cast<size_t>(n - 1)];
    QString tip;
    // Row n belongs to query n. A query with no row yet, or one whose oracleid is 0, gets an empty
    // tooltip, which also removes an earlier one.
    if (coracle_ && n <= coracle_->table().reccount()) {
        const store::Row r = coracle_->table().read(n);
        if (r.number("oracleid") > 0) tip = q(alltrim(r.text("guastring")));
    }
    l->setToolTip(tip);
}

void yi_divs::keyPressEvent(QKeyEvent* e) {
    const QWidget* focus = focusWidget();
    const bool typing = focus && focus->isVisible() &&
                        (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus) ||
                         qobject_cast<const QTextEdit*>(focus));
    // Shift is left out of the test, so small and capital letters both work, while Ctrl, Alt and
    // Meta combinations go on to the base class.
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    controls::xcmdstd* command = nullptr;
    if (e->key() == Qt::Key_A) command = cmdCast;
    else if (e->key() == Qt::Key_I) command = cmdIdentify;
    else if (e->key() == Qt::Key_T) command = cmdTexts;
    // A key held down repeats, and without this test it would cast line after line.
    if (command && plain && !typing && !e->isAutoRepeat()) {
        // The key works only where the button itself could be clicked. Otherwise it is still
        // accepted and does nothing, for example T before the texts button is shown.
        if (command->isVisibleTo(this) && command->isEnabled()) command->click();
        e->accept();
        return;
    }
    controls::yidia::keyPressEvent(e);
}

bool yi_divs::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter || e->type() == QEvent::ToolTip)
        for (int i = 0; i < 6; ++i)
            if (o == lbl_query[static_cast<size_t>(i)]) lbl_query_MouseMove(i + 1);
    // The tooltip is set before the base class sees the event, so a tooltip about to appear
    // already has the current text. The event itself is not swallowed here.
    return controls::yidia::eventFilter(o, e);
}

}  // namespace oracle

/*
 * Lists the hexagrams in one of three orders and lets the user step through them and open the
 * reader at one. build_list has build_gua_list make the cursor, opens it in the host's session as
 * `c_gua`, and fills the list box in the same record order. From then on the record pointer of
 * `c_gua` is the shared state: a click moves it, and show_row and gotogua read whatever record it
 * stands on. The host has to set `session` before the panel is of use.
 */
#include "reader/gualist.h"
#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "gua/gua_text.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;
using store::alltrim;
using store::FieldDef;

std::shared_ptr<store::Table> empty_gua_list() {
    return store::Table::create_cursor({{FieldDef::chr("hexno", 2), FieldDef::chr("hchname", 12),
                                         FieldDef::chr("henname", 30), FieldDef::chr("hname", 50)},
                                        {}});
}

std::string gualist_title(int seq) {
    switch (seq) {
        case 2: return "List of Hexagrams in the Ma Wang-dui Sequence";
        case 3: return "List of Hexagrams in Shao Yung's Sequence";
        default: return "List of Hexagrams in King Wen's Sequence";
    }
}

std::shared_ptr<store::Table> build_gua_list(const store::Table& gua, int seq) {
    std::string key = ::gua::sequence_order(seq);
    if (key.empty()) key = "hexno";
    store::SelectSpec spec;
    spec.fields = {"hexno", "mwdno", "syno1", "hchname", "henname", "gualin1", "icon"};
    // Columns that `gua` lacks are dropped from the selection. erase returns the iterator after
    // the removed name, so the loop steps forward only when a name is kept.
    for (auto it = spec.fields.begin(); it != spec.fields.end();)
        it = gua.has_field(*it) ? it + 1 : spec.fields.erase(it);
    spec.computed = {{FieldDef::chr("hname", 200), [](const store::Row&) { return store::Value(std::string()); }}};
    // The key is compared as trimmed text, not as a number: "02" sorts before "10", but an
    // unpadded "2" would sort after it.
    spec.order_by = [key](const store::Row& a, const store::Row& b) {
        return alltrim(a.text(key)) < alltrim(b.text(key));
    };
    auto list = store::select_into_cursor(gua, spec);
    // hname is selected blank first, just to get a wide column, and filled here. With key syno1
    // holding "05" and the names A and B it becomes "05, A, B".
    list->replace_all([key](const store::Row& r) {
        return store::Values{
            {"hname", alltrim(r.text(key)) + ", " + alltrim(r.text("hchname")) + ", " + alltrim(r.text("henname"))}};
    });
    return list;
}

gualist::gualist(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Gualist1");
    resize(360, 560);
    using namespace controls;
    lblTitle = label(this, {.name = "lblTitle",
                            .place = {6, 4, 348, 40},
                            .points = 12,
                            .bold = true,
                            .align = Qt::AlignCenter,
                            .wrap = true});

    lstGua = new QListWidget(this);
    lstGua->setObjectName("lstGua");
    lstGua->setGeometry(6, 48, 348, 300);
    // Qt reports row -1 when the list loses its current item, as on clear(); that is no choice and
    // must not reach row_Click.
    connect(lstGua, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) row_Click(row);
    });
    connect(lstGua, &QListWidget::itemDoubleClicked, this, [this] { gotogua(); });

    pctGua = picture(this, {.name = "pctGua", .place = {6, 356, 110, 110}, .on_click = [this] { gotogua(); }});
    pctGua->setCursor(Qt::PointingHandCursor);
    lblDetails =
        label(this, {.name = "lblDetails", .text = "Hexagram Details", .place = {124, 356, 230, 60}, .wrap = true});
    lblHint = label(this, {.name = "lblHint",
                           .text = "Double-click on the list or once on the gua to turn to the hexagram",
                           .place = {124, 420, 230, 46},
                           .wrap = true});

    const auto sequence = [this](const char* name, const char* caption, int x, int seq) {
        return button(this, {.name = name, .caption = caption, .place = {x, 480, 112, 34}, .on_click = [this, seq] {
                                 sequence_Click(seq);
                             }});
    };
    cmdKingWen = sequence("cmdKingWen", "&King Wen", 6, 1);
    cmdMaWangDui = sequence("cmdMaWangDui", "&Ma Wang-dui", 124, 2);
    cmdShaoYung = sequence("cmdShaoYung", "&Shao Yung", 242, 3);
    hide();
}

// Dereferences `session` unchecked, so callers test it first.
store::WorkArea& gualist::c_gua() { return session->area("c_gua"); }

void gualist::build_list() {
    if (!session) return;
    // The selected alias is noted before `c_gua` is closed and reopened and is put back
    // afterwards, so code working on another table finds its selection unchanged.
    const std::string selected = session->selected_alias();
    session->close("c_gua");
    // All three are enabled first so that the statement below need only disable the button of the
    // order shown; any value other than 2 or 3 counts as King Wen there.
    for (auto* b : {cmdKingWen, cmdMaWangDui, cmdShaoYung}) b->setEnabled(true);
    auto list = build_gua_list(session->area("gua").table(), ccguaseq);
    store::WorkArea& area = session->use(list, "c_gua");
    if (!selected.empty() && selected != "c_gua" && session->used(selected)) session->select(selected);
    lblTitle->setText(QString::fromStdString(gualist_title(ccguaseq)));
    (ccguaseq == 2 ? cmdMaWangDui : ccguaseq == 3 ? cmdShaoYung : cmdKingWen)->setEnabled(false);
    // Held to the end of the method: filling the list and setting its row must not call row_Click
    // while list and cursor are still being brought into step. That is why show_row is called by
    // hand at the end.
    const QSignalBlocker block(lstGua);
    lstGua->clear();
    area.table().for_each(
        [this](const store::Row& r) { lstGua->addItem(QString::fromStdString(alltrim(r.text("hname")))); });
    area.go_top();
    lstGua->setCurrentRow(area.eof() ? -1 : 0);
    show_row();
}

void gualist::open_panel() {
    if (!session || !session->used("c_gua")) build_list();
    // build_list does nothing without a session, so the test is needed again before c_gua() is
    // used.
    if (!session) return;
    c_gua().go_top();
    {
        const QSignalBlocker block(lstGua);
        lstGua->setCurrentRow(c_gua().eof() ? -1 : 0);
    }
    show_row();
    // The host's close button disables the list box when it hides the panel, so each opening
    // enables it again.
    lstGua->setEnabled(true);
    show();
    raise();
}

void gualist::show_row() {
    if (!session || !session->used("c_gua") || c_gua().eof()) return;
    const store::Row& r = c_gua().row();
    // The same key and the same fallback as in build_gua_list, so the number in the details
    // matches the one in the list line.
    std::string key = ::gua::sequence_order(ccguaseq);
    if (key.empty()) key = "hexno";
    pctGua->set_picture(alltrim(r.text("icon")), platform::Fit::Stretch);
    lblDetails->setText(QString::fromStdString(alltrim(r.text(key)) + ", " + alltrim(r.text("hchname")) + "\n" +
                                               alltrim(r.text("henname"))));
}

void gualist::row_Click(int row) {
    if (!session || !session->used("c_gua")) return;
    // List rows count from 0 and records from 1: row 0 is record 1. This holds only because
    // build_list adds the items in record order.
    const long long n = row + 1;
    if (n < 1 || n > c_gua().table().reccount()) return;
    c_gua().go(n);
    show_row();
}

void gualist::gotogua() {
    if (!session || !session->used("c_gua") || c_gua().eof()) return;
    auto& app = oapp();
    // The reader is handed hexno whichever key the list is sorted by; the number shown in the line
    // may be a different one.
    app.reader().gc_guanum = alltrim(c_gua().text("hexno"));
    if (cmdlistclose) cmdlistclose->hide();
    hide();
    app.reader().gc_gua_footer = ::gua::one_hexagram_footer(app.reader().gc_guaseq_txt);
    app.reader().gl_guagroup = false;
    platform::ModalRunner::open("gua");
    if (after_reader) after_reader();
}

void gualist::sequence_Click(int seq) {
    // Only the panel's own order changes, not the user's gc_guaseq. The rebuild puts the pointer
    // back on the first row.
    ccguaseq = seq;
    build_list();
}

}  // namespace reader

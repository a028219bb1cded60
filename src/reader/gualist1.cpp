/*
 * Builds lists of the hexagrams that fit a choice and runs the panel that shows them. The builders
 * turn the choice into a row predicate and an order, and build_hexagram_list makes the cursor from
 * these. activateit picks the builder by gcgualistid, takes the choice values from the shared
 * reader hand-off and opens the result as `c_gua`, with the list box filled in the same order.
 * Clicks move the record pointer of `c_gua`; gotogua passes that record's hexno on and either
 * releases the surrounding form or opens the reader itself.
 */
#include "reader/gualist1.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QMouseEvent>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "platform/form.h"
#include "reader/gualist.h"

namespace reader {

using controls::q;
using frame::oapp;
using store::alltrim;
using store::FieldDef;

GroupSpec group_rule(const GroupChoice& c) {
    // The reader's own rule, fed with these values: the list and the reader cannot disagree.
    frame::ReaderHandoff h;
    // h is a local hand-off, so working out a rule leaves the shared one in oapp() untouched.
    h.gcwhichguagroup = c.code;
    h.lc_trival = c.lc_trival;
    h.ln_posval = c.ln_posval;
    h.lc_yaoval = c.lc_yaoval;
    h.ln_yy_select = c.ln_yy_select;
    h.gchlafilter = c.gchlafilter;
    return group_spec(h, 1);
}

std::shared_ptr<store::Table> build_hexagram_list(const store::Table& gua, const store::Predicate& members,
                                                  const std::string& order_tag) {
    // `dummy` lends its one blank, wide column to every selected row.
    const auto dummy = store::one_row_cursor("hname", kGroupListTextWidth);
    const store::Row blank = dummy->read(1);
    store::SelectSpec spec;
    spec.fields = {"hexno", "hchname", "henname", "gualin1", "icon", "kua"};
    // The column takes its definition, and so its width of 170, from `dummy`. It stays blank until
    // replace_all below composes the text.
    spec.computed = {{*dummy->field("hname"), [blank](const store::Row&) { return blank.get("hname"); }}};
    spec.where = members;
    spec.include_deleted = false;
    if (!order_tag.empty())
        spec.order_by = [order_tag](const store::Row& a, const store::Row& b) {
            // Trimmed text is compared, so keys need equal length to sort as numbers: "09" comes
            // before "10", a bare "9" after it.
            return alltrim(a.text(order_tag)) < alltrim(b.text(order_tag));
        };
    auto c_gua1 = store::select_into_cursor(gua, spec);
    // Reopened writable as `c_gua` and its text column filled.
    c_gua1->replace_all([](const store::Row& r) {
        return store::Values{{"hname", alltrim(r.text("hexno")) + ", " + alltrim(r.text("hchname")) + ", " +
                                           alltrim(r.text("henname"))}};
    });
    return c_gua1;
}

namespace {
GroupChoice choice_of(const std::string& code) {
    GroupChoice c;
    c.code = code;
    return c;
}
}  // namespace

std::shared_ptr<store::Table> build_group_list(const store::Table& gua, const std::string& code) {
    const GroupSpec g = group_rule(choice_of(code));
    // Only an order of "calfam" is carried over; any other order the rule names gives a list by
    // hexno.
    return build_hexagram_list(gua, g.members, g.order == "calfam" ? "calfam" : "hexno");
}

// The empty order tag leaves order_by unset, so the members keep the record order of `gua`.
// build_yinyang_list and build_analine_list do the same.
std::shared_ptr<store::Table> build_bagua_list(const store::Table& gua, const std::string& trival, int posval) {
    GroupChoice c = choice_of("TRI");
    c.lc_trival = trival;
    c.ln_posval = posval;
    return build_hexagram_list(gua, group_rule(c).members, "");
}

std::shared_ptr<store::Table> build_yinyang_list(const store::Table& gua, const std::string& yaoval, int yy_select) {
    GroupChoice c = choice_of("YY");
    c.lc_yaoval = yaoval;
    c.ln_yy_select = yy_select;
    return build_hexagram_list(gua, group_rule(c).members, "");
}

// The choice is ln_yy_select alone; the other values keep their defaults. This list is sorted by
// house2 instead of staying in record order.
std::shared_ptr<store::Table> build_house_list(const store::Table& gua, int yy_select) {
    GroupChoice c = choice_of("HS");
    c.ln_yy_select = yy_select;
    return build_hexagram_list(gua, group_rule(c).members, "house2");
}

// Does not pass through group_rule: the filter text itself becomes the predicate. With the
// fallback the result is still a proper cursor with no rows, so activateit can open it like the
// others.
std::shared_ptr<store::Table> build_analine_list(const store::Table& gua, const std::string& filter) {
    // A condition that cannot be read lists nothing rather than everything.
    const auto cond = line_condition(filter);
    return build_hexagram_list(gua, cond ? *cond : store::Predicate([](const store::Row&) { return false; }), "");
}

void put_empty_gua_list(store::DataSession& session) {
    // Read before `c_gua` is replaced and restored only if that area is still in use. If `c_gua`
    // itself was selected there is nothing to restore.
    const std::string selected = session.selected_alias();
    session.close("c_gua");
    session.use(empty_gua_list(), "c_gua");
    if (!selected.empty() && selected != "c_gua" && session.used(selected)) session.select(selected);
}

// ---------------------------------------------------------------- the panel

gualist1::gualist1(QWidget* host) : controls::xcntstd(host) {
    setObjectName("Gualist11");
    setGeometry(0, 0, 280, 599);
    // Without tracking Qt sends move events only while a button is held, and merely passing over
    // the bare surface would not hide the panel.
    setMouseTracking(true);

    using namespace controls;
    pctBackdrop = picture(this, {.name = "pctBackdrop", .picture = "bmps\\panleft1.gif", .place = {0, 0, 280, 599}});
    // A backdrop, not a control the pointer rests on: moving over it is moving over the panel.
    pctBackdrop->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The list, the picture and the labels form one block, so the pointer can go from the list
    // to the picture without crossing the bare surface.
    lstGua = new QListWidget(this);
    lstGua->setObjectName("lstGua");
    lstGua->setGeometry(30, 24, 220, 396);
    // clear() and an empty list give row -1, which is not a click.
    connect(lstGua, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) lstGua_Click(row);
    });
    connect(lstGua, &QListWidget::itemDoubleClicked, this, [this] { gotogua(); });

    pctGua = picture(this, {.name = "pctGua", .place = {30, 420, 100, 100}, .on_click = [this] { gotogua(); }});
    pctGua->setCursor(Qt::PointingHandCursor);
    lblGua = label(
        this, {.name = "lblGua", .text = "Hexagram Details", .place = {130, 420, 120, 100}, .align = Qt::AlignCenter});
    lblHint = label(this, {.name = "lblHint",
                           .text = "Double-click on the list or once on the gua to turn to the hexagram",
                           .place = {30, 520, 220, 50},
                           .align = Qt::AlignCenter});
    hide();
}

store::WorkArea& gualist1::c_gua() { return session->area("c_gua"); }

void gualist1::activateit() {
    if (!session || !session->used("gua")) return;
    QWidget* host = parentWidget();
    // Lives until the method returns, by whichever path, so the host is repainted once with the
    // finished panel and not in between. A null host is accepted.
    DrawingSuspended suspended(host);
    auto& app = oapp();
    // The id is optional and loses its value when the contents menu unloads. No value reads as "",
    // matches no builder, and the method leaves before `c_gua` is touched.
    const std::string id = app.reader().gcgualistid.value_or("");
    const store::Table& gua = session->area("gua").table();
    std::shared_ptr<store::Table> list;
    if (id == "GROUP") {
        list = build_group_list(gua, app.reader().gcwhichguagroup);
    } else if (id == "BAGUA") {
        // gotogua later looks at this code to decide whether to release the form, so it has to
        // name the trigram group by then.
        app.reader().gcwhichguagroup = "TRI";
        list = build_bagua_list(gua, app.reader().lc_trival, app.reader().ln_posval);
    } else if (id == "YINYANG") {
        list = build_yinyang_list(gua, app.reader().lc_yaoval, app.reader().ln_yy_select);
    } else if (id == "HOUSE") {
        list = build_house_list(gua, app.reader().ln_yy_select);
    } else if (id == "ANALINE") {
        // Has to run before the next line, because it is what makes gchlafilter.
        if (analine) analine();
        list = build_analine_list(gua, app.reader().gchlafilter);
    } else {
        return;  // only the five lists are built
    }
    // The new list is complete before the old `c_gua` is closed. The selected alias is kept across
    // the exchange.
    const std::string selected = session->selected_alias();
    session->close("c_gua");
    store::WorkArea& area = session->use(list, "c_gua");
    if (!selected.empty() && selected != "c_gua" && session->used(selected)) session->select(selected);

    {
        // Keeps clear() and setCurrentRow from calling lstGua_Click while the items are being
        // replaced; show_row below draws the first row instead.
        const QSignalBlocker block(lstGua);
        lstGua->clear();
        area.table().for_each([this](const store::Row& r) { lstGua->addItem(q(alltrim(r.text("hname")))); });
        area.go_top();
        lstGua->setCurrentRow(area.eof() ? -1 : 0);
    }
    // Undoes hide_panel, which hides and disables the list box separately from the panel. Showing
    // the panel alone would leave the list hidden.
    lstGua->setEnabled(true);
    lstGua->show();
    setGeometry(0, 0, 280, 599);
    show_row();
    show();
    raise();
    if (host) host->update();
}

void gualist1::show_row() {
    // With no current record, as in an empty list, the picture and label are left as they are.
    if (!session || !session->used("c_gua") || c_gua().eof() || c_gua().bof()) return;
    const store::Row& r = c_gua().row();
    pctGua->set_picture(alltrim(r.text("icon")), platform::Fit::Stretch);
    lblGua->setText(
        q(alltrim(r.text("hexno")) + ", " + alltrim(r.text("hchname")) + "\n" + alltrim(r.text("henname"))));
}

void gualist1::lstGua_Click(int row) {
    if (!session || !session->used("c_gua")) return;
    // Row 0 is record 1; a row beyond the last record is ignored.
    const long long n = row + 1;
    if (n < 1 || n > c_gua().table().reccount()) return;
    c_gua().go(n);
    {
        // The method can also be called directly, so the list box is brought to the same row. The
        // blocker keeps that from calling this method a second time.
        const QSignalBlocker block(lstGua);
        lstGua->setCurrentRow(row);
    }
    show_row();
}

void gualist1::gotogua() {
    if (!session || !session->used("c_gua") || c_gua().eof() || c_gua().bof()) return;
    auto& app = oapp();
    // The number is taken from the current record of `c_gua`, so a pick by the picture and one by
    // the list give the same result.
    app.reader().gc_guanum = alltrim(c_gua().text("hexno"));
    hide_panel();
    app.reader().gl_gotogua = true;
    // Trimmed and in upper case, so " tri " is recognised as "TRI".
    const std::string code = store::upper(alltrim(app.reader().gcwhichguagroup));
    if (code == "TRI" || code == "YY" || code == "HS" || code == "ANA") {
        // A selector: its Section II item opens the reader at gc_guanum.
        if (auto* form = dynamic_cast<platform::Form*>(window())) form->release();
        return;
    }
    {
        // The inner block ends the hold once open returns, so after_reader and the update below
        // work on a host that can paint again.
        DrawingSuspended suspended(parentWidget());
        platform::ModalRunner::open("gua");
    }
    if (after_reader) after_reader();
    if (parentWidget()) parentWidget()->update();
}

void gualist1::bare_MouseMove() { hide_panel(); }

void gualist1::hide_panel() {
    hide();
    lstGua->hide();
    // activateit is the counterpart that shows and enables the list again.
    lstGua->setEnabled(false);
}

void gualist1::mouseMoveEvent(QMouseEvent* e) {
    // Only the surface no control covers; a control that passes a move on does not count.
    QWidget* over = childAt(e->position().toPoint());
    // No child at the point and the backdrop at the point both mean bare surface. Over a label
    // that passed its move on, childAt returns that label and the panel stays.
    if (!over || over == pctBackdrop) bare_MouseMove();
    e->accept();
}

}  // namespace reader

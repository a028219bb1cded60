/*
 * Joins the diary with the hexagram table in memory and shows the result through a table model.
 * `build_oracle_list2` makes the view if needed, empties the model and refills it; the order
 * button then re-sorts the rows already held, without reading the tables again. The order itself
 * is kept in the application's options as `gclistorder`, from the control's constructor to its
 * destructor, so it outlasts a release of the rows. The two functions at the end serve a separate,
 * simpler tree widget and don't touch the model.
 */
#include "oracle/orlist.h"
#include "controls/kit.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <algorithm>
#include <unordered_map>

#include "controls/util.h"
#include "frame/app.h"
#include "frame/handoff_options.h"
#include "frame/presence.h"

namespace oracle {

using frame::oapp;
using store::Row;

namespace {
// Equal dates fall back to `oracleid`, which matches the sort that `oracle_list_rows` asks of the
// table, so a re-sorted list and a freshly read one agree.
bool ascending(const OracleListRow& a, const OracleListRow& b) {
    return a.date != b.date ? a.date < b.date : a.oracleid < b.oracleid;
}
// Only the date is reversed: two oracles of one day with ids 7 and 9 stay 7, 9. Calling
// `ascending` with its arguments swapped would give 9, 7.
bool descending(const OracleListRow& a, const OracleListRow& b) {
    return a.date != b.date ? b.date < a.date : a.oracleid < b.oracleid;
}
}  // namespace

std::vector<OracleListRow> oracle_list_rows(const store::Table& diary, const store::Table& gua,
                                            const std::string& order, bool include_deleted) {
    // The join by `kua`: the first `gua` row of each code (64 rows, read once).
    struct Names {
        std::string hexno, hchname;
    };
    std::unordered_map<std::string, Names> names;
    gua.select({{"kua", "hexno", "hchname"}, {}, {}, true, {}}, [&](const Row& r) {
        // `try_emplace` leaves an entry that is already there alone, so a repeated code keeps its
        // first names. The key is right-trimmed here and at the lookup below, so trailing blanks
        // can't keep equal codes apart.
        names.try_emplace(store::rtrim(r.text("kua")),
                          Names{store::rtrim(r.text("hexno")), store::rtrim(r.text("hchname"))});
        return true;
    });
    // Text other than exactly "DESC", an empty string included, gives ascending order.
    const bool desc = order == "DESC";
    std::vector<OracleListRow> rows;
    // An upper bound: diary rows without a matching hexagram are counted here but skipped below.
    rows.reserve(static_cast<size_t>(diary.count({}, include_deleted)));
    diary.select(
        {{"date", "question", "kua", "oracleid"}, {}, {{"date", desc}, {"oracleid", false}}, include_deleted, {}},
        [&](const Row& r) {
            const auto it = names.find(store::rtrim(r.text("kua")));
            if (it == names.end()) return true;
            OracleListRow o;
            o.date = r.date("date");
            // Trimmed before the cut, so leading blanks use up none of the 70; the outer `rtrim`
            // takes off the blanks that padding adds to a shorter question.
            o.querytext = store::rtrim(store::pad_right(store::alltrim(r.text("question")), 70));
            o.hexno = it->second.hexno;
            o.hchname = it->second.hchname;
            o.oracleid = r.get("oracleid").integer();
            rows.push_back(std::move(o));
            return true;
        });
    // SQL orders numbers as numbers and dates as their "YYYYMMDD" text: the same order as here.
    return rows;
}

void book_list_look(QTreeView* list, const std::vector<int>& widths, int stretch) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont lf = list->font();
    lf.setPointSize(8);
    list->setFont(lf);
    // The page's own colours: parchment, ink and the red of the ribbon for the chosen row.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, QColor(0xf6, 0xee, 0xda));
    pal.setColor(QPalette::AlternateBase, QColor(0xef, 0xe4, 0xc8));
    pal.setColor(QPalette::Text, QColor(0x14, 0x10, 0x0c));
    pal.setColor(QPalette::Highlight, QColor(0x8b, 0x10, 0x10));
    pal.setColor(QPalette::HighlightedText, QColor(0xfa, 0xf4, 0xe4));
    pal.setColor(QPalette::Button, QColor(0xd8, 0xc6, 0x9c));
    list->setPalette(pal);
    list->setAlternatingRowColors(true);
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    QHeaderView* head = list->header();
    head->setHidden(false);
    head->setStretchLastSection(false);
    head->setSectionResizeMode(QHeaderView::Fixed);
    // The stretch column is passed over, so its width is only a placeholder: with {66, 0, 26, 64}
    // and `stretch` 1, the 0 does not hide the question.
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (c == stretch) continue;
        if (widths[static_cast<size_t>(c)] == 0) list->hideColumn(c);
        else list->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    }
    // Has to follow the call that fixes all sections, which would otherwise undo it.
    head->setSectionResizeMode(stretch, QHeaderView::Stretch);
}

// The list's rows as the view asks for them: only the rows on screen are ever formatted.
class OracleListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A reset makes the view drop its current row, which is why callers select row 0 again
    // afterwards.
    void reset(std::vector<OracleListRow> rows, std::string datefmt) {
        beginResetModel();
        rows_ = std::move(rows);
        datefmt_ = std::move(datefmt);
        endResetModel();
    }
    void sort_rows(bool desc) {
        beginResetModel();
        std::stable_sort(rows_.begin(), rows_.end(), desc ? descending : ascending);
        endResetModel();
    }
    void release() {
        beginResetModel();
        // Swapping with an empty temporary frees the storage at once; `clear` would keep the
        // capacity.
        std::vector<OracleListRow>().swap(rows_);
        endResetModel();
    }
    const std::vector<OracleListRow>& rows() const { return rows_; }
    void set_row_height(int h) { row_height_ = h; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const char* const heads[4] = {"Date", "Question", "No.", "Hexagram"};
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) return {};
        return QString(heads[section]);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // The tree view also asks for the children of a row; answering 0 keeps the list flat.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        // Only the height matters, as the header sets the widths. Uniform row heights let the view
        // use one row's hint for the whole list.
        if (role == Qt::SizeHintRole) return QSize(0, row_height_);
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignTop);
        if (role != Qt::DisplayRole) return {};
        return QString::fromStdString(text(index.row(), index.column()));
    }
    // `row` must be in range, which `data` and `cell` check before they call; an unknown column
    // gives empty text.
    std::string text(int row, int column) const {
        const OracleListRow& o = rows_[static_cast<size_t>(row)];
        switch (column) {
            case 0: return frame::date_text(o.date, datefmt_);
            case 1: return o.querytext;
            case 2: return o.hexno;
            case 3: return o.hchname;
            default: return {};
        }
    }

private:
    std::vector<OracleListRow> rows_;
    std::string datefmt_;
    int row_height_ = 0;
};

// The model is a child of the control, which deletes it. It exists from the start, so `rows` and
// `cell` answer before there is a view.
orlist::orlist(store::DataSession& session, QWidget* parent)
    : controls::xcntstd(parent), session_(session), model_(new OracleListModel(this)) {
    setObjectName("orlist");
    resize(352, 370);
    // A strip of the list's own colour carries the order button above the list.
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, QColor(0xd8, 0xc6, 0x9c));
    setPalette(strip);
    cmdOrder = controls::button(
        this, {.name = "cmdOrder", .caption = "Mar Feb Jan", .place = {268, 2, 80, 32}, .on_click = [this] {
                   cmdOrder_Click();
               }});
    oapp().options().gclistorder = "ASC";
}

orlist::~orlist() { oapp().options().gclistorder.reset(); }

// The view is made when the list is first read: a menu opened without showing its list never
// builds or lays it out.
void orlist::make_view() {
    // Later calls stop here, so the double-click is connected once and reports once.
    if (lst_orlist) return;
    lst_orlist = new QTreeView(this);
    lst_orlist->setObjectName("lst_orlist");
    lst_orlist->setGeometry(0, 36, 352, 334);
    lst_orlist->setModel(model_);
    lst_orlist->setToolTip("double-click to view this oracle .....");
    book_list_look(lst_orlist, {66, 0, 26, 64}, 1);  // the question takes what the others leave
    // A question wraps within its column: rows of three lines show the 70 characters it keeps.
    lst_orlist->setWordWrap(true);
    // Measured after `book_list_look` has set the font. With a line spacing of 14, a row is 3 * 14
    // + 4 = 46 pixels high.
    model_->set_row_height(kRowLines * lst_orlist->fontMetrics().lineSpacing() + 4);
    connect(lst_orlist, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { lst_orlist_DblClick(i.row()); });
    QWidget::setTabOrder(lst_orlist, cmdOrder);  // the list first, as it stands on the page
    lst_orlist->show();
}

void orlist::build_oracle_list2() {
    make_view();
    // Emptied before the check below, so a table that isn't open leaves an empty list rather than
    // the previous rows.
    model_->release();
    if (!session_.used("diary") || !session_.used("gua")) return;
    model_->reset(oracle_list_rows(session_.area("diary").table(), session_.area("gua").table(),
                                   oapp().options().gclistorder.value_or("ASC"), !session_.hide_deleted),
                  oapp().gcdatefmt);
    if (model_->rowCount() > 0) lst_orlist->setCurrentIndex(model_->index(0, 0));
}

// The view and the chosen order stay, so the next build lists in the same order.
void orlist::release_list() { model_->release(); }

// Also works before the view exists: the order is stored and the next build reads it.
void orlist::cmdOrder_Click() {
    auto& order = oapp().options().gclistorder;
    const bool to_desc = order.value_or("ASC") != "DESC";
    order = to_desc ? "DESC" : "ASC";
    // The caption shows the order the next click will give: an ascending list reads "Mar Feb Jan".
    cmdOrder->set_caption(to_desc ? "Jan Feb Mar" : "Mar Feb Jan");
    model_->sort_rows(to_desc);
    if (lst_orlist && model_->rowCount() > 0) lst_orlist->setCurrentIndex(model_->index(0, 0));
}

int orlist::rows() const { return model_->rowCount(); }

std::string orlist::cell(int row, int column) const {
    if (row < 0 || row >= rows()) return {};
    return model_->text(row, column);
}

std::vector<long long> orlist::listed_ids() const {
    std::vector<long long> ids;
    ids.reserve(model_->rows().size());
    for (const auto& o : model_->rows()) ids.push_back(o.oracleid);
    return ids;
}

void orlist::lst_orlist_DblClick(int row) {
    // Without a handler from the host, a double-click does nothing.
    if (row < 0 || row >= rows() || !ondblclick) return;
    ondblclick(model_->rows()[static_cast<size_t>(row)].oracleid);
}

namespace {
std::string cut(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(0, n); }
}  // namespace

// The list of chosen oracles, as both selection forms show it: date, question, name.
QTreeWidget* oracle_list(QWidget* parent, QRect r, int question_width) {
    auto* l = new QTreeWidget(parent);
    l->setObjectName("lst_orlist");
    l->setGeometry(r);
    l->setColumnCount(3);
    l->setHeaderHidden(true);
    l->setRootIsDecorated(false);
    l->setToolTip("press <View> to open diary with these oracles .....");
    l->setColumnWidth(0, 80);
    l->setColumnWidth(1, question_width);
    l->setColumnWidth(2, 100);
    // `fill_oracle_list` does not show the widget, so that is left to its user.
    l->hide();
    return l;
}

// No join is done here: each row must bring `hchname` along with `date` and `question`.
void fill_oracle_list(QTreeWidget* l, const std::vector<store::Row>& rows, size_t question_chars) {
    l->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const auto& r : rows) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, controls::q(frame::date_text(r.date("date"), oapp().gcdatefmt)));
        it->setText(1, controls::q(cut(store::alltrim(r.text("question")), question_chars)));
        it->setText(2, controls::q(store::alltrim(r.text("hchname"))));
        items.push_back(it);
    }
    // The items have no owner until this call hands them to the widget, whose `clear` deletes them
    // at the next filling.
    l->addTopLevelItems(items);
}

}  // namespace oracle

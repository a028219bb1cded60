#include "oracle/orlist.h"

#include <QHeaderView>
#include <map>

#include "frame/app.h"
#include "frame/presence.h"

namespace oracle {

using frame::oapp;
using store::FieldDef;
using store::Row;

std::shared_ptr<store::Table> build_oracle_list(const store::Table& diary, const store::Table& gua,
                                                const std::string& order, bool include_deleted) {
    // The join by `kua`: the first `gua` row of each code.
    struct Names { std::string hexno, hchname; };
    auto names = std::make_shared<std::map<std::string, Names>>();
    gua.for_each([&](const Row& r) {
        const std::string k = store::rtrim(r.text("kua"));
        if (!names->count(k)) names->emplace(k, Names{r.text("hexno"), r.text("hchname")});
    });
    auto find = [names](const Row& r) -> const Names* {
        auto it = names->find(store::rtrim(r.text("kua")));
        return it == names->end() ? nullptr : &it->second;
    };
    const bool desc = order == "DESC";

    store::SelectSpec spec;
    spec.fields = {"date", "question", "kua", "kua3", "oracleid"};
    spec.computed = {
        {FieldDef::chr("querytext", 70), [](const Row& r) { return store::Value(store::alltrim(r.text("question"))); }},
        {FieldDef::chr("hexno", 2), [find](const Row& r) { return store::Value(find(r)->hexno); }},
        {FieldDef::chr("hchname", 12), [find](const Row& r) { return store::Value(find(r)->hchname); }},
    };
    spec.where = [find](const Row& r) { return find(r) != nullptr; };
    spec.include_deleted = include_deleted;
    spec.order_by = [desc](const Row& a, const Row& b) {
        const store::Date da = a.date("date"), db = b.date("date");
        if (da != db) return desc ? db < da : da < db;
        return a.number("oracleid") < b.number("oracleid");
    };
    return store::select_into_cursor(diary, spec);
}

orlist::orlist(store::DataSession& session, QWidget* parent) : controls::xcntstd(parent), session_(session) {
    setObjectName("orlist");
    resize(380, 290);
    lst_orlist = new QTreeWidget(this);
    lst_orlist->setObjectName("lst_orlist");
    lst_orlist->setGeometry(0, 40, 380, 250);
    lst_orlist->setColumnCount(4);
    lst_orlist->setHeaderHidden(true);
    lst_orlist->setRootIsDecorated(false);
    lst_orlist->setUniformRowHeights(true);
    lst_orlist->setToolTip("double-click to view this oracle .....");
    QFont lf = lst_orlist->font();
    lf.setPointSize(8);
    lst_orlist->setFont(lf);
    const int widths[4] = {60, 300, 20, 80};
    for (int c = 0; c < 4; ++c) lst_orlist->setColumnWidth(c, widths[c]);
    lst_orlist->header()->setStretchLastSection(false);
    connect(lst_orlist, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { lst_orlist_DblClick(lst_orlist->indexOfTopLevelItem(item)); });

    cmdOrder = new controls::xcmdstd(this);
    cmdOrder->setObjectName("cmdOrder");
    cmdOrder->setGeometry(300, 0, 80, 38);
    cmdOrder->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(cmdOrder, &QToolButton::clicked, this, [this] { cmdOrder_Click(); });

    oapp().gclistorder = "ASC";
    cmdOrder->set_caption("Mar Feb Jan");
    build_oracle_list2();
}

orlist::~orlist() { oapp().gclistorder.reset(); }

void orlist::build_oracle_list2() {
    if (session_.used("c_write")) session_.close("c_write");
    lst_orlist->clear();
    if (!session_.used("diary") || !session_.used("gua")) return;
    const std::string selected = session_.selected_alias();
    auto cursor = build_oracle_list(session_.area("diary").table(), session_.area("gua").table(),
                                    oapp().gclistorder.value_or("ASC"), !session_.hide_deleted);
    auto& c_write = session_.use(cursor, "c_write");
    if (!selected.empty() && session_.used(selected)) session_.select(selected);
    const std::string fmt = oapp().gcdatefmt;
    for (c_write.go_top(); !c_write.eof(); c_write.skip()) {
        auto* item = new QTreeWidgetItem(lst_orlist);
        item->setText(0, QString::fromStdString(frame::date_text(c_write.date("date"), fmt)));
        item->setText(1, QString::fromStdString(store::rtrim(c_write.text("querytext"))));
        item->setText(2, QString::fromStdString(store::rtrim(c_write.text("hexno"))));
        item->setText(3, QString::fromStdString(store::rtrim(c_write.text("hchname"))));
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(c_write.get("oracleid").integer()));
    }
    c_write.go_top();
    if (lst_orlist->topLevelItemCount() > 0) lst_orlist->setCurrentItem(lst_orlist->topLevelItem(0));
}

void orlist::cmdOrder_Click() {
    auto& order = oapp().gclistorder;
    const bool to_desc = order.value_or("ASC") != "DESC";
    order = to_desc ? "DESC" : "ASC";
    cmdOrder->set_caption(to_desc ? "Jan Feb Mar" : "Mar Feb Jan");
    build_oracle_list2();
}

std::vector<long long> orlist::listed_ids() const {
    std::vector<long long> ids;
    for (int i = 0; i < lst_orlist->topLevelItemCount(); ++i)
        ids.push_back(lst_orlist->topLevelItem(i)->data(0, Qt::UserRole).toLongLong());
    return ids;
}

void orlist::lst_orlist_DblClick(int row) {
    if (row < 0 || row >= lst_orlist->topLevelItemCount() || !ondblclick) return;
    ondblclick(lst_orlist->topLevelItem(row)->data(0, Qt::UserRole).toLongLong());
}

}  // namespace oracle

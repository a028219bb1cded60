/*
 * Edits essay texts in place, with the titles in a list and the chosen entry's text in a box.
 * Load() opens the table, Init() fills the list and shows record 1, and both a click on a title
 * and Close go through flush() first. `read_` holds the text as last read or written, and flush()
 * writes only when the box differs from it.
 */
#include "library/reswind.h"

#include "controls/util.h"
#include "library/essays.h"
#include "platform/notice.h"

namespace library {

using controls::q;

reswind::reswind() : controls::yiborder("reswind", platform::SessionKind::Own) {
    using namespace controls;
    lblHeader = label(
        this, {.name = "lblHeader", .text = "Browse Yi_Res", .place = {60, 58, 400, 28}, .points = 13, .bold = true});
    lstTitle = new QListWidget(this);
    lstTitle->setObjectName("lstTitle");
    lstTitle->setGeometry(60, 92, 250, 446);
    lstTitle->setTextElideMode(Qt::ElideNone);
    // itemClicked comes from the mouse and not from setCurrentRow(), so putting the selection back
    // in lstTitle_Click() does not call the handler again.
    connect(lstTitle, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { lstTitle_Click(lstTitle->row(i)); });
    edtArticle = box(this, {.name = "edtArticle", .place = {320, 92, 422, 400}});
    QFont f("DejaVu Serif");
    f.setPointSize(10);
    edtArticle->setFont(f);
    connect(edtArticle, &QPlainTextEdit::textChanged, this, [this] {
        // Each change restarts the 400 ms wait, so a run of typing ends in one write. Filling the
        // box also emits textChanged, which `loading_` keeps from counting as typing.
        if (!loading_) save_timer_.start();
    });
    save_timer_.setSingleShot(true);
    save_timer_.setInterval(400);
    connect(&save_timer_, &QTimer::timeout, this, [this] { flush(); });
    Command1 = button(this, {.name = "Command1", .caption = "Close", .place = {620, 502, 122, 36}, .on_click = [this] {
                                 Command1_Click();
                             }});
    Command1->setCursor(Qt::PointingHandCursor);
}

bool reswind::Load() {
    controls::yiborder::Load();
    const auto file = essays_file();
    if (!file) {
        platform::Notices::warning("The Essays are not on the shelf, so there is nothing to edit.");
        return false;
    }
    try {
        res_ = &session().use(*file, "yi_res1");
    } catch (const std::exception& e) {
        platform::Notices::warning(std::string("The Essays cannot be opened: ") + e.what());
        return false;
    }
    return true;
}

bool reswind::Init() {
    store::Table::Query all;
    all.fields = {"title1"};
    // Rows are taken to arrive in record order with none left out: list row 0 stands for record 1,
    // row 4 for record 5.
    res_->table().select(all, [&](const store::Row& r) {
        auto* item = new QListWidgetItem(q(store::rtrim(r.text("title1"))), lstTitle);
        item->setToolTip(item->text());
        return true;
    });
    if (lstTitle->count() > 0) {
        lstTitle->setCurrentRow(0);
        show_entry(1);
    } else {
        edtArticle->setEnabled(false);
    }
    return true;
}

void reswind::Unload() {
    save_timer_.stop();
    session().close_all();
    res_ = nullptr;
}

void reswind::show_entry(long long recno) {
    res_->go(recno);
    recno_ = recno;
    read_ = res_->text("memo1");
    loading_ = true;
    edtArticle->set_value(read_);
    loading_ = false;
}

bool reswind::flush() {
    save_timer_.stop();
    if (!res_ || recno_ == 0) return true;
    const std::string now = edtArticle->value();
    if (now == read_) return true;
    try {
        res_->table().replace(recno_, {{"memo1", now}});
    } catch (const std::exception& e) {
        platform::Notices::warning(std::string("The essay text could not be written: ") + e.what() +
                                   " It stays in the box; try again.");
        return false;
    }
    // Reached only after a successful write; on failure `read_` keeps the old text, so the next
    // flush() still sees a difference and tries again.
    read_ = now;
    return true;
}

void reswind::lstTitle_Click(int row) {
    if (row < 0 || row >= lstTitle->count()) return;
    if (!flush()) {
        // The click has already moved the highlight, so it goes back to the entry still in the
        // box: record 5 is row 4.
        lstTitle->setCurrentRow(static_cast<int>(recno_ - 1));
        return;
    }
    show_entry(row + 1);
}

void reswind::Command1_Click() {
    if (flush()) release();
}

}  // namespace library

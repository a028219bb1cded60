#include "controls/paging.h"

#include <QEvent>
#include <algorithm>

#include "controls/forms.h"
#include "controls/kit.h"
#include "controls/text_width.h"
#include "platform/clipboard.h"

namespace controls {

namespace {

bool is_blank(char c) { return c == ' '; }
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view trim_blanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Builds the pages in one pass: each laid-out line is appended to the page it belongs to.
class PageBuilder {
public:
    PageBuilder(int width, int height) : height_(height), rule_(separator_rule(width)) {}

    void place(std::string_view line) {
        line = trim_blanks(line);
        const bool empty =
            std::all_of(line.begin(), line.end(), [](char c) { return c == '\t' || c == '\v' || c == '\f'; });
        const bool separator = !empty && line.front() == '*';
        // A page holds `height` lines as drawn: a separator draws three (blank, rule, blank) and
        // goes whole onto the next page when they do not fit, unless the page is still empty.
        const int drawn = separator ? 3 : 1;
        if (pages_.empty() || (used_ > 0 && used_ + drawn > height_)) {
            pages_.emplace_back();
            used_ = 0;
        }
        used_ += drawn;
        std::string& page = pages_.back();
        if (empty) {
            page += '\r';
        } else if (separator) {
            page += '\r';
            page += rule_;
            page += "\r\r";
        } else {
            page += ' ';
            page += line;
            page += '\r';
        }
    }

    std::vector<std::string> finish() {
        if (pages_.empty()) pages_.emplace_back();
        // Only blanks are trimmed, so breaks at either end of a page stay: " abc\r" comes out
        // unchanged, "\r" becomes " \r".
        for (std::string& page : pages_) page = " " + std::string(trim_blanks(page));
        return std::move(pages_);
    }

private:
    int height_;
    std::string rule_;
    int used_ = 0;  // lines drawn on the last page
    std::vector<std::string> pages_;
};

// Wraps one source line (no breaks inside) into laid-out lines of at most `width` columns.
void wrap(std::string_view line, int width, std::vector<size_t>& starts, std::vector<int>& columns, PageBuilder& out) {
    // Trailing blanks never make a line of their own.
    size_t end = line.size();
    while (end > 0 && is_blank(line[end - 1])) --end;
    line = line.substr(0, end);
    // Character starts, so that cuts never split one, and the columns before each character.
    starts.clear();
    for (size_t i = 0; i < line.size(); ++i)
        if (!is_utf8_continuation(line[i])) starts.push_back(i);
    starts.push_back(line.size());
    const size_t chars = starts.size() - 1;
    columns.assign(1, 0);
    for (size_t k = 0; k < chars; ++k)
        columns.push_back(columns.back() + display_width(line.substr(starts[k], starts[k + 1] - starts[k])));
    size_t from = 0;  // in characters
    while (columns[chars] - columns[from] > width) {
        // The characters that fit the width from `from`; at least one, however wide.
        size_t fit = from + 1;
        while (fit < chars && columns[fit + 1] - columns[from] <= width) ++fit;
        // The last blank within the width (the character right after it may be one too).
        size_t brk = fit;
        while (brk > from && (brk == chars || line[starts[brk]] != ' ')) --brk;
        size_t first_text = from;
        while (first_text < brk && line[starts[first_text]] == ' ') ++first_text;
        if (brk > from && first_text < brk) {
            out.place(line.substr(starts[from], starts[brk] - starts[from]));
            from = brk;
            while (from < chars && line[starts[from]] == ' ') ++from;  // the blanks at the break
        } else {
            out.place(line.substr(starts[from], starts[fit] - starts[from]));
            from = fit;
        }
    }
    if (from < chars || chars == 0) out.place(line.substr(starts[from]));
}

}  // namespace

std::string separator_rule(int width) {
    // Width 60 gives 40 underscores, 25 gives 10 and 6 gives 6, so the rule never outgrows a
    // narrow page.
    return std::string(static_cast<size_t>(std::clamp(width - 20, std::min(width, 10), std::max(width, 1))), '_');
}

std::vector<std::string> cut_pages(const std::string& text, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    PageBuilder pages(width, height);
    std::vector<size_t> starts;
    std::vector<int> columns;
    const std::string_view all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        size_t brk = all.find_first_of("\r\n", pos);
        if (brk == std::string_view::npos) brk = all.size();
        wrap(all.substr(pos, brk - pos), width, starts, columns, pages);
        pos = brk;
        if (pos < all.size() && all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ++pos;
        ++pos;  // CR, CRLF or a lone LF: one break
    }
    return pages.finish();
}

// ---------------------------------------------------------------- the paging set

void PagingSet::cut_into_pages() {
    mpg = cut_pages(textfield, edtwidth, edtheight);
    mpagenos = static_cast<int>(mpg.size());
    // At 0 store_current_page changes nothing, so the first page stays in view until a caller
    // picks a number.
    edtpagecnt = 0;
    gc_current_page = mpg.front();
}

void PagingSet::store_current_page() {
    if (edtpagecnt >= 1 && edtpagecnt <= static_cast<int>(mpg.size()))
        gc_current_page = mpg[static_cast<size_t>(edtpagecnt - 1)];
}

namespace {
// The static inside the function is built on first use, so a provider can be registered during
// another file's static initialisation.
std::function<PagingSet&()>& provider() {
    static std::function<PagingSet&()> p;
    return p;
}
}  // namespace

PagingSet& paging_set() {
    // The provider is asked on each call, so a replaced application object is picked up; a
    // reference kept across the replacement would dangle.
    if (provider()) return provider()();
    static PagingSet own;
    return own;
}

void provide_paging_set(std::function<PagingSet&()> p) { provider() = std::move(p); }

// ---------------------------------------------------------------- pageturner

pageturner::pageturner(QWidget* parent) : xcntstd(parent) {
    setObjectName("pageturner");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    const QRect row = button_row(this, {.at = {3, 3}, .size = {66, 46}, .gap = 2},
                                 {{cmdBack,
                                   {.name = "cmdBack",
                                    .caption = "&Back",
                                    .picture = "icon\\back2.bmp",
                                    .tip = "Turn to the previous page in the text"}},
                                  {cmdForward,
                                   {.name = "cmdForward",
                                    .caption = "&Turn",
                                    .picture = "icon\\turn2.bmp",
                                    .tip = "Turn to the next page in the text"}},
                                  {cmdFirstPage,
                                   {.name = "cmdFirstPage",
                                    .caption = "&Opening",
                                    .picture = "icon\\opening.bmp",
                                    .tip = "Turn back to the opening page in the text"}}});
    resize(around(row));
    follow_host();
}

pageturner::~pageturner() { Destroy(); }

bool pageturner::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange) follow_host();
    return xcntstd::event(e);
}

void pageturner::follow_host() {
    // Dropping the old connection first keeps a former window's closing from reaching this turner.
    // Under a window that is no platform::Form, the destructor alone does the clipboard step.
    QObject::disconnect(closing_);
    if (auto* form = qobject_cast<platform::Form*>(window()))
        closing_ = QObject::connect(form, &platform::Form::closing, this, [this] { Destroy(); });
}

void pageturner::Destroy() {
    // Only once per life of the host: the form's closing, else the turner's own end.
    if (destroyed_) return;
    destroyed_ = true;
    platform::Clipboard::empty_if_ours();
}

void pageturner::texttoclipboard() {
    PagingSet& app = paging_set();
    auto* host = qobject_cast<yifrm1*>(window());
    // The program, the user and the host must all agree before the text goes out.
    if (app.glclipenabled && app.glcliptexton && clclipenabled) {
        platform::Clipboard::put_text(app.textfield);
        if (host) host->pctClipText->show();
    } else {
        platform::Clipboard::empty_if_ours();
        if (host) host->pctClipText->hide();
    }
}

void pageturner::edtpages_reset() {
    destroyed_ = false;  // a cut puts text on the clipboard again: the closing empties it again
    texttoclipboard();
    paging_set().cut_into_pages();
}

void pageturner::edtpgstore() {
    PagingSet& app = paging_set();
    app.store_current_page();
    app.gc_current_pagenum = "Page " + std::to_string(app.edtpagecnt) + " of " + std::to_string(app.mpagenos);
    // The label box is optional: without a text2 the label is still kept in gc_current_pagenum.
    if (auto* text2 = window()->findChild<QLineEdit*>("text2"))
        text2->setText(QString::fromStdString(app.gc_current_pagenum));
}

void pageturner::edtpgback() {
    PagingSet& app = paging_set();
    if (app.edtpagecnt > 1) --app.edtpagecnt;
}

void pageturner::edtpgforward() {
    PagingSet& app = paging_set();
    if (app.edtpagecnt < app.mpagenos) ++app.edtpagecnt;
}

void pageturner::edtpgrefresh() {
    const PagingSet& app = paging_set();
    bool back = true, turn = true, opening = true;
    // The single page is tested first because it is also page 1, which would leave Turn enabled.
    // Of 3 pages, page 1 enables only Turn, page 2 all three buttons, page 3 Back and Opening.
    if (app.mpagenos <= 1) back = turn = opening = false;
    else if (app.edtpagecnt == 1) back = opening = false;
    else if (app.edtpagecnt == app.mpagenos) turn = false;
    cmdBack->setEnabled(back);
    cmdForward->setEnabled(turn);
    cmdFirstPage->setEnabled(opening);
    if (auto* form = qobject_cast<platform::Form*>(window())) form->refresh_form();
}

void pageturner::open_text(xedtstd* display) {
    edtpages_reset();
    // The cut has just set the number to 0, so it must become 1 before edtpgstore reads it.
    paging_set().edtpagecnt = 1;
    edtpgstore();
    display->set_value(paging_set().gc_current_page);
    edtpgrefresh();
}

void pageturner::wire_standard(xedtstd* display) {
    auto show = [this, display] {
        edtpgstore();
        if (display) display->set_value(paging_set().gc_current_page);
        edtpgrefresh();
    };
    QObject::connect(cmdBack, &QToolButton::clicked, this, [this, show] {
        edtpgback();
        show();
    });
    QObject::connect(cmdForward, &QToolButton::clicked, this, [this, show] {
        edtpgforward();
        show();
    });
    QObject::connect(cmdFirstPage, &QToolButton::clicked, this, [show] {
        paging_set().edtpagecnt = 1;
        show();
    });
}

}  // namespace controls

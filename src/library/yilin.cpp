/*
 * Manages article resources, each a table in a file of its own, and supplies the logic of the
 * reader that shows them. Names are checked first, then files are created, copied, renamed or
 * deleted in steps chosen so that an existing file is not overwritten and a stopped operation
 * leaves no half-made resource under a real name. Create and copy build a temporary file and link
 * it into place; copy, rename and delete first hold the table open exclusively. The later
 * functions derive links between articles from their titles, keep the reading history, lay out
 * text and picture, and look up records.
 */
#include "library/yilin.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

#include "store/files.h"

namespace library::yilin {

using store::FieldDef;

// The one instance for the whole program, constructed at the first call and returned by reference,
// so that every caller changes the same state.
ManagerState& state() {
    static ManagerState s;
    return s;
}

store::TableDef resource_def() {
    store::TableDef d;
    d.fields = {FieldDef::chr("title", 50), FieldDef::memo("article"), FieldDef::memo("keywords"),
                FieldDef::picture("picture")};
    // The index is keyed on the upper-case title, so its order ignores the case in which a title
    // was typed.
    d.tags = {{"title", {{"title", store::KeyPart::Form::Upper}}}};
    return d;
}

// Accepts 3 to 8 characters from a-z, 0-9 and underscore: "a_1" passes, while "ab" and "A_1" do
// not. check_name applies the same rule with separate answers, so the two must change together.
bool valid_name(const std::string& name) {
    if (name.size() < 3 || name.size() > 8) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The order of the tests decides the answer. "Ab" is AgainstRule although it is also too short,
// and a short name already in the list is Refused, not Length. By the time the list is compared,
// `name` holds no capitals, so lowering the listed side is enough.
NameCheck check_name(const std::string& name, const std::vector<std::string>& listed) {
    if (name.empty() || name.find('@') != std::string::npos) return NameCheck::Refused;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return NameCheck::AgainstRule;
    for (const std::string& l : listed)
        if (store::lower(store::alltrim(l)) == name) return NameCheck::Refused;
    if (name.size() < 3 || name.size() > 8) return NameCheck::Length;
    return NameCheck::Usable;
}

std::string failure_cause(const std::exception& e) {
    // The store's own types are tested first, because their wording is fixed here and does not
    // depend on the text of the exception.
    if (dynamic_cast<const store::TableBusy*>(&e)) return "it is in use by another program";
    if (dynamic_cast<const store::TableDamaged*>(&e)) return "it is damaged";
    if (dynamic_cast<const store::DiskFull*>(&e)) return "the disk is full";
    std::string cause;
    if (const auto* s = dynamic_cast<const std::system_error*>(&e)) {
        cause = s->code().message();
    } else {
        // The store's and the file operations' texts end in their cause: "...: Permission denied."
        const std::string what = e.what();
        // The last ": " is taken, so nested messages shrink to the innermost cause: "cannot rename
        // a: Permission denied." gives "Permission denied." here and "permission denied" after the
        // full stop and the capital are dealt with.
        const auto at = what.rfind(": ");
        cause = at == std::string::npos ? what : what.substr(at + 2);
    }
    cause = store::alltrim(cause);
    while (!cause.empty() && cause.back() == '.') cause.pop_back();
    if (!cause.empty() && cause[0] >= 'A' && cause[0] <= 'Z') cause[0] = static_cast<char>(cause[0] - 'A' + 'a');
    // A cause that still contains a path or a temporary file's name means nothing to the reader of
    // a message, so a general phrase replaces it.
    if (cause.empty() || cause.find('/') != std::string::npos || cause.find(".new-") != std::string::npos)
        return "its file could not be written";
    return cause;
}

fs::path resource_file(const fs::path& folder, const std::string& name) {
    // Each path to a resource is built through this check, so a name with a slash or a dot throws
    // before it can reach another folder.
    if (!valid_name(name)) throw std::invalid_argument("not a resource name: " + name);
    return folder / (name + ".db");
}

std::vector<Listed> list_resources(const fs::path& folder) {
    std::vector<Listed> out;
    std::error_code ec;
    // An error while reading the folder ends the loop quietly, and the entries gathered up to then
    // are returned; a folder that cannot be opened gives an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        // Temporary files and journals drop out by their extension: "abc.db.new-12" has ".new-12"
        // and "abc.db-journal" has ".db-journal".
        if (p.extension() != ".db" || !valid_name(p.stem().string())) continue;
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        const QDate qd = QFileInfo(QString::fromStdString(p.string())).lastModified().date();
        const store::Date d{qd.year(), qd.month(), qd.day()};
        out.push_back({p.stem().string(), d});
    }
    // A directory is read in no particular order, so the list is sorted by name.
    std::sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return out;
}

// Empty unless someone assigns it through the returned reference. link_into_place runs it when the
// temporary file is complete but the final name is not yet taken.
std::function<void()>& before_link_hook() {
    static std::function<void()> hook;
    return hook;
}

namespace {

[[noreturn]] void fail(const std::string& what, const std::error_code& ec) {
    throw std::runtime_error(what + ": " + ec.message());
}

// Lies in the target's own folder, since a hard link cannot cross file systems; the process number
// keeps two running programs from sharing one temporary file.
fs::path temporary_for(const fs::path& target) {
    return fs::path(target.string() + ".new-" + std::to_string(::getpid()));
}

fs::path journal_of(const fs::path& file) { return fs::path(file.string() + "-journal"); }

// A journal whose table is gone repairs nothing; left beside a new file of that name, SQLite
// would play its pages into it.
void drop_stray_journal(const fs::path& target) {
    std::error_code ec;
    // symlink_status looks at the name itself, so even a link that points nowhere counts as an
    // existing file.
    if (!fs::exists(fs::symlink_status(target, ec))) fs::remove(journal_of(target), ec);
}

// Gives the finished file `tmp` the name `target` without ever replacing a file there; the
// temporary file is gone afterwards whatever happens.
void link_into_place(const fs::path& tmp, const fs::path& target) {
    try {
        if (auto& hook = before_link_hook()) hook();
    } catch (...) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
    drop_stray_journal(target);
    // Unlike a plain rename, link fails when the target exists, so a file that appeared after
    // require_free is still kept.
    const int rc = ::link(tmp.c_str(), target.c_str());
    // Saved at once, because removing the temporary file may change errno before the message is
    // built.
    const int err = errno;
    std::error_code ec;
    fs::remove(tmp, ec);
    if (rc != 0) throw std::runtime_error("cannot make " + target.string() + ": " + std::strerror(err));
}

// An early answer, before any work is done. Another program can still take the name afterwards,
// which is why the final link or rename refuses an existing file as well.
void require_free(const fs::path& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) throw std::runtime_error(target.string() + " already exists");
}

// Opens the resource through the store before its file is moved, copied or deleted: SQLite
// rolls back what a stopped write left in its journal, so the file alone holds every article,
// and while it is held no other copy of the program has it open.
std::shared_ptr<store::Table> hold(const fs::path& file, const std::string& name) {
    // The two specific handlers must precede the general one, or their types would be lost and
    // failure_cause could no longer tell a busy table from a damaged one. The caller keeps the
    // returned pointer alive for as long as the file has to stay held.
    try {
        return store::Table::open(file, store::OpenMode::Exclusive);
    } catch (const store::TableBusy&) {  // kept apart: the warning names the cause in its own words
        throw store::TableBusy("The resource " + store::proper(name) + " is in use by another program.");
    } catch (const store::TableDamaged&) {
        throw store::TableDamaged("The resource " + store::proper(name) + " is damaged.");
    } catch (const std::exception& e) {
        throw std::runtime_error("the resource " + store::proper(name) +
                                 " cannot be opened, so it was left as it is: " + e.what());
    }
}

}  // namespace

// Runs in rename and delete after the table file has been dealt with and before its old journal is
// removed.
std::function<void()>& between_steps_hook() {
    static std::function<void()> hook;
    return hook;
}

void create_resource(const fs::path& folder, const std::string& name) {
    const fs::path target = resource_file(folder, name);
    require_free(target);
    const fs::path tmp = temporary_for(target);
    try {
        // `t` ends with the try block, so this handle on the table is gone before the file gets
        // its final name.
        auto t = store::Table::create(tmp, resource_def());
        t->append({{"title", std::string(kNewTitle)}, {"article", std::string(kNewArticle)}});
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot create " + target.string() + ": " + e.what());
    }
    link_into_place(tmp, target);
}

void copy_resource(const fs::path& folder, const std::string& from, const std::string& to) {
    const fs::path source = resource_file(folder, from);
    const fs::path target = resource_file(folder, to);
    require_free(target);
    // Comes before the copy, since opening the table rolls back an unfinished write; the bytes
    // copied afterwards are complete without the journal.
    const auto held = hold(source, from);
    const fs::path tmp = temporary_for(target);
    std::error_code ec;
    fs::copy_file(source, tmp, fs::copy_options::none, ec);
    if (ec) {
        std::error_code rm;
        fs::remove(tmp, rm);
        fail("cannot copy " + source.string(), ec);
    }
    store::set_new_file_mode(tmp, ec);
    try {
        store::Table::open(tmp);  // a copy that is not a whole table is never put in place
    } catch (const std::exception& e) {
        std::error_code rm;
        fs::remove(tmp, rm);
        throw std::runtime_error("cannot copy " + source.string() + ": " + e.what());
    }
    link_into_place(tmp, target);
}

void rename_resource(const fs::path& folder, const std::string& from, const std::string& to) {
    if (from == kDefaultResource) throw std::runtime_error("the default resource keeps its name");
    const fs::path source = resource_file(folder, from);
    const fs::path target = resource_file(folder, to);
    require_free(target);
    const auto held = hold(source, from);
    // Has to precede the rename: afterwards the target exists, and a journal beside it would no
    // longer be seen as stray.
    drop_stray_journal(target);
    // One step, never over a file of that name: a crash leaves the resource under one name.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
        throw std::runtime_error("cannot rename " + source.string() + ": " + std::strerror(errno));
    if (auto& hook = between_steps_hook()) hook();
    // What a journal could repair was rolled back as the resource opened; one left is not hot.
    std::error_code ec;
    // The resource already has its new name, so a failure to remove the old journal is ignored
    // instead of being reported as a failed rename.
    fs::remove(journal_of(source), ec);
}

void delete_resource(const fs::path& folder, const std::string& name) {
    // A search limited to position 0 is a prefix test, so any name that begins with the default's
    // is refused too.
    if (name.rfind(kDefaultResource, 0) == 0) throw std::runtime_error("the default resource stays");
    const fs::path file = resource_file(folder, name);
    std::error_code ec;
    // Asked before hold, so that a missing file is reported as missing and not as a resource that
    // cannot be opened.
    if (!fs::exists(fs::symlink_status(file, ec)))
        fail("cannot delete " + file.string(), std::make_error_code(std::errc::no_such_file_or_directory));
    const auto held = hold(file, name);
    if (!fs::remove(file, ec)) {
        // remove returns false without an error code when the file has vanished in the meantime;
        // the reason is filled in so that the message has a cause.
        if (!ec) ec = std::make_error_code(std::errc::no_such_file_or_directory);
        fail("cannot delete " + file.string(), ec);
    }
    if (auto& hook = between_steps_hook()) hook();
    fs::remove(journal_of(file), ec);
}

std::vector<std::string> link_words(const std::vector<Article>& articles) {
    // Upper-case forms are prepared once, because the double loop below compares each article with
    // every other.
    std::vector<QString> texts, titles, uppers;
    texts.reserve(articles.size());
    for (const Article& a : articles) {
        texts.push_back(QString::fromStdString(a.text).toUpper());
        const std::string w = store::alltrim(a.title);
        titles.push_back(QString::fromStdString(w));
        uppers.push_back(titles.back().toUpper());
    }
    std::vector<std::string> out(articles.size());
    for (size_t a = 0; a < articles.size(); ++a) {
        std::string& k = out[a];
        for (size_t b = 0; b < articles.size(); ++b) {
            if (titles[b] == titles[a]) continue;  // never to itself, nor to its namesakes
            const QString& u = uppers[b];
            // A blank on one side is enough. The title "Fire" is found in "by fire." through the
            // blank before it and in "campfire burns" through the blank after it, but not in
            // "(fire)".
            if (texts[a].contains(u + QLatin1Char(' ')) || texts[a].contains(QLatin1Char(' ') + u))
                k += titles[b].toStdString() + " \r";
        }
    }
    return out;
}

std::shared_ptr<store::Table> az_cursor(const store::Table& resource) {
    store::SelectSpec spec;
    spec.fields = {"title"};
    // The upper-case column sits beside the title as written: lists can show the one and compare
    // with the other. It has the same 50 characters as the title field.
    spec.computed = {
        {FieldDef::chr("title2", 50), [](const store::Row& r) { return store::Value(store::upper(r.text("title"))); }}};
    spec.include_deleted = false;
    spec.order_by = [](const store::Row& a, const store::Row& b) {
        return store::upper(a.text("title")) < store::upper(b.text("title"));
    };
    return store::select_into_cursor(resource, spec);
}

std::vector<std::string> see_also(const std::string& keywords, const std::string& own_title) {
    std::vector<std::string> out;
    const std::string own = store::alltrim(own_title);
    size_t start = 0;
    // A separator at the very end adds no empty entry: "Heaven \rEarth \r" gives "Heaven" and
    // "Earth", and the loop stops with `start` at the end of the text.
    while (start < keywords.size()) {
        size_t end = keywords.find_first_of("\r\n", start);
        if (end == std::string::npos) end = keywords.size();
        const std::string line = store::rtrim(keywords.substr(start, end - start));
        if (line != own) out.push_back(line);
        start = end + 1;
        // A carriage return followed by a line feed is one line end. In "A\r\nB" `end` is 1 and
        // `start` becomes 2, then 3, so no empty line comes between A and B.
        if (end < keywords.size() && keywords[end] == '\r' && start < keywords.size() && keywords[start] == '\n')
            ++start;
    }
    // Sorted by byte value, so capitals come before small letters.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace library::yilin

namespace library::yilin {

// ---------------------------------------------------------------- the reader's logic

void History::record(const std::string& title) {
    // Appends even when the reader has gone back, and drops nothing: after A, B, C and a step back
    // to B, opening D gives A, B, C, D, and the next step back leads to C.
    titles_.push_back(title);
    position_ = size() - 1;
}

void History::go(int row) {
    if (row >= 0 && row < size()) position_ = row;
}

void History::back() {
    if (position_ > 0) --position_;
}

void History::forward() {
    if (position_ + 1 < size()) ++position_;
}

const std::string& History::current() const {
    // A static, because the function returns a reference and needs something lasting to refer to
    // while the history is empty.
    static const std::string none;
    return position_ < 0 ? none : titles_[static_cast<size_t>(position_)];
}

ArticleParts article_parts(QSize area, int view, bool picture_alone, bool has_picture) {
    const int w = area.width(), h = area.height(), gap = 3;
    const QRect whole(0, 0, w, h);
    if (!has_picture) return {whole, {}};
    // The halves stand 6 pixels apart, and the second takes the odd pixel: a width of 101 gives 47
    // on the left and 48 from x = 53. In the results the article's rectangle comes first and the
    // picture's second, an empty one meaning not shown.
    const QRect left(0, 0, w / 2 - gap, h), right(w / 2 + gap, 0, w - w / 2 - gap, h);
    const QRect top(0, 0, w, h / 2 - gap), bottom(0, h / 2 + gap, w, h - h / 2 - gap);
    switch (view) {
        case 2: return {right, left};
        case 3: return {left, right};
        case 4: return {bottom, top};
        case 5: return {top, bottom};
        default: return picture_alone ? ArticleParts{{}, whole} : ArticleParts{whole, {}};
    }
}

QRect fitted(QSize picture, QSize frame, int fit) {
    if (picture.isEmpty() || frame.isEmpty()) return {};
    switch (fit) {
        case 1: {
            // Scaled to the largest size that keeps the proportions, then centred: a 200 by 100
            // picture in a 300 by 300 frame becomes 300 by 150 at (0, 75).
            const QSize s = picture.scaled(frame, Qt::KeepAspectRatio);
            return {QPoint((frame.width() - s.width()) / 2, (frame.height() - s.height()) / 2), s};
        }
        case 2: return {QPoint(0, 0), frame};
        // Natural size from the top left corner, which may reach beyond the frame.
        default: return {QPoint(0, 0), picture};
    }
}

std::optional<long long> find_article(const store::Table& resource, const std::string& title, TitleMatch how) {
    std::optional<long long> found;
    if (how == TitleMatch::Exact) {
        // The store narrows by a bound value; the whole comparison, leading blanks included, is ours.
        resource.scan("", std::nullopt, true, false, store::Filter::contains("title", title), [&](const store::Row& r) {
            if (store::alltrim(r.text("title")) != title) return true;
            found = r.recno;
            return false;
        });
        return found;
    }
    // Case is folded by Qt on both sides, and titles are compared whole. Returning true from the
    // callback goes on to the next row and false stops, so the first match wins among equal
    // titles.
    const QString wanted = QString::fromStdString(title).toUpper();
    resource.scan("", std::nullopt, true, false, [&](const store::Row& r) {
        if (QString::fromStdString(store::alltrim(r.text("title"))).toUpper() != wanted) return true;
        found = r.recno;
        return false;
    });
    return found;
}

long long live_count(const store::Table& resource) { return resource.count({}, false); }

std::optional<long long> nth_live(const store::Table& resource, long long k) {
    // Rows count from 1. With k = 3 the scan passes two rows and stops at the third; a k beyond
    // the last row leaves the result empty.
    if (k < 1) return std::nullopt;
    std::optional<long long> found;
    long long seen = 0;
    resource.scan("", std::nullopt, true, false, [&](const store::Row& r) {
        if (++seen < k) return true;
        found = r.recno;
        return false;
    });
    return found;
}

bool any_links(const store::Table& resource) {
    // Compares with the same value remove_links writes, so the answer is false once that has run.
    return resource.count(!store::Filter::whole("keywords", std::string()), false) > 0;
}

void update_links(store::Table& resource) {
    std::vector<Article> articles;
    std::vector<long long> recnos;
    store::Table::Query q;
    q.fields = {"title", "article"};
    q.include_deleted = false;
    // All titles and texts are read before anything is written, since the links of one article
    // depend on the titles of all the others. The two vectors grow together, so one index serves
    // both.
    resource.select(q, [&](const store::Row& r) {
        articles.push_back({r.text("title"), r.text("article")});
        recnos.push_back(r.recno);
        return true;
    });
    const std::vector<std::string> words = link_words(articles);
    std::map<long long, std::string> by_recno;
    for (size_t i = 0; i < recnos.size(); ++i) by_recno[recnos[i]] = words[i];
    // Rows are matched by record number, not by position. The second function admits only the
    // records read above, so the lookup never adds an empty entry; an article with no matches gets
    // an empty field, which clears its old links.
    resource.replace_all(
        [&](const store::Row& r) {
            return store::Values{{"keywords", by_recno[r.recno]}};
        },
        [&](const store::Row& r) { return !r.deleted && by_recno.count(r.recno); });
}

void remove_links(store::Table& resource) { resource.update("keywords", std::string(), {}, false); }

}  // namespace library::yilin

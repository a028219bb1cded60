// Work areas (a record pointer, order and filter over a table), data sessions and cursors.
#include "store/store.h"

#include <algorithm>

namespace store {

// ---------------------------------------------------------------- work areas

WorkArea::WorkArea(std::string alias, std::shared_ptr<Table> table, DataSession* session)
    : alias_(lower(alias)), table_(std::move(table)), session_(session) {
    if (!table_) throw StoreError("No table given for the alias " + alias_ + ".");
    go_top();
}

// An area without a session shows marked rows. The session is held by a plain pointer, so it has
// to outlive the area.
bool WorkArea::hide_deleted() const { return session_ && session_->hide_deleted; }

bool WorkArea::visible(const Row& r) const {
    if (hide_deleted() && r.deleted) return false;
    return !filter_ || filter_(r);
}

long long WorkArea::recno() const {
    if (!eof_) return recno_;
    long long n = table_->reccount();
    // At the end the number is one past the last record, 6 for five rows, but 0 for an empty
    // table.
    return n == 0 ? 0 : n + 1;
}

const Row& WorkArea::row() const { return row_; }

// The next visible row (that `also` accepts) after `start` in the current order, or from
// the top (bottom) when `start` is empty.
std::optional<Row> WorkArea::step_from(std::optional<long long> start, bool forward, const Predicate& also) const {
    std::optional<Row> out;
    auto visit = [&](const Row& r) {
        if (also && !also(r)) return true;
        out = r;
        return false;
    };
    // A filter given as a Filter goes to the table with the scan; one given only as a predicate is
    // tested here on each row. Either way `also` sees only rows that passed the filter.
    if (where_) {
        table_->scan(order_, start, forward, !hide_deleted(), *where_, visit);
    } else {
        table_->scan(order_, start, forward, !hide_deleted(), [&](const Row& r) {
            if (filter_ && !filter_(r)) return true;
            return visit(r);
        });
    }
    return out;
}

void WorkArea::land(const Row& r) {
    row_ = r;
    recno_ = r.recno;
    eof_ = bof_ = false;
}

void WorkArea::set_eof() {
    // Leaves bof_ as it is; go_top and go_bottom set it themselves, as no visible row means both
    // ends at once.
    row_ = table_->blank_row();
    recno_ = 0;
    eof_ = true;
}

void WorkArea::go_top() {
    if (auto r = step_from(std::nullopt, true)) {
        land(*r);
    } else {
        set_eof();
        bof_ = true;
    }
}

void WorkArea::go_bottom() {
    if (auto r = step_from(std::nullopt, false)) {
        land(*r);
    } else {
        set_eof();
        bof_ = true;
    }
}

// The filter, the order and the mark play no part, so the current row may be a hidden one; skip
// allows for this.
void WorkArea::go(long long n) {
    // Record numbers run 1..reccount(): the row is there exactly when n is in range.
    auto r = n >= 1 ? table_->try_read(n) : std::nullopt;
    if (!r) throw StoreError("The record " + std::to_string(n) + " is out of range in " + alias_ + ".");
    land(*r);
}

void WorkArea::skip(long long n) {
    if (n == 0) {
        refresh();
        return;
    }
    for (long long i = 0; i < n; ++i) {
        if (eof_) return;
        auto r = step_from(recno_, true);
        if (!r) {
            set_eof();
            return;
        }
        land(*r);
    }
    for (long long i = 0; i > n; --i) {
        // From EOF the first step back lands on the last visible row: with five rows, skip(-2)
        // from there ends on the fourth.
        auto r = eof_ ? step_from(std::nullopt, false) : step_from(recno_, false);
        if (!r) {
            // Before the first visible row: BOF, the pointer stays on that row.
            if (!eof_ && !visible(row_)) go_top();
            // Set after go_top, since landing on a row clears it.
            bof_ = true;
            return;
        }
        land(*r);
    }
}

void WorkArea::refresh() {
    if (eof_ || recno_ == 0) {
        row_ = table_->blank_row();
        return;
    }
    // land clears bof_, but reading the same row again must not change the position.
    bool b = bof_;
    if (recno_ > table_->reccount()) {
        set_eof();
        return;
    }
    land(table_->read(recno_));
    bof_ = b;
}

void WorkArea::set_order(const std::string& tag) {
    if (!tag.empty() && !table_->has_tag(tag))
        throw StoreError("The table of " + alias_ + " has no index tag named " + tag + ".");
    // The pointer does not move; the next step goes from the current record in the new order.
    order_ = lower(tag);
}

void WorkArea::set_filter(Predicate pred) {
    filter_ = std::move(pred);
    // Cleared because step_from prefers where_ and would go on using the old filter.
    where_.reset();
}

void WorkArea::set_filter(const Filter& where) {
    // Both forms are kept: filter_ for testing a single row, where_ for handing to the table. The
    // lambda has its own copy, so the caller's filter may go away.
    filter_ = [where](const Row& r) { return where.matches(r); };
    where_ = where;
}

bool WorkArea::locate(Predicate pred) {
    // Kept for continue_locate. The search starts at the top whatever the current row; an empty
    // predicate accepts the first visible row.
    locate_ = std::move(pred);
    auto r = locate_ ? step_from(std::nullopt, true, locate_) : step_from(std::nullopt, true);
    found_ = r.has_value();
    if (r) {
        land(*r);
    } else {
        set_eof();
    }
    return found_;
}

bool WorkArea::continue_locate() {
    if (eof_) {
        found_ = false;
        return false;
    }
    auto r = step_from(recno_, true, locate_);
    found_ = r.has_value();
    if (r) {
        land(*r);
    } else {
        set_eof();
    }
    return found_;
}

bool WorkArea::seek(const std::string& key) {
    if (order_.empty()) throw StoreError("No index order is set in " + alias_ + " for a seek.");
    Row first;
    auto near = table_->seek(order_, key, !hide_deleted(), &first);
    std::optional<Row> r;
    // The table's seek knows nothing of the filter, so its nearest row is tested here and, if
    // refused, the next visible row in the order is taken.
    if (near.recno) {
        if (!filter_ || filter_(first)) r = first;
        else r = step_from(*near.recno, true);
    }
    if (!r) {
        found_ = false;
        set_eof();
        return false;
    }
    // The table's verdict holds only for its own nearest row; after a step the new row's key is
    // compared. If SMITH is filtered out and SMITHERS follows, a seek for SMITH lands there with
    // found true; if TAYLOR follows, the pointer still rests on it but found is false.
    found_ = (r->recno == near.recno && near.found) ||
             (r->recno != near.recno && begins_with(table_->key_of(order_, r->recno), rtrim(key)));
    land(*r);
    return found_;
}

long long WorkArea::count(const Predicate& pred) const {
    // Without a predicate, and with no filter or one the table can use, the count is left to the
    // table. The other overload comes back here for a filter that is only a predicate, but with a
    // predicate of its own, so the two cannot call each other endlessly.
    if (!pred && (!filter_ || where_)) return count(Filter());
    long long n = 0;
    table_->scan("", std::nullopt, true, !hide_deleted(), [&](const Row& r) {
        if ((!filter_ || filter_(r)) && (!pred || pred(r))) ++n;
        return true;
    });
    return n;
}

long long WorkArea::count(const Filter& where) const {
    if (filter_ && !where_) return count([&where](const Row& r) { return where.matches(r); });
    return table_->count(where_ ? *where_ && where : where, !hide_deleted());
}

void WorkArea::replace(const Values& values) {
    if (eof_ || recno_ == 0) throw StoreError("There is no current row in " + alias_ + " to change.");
    table_->replace(recno_, values);
    // Read again because the table may store a value cut or rounded. The row stays current even if
    // it no longer passes the filter.
    refresh();
}

long long WorkArea::append_blank() { return append({}); }

long long WorkArea::append(const Values& values) {
    long long n = table_->append(values);
    land(table_->read(n));
    return n;
}

void WorkArea::delete_current(bool deleted) {
    if (eof_ || recno_ == 0) throw StoreError("There is no current row in " + alias_ + " to delete.");
    table_->mark_deleted(recno_, deleted);
    // A row just marked stays current even when marked rows are hidden; only later steps pass over
    // it.
    refresh();
}

void WorkArea::replace_all(const std::function<Values(const Row&)>& change, const Predicate& pred) {
    table_->replace_all(change, [&](const Row& r) { return visible(r) && (!pred || pred(r)); });
    refresh();
}

// ---------------------------------------------------------------- data sessions

WorkArea& DataSession::use(const std::filesystem::path& file, const std::string& alias, OpenMode mode) {
    // Without an alias the file name serves, less its extension and in lower case: Orders.db opens
    // as orders.
    std::string a = lower(alias.empty() ? file.stem().string() : alias);
    close(a);  // frees the old opening first, so the same file can be reopened exclusively
    auto table = Table::open(file, mode);
    return use(std::move(table), a);
}

WorkArea& DataSession::use(std::shared_ptr<Table> table, const std::string& alias) {
    std::string a = lower(alias);
    if (a.empty()) throw StoreError("A work area needs an alias.");
    // Built before the map is touched, so a constructor that throws leaves an area already under
    // this alias in place. Otherwise the new area takes its slot, and references to the earlier
    // one must not be used again.
    auto area = std::make_unique<WorkArea>(a, std::move(table), this);
    auto& slot = areas_[a];
    slot = std::move(area);
    selected_ = a;
    return *slot;
}

WorkArea& DataSession::area(const std::string& alias) {
    WorkArea* a = find(alias);
    if (!a) throw StoreError("The alias " + alias + " is not in use.");
    return *a;
}

WorkArea* DataSession::find(const std::string& alias) {
    auto it = areas_.find(lower(alias));
    return it == areas_.end() ? nullptr : it->second.get();
}

bool DataSession::used(const std::string& alias) const { return areas_.count(lower(alias)) != 0; }

void DataSession::close(const std::string& alias) {
    std::string a = lower(alias);
    areas_.erase(a);
    if (selected_ == a) selected_.clear();
}

void DataSession::close_all() {
    areas_.clear();
    selected_.clear();
}

std::vector<std::string> DataSession::aliases() const {
    std::vector<std::string> v;
    for (const auto& [a, _] : areas_) v.push_back(a);
    return v;
}

void DataSession::select(const std::string& alias) {
    // Called for its exception: an unknown alias leaves the selection as it was.
    area(alias);
    selected_ = lower(alias);
}

WorkArea* DataSession::selected() { return selected_.empty() ? nullptr : find(selected_); }

// ---------------------------------------------------------------- cursors

std::shared_ptr<Table> select_into_cursor(const Table& source, const SelectSpec& spec) {
    TableDef def;
    std::vector<std::string> names;
    if (spec.fields.empty()) {
        def.fields = source.fields();
    } else {
        for (const auto& n : spec.fields) {
            auto f = source.field(n);
            if (!f) throw StoreError("The table has no field named " + n + " to select.");
            def.fields.push_back(*f);
        }
    }
    // Taken before the computed columns join the definition, because these names are read from the
    // source row, where get throws for an unknown one.
    for (const auto& f : def.fields) names.push_back(f.name);
    for (const auto& c : spec.computed) def.fields.push_back(c.field);

    std::vector<Row> rows;
    source.for_each([&](const Row& r) {
        if (!spec.include_deleted && r.deleted) return;
        if (spec.where && !spec.where(r)) return;
        // Rows are copied out first, as sorting needs them all at once; the stable sort keeps rows
        // that compare equal in the order of the visit.
        rows.push_back(r);
    });
    if (spec.order_by) std::stable_sort(rows.begin(), rows.end(), spec.order_by);

    auto cursor = Table::create_cursor(def);
    cursor->append_rows([&](const auto& add) {
        for (const Row& r : rows) {
            Values v;
            for (const auto& n : names) v.emplace_back(n, r.get(n));
            for (const auto& c : spec.computed) v.emplace_back(c.field.name, c.value(r));
            add(v);
        }
    });
    return cursor;
}

std::shared_ptr<Table> one_row_cursor(const std::string& field, int width) {
    auto cursor = Table::create_cursor(TableDef{{FieldDef::chr(field, width)}, {}});
    // Appending no values gives the cursor its single row, with the field left blank.
    cursor->append();
    return cursor;
}

}  // namespace store

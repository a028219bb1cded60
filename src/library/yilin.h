// The Yi Lin's resources: one table file per resource in the `yilin` folder, the name rule that
// guards every path built from a typed name, the file operations of the manager and the link
// rule by which an article's text points to the other articles' titles.
#pragma once

#include <QRect>
#include <QSize>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"

namespace library::yilin {

namespace fs = std::filesystem;

inline constexpr const char* kDefaultResource = "korvale";

// The manager's variables, which outlive it: the selected resource (lower case), the name
// panel's function (0 none, 1 new, 2 copy, 3 rename) and the listing's count.
struct ManagerState {
    std::string gcyilin;
    int gnlinfunction = 0;
    int gnlin = 0;
};
ManagerState& state();

// `title` C(50), `article` M, `keywords` M, `picture` G; the tag `title` on upper(title).
store::TableDef resource_def();

// The row a new resource holds.
inline constexpr const char* kNewTitle = "Author's Note";
inline constexpr const char* kNewArticle = "Write an introductory description here .....";

// 3 to 8 characters of a-z, 0-9 and "_".
bool valid_name(const std::string& name);

// What Save on the name panel answers for a typed name (trimmed and in lower case by the
// caller): refused (185: empty, the placeholder "@", or a name the listing already holds),
// against the rule of names (a character other than a-z, 0-9 and "_"), of the wrong length
// (186), or usable.
enum class NameCheck { Usable, Refused, AgainstRule, Length };
NameCheck check_name(const std::string& name, const std::vector<std::string>& listed);

// The largest picture file an article takes: every picture is kept whole in the resource.
inline constexpr long long kMaxPictureBytes = 8LL << 20;

// Why an operation on a resource failed, in words without paths or temporary names, for a
// warning that names the resource itself: "no space left on device".
std::string failure_cause(const std::exception& e);

// The file of a resource; only ever built from a valid name (std::invalid_argument otherwise).
fs::path resource_file(const fs::path& folder, const std::string& name);

struct Listed {
    std::string name;  // lower case
    store::Date date;  // the file's last change
};
// The resources of `folder`: files NAME.db whose whole stem is a valid name, by name.
std::vector<Listed> list_resources(const fs::path& folder);

// The file operations. Each throws std::runtime_error with the reason and leaves the folder as
// it was: a new or copied resource is made under a temporary name and linked into place, and
// nothing ever replaces an existing resource. Copy, rename and delete first open the resource
// exclusively through the store (which rolls back a journal that a stopped write left) and
// refuse, naming it, when it cannot be opened; a journal left without its table is removed
// before a file takes that name.
void create_resource(const fs::path& folder, const std::string& name);
void copy_resource(const fs::path& folder, const std::string& from, const std::string& to);
void rename_resource(const fs::path& folder, const std::string& from, const std::string& to);
void delete_resource(const fs::path& folder, const std::string& name);

// Tests: runs between writing a new file under its temporary name and linking it into place;
// a hook that throws stands in for a failure half-way.
std::function<void()>& before_link_hook();
// Tests: runs after the first change on disk of a rename (the new name in place) or a delete
// (the table gone), before the journal under the old name is removed.
std::function<void()>& between_steps_hook();

// The link rule. For each article A (texts upper-cased once) and each title w of `titles`
// (trimmed; U = w in upper case): A links w when its text holds U followed by one blank, or one
// blank followed by U, and w is not A's own trimmed title. The link words of one article, in
// the order of `titles`, each as the line w + " " + CR.
struct Article {
    std::string title;
    std::string text;
};
std::vector<std::string> link_words(const std::vector<Article>& articles);

// The A-Z cursor `c_yilin`: `title` and `title2` (upper-cased) of the live rows, by `title2`.
std::shared_ptr<store::Table> az_cursor(const store::Table& resource);

// The lines of a `keywords` memo, trailing blanks dropped; the own title left out.
std::vector<std::string> see_also(const std::string& keywords, const std::string& own_title);

// ---------------------------------------------------------------- the reader's logic

// The visits of one opening of the reader (`c_history`): repeats kept, no limit. The position
// follows the last visit recorded, a click on the list, and Back and Forward, which stay put
// at the ends.
class History {
public:
    void record(const std::string& title);
    void go(int row);  // a row outside the list is ignored
    void back();
    void forward();
    int position() const { return position_; }  // -1 while empty
    int size() const { return static_cast<int>(titles_.size()); }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::string& current() const;  // empty while empty

private:
    std::vector<std::string> titles_;
    int position_ = -1;
};

// Where the text and the picture lie in the article area of `area` for layout `view` (1 alone,
// 2 picture left, 3 right, 4 above, 5 below); an empty rectangle is not shown.
struct ArticleParts {
    QRect text, picture;
};
ArticleParts article_parts(QSize area, int view, bool picture_alone, bool has_picture);

// The picture's rectangle in a frame of `frame` for the fit (0 clip: its own size from the top
// left, cut at the frame; 1 isometric: scaled to fit, proportions kept, centred; 2 stretch).
QRect fitted(QSize picture, QSize frame, int fit);

// The first live article, in record order, whose trimmed title is `title`: compared exactly,
// or with both sides in upper case. The title reaches the store only as a bound value.
enum class TitleMatch { Exact, Upper };
std::optional<long long> find_article(const store::Table& resource, const std::string& title, TitleMatch how);

long long live_count(const store::Table& resource);
// The k-th live article in record order (1-based).
std::optional<long long> nth_live(const store::Table& resource, long long k);
// True when a live article has link words.
bool any_links(const store::Table& resource);

// Rebuilds the link words of every live article from the live titles and texts, in one
// transaction; the rows flagged as deleted keep theirs.
void update_links(store::Table& resource);
// Empties the link words of every live article, in one statement.
void remove_links(store::Table& resource);

}  // namespace library::yilin

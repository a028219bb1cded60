// Book presence: a book is on the shelf when its table file exists. The check sets the seven
// flags and edition dates of the application object, gives an older lexicon file its current
// name, and arms F2 when the glossary exists. `booklist` shows one line per book.
#pragma once

#include <QFrame>

#include <array>
#include <filesystem>
#include <string>

#include "store/store.h"

class QLabel;

namespace frame {

class yi_app;

// A date as the installation writes it: "DD/MM/YYYY" for "DMY", "MM/DD/YYYY" for "MDY" (an
// empty or unknown format counts as "DMY"); empty for the empty date.
std::string date_text(const store::Date& d, const std::string& datefmt);

// The installation's date order from the settings row: "DMY" or "MDY", "DMY" when empty.
std::string date_format_of(const std::string& datefmt_field);

enum class Book { Gua, Misc, Glossary, Lexicon, Essays, BaGua, YiLin };
constexpr int book_count = 7;

struct BookInfo {
    Book book;
    const char* name;     // in the caption
    const char* file;     // tested under the working folder, as the system names it
    const char* missing;  // caption when absent; nullptr: the name with empty brackets
};
const std::array<BookInfo, book_count>& book_table();

struct BookCheck {
    std::array<bool, book_count> present{};
    std::array<std::string, book_count> date;     // empty when absent
    std::array<std::string, book_count> caption;  // the book list's lines
};

// The check over the installation `root` with dates in `datefmt`; renames "data\yidic.dbf"
// (the store's "data/yidic.db") to "data/yidic.lex" first, unless the newer file already
// exists (then the older file is left alone). Touches no shared variable.
BookCheck check_books(const std::filesystem::path& root, const std::string& datefmt);

// `check_books1`: the check over the working folder in `app.gcdatefmt`, written into the
// flags and edition dates of `app`; arms F2 when the glossary exists (the check never disarms).
BookCheck check_books1(yi_app& app);

// The book list control: seven word-wrapped lines, one per book.
class booklist : public QFrame {
    Q_OBJECT
public:
    explicit booklist(QWidget* parent = nullptr);
    // `get_date_format`: `gcdatefmt` from the settings row `datefmt_field` ("DMY" when empty).
    void get_date_format(const std::string& datefmt_field);
    // Runs the check and shows its captions.
    void check_books1();

    QLabel *lblYi, *lblMisc, *lblGloss, *lblLex, *lblEss, *lblBaGua, *lblYiLin;

private:
    std::array<QLabel*, book_count> labels() const;
};

}  // namespace frame

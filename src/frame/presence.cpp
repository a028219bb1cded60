/*
 * Looks for the book files under an installation folder and turns what it finds into flags, dates
 * and captions. `check_books` does the looking and returns a plain result; the free `check_books1`
 * copies that into the application object, and the `booklist` method of the same name puts the
 * captions into labels. The seven books are matched by position throughout, so the table, the
 * pointer arrays and the labels must keep one order.
 */
#include "frame/presence.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>
#include <system_error>

#include "frame/app.h"
#include "platform/form.h"
#include "platform/hotkeys.h"

namespace fs = std::filesystem;

namespace frame {

// Blanks and case are ignored: " mdy " gives "MDY", while "YMD" falls back to "DMY".
std::string date_format_of(const std::string& datefmt_field) {
    return store::upper(store::alltrim(datefmt_field)) == "MDY" ? "MDY" : "DMY";
}

// Day 5, month 3, year 2024 gives "05/03/2024", or "03/05/2024" for "MDY". The buffer has room for
// these ten characters and the closing zero.
std::string date_text(const store::Date& d, const std::string& datefmt) {
    if (d.empty()) return {};
    char buf[16];
    const bool mdy = date_format_of(datefmt) == "MDY";
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", mdy ? d.month : d.day, mdy ? d.day : d.month, d.year);
    return buf;
}

const std::array<BookInfo, book_count>& book_table() {
    static const std::array<BookInfo, book_count> t{{
        {Book::Gua, "Ze Doza", "data/gua.db", nullptr},
        {Book::Misc, "Foreword", "data/misc.db", nullptr},
        {Book::Glossary, "Glossary", "data/aterms.db", nullptr},
        {Book::Lexicon, "Lexicon", "data/yidic.lex", " Lexicon is missing"},
        {Book::Essays, "Essays", "data/yi_res1.db", " Essays & Articles are missing"},
        {Book::BaGua, "Ba Gua", "data/tri.db", " Ba Gua is missing"},
        {Book::YiLin, "Yi Lin", "yilin/korvale.db", " Yi Lin is missing"},
    }};
    return t;
}

namespace {
// The edition date is the day the file was last modified.
store::Date file_date(const fs::path& f) {
    const QDate d = QFileInfo(QString::fromStdString(f.string())).lastModified().date();
    return store::Date{d.year(), d.month(), d.day()};
}
}  // namespace

BookCheck check_books(const fs::path& root, const std::string& datefmt) {
    BookCheck out;
    std::error_code ec;
    const auto& books = book_table();
    for (size_t i = 0; i < books.size(); ++i) {
        const BookInfo& b = books[i];
        if (b.book == Book::Lexicon) {
            // An older installation names the lexicon like every other table; it takes its
            // own ending, but never over a newer lexicon file.
            const fs::path old_file = root / "data/yidic.db", lex = root / b.file;
            // The rename comes before the presence test, so a renamed lexicon counts as present in
            // the same pass. With the error code a failed rename does not throw; the test below
            // then looks for the new name and finds the book absent.
            if (fs::is_regular_file(old_file, ec) && !fs::exists(lex, ec)) fs::rename(old_file, lex, ec);
        }
        const fs::path f = root / b.file;
        out.present[i] = fs::is_regular_file(f, ec);
        if (out.present[i]) out.date[i] = date_text(file_date(f), datefmt);
        // A present book reads like "Glossary [05/03/2024]". An absent one has an empty date, so
        // Ze Doza becomes "Ze Doza []"; books with a text for absence get that instead.
        out.caption[i] = std::string(b.name) + " [" + out.date[i] + "]";
        if (!out.present[i] && b.missing) out.caption[i] = b.missing;
    }
    return out;
}

BookCheck check_books1(yi_app& app) {
    BookCheck c = check_books(fs::path(app.gcyiworkdir), app.gcdatefmt);
    bool* flags[book_count] = {&app.glgua,    &app.glmisc,  &app.glglossary, &app.gllexicon,
                               &app.glessays, &app.glbagua, &app.glyilin};
    std::string* dates[book_count] = {&app.gcguadate, &app.gcmiscdate,  &app.gcglossdate, &app.gclexdate,
                                      &app.gcessdate, &app.gcbaguadate, &app.gcyilindate};
    for (int i = 0; i < book_count; ++i) {
        *flags[i] = c.present[i];
        *dates[i] = c.date[i];
    }
    // The handler captures nothing, so it can run long after this call has returned.
    if (app.glglossary) platform::HotKeys::arm(Qt::Key_F2, [] { platform::ModalRunner::open("yi_term"); });
    return c;
}

booklist::booklist(QWidget* parent) : QFrame(parent) {
    setObjectName("Booklist1");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 2, 6, 2);
    lay->setSpacing(0);
    const char* names[book_count] = {"lblYi", "lblMisc", "lblGloss", "lblLex", "lblEss", "lblBaGua", "lblYiLin"};
    // Addresses of the members, so that the loop can create each label and store it in its own
    // field.
    QLabel** members[book_count] = {&lblYi, &lblMisc, &lblGloss, &lblLex, &lblEss, &lblBaGua, &lblYiLin};
    for (int i = 0; i < book_count; ++i) {
        *members[i] = new QLabel(this);
        (*members[i])->setObjectName(names[i]);
        (*members[i])->setWordWrap(true);
        lay->addWidget(*members[i]);
    }
}

std::array<QLabel*, book_count> booklist::labels() const {
    return {lblYi, lblMisc, lblGloss, lblLex, lblEss, lblBaGua, lblYiLin};
}

// Call this before `check_books1`: the dates are written with `gcdatefmt` as it stands at that
// moment.
void booklist::get_date_format(const std::string& datefmt_field) { oapp().gcdatefmt = date_format_of(datefmt_field); }

void booklist::check_books1() {
    // The `frame::` is needed, since the member of the same name hides the free function.
    const BookCheck c = frame::check_books1(oapp());
    const auto l = labels();
    for (int i = 0; i < book_count; ++i) l[i]->setText(QString::fromStdString(c.caption[i]));
}

}  // namespace frame

// The supplied Yi Lin resource `korvale`: its articles come from yilin/korvale.txt (built into
// the program), its one picture is drawn here, and its link words are computed with the
// program's own link rule, so they agree with what Update links would write.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>
#include <string>
#include <vector>

#include "builder.h"
#include "library/yilin.h"
#include "store/store.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string title, picture, text;
};

// The value runs to the next quote, so it cannot hold a quote itself. In == title="A" picture=""
// the title key starts at 3, its value at 10 and the closing quote stands at 11, leaving "A",
// while picture gives an empty text. An empty value is accepted, a missing key throws.
std::string quoted(const std::string& line, const std::string& key, int number) {
    const std::string open = key + "=\"";
    const size_t a = line.find(open);
    if (a == std::string::npos) throw std::runtime_error("korvale.txt line " + std::to_string(number) + ": no " + key);
    const size_t b = line.find('"', a + open.size());
    if (b == std::string::npos) throw std::runtime_error("korvale.txt line " + std::to_string(number) + ": open quote");
    return line.substr(a + open.size(), b - a - open.size());
}

// Paragraphs are one line each in the file, a blank line between them; in the article they
// are separated by an empty line (two CRs).
std::vector<Entry> parse(const std::string& bytes) {
    std::vector<Entry> out;
    std::vector<std::string> paragraphs;
    // Joins the collected paragraphs into the article begun last, so "a" and "b" become "a\r\rb",
    // and empties the list for the next article. Before the first heading there is no article to
    // fill.
    auto finish = [&] {
        if (out.empty()) return;
        std::string t;
        for (const std::string& p : paragraphs) t += (t.empty() ? "" : "\r\r") + p;
        out.back().text = t;
        paragraphs.clear();
    };
    size_t start = 0;
    int number = 0;
    std::string current;
    // The <= gives a text that ends in a line break one more pass with an empty line, which closes
    // the last paragraph.
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before the blank line, so a # line does not end a paragraph: the text lines
        // around it are still joined.
        if (line.rfind("#", 0) == 0) continue;
        if (line.rfind("== ", 0) == 0) {
            finish();
            out.push_back({quoted(line, "title", number), quoted(line, "picture", number), {}});
            current.clear();
            continue;
        }
        if (store::alltrim(line).empty()) {
            if (!current.empty()) paragraphs.push_back(current);
            current.clear();
            continue;
        }
        if (out.empty())
            throw std::runtime_error("korvale.txt line " + std::to_string(number) + ": text before any article");
        current += (current.empty() ? "" : " ") + line;
        if (start > bytes.size()) break;
    }
    // Needed when the last text line has no line break after it, since no blank line then closed
    // its paragraph.
    if (!current.empty()) paragraphs.push_back(current);
    finish();
    return out;
}

// An open journal: two pages with ruled lines, a date heading and a six-line figure.
store::Blob draw_journal() {
    QImage img(360, 240, QImage::Format_RGB32);
    img.fill(QColor(236, 228, 210));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 60, 40));
    p.drawRoundedRect(QRectF(14, 20, 332, 204), 10, 10);
    p.setBrush(QColor(250, 246, 236));
    p.drawRect(QRectF(26, 28, 150, 188));
    p.drawRect(QRectF(184, 28, 150, 188));
    p.setPen(QPen(QColor(60, 40, 30), 2));
    p.drawLine(QPointF(180, 26), QPointF(180, 218));
    p.setPen(QPen(QColor(170, 190, 215), 1));
    for (int y = 60; y < 210; y += 14) {
        p.drawLine(36, y, 166, y);
        p.drawLine(194, y, 324, y);
    }
    p.setPen(QPen(QColor(150, 40, 40), 2));
    p.drawLine(36, 44, 110, 44);  // the date heading
    p.setPen(QPen(QColor(40, 40, 60), 1.5));
    QPainterPath hand;  // a few written lines
    // Each row of writing sits two pixels above a ruled line (58 over 60, 72 over 74), and row % 3
    // ends it 0, 18 or 36 pixels earlier.
    for (int row = 0; row < 6; ++row) {
        const int y = 58 + row * 14;
        hand.moveTo(38, y);
        for (int x = 38; x < 150 - (row % 3) * 18; x += 6) hand.quadTo(x + 1.5, y - 4, x + 3, y - 1);
    }
    p.drawPath(hand);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    const bool yang[6] = {true, false, false, true, true, false};  // bottom to top
    for (int i = 0; i < 6; ++i) {
        const int y = 186 - i * 22;
        if (yang[i]) {
            p.drawRect(214, y, 90, 10);
        } else {
            p.drawRect(214, y, 38, 10);
            p.drawRect(266, y, 38, 10);
        }
    }
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) throw std::runtime_error("cannot draw the journal picture");
    return store::Blob(bytes.begin(), bytes.end());
}

// An empty name stands for an article without a picture and yields an empty blob; an unknown name
// stops the build.
store::Blob picture_named(const std::string& name) {
    if (name.empty()) return {};
    if (name == "journal") return draw_journal();
    throw std::runtime_error("korvale.txt names an unknown picture: " + name);
}

void build_korvale(const fs::path& root, const installation::Options&) {
    QFile f(":/yilin/korvale.txt");
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the built-in korvale.txt");
    const std::vector<Entry> entries = parse(f.readAll().toStdString());
    if (entries.empty()) throw std::runtime_error("korvale.txt holds no article");
    // Keeps the order of entries, because links[i] is stored with entries[i] below. Parsing and
    // linking come before create, so an error in the text throws before the table is made.
    std::vector<library::yilin::Article> articles;
    for (const Entry& e : entries) articles.push_back({e.title, e.text});
    const std::vector<std::string> links = library::yilin::link_words(articles);
    auto table = store::Table::create(library::yilin::resource_file(root / "yilin", library::yilin::kDefaultResource),
                                      library::yilin::resource_def());
    table->transaction([&] {
        for (size_t i = 0; i < entries.size(); ++i)
            table->append({{"title", entries[i].title},
                           {"article", entries[i].text},
                           {"keywords", links[i]},
                           {"picture", picture_named(entries[i].picture)}});
    });
}

}  // namespace

installation::Step installation::yilin_korvale_step() { return {"the Yi Lin resource korvale", 70, build_korvale, {}}; }

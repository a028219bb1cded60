// Printing a report layout for one row: the items are laid out first (so the page count is
// known for "{pages}"), then painted page by page on a printer made for this one printout.
#include "platform/report.h"

#include "platform/picture.h"

#include <QDateTime>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

#include <algorithm>
#include <memory>

#include "platform/notice.h"
#include "platform/paths.h"
#include "store/files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Both hooks are empty by default, which means the real dialog and the real printer list. A check
// that returns false sends a printout without a given path down the PDF route even where printers
// exist.
std::function<bool(QPrinter&)> g_dialog_hook;
std::function<bool()> g_printer_check;

bool has_printer() {
    if (g_printer_check) return g_printer_check();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool run_printer_dialog(QPrinter& printer, QWidget* parent) {
    if (g_dialog_hook) return g_dialog_hook(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// A name that matches none of these, an empty one included, gives A4 rather than an error.
QPageSize page_size_of(const std::string& name) {
    if (name == "A5") return QPageSize(QPageSize::A5);
    if (name == "Letter") return QPageSize(QPageSize::Letter);
    if (name == "Legal") return QPageSize(QPageSize::Legal);
    return QPageSize(QPageSize::A4);
}

// Padding blanks of fixed-width fields are not printed; line ends become paragraph breaks.
QString printable(const std::string& text) {
    QString s = QString::fromStdString(text);
    // The pair must go first: replacing the lone "\r" earlier would turn each "\r\n" into two
    // breaks and print an extra blank line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

// A place in the flow: page, then distance from the top of the page (device units).
struct Place {
    // Counted from 0; paint() adds 1 for the printed number.
    int page = 0;
    double y = 0;
    auto operator<=>(const Place&) const = default;
};

// One laid out line, to be drawn later by paint(). The layout pointer is borrowed from
// Renderer::owned_, so it is good only while the Renderer lives.
struct PlacedLine {
    QTextLayout* layout;
    int line;
    int page;
    QPointF at;
};

struct PlacedRule {
    int page;
    QLineF line;
};

struct PlacedPicture {
    int page;
    QRectF place;
    QImage image;
};

// A text line the page turner shows as a rule.
bool separator_line(const QString& para) { return para.trimmed().startsWith(QLatin1Char('*')); }

// Works in two passes over one printer. lay_out() turns the body into lines, rules and pictures
// with a page number and a position, and so finds the page count; paint() then draws them, adding
// the header and footer afresh on each page because their marks change. lay_out() must succeed
// before paint() is called, and must run once, since it appends to the same lists. Layout, values
// and printer are held by reference and must outlive the object.
class Renderer {
public:
    Renderer(const ReportLayout& layout, const ReportValues& fields, const ReportValues& vars, QPrinter& printer)
        : layout_(layout), fields_(fields), vars_(vars), printer_(printer) {
        // Device units per millimetre: at 1200 dots per inch, 1200 / 25.4 is about 47.2.
        // Resolution and paper size are read only here, so later changes to the printer would not
        // reach the layout.
        mm_ = printer.resolution() / 25.4;
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        left_ = layout.margin_left * mm_;
        right_ = paper.width() - layout.margin_right * mm_;
        top_ = layout.margin_top * mm_;
        bottom_ = paper.height() - layout.margin_bottom * mm_;
    }

    // Lays out the body; false with `error` set when something cannot be printed.
    bool lay_out(std::string& error) {
        // The error string must be empty on entry, because later steps tell failure by its being
        // filled.
        if (right_ - left_ < 10 * mm_ || bottom_ - top_ < 10 * mm_) {
            error = "The margins of the report layout " + layout_.name + " leave no room for the text.";
            return false;
        }
        const double gap = 2 * mm_;
        const double header_h = block_height(layout_.header, error);
        const double footer_h = block_height(layout_.footer, error);
        if (!error.empty()) return false;
        // An empty header takes neither height nor gap. With 20 mm margins on a 297 mm page, a 12
        // mm header and a 5 mm footer, the body runs from 20 + 12 + 2 = 34 mm to 277 - 5 - 2 = 270
        // mm.
        body_top_ = top_ + (header_h > 0 ? header_h + gap : 0);
        body_bottom_ = bottom_ - (footer_h > 0 ? footer_h + gap : 0);
        if (body_bottom_ - body_top_ < 10 * mm_) {
            error = "The header and footer of the report layout " + layout_.name + " leave no room for the text.";
            return false;
        }

        // prev_top is where the last item that began its own row starts, and prev_bottom is the
        // lowest place reached so far in that row. Several same-line items in succession thus
        // share one top.
        Place prev_top{0, body_top_}, prev_bottom{0, body_top_};
        for (size_t i = 0; i < layout_.body.size(); ++i) {
            const ReportItem& item = layout_.body[i];
            Place at = item.same_line ? prev_top : prev_bottom;
            if (!item.same_line) at.y += item.space * mm_;
            // The item's space is not carried over: on the new page it starts right at the top of
            // the body.
            if (at.y >= body_bottom_) at = {at.page + 1, body_top_};
            // An item already at the top of the body is left there, since moving it would only
            // leave an empty page.
            if (item.keep_next && !item.same_line && at.y > body_top_) {
                const double with_next = height_alone(item, error) + first_line_after(i, error);
                if (!error.empty()) return false;
                // In a body from 34 to 270 mm, a 6 mm heading at 262 mm followed by 2 mm of space
                // and a 5 mm line needs 13 mm; 275 is past 270, so the heading moves on. When the
                // two would not fit even on an empty page, the move gains nothing and the item
                // stays.
                if (at.y + with_next > body_bottom_ && with_next <= body_bottom_ - body_top_)
                    at = {at.page + 1, body_top_};
            }
            const auto [x, w] = column(item);
            Place end = at;
            if (item.kind == ReportItem::Kind::Rule) {
                rules_.push_back({at.page, QLineF(x, at.y, x + w, at.y)});
                end.y += 0.5 * mm_;
            } else if (item.kind == ReportItem::Kind::Picture) {
                QString name;
                // Body texts are expanded without page marks, so "{page}" in one is looked up as a
                // report variable. A picture's file name comes through the same call and may
                // therefore be a fixed text, a field or a variable.
                if (!text_of(item, {}, name, error)) return false;
                const double h = item.height * mm_;
                // A picture is not split: it goes whole to the next page, unless it already stands
                // at the top, where a taller one is simply placed.
                if (at.y + h > body_bottom_ && at.y > body_top_) at = {at.page + 1, body_top_};
                // A picture that is not there leaves its place empty; the texts still print.
                const std::string file = name.trimmed().toStdString();
                if (!file.empty() && picture_exists(file))
                    pictures_.push_back({at.page, QRectF(x, at.y, w, h), load_image(file)});
                end = {at.page, at.y + h};
            } else {
                QString text;
                if (!text_of(item, {}, text, error)) return false;
                end = flow(item, text, x, w, at, lines_, true, &rules_);
                // flow() may have put the first line on the next page. Taking that place as the
                // top keeps the same-line items that follow level with it.
                at = first_line_place_.value_or(at);
            }
            if (!item.same_line) prev_top = at;
            // The row ends where its longest item ends. Places compare by page first, so a column
            // ending on page 1 at y 100 lies below one ending on page 0 at y 900.
            prev_bottom = item.same_line ? std::max(prev_bottom, end) : end;
            pages_ = std::max({pages_, at.page + 1, end.page + 1});
        }
        return true;
    }

    int pages() const { return pages_; }

    // The height of an item laid out on its own, without page breaks.
    double height_alone(const ReportItem& item, std::string& error) {
        if (item.kind == ReportItem::Kind::Rule) return 0.5 * mm_;
        if (item.kind == ReportItem::Kind::Picture) return item.height * mm_;
        QString text;
        if (!text_of(item, {}, text, error)) return 0;
        const auto [x, w] = column(item);
        // The lines are thrown away; only the end place matters. Starting at y 0 makes that y the
        // height.
        std::vector<PlacedLine> scratch;
        return flow(item, text, x, w, {0, 0}, scratch, false).y;
    }

    // The room the item after `index` needs on the same page: its space and its first line.
    double first_line_after(size_t index, std::string& error) {
        for (size_t j = index + 1; j < layout_.body.size(); ++j) {
            const ReportItem& next = layout_.body[j];
            // Same-line items stand beside the item being kept, not below it, so the search goes
            // on to the next row. With no further row the function returns 0 and only the item
            // itself has to fit.
            if (next.same_line) continue;
            if (next.kind != ReportItem::Kind::Text) return next.space * mm_ + height_alone(next, error);
            QString text;
            if (!text_of(next, {}, text, error)) return 0;
            const auto [x, w] = column(next);
            std::vector<PlacedLine> scratch;
            const QString first = text.section(QLatin1Char('\n'), 0, 0);
            if (separator_line(first)) return next.space * mm_ + flow(next, first, x, w, {0, 0}, scratch, false).y;
            // Only the first of its lines.
            QTextLayout tl(first, font_of(next), &printer_);
            tl.beginLayout();
            QTextLine line = tl.createLine();
            double h = 0;
            if (line.isValid()) {
                // The line is filled and measured when its width is set, so the height must be
                // read after this.
                line.setLineWidth(w);
                h = line.height();
            }
            tl.endLayout();
            return next.space * mm_ + h;
        }
        return 0;
    }

    bool paint(std::string& error) {
        QPainter painter;
        // Opening the printer or the PDF happens here, so an unwritable path or a folder that
        // could not be created shows up at this point.
        if (!painter.begin(&printer_)) {
            error = printer_.outputFormat() == QPrinter::PdfFormat
                        ? "The file " + printer_.outputFileName().toStdString() + " cannot be written."
                        : "The printer " + printer_.printerName().toStdString() + " cannot be used.";
            return false;
        }
        QPen pen(Qt::black);
        pen.setWidthF(0.25 * mm_);
        for (int p = 0; p < pages_; ++p) {
            // Pages are started between two pages only, so no blank sheet follows the last one.
            if (p > 0) printer_.newPage();
            painter.setPen(pen);
            const std::map<std::string, QString> marks{{"{page}", QString::number(p + 1)},
                                                       {"{pages}", QString::number(pages_)}};
            paint_block(painter, layout_.header, marks, top_, error);
            double footer_h = block_height(layout_.footer, error, marks);
            paint_block(painter, layout_.footer, marks, bottom_ - footer_h, error);
            for (const auto& l : lines_)
                if (l.page == p) l.layout->lineAt(l.line).draw(&painter, l.at);
            for (const auto& r : rules_)
                if (r.page == p) painter.drawLine(r.line);
            for (const auto& pic : pictures_)
                if (pic.page == p) {
                    // Kept in proportion inside its place.
                    const QSizeF fitted = QSizeF(pic.image.size()).scaled(pic.place.size(), Qt::KeepAspectRatio);
                    // The picture sits in the top left corner of its place, not in the middle: an
                    // 800 by 400 image in a place of 40 by 40 mm is drawn 40 by 20 mm, with the
                    // spare room below.
                    const QRectF target(pic.place.topLeft(), fitted);
                    painter.drawImage(target, pic.image);
                }
        }
        painter.end();
        return error.empty();
    }

private:
    // Gives the left edge and width of an item, keeping at least 5 mm and never passing the right
    // margin. With margins at 20 and 190 mm, an x of 168 would start at 188; it is pulled back to
    // 185 and gets a width of 5. A width of 0 or less means up to the right margin.
    std::pair<double, double> column(const ReportItem& item) const {
        const double x = std::min(left_ + item.x * mm_, right_ - 5 * mm_);
        double w = item.width > 0 ? item.width * mm_ : right_ - x;
        return {x, std::clamp(w, 5 * mm_, right_ - x)};
    }

    QFont font_of(const ReportItem& item) const {
        const ReportFont& f = layout_.fonts.at(item.font);
        QFont font(QString::fromStdString(f.family));
        font.setPointSizeF(f.points);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        return font;
    }

    // Resolves an item's text from its source. A field or variable that is absent is an error,
    // while an empty value is fine. Only fixed texts have braces expanded; braces in field and
    // variable values print as they are.
    bool text_of(const ReportItem& item, const std::map<std::string, QString>& marks, QString& out,
                 std::string& error) const {
        switch (item.source) {
            case ReportItem::Source::Fixed:
                out = QString::fromStdString(item.value);
                // Marks go before variables, since with_variables() would take "{page}" for a
                // variable name and fail. The closing brace is part of each mark, so "{page}" does
                // not match inside "{pages}".
                for (const auto& [mark, value] : marks) out.replace(QString::fromStdString(mark), value);
                return with_variables(out, error);
            case ReportItem::Source::Field: {
                auto it = fields_.find(item.value);
                if (it == fields_.end()) {
                    error = "The report layout " + layout_.name + " prints the field " + item.value +
                            ", which the row does not have.";
                    return false;
                }
                out = printable(it->second);
                return true;
            }
            case ReportItem::Source::Variable: {
                auto it = vars_.find(item.value);
                if (it == vars_.end()) {
                    error = "The report layout " + layout_.name + " prints the report variable " + item.value +
                            ", which is not set.";
                    return false;
                }
                out = printable(it->second);
                return true;
            }
        }
        return false;
    }

    // "{name}" in a fixed text: the report variable of that name; marks are replaced before.
    bool with_variables(QString& text, std::string& error) const {
        for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), open)) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), open);
            // An opening brace that is never closed is ordinary text and prints as such.
            if (close < 0) break;
            const std::string name = text.mid(open + 1, close - open - 1).toStdString();
            auto it = vars_.find(name);
            if (it == vars_.end()) {
                error =
                    "The report layout " + layout_.name + " prints the report variable " + name + ", which is not set.";
                return false;
            }
            const QString value = printable(it->second);
            text.replace(open, close - open + 1, value);
            // Continues behind the inserted value, so braces in it are not expanded and a value
            // naming itself cannot loop. In "Dr {n}, {c}" with n = "A{b}", the search goes on from
            // the comma at position 7.
            open += value.size();
        }
        return true;
    }

    // Lays out one text from `at`, breaking to the next page where a line does not fit.
    // Returns the place below the last line; records where the first line went.
    Place flow(const ReportItem& item, const QString& text, double x, double w, Place at, std::vector<PlacedLine>& out,
               bool breaks = true, std::vector<PlacedRule>* rules = nullptr) {
        // Reset on each call, measuring calls included, so a caller must read it before the next
        // flow().
        first_line_place_.reset();
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(item.align == ReportItem::Align::Center  ? Qt::AlignHCenter
                            : item.align == ReportItem::Align::Right ? Qt::AlignRight
                                                                     : Qt::AlignLeft);
        const QFont font = font_of(item);
        for (const QString& para : text.split(QLatin1Char('\n'))) {
            if (separator_line(para)) {
                // A blank line, the rule across the column, a blank line.
                const double h = QFontMetricsF(font, &printer_).lineSpacing();
                // The three line heights stay together. With a line spacing of 5 mm the separator
                // takes 15 mm and its rule lies 7.5 mm down. Without a rules list, as when
                // measuring, only the height is used up.
                if (breaks && at.y + 3 * h > body_bottom_ && at.y > body_top_) at = {at.page + 1, body_top_};
                if (!first_line_place_) first_line_place_ = at;
                if (rules) rules->push_back({at.page, QLineF(x, at.y + 1.5 * h, x + w, at.y + 1.5 * h)});
                at.y += 3 * h;
                continue;
            }
            auto tl = std::make_unique<QTextLayout>(para, font, &printer_);
            tl->setTextOption(option);
            tl->beginLayout();
            for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) {
                line.setLineWidth(w);
                // Each line stays at the origin of its layout, because drawing adds the line's own
                // position to the point given. The full position is kept in PlacedLine, which lets
                // lines of one paragraph land on different pages.
                line.setPosition(QPointF(0, 0));
                const double h = line.height();
                // A line taller than the whole body is placed at the top of a page and not moved
                // again.
                if (breaks && at.y + h > body_bottom_ && at.y > body_top_) at = {at.page + 1, body_top_};
                if (!first_line_place_) first_line_place_ = at;
                out.push_back({tl.get(), line.lineNumber(), at.page, QPointF(x, at.y)});
                at.y += h;
            }
            tl->endLayout();
            // Moving the pointer does not move the layout itself, so the addresses already stored
            // in the placed lines remain good.
            owned_.push_back(std::move(tl));
        }
        return at;
    }

    // The sum of each item's space and text height, stacked without page breaks. paint_block()
    // steps through the items the same way, so the two must be changed together.
    double block_height(const std::vector<ReportItem>& items, std::string& error,
                        const std::map<std::string, QString>& marks = {{"{page}", "999"}, {"{pages}", "999"}}) {
        double h = 0;
        for (const auto& item : items) {
            QString text;
            if (!text_of(item, marks, text, error)) return 0;
            const auto [x, w] = column(item);
            std::vector<PlacedLine> scratch;
            Place end = flow(item, text, x, w, {0, 0}, scratch, false);
            h += item.space * mm_ + end.y;
        }
        return h;
    }

    void paint_block(QPainter& painter, const std::vector<ReportItem>& items,
                     const std::map<std::string, QString>& marks, double top, std::string& error) {
        double y = top;
        for (const auto& item : items) {
            QString text;
            if (!text_of(item, marks, text, error)) return;
            const auto [x, w] = column(item);
            y += item.space * mm_;
            std::vector<PlacedLine> placed;
            Place end = flow(item, text, x, w, {0, y}, placed, false);  // never breaks
            for (const auto& l : placed) l.layout->lineAt(l.line).draw(&painter, l.at);
            y = end.y;
        }
    }

    const ReportLayout& layout_;
    const ReportValues& fields_;
    const ReportValues& vars_;
    QPrinter& printer_;
    double mm_ = 1, left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    double body_top_ = 0, body_bottom_ = 1e12;
    // Starts at 1, so a layout with an empty body still prints one page with its header and
    // footer.
    int pages_ = 1;
    std::optional<Place> first_line_place_;
    // Keeps the text layouts alive until the Renderer goes, as lines_ points into them.
    std::vector<std::unique_ptr<QTextLayout>> owned_;
    std::vector<PlacedLine> lines_;
    std::vector<PlacedRule> rules_;
    std::vector<PlacedPicture> pictures_;
};

// A file in the reports folder that does not exist yet: NAME-YYYYMMDD-HHMMSS[-N].pdf.
fs::path fresh_pdf_path(const std::string& layout_name) {
    const fs::path dir = Paths::resolve("reports");
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    const std::string base = (layout_name.empty() ? std::string("report") : layout_name) + "-" + stamp;
    fs::path file = dir / (base + ".pdf");
    std::error_code ec;
    // Printouts of one layout within the same second get -2, -3 and so on. If the existence check
    // itself fails, it counts as not existing and the loop ends.
    for (int n = 2; fs::exists(file, ec); ++n) file = dir / (base + "-" + std::to_string(n) + ".pdf");
    return file;
}

PrintResult error_result(std::string message) {
    PrintResult r;
    r.status = PrintResult::Status::Error;
    r.error = std::move(message);
    return r;
}

}  // namespace

void set_printer_dialog_hook(std::function<bool(QPrinter&)> hook) { g_dialog_hook = std::move(hook); }
void set_printer_check(std::function<bool()> check) { g_printer_check = std::move(check); }

PrintResult print_report(const ReportLayout& layout, const ReportValues& fields, const ReportValues& variables,
                         const PrintOptions& options) {
    std::optional<fs::path> pdf = options.pdf_path;
    // Kept apart from a PDF the caller asked for: only the fallback tells the user where the file
    // went.
    const bool no_printer = !pdf && !has_printer();
    if (no_printer) pdf = fresh_pdf_path(layout.name);

    // A fresh printer each time: the default printer is the one that is default now.
    QPrinter printer(QPrinter::HighResolution);
    if (pdf) {
        std::error_code ec;
        // A bare file name has no folder to create. A failure here is not reported at once; it
        // surfaces when painting cannot open the file.
        if (pdf->has_parent_path()) store::create_folders(pdf->parent_path(), ec);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf->string()));
    }
    printer.setDocName(QString::fromStdString(layout.name));
    printer.setFullPage(true);  // the layout's own margins place everything
    printer.setPageSize(page_size_of(layout.page_size));
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    // With no printer to pick from, the dialog is skipped and the file is written.
    if (options.prompt && !pdf) {
        // Comes after the page settings, so the dialog starts from the layout's paper, and before
        // the Renderer, which measures whatever paper the user has chosen.
        if (!run_printer_dialog(printer, options.parent)) {
            PrintResult r;
            r.status = PrintResult::Status::Cancelled;
            return r;
        }
    }

    Renderer renderer(layout, fields, variables, printer);
    std::string error;
    // A layout error ends the printout before anything is opened for painting, so there is no file
    // to remove yet.
    if (!renderer.lay_out(error)) return error_result(error);
    if (!renderer.paint(error)) {
        if (pdf) {
            std::error_code ec;
            fs::remove(*pdf, ec);  // no half-written file left behind
        }
        return error_result(error);
    }
    PrintResult r;
    r.pages = renderer.pages();
    if (pdf) {
        r.status = PrintResult::Status::Pdf;
        r.pdf = *pdf;
        std::error_code ec;
        store::set_new_file_mode(*pdf, ec);  // a printout is as private as the diary it came from
        // The user looks for paper: say where the printout went instead.
        if (no_printer) Notices::transient("No printer is installed: the printout was written to " + pdf->string());
    } else {
        r.status = PrintResult::Status::Printed;
    }
    return r;
}

// Loads the layout by name and hands over to the overload above; a layout that cannot be loaded
// gives an error result with the loader's message.
PrintResult print_report(const std::string& layout_name, const ReportValues& fields, const ReportValues& variables,
                         const PrintOptions& options) {
    std::string error;
    auto layout = ReportLayout::load(layout_name, &error);
    if (!layout) return error_result(error);
    return print_report(*layout, fields, variables, options);
}

}  // namespace platform

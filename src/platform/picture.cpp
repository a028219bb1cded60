#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <cstdint>
#include <filesystem>
#include <list>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

#include "platform/paths.h"

namespace platform {

namespace {

// Names as resolved under the current root: a form asks for the same few pictures and cursors
// again and again, and a resolution builds a path and looks at the disk. The picture cache's
// look at the file tells whether a remembered path still holds; one that does not is resolved
// again (see image_of).
class Resolutions {
public:
    QString get(const std::string& name, bool* remembered) {
        *remembered = false;
        if (name.empty()) return {};
        std::lock_guard<std::mutex> g(m_);
        if (root_ != Paths::root().native()) {
            paths_.clear();
            root_ = Paths::root().native();
        }
        if (auto it = paths_.find(name); it != paths_.end()) {
            *remembered = true;
            return it->second;
        }
        return paths_[name] = QString::fromStdString(Paths::resolve(name).string());
    }
    void forget(const std::string& name) {
        std::lock_guard<std::mutex> g(m_);
        paths_.erase(name);
    }
    void clear() {
        std::lock_guard<std::mutex> g(m_);
        paths_.clear();
    }

private:
    std::mutex m_;
    std::string root_;
    std::unordered_map<std::string, QString> paths_;
};

Resolutions& resolutions() {
    static Resolutions r;
    return r;
}

bool is_cur(const QByteArray& d) { return d.size() >= 22 && d[0] == 0 && d[1] == 0 && d[2] == 2 && d[3] == 0; }

// A CUR file is an ICO file with a hot spot in place of the colour planes and depth.
QImage read_cur(QByteArray data, QPoint* hotspot) {
    if (hotspot) {
        auto u16 = [&](int at) {
            return static_cast<int>(static_cast<unsigned char>(data[at])) |
                   (static_cast<int>(static_cast<unsigned char>(data[at + 1])) << 8);
        };
        *hotspot = QPoint(u16(10), u16(12));
    }
    data[2] = 1;
    data[10] = 1;
    data[11] = 0;
    data[12] = 32;
    data[13] = 0;
    return QImage::fromData(data, "ICO");
}

QImage read_file(const QString& path, QPoint* hotspot) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    if (is_cur(data)) return read_cur(data, hotspot);
    QImage img = QImage::fromData(data);
    return img;
}

// Decoded pictures by path: a reader step or a reading switch shows the same few pictures
// again and again. A file changed on disk (its size or time) is read again; the whole cache
// stays under a bound, the longest unused picture going first.
class PictureCache {
public:
    QImage get(const QString& path, QPoint* hotspot) {
        if (path.isEmpty()) return {};
        // One look at the file tells whether the decoded picture still stands for it.
        struct stat sb {};
        if (::stat(QFile::encodeName(path).constData(), &sb) != 0 || !S_ISREG(sb.st_mode)) return {};
        const qint64 size = sb.st_size;
        const qint64 stamp = static_cast<qint64>(sb.st_mtim.tv_sec) * 1000000000 + sb.st_mtim.tv_nsec;
        std::lock_guard<std::mutex> g(m_);
        auto it = entries_.find(path);
        if (it != entries_.end() && it->size == size && it->stamp == stamp) {
            used_.splice(used_.begin(), used_, it->use);
            if (hotspot) *hotspot = it->hotspot;
            return it->image;
        }
        if (it != entries_.end()) drop(it);
        Entry e;
        e.hotspot = QPoint(-1, -1);
        e.image = read_file(path, &e.hotspot);
        e.size = size;
        e.stamp = stamp;
        ++decodes_;
        used_.push_front(path);
        e.use = used_.begin();
        bytes_ += e.image.sizeInBytes();
        if (hotspot) *hotspot = e.hotspot;
        const QImage out = e.image;
        entries_.insert(path, std::move(e));
        while (bytes_ > kMaxBytes && used_.size() > 1) drop(entries_.find(used_.back()));
        return out;
    }
    long long decodes() {
        std::lock_guard<std::mutex> g(m_);
        return decodes_;
    }
    void clear() {
        std::lock_guard<std::mutex> g(m_);
        entries_.clear();
        used_.clear();
        bytes_ = 0;
    }

private:
    static constexpr qsizetype kMaxBytes = 48 * 1024 * 1024;
    struct Entry {
        QImage image;
        QPoint hotspot;
        qint64 size = 0;
        qint64 stamp = 0;  // modification time, ns
        std::list<QString>::iterator use;
    };
    void drop(QHash<QString, Entry>::iterator it) {
        bytes_ -= it->image.sizeInBytes();
        used_.erase(it->use);
        entries_.erase(it);
    }
    std::mutex m_;
    QHash<QString, Entry> entries_;
    std::list<QString> used_;  // most recently used first
    qsizetype bytes_ = 0;
    long long decodes_ = 0;
};

PictureCache& cache() {
    static PictureCache c;
    return c;
}

void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>((v >> 8) & 0xff));
}
void put32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

namespace {
// The decoded picture of `name` and the file it came from.
QImage image_of(const std::string& name, QPoint* hotspot, QString* path = nullptr) {
    bool remembered = false;
    QString p = resolutions().get(name, &remembered);
    QImage img = cache().get(p, hotspot);
    if (img.isNull() && remembered) {  // gone, or another file answers to the name now
        resolutions().forget(name);
        p = resolutions().get(name, &remembered);
        img = cache().get(p, hotspot);
    }
    if (path) *path = p;
    return img;
}
}  // namespace

QImage load_image(const std::string& name) { return image_of(name, nullptr); }

long long picture_decodes() { return cache().decodes(); }

void forget_pictures() {
    cache().clear();
    resolutions().clear();
}

bool picture_exists(const std::string& name) { return !load_image(name).isNull(); }

QPixmap placeholder(QSize size, const QString& label) {
    if (!size.isValid() || size.isEmpty()) size = QSize(32, 32);
    QPixmap pm(size);
    pm.fill(QColor(0xf0, 0xe6, 0xcc));
    QPainter p(&pm);
    p.setPen(QPen(QColor(0x8b, 0x10, 0x10), 1));
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(0, size.height() - 1, size.width() - 1, 0);
    if (size.width() >= 60 && size.height() >= 20) {
        p.setPen(Qt::black);
        p.drawText(QRect(2, 2, size.width() - 4, size.height() - 4), Qt::AlignCenter | Qt::TextWordWrap,
                   "missing: " + label);
    }
    return pm;
}

QPixmap picture(const std::string& name, QSize size, Fit fit) {
    const QImage img = load_image(name);
    if (img.isNull()) return placeholder(size.isValid() ? size : QSize(32, 32), QString::fromStdString(name));
    const bool as_drawn = !size.isValid() || size.isEmpty() || fit == Fit::Unscaled;
    // Every form draws the same backdrops and frames at the same sizes: each is converted and
    // scaled once for each decoded picture (Qt's pixmap cache keeps a bounded few).
    const QString key = QStringLiteral("zd-picture:%1:%2x%3:%4")
                            .arg(img.cacheKey())
                            .arg(as_drawn ? 0 : size.width())
                            .arg(as_drawn ? 0 : size.height())
                            .arg(as_drawn ? 0 : static_cast<int>(fit) + 1);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    if (as_drawn) {
        pm = QPixmap::fromImage(img);
    } else {
        const auto mode = fit == Fit::Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
        pm = QPixmap::fromImage(img.scaled(size, mode, Qt::SmoothTransformation));
    }
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon icon(const std::string& name) {
    const QImage img = load_image(name);
    if (img.isNull()) return QIcon(placeholder(QSize(16, 16), {}));
    return QIcon(QPixmap::fromImage(img));
}

QCursor cursor(const std::string& name, Qt::CursorShape fallback) {
    QPoint hot(-1, -1);
    QString path;
    const QImage img = image_of(name, &hot, &path);
    if (img.isNull()) return QCursor(fallback);
    // Every menu line of a form takes the same cursor: it is made once for each decoded picture.
    struct Made {
        qint64 image = 0;
        QCursor cursor;
    };
    static auto* made = new QHash<QString, Made>;  // kept past the application's end, as QCursor wants
    auto it = made->find(path);
    if (it == made->end() || it->image != img.cacheKey())
        it = made->insert(path, Made{img.cacheKey(), QCursor(QPixmap::fromImage(img), hot.x(), hot.y())});
    return it->cursor;
}

bool save_cur(const QImage& source, QPoint hotspot, const QString& path) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    if (w <= 0 || h <= 0 || w > 256 || h > 256) return false;
    const int mask_row = ((w + 31) / 32) * 4;
    QByteArray bmp;
    put32(bmp, 40);
    put32(bmp, static_cast<std::uint32_t>(w));
    put32(bmp, static_cast<std::uint32_t>(2 * h));
    put16(bmp, 1);
    put16(bmp, 32);
    put32(bmp, 0);
    put32(bmp, static_cast<std::uint32_t>(w * h * 4 + mask_row * h));
    for (int i = 0; i < 4; ++i) put32(bmp, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            bmp.append(static_cast<char>(qBlue(c)));
            bmp.append(static_cast<char>(qGreen(c)));
            bmp.append(static_cast<char>(qRed(c)));
            bmp.append(static_cast<char>(qAlpha(c)));
        }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(mask_row, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) < 128) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        bmp.append(row);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 2);
    put16(out, 1);
    out.append(static_cast<char>(w == 256 ? 0 : w));
    out.append(static_cast<char>(h == 256 ? 0 : h));
    out.append(static_cast<char>(0));
    out.append(static_cast<char>(0));
    put16(out, hotspot.x());
    put16(out, hotspot.y());
    put32(out, static_cast<std::uint32_t>(bmp.size()));
    put32(out, 22);
    out.append(bmp);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(out) == out.size();
}

}  // namespace platform

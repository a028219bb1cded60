#include "frame/secret.h"

#include <QByteArray>
#include <QLineEdit>

#include <sodium.h>

namespace frame {

void wipe(std::string& s) {
    if (!s.empty()) sodium_memzero(s.data(), s.size());
    s.clear();
}

void wipe(QString& s) {
    // data() would detach and zero a fresh copy, leaving the shared buffer as it was.
    if (!s.isEmpty()) sodium_memzero(const_cast<QChar*>(s.constData()), static_cast<size_t>(s.size()) * sizeof(QChar));
    s = QString();
}

void wipe(QLineEdit* box) {
    QString text = box->text();  // shares the box's buffer
    wipe(text);
    box->setText(QString());  // replaces the text without keeping it for undo
}

std::string take_text(const QLineEdit* box) {
    QString text = box->text();
    QByteArray utf8 = text.toUtf8();
    std::string out(utf8.constData(), static_cast<size_t>(utf8.size()));
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    text = QString();  // drops the share only: the box still holds its text
    return out;
}

}  // namespace frame

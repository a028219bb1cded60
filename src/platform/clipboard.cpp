/*
 * Keeps a copy of the text last put on the clipboard and compares it with the present contents
 * before clearing.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <optional>

namespace platform {

namespace {
std::optional<QString>& ours() {
    static std::optional<QString> t;
    return t;
}
QClipboard* board() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

void Clipboard::put_text(const std::string& text) {
    QClipboard* b = board();
    if (!b) return;
    const QString t = QString::fromStdString(text);
    b->setText(t);
    ours() = t;
}

std::string Clipboard::text() {
    QClipboard* b = board();
    return b ? b->text().toStdString() : std::string();
}

bool Clipboard::holds_ours() {
    QClipboard* b = board();
    return b && ours() && b->text() == *ours();
}

void Clipboard::empty_if_ours() {
    if (holds_ours()) board()->clear();
    // The copy is dropped even when the clipboard held other text, so later calls clear nothing
    // until put_text runs again.
    ours().reset();
}

}  // namespace platform

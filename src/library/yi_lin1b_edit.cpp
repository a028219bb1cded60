// The reader's editing strip: Edit, Save, Add, Delete, Insert picture, Remove picture and the
// essay editor.
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

#include "controls/util.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "library/yi_lin1b.h"
#include "platform/form.h"
#include "platform/notice.h"

namespace library {

using controls::q;
using frame::oapp;

// The numbers declared here are the ones the methods below hand to ask and ask_then.
ZD_RAISES_MESSAGE(187, Confirmation, "Yi Lin reader, Remove picture");
ZD_RAISES_MESSAGE(188, Confirmation, "Yi Lin reader, Insert picture");
ZD_RAISES_MESSAGE(189, Confirmation, "Yi Lin reader, Delete");
ZD_RAISES_MESSAGE(192, Confirmation, "Yi Lin reader, Add");
ZD_RAISES_MESSAGE(204, Confirmation, "Yi Lin reader, leaving an edit whose Save failed");
ZD_RAISES_MESSAGE(263, Notice, "Yi Lin reader, Insert picture of a file over the size taken");

namespace {

// Add stores both texts in the table before the user has typed anything, so an article left as it
// is keeps this title and text.
constexpr const char* kAddTitle = "New Link Word";
constexpr const char* kAddArticle = "New Text .......";

// "The article Yin could not be saved: <cause>; nothing was changed."
void warn(const std::string& what, const std::exception& e) {
    // The caller passes a clause without a full stop, since the colon, the cause and the ending
    // are added here. The ending promises an untouched table, so call this only for a write that
    // was refused as a whole.
    platform::Notices::warning(what + ": " + yilin::failure_cause(e) + "; nothing was changed.");
}

std::string article_named(const std::string& title) { return "The article " + store::alltrim(title); }

// Rounds up to whole units of 1,048,576 bytes: 5,242,880 bytes give "5 MB" and one byte more gives
// "6 MB". A file slightly too large is thus not reported with a rounded-down size.
std::string megabytes(qint64 bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// The bytes of a file that the picture reader takes; nothing for any other file.
std::optional<store::Blob> picture_bytes(const std::string& path) {
    QFile f(q(path));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader works on the bytes alone and has no file name, so the format is found from the
    // content and a wrong extension does no harm.
    QImageReader reader(&buffer);
    // The picture is decoded here only as a test; the bytes returned are the file's own, not a
    // re-encoded copy.
    if (reader.read().isNull()) return std::nullopt;
    return store::Blob(bytes.begin(), bytes.end());
}

}  // namespace

void yi_lin1b::cmdEdit_Click() {
    // While the picture fills the article area there is no text in view to edit, so Edit does
    // nothing then.
    if (glediton || !shown_ || picture_alone()) return;
    set_editing(true);
    refresh_form();
    txtTitle->setFocus();
    txtTitle->select_whole();
}

// The title and the text are written together; editing ends only once they are in the table.
void yi_lin1b::cmdSave_Click() {
    if (!glediton || !shown_) return;
    try {
        // One replace call carries both fields, so a failure is handled once for the pair.
        yilin().table().replace(
            *shown_, {{"title", txtTitle->text().toStdString()}, {"article", Linread1->EdtArticle->value()}});
    } catch (const std::exception& e) {
        // The title is taken from the table and not from txtTitle: the message names the article
        // as stored, not as just retyped.
        warn(article_named(yilin().text("title")) + " could not be saved", e);
        // A full disk or a read-only folder must not hold the user here: the Close buttons
        // and Escape now offer to leave without the edit.
        save_failed_ = true;
        // Editing is still on at this return, so Save can be tried again.
        refresh_form();
        return;
    }
    set_editing(false);
    yilin().go(*shown_);
    // The title may have changed, and with it the article's place in the A - Z list.
    rebuild_az();
    refresh_form();
}

bool yi_lin1b::leave_unsaved() { return ask(204); }

// The new row is appended first and then opened for editing like any other article, so Save needs
// no separate path for a new one. The A - Z list is not rebuilt here; that happens when Save
// succeeds.
void yi_lin1b::cmdHyper_Click() {
    if (glediton) return;
    ask_then(192, [this] {
        long long recno = 0;
        try {
            recno = yilin().table().append({{"title", std::string(kAddTitle)}, {"article", std::string(kAddArticle)}});
        } catch (const std::exception& e) {
            warn("The new article could not be added to " + store::proper(yilin::state().gcyilin), e);
            return false;
        }
        show_article(recno);  // not a visit
        set_editing(true);
        refresh_form();
        txtTitle->setFocus();
        txtTitle->select_whole();
        return true;
    });
}

void yi_lin1b::cmdDelete_Click() {
    if (glediton || !shown_) return;
    // A resource always keeps an article to open on.
    if (yilin::live_count(yilin().table()) <= 1) {
        platform::Notices::warning(article_named(yilin().text("title")) + " is the only article of " +
                                   store::proper(yilin::state().gcyilin) + ", so it cannot be deleted.");
        return;
    }
    ask_then(189, [this] {
        try {
            // The row is flagged, not taken out, which is why the counting and choosing elsewhere
            // go by live rows and not by record numbers.
            yilin().table().mark_deleted(*shown_);
        } catch (const std::exception& e) {
            warn(article_named(yilin().text("title")) + " could not be deleted", e);
            return false;
        }
        // The check above let through only a table with two or more live articles, so after the
        // deletion there is still a first one to show.
        show_article(yilin::nth_live(yilin().table(), 1));
        rebuild_az();
        refresh_form();
        return true;
    });
}

// The question comes before the choice of file. After a Yes, each outcome (stored, refused, failed
// or cancelled) runs on to the common ending at the bottom; only a No or the opening guard leaves
// early.
void yi_lin1b::cmdAppGeneral_Click() {
    if (glediton || !shown_) return;
    if (!ask(188)) return;
    auto& choose = choose_file();
    std::optional<std::string> file;
    // A function set through choose_file replaces the dialog, and its empty result counts as a
    // cancelled one.
    if (choose) {
        file = choose();
    } else {
        const QString chosen = QFileDialog::getOpenFileName(this, "Insert a picture", QString(),
                                                            "Pictures (*.png *.jpg *.jpeg *.gif *.bmp);;All files (*)");
        if (!chosen.isEmpty()) file = chosen.toStdString();
    }
    if (file && !file->empty()) {
        const QFileInfo info(q(*file));
        const std::string name = info.fileName().toStdString();
        // The size comes from the directory entry, so a file over the limit is turned away before
        // picture_bytes would load it into memory.
        if (info.size() > yilin::kMaxPictureBytes) {
            // Every picture is kept whole in the resource's file: one of this size is not read.
            oapp().gcmsgplus = name + " (" + megabytes(info.size()) + ")";
            ask(263);
        } else if (const std::optional<store::Blob> bytes = picture_bytes(*file); !bytes) {
            platform::Notices::warning("The file " + name +
                                       " is not a picture the Yi Lin can show, so nothing was stored.");
        } else {
            try {
                yilin().table().replace(*shown_, {{"picture", *bytes}});
            } catch (const std::exception& e) {
                warn("The picture " + name + " could not be stored with " + store::alltrim(yilin().text("title")), e);
            }
        }
    }
    // The row is read again before yilin_picture_show, so that the picture state follows what the
    // table now holds, whether or not the store succeeded.
    yilin().go(*shown_);
    yilin_picture_show();
    set_editing(false);
    glpictureon = true;
    gnlinview = 1;
    refresh_form();
}

void yi_lin1b::cmdRemGeneral_Click() {
    if (glediton || !shown_ || !glpictureexists) return;
    ask_then(187, [this] {
        try {
            // An empty blob stands for no picture; the title, text and links of the row are not
            // touched.
            yilin().table().replace(*shown_, {{"picture", store::Blob{}}});
        } catch (const std::exception& e) {
            warn("The picture of " + store::alltrim(yilin().text("title")) + " could not be removed", e);
            return false;
        }
        yilin().go(*shown_);
        yilin_picture_show();
        set_editing(false);
        glpictureon = false;
        refresh_form();
        return true;
    });
}

void yi_lin1b::cmdResBrowse_Click() {
    if (!editor_) return;
    platform::ModalRunner::open("reswind");
    // The selected area belongs to the session and the other form may have changed it, so the
    // resource is selected again.
    session().select("yilin");
}

// Must follow each change to the set of titles. The cursor is made from the table as it is now,
// under the same alias, and the resource is selected again before the list is refilled from the
// cursor.
void yi_lin1b::rebuild_az() {
    session().use(yilin::az_cursor(yilin().table()), "c_yilin");
    session().select("yilin");
    fill_titles();
}

}  // namespace library

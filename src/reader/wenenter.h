// The King Wen number panel `wenenter` of Section I: a typed number 1..64 opens the reader at
// that hexagram; anything else is left in the box for correction.
#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

#include "controls/base.h"

namespace reader {

// The King Wen number ("01".."64") of an entry: trimmed of blanks, one or two digits worth
// 1 to 64; nullopt for anything else (empty, 0, 65 and above, three characters, a non-digit).
std::optional<std::string> wen_entry(const std::string& typed);

class wenenter : public controls::xcntstd {
public:
    explicit wenenter(QWidget* parent = nullptr);

    controls::xlblstd* lblTitle;
    controls::xedtstd* edtInstruction;
    QLineEdit* txtWen;  // at most 3 characters
    // Hidden with the panel when it opens the reader (the host's `cmdlistclose`).
    QWidget* cmdlistclose = nullptr;
    // Runs after the reader has closed (the host redraws).
    std::function<void()> after_reader;

    void open_panel();    // shown with its entry box emptied, enabled and focused
    void txtWen_Enter();  // the Enter key of the entry box
};

}  // namespace reader

// Text paging: the cut of a whole text into pages of `height` lines of at most `width`
// characters, and the page turner control that steps through the pages of the paging set.
//
// A host puts the text into oapp().textfield, sets edtwidth and edtheight and calls the page
// turner's open_text, which cuts the text and shows its first page. wire_standard() attaches the
// usual Back, Turn and Opening.
#pragma once

#include <string>
#include <vector>

#include "controls/base.h"
#include "controls/paging_set.h"

namespace controls {

// The cut. Lines end at CR (CRLF and a lone LF count as one break; a break at the very end
// adds no line) and wrap at the last blank within the width; a run longer than the width
// without a blank is cut where the width is full. The width is in columns (display_width):
// a Chinese character takes two, every other character of the UTF-8 text one.
// Each laid-out line is trimmed of blanks: an empty one becomes a line break, one beginning
// with "*" an empty line, a rule of underscores and an empty line, any other one blank, the
// line and CR. Pages hold `height` lines as drawn (a "*" line draws three), are trimmed of
// blanks and start with one blank. At least one page: an empty text gives one blank page. The page count is not capped.
std::vector<std::string> cut_pages(const std::string& text, int width, int height);
// The separator rule the cut puts in for a "*" line.
std::string separator_rule(int width);

class pageturner : public xcntstd {
public:
    explicit pageturner(QWidget* parent = nullptr);
    ~pageturner() override;

    xcmdstd* cmdBack = nullptr;       // "Back"
    xcmdstd* cmdForward = nullptr;    // "Turn"
    xcmdstd* cmdFirstPage = nullptr;  // "Opening"

    // Whether the host lets its texts go to the clipboard.
    bool clclipenabled = false;

    void edtpages_reset();   // the cut, after the clipboard step
    void edtpgstore();       // page edtpagecnt current; label "Page N of M" into the host's text2
    void edtpgback();        // one page back, not before page 1
    void edtpgforward();     // one page on, not past the last
    void edtpgrefresh();     // the button rule, then a refresh of the whole host form
    void texttoclipboard();  // the whole text onto the clipboard and the clip picture shown, or
                             // (our own text off the clipboard and) the picture hidden

    // The cut of the text, then its first page in `display`, its label and the buttons' rule.
    void open_text(xedtstd* display);

    // The standard wiring of the three buttons, showing each page in `display`.
    void wire_standard(xedtstd* display);

protected:
    bool event(QEvent* e) override;

private:
    void follow_host();
    void Destroy();
    QMetaObject::Connection closing_;
    bool destroyed_ = false;
};

}  // namespace controls

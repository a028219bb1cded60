// The Reference button `cmdreference`: a left click writes one reference line for the place
// being read into the user's Study Notebook (after its host's confirmation), a right click
// opens the Study Notebook. Each instance names its host in `gcrefcaller`.
//
// What the button reads from its host form (the form it sits on) when clicked:
//   GUA      the work area `gua`, the labels `lbl_pagetitle` and `lbl_gua_footer`; then the
//            host's `gua_view_deactivate` (the hook below) hides the command strip
//   BASIC    the work area `misc`
//   DIARY    the work area `diary`, oapp().diary().dia's `lc_thisentry_date` and `lc_thisentry_query`,
//            the labels `lblHchname` and `lblHenname`
//   LEXICON  the work area `yidic`
//   ESSAY    oapp().essays()'s `lc_title1` .. `lc_title3`
//   TRIESS, TRIDIAG  the work area `tri`
#pragma once

#include <QMouseEvent>
#include <functional>
#include <optional>
#include <string>

#include "controls/base.h"
#include "frame/reference.h"

namespace platform {
class Form;
}

namespace frame {

class cmdreference : public controls::xcmdstd {
public:
    explicit cmdreference(QWidget* parent = nullptr);

    // Names the host and gives the instance its tooltip.
    void set_gcrefcaller(const std::string& caller);
    std::string gcrefcaller;

    // The GUA host's `gua_view_deactivate` (the reader sets it to its own).
    std::function<void()> gua_view_deactivate;

    void onclick();                // confirm, compose, write
    void reference_in_notebook();  // writes oapp().lc_referencetext
    void RightClick();             // opens the Study Notebook "yi_dnote"

    // The line for the host as it stands now (empty when the host lacks what the caller needs).
    std::optional<std::string> compose() const;
    // The user's notebook table file.
    static std::filesystem::path notebook_file();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    platform::Form* host() const;
};

}  // namespace frame

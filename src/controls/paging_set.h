// The paging set: the one text being paged for the whole program, with its cut into pages and
// the page in view. The application object holds it (it derives from it), so forms read the
// same names through oapp(); the controls reach it through paging_set().
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace controls {

struct PagingSet {
    std::string textfield;
    int edtwidth = 0;
    int edtheight = 0;
    int edtpagecnt = 0;
    int mpagenos = 0;
    std::vector<std::string> mpg;  // mpg[0] is page 1; not capped at 50 pages
    std::string gc_current_page;
    std::string gc_current_pagenum;

    // The clipboard switches a page turner follows: the program may put texts on the clipboard,
    // and the user wants it.
    const bool glclipenabled = true;
    bool glcliptexton = false;

    // textfield cut with edtwidth and edtheight into mpg; page count 0, page 1 in view.
    void cut_into_pages();
    // Page edtpagecnt into gc_current_page, when there is such a page.
    void store_current_page();
};

// The program's paging set. The application object provides itself at start-up; until a
// provider exists the controls keep one of their own.
PagingSet& paging_set();
void provide_paging_set(std::function<PagingSet&()> provider);

}  // namespace controls

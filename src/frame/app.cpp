#include "frame/app.h"

#include <memory>

#include <QStatusBar>

#include "frame/handoff_appendix.h"
#include "frame/handoff_bagua.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/handoff_essays.h"
#include "frame/handoff_options.h"
#include "frame/handoff_reader.h"
#include "frame/main_window.h"
#include "frame/messages.h"
#include "platform/paths.h"

namespace frame {

namespace {
std::unique_ptr<yi_app>& instance() {
    static std::unique_ptr<yi_app> app;
    return app;
}
}  // namespace

yi_app::yi_app()
    : reader_(std::make_unique<ReaderHandoff>()),
      appendix_(std::make_unique<AppendixHandoff>()),
      bookmark_(std::make_unique<BookmarkHandoff>()),
      bagua_(std::make_unique<BaguaHandoff>()),
      essays_(std::make_unique<EssaysHandoff>()),
      diary_(std::make_unique<DiaryHandoff>()),
      options_(std::make_unique<OptionsHandoff>()),
      divination_(std::make_unique<DivinationHandoff>()) {
    gcyiworkdir = platform::Paths::root_with_separator();
}

yi_app::~yi_app() = default;

yi_app& oapp() {
    if (!instance()) instance() = std::make_unique<yi_app>();
    return *instance();
}

// The controls page through the application object's paging set.
const bool paging_set_provided = (controls::provide_paging_set([]() -> controls::PagingSet& { return oapp(); }), true);

void reset_oapp() { instance() = std::make_unique<yi_app>(); }

void release_oapp() { instance().reset(); }

void yi_app::yi_mess() { run_message_service(); }

// The lexicon's later cuts: the same pages, no clipboard step.
void yi_app::edtpages_reset() { cut_into_pages(); }

// The older label: the page number without the total; no text box is written.
void yi_app::edtpgstore() {
    store_current_page();
    gc_current_pagenum = "Page " + std::to_string(edtpagecnt);
}

void yi_app::dia_mems_init() {
    auto& dia = diary_->dia;
    if (!dia) {
        dia.emplace();
    } else {
        // A second declaration without a release resets only the variables with a start value.
        for (bool* b : {&dia->ll_dl1move, &dia->ll_dl2move, &dia->ll_dl3move, &dia->ll_dl4move, &dia->ll_dl5move,
                        &dia->ll_dl6move, &dia->gl_view_trigger})
            *b = false;
    }
    if (!diary_->nuc) diary_->nuc.emplace();
}

void yi_app::dia_mems_release() {
    diary_->dia.reset();
    diary_->diamenu.reset();
}

void yi_app::set_env(store::DataSession& session) {
    // Marked rows stay visible; the forms that hide them switch this for their own session.
    // The default folder is the installation root already; the window switches hold for the
    // whole program.
    session.hide_deleted = false;
    if (YiMainWindow* w = main_window_if_any()) {
        w->statusBar()->hide();
        if (w->menuWidget()) w->menuWidget()->hide();
        w->help_key = false;
    }
}

}  // namespace frame

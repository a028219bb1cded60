/*
 * Runs modal dialogs one on top of another and makes them by name. A registry maps lower-cased
 * names to factories, and the runner takes a form through loading, building, a nested event loop
 * and unloading, with the open forms on a stack whose top is the opener of the next one. Stack,
 * default data session, queued scripts and main window share one process-wide state without
 * locking. A form leaves its event loop through release(), since Escape and ordinary close
 * requests are swallowed.
 */
#include "platform/form.h"

#include "platform/notice.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <map>

namespace platform {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which bytes above
// 127 can be as plain char.
std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct RunnerState {
    std::vector<Form*> stack;
    store::DataSession default_session;
    QWidget* main_window = nullptr;
    std::map<std::string, std::deque<ModalRunner::Script>> scripts;
    bool headless = false;
};

RunnerState& state() {
    static RunnerState s;
    return s;
}

// A function-local static is built on first call, so a registration made during static
// initialisation elsewhere still finds a constructed map.
std::map<std::string, FormRegistry::Factory>& factories() {
    static std::map<std::string, FormRegistry::Factory> f;
    return f;
}

std::vector<std::string>& twice() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

// ---------------------------------------------------------------- Form

Form::Form(std::string form_name, SessionKind session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), name_(std::move(form_name)), kind_(session) {
    if (kind_ == SessionKind::Own) own_session_ = std::make_unique<store::DataSession>();
    setObjectName(QString::fromStdString(name_));
    setModal(true);
    setFixedSize(800, 600);
}

// A form can die while still listed, for instance when Load throws out of run; the erase keeps a
// dangling pointer off the stack.
Form::~Form() {
    auto& st = state().stack;
    st.erase(std::remove(st.begin(), st.end(), this), st.end());
}

// Own session first, then the one run() took from the opener, else the default.
store::DataSession& Form::session() {
    if (own_session_) return *own_session_;
    return shared_session_ ? *shared_session_ : ModalRunner::default_session();
}

// The flag is set before done() because reject() and closeEvent() consult it. Before the event
// loop starts only the flag is set, and run() then skips the remaining opening steps.
void Form::release() {
    released_ = true;
    if (open_) done(QDialog::Accepted);
}

void Form::refresh_form() {
    Refresh();
    emit refreshed();
    update();
}

// QDialog would turn Escape into reject(); accepting the key here ends its handling.
void Form::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (released_) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
}

void Form::reject() {
    if (released_) QDialog::reject();
}

// ---------------------------------------------------------------- ModalRunner

void ModalRunner::run(Form& form) {
    Notices::close_transient();  // a new screen is the next action: the passing notice goes
    RunnerState& s = state();
    // Read before the push below, otherwise the form would count as its own opener.
    Form* opener = current();
    if (form.kind_ == SessionKind::Opener) form.shared_session_ = opener ? &opener->session() : &s.default_session;
    form.released_ = false;
    s.stack.push_back(&form);

    // Shared with the first-activation callback, which must not outlive this call's frame.
    auto failure = std::make_shared<std::exception_ptr>();
    bool loaded = form.Load();
    // Load may return true and still have released the form, so both are tested.
    if (loaded && !form.released_) {
        form.Build();
        loaded = form.Init();
    }
    if (loaded && !form.released_) {
        // Over the main window (or the opener), centred.
        QWidget* anchor = s.main_window ? s.main_window : opener;
        if (anchor) {
            // Global coordinates, as the dialog is a top-level window: an anchor centred at (960,
            // 540) puts the 800 by 600 form at (560, 240).
            const QPoint centre = anchor->mapToGlobal(anchor->rect().center());
            form.move(centre - QPoint(form.width() / 2, form.height() / 2));
        }
        std::deque<Script>* queue = nullptr;
        if (auto it = s.scripts.find(lowered(form.name_)); it != s.scripts.end() && !it->second.empty())
            queue = &it->second;
        Script script;
        // Each opening uses up one script: with two queued, the third opening gets none.
        if (queue) {
            script = std::move(queue->front());
            queue->pop_front();
        }
        const bool headless = s.headless;
        // The zero timer fires once exec() is processing events, so Activate sees a running form.
        // Exceptions must not cross Qt's event loop, so they are stored and rethrown after Unload.
        QTimer::singleShot(0, &form, [&form, failure, script, headless] {
            if (!form.open_) return;
            try {
                form.Activate();
                if (script && form.open_ && !form.released_) script(form);
            } catch (...) {
                *failure = std::current_exception();
            }
            // Without this release a scripted, headless or failed form would stay in exec() with
            // nobody to end it.
            if ((script || headless || *failure) && form.open_ && !form.released_) form.release();
        });
        form.open_ = true;
        form.exec();
        form.open_ = false;
        form.hide();
        emit form.closing();
        try {
            form.Destroy();
        } catch (...) {
            // The earlier failure wins over one from Destroy.
            if (!*failure) *failure = std::current_exception();
        }
    }
    // Reached even when Load or Init returned false, so Unload must cope with a partly opened
    // form.
    form.Unload();
    auto& st = s.stack;
    st.erase(std::remove(st.begin(), st.end(), &form), st.end());
    if (*failure) std::rethrow_exception(*failure);
}

// True means a form was created and run, even if its Load refused to show it.
bool ModalRunner::open(const std::string& name) {
    std::unique_ptr<Form> form = FormRegistry::create(name);
    if (!form) return false;
    run(*form);
    return true;
}

const std::vector<Form*>& ModalRunner::stack() { return state().stack; }

Form* ModalRunner::current() {
    const auto& st = state().stack;
    return st.empty() ? nullptr : st.back();
}

store::DataSession& ModalRunner::default_session() { return state().default_session; }

void ModalRunner::set_main_window(QWidget* w) { state().main_window = w; }
QWidget* ModalRunner::main_window() { return state().main_window; }

void ModalRunner::script(const std::string& form_name, Script s) {
    state().scripts[lowered(form_name)].push_back(std::move(s));
}

void ModalRunner::set_headless(bool on) { state().headless = on; }

void ModalRunner::clear_scripts() {
    state().scripts.clear();
    state().headless = false;
}

// ---------------------------------------------------------------- FormRegistry

void FormRegistry::add(const std::string& name, Factory f) { factories()[lowered(name)] = std::move(f); }

bool FormRegistry::has(const std::string& name) { return factories().count(lowered(name)) > 0; }

// An entry holding an empty factory yields null here, although has() reports it.
std::unique_ptr<Form> FormRegistry::create(const std::string& name) {
    auto it = factories().find(lowered(name));
    if (it == factories().end() || !it->second) return nullptr;
    return it->second();
}

FormRegistry::Factory FormRegistry::factory(const std::string& name) {
    const auto it = factories().find(lowered(name));
    return it == factories().end() ? Factory{} : it->second;
}

// Unlike add(), which replaces, the first factory stays and the repeated name is recorded; three
// enrolments of one name record it twice.
void FormRegistry::enrol(const std::string& name, Factory f) {
    if (!factories().try_emplace(lowered(name), std::move(f)).second) twice().push_back(lowered(name));
}

const std::vector<std::string>& FormRegistry::enrolled_twice() { return twice(); }

void FormRegistry::remove(const std::string& name) { factories().erase(lowered(name)); }

std::vector<std::string> FormRegistry::names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : factories())
        if (f) out.push_back(name);
    return out;
}

}  // namespace platform

// Forms: the base form every screen is built on, the modal runner that opens forms one over
// the other and runs their life cycle in one place, and the registry of forms by name.
//
// A screen derives from Form (in practice from controls::yifrm1 or one of its subclasses),
// overrides the hooks it needs and is opened with ModalRunner::run(form) or, by name,
// ModalRunner::open("guaop00"). The runner returns when the form has released itself.
//
// Tests drive nested modal forms headless through scripts:
//     ModalRunner::script("yi_opdia", [](platform::Form& f) { ...click, read labels... });
// A script runs inside the form's modal loop right after its first activation; when it
// returns and the form is still open, the runner releases it.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/store.h"

namespace platform {

// Where a form opens its tables: a data session of its own, or its opener's (where it shares
// pointer, order and filter with the opener).
enum class SessionKind { Own, Opener };

class Form : public QDialog {
    Q_OBJECT
public:
    // `form_name` is the system's name of the form ("yi_base3", "guaop00"). The form is
    // frameless, 800 by 600, and cannot be closed by the window manager or by Escape.
    explicit Form(std::string form_name, SessionKind session = SessionKind::Opener, QWidget* parent = nullptr);
    ~Form() override;

    const std::string& form_name() const { return name_; }
    SessionKind session_kind() const { return kind_; }
    // The data session the form works in. A form with a session of its own has it from
    // construction; a sharing form gets its opener's when the runner opens it (before Load),
    // and the runner's default session before that.
    store::DataSession& session();

    // Ends the form's modal loop (its own buttons call this: the only way out of a form).
    // Called from Load or Init, the form closes without being shown.
    void release();
    bool released() const { return released_; }
    // True from show to the end of the modal loop.
    bool is_open() const { return open_; }

    // A programmatic refresh of the whole form: runs Refresh() and then `refreshed`. Controls
    // redraw from their variables here; no user event (Click, InteractiveChange) fires.
    void refresh_form();

signals:
    void refreshed();
    // The modal loop has ended; emitted before Destroy (the page turner empties the clipboard).
    void closing();

protected:
    // Life-cycle hooks, run by ModalRunner in this order:
    //   Load, Build (member creation that needs Load's tables), Init, show, Activate (first
    //   activation, once, inside the modal loop), ... release ..., Destroy, Unload.
    // Load or Init returning false stops the opening: the form is not shown, Unload still runs.
    virtual bool Load() { return true; }
    virtual void Build() {}
    virtual bool Init() { return true; }
    virtual void Activate() {}
    virtual void Refresh() {}
    virtual void Destroy() {}
    virtual void Unload() {}

    void keyPressEvent(QKeyEvent* e) override;  // Escape does nothing
    void closeEvent(QCloseEvent* e) override;   // only release() closes
    void reject() override;                     // nor does the dialog's own reject

private:
    friend class ModalRunner;
    std::string name_;
    SessionKind kind_;
    std::unique_ptr<store::DataSession> own_session_;
    store::DataSession* shared_session_ = nullptr;
    bool released_ = false;
    bool open_ = false;
};

class ModalRunner {
public:
    using Script = std::function<void(Form&)>;

    // Opens `form` modally over the current form and returns when it is released. Runs the
    // whole life cycle; a sharing form gets the opener's data session (the bottom form the
    // default session). An exception thrown by a script is rethrown here, after Unload.
    static void run(Form& form);
    // Creates a registered form by name and runs it; false, and nothing happens, when no form
    // of that name is registered.
    static bool open(const std::string& name);

    // The open forms, the bottom (the bookcase) first.
    static const std::vector<Form*>& stack();
    static Form* current();  // the top form, or nullptr
    static store::DataSession& default_session();

    // The main window forms are placed over (centred); none: centred over the opener.
    static void set_main_window(QWidget* w);
    static QWidget* main_window();

    // Test seam. Scripts queue per form name: each opening of the form takes the next one.
    static void script(const std::string& form_name, Script s);
    // Headless: a form opened without a script closes right after its first activation.
    static void set_headless(bool on);
    // Drops all scripts and ends headless mode.
    static void clear_scripts();
};

class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<Form>()>;
    // Names are compared without regard to case. A second factory under a name replaces it
    // (the tests' stand-ins).
    static void add(const std::string& name, Factory f);
    static bool has(const std::string& name);
    static std::unique_ptr<Form> create(const std::string& name);  // nullptr when absent
    static Factory factory(const std::string& name);               // empty when absent
    static void remove(const std::string& name);                   // tests
    static std::vector<std::string> names();                       // lower case, sorted

    // Registers one of a module's forms (from its register_forms()). A name already registered
    // keeps its first form and is listed in enrolled_twice(), which a test wants empty.
    static void enrol(const std::string& name, Factory f);
    template <class F>
    static void enrol(const std::string& name) {
        enrol(name, [] { return std::unique_ptr<Form>(std::make_unique<F>()); });
    }
    static const std::vector<std::string>& enrolled_twice();
};

}  // namespace platform

// Forms are registered by their module's register_forms(), called from the mains; a static
// object in a library that nothing else refers to would never be linked in.
#define ZD_REGISTER_FORM(name, Class) \
    static_assert(false, "register the form in its module's register_forms() (register_forms.cpp)")

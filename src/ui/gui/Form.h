#pragma once
// Window life cycle: one instance per window class, created on first use. `instance()` creates
// the window and runs its Form_Load before returning; reading a window's control through
// `instance()` therefore loads it hidden, as the program's windows expect.
//
// A window class derives from Form<itself> and carries Q_OBJECT, so that its objectName is its
// own class name.

#include "ui/Services.h"

#include <QDialog>
#include <QPointer>

namespace ui {

enum ShowMode { vbModeless = 0, vbModal = 1 };

class FormBase : public QDialog {
    Q_OBJECT
  public:
    // Windows are top-level: `parent` is for windows built outside the single-instance scheme.
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // Shows the window; modal runs a nested event loop until the window is hidden or unloaded.
    void Show(int mode = vbModeless);
    void Hide();
    // Opens the help at this window's section, as F1 does.
    void showOwnHelp() const;

  protected:
    // Runs once, right after construction, before `instance()` returns.
    virtual void Form_Load() {}
    // Runs before the window is destroyed; setting `Cancel` to true keeps it loaded.
    virtual void Form_Unload(bool& Cancel) { (void)Cancel; }
    // Runs when the window becomes the program's active window after another of its windows
    // (or none) was; message boxes and other programs taking the focus do not count.
    virtual void Form_Activate() {}
    // Runs when another window of the program becomes the active one.
    virtual void Form_Deactivate() {}

    // F1 opens the program's help from anywhere in the window.
    bool event(QEvent* e) override;
    // The title-bar close button unloads the window (Form_Unload may refuse).
    void closeEvent(QCloseEvent* e) override;
    // Esc does not close the window and Enter does not press a button of its own accord: the
    // windows give those keys their own meaning. Overrides pass other keys here.
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    // The one place where an operation abandoned after its message (ui::OperationAbandoned) ends:
    // false when it was abandoned.
    template <class Operation> static bool abandonable(Operation&& operation) {
        try {
            operation();
            return true;
        } catch (const OperationAbandoned&) {
            return false;
        }
    }

    // Runs Form_Unload on `self` and, unless refused, forgets and destroys it; false when refused.
    static bool unloadInstance(QPointer<FormBase>& self);
    void runLoad(QPointer<FormBase>* slot);

  private:
    // Runs Form_Unload; when accepted, clears the window's slot at once and deletes it later
    // (the unload may come from one of its own handlers).
    bool tryUnload();
    void activated();
    static void setFormName(FormBase* form, const char* className);

    QPointer<FormBase>* slot_ = nullptr;
    bool unloading_ = false;
    bool inModalLoop_ = false;

    template <class T> friend class Form;
};

template <class T> class Form : public FormBase {
  public:
    using FormBase::FormBase;

    static T* instance() {
        if (!slot()) {
            T* created = new T();
            slot() = created;
            setFormName(created, T::staticMetaObject.className());
            created->runLoad(&slot());
        }
        return static_cast<T*>(slot().data());
    }
    static bool loaded() { return !slot().isNull(); }
    // Runs Form_Unload and destroys the window; false when Form_Unload cancelled it.
    static bool unload() { return unloadInstance(slot()); }

  private:
    static QPointer<FormBase>& slot() {
        static QPointer<FormBase> p;
        return p;
    }
};

} // namespace ui

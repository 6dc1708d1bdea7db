#include "ui/gui/Form.h"

#include "ui/Services.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>

#include <cstring>
#include <string>
#include <vector>

namespace ui {

namespace {

// The window's section of the help: its class name, without any namespace.
std::string helpTopic(const QObject& window) {
    const std::string name = window.metaObject()->className();
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The window of the program that last became active; activation events that only bring it back
// (after a message box, or from another program) are not new activations.
QPointer<FormBase>& activeForm() {
    static QPointer<FormBase> form;
    return form;
}

// How deep the program's activation handlers run, and the windows unloaded meanwhile.
int& activationDepth() {
    static int depth = 0;
    return depth;
}
std::vector<QPointer<FormBase>>& unloadedDuringActivation() {
    static std::vector<QPointer<FormBase>> forms;
    return forms;
}

} // namespace

FormBase::FormBase(QWidget* parent) : QDialog(parent) {
    // A plain top-level window with the usual title-bar buttons, not a dialog frame.
    if (!parent) setWindowFlags(Qt::Window);
}

FormBase::~FormBase() = default;

void FormBase::setFormName(FormBase* form, const char* className) {
    const char* name = className;
    for (const char* p = std::strstr(className, "::"); p; p = std::strstr(p + 2, "::"))
        name = p + 2;
    form->setObjectName(QString::fromLatin1(name));
}

void FormBase::runLoad(QPointer<FormBase>* slot) {
    slot_ = slot;
    Form_Load();
}

void FormBase::Show(int mode) {
    if (mode != vbModal) {
        show();
        raise();
        activateWindow();
        return;
    }
    if (inModalLoop_) {
        raise();
        activateWindow();
        return;
    }
    // A window already shown modeless must be shown again to become modal.
    if (isVisible()) hide();
    QPointer<FormBase> guard(this);
    inModalLoop_ = true;
    exec();
    if (guard) inModalLoop_ = false;
}

void FormBase::Hide() {
    hide();
}

bool FormBase::unloadInstance(QPointer<FormBase>& self) {
    if (!self) return true;
    return self->tryUnload();
}

bool FormBase::tryUnload() {
    if (unloading_) return true;
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) return false;
    unloading_ = true;
    if (slot_ && *slot_ == this) slot_->clear();
    hide();
    // Qt's activation reads the windows it takes the activation and the focus from after the
    // program's own handlers ran, and those handlers may yield, which deletes unloaded windows.
    // Unloaded during an activation, a window therefore goes once the activation is over;
    // otherwise it gives up its native window, and with it both roles, at once.
    if (activationDepth() > 0) {
        unloadedDuringActivation().emplace_back(this);
        return true;
    }
    if (windowHandle()) destroy();
    deleteLater();
    return true;
}

void FormBase::activated() {
    QPointer<FormBase>& current = activeForm();
    if (current == this) return;
    QPointer<FormBase> previous = current;
    current = this;
    ++activationDepth();
    if (previous && !previous->unloading_) previous->Form_Deactivate();
    if (!unloading_) Form_Activate();
    if (--activationDepth() > 0) return;
    std::vector<QPointer<FormBase>> unloaded;
    unloaded.swap(unloadedDuringActivation());
    for (const QPointer<FormBase>& form : unloaded)
        if (form) form->deleteLater();
}

void FormBase::showOwnHelp() const {
    services().showHelp(helpTopic(*this));
}

bool FormBase::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        e->accept();
        showOwnHelp();
        return true;
    }
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) activated();
    return handled;
}

void FormBase::closeEvent(QCloseEvent* e) {
    if (tryUnload())
        e->accept();
    else
        e->ignore();
}

void FormBase::keyPressEvent(QKeyEvent* e) {
    QWidget::keyPressEvent(e);
}

void FormBase::hideEvent(QHideEvent* e) {
    // Minimising sends a spontaneous hide; the window stays the active one of the program.
    if (!e->spontaneous() && activeForm() == this) activeForm().clear();
    QDialog::hideEvent(e);
}

} // namespace ui

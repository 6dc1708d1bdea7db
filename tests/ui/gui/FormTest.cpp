/*
 * Tests the single-instance window template ui::Form through two window classes that count their
 * life-cycle events in one Counts per class. Each test gets a window from instance(), which loads
 * it hidden on first use. It then drives the window with Show, Hide, close, unload, keys or
 * activation, and checks loaded() and the counters. unload() only marks a window unloaded: the
 * object lives on until deferred deletion runs, which destroyUnloaded forces. SetUp zeroes both
 * counters and TearDown unloads and destroys both windows, so each test starts with neither window
 * loaded; the F1 test reads helpShown and helpTopics from services.
 */
#include "ui/gui/Form.h"

#include "support/ScriptedServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace formtest {

// Counts are kept per window class, not per object, so a window loaded again after an unload keeps
// adding to the same numbers; refuseUnload is copied into Cancel at every unload request.
struct Counts {
    int load = 0;
    int unload = 0;
    int activate = 0;
    int deactivate = 0;
    int clicks = 0;
    bool refuseUnload = false;
    // Empty unless a test sets it; TearDown clears SecondWindow's before unloading, so a lambda
    // holding test state cannot run after the test.
    std::function<void()> onActivate; // runs inside the activation
};

// A window that counts its life-cycle events, with a text box and a button.
template <class T> class CountingForm : public ui::Form<T> {
  public:
    // A function-local static in a class template gives FirstWindow and SecondWindow separate
    // Counts, since CountingForm<T> is a distinct class for each T.
    static Counts& counts() {
        static Counts c;
        return c;
    }
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    // Runs at each load, so after an unload and a new instance() Text1 and Command1 point into the
    // new window, not the destroyed one.
    void Form_Load() override {
        ++counts().load;
        Text1 = new QLineEdit(this);
        Command1 = new QPushButton(QStringLiteral("OK"), this);
        Command1->move(0, 30);
        // Counts real clicks only; the key test expects zero after Enter, showing Enter does not
        // press this button.
        QObject::connect(Command1, &QPushButton::clicked, this, [] { ++counts().clicks; });
    }
    // Cancel set to true keeps the window: unload() then returns false and close() fails, and the
    // count still rises for each refused request.
    void Form_Unload(bool& Cancel) override {
        ++counts().unload;
        Cancel = counts().refuseUnload;
    }
    // The hook runs after the increment, so inside it activate already counts this activation.
    void Form_Activate() override {
        ++counts().activate;
        if (counts().onActivate) counts().onActivate();
    }
    void Form_Deactivate() override { ++counts().deactivate; }
};

// With Q_OBJECT each window has its own meta-object; the first test expects objectName() to equal
// the class name.
class FirstWindow : public CountingForm<FirstWindow> {
    Q_OBJECT
};

class SecondWindow : public CountingForm<SecondWindow> {
    Q_OBJECT
};

} // namespace formtest

namespace {

using formtest::FirstWindow;
using formtest::SecondWindow;

// Delivers the pending DeferredDelete events now, destroying windows whose unload scheduled them,
// instead of waiting for a later turn of the event loop.
void destroyUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FirstWindow::counts() = {};
        SecondWindow::counts() = {};
    }
    // Order matters: the activation hook and refuseUnload are cleared first so that both unloads
    // succeed without running test lambdas, then the unloaded windows are destroyed.
    void TearDown() override {
        SecondWindow::counts().onActivate = nullptr;
        FirstWindow::counts().refuseUnload = false;
        SecondWindow::counts().refuseUnload = false;
        FirstWindow::unload();
        SecondWindow::unload();
        destroyUnloaded();
    }
    testsupport::ScriptedServices services;
};

TEST_F(FormTest, InstanceLoadsOnceHiddenAndAgainAfterUnload) {
    EXPECT_FALSE(FirstWindow::loaded());
    FirstWindow* w = FirstWindow::instance();
    EXPECT_TRUE(FirstWindow::loaded());
    EXPECT_EQ(FirstWindow::instance(), w);
    EXPECT_EQ(FirstWindow::counts().load, 1);
    EXPECT_EQ(w->objectName(), QStringLiteral("FirstWindow"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->isWindow());

    // The QPointer goes null only when the object is destroyed, which separates "unloaded" (right
    // after unload) from "deleted" (after destroyUnloaded).
    QPointer<FirstWindow> old(w);
    EXPECT_TRUE(FirstWindow::unload());
    EXPECT_FALSE(FirstWindow::loaded());
    EXPECT_EQ(FirstWindow::counts().unload, 1);
    destroyUnloaded();
    EXPECT_TRUE(old.isNull());

    FirstWindow::instance();
    EXPECT_EQ(FirstWindow::counts().load, 2);
    // Unloading a window that is not loaded returns true and does not call Form_Unload again: the
    // unload count stays at 2.
    EXPECT_TRUE(FirstWindow::unload()) << "unloading twice is harmless";
    EXPECT_TRUE(FirstWindow::unload());
    EXPECT_EQ(FirstWindow::counts().unload, 2);
}

TEST_F(FormTest, UnloadRefusedKeepsTheWindow) {
    FirstWindow* w = FirstWindow::instance();
    w->Show();
    FirstWindow::counts().refuseUnload = true;
    EXPECT_FALSE(FirstWindow::unload());
    EXPECT_TRUE(FirstWindow::loaded());
    EXPECT_TRUE(w->isVisible());

    EXPECT_FALSE(w->close()) << "title-bar close honours Cancel";
    EXPECT_TRUE(FirstWindow::loaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(FirstWindow::instance(), w);
    // Two refused requests were counted, one from unload() and one from close().
    EXPECT_EQ(FirstWindow::counts().unload, 2);
}

// close() unloads at once, so loaded() is false while the object still waits for deletion, and
// instance() then loads a fresh window, bringing load to 2.
TEST_F(FormTest, TitleBarCloseUnloadsAtOnce) {
    FirstWindow* w = FirstWindow::instance();
    w->Show();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(FirstWindow::counts().unload, 1);
    EXPECT_FALSE(FirstWindow::loaded()) << "before the deferred deletion";
    EXPECT_NE(FirstWindow::instance(), nullptr);
    EXPECT_EQ(FirstWindow::counts().load, 2);
}

TEST_F(FormTest, ModalShowWaitsUntilHidden) {
    FirstWindow* w = FirstWindow::instance();
    bool wasModalAndVisible = false;
    // Show(vbModal) blocks in a nested event loop; this timer fires inside it, records that the
    // window is the active modal widget, and hides it, which must let Show return.
    QTimer::singleShot(20, w, [&] {
        wasModalAndVisible = w->isVisible() && QApplication::activeModalWidget() == w;
        FirstWindow::instance()->Hide();
    });
    w->Show(ui::vbModal);
    EXPECT_TRUE(wasModalAndVisible);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FirstWindow::loaded());
}

TEST_F(FormTest, ModalShowEndsWhenTheWindowUnloadsItself) {
    FirstWindow* w = FirstWindow::instance();
    // Unloading from inside the modal loop must also end the blocking Show and leave no modal
    // widget behind.
    QTimer::singleShot(20, w, [] { FirstWindow::unload(); });
    w->Show(ui::vbModal);
    EXPECT_FALSE(FirstWindow::loaded());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FormTest, KeysF1HelpEscAndEnterDoNothingOfTheirOwn) {
    FirstWindow* w = FirstWindow::instance();
    w->Show();
    w->Text1->setFocus();

    // F1 is sent once to the text box and once to the window itself; both go to the help with the
    // window's own section.
    QTest::keyClick(w->Text1, Qt::Key_F1);
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(services.helpShown, 2);
    // The help opens at the section of the window that has the focus.
    EXPECT_EQ(services.helpTopics, (std::vector<std::string>{"FirstWindow", "FirstWindow"}));

    // Escape and Enter must not close the window or click Command1: the form adds no default or
    // cancel button behaviour.
    QTest::keyClick(w->Text1, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(FirstWindow::loaded());

    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(FirstWindow::counts().clicks, 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FormTest, ActivateAndDeactivateOnlyBetweenTheProgramsWindows) {
    // Both calls are made and then the test waits until the platform reports the window active,
    // since activation is asynchronous.
    auto activate = [](QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    };
    FirstWindow* a = FirstWindow::instance();
    SecondWindow* b = SecondWindow::instance();
    a->Show();
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(FirstWindow::counts().activate, 1);

    b->Show();
    ASSERT_TRUE(activate(b));
    EXPECT_EQ(FirstWindow::counts().deactivate, 1);
    EXPECT_EQ(SecondWindow::counts().activate, 1);

    // A window that is not one of the program's (a message box) comes and goes.
    QWidget other;
    other.show();
    // Activating a widget that is not a Form and coming back to b must count neither a
    // deactivation nor a second activation for b.
    ASSERT_TRUE(activate(&other));
    other.hide();
    ASSERT_TRUE(activate(b));
    EXPECT_EQ(SecondWindow::counts().activate, 1);
    EXPECT_EQ(SecondWindow::counts().deactivate, 0);

    ASSERT_TRUE(activate(a));
    EXPECT_EQ(FirstWindow::counts().activate, 2);
    EXPECT_EQ(SecondWindow::counts().deactivate, 1);

    // Shown again after being hidden: a new activation.
    a->Hide();
    // A window hidden and shown again counts as newly activated, so activate goes from 2 to 3.
    a->Show();
    ASSERT_TRUE(activate(a));
    EXPECT_EQ(FirstWindow::counts().activate, 3);
}

// A window closed while it holds the focus, then a window whose activation lets the event loop
// run, and so destroys the closed one while the activation is still under way: the activation
// does not read the closed window.
TEST_F(FormTest, AWindowUnloadedWithTheFocusIsNotReadByTheNextActivation) {
    auto activate = [](QWidget* w) {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    FirstWindow* a = FirstWindow::instance();
    a->Show();
    ASSERT_TRUE(activate(a));
    ASSERT_EQ(QGuiApplication::focusWindow(), a->windowHandle());
    // Pumping events inside b's activation gives the deferred deletion of the unloaded a its
    // chance to run mid-activation; the test passes only if the activation never reads a
    // afterwards.
    SecondWindow::counts().onActivate = [] { QCoreApplication::processEvents(); };
    FirstWindow::unload();
    SecondWindow* b = SecondWindow::instance();
    b->Show();
    ASSERT_TRUE(activate(b));
    EXPECT_EQ(SecondWindow::counts().activate, 1);
    EXPECT_FALSE(FirstWindow::loaded());
}

// A window whose activation closes the window it takes the activation from, then lets the event
// loop run: the closed window outlasts the activation that still reads it.
TEST_F(FormTest, AWindowUnloadedByTheNextWindowsActivationOutlastsIt) {
    auto activate = [](QWidget* w) {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    FirstWindow* a = FirstWindow::instance();
    a->Show();
    ASSERT_TRUE(activate(a));
    // The hook unloads a from inside b's activation and then pumps events, so any deferred
    // deletion could run while that activation still refers to a.
    SecondWindow::counts().onActivate = [] {
        FirstWindow::unload();
        QCoreApplication::processEvents();
    };
    SecondWindow* b = SecondWindow::instance();
    b->Show();
    ASSERT_TRUE(activate(b));
    EXPECT_FALSE(FirstWindow::loaded());
    EXPECT_EQ(FirstWindow::counts().unload, 1);
    // Destroys a only now, after b's activation has finished.
    destroyUnloaded();
}

} // namespace

#include "FormTest.moc"

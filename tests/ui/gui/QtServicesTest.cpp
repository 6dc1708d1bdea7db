/*
 * Tests the Qt implementations of the program's services: filter conversion, message and input
 * boxes, the file dialog, doEvents and the help. Each dialog call blocks in its own modal loop, so
 * whenModalShows is armed before the call and acts from inside that loop. Help tests locate the
 * help file beside the executable through helpFileUrl. They control how the page is opened by
 * replacing services.openUrl, or by putting a scripted xdg-open first on PATH. A message
 * containing "cannot be opened" is how a failure to open the page is detected.
 */
#include "ui/gui/QtServices.h"

#include "support/ScopedEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Acts on the next modal window as soon as it is up, from inside its event loop.
void whenModalShows(std::function<void(QWidget*)> act) {
    // The timer has no parent; it deletes itself with deleteLater once it has acted or given up,
    // so a call that never shows a window leaves no timer firing into later tests.
    auto* timer = new QTimer;
    // Shared so that every firing of the copied lambda counts against the same limit.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // 6000 tries at 10 ms apart is about 60 seconds; once the limit is reached the timer stops
        // without calling act.
        if (!modal && ++*tries < 6000) return; // a minute, ended as soon as the window is up
        timer->stop();
        timer->deleteLater();
        // Runs inside the dialog's own event loop, since the test's call is still blocked in it.
        if (modal) act(modal);
    });
    timer->start(10);
}

// A classic filter is "description|patterns" pairs. Patterns separated by semicolons are joined
// with spaces and added in parentheses unless the description already ends with exactly them. For
// example, "Text Files|*.txt;*.dat" gives "Text Files (*.txt *.dat)", and "Old (*.P04)|*.P05"
// still gets " (*.P05)" appended. An empty description leaves the bare pattern, text without a
// pipe is kept as is, and an empty string gives no filters.
TEST(QtNameFilters, ClassicFilterTextBecomesQtFilters) {
    struct Case {
        const char* classic;
        QStringList expected;
    };
    const Case cases[] = {
        {"Powder Files (*.P05)|*.P05", {"Powder Files (*.P05)"}},
        {"fichier texte(*.txt)|*.txt", {"fichier texte(*.txt)"}},
        {"Text Files|*.txt;*.dat", {"Text Files (*.txt *.dat)"}},
        {"Old (*.P04)|*.P05", {"Old (*.P04) (*.P05)"}},
        {"Powder Files (*.P05)|*.P05|Coating Files (*.C05)|*.C05",
         {"Powder Files (*.P05)", "Coating Files (*.C05)"}},
        {"|*.txt", {"*.txt"}},
        {"All files", {"All files"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::qtNameFilters(c.classic), c.expected) << c.classic;
}

// Style sums a button set and an icon constant; each case names the button to click, the answer it
// must map to, and the icon and button count expected.
TEST(QtServicesMessageBox, ButtonsIconTitleAndAnswers) {
    struct Case {
        int style;
        QMessageBox::StandardButton click;
        int expected;
        QMessageBox::Icon icon;
        int buttons;
    };
    const Case cases[] = {
        {ui::vbOKOnly, QMessageBox::Ok, ui::vbOK, QMessageBox::NoIcon, 1},
        {ui::vbOKCancel + ui::vbExclamation, QMessageBox::Cancel, ui::vbCancel, QMessageBox::Warning, 2},
        {ui::vbAbortRetryIgnore + ui::vbCritical, QMessageBox::Ignore, ui::vbIgnore, QMessageBox::Critical,
         3},
        {ui::vbYesNoCancel + ui::vbQuestion, QMessageBox::No, ui::vbNo, QMessageBox::Question, 3},
        {ui::vbYesNo + ui::vbInformation, QMessageBox::Yes, ui::vbYes, QMessageBox::Information, 2},
        {ui::vbRetryCancel, QMessageBox::Retry, ui::vbRetry, QMessageBox::NoIcon, 2},
    };
    ui::QtServices services;
    for (const Case& c : cases) {
        QString title, text;
        int buttonCount = 0;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttonCount = int(box->buttons().size());
            ASSERT_NE(box->button(c.click), nullptr);
            box->button(c.click)->click();
        });
        // The box shows "\r\n" as a single line break and "<" as a literal character, and an empty
        // title is replaced by kAppTitle.
        EXPECT_EQ(services.messageBox("a < b\r\nsecond line", c.style, ""), c.expected) << c.style;
        EXPECT_EQ(title, QString::fromLatin1(ui::kAppTitle));
        EXPECT_EQ(text, QStringLiteral("a < b\nsecond line"));
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(buttonCount, c.buttons) << c.style;
    }
}

// Escape and the close button give the same answer: OK for a lone OK, Cancel where Cancel exists,
// Abort for Abort/Retry/Ignore and No for Yes/No.
TEST(QtServicesMessageBox, EscapeAndCloseGiveTheHarmlessAnswer) {
    const std::pair<int, int> cases[] = {
        {ui::vbOKOnly, ui::vbOK},
        {ui::vbOKCancel, ui::vbCancel},
        {ui::vbAbortRetryIgnore, ui::vbAbort},
        {ui::vbYesNoCancel, ui::vbCancel},
        {ui::vbYesNo, ui::vbNo},
        {ui::vbRetryCancel, ui::vbCancel},
    };
    ui::QtServices services;
    for (const auto& [style, expected] : cases) {
        whenModalShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(services.messageBox("Esc", style, "T"), expected) << style;
        whenModalShows([](QWidget* w) { w->close(); });
        EXPECT_EQ(services.messageBox("Close", style, "T"), expected) << style;
    }
}

// The dialog opens with the default text; accepting returns the edited text and rejecting returns
// an empty string, not the default.
TEST(QtServicesInputBox, TypedTextOrEmptyOnCancel) {
    ui::QtServices services;
    whenModalShows([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), QStringLiteral("default"));
        dialog->setTextValue(QStringLiteral("Alumina 2"));
        dialog->accept();
    });
    EXPECT_EQ(services.inputBox("Name ?", "T", "default"), "Alumina 2");

    whenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(services.inputBox("Name ?", "T", "default"), "");
}

TEST(QtServicesFileDialog, SaveLeavesTheOverwriteQuestionToTheProgramAndCancelGivesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("Run1.P05"));
    // Creates an empty file with the default name, so accepting the dialog would normally raise an
    // overwrite question.
    QFile(existing).open(QIODevice::WriteOnly);

    ui::QtServices services;
    ui::FileDialogRequest request;
    request.save = true;
    request.title = " Save Powder As ";
    request.startFolder = dir.path().toStdString();
    request.filter = "Powder Files (*.P05)|*.P05";
    request.defaultName = "Run1.P05";
    whenModalShows([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Save Powder As "));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Powder Files (*.P05)")});
        // canonicalPath is compared because a temporary folder may be reached through a symbolic
        // link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        // The dialog must not ask about overwriting: accepting returns the existing file's path at
        // once and leaves that question to the caller.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<std::string> chosen = services.fileDialog(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
              QFileInfo(existing).canonicalFilePath());

    // In open mode, cancelling must give nullopt rather than an empty path.
    request.save = false;
    whenModalShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(services.fileDialog(request), std::nullopt);
}

TEST(QtServicesDoEvents, RunsPostedWork) {
    ui::QtServices services;
    bool ran = false;
    QObject receiver;
    // A queued call is only posted; it runs when events are processed, which doEvents must do.
    QMetaObject::invokeMethod(
        &receiver, [&] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    services.doEvents();
    EXPECT_TRUE(ran);
}

// helpFileUrl gives a local file URL in the executable's folder with the section as its fragment;
// an empty section gives a URL without a fragment.
TEST(QtServicesHelp, TheHelpFileBesideTheProgramOpensAtTheWindowsSection) {
    const std::optional<QUrl> url = ui::helpFileUrl("Vortiq80");
    ASSERT_TRUE(url.has_value()) << "the build copies AideTorvane.html next to the program";
    ASSERT_TRUE(url->isLocalFile());
    const QFileInfo file(url->toLocalFile());
    EXPECT_EQ(file.fileName(), "AideTorvane.html");
    EXPECT_EQ(file.absolutePath(), QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    EXPECT_EQ(url->fragment(), "Vortiq80");

    const std::optional<QUrl> top = ui::helpFileUrl("");
    ASSERT_TRUE(top.has_value());
    EXPECT_FALSE(top->hasFragment());
}

// Without a program to show the page, F1 says so instead of seeming to do nothing.
TEST(QtServicesHelp, NoProgramToShowTheHelpIsSaid) {
    // For each result of openUrl, showHelp must call it exactly once with the section as fragment,
    // and show a message only when it returned false; the watcher is armed only then, so said
    // stays empty otherwise.
    for (const bool opened : {true, false}) {
        ui::QtServices services;
        std::vector<QUrl> asked;
        services.openUrl = [&](const QUrl& url) {
            asked.push_back(url);
            return opened;
        };
        QString said;
        if (!opened)
            whenModalShows([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) said = box->text();
                w->close();
            });
        services.showHelp("Newtrace");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].fragment(), "Newtrace");
        EXPECT_EQ(said.contains("cannot be opened"), !opened) << said.toStdString();
    }
}

// The desktop's opener starts whether or not it finds a program for the page: one that then ends
// with a failure (no browser) is said, as is no opener at all; one that ends well, or still runs
// the browser it started, says nothing. The page asked for is the window's section.
TEST(QtServicesHelp, AnOpenerThatStartsAndThenFailsIsSaid) {
    // A fake xdg-open is written into a temporary folder placed first on PATH, so
    // ui::openWithDesktopOpener runs it instead of the desktop's opener.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString asked = bin.filePath(QStringLiteral("asked"));
    // An opener that ends is waited for until it ends, however loaded the machine: a minute at most
    // here. One that goes on running is let go after the program's own wait.
    struct Case {
        const char* name;
        const char* end; // the opener's last line
        bool said;
        int waitMs;
    };
    const Case cases[] = {
        {"no browser", "exit 3", true, 60000},
        {"shown", "exit 0", false, 60000},
        {"browser still open", "exec sleep 30", false, ui::kOpenerWaitMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(asked);
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\necho \"$1\" > \"${0%/*}/asked\"\n") + c.end + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // /usr/bin and /bin stay on PATH so the script can still find sh and sleep.
        const std::string path = bin.path().toStdString() + ":/usr/bin:/bin";
        testsupport::ScopedEnv searchPath("PATH", path.c_str());

        ui::QtServices services;
        // For openers that end, waitMs of a minute lets their exit code decide; for the sleeping
        // one, kOpenerWaitMs lets the call give up waiting and count the opener as started.
        services.openUrl = [&c](const QUrl& url) { return ui::openWithDesktopOpener(url, c.waitMs); };
        QString said;
        if (c.said)
            whenModalShows([&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) said = box->text();
                w->close();
            });
        services.showHelp("Newtrace");
        EXPECT_EQ(said.contains("cannot be opened"), c.said) << said.toStdString();
        // An opener let go of while it runs may not have written its page yet.
        QElapsedTimer waited;
        waited.start();
        // Polls for up to a minute, since an opener that was let go may still be writing its
        // argument.
        while (!QFile::exists(asked) && waited.elapsed() < 60000)
            QTest::qWait(10);
        QFile page(asked);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        // The URL handed to the opener must name the help file with the #Newtrace section.
        EXPECT_TRUE(page.readAll().trimmed().endsWith("AideTorvane.html#Newtrace"));
    }

    QTemporaryDir empty;
    // With PATH pointing at an empty folder no opener can be found at all, and that too must be
    // reported.
    testsupport::ScopedEnv noOpener("PATH", empty.path().toStdString().c_str());
    ui::QtServices services;
    QString said;
    whenModalShows([&](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) said = box->text();
        w->close();
    });
    services.showHelp("Newtrace");
    EXPECT_TRUE(said.contains("cannot be opened")) << said.toStdString();
}

// F1 opens the section named by the window's class: every window has one, every link inside the file
// lands on a section, and every picture the file shows was copied beside it.
TEST(QtServicesHelp, EveryWindowHasItsSectionAndEveryLinkAndPictureResolves) {
    const std::optional<QUrl> url = ui::helpFileUrl("");
    ASSERT_TRUE(url.has_value());
    QFile file(url->toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    QStringList ids;
    // Collects every id attribute as a section name, the targets that links and the F1 lookups
    // must reach.
    for (const QRegularExpressionMatch& m : QRegularExpression(R"re( id="([^"]+)")re").globalMatch(html))
        ids << m.captured(1);

    const char* const windows[] = {"Avance",
                                   "Batch",
                                   "BatchSetting",
                                   "BuilDing",
                                   "CalculGrille",
                                   "CaractPart",
                                   "Choisirfonc",
                                   "ChoixCouleurs",
                                   "Choixniveau",
                                   "Coat",
                                   "Controles",
                                   "Credits",
                                   "FAdvanced",
                                   "FBeta",
                                   "FGereiso",
                                   "Fiche",
                                   "Fichmat",
                                   "Filters",
                                   "Fisov",
                                   "Fluidess",
                                   "FormRalenti",
                                   "FormeMORE",
                                   "Generalites",
                                   "Geotuyere",
                                   "Granulo",
                                   "H_Deposee",
                                   "IHSELECT",
                                   "ImageOrvel",
                                   "Injecteur",
                                   "Injection",
                                   "Newtrace",
                                   "NoComputing",
                                   "Poudre_Gauss",
                                   "Poudre_commerciale",
                                   "Principale",
                                   "Printer2",
                                   "RanDome",
                                   "Results",
                                   "Splat",
                                   "Tableau",
                                   "ThermiquePart",
                                   "TopTorvane",
                                   "Transfer_models",
                                   "Transverse",
                                   "Turb",
                                   "UpDate",
                                   "VitesseForm",
                                   "Vortiq80"};
    // Every listed window class name must appear as an id, since F1 opens the section named after
    // the window.
    for (const char* window : windows)
        EXPECT_TRUE(ids.contains(QString::fromLatin1(window))) << "no section for " << window;

    // Each in-page link target must be one of the collected ids.
    for (const QRegularExpressionMatch& m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(html))
        EXPECT_TRUE(ids.contains(m.captured(1))) << "dangling link to #" << m.captured(1).toStdString();

    // Image paths are resolved relative to the help file's folder, and at least one image must be
    // found, so the check cannot pass on an empty match.
    const QDir folder = QFileInfo(file).absoluteDir();
    int pictures = 0;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(R"re(<img src="([^"]+)")re").globalMatch(html)) {
        ++pictures;
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(m.captured(1)))) << m.captured(1).toStdString();
    }
    EXPECT_GT(pictures, 0);
}

} // namespace

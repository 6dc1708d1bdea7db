/*
 * Implements the program's Services on Qt widgets: message boxes, text input, file and colour
 * dialogs, the help page, the clock and the event loop. Every dialog is parented to the active
 * window. messageBox turns the style into a button list, an Esc answer and an icon through the
 * helpers below, then maps the clicked button back to its answer. showHelp finds the page with
 * helpFileUrl and shows it with openUrl or openWithDesktopOpener.
 */
#include "ui/gui/QtServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>

#include <cstdlib>
#include <vector>

namespace ui {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString titleOrDefault(const std::string& title) {
    return qs(title.empty() ? std::string(kAppTitle) : title);
}

// Line breaks written the Windows way would show as stray boxes.
QString plainLines(const std::string& text) {
    QString s = qs(text);
    // "\r\n" is replaced first, so a Windows line end becomes one break, not two; a lone "\r" then
    // becomes "\n".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<BoxButton> boxButtons(int style) {
    // The low three bits of style pick the button set, and any value without a case gets OK alone.
    // The first button listed becomes the default.
    switch (style & 7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

// What Esc or the title-bar button answers: Cancel where offered, otherwise the answer that
// does nothing further (OK of a notice, No of a question, Abort).
int escapeAnswer(int style) {
    switch (style & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNo:
        return vbNo;
    default:
        return vbOK;
    }
}

QMessageBox::Icon boxIcon(int style) {
    // The bits under 0x70 pick the icon independently of the buttons; no match means no icon.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QStringList qtNameFilters(const std::string& filter) {
    QStringList result;
    const QStringList parts = qs(filter).split(QLatin1Char('|'));
    // Entries come in pairs: each even part is a description and the odd part after it holds its
    // patterns. "Powder Files|*.P05; *.P06" gives "Powder Files (*.P05 *.P06)". A trailing
    // description without patterns stands alone, and patterns without a description are used bare.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        if (i + 1 < parts.size()) {
            for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
                if (!p.trimmed().isEmpty()) patterns << p.trimmed();
            }
        }
        const QString joined = patterns.join(QLatin1Char(' '));
        if (joined.isEmpty()) {
            if (!description.isEmpty()) result << description;
        } else if (description.isEmpty()) {
            result << joined;
        } else if (description.endsWith(QLatin1Char('(') + joined + QLatin1Char(')'))) {
            result << description;
        } else {
            // Qt takes the patterns from the last parenthesised group of each entry.
            result << description + QLatin1String(" (") + joined + QLatin1Char(')');
        }
    }
    return result;
}

int QtServices::messageBox(const std::string& prompt, int style, const std::string& title) {
    QMessageBox box(boxIcon(style), titleOrDefault(title), plainLines(prompt), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const std::vector<BoxButton> buttons = boxButtons(style);
    const int onEscape = escapeAnswer(style);
    for (const BoxButton& b : buttons) {
        QPushButton* added = box.addButton(b.button);
        // The button whose answer escapeAnswer gives receives Esc and the title-bar close button.
        if (b.answer == onEscape) box.setEscapeButton(added);
    }
    box.setDefaultButton(buttons.front().button);
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const BoxButton& b : buttons) {
        if (b.button == clicked) return b.answer;
    }
    // Reached only when the clicked button matches none of those added; it then answers as Esc
    // would.
    return onEscape;
}

std::string QtServices::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOrDefault(title),
                                               plainLines(prompt), QLineEdit::Normal, qs(defaultText), &ok);
    // A cancelled dialog and an empty entry both give an empty string.
    return ok ? text.toStdString() : std::string();
}

std::optional<std::string> QtServices::chooseFile(const FileDialogRequest& request) {
    QString start = qs(request.startFolder);
    const QString name = qs(request.defaultName).trimmed();
    // The default name is joined under the start folder, or used alone when there is no folder.
    // Folder /data and name run.P05 start the dialog at /data/run.P05.
    if (!name.isEmpty()) start = start.isEmpty() ? name : QDir(start).filePath(name);
    const QString filters = qtNameFilters(request.filter).join(QLatin1String(";;"));
    QWidget* parent = QApplication::activeWindow();
    const QString path = request.save
                             ? QFileDialog::getSaveFileName(parent, qs(request.title), start, filters,
                                                            nullptr, QFileDialog::DontConfirmOverwrite)
                             : QFileDialog::getOpenFileName(parent, qs(request.title), start, filters);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<long> QtServices::colourDialog(long initialColour) {
    // The colour is packed with red in the low byte, then green, then blue. Red 10, green 20, blue
    // 30 is 10 + 256·20 + 65536·30 = 1971210. Bits above the third byte are ignored.
    const QColor initial(int(initialColour & 0xFF), int((initialColour >> 8) & 0xFF),
                         int((initialColour >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid()) return std::nullopt;
    return long(chosen.red()) + 256L * chosen.green() + 65536L * chosen.blue();
}

std::optional<QUrl> helpFileUrl(const std::string& topic) {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("AideTorvane.html"));
    if (!QFileInfo::exists(path)) return std::nullopt;
    QUrl url = QUrl::fromLocalFile(path);
    // The topic becomes the URL fragment, so the page opens at that anchor.
    if (!topic.empty()) url.setFragment(QString::fromStdString(topic));
    return url;
}

bool openWithDesktopOpener(const QUrl& url, int waitMs) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return false;
    // Parented to the application, so that an opener still running at the end is let go of then.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    // A process still running after waitMs counts as shown, and it deletes itself once it
    // finishes.
    if (!process->waitForFinished(waitMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // A process that finished in time counts as shown only on a normal exit with code 0.
    const bool shown = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return shown;
}

void QtServices::showHelp(const std::string& topic) {
    if (const std::optional<QUrl> url = helpFileUrl(topic)) {
        // Without a program to show the page, F1 would seem to do nothing.
        if (!(openUrl ? openUrl(*url) : openWithDesktopOpener(*url)))
            messageBox("The help file cannot be opened: no program to show it was found.", vbOKOnly,
                       kAppTitle);
        return;
    }
    messageBox("Help file not found", vbOKOnly, kAppTitle);
}

void QtServices::endProgram() {
    // QCoreApplication::exit only asks the event loop to stop. std::exit then ends the process at
    // once, so the call never returns.
    QCoreApplication::exit(0);
    std::exit(0);
}

double QtServices::clockSeconds() {
    // Seconds since local midnight in millisecond steps; the count goes back to 0 at midnight.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtServices::doEvents() {
    QCoreApplication::processEvents();
}

void installQtServices() {
    // The static object outlives every later call, so the installed pointer stays valid for the
    // rest of the program.
    static QtServices services;
    installServices(&services);
}

} // namespace ui

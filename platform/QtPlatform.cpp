/*
 * Puts the operating system's dialogs, sounds, clocks and screens behind the Platform interface,
 * using Qt and SDL. Each dialog asks dialogParent() for the window to open over, so the pointers
 * set through the header's setters decide on which screen a question appears. Dialogs run modally:
 * the call returns after the user has answered, and a cancelled one comes back as an empty
 * optional, false or Cancelled. Texts of messages and prompts pass through toDisplayText() first,
 * file filters through toQtFilter().
 */
#include "platform/QtPlatform.h"

#include "platform/EventTime.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <thread>

namespace {
const QString Title = QStringLiteral("Quiblet");

// A message box that shows its text as it stands: a file name or an entry such as "<b>x"
// must not turn into markup.
QMessageBox::StandardButton plainMessage(QWidget* parent, QMessageBox::Icon icon,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, Title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preset);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

// Takes the parts in pairs of description and patterns. "Bilder (*.bmp;*.jpg)|*.bmp;*.jpg" becomes
// "Bilder (*.bmp *.jpg)". A last part without a partner is dropped, and an empty filter gives an
// empty string.
QString QtPlatform::toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Qt reads the patterns from the brackets, so a bracket the description already ends with
        // has to go, or there would be two.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Both values go into one arg() call: with two calls in a row, a "%2" inside the
        // description would be taken for the second place.
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtPlatform::toDisplayText(const QString& text)
{
    QString shown = text;
    // The pair must go first: if single "\r" were replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QWidget* QtPlatform::quizMasterElsewhere() const
{
    // m_quizMaster is a QPointer and turns null when its window is destroyed, so a closed and
    // deleted window counts as absent here.
    if (!m_quizMaster || !m_quizMaster->isVisible() || !m_mainWindow)
        return nullptr;
    return m_quizMaster->screen() != m_mainWindow->screen() ? m_quizMaster.data() : nullptr;
}

// The acting window comes first, then the quiz master's window on another screen, then m_parent.
// An acting window that has been destroyed reads as null and drops out. With none of them set the
// result is null, and the dialog opens without a parent.
QWidget* QtPlatform::dialogParent() const
{
    if (m_acting)
        return m_acting;
    if (QWidget* quizMaster = quizMasterElsewhere())
        return quizMaster;
    return m_parent;
}

std::optional<QRect> QtPlatform::quizMasterArea()
{
    // The same test as in dialogParent(), so windows centred with this area and dialogs agree on
    // when the quiz master has a screen apart. The available geometry leaves out task bars and
    // docks.
    if (QWidget* quizMaster = quizMasterElsewhere())
        return quizMaster->screen()->availableGeometry();
    return std::nullopt;
}

void QtPlatform::showMessage(const QString& text)
{
    plainMessage(dialogParent(), QMessageBox::Information, toDisplayText(text), QMessageBox::Ok,
                 QMessageBox::Ok);
}

// Enter answers No, the preset button. Escape or closing the box counts as No too, since No is the
// one button that refuses.
bool QtPlatform::askYesNo(const QString& question)
{
    return plainMessage(dialogParent(), QMessageBox::Question, toDisplayText(question),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Only the preset differs from askYesNo(): Enter answers Yes, while Escape still means No.
bool QtPlatform::askYesNoPresetYes(const QString& question)
{
    return plainMessage(dialogParent(), QMessageBox::Question, toDisplayText(question),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

std::optional<QString> QtPlatform::inputText(const QString& caption, const QString& prompt,
                                             const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, toDisplayText(prompt),
                                               QLineEdit::Normal, initial, &ok);
    // The flag, not the text, tells a cancelled dialog: an empty text confirmed with OK is
    // returned as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPlatform::openFile(const QString& startFolder, const QString& filter)
{
    QFileDialog dialog(dialogParent(), QString(), startFolder, toQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted after a question.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog that only picks a file changes none: F2, Delete and letters, the game's own
    // keys, act on its fields only, never rename or delete a picture or folder.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setSizeGripEnabled(true);
    // Answering No to the question shows the same dialog object again, so the user can pick
    // another file; only cancelling the dialog itself leaves with nothing.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString path = dialog.selectedFiles().constFirst();
        if (QFileInfo(path).isFile())
            return path;
        const QString question =
            QStringLiteral("%1\rDiese Datei ist nicht vorhanden.\rSoll sie erstellt werden?")
                .arg(QDir::toNativeSeparators(path));
        // Nothing is created here: after a Yes the caller gets a path at which no file exists yet.
        if (askYesNo(question))
            return path;
    }
}

std::optional<QString> QtPlatform::saveFile(const QString& startFolder, const QString& fileName,
                                            const QString& filter, const QString& defaultExtension)
{
    QFileDialog dialog(dialogParent(), QString(), startFolder, toQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Files shown in a save dialog cannot be renamed or deleted; a new folder may be made
    // (it keeps the name the dialog gives it, as renaming is off).
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::ReadOnly);
    // ReadOnly switches this button off, so it is enabled after setOptions(), not before. The name
    // belongs to a widget inside Qt's own dialog; if it is not found, the dialog simply works
    // without new folders.
    if (auto* newFolder = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->setEnabled(true);
    // Added to a name typed without an extension: with "txt", "runde" is returned as "runde.txt".
    dialog.setDefaultSuffix(defaultExtension);
    dialog.selectFile(fileName);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The path of an existing file is returned without a question, as DontConfirmOverwrite is set;
    // a caller that wants one has to ask it.
    return dialog.selectedFiles().constFirst();
}

Platform::FolderChoice QtPlatform::chooseFolder(const QString& startFolder)
{
    QString start = startFolder;
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::currentPath();
    QFileDialog dialog(dialogParent(), QString(), start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog |
                      QFileDialog::ReadOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {FolderAnswer::Cancelled, QString()};
    return {FolderAnswer::Chosen, dialog.selectedFiles().constFirst()};
}

std::optional<int> QtPlatform::chooseFromList(const QString& caption, const QString& prompt,
                                              const QStringList& entries)
{
    // A list rather than Qt's item dialog: two entries may read alike, and the index tells
    // them apart.
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    // The label, list and buttons are created without a parent; the layout hands them to the
    // dialog, which deletes them when it leaves scope.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(toDisplayText(prompt)));
    auto* list = new QListWidget;
    list->addItems(entries);
    // With no entries the current row stays -1, and the check after exec() then returns nothing
    // even for OK.
    list->setCurrentRow(0);
    // Measured from the entries, so they must be in the list by now. A widest entry of 200 with a
    // frame of 1 gives 200 + 4 + 24 = 228.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 4 * list->frameWidth() + 24);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click or Enter on an entry takes it.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return std::nullopt;
    return list->currentRow();
}

std::optional<Platform::FontChoice> QtPlatform::chooseFont(const QString& name, int pointSize,
                                                           const QColor& colour)
{
    QFont initial(name);
    // QFont refuses sizes of 0 or less; for those the default size stays.
    if (pointSize > 0)
        initial.setPointSize(pointSize);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, dialogParent(), QString(),
                                            QFontDialog::DontUseNativeDialog);
    if (!ok)
        return std::nullopt;
    // Qt's font dialog has no letter colour; it is asked for right after. Cancelling that
    // second dialog keeps the colour the font dialog started with.
    const std::optional<QColor> chosenColour = chooseColor(colour);
    return FontChoice{font.family(), font.pointSize(), chosenColour.value_or(colour)};
}

std::optional<QColor> QtPlatform::chooseColor(const QColor& colour)
{
    const QColor chosen = QColorDialog::getColor(colour, dialogParent(), QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // An invalid colour is how Qt reports that the dialog was cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// True once done() has returned true, false when the user cancels first. The timer fires only
// inside exec(), so done() is first asked after the dialog has been started, and it runs on this
// thread.
bool QtPlatform::promptUntil(const QString& text, const std::function<bool()>& done)
{
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(Title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(toDisplayText(text), &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // What is waited for comes from outside Qt (a controller read by its own timer): looked
    // at often enough that the next prompt follows the press at once.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &dialog, [&] {
        if (done())
            dialog.accept();
    });
    check.start(10);
    return dialog.exec() == QDialog::Accepted;
}

void QtPlatform::playWave(const QByteArray& wave)
{
    // A wave that could not be played is replaced by the system's beep, so that the moment still
    // has a sound.
    if (!m_sound.playSynchronously(wave))
        QApplication::beep();
}

void QtPlatform::playWaveWithoutWaiting(const QByteArray& wave)
{
    if (!m_sound.playWithoutWaiting(wave))
        QApplication::beep();
}

std::chrono::steady_clock::time_point QtPlatform::eventTime(unsigned long timestamp)
{
    return EventTime::onSteadyClock(timestamp, std::chrono::steady_clock::now());
}

int QtPlatform::timeOfDayMs()
{
    // Runs from 0 to 86399999 and starts again at midnight, so a difference taken across midnight
    // is negative.
    return QTime::currentTime().msecsSinceStartOfDay();
}

QDate QtPlatform::today()
{
    return QDate::currentDate();
}

void QtPlatform::sleepMs(int ms)
{
    // Blocks the calling thread; on the main thread no events are handled and nothing is redrawn
    // meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

Platform::Screen describe(const QScreen& screen)
{
    return {screen.geometry(), screen.availableGeometry(), screen.devicePixelRatio(),
            screen.name()};
}

// What a desktop without any screen (a platform that reports none) is taken for.
const Platform::Screen NoScreen{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), 1.0, QString()};

} // namespace

// The primary screen is put first and skipped in the loop, so it is listed once. The result is
// never empty, which windowScreen() relies on when it takes front().
std::vector<Platform::Screen> QtPlatform::screens()
{
    std::vector<Screen> all;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {NoScreen};
    all.push_back(describe(*primary));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            all.push_back(describe(*screen));
    }
    return all;
}

Platform::Screen QtPlatform::windowScreen()
{
    if (m_mainWindow && m_mainWindow->screen())
        return describe(*m_mainWindow->screen());
    return screens().front();
}

void QtPlatform::openUrl(const QString& url)
{
    // Whether the desktop could open the address is not passed on to the caller.
    QDesktopServices::openUrl(QUrl(url));
}

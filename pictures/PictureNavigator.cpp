#include "pictures/PictureNavigator.h"

#include "game/Game.h"
#include "pictures/PictureFolder.h"

#include <vector>

namespace {

// The picture dialog's filter: description and patterns per entry, the first one selected.
QString pictureFilter()
{
    return QStringLiteral(
        "JPG oder BMP (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG-Grafikdatei (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
        "Bitmaps (*.bmp)|*.bmp|Alle (*.*)|*.*");
}

} // namespace

void PictureNavigator::UpDown1Click()
{
    const QString path = m_game.settings.CurrentPicturePath;
    if (path.isEmpty()) {
        BBildladenClick();
        return;
    }
    const QString folder = PictureFolder::FolderPart(path);
    if (folder.isEmpty())
        return;

    const QStringList list = PictureFolder::ScanPictureFolder(folder);
    if (list.isEmpty()) {
        m_game.platform.showMessage(QStringLiteral("Verzeichnis \"") + folder +
                                    QStringLiteral("\"enthält keine Bilder.\r"
                                                   "Bitte Verzeichnis mit Bildern und ein Bild "
                                                   "darin auswählen!"));
        BBildladenClick();
        return;
    }

    qsizetype position = 0;
    if (m_game.settings.picksPicturesAtRandom()) {
        position = PickUnshownPicture(list);
        if (position < 0)
            return;
    } else {
        position = SequencePosition(path, list);
    }
    m_game.loader.BildLadenNachGbmp(list[position]);
    m_game.scoreboard.RefreshGroupFields();
    m_game.notifyChanged();
}

void PictureNavigator::BBildladenClick()
{
    m_game.scoreboard.ClearAwardedPictures();
    const std::optional<QString> chosen = m_game.platform.openFile(
        PictureFolder::FolderPart(m_game.settings.CurrentPicturePath), pictureFilter());
    if (chosen)
        m_game.loader.BildLadenNachGbmp(*chosen);
}

void PictureNavigator::chooseFolder()
{
    // Closing the settings window may open the picture dialog (no current picture yet), which
    // may set the path; so the start folder is taken only afterwards.
    m_game.requestSettingsClose();
    QString startFolder = PictureFolder::FolderPart(m_game.settings.CurrentPicturePath);
    // A first run, with no picture folder known yet, starts among the demo pictures.
    if (startFolder.isEmpty())
        startFolder = m_game.demoFolder;

    QString folder = startFolder;
    const Platform::FolderChoice choice = m_game.platform.chooseFolder(startFolder);
    switch (choice.answer) {
    case Platform::FolderAnswer::Cancelled:
        m_game.requestSettingsClose();
        return;
    case Platform::FolderAnswer::Chosen:
        folder = choice.folder;
        break;
    case Platform::FolderAnswer::Failed:
        m_game.platform.showMessage(
            QStringLiteral("Auf das Verzeichnis kann zur Zeit nicht zugegriffen werden!"));
        break;
    }
    if (!folder.endsWith(u'/'))
        folder += u'/';
    m_game.settings.CurrentPicturePath = folder + PictureFolder::NoPicturePlaceholder;
    m_game.notifyChanged();
}

int PictureNavigator::PickUnshownPicture(const QStringList& list)
{
    // Drawing among the unshown pictures only: blind draws over the whole list could give up
    // while a few of many pictures were still unshown.
    const std::vector<bool> shown = m_game.shownList.containsEach(list);
    std::vector<int> unshown;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        if (!shown[static_cast<size_t>(i)])
            unshown.push_back(i);
    }
    if (unshown.empty()) {
        m_game.platform.showMessage(
            QStringLiteral("Alle Bilder wurden gezeigt!\rWähle gleiches oder neues Verzeichnis"));
        m_game.shownList.clear();
        chooseFolder();
        return -1;
    }
    return unshown[static_cast<size_t>(m_game.random.below(static_cast<int>(unshown.size())))];
}

QString PictureNavigator::NextInSequence() const
{
    const QString& path = m_game.settings.CurrentPicturePath;
    const QString folder = PictureFolder::FolderPart(path);
    if (folder.isEmpty())
        return {};
    const QStringList list = PictureFolder::ScanPictureFolder(folder);
    return list.isEmpty() ? QString() : list[SequencePosition(path, list)];
}

qsizetype PictureNavigator::SequencePosition(const QString& path, const QStringList& list)
{
    // The placeholder and a picture not in the list (a ".jpeg" chosen in the dialog) give
    // -1, so the sequence starts with the first picture.
    const qsizetype position = PictureFolder::FindPictureIndex(path, list) + 1;
    return position >= list.size() ? 0 : position;
}

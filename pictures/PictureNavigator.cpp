#include "pictures/PictureNavigator.h"

#include "pictures/PictureFolder.h"
#include "pictures/PictureFormat.h"
#include "pictures/ShownList.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "settings/GameSettings.h"

#include <vector>

namespace {

// The picture dialog's filter: description and patterns per entry, the first one selected.
// The first entry offers every picture file the game reads, the others one kind each.
QString pictureFilter()
{
    // JPEG's endings first, then BMP, then the other formats, as the entries below.
    QStringList all{QStringLiteral("*.jpg")}, others;
    for (const QString& pattern : PictureFormats::OtherPatterns())
        (PictureFormats::FromPath(pattern) == PictureFormat::Jpeg ? all : others) << pattern;
    all << QStringLiteral("*.bmp");
    const QString patterns = (all + others).join(u';');
    QString filter = QStringLiteral("Alle Bilder (") + patterns + QStringLiteral(")|") + patterns +
                     QStringLiteral("|JPG oder BMP (*.jpg;*.bmp)|*.jpg;*.bmp|JPEG-Grafikdatei "
                                    "(*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp");
    // One entry per other format, its patterns together ("*.tif;*.tiff").
    QStringList names, kinds;
    for (const QString& pattern : others) {
        const QString name =
            PictureFormats::DisplayName(PictureFormats::FromPath(pattern), pattern);
        const qsizetype at = names.indexOf(name);
        if (at < 0) {
            names << name;
            kinds << pattern;
        } else {
            kinds[at] += u';' + pattern;
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i)
        filter += u'|' + names[i] + QStringLiteral("-Bilder (") + kinds[i] + QStringLiteral(")|") +
                  kinds[i];
    return filter + QStringLiteral("|Alle (*.*)|*.*");
}

} // namespace

PictureNavigator::Next PictureNavigator::ChooseNext()
{
    const QString path = m_settings.CurrentPicturePath;
    if (path.isEmpty())
        return {Next::Kind::AskForPicture, {}};
    const QString folder = PictureFolder::FolderPart(path);
    if (folder.isEmpty())
        return {Next::Kind::Nothing, {}};

    const QStringList list = PictureFolder::ScanPictureFolder(folder);
    if (list.isEmpty()) {
        m_platform.showMessage(QStringLiteral("Verzeichnis \"") + folder +
                               QStringLiteral("\"enthält keine Bilder.\r"
                                              "Bitte Verzeichnis mit Bildern und ein Bild "
                                              "darin auswählen!"));
        return {Next::Kind::AskForPicture, {}};
    }

    qsizetype position = 0;
    if (m_settings.picksPicturesAtRandom()) {
        position = PickUnshownPicture(list);
        if (position < 0)
            return {Next::Kind::AllShown, {}};
    } else {
        position = SequencePosition(path, list);
    }
    return {Next::Kind::Picture, list[position]};
}

std::optional<QString> PictureNavigator::AskForPicture(const QString& currentPath)
{
    return m_platform.openFile(PictureFolder::FolderPart(currentPath), pictureFilter());
}

std::optional<QString> PictureNavigator::AskForFolder(const QString& startFolder)
{
    const Platform::FolderChoice choice = m_platform.chooseFolder(startFolder);
    switch (choice.answer) {
    case Platform::FolderAnswer::Cancelled:
        break;
    case Platform::FolderAnswer::Chosen:
        return choice.folder;
    case Platform::FolderAnswer::Failed:
        m_platform.showMessage(
            QStringLiteral("Auf das Verzeichnis kann zur Zeit nicht zugegriffen werden!"));
        return startFolder;
    }
    return std::nullopt;
}

int PictureNavigator::PickUnshownPicture(const QStringList& list)
{
    const int position = UnshownPosition(list, m_shownList, m_random);
    if (position < 0)
        m_platform.showMessage(
            QStringLiteral("Alle Bilder wurden gezeigt!\rWähle gleiches oder neues Verzeichnis"));
    return position;
}

int PictureNavigator::UnshownPosition(const QStringList& list, const ShownList& shown,
                                      Random& random)
{
    // Drawing among the unshown pictures only: blind draws over the whole list could give up
    // while a few of many pictures were still unshown.
    const std::vector<bool> isShown = shown.containsEach(list);
    std::vector<int> unshown;
    for (int i = 0; i < static_cast<int>(isShown.size()); ++i) {
        if (!isShown[static_cast<size_t>(i)])
            unshown.push_back(i);
    }
    if (unshown.empty())
        return -1;
    return unshown[static_cast<size_t>(random.below(static_cast<int>(unshown.size())))];
}

QString PictureNavigator::PredictNext(const QString& currentPath, bool atRandom,
                                      const ShownList& shown, Random generator)
{
    // The steps of ChooseNext, leaving out what ends in a message or dialog.
    const QString folder = PictureFolder::FolderPart(currentPath);
    if (folder.isEmpty())
        return {};
    const QStringList list = PictureFolder::ScanPictureFolder(folder);
    if (list.isEmpty())
        return {};
    const qsizetype position =
        atRandom ? UnshownPosition(list, shown, generator) : SequencePosition(currentPath, list);
    return position < 0 ? QString() : list[position];
}

QString PictureNavigator::NextInSequence() const
{
    const QString& path = m_settings.CurrentPicturePath;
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

/*
 * Stands in for the dialogs without showing one: a call records what it was asked and takes its
 * answer from the front of a queue that the test filled beforehand. Messages, prompts, questions,
 * text inputs and list choices also record the acting window in one common list, so owners appear
 * there in call order across these kinds; the file, folder, font and colour choices do not.
 */
#include "FakePlatform.h"

namespace {
// For answers that always have a value: an empty queue gives the fallback and stays empty.
template <typename T> T takeFront(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// An empty queue and a queued empty answer look alike to the caller: both return no value.
template <typename T> std::optional<T> takeFront(std::deque<std::optional<T>>& queue)
{
    std::optional<T> value;
    if (!queue.empty()) {
        value.swap(queue.front());
        queue.pop_front();
    }
    return value;
}
} // namespace

void FakePlatform::showMessage(const QString& text)
{
    messages << text;
    dialogOwners.push_back(actingWindow);
    // The message is already recorded when the handler runs, so the handler can look it up.
    if (onMessage)
        onMessage(text);
}

// Does not wait or repeat: the handler gets one chance to bring the condition about, then done()
// is asked once and its answer returned.
bool FakePlatform::promptUntil(const QString& text, const std::function<bool()>& done)
{
    prompts << text;
    dialogOwners.push_back(actingWindow);
    if (onPrompt)
        onPrompt(text);
    return done();
}

// Without a scripted answer the reply is no.
bool FakePlatform::askYesNo(const QString& question)
{
    questions << question;
    dialogOwners.push_back(actingWindow);
    return takeFront(yesNoAnswers, false);
}

// The question lands in both lists and uses up an answer from the same queue as askYesNo(). The
// preset has no effect on the result: unscripted, it is still no.
bool FakePlatform::askYesNoPresetYes(const QString& question)
{
    presetYesQuestions << question;
    return askYesNo(question);
}

std::optional<QString> FakePlatform::inputText(const QString& caption, const QString& prompt,
                                               const QString& initial)
{
    inputRequests.push_back({caption, prompt, initial});
    dialogOwners.push_back(actingWindow);
    return takeFront(inputAnswers);
}

std::optional<QString> FakePlatform::openFile(const QString& startFolder, const QString& filter)
{
    // Shares its record type with saveFile(); the file name and default extension stay empty here.
    openRequests.push_back({startFolder, QString(), filter, QString()});
    return takeFront(openAnswers);
}

std::optional<QString> FakePlatform::saveFile(const QString& startFolder, const QString& fileName,
                                              const QString& filter,
                                              const QString& defaultExtension)
{
    saveRequests.push_back({startFolder, fileName, filter, defaultExtension});
    return takeFront(saveAnswers);
}

Platform::FolderChoice FakePlatform::chooseFolder(const QString& startFolder)
{
    folderRequests << startFolder;
    // Unscripted, the choice counts as cancelled, with an empty path.
    return takeFront(folderAnswers, FolderChoice{FolderAnswer::Cancelled, QString()});
}

std::optional<int> FakePlatform::chooseFromList(const QString& caption, const QString& prompt,
                                                const QStringList& entries)
{
    listRequests.push_back({caption, prompt, entries});
    dialogOwners.push_back(actingWindow);
    return takeFront(listAnswers);
}

std::optional<Platform::FontChoice> FakePlatform::chooseFont(const QString& name, int pointSize,
                                                             const QColor& colour)
{
    fontRequests.push_back({name, pointSize, colour});
    return takeFront(fontAnswers);
}

std::optional<QColor> FakePlatform::chooseColor(const QColor& colour)
{
    colorRequests.push_back(colour);
    return takeFront(colorAnswers);
}

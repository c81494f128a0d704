#pragma once

#include "FakePlatform.h"

// A scripted platform that also notes the order in which the folder and file-open dialogs
// were asked for ("folder", "open").
class CallOrderPlatform : public FakePlatform {
public:
    QStringList calls;

    FolderChoice chooseFolder(const QString& startFolder) override
    {
        calls << QStringLiteral("folder");
        return FakePlatform::chooseFolder(startFolder);
    }
    std::optional<QString> openFile(const QString& startFolder, const QString& filter) override
    {
        calls << QStringLiteral("open");
        return FakePlatform::openFile(startFolder, filter);
    }
};

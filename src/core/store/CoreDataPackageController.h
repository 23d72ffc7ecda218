#pragma once

#include <QString>

class CoreDataPackageController
{
public:
    QString mediaFolderPath() const;
};

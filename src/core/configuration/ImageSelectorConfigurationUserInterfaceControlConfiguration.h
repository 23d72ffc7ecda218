#pragma once

#include "BaseConfigurationUserInterfaceControlConfiguration.h"

// An image well with add and remove buttons; the value is a QImage, or the file's bytes
// when usesDataInsteadOfPlatformImage.
class ImageSelectorConfigurationUserInterfaceControlConfiguration
    : public BaseConfigurationUserInterfaceControlConfiguration
{
public:
    bool usesDataInsteadOfPlatformImage() const { return m_usesDataInsteadOfPlatformImage; }
    void setUsesDataInsteadOfPlatformImage(bool usesDataInsteadOfPlatformImage)
    {
        m_usesDataInsteadOfPlatformImage = usesDataInsteadOfPlatformImage;
    }
    const QStringList &allowedFileExtensions() const { return m_allowedFileExtensions; }
    void setAllowedFileExtensions(const QStringList &allowedFileExtensions)
    {
        m_allowedFileExtensions = allowedFileExtensions;
    }
    // A property (may be empty) that receives the chosen file's extension.
    const QString &keyToAssignFileExtensionOfSelectedFile() const
    {
        return m_keyToAssignFileExtensionOfSelectedFile;
    }
    void
    setKeyToAssignFileExtensionOfSelectedFile(const QString &keyToAssignFileExtensionOfSelectedFile)
    {
        m_keyToAssignFileExtensionOfSelectedFile = keyToAssignFileExtensionOfSelectedFile;
    }

private:
    bool m_usesDataInsteadOfPlatformImage = false;
    QStringList m_allowedFileExtensions{};
    QString m_keyToAssignFileExtensionOfSelectedFile{};
};

#include "platform/widgets/FileChooserDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

FileChooserDialog::FileChooserDialog(QWidget *parent, const QString &caption, const QString &directory)
    : QFileDialog(parent, caption, directory)
{
    // The behaviour below needs Qt's own panel; the desktop's panel knows nothing of packages.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // A package is entered only through a path typed by hand; a double click or Open on it in
    // the list chooses it.
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString &path) {
        if (!m_choosing && isPackagePath(path))
            choose(QDir::cleanPath(path));
    });
}

void FileChooserDialog::setPackageExtensions(const QStringList &extensions)
{
    m_packageExtensions.clear();
    for (const QString &extension : extensions)
        m_packageExtensions << extension.toLower();
}

bool FileChooserDialog::isPackagePath(const QString &path) const
{
    const QFileInfo info(path);
    return !m_packageExtensions.isEmpty() && info.isDir()
           && m_packageExtensions.contains(info.suffix().toLower());
}

void FileChooserDialog::choose(const QString &path)
{
    if (m_choosing)
        return;
    m_choosing = true;
    m_chosenPath = path;
    QDialog::accept();
}

void FileChooserDialog::accept()
{
    const QStringList files = selectedFiles();
    const QString first = files.isEmpty() ? QString() : files.first();
    if (!first.isEmpty() && isPackagePath(first)) {
        choose(QDir::cleanPath(first));
        return;
    }
    if (m_createsTypedFolder && fileMode() == QFileDialog::Directory && !first.isEmpty()) {
        const QFileInfo info(first);
        const auto *nameField = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = nameField ? nameField->text().trimmed() : QString();
        // Only a plain name typed into the shown folder makes a folder; a path typed by hand
        // to somewhere that does not exist is left to the panel, which says it was not found.
        const bool plainName = !typed.isEmpty() && !typed.contains(QLatin1Char('/'))
                               && typed != QLatin1String(".") && typed != QLatin1String("..");
        if (!info.exists() && plainName && info.dir().exists()) {
            if (!info.dir().mkdir(info.fileName()))
                return QFileDialog::accept(); // the panel reports the folder as not found
            choose(info.absoluteFilePath());
            return;
        }
        if (info.isDir()) {
            choose(info.absoluteFilePath());
            return;
        }
    }
    QFileDialog::accept();
    if (result() == QDialog::Accepted) {
        const QStringList chosen = selectedFiles();
        m_chosenPath = chosen.isEmpty() ? QString() : chosen.first();
    }
}

#pragma once

#include <QFileDialog>
#include <QStringList>

// The program's open panel where a folder can be the answer:
// - package extensions: a folder whose name ends in one of them (a database package) is chosen
//   like a file, by Open or a double click, instead of being entered;
// - in Directory mode with typed folders allowed, a name typed into the name field that does not
//   exist yet in the shown folder is made there and chosen, so the panel both picks an existing
//   folder and names a new one.
// The answer is chosenPath() (empty when cancelled).
class FileChooserDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit FileChooserDialog(QWidget *parent = nullptr, const QString &caption = QString(),
                               const QString &directory = QString());

    void setPackageExtensions(const QStringList &extensions);
    QStringList packageExtensions() const { return m_packageExtensions; }
    void setCreatesTypedFolder(bool creates) { m_createsTypedFolder = creates; }
    bool createsTypedFolder() const { return m_createsTypedFolder; }

    QString chosenPath() const { return m_chosenPath; }
    bool isPackagePath(const QString &path) const;

public slots:
    void accept() override;

private:
    void choose(const QString &path);

    QStringList m_packageExtensions;
    bool m_createsTypedFolder = false;
    QString m_chosenPath;
    bool m_choosing = false;
};

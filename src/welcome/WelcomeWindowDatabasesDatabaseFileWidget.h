#pragma once

#include "WelcomeWindowFileWidget.h"
#include "platform/Error.h"

#include <QColor>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The information popover of a database on this computer: name, person and family counts and
// size from the package's metadata, the favourite mark and the label (written straight into the
// package's metadata), and buttons to open, rename and delete it. With the Control key held
// when it opens, the delete button reveals the package in the file manager instead.
// Cloud synchronisation does not exist here; its place says so.
class WelcomeWindowDatabasesDatabaseFileWidget : public WelcomeWindowFileWidget
{
    Q_OBJECT
public:
    struct Label
    {
        int number;     // 0: no label
        QString key;    // title key, core table "CoreStartupWindow"
        QColor color;
    };
    // The labels a database can carry, "no label" first.
    static const QList<Label> &allLabels();
    // The label number of a stored colour; -1 for a colour that is not one of the labels.
    static int labelNumberForColor(const QColor &color);

    explicit WelcomeWindowDatabasesDatabaseFileWidget(AvailableDatabasesItemView *fileView);

    // Actions of the buttons.
    void open();
    void rename();
    void deleteDatabase();
    void revealInFinder();
    void labelPopupButtonChanged();
    void markedAsFavoriteChanged();

    bool deleteButtonRevealsInFinder() const { return m_deleteRevealsInFinder; }

    QLabel *personsCountLabel() const { return m_personsCount; }
    QLabel *familiesCountLabel() const { return m_familiesCount; }
    QLabel *sizeLabel() const { return m_size; }
    QCheckBox *markedAsFavoriteCheckBox() const { return m_favorite; }
    QComboBox *labelPopupButton() const { return m_labelPopup; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *openButton() const { return m_openButton; }
    QPushButton *renameButton() const { return m_renameButton; }
    QPushButton *enableCloudKitButton() const { return m_enableCloudButton; }

    // Opens the containing folder of a path in the file manager (it cannot select the item
    // everywhere). False when there is no path.
    static bool revealPathInFileManager(const QString &path);

protected:
    void buildContent() override;

private:
    void readMetadataIntoControls();
    Error writeMetadataValue(const QString &key, const QVariant &value);

    QLabel *m_personsCount = nullptr;
    QLabel *m_familiesCount = nullptr;
    QLabel *m_size = nullptr;
    QCheckBox *m_favorite = nullptr;
    QComboBox *m_labelPopup = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_renameButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_enableCloudButton = nullptr;
    bool m_deleteRevealsInFinder = false;
    bool m_updatingControls = false;
};

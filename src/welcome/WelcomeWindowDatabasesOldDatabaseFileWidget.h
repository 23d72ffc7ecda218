/*
 * Declares a popover that pairs a weak link to an item view with its own info value, so the name
 * stays readable after the item is gone, while migrate() and deleteDatabase() then do nothing.
 */
#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "corewidgets/AvailableDatabasesItemView.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QPushButton>

// The popover of an older database file: it can be converted (opened, which converts it) or
// deleted. The popover stays open while either runs.
class WelcomeWindowDatabasesOldDatabaseFileWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindowDatabasesOldDatabaseFileWidget(AvailableDatabasesItemView *fileView);
    ~WelcomeWindowDatabasesOldDatabaseFileWidget() override;

    QString nibName() const override
    {
        return QStringLiteral("WelcomeWindowDatabasesOldDatabaseFileWidget");
    }
    void teardown() override;

    // Null once the item is destroyed or teardown() has run, so callers must check it.
    AvailableDatabasesItemView *fileView() const { return m_fileView; }
    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_databaseInfo; }

    void migrate();
    void deleteDatabase();

    QPushButton *migrateButton() const { return m_migrateButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }

protected:
    bool loadNibNamed(const QString &name) override;

private:
    QPointer<AvailableDatabasesItemView> m_fileView;
    DatabasesManagerDatabaseInfo m_databaseInfo;
    // Owned by the content widget through its parent; null until loadNibNamed() has created it.
    QPointer<QPushButton> m_migrateButton;
    QPointer<QPushButton> m_deleteButton;
};

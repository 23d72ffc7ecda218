#pragma once

#include "WelcomeWindowFileWidget.h"

class QPushButton;

// The popover of an older database file: it can be converted (opened, which converts it) or
// deleted. The popover stays open while either runs.
class WelcomeWindowDatabasesOldDatabaseFileWidget : public WelcomeWindowFileWidget
{
    Q_OBJECT
public:
    using WelcomeWindowFileWidget::WelcomeWindowFileWidget;

    void migrate();
    void deleteDatabase();

    QPushButton *migrateButton() const { return m_migrateButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }

protected:
    void buildContent() override;

private:
    QPushButton *m_migrateButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
};

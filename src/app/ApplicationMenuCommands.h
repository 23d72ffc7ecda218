#pragma once

#include "app/MenuCommandTarget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class MyDocumentController;

// The application's own menu commands: new, open and import, quitting, the preferences, the
// welcome window and backups organiser, and the Help menu. Runs them on the document controller.
class ApplicationMenuCommands : public QObject, public MenuCommandTarget
{
    Q_OBJECT
public:
    explicit ApplicationMenuCommands(MyDocumentController *controller, QObject *parent = nullptr);
    ~ApplicationMenuCommands() override;
    void teardown();

    static QStringList actionNames();
    bool respondsToMenuAction(const QString &action) const override;
    bool validateMenuAction(const QString &action) const override;
    bool performMenuAction(const QString &action) override;

    // Replaces what a command does (the welcome window's and preferences' owners, tests).
    void setHandler(const QString &action, std::function<void()> handler);

private:
    QPointer<MyDocumentController> m_controller;
    QHash<QString, std::function<void()>> m_handlers;
    bool m_tornDown = false;
};

#pragma once

#include "core/database/Question.h"

#include "platform/DelegateList.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class CoreDataPackageController;
class ManagedObjectContext;
class SavedWebsite;
class WebSitesController;

// What the list of web sites asks of whoever shows it. Every operation is optional.
class WebSitesControllerDelegateProtocol
{
public:
    virtual ~WebSitesControllerDelegateProtocol() = default;
    virtual void selectionChangedForWebSitesController(WebSitesController *controller, SavedWebsite *previouslySelected)
    {
        Q_UNUSED(controller)
        Q_UNUSED(previouslySelected)
    }
    // The web site should open in its editor; true when the delegate takes it.
    virtual bool webSitesControllerRequestsToEditSavedWebsite(WebSitesController *controller, SavedWebsite *savedWebsite)
    {
        Q_UNUSED(controller)
        Q_UNUSED(savedWebsite)
        return false;
    }
    // True when the delegate shows the question; it then calls the completion exactly once.
    virtual bool webSitesControllerWantsToPresentQuestion(WebSitesController *controller, const Question &question,
                                                          const std::function<void(int answer)> &completion)
    {
        Q_UNUSED(controller)
        Q_UNUSED(question)
        Q_UNUSED(completion)
        return false;
    }
    // The empty state: a null title removes it. The action (run by the button) may be empty,
    // and then there is no button.
    virtual void webSitesControllerWantsToDisplayPlaceholder(WebSitesController *controller, const QString &title,
                                                             const QString &informative, const QString &actionButtonTitle,
                                                             const std::function<void()> &action)
    {
        Q_UNUSED(controller)
        Q_UNUSED(title)
        Q_UNUSED(informative)
        Q_UNUSED(actionButtonTitle)
        Q_UNUSED(action)
    }
    virtual void websitesChangedForWebSitesController(WebSitesController *controller) { Q_UNUSED(controller) }
};

// The web sites saved in one tree: the list in title order, the selection, and adding, editing,
// duplicating and deleting them (one undo step each). Follows the tree's changes (an undone
// deletion comes back). Main thread only.
class WebSitesController : public QObject
{
    Q_OBJECT
public:
    explicit WebSitesController(CoreDataPackageController *packageController, QObject *parent = nullptr);
    // For a tree without a package (tests, untitled trees).
    explicit WebSitesController(ManagedObjectContext *context, QObject *parent = nullptr);
    ~WebSitesController() override;
    void teardown();

    void addDelegate(WebSitesControllerDelegateProtocol *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(WebSitesControllerDelegateProtocol *delegate) { m_delegates.removeDelegate(delegate); }

    ManagedObjectContext *managedObjectContext() const;
    bool isReadOnly() const;

    // Loads the list and begins telling the delegates (the empty state first when there is
    // no web site).
    void start();
    const QList<SavedWebsite *> &websites() const { return m_websites; }
    SavedWebsite *selectedWebsite() const { return m_selected; }
    void setSelectedWebsite(SavedWebsite *savedWebsite);

    // A new web site with the default settings, titled after the tree; null when read-only.
    SavedWebsite *addNewWebsiteAndSelect(bool select);
    // Asks the delegates to open the web site in its editor.
    void editWebsite(SavedWebsite *savedWebsite);
    // A copy of the web site with "copy" in its title; null when read-only or for none.
    SavedWebsite *duplicateWebsite(SavedWebsite *savedWebsite);
    // Asks first, then deletes the selected web site.
    void deleteSelectedWebsite();

private:
    void reload();
    void updatePlaceholder();
    void observeContext();
    SavedWebsite *insertWebsite(const QString &title, const QByteArray &configurationData, const QString &undoName);

    QPointer<QObject> m_context;
    DelegateList<WebSitesControllerDelegateProtocol> m_delegates;
    QList<SavedWebsite *> m_websites;
    SavedWebsite *m_selected = nullptr;
    bool m_started = false;
    bool m_reloadScheduled = false;
    bool m_tornDown = false;
};

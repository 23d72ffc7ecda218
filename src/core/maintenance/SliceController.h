#pragma once

#include "core/model/BaseObject.h"
#include "platform/Error.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class ManagedObjectContext;
class SliceController;

// What the slicing sheets show for the controller: the person chooser, the progress page and
// the end. Every request asks for one page; the sheet answers through the controller's
// delegate… operations.
class SliceControllerDelegateProtocol
{
public:
    virtual ~SliceControllerDelegateProtocol() = default;
    virtual void viewPersonGroupSelectionForSliceController(SliceController *controller) = 0;
    virtual void viewProgressViewForSliceController(SliceController *) {}
    // level 0 to 1; progress and status are texts for the page.
    virtual void sliceControllerDidReachProgressLevel(SliceController *, float level, const QString &progress,
                                                      const QString &status)
    {
        (void)level;
        (void)progress;
        (void)status;
    }
    virtual void sliceControllerFinishedSlicing(SliceController *controller) = 0;
    virtual void sliceControllerCanceledSlicing(SliceController *controller) = 0;
    virtual void sliceControllerRequestsCloseFinishedView(SliceController *controller) = 0;
    virtual void sliceControllerRequestsOpenExportedSubtreeAtURL(SliceController *, const QUrl &url) { (void)url; }
};

// Cuts a group of persons out of the open tree. An export copies the chosen persons into a new
// database package in the databases folder, named "<tree> Subtree" (numbered when taken), with
// what belongs to them: their names, events, facts, notes, media (files copied), citations
// with their sources and repositories, the places their events and facts use, the labels on
// any of these, the families in which two of them are members (without the members not
// chosen) and the person groups cut down to the chosen persons. A removal deletes the chosen
// persons with what they own and the families left empty, as one undo step; places, sources
// and media stay. A read-only database refuses a removal.
class SliceController
{
public:
    enum class Mode { None, Export, Remove };

    explicit SliceController(ManagedObjectContext *context);
    ~SliceController();
    void teardown();

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    SliceControllerDelegateProtocol *sliceControllerDelegate() const { return m_delegate; }
    void setSliceControllerDelegate(SliceControllerDelegateProtocol *delegate) { m_delegate = delegate; }
    Mode mode() const { return m_mode; }

    // The runs: each asks its delegate for the person chooser.
    void startExportSubtree();
    void startRemoveSubtree();

    // Answers of the sheet.
    void delegateSelectedPersons(const ObjectList &persons);
    void delegateRequestsCanceling();
    void delegateRequestsClose();
    void delegateRequestsOpenExportedSubtree();

    // After an export: the new package; empty when the export failed (see lastError).
    QUrl exportedSubtreeURL() const { return m_exportedURL; }
    Error lastError() const { return m_lastError; }
    int removedPersonCount() const { return m_removedPersons; }

    // The work itself, without pages (also for tests and benchmarks).
    // Writes the persons' subtree into a new package at the path (which must not exist yet).
    static Error exportPersonsToPackageAtPath(ManagedObjectContext *context, const ObjectList &persons,
                                              const QString &packagePath,
                                              const std::function<void(float level)> &progress = {});
    // Answers how many persons were removed (inside the caller's undo group).
    static int removePersons(ManagedObjectContext *context, const ObjectList &persons);
    // What a removal of the persons would take (a dry run): the persons, and the families
    // that would be left without a partner or child and go with them.
    static int removablePersonCount(const ObjectList &persons);
    static int familiesLeftEmptyByRemoving(const ObjectList &persons);
    // "<tree> Subtree" in the databases folder, numbered until free.
    static QUrl freeSubtreeURLForTreeNamed(const QString &treeName);

private:
    void report(float level, const QString &status);

    ManagedObjectContext *m_context = nullptr;
    SliceControllerDelegateProtocol *m_delegate = nullptr;
    Mode m_mode = Mode::None;
    QUrl m_exportedURL;
    Error m_lastError;
    int m_removedPersons = 0;
    bool m_running = false;
    bool m_tornDown = false;
};

/*
 * Declares the list pages that differ only in what they answer about their entity, and one page
 * that receives its entity as a string. The fixed pages inherit the base constructors and do their
 * work through overrides that the base interface calls for; the run-time page hides its
 * constructor behind create(). Only the person page and the run-time page add data of their own: a
 * lockable custom title in one, the entity name in the other.
 */
#pragma once

#include "SegmentedInspectorSectionedBaseListContentView.h"

#include <QMutex>

// The inspector's entity pages: each names its entity, title, icon and context menu.
class SegmentedInspectorSectionedPersonListContentView
    : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override { return QStringLiteral("Person"); }
    // A non-empty custom title wins over both the "all" and the scope text.
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
    // Returns a copy taken under the lock; empty means that no custom title is set.
    QString customTitle() const;
    void setCustomTitle(const QString &title);

private:
    // Mutable because the const readers customTitle() and title() have to lock it.
    mutable QMutex m_titleMutex;
    // Read and written only while m_titleMutex is held, so new code should go through the two
    // accessors.
    QString m_customTitle;
};


// Title and icon follow withScopeSelection(), as they do for sources, places and to-dos.
class SegmentedInspectorSectionedFamilyListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

class SegmentedInspectorSectionedSourceListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// Built like the family and source pages, apart from the flag it hands to the menu helper.
class SegmentedInspectorSectionedPlaceListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// Its menu holds nothing but a delete entry, so it can be null.
class SegmentedInspectorSectionedToDoListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    // Null if the list does not allow deletion; otherwise a new menu without a parent, which the
    // caller has to dispose of.
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// Ignores the scope setting for both title and icon, and always returns a menu, even if it has no
// entries.
class SegmentedInspectorSectionedPersonGroupListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// Behaves like the person group page: no scope variants, and a menu that is never null.
class SegmentedInspectorSectionedStoryListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// Has neither scope variants nor a context menu; the menu method returns null for every selection.
class SegmentedInspectorSectionedEventListContentView : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    using SegmentedInspectorSectionedBaseListContentView::
        SegmentedInspectorSectionedBaseListContentView;
    QString entityName() const override;
    QString title() const override;
    QImage icon() const override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;
};

// The page for any of the supported entities, named at creation; no menu, no icon.
class SegmentedInspectorSectionedBaseObjectListContentView
    : public SegmentedInspectorSectionedBaseListContentView
{
    Q_OBJECT
public:
    // The reference stays valid for the life of the program, since the list is a function-local
    // static.
    static const QStringList &supportedEntityNames();
    // Exact, case-sensitive comparison; create() relies on it to turn names away.
    static bool isEntityNameSupported(const QString &entityName);
    // Null for an entity that is not supported.
    static std::unique_ptr<SegmentedInspectorSectionedBaseObjectListContentView>
    create(const QRect &frame, SegmentedInspectorView *inspector, bool withScopeSelection,
           bool showEditScopesMenuEntry, bool showFamilySearchInformation, const QString &entityName,
           ManagedObjectContext *managedObjectContext);

    // The name has passed the check in create(), so it is always one of supportedEntityNames().
    QString entityName() const override { return m_entityName; }
    QString title() const override;

private:
    // Private, and the base constructors are not inherited here, so create() with its name check
    // is the way to get an instance.
    SegmentedInspectorSectionedBaseObjectListContentView(const QRect &frame,
                                                         SegmentedInspectorView *inspector,
                                                         bool withScopeSelection,
                                                         bool showEditScopesMenuEntry,
                                                         bool showFamilySearchInformation,
                                                         const QString &entityName,
                                                         ManagedObjectContext *context);
    // Set once at construction; title() looks its text up by this value on every call.
    QString m_entityName;
};

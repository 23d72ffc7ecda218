/*
 * Supplies the test doubles and sample data for the editor view tests. TestEditController keeps an
 * ordered list of card names with a factory for each, and the base controller gets its content
 * controllers through these. The card, list and header doubles take their content from public
 * fields, which a test may change later before asking for a refresh or an update. Cards are
 * registered with add() before the content provider is made, and card() then finds the live
 * controller by the same name. Two free functions load the sample tree and pick the person with
 * the most events.
 */
#pragma once

#include "core/edit/BaseEditController.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/widgets/WindowTint.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QWidget>

#include <memory>

namespace EditorRendererTestSupport {

// A top-level window with a tint of its own, as the document window has.
class TintedWindow : public QWidget, public WindowTintColorProtocol
{
public:
    // Public, so a test can pick another tint; customWindowTintColor reads it afresh on each call.
    QColor tint = QColor(52, 120, 246);
    QColor customWindowTintColor() const override { return tint; }
};

// The sample tree read into a fresh context.
inline std::unique_ptr<ManagedObjectContext> sampleTreeContext()
{
    auto context = std::make_unique<ManagedObjectContext>();
    context->setDatabaseIdentifier(QStringLiteral("SAMPLE"));
    // Undo registration goes off before the standard objects and the import, so that neither is
    // recorded as an undoable change.
    context->setUndoRegistrationEnabled(false);
    context->addStandardObjectsIfMissing();
    GedcomImporter importer(context.get());
    const QString sample = QDir(QStringLiteral(ARBORLORE_TEST_DATA_DIR))
                               .filePath(QStringLiteral("../../resources/sample/Sample Tree.ged"));
    // A null result from the importer means success. On failure the half-filled context is dropped
    // and the caller gets null, which it has to check for.
    if (!importer.importFileAtPath(sample).isNull())
        return nullptr;
    context->processPendingChanges();
    return context;
}

// The sample person with the most events: the one whose editor shows the most.
inline Person *richestPerson(ManagedObjectContext &context)
{
    // The comparison is strict, so the first of several equals wins: with 3, 5 and 5 events the
    // second person is returned. A context without persons gives null.
    Person *best = nullptr;
    for (BaseObject *object : context.allPersonsInContext()) {
        auto *person = static_cast<Person *>(object);
        if (!best || person->events().size() > best->events().size())
            best = person;
    }
    return best;
}

} // namespace EditorRendererTestSupport

#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditControllerContentProvider.h"

#include <QMimeData>

#include <functional>

namespace EditorRendererTestSupport {

// A form card whose content the test sets.
class TestCardController : public BaseEditFreeformControlsViewContentController
{
public:
    TestCardController(BaseEditController *controller, const QString &name)
        : BaseEditFreeformControlsViewContentController(controller)
        , m_name(name)
    {
    }
    // The name given by the test serves as the class name, which is the key the content provider
    // looks controllers up by. It has to match the name passed to TestEditController::add.
    QString className() const override { return m_name; }

    // Fills the form whenever its description is built. Left empty, the card has no sections.
    std::function<void(FreeformControlsDescription *)> build;
    QStringList dragTypes;
    // The three answers refuse by default; a test that wants a drop accepted sets them one by one.
    Qt::DropAction enterAnswer = Qt::IgnoreAction;
    bool prepareAnswer = false;
    bool performAnswer = false;
    // Not owned, and it has to outlive the drags sent to the card. Several cards may share one
    // list, which then shows the order of calls across them.
    QStringList *log = nullptr;

    QStringList draggingTypesToForwardForGlobalDragDrop() const override { return dragTypes; }
    Qt::DropAction draggingEntered(const QMimeData *) override
    {
        // The call is logged before the answer is given, so a card that refuses still appears in
        // the log.
        if (log)
            log->append(m_name + QStringLiteral(":enter"));
        return enterAnswer;
    }
    bool prepareForDragOperation(const QMimeData *) override
    {
        if (log)
            log->append(m_name + QStringLiteral(":prepare"));
        return prepareAnswer;
    }
    bool performDragOperation(const QMimeData *) override
    {
        if (log)
            log->append(m_name + QStringLiteral(":perform"));
        return performAnswer;
    }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override
    {
        if (build)
            build(description);
    }

private:
    QString m_name;
};

// A list card over the objects the test gives it.
class TestListController : public BaseEditListContentController
{
public:
    TestListController(BaseEditController *controller, const QString &name)
        : BaseEditListContentController(controller)
        , m_name(name)
    {
    }
    QString className() const override { return m_name; }
    // The rows in their order. The objects belong to the context. After a change the test calls
    // refresh() so that the rows are made anew from this list.
    ObjectList objects;
    bool expandable = false;
    bool pops = true;
    bool canExpandRow(int) const override { return expandable; }
    bool shouldAddNewRowPopUpAnimationToRow(int) const override { return pops; }

protected:
    ObjectList objectsForRows() const override { return objects; }
    void configureRow(BaseEditListContentControllerRow *row) override
    {
        // The object's description is the first text; the other two stay blank.
        row->setTexts(row->object()->objectDescription(), QString(), QString());
    }
    void configureCard() override { setTitle(m_name); }

private:
    QString m_name;
};

// A header with texts and pictures the test gives it.
class TestHeaderController : public BaseEditHeaderContentController
{
public:
    using BaseEditHeaderContentController::BaseEditHeaderContentController;
    QString className() const override { return QStringLiteral("TestHeader"); }
    QString title;
    // The length matches the loop in configureHeader, which passes on empty entries as well.
    QString subtitles[3];
    QList<QImage> images;
    // Meant to run parallel to images: the object at an index belongs to the picture at that
    // index.
    ObjectList imageObjects;
    QList<QImage> fetchPlatformImagesAndReturnAssociatedObjects(ObjectList *associated) override
    {
        // The caller may pass null when it wants the pictures alone.
        if (associated)
            *associated = imageObjects;
        return images;
    }

protected:
    void configureHeader() override
    {
        setLargeTitle(title);
        for (int i = 0; i < 3; ++i)
            setSubtitle(i, subtitles[i]);
    }
};

// A content controller of a kind no view shows.
class TestUnknownController : public BaseEditContentController
{
public:
    using BaseEditContentController::BaseEditContentController;
    QString className() const override { return QStringLiteral("TestUnknown"); }
    // Claims the freeform kind although the class is not a freeform controls controller, so a view
    // chosen by kind alone would get the wrong type.
    Kind kind() const override { return FreeformControlsKind; }

protected:
    Fingerprint rebuildContent() override { return {}; }
};

// An editor whose content controllers the test lists by name.
class TestEditController : public BaseEditController
{
    Q_OBJECT
public:
    using Factory = std::function<BaseEditContentControllerPtr(BaseEditController *)>;
    using BaseEditController::BaseEditController;
    QString className() const override { return QStringLiteral("TestEditController"); }

    // The order of the names is the order of the cards. The factories sit in a hash, which keeps
    // no order of its own.
    QStringList names;
    QHash<QString, Factory> factories;
    int emptySpaceClicks = 0;

    // Adding a name twice lists it twice but keeps just the later factory.
    void add(const QString &name, Factory factory)
    {
        names.append(name);
        factories.insert(name, std::move(factory));
    }
    // Null comes back when there is no content provider yet, when no card has the name, or when
    // the card is of another type than T.
    template <typename T> T *card(const QString &name) const
    {
        return currentContentProvider()
                   ? dynamic_cast<T *>(currentContentProvider()->contentControllerForClassName(name))
                   : nullptr;
    }
    // Tells the views that the content controllers changed.
    void notifyUpdate()
    {
        // Calls the delegates directly and keeps the current content provider, so the views see
        // changed controllers and not a new set.
        delegates().forEach([this](EditControllerDelegate *d) {
            d->editControllerDidUpdateContentProvider(this, currentContentProvider());
        });
    }
    void didClickIntoEmptySpaceBetweenContentControlls() override { ++emptySpaceClicks; }

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override
    {
        // An unknown name yields an empty function, and null is returned instead of calling it.
        const Factory factory = factories.value(name);
        return factory ? factory(this) : nullptr;
    }
    QStringList defaultContentControllerClassNames() const override { return names; }
};

} // namespace EditorRendererTestSupport

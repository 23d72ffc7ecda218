#pragma once

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorObjectsContainerPrintInfo.h"
#include "ChartCompositorStyle.h"

#include "core/configuration/ConfigurationDelegate.h"
#include "platform/DelegateList.h"
#include "platform/Error.h"

#include <QByteArray>

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class ChartCompositorShapeObject;
class ChartCompositorObjectsContainerChangesDelegate;
class QUndoCommand;
class QUndoStack;



// A finished chart: a tree of compositor objects under one root group, its title, the style it
// is drawn with and the identifier of the object a viewer centres on first (the root person's
// box). Built on a worker thread, then handed to the main thread and used only there.
class ChartCompositorObjectsContainer : private ConfigurationDelegate
{
public:
    ChartCompositorObjectsContainer();
    ~ChartCompositorObjectsContainer() override;
    ChartCompositorObjectsContainer(const ChartCompositorObjectsContainer &) = delete;
    ChartCompositorObjectsContainer &operator=(const ChartCompositorObjectsContainer &) = delete;

    ChartCompositorGroupObject *rootNode() const { return m_root.get(); }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const ChartCompositorStyle &chartCompositorStyle() const { return m_style; }
    void setChartCompositorStyle(const ChartCompositorStyle &style) { m_style = style; }

    // Changes: every edit runs inside a transaction (one undo step, one report to the
    // delegate); an edit outside one is a transaction of its own.
    enum ChangeType {
        FrameChange = 1,       // objects moved or resized
        ContentChange = 2,     // texts, looks
        StructureChange = 4,   // objects added, removed or reordered
        PrintInfoChange = 8    // pages, paper, scale
    };
    void setChangesDelegate(ChartCompositorObjectsContainerChangesDelegate *delegate) { m_changesDelegate = delegate; }
    ChartCompositorObjectsContainerChangesDelegate *changesDelegate() const { return m_changesDelegate; }
    // Further delegates (the editor's viewer and pane), told after the one above.
    void addDelegate(ChartCompositorObjectsContainerChangesDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(ChartCompositorObjectsContainerChangesDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    // Made by prepareForEditing; null before.
    QUndoStack *undoStack() const { return m_undoStack.get(); }
    // Readies a built chart for the editor: an undo stack of its own.
    void prepareForEditing();
    void beginTransaction(const QString &actionName = QString());
    void endTransaction();
    bool isInTransaction() const { return m_transactionDepth > 0; }
    // Edits that can be undone.
    void setFrameOfObject(BaseChartCompositorObject *object, const QRectF &frame);
    // Moves the objects; the connector lines with an end on a moved box follow it.
    void moveObjects(const QList<BaseChartCompositorObject *> &objects, const QPointF &delta);
    // The connector lines (polylines, not themselves among the objects) that have an end on
    // the frame of one of the objects, each with the points it has once the objects moved by
    // delta: that end moves with the box and an end segment that ran straight across or along
    // still does.
    QList<std::pair<ChartCompositorShapeObject *, QVector<QPointF>>>
    connectorsFollowingObjects(const QList<BaseChartCompositorObject *> &objects,
                               const QPointF &delta) const;
    void setZOrderOfObject(BaseChartCompositorObject *object, double zOrder);
    // Any change of an object: redo makes it, undo takes it back (both run again by the stack).
    void performEdit(int changeType, BaseChartCompositorObject *object, std::function<void()> redo,
                     std::function<void()> undo);
    // Adds object under parent (the root when null), at the end; answers it.
    BaseChartCompositorObject *addObject(std::unique_ptr<BaseChartCompositorObject> object,
                                         BaseChartCompositorObject *parent = nullptr);
    // Takes the objects out of the chart (an undo puts them back where they were). Objects
    // inside another listed object go with it.
    void removeObjects(const QList<BaseChartCompositorObject *> &objects);
    // Puts the objects in front of (behind) their siblings, keeping their order among
    // themselves; the background stays behind everything.
    void bringSubObjectsToFront(const QList<BaseChartCompositorObject *> &objects);
    void sendSubObjectsToBack(const QList<BaseChartCompositorObject *> &objects);
    // Whether the object is still in the chart (not removed).
    bool containsObject(const BaseChartCompositorObject *object) const;

    // Re-layouts of the whole chart.
    enum RealignmentMode {
        SnapToGridRealignmentMode = 0,      // every box's and added object's origin onto the 10-point grid
        FitPagesToChartRealignmentMode = 1, // the pagination scaled so the chart fills its pages
        MoveAddedObjectsIntoChartRealignmentMode = 2 // added objects outside the chart moved in
    };
    static constexpr double GridSize = 10;
    QList<int> allRealignmentModeEnumNumbers() const;
    QList<int> possibleRealignmentModeEnumNumbers() const;
    static QString localizedNameOfRealignmentMode(int mode);
    void performRealignmentMode(int mode);
    // The print info scaled so that the chart fills the user's pages; with increasePages
    // first as many pages as the chart needs at the current scale.
    void scalePrintInfoToFitAllObjects(bool increasePages, int printInfoChangeType);
    // Reported by the edits (and by their undo and redo).
    void noteChange(int changeType, BaseChartCompositorObject *object);

    // How the chart lies on paper (not paginated until set).
    ChartCompositorObjectsContainerPrintInfo *printInfo() const { return m_printInfo.get(); }

    bool hasAnyContentInRootNode() const;
    // The object a viewer shows first: the one named by setRootObjectIdentifier, else the first
    // person box, else null.
    BaseChartCompositorObject *findObjectToUseAsRoot() const;
    void setRootObjectIdentifier(const QString &identifier) { m_rootObjectIdentifier = identifier; }
    // The union of the frames of everything in the chart (null when empty).
    QRectF boundsOfTopLevelObjects() const;
    // Person unique ID → that person's first box (link objects are not listed).
    QHash<QString, BaseChartCompositorObject *>
    allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable()
        const;
    // Number of objects below the root (the root not counted).
    int objectsCount() const;

    // The stored form: versioned CBOR. Reading accepts only the known object kinds, limits
    // size, depth and object count, and checks that links and the root name objects of the
    // chart; anything else gives an empty container and an Error.
    static inline const QString ErrorDomain = QStringLiteral("Chart Container");
    enum ErrorCode { MalformedDataErrorCode = 1, UnsupportedVersionErrorCode = 2,
                     TooLargeErrorCode = 3 };
    static constexpr int SerializedFormatVersion = 1;
    static constexpr qsizetype MaximumSerializedSize = 256 * 1024 * 1024;
    // Limits of a stored box picture: its PNG bytes and the memory decoding may take.
    static constexpr qsizetype MaximumPhotoBytes = 512 * 1024;
    static constexpr int MaximumPhotoAllocationMegabytes = 8;
    static constexpr int MaximumDepth = 200;
    static constexpr int MaximumObjects = 4 * 1000 * 1000;
    QByteArray serialize() const;
    static std::unique_ptr<ChartCompositorObjectsContainer> deserializeFromData(const QByteArray &data,
                                                                                Error *error);

    // Lets go of all objects; safe to call twice.
    void teardown();

private:
    void flushChanges();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;
    // The objects the grid snaps: those that can be clicked (boxes, links, added objects).
    QList<BaseChartCompositorObject *> snappableObjects() const;
    void moveSubObjectsToEndOfOrder(const QList<BaseChartCompositorObject *> &objects, bool front);
    // Objects listed whose ancestors are not listed, each still in the chart.
    QList<BaseChartCompositorObject *> topmostOf(const QList<BaseChartCompositorObject *> &objects) const;
    // Runs the edit inside a transaction, as an undo step when there is a stack.
    void runEdit(QUndoCommand *command);

    std::unique_ptr<ChartCompositorGroupObject> m_root;
    QString m_title;
    QString m_rootObjectIdentifier;
    ChartCompositorStyle m_style;
    std::unique_ptr<ChartCompositorObjectsContainerPrintInfo, void (*)(ChartCompositorObjectsContainerPrintInfo *)>
        m_printInfo;
    ChartCompositorObjectsContainerChangesDelegate *m_changesDelegate = nullptr;
    DelegateList<ChartCompositorObjectsContainerChangesDelegate> m_delegates;
    bool m_applyingPrintInfoEdit = false;
    std::unique_ptr<QUndoStack> m_undoStack;
    int m_transactionDepth = 0;
    int m_pendingChangeTypes = 0;
    QList<BaseChartCompositorObject *> m_pendingChangedObjects;
    QSet<const BaseChartCompositorObject *> m_pendingChangedObjectsSet;
};

#pragma once

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorObjectsContainerPrintInfo.h"
#include "ChartCompositorStyle.h"

#include "platform/Error.h"

#include <QByteArray>

#include <QHash>
#include <QString>

#include <memory>

class ChartCompositorObjectsContainerChangesDelegate;
class QUndoCommand;
class QUndoStack;



// A finished chart: a tree of compositor objects under one root group, its title, the style it
// is drawn with and the identifier of the object a viewer centres on first (the root person's
// box). Built on a worker thread, then handed to the main thread and used only there.
class ChartCompositorObjectsContainer
{
public:
    ChartCompositorObjectsContainer();
    ~ChartCompositorObjectsContainer();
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
    // Made by prepareForEditing; null before.
    QUndoStack *undoStack() const { return m_undoStack.get(); }
    // Readies a built chart for the editor: an undo stack of its own.
    void prepareForEditing();
    void beginTransaction(const QString &actionName = QString());
    void endTransaction();
    bool isInTransaction() const { return m_transactionDepth > 0; }
    // Edits that can be undone.
    void setFrameOfObject(BaseChartCompositorObject *object, const QRectF &frame);
    void moveObjects(const QList<BaseChartCompositorObject *> &objects, const QPointF &delta);
    void setZOrderOfObject(BaseChartCompositorObject *object, double zOrder);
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
    static constexpr int MaximumDepth = 200;
    static constexpr int MaximumObjects = 4 * 1000 * 1000;
    QByteArray serialize() const;
    static std::unique_ptr<ChartCompositorObjectsContainer> deserializeFromData(const QByteArray &data,
                                                                                Error *error);

    // Lets go of all objects; safe to call twice.
    void teardown();

private:
    void flushChanges();
    // Runs the edit inside a transaction, as an undo step when there is a stack.
    void runEdit(QUndoCommand *command);

    std::unique_ptr<ChartCompositorGroupObject> m_root;
    QString m_title;
    QString m_rootObjectIdentifier;
    ChartCompositorStyle m_style;
    std::unique_ptr<ChartCompositorObjectsContainerPrintInfo, void (*)(ChartCompositorObjectsContainerPrintInfo *)>
        m_printInfo;
    ChartCompositorObjectsContainerChangesDelegate *m_changesDelegate = nullptr;
    std::unique_ptr<QUndoStack> m_undoStack;
    int m_transactionDepth = 0;
    int m_pendingChangeTypes = 0;
    QList<BaseChartCompositorObject *> m_pendingChangedObjects;
};

#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

// One object of a chart: a node in the container's tree. Frames are in container coordinates
// (not relative to the parent), so the renderer and hit tests never have to add up offsets.
// Sub-objects are owned and drawn in their order; z order sorts siblings' drawing.
class BaseChartCompositorObject
{
public:
    // The last four are made in the chart editor: lines, texts and pictures the user added, and
    // the page background behind everything.
    enum Kind { GroupKind, ShapeKind, PersonItemKind, LinkKind, TextKind, EditorLineKind,
                EditorTextKind, EditorImageKind, BackgroundKind };

    explicit BaseChartCompositorObject(const QString &identifier = {});
    virtual ~BaseChartCompositorObject();
    BaseChartCompositorObject(const BaseChartCompositorObject &) = delete;
    BaseChartCompositorObject &operator=(const BaseChartCompositorObject &) = delete;

    virtual Kind kind() const = 0;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QRectF frame() const { return m_frame; }
    // Objects drawn from points of their own (lines) map them into the new frame.
    virtual void setFrame(const QRectF &frame) { m_frame = frame; }
    // Moves the frame (and whatever the object draws from) by delta.
    virtual void moveByDelta(const QPointF &delta) { setFrame(m_frame.translated(delta)); }
    double zOrder() const { return m_zOrder; }
    void setZOrder(double z) { m_zOrder = z; }
    bool selectableByClickingOnCanvas() const { return m_selectable; }
    void setSelectableByClickingOnCanvas(bool on) { m_selectable = on; }

    BaseChartCompositorObject *parentObject() const { return m_parent; }
    const std::vector<std::unique_ptr<BaseChartCompositorObject>> &subObjects() const
    {
        return m_subObjects;
    }
    // Takes ownership; answers the added object.
    BaseChartCompositorObject *addSubObject(std::unique_ptr<BaseChartCompositorObject> object);
    template <typename T, typename... Args>
    T *addNewSubObject(Args &&...args)
    {
        return static_cast<T *>(addSubObject(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Hands over all sub-objects (used to dismantle deep trees without recursion).
    std::vector<std::unique_ptr<BaseChartCompositorObject>> takeSubObjects()
    {
        for (auto &o : m_subObjects)
            o->m_parent = nullptr;
        return std::move(m_subObjects);
    }
    // Hands a sub-object back to the caller (null when it is not one of ours), and its index.
    std::unique_ptr<BaseChartCompositorObject> takeSubObject(BaseChartCompositorObject *object,
                                                             int *index = nullptr);
    // Takes ownership of object at index (clamped into the list).
    BaseChartCompositorObject *insertSubObject(std::unique_ptr<BaseChartCompositorObject> object, int index);
    // Moves a sub-object to another place in the order (drawing order among equal z).
    void moveSubObjectToIndex(BaseChartCompositorObject *object, int index);

    // Depth-first search of this object and everything below it.
    BaseChartCompositorObject *findSubObjectWithIdentifier(const QString &identifier);
    // The union of the frames of this object and everything below it.
    QRectF boundsIncludingSubObjects() const;

private:
    QString m_identifier;
    QRectF m_frame;
    double m_zOrder = 0;
    bool m_selectable = true;
    BaseChartCompositorObject *m_parent = nullptr;
    std::vector<std::unique_ptr<BaseChartCompositorObject>> m_subObjects;
};

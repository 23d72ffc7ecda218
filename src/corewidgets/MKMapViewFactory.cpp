/*
 * Keeps idle map views in a last-in, first-out list behind one shared object. A returned view is
 * reset before it is listed, and the first one listed while an application exists registers the
 * routine that empties the list at its end.
 */
#include "corewidgets/MKMapViewFactory.h"

#include "corewidgets/MapCanvasView.h"

#include <QCoreApplication>

#include <utility>

namespace {

bool postRoutineAdded = false;

// Pooled views have no parent: they go when the application does, while widgets can still be
// deleted.
void deleteUnusedViews()
{
    MKMapViewFactory::mapViewFactory().deleteUnusedViews();
}

} // namespace

MKMapViewFactory &MKMapViewFactory::mapViewFactory()
{
    static MKMapViewFactory factory;
    return factory;
}

MapCanvasView *MKMapViewFactory::getUnusedOrNewMapKitView()
{
    // An idle view may have been destroyed elsewhere; its QPointer is then null and is skipped.
    while (!m_unused.isEmpty()) {
        QPointer<MapCanvasView> view = m_unused.takeLast();
        if (view)
            return view;
    }
    return new MapCanvasView;
}

void MKMapViewFactory::returnMapKitView(MapCanvasView *view)
{
    if (!view)
        return;
    // A second return must not list the view twice, or two borrowers would share it.
    for (const QPointer<MapCanvasView> &kept : std::as_const(m_unused))
        if (kept == view)
            return;
    view->reset();
    view->hide();
    view->setParent(nullptr);
    // Dead entries go first, so that they take up no places in the limit checked next.
    m_unused.removeAll(nullptr);
    if (m_unused.size() >= MaximumUnusedViews) {
        delete view;
        return;
    }
    m_unused.append(view);
    if (!postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(::deleteUnusedViews);
        postRoutineAdded = true;
    }
}

void MKMapViewFactory::deleteUnusedViews()
{
    const QList<QPointer<MapCanvasView>> unused = std::exchange(m_unused, {});
    for (const QPointer<MapCanvasView> &view : unused)
        delete view.data();
}

int MKMapViewFactory::unusedViewCount() const
{
    int count = 0;
    for (const QPointer<MapCanvasView> &view : m_unused)
        count += view ? 1 : 0;
    return count;
}

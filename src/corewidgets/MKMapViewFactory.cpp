#include "corewidgets/MKMapViewFactory.h"

#include "corewidgets/MapCanvasView.h"

MKMapViewFactory &MKMapViewFactory::mapViewFactory()
{
    static MKMapViewFactory factory;
    return factory;
}

MapCanvasView *MKMapViewFactory::getUnusedOrNewMapKitView()
{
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
    for (const QPointer<MapCanvasView> &kept : std::as_const(m_unused))
        if (kept == view)
            return;
    view->reset();
    view->hide();
    view->setParent(nullptr);
    m_unused.removeAll(nullptr);
    if (m_unused.size() >= MaximumUnusedViews) {
        delete view;
        return;
    }
    m_unused.append(view);
}

int MKMapViewFactory::unusedViewCount() const
{
    int count = 0;
    for (const QPointer<MapCanvasView> &view : m_unused)
        count += view ? 1 : 0;
    return count;
}

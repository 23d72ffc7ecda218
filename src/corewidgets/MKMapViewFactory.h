#pragma once

#include <QList>
#include <QPointer>

class MapCanvasView;

// The pool of map views: creating a map is not free, so views are lent out and taken back.
// A returned view is reset and kept unparented for the next borrower. Main thread only.
class MKMapViewFactory
{
public:
    static MKMapViewFactory &mapViewFactory();

    // A pooled view or a new one; the borrower parents it and returns it when done.
    MapCanvasView *getUnusedOrNewMapKitView();
    // Takes a view back (reset, unparented, hidden); views beyond the pool's size are deleted.
    void returnMapKitView(MapCanvasView *view);

    int unusedViewCount() const;
    // Deletes the pooled views (the application does this when it ends).
    void deleteUnusedViews();
    static constexpr int MaximumUnusedViews = 4;

private:
    QList<QPointer<MapCanvasView>> m_unused;
};

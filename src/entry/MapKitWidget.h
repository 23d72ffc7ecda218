#pragma once

#include "entry/MapKitView.h"
#include "entry/MapKitWidgetDelegate.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

// The map popover of a person, family, event or place: its places on a map; opening a place
// (a double click on its marker) tells the delegate, or without one shows the place in the
// place pane of the window.
class MapKitWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QString DefaultMapTypeKey = QStringLiteral("DefaultMapType");
    static constexpr QSize ContentSize{520, 400};

    explicit MapKitWidget(const QList<BaseObject *> &objects, MapKitWidgetDelegate *delegate = nullptr,
                          QObject *parent = nullptr);
    ~MapKitWidget() override;

    MapKitView *mapKitView() const { return m_view; }
    MapKitWidgetDelegate *mapKitWidgetDelegate() const { return m_delegate; }
    void setMapKitWidgetDelegate(MapKitWidgetDelegate *delegate) { m_delegate = delegate; }
    void teardown() override;

private:
    QPointer<MapKitView> m_view;
    MapKitWidgetDelegate *m_delegate = nullptr;
};

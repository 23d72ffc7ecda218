#pragma once

#include "entry/MapKitView.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>

// The map popover of a person, family, event or place: its places on a map; opening a place
// (a double click on its marker) shows it in the place pane.
class MapKitWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QString DefaultMapTypeKey = QStringLiteral("DefaultMapType");
    static constexpr QSize ContentSize{520, 400};

    explicit MapKitWidget(const QList<BaseObject *> &objects, QObject *parent = nullptr);
    ~MapKitWidget() override;

    MapKitView *mapKitView() const { return m_view; }
    void teardown() override;

private:
    QPointer<MapKitView> m_view;
};

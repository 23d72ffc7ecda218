#pragma once

class BaseObject;
class MapKitWidget;

// Told when the user opens a place of the map popover.
class MapKitWidgetDelegate
{
public:
    virtual ~MapKitWidgetDelegate() = default;
    virtual void mapKitWidgetDidSelectPlace(MapKitWidget *widget, BaseObject *place) = 0;
};

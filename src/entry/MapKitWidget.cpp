/*
 * Puts a MapKitView into a floating widget and passes on the place the user opens, to the delegate
 * if there is one, otherwise as a notification, and then closes. The map type is read once at the
 * start and again whenever the setting changes, until teardown() removes the observer.
 */
#include "entry/MapKitWidget.h"

#include "panes/PathPaneContainerWindow.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

MapKitWidget::MapKitWidget(const QList<BaseObject *> &objects, MapKitWidgetDelegate *delegate, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_delegate(delegate)
{
    m_view = new MapKitView;
    m_view->resize(ContentSize);
    // The map type follows the setting at once.
    m_view->setMapType(UserDefaults::standardUserDefaults().integerForKey(DefaultMapTypeKey));
    UserDefaults::standardUserDefaults().addObserver(this, DefaultMapTypeKey, [this](const QString &, const QVariant &) {
        if (m_view)
            m_view->setMapType(UserDefaults::standardUserDefaults().integerForKey(DefaultMapTypeKey));
    });
    m_view->setObjects(objects);
    connect(m_view, &MapKitView::placeOpened, this, [this](BaseObject *place) {
        // A picture's marker reports a null place; the popover then stays open.
        if (!place)
            return;
        if (m_delegate) {
            m_delegate->mapKitWidgetDidSelectPlace(this, place);
            close();
            return;
        }
        NotificationCenter::defaultCenter().postNotification(
            PathPaneContainerWindow::ShowEditForObjectNotificationName, nullptr,
            {{PathPaneContainerWindow::ObjectKey, QVariant::fromValue(place)}});
        close();
    });
    setContentView(m_view);
}

MapKitWidget::~MapKitWidget()
{
    // Named with its class because virtual calls in a destructor do not reach derived classes.
    MapKitWidget::teardown();
}

void MapKitWidget::teardown()
{
    m_delegate = nullptr;
    UserDefaults::standardUserDefaults().removeObserver(this, DefaultMapTypeKey);
    if (m_view)
        m_view->teardown();
    BaseFloatingWidget::teardown();
}

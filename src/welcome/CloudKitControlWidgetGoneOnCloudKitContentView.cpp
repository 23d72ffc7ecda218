/*
 * Offers detaching as the single action, in a column that messageContent lays out. The view keeps
 * no handler of its own: detachOnCloudKit reaches it through the widget and does nothing once
 * teardown has cleared that link.
 */
#include "welcome/CloudKitControlWidgetGoneOnCloudKitContentView.h"

#include "platform/L10n.h"
#include "welcome/CloudKitControlWidget.h"

#include <QPushButton>

QWidget *CloudKitControlWidgetGoneOnCloudKitContentView::buildContentView()
{
    const QString table = QStringLiteral("WelcomeWindowStrings");
    QWidget *content = messageContent(
        QStringLiteral("CloudKitLogoLarge"), L10n::app(QStringLiteral("_CloudKitControlWidgetGoneOnCloudKitContentView_Title"), table),
        L10n::app(QStringLiteral("_CloudKitControlWidgetGoneOnCloudKitContentView_Informative"), table),
        L10n::app(QStringLiteral("_CloudKitControlWidget_DetachButton"), table), &m_detachButton);
    // Comes after messageContent, which has stored the button in m_detachButton by then.
    connect(m_detachButton, &QPushButton::clicked, this, &CloudKitControlWidgetGoneOnCloudKitContentView::detachOnCloudKit);
    return content;
}

void CloudKitControlWidgetGoneOnCloudKitContentView::detachOnCloudKit()
{
    // The handler's new state then switches the view.
    if (widget() && widget()->cloudKitDatabaseHandler())
        widget()->cloudKitDatabaseHandler()->detachFromCloudKit();
}

/*
 * Shows a title, an explanation and one detach button built by messageContent. A click goes to the
 * widget's database handler, which is looked up at that moment, so after teardown it does nothing.
 */
#include "welcome/CloudKitControlWidgetDifferentAccountOnCloudKitContentView.h"

#include "platform/L10n.h"
#include "welcome/CloudKitControlWidget.h"

#include <QPushButton>

QWidget *CloudKitControlWidgetDifferentAccountOnCloudKitContentView::buildContentView()
{
    const QString table = QStringLiteral("WelcomeWindowStrings");
    QWidget *content = messageContent(
        QStringLiteral("CloudKitLogoLarge"), L10n::app(QStringLiteral("_CloudKitControlWidgetDifferentAccountOnCloudKitContentView_Title"), table),
        L10n::app(QStringLiteral("_CloudKitControlWidgetDifferentAccountOnCloudKitContentView_Informative"), table),
        L10n::app(QStringLiteral("_CloudKitControlWidget_DetachButton"), table), &m_detachButton);
    // messageContent fills m_detachButton only when the button title is not empty, so this
    // connection relies on that text.
    connect(m_detachButton, &QPushButton::clicked, this, &CloudKitControlWidgetDifferentAccountOnCloudKitContentView::detachOnCloudKit);
    return content;
}

void CloudKitControlWidgetDifferentAccountOnCloudKitContentView::detachOnCloudKit()
{
    // The handler's new state then switches the view.
    if (widget() && widget()->cloudKitDatabaseHandler())
        widget()->cloudKitDatabaseHandler()->detachFromCloudKit();
}

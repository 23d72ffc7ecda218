/*
 * Builds a message without a button: messageContent gets no button title, so it adds none and
 * there is nothing to connect or refresh later.
 */
#include "welcome/CloudKitControlWidgetNeedToSaveFirstContentView.h"

#include "platform/L10n.h"

QWidget *CloudKitControlWidgetNeedToSaveFirstContentView::buildContentView()
{
    const QString table = QStringLiteral("WelcomeWindowStrings");
    return messageContent(QStringLiteral("CloudKitLogoMedium"),
                          L10n::app(QStringLiteral("_CloudKitControlWidgetNeedToSaveFirstContentView_Title"), table),
                          L10n::app(QStringLiteral("_CloudKitControlWidgetNeedToSaveFirstContentView_Informative"), table));
}

#include "PersonGenderMenu.h"

#include "MenuTag.h"
#include "ModelMenuServices.h"

#include "platform/L10n.h"

#include <QMenu>

QMenu *PersonGenderMenu::menuForGenderSelectionWithGenderImageSize(int size)
{
    auto *menu = new QMenu;
    const QString titles[] = {
        L10n::core(QStringLiteral("_Common_Male"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_Female"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_UnknownGender"), QStringLiteral("CoreCommon")),
        L10n::core(QStringLiteral("_Common_Intersex"), QStringLiteral("CoreCommon")),
    };
    for (int gender = 0; gender < 4; ++gender) {
        const QImage icon = ModelMenuServices::current().genderIconForGender(gender);
        QAction *item =
            icon.isNull()
                ? menu->addAction(titles[gender])
                : menu->addAction(QIcon(QPixmap::fromImage(icon.scaled(
                                      size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                                  titles[gender]);
        MenuTag::setTag(item, gender);
    }
    return menu;
}

QMenu *PersonGenderMenu::menuForPersonNameFormats()
{
    auto *menu = new QMenu;
    const ModelMenuServices &services = ModelMenuServices::current();
    for (int format : services.allAvailablePersonNameFormatEnumNumbers()) {
        QAction *item = menu->addAction(services.localizedStringForPersonNameFormat(format));
        MenuTag::setTag(item, format);
    }
    return menu;
}

#include "core/edit/BaseEditHeaderContentController.h"

#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {
QString compositeImagesModeKey(const QString &className)
{
    return className + QStringLiteral("_CompositeImagesMode");
}
} // namespace

double BaseEditHeaderContentController::additionalLargeTitleFontScalingForWidth(int width) const
{
    // Roughly 14 points per character at full size; never below 60 %.
    const int needed = int(m_largeTitle.size()) * 14;
    if (needed <= 0 || width >= needed)
        return 1.0;
    return std::max(0.6, double(width) / double(needed));
}

int BaseEditHeaderContentController::compositeImagesModeForClassName(const QString &className)
{
    const QString key = compositeImagesModeKey(className);
    const QVariant mode = UserDefaults::standardUserDefaults().objectForKey(key);
    return mode.isValid() ? mode.toInt() : 0;
}

void BaseEditHeaderContentController::setDefaultCompositeImagesModeForClassName(
    const QString &className, int mode)
{
    UserDefaults::standardUserDefaults().registerDefaults({{compositeImagesModeKey(className), mode}});
}

QString BaseEditHeaderContentController::localizedStringForCompositeImagesMode(
    const QString &entityName, int mode)
{
    const auto text = [](const QString &key) {
        return L10n::core(key, QStringLiteral("CoreEdit"));
    };
    if (mode < 0)
        return text(QStringLiteral("_CompositeImagesMode_None"));
    if (mode <= 3)
        return text(QStringLiteral("_CompositeImagesMode_%1").arg(mode));
    if (mode >= 10 && mode <= 13 && supportsConnectedMediaContainersForCompositeImages(entityName))
        return text(QStringLiteral("_CompositeImagesMode_Connected_") + entityName)
            .arg(localizedStringForCompositeImagesMode(entityName, mode - 10));
    return {};
}

bool BaseEditHeaderContentController::supportsConnectedMediaContainersForCompositeImages(
    const QString &entityName)
{
    return entityName == QLatin1String("Person") || entityName == QLatin1String("Family");
}

void BaseEditHeaderContentController::setCompositeImagesModeForClassName(const QString &className,
                                                                         int mode)
{
    UserDefaults::standardUserDefaults().setInteger(compositeImagesModeKey(className), mode);
}

void BaseEditHeaderContentController::setSubtitle(int index, const QString &text, bool emphasized)
{
    if (index < 0 || index > 2)
        return;
    m_subtitles[index] = text;
    m_emphasized[index] = emphasized;
}

BaseEditContentController::Fingerprint BaseEditHeaderContentController::rebuildContent()
{
    m_largeTitle.clear();
    for (int i = 0; i < 3; ++i) {
        m_subtitles[i].clear();
        m_emphasized[i] = false;
    }
    configureHeader();
    Fingerprint fingerprint;
    fingerprint.content = m_largeTitle;
    for (int i = 0; i < 3; ++i)
        fingerprint.content += u'\x1f' + m_subtitles[i] + QString::number(m_emphasized[i]);
    // A subtitle appearing or going changes the header's height.
    for (int i = 0; i < 3; ++i)
        fingerprint.layout += m_subtitles[i].isEmpty() ? u'0' : u'1';
    return fingerprint;
}

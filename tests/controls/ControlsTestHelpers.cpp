#include "ControlsTestHelpers.h"

#include "controls/ControlsMenuPresenter.h"
#include "platform/CommonColorsHelper.h"

#include "platform/NotificationCenter.h"
#include "platform/widgets/AppearanceController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ControlsTestHelpers {

QImage maskImage(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(2, 2, size.width() - 4, size.height() - 4));
    // Clear mode erases pixels instead of painting over them. At 32x32 the notch starts at x 14.4,
    // is 3.2 wide and runs from the top to y 16.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawRect(QRectF(size.width() * 0.45, 0, size.width() * 0.1, size.height() * 0.5));
    return image;
}

void setDarkAppearance(bool dark)
{
    // The style goes first because changing it can reset the application palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark ? AppearanceController::darkPalette()
                                  : AppearanceController::lightPalette());
    CommonColorsHelper::userInterfaceAppearanceChanged();
}

MenuRecorder::MenuRecorder(int pickIndex)
    : m_pickIndex(pickIndex)
{
    ControlsMenuPresenter::setHookForTesting(
        [this](QMenu *menu, const QPoint &, QWidget *view) -> QAction * {
            Shown s;
            for (QAction *a : menu->actions()) {
                s.titles << (a->isSeparator() ? QStringLiteral("-") : a->text());
                s.actions << a;
            }
            s.view = view;
            shown << s;
            // The index counts separators too; -1 picks nothing.
            if (m_pickIndex >= 0 && m_pickIndex < menu->actions().size()) {
                QAction *a = menu->actions().at(m_pickIndex);
                a->trigger();
                return a;
            }
            return nullptr;
        });
}

MenuRecorder::~MenuRecorder()
{
    // The hook captures this object, so it must not outlive it.
    ControlsMenuPresenter::setHookForTesting({});
}

} // namespace ControlsTestHelpers

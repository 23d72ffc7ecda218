#include "ControlsTestHelpers.h"

#include "controls/ControlsMenuPresenter.h"
#include "controls/ControlsTint.h"

#include "platform/NotificationCenter.h"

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
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawRect(QRectF(size.width() * 0.45, 0, size.width() * 0.1, size.height() * 0.5));
    return image;
}

void setDarkAppearance(bool dark)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::style()->standardPalette();
    if (dark) {
        palette.setColor(QPalette::Window, QColor(36, 36, 38));
        palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
        palette.setColor(QPalette::Base, QColor(30, 30, 30));
        palette.setColor(QPalette::AlternateBase, QColor(44, 44, 46));
        palette.setColor(QPalette::Text, QColor(235, 235, 235));
        palette.setColor(QPalette::Button, QColor(58, 58, 60));
        palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
        palette.setColor(QPalette::Highlight, QColor(10, 96, 200));
        palette.setColor(QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(palette);
    NotificationCenter::defaultCenter().postNotification(
        ControlsTint::AppearanceDidChangeNotification);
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
    ControlsMenuPresenter::setHookForTesting({});
}

} // namespace ControlsTestHelpers

/*
 * Stacks buttons and gaps in a column under an optional wrapped title. Adding a button or a gap
 * records it in m_itemsToShow, in display order, and setTitle only stores the text. widgetWillOpen
 * then measures everything and sets the final positions and the content's size, so later changes
 * need another pass through it to be laid out. After teardown the content is gone and adding a
 * button answers null.
 */
#include "ButtonsOptionsWidget.h"

#include "ButtonsOptionsWidgetButton.h"

#include "platform/TQDrawing_FontHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cmath>

ButtonsOptionsWidget::ButtonsOptionsWidget(QObject *parent)
    : BaseFloatingWidget(parent)
    , m_content(new QWidget)
{
    m_content->setGeometry(0, 0, 50, 0);
    setContentView(m_content, true);
}

ButtonsOptionsWidget::~ButtonsOptionsWidget()
{
    teardown();
}

ButtonsOptionsWidgetButton *ButtonsOptionsWidget::addButtonWithTitle(
    const QString &title, const QImage &icon, bool emphasized, QObject *target, Action selector,
    const QVariant &userData)
{
    if (!m_content)
        return nullptr;
    auto *button = new ButtonsOptionsWidgetButton(m_content);
    // A provisional place; widgetWillOpen sets the final geometry.
    button->setGeometry(0, m_content->height() + 2, m_content->width(), ButtonHeight);

    QImage image = icon;
    if (!image.isNull() && image.height() > ButtonHeight - 8) {
        const int side = ButtonHeight - 12;
        const QSizeF fitted = TQDrawing_GeometryHelper::proportionallyScaleSize(
            image.size(), QSizeF(side, side));
        // The aspect ratio can be ignored because the fitted size already keeps it, apart from
        // rounding: 15.6 by 11.2 becomes 16 by 11.
        image = image.scaled(QSize(int(std::lround(fitted.width())),
                                   int(std::lround(fitted.height()))),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    button->setUserData(userData);
    button->setText(title);
    if (!image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(image.size());
    }
    button->setFont(TQDrawing_FontHelper::systemFontOfSize(
        11, emphasized ? QFont::Medium : QFont::Normal));
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px; "
                                         "padding-right: 8px;"));
    button->setAutoDefault(false);
    QPointer<QObject> guardedTarget = target;
    // A null QPointer cannot tell "no target was given" from "the target has been deleted". This
    // flag can: the first case still runs the action, the second skips it.
    const bool hasTarget = target != nullptr;
    connect(button, &QPushButton::clicked, button,
            [button, guardedTarget, hasTarget, selector = std::move(selector)] {
                if (selector && (!hasTarget || guardedTarget))
                    selector(button);
            });
    button->show();
    m_itemsToShow.append(Item{button, 0});
    return button;
}

ButtonsOptionsWidgetButton *ButtonsOptionsWidget::addButtonWithTitle(
    const QString &title, const QImage &icon, QObject *target, Action selector,
    const QVariant &userData)
{
    return addButtonWithTitle(title, icon, false, target, std::move(selector), userData);
}

ButtonsOptionsWidgetButton *ButtonsOptionsWidget::addButtonWithTitle(
    const QString &title, const QImage &icon, QObject *target, Action selector)
{
    return addButtonWithTitle(title, icon, false, target, std::move(selector), QVariant());
}

void ButtonsOptionsWidget::insertSpacing(int height)
{
    m_itemsToShow.append(Item{nullptr, height});
}

void ButtonsOptionsWidget::removeAllButtons()
{
    for (const Item &item : std::as_const(m_itemsToShow)) {
        if (item.button) {
            // The buttons leave the content at once, but their deletion waits for the event loop,
            // since this may be called from the click of one of them.
            item.button->hide();
            item.button->setParent(nullptr);
            item.button->deleteLater();
        }
    }
    m_itemsToShow.clear();
}

QList<ButtonsOptionsWidgetButton *> ButtonsOptionsWidget::buttons() const
{
    QList<ButtonsOptionsWidgetButton *> result;
    for (const Item &item : m_itemsToShow) {
        if (item.button)
            result.append(item.button);
    }
    return result;
}

void ButtonsOptionsWidget::setTitle(const QString &title)
{
    // Qt treats a null and an empty string as equal, so the null check lets a change between the
    // two through.
    if (title == m_title && title.isNull() == m_title.isNull())
        return;
    m_title = title;
}

void ButtonsOptionsWidget::widgetWillOpen()
{
    if (!m_content)
        return;
    int width = 0;
    for (const Item &item : std::as_const(m_itemsToShow)) {
        // The widest button decides for all: hints of 90 and 120 give a width of 144. Gaps do not
        // count, and a list without buttons gives 0.
        if (item.button)
            width = std::max(width, item.button->sizeHint().width() + 24);
    }
    m_content->resize(width, m_content->height());

    // Makes or removes the label so that it exists exactly when there is a title; the layout below
    // relies on that.
    if (m_title.isEmpty() && m_titleLabel) {
        delete m_titleLabel;
        m_titleLabel = nullptr;
    } else if (!m_title.isEmpty() && !m_titleLabel) {
        m_titleLabel = new QLabel(m_content);
        m_titleLabel->setWordWrap(true);
        m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_titleLabel->setFont(
            TQDrawing_FontHelper::systemFontOfSize(TQDrawing_FontHelper::smallSystemFontSize()));
        m_titleLabel->show();
    }

    // Tracks the top of the next item. Without a title, a button hinting 20 sits at 8 and is 23
    // high, and the next starts at 36, which leaves 5 between them. A gap of 10 in between would
    // move that one to 46.
    int y = 8;
    if (m_titleLabel) {
        m_titleLabel->setText(m_title);
        const int h = m_titleLabel->heightForWidth(width);
        m_titleLabel->setGeometry(0, 0, width, h);
        // Leaves 16 below the title: a label 14 high puts the first item at 30.
        y = h + 8 + 8;
    }
    for (const Item &item : std::as_const(m_itemsToShow)) {
        if (item.button) {
            const int b = item.button->sizeHint().height();
            item.button->setGeometry(0, y, m_content->width(), b + 3);
            y += b + 8;
        } else {
            y += item.space;
        }
    }
    // Only the size changes. The final y becomes the height, so the space after the last button
    // serves as the bottom margin.
    m_content->setGeometry(QRect(m_content->pos(), QSize(width, y)));
}

void ButtonsOptionsWidget::teardown()
{
    // The destructor calls this too, so a second run must do nothing.
    if (m_tornDownHere)
        return;
    m_tornDownHere = true;
    // The content view (and with it the buttons and the label) goes with the base's teardown.
    m_titleLabel = nullptr;
    // The plain pointers are dropped before the base teardown, so that none is left pointing at a
    // deleted button.
    m_itemsToShow.clear();
    m_content = nullptr;
    m_title.clear();
    BaseFloatingWidget::teardown();
}

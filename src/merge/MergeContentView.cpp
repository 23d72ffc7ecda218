/*
 * Gives merge pages their common ground: colours that follow the light or dark appearance, buttons
 * for the sheet's bar, and a standard layout of labels. The page makes its buttons without a
 * parent and remembers them; the sheet places them on its bar, and teardown deletes them. A resize
 * leads to layoutSubviews, where a subclass can place its views, and done() goes straight to the
 * controller until teardown clears that pointer.
 */
#include "MergeContentView.h"

#include "core/merge/MergeController.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

MergeContentView::MergeContentView(const QRect &frame, MergeController *mergeController, QWidget *parent)
    : QWidget(parent)
    , m_mergeController(mergeController)
{
    setGeometry(frame);
    setAutoFillBackground(false);
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
        [this](const Notification &) { updateColors(); });
    // In a constructor this runs the base version even if a subclass overrides updateColors; later
    // notifications reach the override.
    updateColors();
}

MergeContentView::~MergeContentView()
{
    MergeContentView::teardown();
}

QString MergeContentView::text(const QString &key)
{
    // The prefix picks the table: _Common_CancelButton is looked up in CoreCommon, a key that
    // starts with _Merge_ in CoreMerge.
    if (key.startsWith(QLatin1String("_Common_")))
        return L10n::core(key, QStringLiteral("CoreCommon"));
    return L10n::core(key, QStringLiteral("CoreMerge"));
}

QFont MergeContentView::questionHeaderFont()
{
    QFont font;
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

QColor MergeContentView::questionLeftSideColor()
{
    return CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.12f, 0.12f, 0.14f)
                                                  : QColor::fromRgbF(0.98f, 0.98f, 1.0f);
}

QColor MergeContentView::questionRightSideColor()
{
    return CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.12f, 0.12f, 0.14f) : QColor(Qt::white);
}

void MergeContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The observer holds a bare this, so it must be gone before the page is.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Buttons taken off the bar have no parent that would delete them. Those already deleted are
    // null here.
    for (const QPointer<QPushButton> &button : std::as_const(m_buttons))
        if (button)
            button->deleteLater();
    m_buttons.clear();
    m_mergeController = nullptr;
}

void MergeContentView::done()
{
    if (m_mergeController)
        m_mergeController->delegateDidHitDone();
}

QColor MergeContentView::backgroundColor() const
{
    return CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.1f, 0.1f, 0.1f) : QColor(242, 242, 242);
}

void MergeContentView::updateColors()
{
    m_separatorsColor = CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.2f, 0.2f, 0.2f)
                                                               : QColor(169, 169, 169);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, CommonColorsHelper::isDarkAppearance() ? QColor(230, 230, 230) : QColor(30, 30, 30));
    setPalette(p);
    update();
}

QPushButton *MergeContentView::bottomButtonWithTitle(const QString &title, const std::function<void()> &action)
{
    auto *button = new QPushButton(title);
    button->setAutoDefault(false);
    button->adjustSize();
    button->resize(button->sizeHint().width() + 20, button->sizeHint().height());
    // With the page as context, the connection ends when the page is deleted; an empty action is
    // allowed.
    QObject::connect(button, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
    m_buttons.append(button);
    return button;
}

void MergeContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

void MergeContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void MergeContentView::buildStandardLayout(QWidget *content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 40, 60, 30);
    layout->setSpacing(14);
    m_header = new QLabel(this);
    QFont bold = m_header->font();
    bold.setBold(true);
    // 1.4 times the label's own size, so 10 points become 14.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    m_header->setFont(bold);
    m_header->setAlignment(Qt::AlignHCenter);
    m_header->setWordWrap(true);
    layout->addWidget(m_header);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_description);
    // The content or, without any, an empty stretch takes the spare height, which keeps the
    // warning at the bottom.
    if (content)
        layout->addWidget(content, 1);
    else
        layout->addStretch(1);
    m_warning = new QLabel(this);
    m_warning->setWordWrap(true);
    m_warning->setAlignment(Qt::AlignHCenter);
    m_warning->setStyleSheet(QStringLiteral("color: #c0392b;"));
    layout->addWidget(m_warning);
}

/*
 * Gives the cloud views a common life cycle and ready-made controls. loadContent asks the subclass
 * for its content through buildContentView, adopts it and takes on its size; teardown cuts the
 * link to the widget, after which widget() answers null. The static helpers only create controls
 * under the parent they are given.
 */
#include "welcome/CloudKitControlWidgetBaseContentView.h"

#include "platform/TQDrawing_ImagesHelper.h"
#include "welcome/CloudKitControlWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

CloudKitControlWidgetBaseContentView::CloudKitControlWidgetBaseContentView(CloudKitControlWidget *widget)
    : m_widget(widget)
{
    setGeometry(0, 0, 100, 100);
}

CloudKitControlWidgetBaseContentView::~CloudKitControlWidgetBaseContentView()
{
    CloudKitControlWidgetBaseContentView::teardown();
}

CloudKitControlWidget *CloudKitControlWidgetBaseContentView::widget() const
{
    return m_widget;
}

void CloudKitControlWidgetBaseContentView::loadContent()
{
    if (m_contentView)
        return;
    QWidget *content = buildContentView();
    if (!content)
        return;
    // The parent comes first: adjustSize limits a widget that is still a window to two thirds of
    // the screen, which could cut tall content.
    content->setParent(this);
    content->adjustSize();
    // Takes the larger value on each axis: a size of 260 x 180 with a minimum hint of 240 x 200
    // gives 260 x 200.
    const QSize size = content->size().expandedTo(content->minimumSizeHint());
    content->setGeometry(QRect(QPoint(0, 0), size));
    setGeometry(QRect(QPoint(0, 0), size));
    m_contentView = content;
}

void CloudKitControlWidgetBaseContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_widget = nullptr;
}

// parent must not be null, since its palette supplies the colour. side counts logical pixels, and
// the display ratio is passed along with it.
QLabel *CloudKitControlWidgetBaseContentView::logoLabel(const QString &imageName, int side, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const QColor color = parent->palette().color(QPalette::WindowText);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(imageName, QSize(side, side), color, ratio);
    label->setPixmap(QPixmap::fromImage(image));
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *CloudKitControlWidgetBaseContentView::textLabel(const QString &text, QWidget *parent, bool headline)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    if (headline) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QPushButton *CloudKitControlWidgetBaseContentView::button(const QString &title, QWidget *parent)
{
    auto *b = new QPushButton(title, parent);
    // Inside a QDialog a push button is auto-default, so Enter could press it without this.
    b->setAutoDefault(false);
    return b;
}

// The content is returned without a parent and belongs to the caller until loadContent adopts it.
// buttonOut is written only when buttonTitle is not empty, so its variable should start as null.
QWidget *CloudKitControlWidgetBaseContentView::messageContent(const QString &logoName, const QString &headline,
                                                              const QString &text, const QString &buttonTitle,
                                                              QPushButton **buttonOut)
{
    auto *content = new QWidget;
    content->setFixedWidth(CloudKitControlWidget::ContentWidth);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(logoLabel(logoName, 56, content), 0, Qt::AlignHCenter);
    layout->addWidget(textLabel(headline, content, true));
    layout->addWidget(textLabel(text, content));
    if (!buttonTitle.isEmpty()) {
        QPushButton *b = button(buttonTitle, content);
        layout->addWidget(b, 0, Qt::AlignHCenter);
        if (buttonOut)
            *buttonOut = b;
    }
    return content;
}

#include "WelcomeWindowDatabaseFilePopoverParts.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout *WelcomeWindowDatabaseFilePopoverParts::contentLayout(QWidget *content)
{
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(12);
    return layout;
}

QHBoxLayout *WelcomeWindowDatabaseFilePopoverParts::headerWithDocumentIcon(QWidget *content)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *icon = new QLabel(content);
    icon->setPixmap(QPixmap::fromImage(ImageCatalog::imageNamed(
        QStringLiteral("DocIcon"), QSize(44, 44), content->devicePixelRatioF())));
    icon->setFixedSize(44, 44);
    header->addWidget(icon, 0, Qt::AlignTop);
    return header;
}

QLabel *WelcomeWindowDatabaseFilePopoverParts::nameLabel(const QString &name, QWidget *content)
{
    auto *label = new QLabel(name, content);
    QFont font = label->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QLabel *WelcomeWindowDatabaseFilePopoverParts::secondaryLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    label->setPalette(palette);
    return label;
}

void WelcomeWindowDatabaseFilePopoverParts::sizeToFit(QWidget *content)
{
    const int width = qMax(content->sizeHint().width(), content->minimumWidth());
    content->resize(width, qMax(content->heightForWidth(width), content->sizeHint().height()));
}

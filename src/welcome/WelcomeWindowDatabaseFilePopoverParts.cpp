/*
 * Assembles the layouts and labels from which popovers and sheets of the welcome window are built.
 * The functions keep no state: widgets become children of the widget passed in, while a header row
 * is returned without an owner and belongs to the layout the caller adds it to. Two private label
 * classes ask for their colour while painting, so they need no notification when the appearance
 * changes. sizeToFit() comes last, when the content is complete.
 */
#include "WelcomeWindowDatabaseFilePopoverParts.h"

#include "platform/CommonColorsHelper.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout *WelcomeWindowDatabaseFilePopoverParts::contentLayout(QWidget *content)
{
    // Passing the content installs the layout on it, so the content must not have a layout yet; Qt
    // does not install a second one.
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
    // The pixel ratio is read once, when the header is built; TemplateImageLabel asks for it at
    // each paint instead.
    icon->setPixmap(QPixmap::fromImage(ImageCatalog::imageNamed(
        QStringLiteral("DocIcon"), QSize(44, 44), content->devicePixelRatioF())));
    icon->setFixedSize(44, 44);
    header->addWidget(icon, 0, Qt::AlignTop);
    return header;
}

namespace {

// Keeps the name of the image, not a pixmap, and fetches the image in the current label colour for
// each paint. QLabel's own painting is not called, so a text or pixmap set on this label would not
// show.
class TemplateImageLabel : public QLabel
{
public:
    TemplateImageLabel(const QString &imageName, int side, QWidget *parent)
        : QLabel(parent)
        , m_imageName(imageName)
    {
        // The label has no text or pixmap from which a layout could derive a size.
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), TQDrawing_ImagesHelper::imageForDisplayNamed(
                                      m_imageName, size(), CommonColorsHelper::labelColor(), devicePixelRatioF()));
    }

private:
    QString m_imageName;
};

// Text in the secondary colour of the appearance in use when it is drawn, so that an open
// popover follows a change of appearance.
class SecondaryLabel : public QLabel
{
public:
    SecondaryLabel(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        applyColor();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Has to come before QLabel::paintEvent(), which draws the text with the palette's colour.
        applyColor();
        QLabel::paintEvent(event);
    }

private:
    void applyColor()
    {
        const QColor color = CommonColorsHelper::secondaryLabelColor();
        // A palette change makes the widget update itself. Setting it only for a different colour
        // keeps a paint from requesting the next one.
        if (palette().color(QPalette::WindowText) == color)
            return;
        QPalette changed = palette();
        changed.setColor(QPalette::WindowText, color);
        setPalette(changed);
    }
};

} // namespace

QLabel *WelcomeWindowDatabaseFilePopoverParts::templateImageLabel(const QString &imageName, int side, QWidget *parent)
{
    return new TemplateImageLabel(imageName, side, parent);
}

QHBoxLayout *WelcomeWindowDatabaseFilePopoverParts::headerWithCloudLogo(QWidget *content)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    QLabel *icon = templateImageLabel(QStringLiteral("CloudKitLogoMedium"), 44, content);
    icon->setObjectName(QStringLiteral("cloudKitLogoImageView"));
    header->addWidget(icon, 0, Qt::AlignTop);
    return header;
}

void WelcomeWindowDatabaseFilePopoverParts::addNameAndInformativeHeader(QVBoxLayout *layout, QWidget *content,
                                                                       bool cloudLogo, const QString &name,
                                                                       const QString &informative)
{
    QHBoxLayout *header = cloudLogo ? headerWithCloudLogo(content) : headerWithDocumentIcon(content);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = nameLabel(name, content);
    title->setObjectName(QStringLiteral("nameLabel"));
    texts->addWidget(title);
    auto *info = secondaryLabel(informative, content);
    info->setObjectName(QStringLiteral("informativeLabel"));
    // Wrapping makes the height of the content depend on its width, which sizeToFit() takes into
    // account.
    info->setWordWrap(true);
    texts->addWidget(info);
    header->addLayout(texts, 1);
    layout->addLayout(header);
}

void WelcomeWindowDatabaseFilePopoverParts::addButtonRow(QVBoxLayout *layout, QPushButton *leftButton,
                                                        QPushButton *defaultButton)
{
    auto *buttons = new QHBoxLayout;
    if (leftButton) {
        // In a dialog an auto-default button takes over the Return key while it has the focus;
        // without this, Return could trigger the left button. leftButton may be null,
        // defaultButton may not.
        leftButton->setAutoDefault(false);
        buttons->addWidget(leftButton);
    }
    buttons->addStretch(1);
    defaultButton->setDefault(true);
    buttons->addWidget(defaultButton);
    layout->addLayout(buttons);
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
    return new SecondaryLabel(text, parent);
}

void WelcomeWindowDatabaseFilePopoverParts::sizeToFit(QWidget *content)
{
    // The width is settled first because wrapped texts need a height for that width. With a hint
    // of 290 and a minimum of 320 the width is 320; if heightForWidth(320) gives -1, as it does
    // without height-dependent content, the height of the size hint wins.
    const int width = qMax(content->sizeHint().width(), content->minimumWidth());
    content->resize(width, qMax(content->heightForWidth(width), content->sizeHint().height()));
}

/*
 * Shows one found image in a floating widget and lets the user add it to a place. Loading the
 * content builds the title band and starts the image load; when the image arrives, the widget
 * resizes to fit it and enables the button. Adding the image closes the widget, and so does a load
 * that yields no image. Since both steps end in callbacks, these check that the widget still
 * exists.
 */
#include "PlaceWebLinksResultImageWidget.h"

#include "controls/ControlsSpinner.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PlaceWebLinksResultImageWidget::PlaceWebLinksResultImageWidget(std::shared_ptr<PlaceWebLinksControllerResultImage> resultImage,
                                                               Place *placeToAddTo, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_resultImage(std::move(resultImage))
    , m_place(placeToAddTo)
{
    setContentViewSpacing(0);
}

PlaceWebLinksResultImageWidget::~PlaceWebLinksResultImageWidget()
{
    teardown();
}

QSize PlaceWebLinksResultImageWidget::contentSizeForImageSize(const QSize &imageSize, int imageTop)
{
    // An empty size would divide by zero below, so only the space above the image is returned.
    if (imageSize.isEmpty())
        return QSize(ImageWidth, imageTop);
    // Fits the image to ImageWidth first: 400 by 200 gives a height of half ImageWidth. If that
    // exceeds MaximumImageHeight, the height becomes TallImageHeight and the width follows from
    // the ratio, so 100 by 400 is then a quarter as wide as it is high.
    const int scaledHeight = int(double(imageSize.height()) / imageSize.width() * ImageWidth);
    if (scaledHeight < MaximumImageHeight + 1)
        return QSize(ImageWidth, imageTop + scaledHeight);
    return QSize(int(double(imageSize.width()) / imageSize.height() * TallImageHeight), imageTop + TallImageHeight);
}

bool PlaceWebLinksResultImageWidget::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(ImageWidth, 120);
    m_titleLabel = new QLabel(content);
    m_titleLabel->setWordWrap(false);
    m_addToPlaceButton = new QPushButton(L10n::app("_PlaceWebLinksResultImageWidget_AddToPlace"), content);
    m_progressIndicator = new ControlsSpinner(content);
    m_progressIndicator->setFixedSize(16, 16);
    auto *top = new QWidget(content);
    top->setFixedHeight(40);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(12, 6, 12, 6);
    topLayout->addWidget(m_progressIndicator);
    topLayout->addWidget(m_titleLabel, 1);
    topLayout->addWidget(m_addToPlaceButton);
    m_imageView = new QLabel(content);
    m_imageView->setScaledContents(true);
    m_imageView->setGeometry(0, 40, ImageWidth, 80);
    top->setGeometry(0, 0, ImageWidth, 40);
    setContentView(content);
    connect(m_addToPlaceButton, &QPushButton::clicked, this, [this] { addToPlace(); });

    // A missing or deleted place, or one without a context, counts as read-only, which hides the
    // button.
    ManagedObjectContext *context = m_place && !m_place->isDeleted() ? m_place->managedObjectContext() : nullptr;
    const bool readOnly = !context || context->isReadOnly()
        || (context->coreDataPackageController() && context->coreDataPackageController()->isInReadOnlyMode());
    m_addToPlaceButton->setVisible(m_place && !readOnly);
    m_addToPlaceButton->setEnabled(false);
    m_titleLabel->setText(m_resultImage ? m_resultImage->title() : QString());
    m_progressIndicator->startAnimation();
    if (!m_resultImage)
        return true;
    // The widget stays alive until the load ends; a load after closing is dropped.
    std::shared_ptr<BaseFloatingWidget> keep = weak_from_this().lock();
    // If no shared_ptr owns the widget, lock() gives null and keeps nothing alive; the QPointer
    // then still stops the callback from reaching a deleted widget.
    QPointer<PlaceWebLinksResultImageWidget> self(this);
    m_resultImage->loadFullImageWithCompletionHandler([self, keep](const QImage &image) {
        if (self)
            self->imageDidLoad(image);
    });
    return true;
}

void PlaceWebLinksResultImageWidget::widgetWillOpen()
{
    BaseFloatingWidget::widgetWillOpen();
    // Reset on opening, since a flag left from an earlier close would make imageDidLoad() drop the
    // image.
    m_widgetWillOrDidClose = false;
}

void PlaceWebLinksResultImageWidget::widgetWillClose()
{
    BaseFloatingWidget::widgetWillClose();
    m_widgetWillOrDidClose = true;
}

void PlaceWebLinksResultImageWidget::imageDidLoad(const QImage &image)
{
    if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        m_progressIndicator->hide();
    }
    if (image.isNull()) {
        close();
        return;
    }
    if (m_widgetWillOrDidClose || m_tornDown || !m_imageView)
        return;
    // The band above the image keeps its height: with top at 40, a content height of 340 leaves
    // 300 for the image.
    const int top = m_imageView->geometry().top();
    const QSize size = contentSizeForImageSize(image.size(), top);
    m_imageView->setPixmap(QPixmap::fromImage(image));
    m_imageView->setGeometry(0, top, size.width(), size.height() - top);
    if (QWidget *content = contentView()) {
        content->resize(size);
        // No layout manages the band, so its width has to follow the content by hand.
        if (QWidget *band = m_titleLabel ? m_titleLabel->parentWidget() : nullptr)
            band->resize(size.width(), band->height());
    }
    resizeToSize(size, true);
    if (m_addToPlaceButton)
        m_addToPlaceButton->setEnabled(true);
}

void PlaceWebLinksResultImageWidget::addToPlace()
{
    if (!m_resultImage || !m_place || m_place->isDeleted())
        return;
    // Disabled before the call so that a second click cannot add the image again while the first
    // is under way.
    m_addToPlaceButton->setEnabled(false);
    QPointer<PlaceWebLinksResultImageWidget> self(this);
    m_resultImage->addFullImageToPlace(m_place, [self](bool) {
        if (self)
            self->close();
    });
}

void PlaceWebLinksResultImageWidget::teardown()
{
    if (m_tornDown)
        return;
    // Set before the rest so that a repeated call, such as the destructor's after an explicit
    // teardown, returns at once.
    m_tornDown = true;
    m_resultImage.reset();
    m_place = nullptr;
    BaseFloatingWidget::teardown();
}

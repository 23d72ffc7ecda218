/*
 * Lets the user choose, drop or remove the picture of a configuration property and shows the
 * current one in a framed well. The file dialog, a drop and the Remove button all end in
 * assignNewImage, which writes the value, and where asked its file extension, to the configuration
 * and then refreshes the well and the buttons. Files go through readPictureFile first, which
 * checks extension and size and decodes the bytes before anything is stored. The well holds the
 * only state the Remove button depends on, so the value has to be shown before the enabled state
 * is updated.
 */
#include "ConfigurationViewImageControl.h"

#include "ConfigurationView.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ImageSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/media/RasterImageReader.h"
#include "platform/L10n.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>

namespace {

// Null when the description is empty or of another kind, so callers test the result before use.
const ImageSelectorConfigurationUserInterfaceControlConfiguration *
imageDescription(const ConfigurationViewBaseLeafControl::Description &description)
{
    return dynamic_cast<const ImageSelectorConfigurationUserInterfaceControlConfiguration *>(
        description.get());
}

// The one local file a drag carries, or an empty string (none, several or not local).
QString singleLocalFile(const QMimeData *mimeData)
{
    if (!mimeData || !mimeData->hasUrls())
        return {};
    const QList<QUrl> urls = mimeData->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

// Compares the part after the last dot in lower case: "Photo.JPG" matches "jpg" and "a.tar.gz"
// counts as "gz". The list must already be lower case, as allowedFileExtensions() returns it; an
// empty list admits no file.
bool hasAllowedExtension(const QString &path, const QStringList &allowed)
{
    return allowed.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

void ConfigurationViewImageControlImageWell::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ConfigurationViewImageControlImageWell::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::StyledPanel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    // With no picture the well is just its frame.
    if (m_image.isNull())
        return;
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    // Measured in device-independent units, so a 200 × 100 pixel image with a pixel ratio of 2
    // counts as 100 × 50.
    QSize size = m_image.deviceIndependentSize().toSize();
    // Only shrinks, never enlarges. In a 108 × 108 well the inner area is 100 × 100: a 400 × 200
    // picture is drawn at 100 × 50, a 60 × 40 one at its own size.
    if (size.width() > inner.width() || size.height() > inner.height())
        size.scale(inner.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(inner.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set after the frame is drawn, so a disabled well fades the picture alone.
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.drawImage(target, m_image);
}

ConfigurationViewImageControl::ConfigurationViewImageControl(
    const Description &userInterfaceConfiguration, ConfigurationView *configurationView,
    int displayIntent)
    : ConfigurationViewBaseLabeledControl(userInterfaceConfiguration, configurationView,
                                          displayIntent)
{
    // The control itself takes drops, so the target is larger than the well: a drag over a child
    // that doesn't accept drops is offered here.
    setAcceptDrops(true);
}

ConfigurationViewImageControl::~ConfigurationViewImageControl()
{
    ConfigurationViewImageControl::teardown();
}

void ConfigurationViewImageControl::teardown()
{
    delete m_imageView;
    delete m_addImageFromFileButton;
    delete m_removeImageButton;
    ConfigurationViewBaseLabeledControl::teardown();
}

// Lower-cased for hasAllowedExtension. A description of another kind gives an empty list, with
// which readPictureFile turns down every file.
QStringList ConfigurationViewImageControl::allowedFileExtensions() const
{
    const auto *description = imageDescription(userInterfaceControlConfiguration());
    QStringList extensions = description ? description->allowedFileExtensions() : QStringList();
    for (QString &extension : extensions)
        extension = extension.toLower();
    return extensions;
}

void ConfigurationViewImageControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    m_imageView = new ConfigurationViewImageControlImageWell(this);
    m_addImageFromFileButton =
        new QPushButton(L10n::app(QStringLiteral("_ConfigurationViewImageControl_AddImageFromFile")), this);
    m_removeImageButton =
        new QPushButton(L10n::app(QStringLiteral("_ConfigurationViewImageControl_RemoveImage")), this);
    connect(m_addImageFromFileButton, &QPushButton::clicked, this,
            &ConfigurationViewImageControl::addImageFromFile);
    connect(m_removeImageButton, &QPushButton::clicked, this,
            &ConfigurationViewImageControl::removeImage);
}

// Measures the buttons without placing them. The stack height includes the spacing after the last
// button: two buttons 24 high at display intent 0 give 2 × (24 + 10) = 68. The column is the
// widest button plus 12. The height passed in must already be free of the explanation's share.
ConfigurationViewImageControl::ButtonColumn
ConfigurationViewImageControl::fitButtons(const QList<QPushButton *> &buttons, int controlSize,
                                          int displayIntent, int width, int height,
                                          int labelHeight)
{
    ButtonColumn column;
    column.width = width;
    column.height = height;
    column.label = labelHeight;
    column.spacing = displayIntent == 0 ? 10 : 2;
    int widest = 0;
    for (QPushButton *button : buttons) {
        // The font comes first because the size hints read below depend on it.
        button->setFont(systemFontForControlSize(controlSize));
        button->adjustSize();
        widest = std::max(widest, button->sizeHint().width());
        column.stackHeight += button->sizeHint().height() + column.spacing;
    }
    column.columnWidth = widest + 12;
    return column;
}

// Gives the buttons one common width and their own heights, downwards from y. With a column width
// of 102 and a centre of 200 each starts at x = 149.
void ConfigurationViewImageControl::stackButtons(const QList<QPushButton *> &buttons,
                                                 const ButtonColumn &column, int centreX, int y)
{
    for (QPushButton *button : buttons) {
        const int h = button->sizeHint().height();
        button->setGeometry(centreX - column.columnWidth / 2, y, column.columnWidth, h);
        y += h + column.spacing;
    }
}

// Returns at once; the callback runs later, and only if a file is selected, so cancelling changes
// nothing. The connection ends with the context object, and the dialog deletes itself on closing.
void ConfigurationViewImageControl::openFileDialog(ConfigurationView *view,
                                                   const QStringList &extensions, QObject *context,
                                                   std::function<void(const QString &)> chosen)
{
    QWidget *parent = view ? view->windowForSheets() : nullptr;
    auto *dialog = new QFileDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const QString filter = nameFilterForExtensions(extensions);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    if (parent)
        dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, context, std::move(chosen));
    dialog->open();
}

void ConfigurationViewImageControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    // Until buildSubviews has made the well there is nothing to place.
    if (!m_imageView)
        return;
    const auto &description = userInterfaceControlConfiguration();
    const QList<QPushButton *> buttons{m_addImageFromFileButton, m_removeImageButton};
    const int w = width();
    const ButtonColumn c = fitButtons(buttons, description ? description->controlSize() : 0,
                                      displayIntent(), w,
                                      height() - requiredHeightForExplanationForWidth(w),
                                      requiredHeightForLabelForWidth(w));
    const int top = c.label + 8;
    if (displayIntent() == 0) {
        // Example for a width of 400, a column of 102 and a label of 20: the well starts at y = 28
        // and is 400 − 102 − 24 = 274 wide. The buttons are centred on x = 345, so they span 294
        // to 396. The lower bound of 0 keeps a narrow control from getting a negative size.
        const QRect content(0, top, std::max(0, w - c.columnWidth - 24), std::max(0, c.height - top));
        m_imageView->setGeometry(content);
        stackButtons(buttons, c, w - c.columnWidth / 2 - 4, content.center().y() - c.stackHeight / 2);
    } else if (displayIntent() == 1) {
        // Well above, buttons along the bottom. With a height of 208, a label of 20 and a stack of
        // 52, the well gets 208 − 28 − 52 − 6 = 122 and the buttons start at y = 156.
        m_imageView->setGeometry(0, top, w, std::max(0, c.height - top - c.stackHeight - 6));
        stackButtons(buttons, c, w / 2, c.height - c.stackHeight);
    } else {
        // Embedded: the well on the left, the buttons beside it.
        m_imageView->setGeometry(0, top, std::max(0, w - c.columnWidth - 8), std::max(0, c.height - top));
        stackButtons(buttons, c, w - c.columnWidth / 2, top);
    }
}

// The fixed part includes the label, so a taller label takes its room from the well. The
// explanation is added here and subtracted again in layoutSubviews; the two must stay in step.
int ConfigurationViewImageControl::requiredHeightForWidth(int width)
{
    return (displayIntent() == 0 ? 168 : 208) + requiredHeightForExplanationForWidth(width);
}

QImage ConfigurationViewImageControl::pictureFromData(const QByteArray &data)
{
    // Stored with a configuration that may come from someone else: raster pictures only, never
    // a drawing that refers to files of this computer.
    RasterImageReader raster(data);
    if (!raster.isValid())
        return {};
    QImageReader &reader = raster.reader();
    // Must come before read(): a picture that needs more memory once decoded then fails and yields
    // a null image. Qt keeps this limit for the whole process, not for this reader alone.
    reader.setAllocationLimit(MaximumPictureAllocationMegabytes);
    // Applies the orientation stored in the file, so a photo taken sideways appears upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Both output pointers must be valid and are written only on success. The bytes handed back are
// the file's own, not a re-encoded copy. The cheap checks on the file's details come before
// reading, and decoding comes last.
bool ConfigurationViewImageControl::readPictureFile(const QString &path,
                                                    const QStringList &allowedFileExtensions,
                                                    QImage *image, QByteArray *data)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0 || info.size() > MaximumPictureFileBytes ||
        !hasAllowedExtension(path, allowedFileExtensions))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Asks for one byte more than allowed, so a file that has grown since its size was checked is
    // noticed without loading all of it.
    const QByteArray bytes = file.read(MaximumPictureFileBytes + 1);
    if (bytes.isEmpty() || bytes.size() > MaximumPictureFileBytes)
        return false;
    const QImage decoded = pictureFromData(bytes);
    if (decoded.isNull())
        return false;
    *image = decoded;
    *data = bytes;
    return true;
}

// "png" and "jpg" become "(*.png *.jpg)". Empty entries are skipped, and with no pattern left the
// result is empty and openFileDialog sets no filter.
QString ConfigurationViewImageControl::nameFilterForExtensions(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        if (!extension.isEmpty())
            patterns << QStringLiteral("*.") + extension;
    return patterns.isEmpty() ? QString() : QStringLiteral("(%1)").arg(patterns.join(u' '));
}

void ConfigurationViewImageControl::addImageFromFile()
{
    QPointer<ConfigurationViewImageControl> self(this);
    openFileDialog(configurationView(), allowedFileExtensions(), this, [self](const QString &path) {
        // The dialog can outlast the control's working life, so the callback checks that the
        // control still exists and hasn't been torn down.
        if (!self || self->isTornDown())
            return;
        QImage image;
        QByteArray data;
        if (readPictureFile(path, self->allowedFileExtensions(), &image, &data))
            self->assignNewImage(image, data, QFileInfo(path).suffix());
    });
}

void ConfigurationViewImageControl::removeImage()
{
    // Null image, empty data and empty extension make both stored values invalid variants, which
    // clears the property and its extension key.
    assignNewImage(QImage(), QByteArray(), QString());
}

// Stores either the encoded bytes or the decoded image, as the description asks; whichever is
// wanted, an empty one is stored as an invalid variant. The extension is written only if the
// description names a key for it, and keeps the case it had in the file name.
void ConfigurationViewImageControl::assignNewImage(const QImage &image, const QByteArray &data,
                                                   const QString &fileExtension)
{
    const auto &description = userInterfaceControlConfiguration();
    const auto *imageKind = imageDescription(description);
    if (!description || !imageKind)
        return;
    const bool usesData = imageKind->usesDataInsteadOfPlatformImage();
    QVariant value;
    if (usesData && !data.isEmpty())
        value = data;
    else if (!usesData && !image.isNull())
        value = image;
    const QString key = imageKind->keyToAssignFileExtensionOfSelectedFile();
    const QVariant extension = fileExtension.isEmpty() ? QVariant() : QVariant(fileExtension);
    ConfigurationUserInterface *object = configurationObject();
    if (auto *base = dynamic_cast<BaseConfiguration *>(object)) {
        // Value and extension are written inside one transaction, so the pair belongs to a single
        // change. Note that setValue takes the value first here, but the key first in the other
        // branch.
        base->beginTransaction();
        setValueInConfiguration(value);
        if (!key.isEmpty())
            base->setValue(extension, key, true, true, false);
        base->endTransaction();
    } else {
        setValueInConfiguration(value);
        if (object && !key.isEmpty())
            object->setValue(key, extension);
    }
    // The order matters: the Remove button's state is derived from the picture the well has just
    // received.
    updateValueInUserInterface(value);
    updateEnabledInUserInterface(description->enabled());
}

// Accepts both stored forms, encoded bytes and an image. Any other value, an invalid one included,
// empties the well, as do bytes that can't be decoded. The buttons are left alone here.
void ConfigurationViewImageControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLabeledControl::updateValueInUserInterface(value);
    if (!m_imageView)
        return;
    QImage image;
    if (value.metaType().id() == QMetaType::QByteArray)
        image = pictureFromData(value.toByteArray());
    else if (value.canConvert<QImage>())
        image = value.value<QImage>();
    m_imageView->setImage(image);
}

void ConfigurationViewImageControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_imageView)
        m_imageView->setEnabled(enabled);
    if (m_addImageFromFileButton)
        m_addImageFromFileButton->setEnabled(enabled);
    // Remove also needs a picture to remove, so it can stay disabled while the rest of the control
    // is enabled.
    if (m_removeImageButton)
        m_removeImageButton->setEnabled(enabled && m_imageView && m_imageView->hasImage());
}

// Judges by name and size without reading the file, so an accepted drag can still fail on the
// drop. URLs take precedence: a drag carrying a web link as well as image data is refused, since
// the link isn't a local file. A missing file has size 0 and is refused too.
Qt::DropAction ConfigurationViewImageControl::draggingEntered(const QMimeData *mimeData) const
{
    if (!mimeData)
        return Qt::IgnoreAction;
    if (mimeData->hasUrls()) {
        const QString path = singleLocalFile(mimeData);
        const QFileInfo info(path);
        return !path.isEmpty() && hasAllowedExtension(path, allowedFileExtensions()) &&
                       info.size() > 0 && info.size() <= MaximumPictureFileBytes
                   ? Qt::CopyAction
                   : Qt::IgnoreAction;
    }
    return mimeData->hasImage() ? Qt::CopyAction : Qt::IgnoreAction;
}

bool ConfigurationViewImageControl::prepareForDragOperation(const QMimeData *mimeData) const
{
    return draggingEntered(mimeData) == Qt::CopyAction;
}

bool ConfigurationViewImageControl::performDragOperation(const QMimeData *mimeData)
{
    if (!prepareForDragOperation(mimeData))
        return false;
    QImage image;
    QByteArray data;
    if (mimeData->hasUrls()) {
        const QString path = singleLocalFile(mimeData);
        if (!readPictureFile(path, allowedFileExtensions(), &image, &data))
            return false;
        assignNewImage(image, data, QFileInfo(path).suffix());
        return true;
    }
    // Image data without a file: stored as PNG.
    image = qvariant_cast<QImage>(mimeData->imageData());
    if (image.isNull())
        return false;
    // The buffer writes straight into data, which then holds the PNG bytes for properties that
    // store data.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || data.isEmpty())
        return false;
    assignNewImage(image, data, QStringLiteral("png"));
    return true;
}

void ConfigurationViewImageControl::dragEnterEvent(QDragEnterEvent *event)
{
    // The Add button doubles as the record of whether the control is enabled, so a disabled
    // control or one without its buttons refuses drags.
    const bool enabled = m_addImageFromFileButton && m_addImageFromFileButton->isEnabled();
    if (enabled && draggingEntered(event->mimeData()) == Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ConfigurationViewImageControl::dragMoveEvent(QDragMoveEvent *event)
{
    // Needs no check of its own, because Qt sends move events only after the enter event was
    // accepted.
    event->accept();
}

void ConfigurationViewImageControl::dropEvent(QDropEvent *event)
{
    // The file is read and decoded here, before the event is answered, so the drag source learns
    // whether the picture was really taken.
    if (performDragOperation(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

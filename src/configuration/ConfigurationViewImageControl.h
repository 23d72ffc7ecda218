#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QImage>
#include <QPointer>

#include <functional>

class QMimeData;
class QPushButton;

// The well of ConfigurationViewImageControl: a sunken frame showing its picture scaled to fit.
class ConfigurationViewImageControlImageWell : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// A picture for a property: a well with buttons to add one from a file and to remove it, and a
// drop target for one picture file or for image data. The value is a QImage, or the file's bytes
// when the description uses data; a companion property may receive the file's extension.
class ConfigurationViewImageControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 MaximumPictureFileBytes = 20 * 1024 * 1024;
    // The decoder's allocation limit, in megabytes.
    static constexpr int MaximumPictureAllocationMegabytes = 256;

    ConfigurationViewImageControl(const Description &userInterfaceConfiguration,
                                  ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewImageControl() override;

    void teardown() override;
    void buildSubviews() override;
    void layoutSubviews() override;
    int requiredHeightForWidth(int width) override;
    void updateValueInUserInterface(const QVariant &value) override;
    void updateEnabledInUserInterface(bool enabled) override;
    int leftMarginForLabelForWidth(int width) const override { return width; }
    int leftMarginForExplanationForWidth(int width) const override
    {
        Q_UNUSED(width)
        return 0;
    }
    int yOffsetOfLabel() const override { return 0; }

    void addImageFromFile();
    void removeImage();
    // Stores the picture (or its data) and the extension, in one transaction where it can.
    void assignNewImage(const QImage &image, const QByteArray &data, const QString &fileExtension);

    Qt::DropAction draggingEntered(const QMimeData *mimeData) const;
    bool prepareForDragOperation(const QMimeData *mimeData) const;
    bool performDragOperation(const QMimeData *mimeData);

    // Reads a picture file that passes the checks: an allowed extension, a size above 0 and at
    // most MaximumPictureFileBytes, and data that decodes. False leaves image and data alone.
    static bool readPictureFile(const QString &path, const QStringList &allowedFileExtensions,
                                QImage *image, QByteArray *data);
    // Decodes picture data within the allocation limit (a null image when it cannot).
    static QImage pictureFromData(const QByteArray &data);
    // The open panel's name filter for a list of extensions.
    static QString nameFilterForExtensions(const QStringList &extensions);

    ConfigurationViewImageControlImageWell *imageView() const { return m_imageView; }
    QPushButton *addImageFromFileButton() const { return m_addImageFromFileButton; }
    QPushButton *removeImageButton() const { return m_removeImageButton; }

    // The button column shared with the PDF control, for a content area of width × height below
    // a label: the buttons fitted to the control size, the column's width (the widest + 12), the
    // stack's height (every height plus the spacing: 10 in popovers and sheets, 2 elsewhere).
    struct ButtonColumn
    {
        int width = 0;
        int height = 0;
        int label = 0;
        int columnWidth = 0;
        int stackHeight = 0;
        int spacing = 0;
    };
    static ButtonColumn fitButtons(const QList<QPushButton *> &buttons, int controlSize,
                                   int displayIntent, int width, int height, int labelHeight);
    // Stacks the buttons, each the column's width, centred on centreX, from y.
    static void stackButtons(const QList<QPushButton *> &buttons, const ButtonColumn &column,
                             int centreX, int y);
    // An open panel for one existing file with those extensions, window-modal on the panel's
    // window for sheets when it has one; chosen gets the path while context lives.
    static void openFileDialog(ConfigurationView *view, const QStringList &extensions,
                               QObject *context, std::function<void(const QString &)> chosen);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QStringList allowedFileExtensions() const;

    QPointer<ConfigurationViewImageControlImageWell> m_imageView;
    QPointer<QPushButton> m_addImageFromFileButton;
    QPointer<QPushButton> m_removeImageButton;
};

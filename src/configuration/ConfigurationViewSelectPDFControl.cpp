/*
 * Shows the first page of a PDF stored as bytes in the configuration, with one button to pick a
 * file and one to remove it. A picked file passes from selectPDF through assignPDFFile to
 * assignData, which stores the bytes and refreshes the control; removal takes the same last step
 * with empty data. updateValueInUserInterface loads the bytes into the document through a buffer
 * member, and renderPreview draws from that document. The buffer has to stay open and unchanged
 * for as long as the document is loaded, so the document is always closed or deleted first.
 */
#include "ConfigurationViewSelectPDFControl.h"

#include "ConfigurationView.h"
#include "ConfigurationViewImageControl.h"
#include "core/media/GuardedPdfReader.h"
#include "platform/L10n.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPainter>
#include <QPushButton>

ConfigurationViewSelectPDFControl::~ConfigurationViewSelectPDFControl()
{
    ConfigurationViewSelectPDFControl::teardown();
}

void ConfigurationViewSelectPDFControl::teardown()
{
    delete m_pdfView;
    delete m_document;
    delete m_selectPDFButton;
    delete m_removePDFButton;
    m_buffer.close();
    ConfigurationViewBaseLabeledControl::teardown();
}

void ConfigurationViewSelectPDFControl::buildSubviews()
{
    ConfigurationViewBaseLabeledControl::buildSubviews();
    m_document = new QPdfDocument(this);
    m_pdfView = new ConfigurationViewImageControlImageWell(this);
    m_selectPDFButton = new QPushButton(
        L10n::app(QStringLiteral("_ConfigurationViewSelectPDFControl_SelectPDF")), this);
    m_removePDFButton = new QPushButton(
        L10n::app(QStringLiteral("_ConfigurationViewSelectPDFControl_RemovePDF")), this);
    connect(m_selectPDFButton, &QPushButton::clicked, this,
            &ConfigurationViewSelectPDFControl::selectPDF);
    connect(m_removePDFButton, &QPushButton::clicked, this,
            &ConfigurationViewSelectPDFControl::removePDF);
}

// With display intent 1 the preview takes the full width above the buttons; otherwise it takes the
// left half with the buttons to its right.
void ConfigurationViewSelectPDFControl::layoutSubviews()
{
    ConfigurationViewBaseLabeledControl::layoutSubviews();
    if (!m_pdfView)
        return;
    const auto &description = userInterfaceControlConfiguration();
    const QList<QPushButton *> buttons{m_selectPDFButton, m_removePDFButton};
    const int w = width();
    const auto c = ConfigurationViewImageControl::fitButtons(
        buttons, description ? description->controlSize() : 0, displayIntent(), w,
        height() - requiredHeightForExplanationForWidth(w), requiredHeightForLabelForWidth(w));
    const int top = c.label + 8;
    if (displayIntent() == 1) {
        // The buttons stay inside the control, 6 below the preview.
        m_pdfView->setGeometry(0, top, w, std::max(0, c.height - top - c.stackHeight - 6));
        ConfigurationViewImageControl::stackButtons(buttons, c, w / 2,
                                                    c.height - c.stackHeight + c.spacing);
    } else {
        // The buttons are centred in the right half less a gap of 16: for a width of 400 that
        // strip runs from 216 to 400 and its centre is (200 + 16 + 400) / 2 = 308.
        const QRect content(0, top, w / 2, std::max(0, c.height - top));
        m_pdfView->setGeometry(content);
        ConfigurationViewImageControl::stackButtons(buttons, c, (w / 2 + 16 + w) / 2,
                                                    content.center().y() - c.stackHeight / 2);
    }
    // The preview is an image made for one size, so each layout has to draw it again.
    renderPreview();
}

void ConfigurationViewSelectPDFControl::renderPreview()
{
    if (!m_pdfView)
        return;
    const QSize area = m_pdfView->size() - QSize(8, 8);
    if (!hasDocument() || area.width() <= 0 || area.height() <= 0) {
        m_pdfView->setImage({});
        return;
    }
    // The first page at the well's size, on white, at the screen's pixel density.
    const qreal ratio = m_pdfView->devicePixelRatioF();
    QSize page = m_document->pagePointSize(0).toSize();
    // A page that reports no size takes the shape of the well, which avoids scaling from zero.
    if (page.isEmpty())
        page = area;
    // The page is fitted in device pixels: 612 by 792 points in an area of 200 by 200 at ratio 2
    // becomes 309 by 400.
    page.scale(area * ratio, Qt::KeepAspectRatio);
    QImage rendered = m_document->render(0, page);
    QImage sheet(page, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, rendered);
    painter.setPen(QColor(0, 0, 0, 60));
    // The outline is drawn one pixel smaller because drawRect puts its right and bottom lines just
    // past the rectangle.
    painter.drawRect(sheet.rect().adjusted(0, 0, -1, -1));
    painter.end();
    // Set only after painting, since the drawing above counts in device pixels; set earlier, the
    // painter would scale those coordinates by the ratio.
    sheet.setDevicePixelRatio(ratio);
    m_pdfView->setImage(sheet);
}

// Three quarters of the width, plus 40 for display intent 0: a width of 400 asks for 340 before
// the explanation is added.
int ConfigurationViewSelectPDFControl::requiredHeightForWidth(int width)
{
    return int(float(width) * 0.75f) + (displayIntent() == 0 ? 40 : 0) +
           requiredHeightForExplanationForWidth(width);
}

// Requiring at least one page is what lets renderPreview ask for page 0.
bool ConfigurationViewSelectPDFControl::hasDocument() const
{
    return m_document && m_document->status() == QPdfDocument::Status::Ready &&
           m_document->pageCount() > 0;
}

void ConfigurationViewSelectPDFControl::updateValueInUserInterface(const QVariant &value)
{
    ConfigurationViewBaseLabeledControl::updateValueInUserInterface(value);
    if (!m_document || !m_pdfView)
        return;
    // The document reads from the buffer, so it is closed first. The buffer must then be closed
    // too, because QBuffer refuses setData while it is open.
    m_document->close();
    m_buffer.close();
    const QByteArray data = value.toByteArray();
    // Empty or unreadable data leaves the document closed, and renderPreview then clears the well.
    if (!data.isEmpty() && GuardedPdfReader::checkData(data).isReadable) {
        m_buffer.setData(data);
        m_buffer.open(QIODevice::ReadOnly);
        m_document->load(&m_buffer);
    }
    renderPreview();
}

void ConfigurationViewSelectPDFControl::updateEnabledInUserInterface(bool enabled)
{
    ConfigurationViewBaseLabeledControl::updateEnabledInUserInterface(enabled);
    if (m_selectPDFButton)
        m_selectPDFButton->setEnabled(enabled);
    // Removing is offered only while a document is loaded, so this has to run after the value has
    // been updated, as assignData does.
    if (m_removePDFButton)
        m_removePDFButton->setEnabled(enabled && hasDocument());
}

// Empty data is stored as an invalid variant, meaning no value, rather than as an empty byte
// array.
void ConfigurationViewSelectPDFControl::assignData(const QByteArray &data)
{
    const QVariant value = data.isEmpty() ? QVariant() : QVariant(data);
    setValueInConfiguration(value);
    updateValueInUserInterface(value);
    const auto &description = userInterfaceControlConfiguration();
    updateEnabledInUserInterface(description && description->enabled());
}

// Returns false and leaves the stored value alone when the file is refused. The suffix is compared
// in lower case, so Report.PDF passes.
bool ConfigurationViewSelectPDFControl::assignPDFFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.suffix().toLower() != QLatin1String("pdf") || info.size() <= 0 ||
        info.size() > MaximumPDFFileBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reading one byte more than the maximum reveals a file that has grown since its size was
    // checked, without reading all of it.
    const QByteArray data = file.read(MaximumPDFFileBytes + 1);
    if (data.isEmpty() || data.size() > MaximumPDFFileBytes)
        return false;
    assignData(data);
    return true;
}

void ConfigurationViewSelectPDFControl::selectPDF()
{
    QPointer<ConfigurationViewSelectPDFControl> self(this);
    ConfigurationViewImageControl::openFileDialog(configurationView(), {QStringLiteral("pdf")}, this,
                                                  [self](const QString &path) {
                                                      // The dialog may answer after the control has been
                                                      // deleted or torn down, so both are checked before
                                                      // the path is used.
                                                      if (self && !self->isTornDown())
                                                          self->assignPDFFile(path);
                                                  });
}

void ConfigurationViewSelectPDFControl::removePDF()
{
    assignData(QByteArray());
}

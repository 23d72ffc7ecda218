#pragma once

#include "ConfigurationViewBaseLabeledControl.h"

#include <QBuffer>
#include <QPointer>

#include "ConfigurationViewImageControl.h"
#include <QPdfDocument>
class QPushButton;

// A PDF for a property: a preview of its first page on white, scaled to fit, with buttons to
// select a file and to remove it. The value is the file's bytes.
class ConfigurationViewSelectPDFControl : public ConfigurationViewBaseLabeledControl
{
    Q_OBJECT
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 MaximumPDFFileBytes = 200 * 1024 * 1024;

    using ConfigurationViewBaseLabeledControl::ConfigurationViewBaseLabeledControl;
    ~ConfigurationViewSelectPDFControl() override;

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

    void selectPDF();
    void removePDF();
    // Stores the bytes of a chosen file (nothing for an unreadable, empty or too large one).
    bool assignPDFFile(const QString &path);

    ConfigurationViewImageControlImageWell *pdfView() const { return m_pdfView; }
    QPdfDocument *document() const { return m_document; }
    QPushButton *selectPDFButton() const { return m_selectPDFButton; }
    QPushButton *removePDFButton() const { return m_removePDFButton; }
    bool hasDocument() const;

private:
    void assignData(const QByteArray &data);
    void renderPreview();

    QPointer<ConfigurationViewImageControlImageWell> m_pdfView;
    QPointer<QPdfDocument> m_document;
    QBuffer m_buffer;
    QPointer<QPushButton> m_selectPDFButton;
    QPointer<QPushButton> m_removePDFButton;
};

/*
 * Shows a text in a read-only view inside a popover and saves it to a file the user picks. Loading
 * builds the widgets first, then nibDidLoad fills the view and connects the button, which starts
 * the export. The save panel answers later, possibly after the popover is gone, so the export
 * carries its own copy of the text and reports a failed write on the window rather than on the
 * popover.
 */
#include "publishing/TextExportWidget.h"

#include "publishing/PublishingSavePanel.h"
#include "platform/L10n.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

const QString TextExtension = QStringLiteral("txt");

} // namespace

TextExportWidget::TextExportWidget(const QString &textToDisplay, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_textToDisplay(textToDisplay)
{
}

// Covers the case that the owner never called teardown; when it did, this is a second call, so
// teardown has to stand being repeated.
TextExportWidget::~TextExportWidget()
{
    teardown();
}

// Afterwards textToDisplay() is empty. A save panel that is still open is not affected, as it
// holds its own copy.
void TextExportWidget::teardown()
{
    m_textToDisplay.clear();
    BaseFloatingWidget::teardown();
}

// Builds the content in code and answers false for a name other than the widget's own, before
// anything is made.
bool TextExportWidget::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(520, 360);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_textView = new QPlainTextEdit(content);
    m_textView->setReadOnly(true);
    // Long lines scroll sideways instead of wrapping, and with the fixed-width font columns lined
    // up by spaces stay lined up.
    m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_textView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_textView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_exportButton = new QPushButton(L10n::app("_TextExportWidget_SaveButton"), content);
    buttons->addWidget(m_exportButton);
    layout->addLayout(buttons);
    setContentView(content);
    return true;
}

// Needs the view and the button that loadNibNamed makes; both are used here without a null check.
void TextExportWidget::nibDidLoad()
{
    m_textView->setPlainText(m_textToDisplay);
    connect(m_exportButton, &QPushButton::clicked, this, &TextExportWidget::exportText);
}

Error TextExportWidget::writeTextToFile(const QString &text, const QString &path)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The conditions run in order and stop at the first failure. The count is compared in bytes,
    // not characters, since "é" is one character but two bytes in UTF-8. Without a successful
    // commit QSaveFile leaves a file already at the path as it was. An empty text writes 0 of 0
    // bytes and gives an empty file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error(QStringLiteral("TextExport"), 1,
                     L10n::app("_TextExportWidget_CannotWriteFileMessage").arg(path))
            .setLocalizedRecoverySuggestion(file.errorString());
    return {};
}

void TextExportWidget::exportText()
{
    QWidget *anchor = attachedToView();
    QWidget *window = anchor ? anchor->window() : nullptr;
    // The panel may outlive the popover: it works on its own copy of the text.
    const QString text = m_textToDisplay;
    // The window can close while the panel is open; the pointer is then null and the alert comes
    // up without a parent window.
    QPointer<QWidget> alertWindow = window;
    PublishingSavePanel::beginSavePanel(window, L10n::app("_TextExportWidget_ProposedFileName"),
                                        TextExtension, [text, alertWindow](const QString &path) {
                                            // An empty path means the user cancelled, so nothing
                                            // is written and no alert appears.
                                            if (path.isEmpty())
                                                return;
                                            const Error error = writeTextToFile(text, path);
                                            if (!error.isNull())
                                                PublishingSavePanel::showAlertSheet(
                                                    alertWindow, error.localizedDescription(),
                                                    error.localizedRecoverySuggestion());
                                        });
}

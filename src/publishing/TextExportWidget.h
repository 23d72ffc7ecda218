#pragma once

#include "panes/BaseFloatingWidget.h"
#include "platform/Error.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

// A popover that shows a text and saves it as a UTF-8 plain-text file (".txt").
class TextExportWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    explicit TextExportWidget(const QString &textToDisplay, QObject *parent = nullptr);
    ~TextExportWidget() override;

    QString textToDisplay() const { return m_textToDisplay; }
    QString nibName() const override { return QStringLiteral("TextExportWidget"); }

    // Asks for a file and writes the text there.
    void exportText();
    // Writes the text in UTF-8, replacing the file only once the whole text is written.
    static Error writeTextToFile(const QString &text, const QString &path);

    QPlainTextEdit *textView() const { return m_textView; }
    QPushButton *exportButton() const { return m_exportButton; }

    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    QString m_textToDisplay;
    QPointer<QPlainTextEdit> m_textView;
    QPointer<QPushButton> m_exportButton;
};

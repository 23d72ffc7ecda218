#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QMessageBox;
class QWidget;

// An alert: a message, an informative text, buttons in the order added and an optional
// "do not ask again" check box. The response is 1000 for the first button, 1001 for the second,
// 1002 for the third and so on; -1001 when the alert ended without a button (abort()).
// The first button is the default button; a button titled "Cancel" answers Escape.
// Opened modal for a window with a completion handler, or application-modally.
// Call teardown() before releasing (safe twice); releasing it from inside its own completion
// handler is safe. The box keeps the completion handler until the answer is handed out, or
// until the box goes with its window: a handler that owns the alert releases it either way.
class AlertPresenter
{
public:
    enum class Style { Warning, Informational, Critical };
    static constexpr int FirstButtonReturn = 1000;
    static constexpr int SecondButtonReturn = 1001;
    static constexpr int ThirdButtonReturn = 1002;
    static constexpr int AbortResponse = -1001;

    using CompletionHandler = std::function<void(int response)>;

    AlertPresenter();
    virtual ~AlertPresenter();
    AlertPresenter(const AlertPresenter &) = delete;
    AlertPresenter &operator=(const AlertPresenter &) = delete;

    void teardown();

    void setMessageText(const QString &text);
    QString messageText() const { return m_messageText; }
    void setInformativeText(const QString &text);
    QString informativeText() const { return m_informativeText; }
    void setAlertStyle(Style style);
    Style alertStyle() const { return m_style; }

    // Adds a button; answers its response code. Without any button the alert shows one "OK".
    int addButtonWithTitle(const QString &title);
    QStringList buttonTitles() const { return m_buttonTitles; }

    void setShowsSuppressionButton(bool shows);
    bool showsSuppressionButton() const { return m_showsSuppressionButton; }
    void setSuppressionButtonTitle(const QString &title);
    // The check box's state: what the user left it at when the alert ended.
    bool isSuppressionButtonChecked() const;
    void setSuppressionButtonChecked(bool checked);

    // Opens the alert modal for the window that holds parent; the handler (may be empty) gets
    // the response once when the alert ends. A null parent opens it application-modally
    // without blocking. Answers false when the alert is already open.
    bool beginSheetModalForWindow(QWidget *parent, CompletionHandler completionHandler);
    // Runs the alert application-modally and answers the response (AbortResponse when it is
    // already open).
    int runModal();
    // Ends an open alert without a button: the response is AbortResponse.
    void abort();

    bool isOpen() const;
    // The box shown (built on first use), e.g. for tests and screenshots.
    QMessageBox *messageBox();
    // The button with that response code, or null.
    QAbstractButton *buttonForResponse(int response);

private:
    void rebuildButtons();
    int responseForResult() const;

    QPointer<QMessageBox> m_box;
    QString m_messageText;
    QString m_informativeText;
    Style m_style = Style::Warning;
    QStringList m_buttonTitles;
    QList<QAbstractButton *> m_buttons;
    bool m_buttonsDirty = true;
    bool m_showsSuppressionButton = false;
    QString m_suppressionTitle;
    bool m_suppressionChecked = false;
    bool m_aborted = false;
    bool m_tornDown = false;
};

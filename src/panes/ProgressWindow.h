#pragma once

#include "core/ProgressWindowProtocol.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

// The small panel that shows the state of long work: headline, informative text, a bar
// (determinate 0 to 100, or indeterminate), a short text under the bar, an icon and an optional
// Cancel button. Shown over a document window (windowForSheet) or centred on the screen.
// While it is up the program takes no other command: the panel is application-modal.
//
// Long work on the main thread stays on screen through it: progress reports redraw the panel
// and run the event loop for 0.02 seconds at most every 0.2 seconds; the headline and the icon
// redraw at once. A click on Cancel is taken during those moments, so callers must tolerate
// re-entrance. open() and close() nest; a close() without a matching open() is logged and
// ignored. A progress window managed by a std::shared_ptr keeps itself alive while open.
// Main thread only. Call teardown() before releasing (safe twice; the destructor calls it).
class ProgressWindow : public QObject,
                       public ProgressWindowProtocol,
                       public std::enable_shared_from_this<ProgressWindow>
{
    Q_OBJECT
public:
    static constexpr int RunLoopMilliseconds = 20;
    static constexpr int RedrawIntervalMilliseconds = 200;
    static constexpr int CancelButtonGap = 10;

    // A null window makes a free panel.
    explicit ProgressWindow(QWidget *windowForSheet = nullptr);
    ~ProgressWindow() override;

    void teardown();

    void open() override;
    void close() override;
    void setProgress(float progress) override;
    float progress() const override { return m_progress; }
    void setHeadlineTextString(const QString &text) override;
    void setInformativeTextString(const QString &text) override;
    void setProgressTextUnderIndicator(const QString &text) override;
    void setIcon(const QImage &icon) override;
    void setCancelAction(CancelAction action) override;
    void setCancelTarget(QObject *target) override;

    // The Cancel button's action: sends the cancel action; the panel stays open.
    void cancelButtonPressed();

    qint64 openCount() const { return m_openCount; }
    bool isIndeterminate() const;
    QWidget *windowForSheet() const { return m_windowForSheet; }

    QDialog *progressWindow() const { return m_progressWindow; }
    QWidget *progressIndicatorContainerView() const { return m_progressIndicatorContainerView; }
    QProgressBar *determinateProgressIndicator() const { return m_determinateProgressIndicator; }
    QProgressBar *indeterminateProgressIndicator() const
    {
        return m_indeterminateProgressIndicator;
    }
    QLabel *headlineText() const { return m_headlineText; }
    QLabel *informativeText() const { return m_informativeText; }
    QLabel *progressText() const { return m_progressText; }
    QLabel *iconView() const { return m_iconView; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel();
    void updateProgressIfNeeded();
    void updateCancelButtonVisibility();
    void instantlyRedisplaySubview(QWidget *view);
    void runEventLoopBriefly();
    bool isShown() const;
    void placePanel();

    QPointer<QWidget> m_windowForSheet;
    qint64 m_openCount = 0;
    CancelAction m_cancelAction;
    QPointer<QObject> m_cancelTarget;
    QElapsedTimer m_lastUpdateDate;
    float m_progress = 0;
    bool m_tornDown = false;
    std::shared_ptr<ProgressWindow> m_selfRetain;

    QPointer<QDialog> m_progressWindow;
    QPointer<QWidget> m_progressIndicatorContainerView;
    QPointer<QProgressBar> m_indeterminateProgressIndicator;
    QPointer<QProgressBar> m_determinateProgressIndicator;
    QPointer<QLabel> m_headlineText;
    QPointer<QLabel> m_informativeText;
    QPointer<QLabel> m_progressText;
    QPointer<QLabel> m_iconView;
    QPointer<QPushButton> m_cancelButton;
};
